// The control bridge's test dialog on a real X server (Xvfb) through the SDL back end: keys
// typed into its spin edit are clamped and committed, and Return still reaches the default
// button.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pellmark::testing::DisplaySession;

TEST(ControlsDemoDisplayTest, TypedValueIsClampedAndReturnPressesTheDefaultButton) {
    DisplaySession session(1024, 768);
    if (!session.Unavailable().empty())
        GTEST_SKIP() << session.Unavailable();
    int x = 0;
    int y = 0;
    std::string ready;
    ASSERT_TRUE(session.Start(PELLMARK_CONTROLS_DEMO, x, y, ready)) << ready;
    // A click puts the caret in the spin edit's box; its text (5) is replaced by what is typed.
    const pid_t pid = session.Program().Pid();
    ASSERT_TRUE(session.Click(pid, x, y));
    ASSERT_TRUE(session.Keys(pid, {"End", "BackSpace"}));
    ASSERT_TRUE(session.Type(pid, "25"));
    ASSERT_TRUE(session.Keys(pid, {"Up", "Return"}));
    EXPECT_EQ(session.ReadLine(), "value 10 presses 1");
    // For a person to look at: the screen as the test left it.
    session.Screenshot("framework-controls-xvfb");
}

} // namespace
