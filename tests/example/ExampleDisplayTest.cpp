// The example program on a real X server (Xvfb) through the SDL back end: a right click
// opens its File menu, and the keys that choose its first item open a text.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pellmark::testing::DisplaySession;

TEST(ExampleDisplayTest, ARealRightClickAndKeysChooseNewTextFromTheFileMenu) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    int x = 0;
    int y = 0;
    std::string ready;
    ASSERT_TRUE(session.Start(PELLMARK_EXAMPLE, x, y, ready)) << ready;
    // The keys reach the menu's own loop, which the click's release starts: input keeps its
    // order, so nothing waits for the menu to show.
    ASSERT_EQ(session.Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
                           "3", "key", "Down", "Return"}),
              0);
    EXPECT_EQ(session.ReadLine(), "opened Text1");
}

} // namespace
