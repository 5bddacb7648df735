// The example program on a real X server (Xvfb, no window manager, as on a build machine)
// through the SDL back end, driven by xdotool's real keys and clicks: menus, keys after popups
// and message boxes, the questions before it ends (Alt+F4, SIGTERM), its exit status, and
// text typed on a German keyboard.

#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace {

using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;
using pellmark::testing::OnPath;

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
        return ::testing::AssertionSuccess();
    }
    int Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> command = {"xdotool", "key", "--delay", "50"};
        command.insert(command.end(), keys.begin(), keys.end());
        return session.Run(command);
    }

    DisplaySession session{1024, 768};
    int x = 0;
    int y = 0;
};

TEST_F(ExampleDisplayTest, ARealRightClickAndKeysChooseNewTextFromTheFileMenu) {
    ASSERT_TRUE(Start());
    // The keys reach the menu's own loop, which the click's release starts: input keeps its
    // order, so nothing waits for the menu to show. A click that comes while the program on
    // a busy machine is still settling its window can be lost; a menu left open by keys lost
    // the same way is closed before the next attempt.
    EXPECT_EQ(session.RunUntilAnswered({"xdotool", "mousemove", std::to_string(x),
                                        std::to_string(y), "click", "3", "key", "Down", "Return"},
                                       {"xdotool", "key", "Escape"}),
              "opened Text1");
}

TEST_F(ExampleDisplayTest, KeysArriveAfterPopupsAndUnsavedWorkIsAskedAboutBeforeTheEnd) {
    ASSERT_TRUE(Start());
    // A popup menu shown and closed with Escape leaves the keyboard with the program.
    ASSERT_EQ(session.Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
                           "3", "sleep", "1", "key", "Escape", "sleep", "1"}),
              0);
    ASSERT_EQ(Keys({"ctrl+n"}), 0);
    ASSERT_EQ(session.ReadLine(), "opened Text1");
    // A changed text: Alt+F4 asks about it; Escape cancels, and the keys still arrive.
    ASSERT_EQ(Keys({"ctrl+l", "alt+F4"}), 0);
    ASSERT_EQ(session.ReadLine(), "asks Save changes to Text1?");
    ASSERT_EQ(Keys({"Escape"}), 0);
    ASSERT_EQ(Keys({"ctrl+n"}), 0);
    ASSERT_EQ(session.ReadLine(), "opened Text2");
    // Asked to end by the session, the program asks the same; not saving ends it cleanly.
    ASSERT_EQ(kill(session.Program().Pid(), SIGTERM), 0);
    ASSERT_EQ(session.ReadLine(), "asks Save changes to Text1?");
    // Under load the answer can reach the display before the question's box holds the
    // keyboard; the box stays until it gets one, so the answer is given again until it ends.
    std::optional<int> code;
    for (int attempt = 0; attempt < DisplaySession::kAttempts && !code; ++attempt) {
        ASSERT_EQ(Keys({"n"}), 0);
        code = session.Program().Wait(session.AttemptDeadline(attempt));
    }
    EXPECT_EQ(code.value_or(-1), 0);
}

TEST_F(ExampleDisplayTest, AGermanKeyboardTypesWhatItsKeysShow) {
    if (!OnPath("setxkbmap"))
        GTEST_SKIP() << "setxkbmap is not installed here (SdlInputTest covers the layout)";
    if (session.Run({"setxkbmap", "-display", session.Display(), "de"}) != 0)
        GTEST_SKIP() << "the X server has no German layout here";
    ASSERT_TRUE(Start());
    // Tools, Options: the author's field has the focus with its text selected. Typed only once
    // the dialog is on the display: on a busy machine keys sent earlier reached the frame
    // instead, or nothing at all while it was still taking the keyboard.
    ASSERT_TRUE(session.KeysUntilWindow({"ctrl+shift+o"}, "^Options$"));
    ASSERT_EQ(session.Run({"xdotool", "sleep", "0.5"}), 0);
    // The umlaut by its own key of the German layout: typed as text, xdotool lends it a spare
    // key code for a moment, and a slow program reads that key after it was taken back.
    ASSERT_EQ(Keys({"z", "y", "adiaeresis", "minus", "slash"}), 0);
    ASSERT_EQ(Keys({"Return"}), 0);
    // The line count after the author is whatever the registry holds.
    const std::string line = session.ReadLine();
    EXPECT_EQ(line.rfind("options zy\xC3\xA4-/ ", 0), 0u) << line;
}

} // namespace
