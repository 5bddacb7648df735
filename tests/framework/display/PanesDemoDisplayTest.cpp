// Two panels under a splitter bar on a real X server (Xvfb) through the SDL back end: the bar
// follows an xdotool drag and a double-click collapses the second panel; nothing of the
// tracking line stays on the screen.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pellmark::testing::DisplaySession;

TEST(PanesDemoDisplayTest, DragAndDoubleClickMoveTheBar) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    int x = 0;
    int y = 0;
    std::string ready;
    ASSERT_TRUE(session.Start(PELLMARK_PANES_DEMO, x, y, ready)) << ready;
    const pid_t pid = session.Program().Pid();
    ASSERT_TRUE(session.Drag(pid, x, y, x + 60, y, 2));
    EXPECT_EQ(session.ReadLine(), "panes 208 380");
    ASSERT_EQ(session.Run({"xdotool", "mousemove", std::to_string(x + 60), std::to_string(y),
                           "click", "--repeat", "2", "--delay", "80", "1"}),
              0);
    EXPECT_EQ(session.ReadLine(), "panes 584 4");
    // For a person to look at: no line is left where the bar was dragged.
    session.Screenshot("framework-panes-xvfb");
}

} // namespace
