// The control bridge's test dialog on a real X server (Xvfb) through the SDL back end: keys
// typed into its spin edit are clamped and committed, and Return still reaches the default
// button.

#include "tests/display/ChildProcess.h"
#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::OnPath;
using pellmark::testing::XvfbServer;

TEST(ControlsDemoDisplayTest, TypedValueIsClampedAndReturnPressesTheDefaultButton) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(1024, 768);
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb does not start here";
    const std::vector<std::string> environment = {
        "DISPLAY=" + server.Display(), "PELLMARK_DISPLAY=sdl", "ASAN_OPTIONS=detect_leaks=0"};
    ChildProcess program({PELLMARK_CONTROLS_DEMO}, environment, true);
    ASSERT_TRUE(program.Started());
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
    ASSERT_EQ(run({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                   std::to_string(program.Pid())}),
              0);
    // A click puts the caret in the spin edit's box; its text (5) is replaced by what is typed.
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1",
                   "key", "End", "BackSpace", "type", "25"}),
              0);
    ASSERT_EQ(run({"xdotool", "key", "Up", "Return"}), 0);
    EXPECT_EQ(program.ReadLine(deadline).value_or("(nothing)"), "value 10 presses 1");
    if (const char* folder = std::getenv("PELLMARK_SCREENSHOT_DIR"))
        run({"import", "-window", "root", std::string(folder) + "/framework-controls-xvfb.png"});
}

} // namespace
