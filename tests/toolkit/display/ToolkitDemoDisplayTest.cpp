// The toolkit's demonstration program on a real X server (Xvfb) through the SDL back end: a
// real click on its look switch turns the 2000 look on, and the program says so.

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

TEST(ToolkitDemoDisplayTest, ARealClickSwitchesToTheLook2000) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(1024, 768);
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb does not start here";
    const std::string& display = server.Display();

    const std::vector<std::string> environment = {"DISPLAY=" + display, "PELLMARK_DISPLAY=sdl",
                                                  "ASAN_OPTIONS=detect_leaks=0"};
    ChildProcess program({PELLMARK_TOOLKIT_DEMO}, environment, true);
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
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}), 0);
    EXPECT_EQ(program.ReadLine(deadline).value_or("(nothing)"), "look 2000");
}

} // namespace
