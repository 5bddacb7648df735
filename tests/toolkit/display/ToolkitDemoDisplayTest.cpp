// The toolkit's demonstration program on a real X server (Xvfb) through the SDL back end: a
// real click on its look switch turns the 2000 look on, and the program says so.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pellmark::testing::DisplaySession;

TEST(ToolkitDemoDisplayTest, ARealClickSwitchesToTheLook2000) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    int x = 0;
    int y = 0;
    std::string ready;
    ASSERT_TRUE(session.Start(PELLMARK_TOOLKIT_DEMO, x, y, ready)) << ready;
    ASSERT_EQ(
        session.Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}),
        0);
    EXPECT_EQ(session.ReadLine(), "look 2000");
}

} // namespace
