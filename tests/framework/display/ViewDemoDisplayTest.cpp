// The plan view demo on a real X server (Xvfb) through the SDL back end: after the splash the
// maximised frame shows; resting the mouse on the view brings up a hint, and the middle
// button autoscrolls it.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pellmark::testing::DisplaySession;

TEST(ViewDemoDisplayTest, AHoveredViewShowsItsHintAndTheMiddleButtonScrollsIt) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    int x = 0;
    int y = 0;
    std::string ready;
    ASSERT_TRUE(session.Start(PELLMARK_VIEW_DEMO, x, y, ready)) << ready;
    ASSERT_EQ(session.Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y),
                           "mousemove", std::to_string(x + 2), std::to_string(y)}),
              0);
    EXPECT_EQ(session.ReadLine().rfind("hint Task ", 0), 0u);
    // The middle button puts the marker 15 pixels up and left; 60 pixels right of it the view
    // scrolls.
    ASSERT_TRUE(session.RunAndSync({"xdotool", "click", "2"}, session.Program().Pid()));
    ASSERT_EQ(session.Run({"xdotool", "mousemove", std::to_string(x + 60), std::to_string(y - 15)}),
              0);
    EXPECT_EQ(session.ReadLine(), "scrolled");
    session.Screenshot("framework-views-xvfb");
    session.Run({"xdotool", "click", "1"});
}

} // namespace
