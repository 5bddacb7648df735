// The example program on a real X server (Xvfb, no window manager, as on a build machine)
// through the SDL back end, driven by xdotool's real keys and clicks: menus, keys after popups
// and message boxes, the questions before it ends (Alt+F4, SIGTERM), its exit status, and
// text typed on a German keyboard.

#include "tests/display/ChildProcess.h"
#include "tests/display/XvfbServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::OnPath;
using pellmark::testing::XvfbServer;

class ExampleDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed here (./dev installs both)";
        server = std::make_unique<XvfbServer>(1024, 768);
        if (server->Display().empty())
            GTEST_SKIP() << "Xvfb does not start here";
        // Leaks of the display libraries' caches are theirs, not the program's.
        environment = {"DISPLAY=" + server->Display(), "PELLMARK_DISPLAY=sdl",
                       "ASAN_OPTIONS=detect_leaks=0"};
    }

    // Starts the program and waits until its frame is on the display; false when it is not.
    bool Start() {
        program = std::make_unique<ChildProcess>(std::vector<std::string>{PELLMARK_EXAMPLE},
                                                 environment, true);
        if (!program->Started())
            return false;
        const std::string ready = Next();
        std::istringstream words(ready);
        std::string word;
        words >> word >> x >> y;
        if (word != "ready") {
            ADD_FAILURE() << ready;
            return false;
        }
        // "ready" comes from a timer; on a busy machine the X server may map the window
        // later, and input before that lands on the root window.
        return Run({"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                    std::to_string(program->Pid())}) == 0;
    }
    // The program's next line.
    std::string Next() { return program->ReadLine(deadline).value_or("(nothing)"); }
    int Run(const std::vector<std::string>& command) {
        ChildProcess tool(command, environment, false);
        return tool.Wait(deadline).value_or(-1);
    }
    int Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> command = {"xdotool", "key", "--delay", "50"};
        command.insert(command.end(), keys.begin(), keys.end());
        return Run(command);
    }

    // Generous: a sanitized build on a machine busy with other tests can take many seconds to
    // start; every wait ends as soon as the answer comes.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(90);
    std::unique_ptr<XvfbServer> server;
    std::vector<std::string> environment;
    std::unique_ptr<ChildProcess> program;
    int x = 0;
    int y = 0;
};

TEST_F(ExampleDisplayTest, ARealRightClickAndKeysChooseNewTextFromTheFileMenu) {
    ASSERT_TRUE(Start());
    // The keys reach the menu's own loop, which the click's release starts: input keeps its
    // order, so nothing waits for the menu to show.
    ASSERT_EQ(Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3",
                   "key", "Down", "Return"}),
              0);
    EXPECT_EQ(Next(), "opened Text1");
}

TEST_F(ExampleDisplayTest, KeysArriveAfterPopupsAndUnsavedWorkIsAskedAboutBeforeTheEnd) {
    ASSERT_TRUE(Start());
    // A popup menu shown and closed with Escape leaves the keyboard with the program.
    ASSERT_EQ(Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "3",
                   "sleep", "1", "key", "Escape", "sleep", "1"}),
              0);
    ASSERT_EQ(Keys({"ctrl+n"}), 0);
    ASSERT_EQ(Next(), "opened Text1");
    // A changed text: Alt+F4 asks about it; Escape cancels, and the keys still arrive.
    ASSERT_EQ(Keys({"ctrl+l", "alt+F4"}), 0);
    ASSERT_EQ(Next(), "asks Save changes to Text1?");
    ASSERT_EQ(Keys({"Escape"}), 0);
    ASSERT_EQ(Keys({"ctrl+n"}), 0);
    ASSERT_EQ(Next(), "opened Text2");
    // Asked to end by the session, the program asks the same; not saving ends it cleanly.
    ASSERT_EQ(kill(program->Pid(), SIGTERM), 0);
    ASSERT_EQ(Next(), "asks Save changes to Text1?");
    ASSERT_EQ(Keys({"n"}), 0);
    EXPECT_EQ(program->Wait(deadline).value_or(-1), 0);
}

TEST_F(ExampleDisplayTest, AGermanKeyboardTypesWhatItsKeysShow) {
    if (!OnPath("setxkbmap"))
        GTEST_SKIP() << "setxkbmap is not installed here (SdlInputTest covers the layout)";
    if (Run({"setxkbmap", "-display", server->Display(), "de"}) != 0)
        GTEST_SKIP() << "the X server has no German layout here";
    ASSERT_TRUE(Start());
    // Tools, Options: the author's field has the focus with its text selected.
    ASSERT_EQ(Keys({"ctrl+shift+o"}), 0);
    ASSERT_EQ(Run({"xdotool", "sleep", "1", "type", "--delay", "50", "zy\xC3\xA4-/"}), 0);
    ASSERT_EQ(Keys({"Return"}), 0);
    // The line count after the author is whatever the registry holds.
    EXPECT_EQ(Next().rfind("options zy\xC3\xA4-/ ", 0), 0u);
}

} // namespace
