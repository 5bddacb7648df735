// The example program on a real X server (Xvfb, no window manager, as on a build machine)
// through the SDL back end, driven by xdotool's real keys and clicks: menus, keys after popups
// and message boxes, the questions before it ends (Alt+F4, SIGTERM), its exit status, and
// text typed on a German keyboard.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using pellmark::testing::DisplaySession;

class ExampleDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!session.Unavailable().empty())
            GTEST_SKIP() << session.Unavailable();
    }
    // Starts the program and waits until its frame is on the display.
    ::testing::AssertionResult Start() {
        std::string ready;
        if (!session.Start(PELLMARK_EXAMPLE, x, y, ready))
            return ::testing::AssertionFailure() << ready;
        pid = session.Program().Pid();
        return ::testing::AssertionSuccess();
    }

    DisplaySession session{1024, 768};
    pid_t pid = 0;
    int x = 0;
    int y = 0;
};

TEST_F(ExampleDisplayTest, ARealRightClickAndKeysChooseNewTextFromTheFileMenu) {
    ASSERT_TRUE(Start());
    // The keys reach the menu's own loop, which the click's release starts.
    ASSERT_TRUE(session.Click(pid, x, y, 3));
    ASSERT_TRUE(session.Keys(pid, {"Down", "Return"}));
    EXPECT_EQ(session.ReadLine(), "opened Text1");
}

TEST_F(ExampleDisplayTest, KeysArriveAfterPopupsAndUnsavedWorkIsAskedAboutBeforeTheEnd) {
    ASSERT_TRUE(Start());
    // A popup menu shown and closed with Escape leaves the keyboard with the program.
    ASSERT_TRUE(session.Click(pid, x, y, 3));
    ASSERT_TRUE(session.Keys(pid, {"Escape", "ctrl+n"}));
    ASSERT_EQ(session.ReadLine(), "opened Text1");
    // A changed text: Alt+F4 asks about it; Escape cancels, and the keys still arrive.
    ASSERT_TRUE(session.Keys(pid, {"ctrl+l", "alt+F4"}));
    ASSERT_EQ(session.ReadLine(), "asks Save changes to Text1?");
    ASSERT_TRUE(session.Keys(pid, {"Escape", "ctrl+n"}));
    ASSERT_EQ(session.ReadLine(), "opened Text2");
    // Asked to end by the session, the program asks the same; not saving ends it cleanly.
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_EQ(session.ReadLine(), "asks Save changes to Text1?");
    ASSERT_TRUE(session.Sync(pid) && session.HasFocus(pid));
    ASSERT_EQ(session.Run({"xdotool", "key", "n"}), 0);
    EXPECT_EQ(session.Program().Wait(session.Deadline()).value_or(-1), 0);
}

TEST_F(ExampleDisplayTest, AGermanKeyboardTypesWhatItsKeysShow) {
    ASSERT_EQ(session.Run({"setxkbmap", "-display", session.Display(), "de"}), 0)
        << "setxkbmap (./dev installs it) with the German layout";
    ASSERT_TRUE(Start());
    // Tools, Options: the author's field has the focus with its text selected. The umlaut by
    // its own key of the German layout: typed as text, xdotool lends it a spare key code for a
    // moment, and a slow program reads that key after it was taken back.
    ASSERT_TRUE(session.Keys(pid, {"ctrl+shift+o"}));
    ASSERT_TRUE(session.Shows(pid, "^Options$"));
    ASSERT_TRUE(session.Keys(pid, {"z", "y", "adiaeresis", "minus", "slash", "Return"}));
    // The line count after the author is whatever the registry holds.
    const std::string line = session.ReadLine();
    EXPECT_EQ(line.rfind("options zy\xC3\xA4-/ ", 0), 0u) << line;
}

} // namespace
