// The example program on a real X server (Xvfb) through the SDL back end: a right click
// opens its File menu, and the keys that choose its first item open a text.

#include "tests/display/DisplayProgram.h"
#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pellmark::testing::DisplayProgram;
using pellmark::testing::OnPath;
using pellmark::testing::XvfbServer;

TEST(ExampleDisplayTest, ARealRightClickAndKeysChooseNewTextFromTheFileMenu) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
    const XvfbServer server(1024, 768);
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb does not start here";

    DisplayProgram program(PELLMARK_EXAMPLE, server.Display());
    ASSERT_TRUE(program.Started());
    std::string line;
    const auto at = program.WaitUntilReady(line);
    ASSERT_TRUE(at.has_value()) << line;
    // The keys reach the menu's own loop, which the click's release starts: input keeps its
    // order, so nothing waits for the menu to show.
    ASSERT_EQ(program.Run({"xdotool", "mousemove", std::to_string(at->first),
                           std::to_string(at->second), "click", "3", "key", "Down", "Return"}),
              0);
    EXPECT_EQ(program.ReadLine(), "opened Text1");
}

} // namespace
