#include "tests/display/ChildProcess.h"
#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::OnPath;
using pellmark::testing::XvfbServer;

TEST(SdlBackend, ARealClickReachesAWindowOnAnXServer) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(640, 480);
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb does not start here";
    const std::string& display = server.Display();

    // The display libraries keep caches for the life of the process; a sanitizer build of
    // the probe does not count those as leaks of ours.
    const std::vector<std::string> environment = {"DISPLAY=" + display, "PELLMARK_DISPLAY=sdl",
                                                  "ASAN_OPTIONS=detect_leaks=0"};
    ChildProcess probe({PELLMARK_CLICK_PROBE}, environment, true);
    ASSERT_TRUE(probe.Started());
    // Generous: a sanitized build on a machine busy with other tests can take many seconds to
    // start; the wait ends as soon as the answer comes.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const auto ready = probe.ReadLine(deadline);
    ASSERT_EQ(ready.value_or("(nothing)"), "ready");

    // The probe may say "ready" before the X server has mapped its window; a click before
    // that lands on the root window.
    ChildProcess mapped(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(probe.Pid())},
        environment, false);
    ASSERT_EQ(mapped.Wait(deadline).value_or(-1), 0);

    // The frame is at (100, 100) with a one-pixel border; its child at (50, 50) in the frame's
    // client area: the click lands 49, 24 into the child.
    ChildProcess click({"xdotool", "mousemove", "200", "175", "click", "1"}, environment, false);
    ASSERT_TRUE(click.Started());
    EXPECT_EQ(click.Wait(deadline).value_or(-1), 0);
    const auto answer = probe.ReadLine(deadline);
    EXPECT_EQ(answer.value_or("(nothing)"), "clicked 49 24");
    EXPECT_EQ(probe.Wait(deadline).value_or(-1), 0);
}

} // namespace
