// The example program on a real X server (Xvfb) through the SDL back end: a right click
// opens its File menu, and the keys that choose its first item open a text.

#include "tests/display/ChildProcess.h"
#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::OnPath;
using pellmark::testing::XvfbServer;

TEST(ExampleDisplayTest, ARealRightClickAndKeysChooseNewTextFromTheFileMenu) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(1024, 768);
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb does not start here";
    const std::string& display = server.Display();

    // Leaks of the display libraries' caches are theirs, not the program's.
    const std::vector<std::string> environment = {"DISPLAY=" + display, "PELLMARK_DISPLAY=sdl",
                                                  "ASAN_OPTIONS=detect_leaks=0"};
    ChildProcess program({PELLMARK_EXAMPLE}, environment, true);
    ASSERT_TRUE(program.Started());
    // Generous: a sanitized build on a machine busy with other tests can take many seconds to
    // start; the wait ends as soon as the answer comes.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const std::string ready = program.ReadLine(deadline).value_or("(nothing)");
    std::istringstream words(ready);
    std::string word;
    int x = 0;
    int y = 0;
    words >> word >> x >> y;
    ASSERT_EQ(word, "ready") << ready;

    auto run = [&](std::vector<std::string> command) {
        ChildProcess tool(command, environment, false);
        return tool.Wait(deadline).value_or(-1);
    };
    // "ready" comes from a timer; on a busy machine the X server may map the window later, and
    // a click before that lands on the root window.
    ASSERT_EQ(run({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                   std::to_string(program.Pid())}),
              0);
    // The keys reach the menu's own loop, which the click's release starts: input keeps its
    // order, so nothing waits for the menu to show.
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3",
                   "key", "Down", "Return"}),
              0);
    EXPECT_EQ(program.ReadLine(deadline).value_or("(nothing)"), "opened Text1");
}

} // namespace
