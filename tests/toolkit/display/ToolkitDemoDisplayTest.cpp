// The toolkit's demonstration program on a real X server (Xvfb) through the SDL back end: a
// real click on its look switch turns the 2000 look on, and the program says so.

#include "tests/display/DisplayProgram.h"
#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pellmark::testing::DisplayProgram;
using pellmark::testing::OnPath;
using pellmark::testing::XvfbServer;

TEST(ToolkitDemoDisplayTest, ARealClickSwitchesToTheLook2000) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(1024, 768);
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb does not start here";

    DisplayProgram program(PELLMARK_TOOLKIT_DEMO, server.Display());
    ASSERT_TRUE(program.Started());
    std::string line;
    const auto at = program.WaitUntilReady(line);
    ASSERT_TRUE(at.has_value()) << line;
    ASSERT_EQ(program.Run({"xdotool", "mousemove", std::to_string(at->first),
                           std::to_string(at->second), "click", "1"}),
              0);
    EXPECT_EQ(program.ReadLine(), "look 2000");
}

} // namespace
