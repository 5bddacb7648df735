#include "tests/display/ChildProcess.h"
#include "tests/display/SyncChannel.h"
#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::OnPath;
using pellmark::testing::SyncChannel;
using pellmark::testing::XvfbServer;

// The red, green and blue of one pixel of the screen; empty when it could not be taken.
std::vector<unsigned char> ScreenPixel(const std::vector<std::string>& environment, int x, int y,
                                       Clock::time_point deadline) {
    const std::string file = ::testing::TempDir() + "pixel.rgb";
    ChildProcess grab({"import", "-window", "root", "-crop",
                       "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8",
                       "rgb:" + file},
                      environment, false);
    if (grab.Wait(deadline).value_or(-1) != 0)
        return {};
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

TEST(SdlBackend, ARealClickReachesAWindowOnAnXServer) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(640, 480);
    if (server.Display().empty())
        GTEST_SKIP() << server.Failure();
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

TEST(SdlBackend, ASyncIsAnsweredOnceTheInputBeforeItIsHandledAndShown) {
    if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("import"))
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed here (./dev installs them)";
    const XvfbServer server(640, 480);
    if (server.Display().empty())
        GTEST_SKIP() << server.Failure();
    const std::vector<std::string> environment = {
        "DISPLAY=" + server.Display(), "PELLMARK_DISPLAY=sdl", "ASAN_OPTIONS=detect_leaks=0"};
    ChildProcess probe({PELLMARK_CLICK_PROBE}, environment, true);
    ASSERT_TRUE(probe.Started());
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    ASSERT_EQ(probe.ReadLine(deadline).value_or("(nothing)"), "ready");
    ChildProcess mapped(
        {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(probe.Pid())},
        environment, false);
    ASSERT_EQ(mapped.Wait(deadline).value_or(-1), 0);

    // A press on the child makes it take the capture and paint itself green; the answer to a
    // sync sent after the press comes only once that green is on the screen.
    SyncChannel channel(server.Display());
    ChildProcess press({"xdotool", "mousemove", "200", "175", "mousedown", "1"}, environment,
                       false);
    ASSERT_EQ(press.Wait(deadline).value_or(-1), 0);
    ASSERT_TRUE(channel.Sync(probe.Pid(), deadline));
    EXPECT_EQ(ScreenPixel(environment, 200, 175, deadline),
              (std::vector<unsigned char>{0, 128, 0}));
    // Each sync is answered with its own number, also when nothing happened in between.
    ASSERT_TRUE(channel.Sync(probe.Pid(), deadline));

    ChildProcess release({"xdotool", "mouseup", "1"}, environment, false);
    ASSERT_EQ(release.Wait(deadline).value_or(-1), 0);
    EXPECT_EQ(probe.ReadLine(deadline).value_or("(nothing)"), "clicked 49 24");
    EXPECT_EQ(probe.Wait(deadline).value_or(-1), 0);
}

} // namespace
