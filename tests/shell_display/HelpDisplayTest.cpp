// Help on a real X server (Xvfb) through the SDL back end, driven by xdotool: F1 in the Edit
// Calendar Dialog, F1 in the main window, Help > Pellmark Help and Shift+F1 with a click on the
// grid hand their page, by its absolute path in the help folder beside the program, to a
// recording xdg-open (with an xdg-mime that names a browser for HTML, the only programs on
// PATH). Each step waits until the program has handled the keys, or for the window or the
// opener's record it brings.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "kernel/KTTaskManager.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;

void WriteScript(const std::filesystem::path& file, const std::string& body) {
    std::ofstream(file) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

class HelpDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.Unavailable().empty())
            GTEST_SKIP() << m_session.Unavailable();
        ASSERT_TRUE(m_folder.Made());
        const std::filesystem::path bin = m_folder.Path() / "bin";
        std::filesystem::create_directories(bin);
        WriteScript(bin / "xdg-open",
                    "printf '%s\\n' \"$#:$*\" >> '" + OpenedRecord().string() + "'\n");
        WriteScript(bin / "xdg-mime", "case \"$3\" in\n"
                                      "  text/html) echo browser.desktop ;;\n"
                                      "  *) echo text/html ;;\n"
                                      "esac\n");
        ASSERT_TRUE(SavePlan(m_folder.Path() / "plan.pmk",
                             [](CKTKernel& kernel, IKTProject&, CKTTask& root) {
                                 kernel.GetTaskManager()->InsertChild(&root, 0)->SetName(L"Survey");
                             }));
        std::vector<std::string> environment = m_folder.Environment(m_session.Display());
        environment.push_back("PATH=" + bin.string());
        m_program = std::make_unique<ChildProcess>(
            std::vector<std::string>{PELLMARK_PROGRAM, (m_folder.Path() / "plan.pmk").string()},
            environment, false);
        ASSERT_TRUE(m_program->Started());
        ASSERT_TRUE(m_session.Shows(Pid(), "^Pellmark - \\[plan"));
    }
    void TearDown() override { m_folder.Remove(); }

    pid_t Pid() const { return m_program->Pid(); }
    std::filesystem::path OpenedRecord() const { return m_folder.Path() / "opened.txt"; }
    // The page of the help folder beside the program, as the opener is handed it.
    static std::string Page(const std::string& name) {
        return "1:" + (std::filesystem::canonical(PELLMARK_PROGRAM).parent_path() / "help" / name)
                          .string();
    }
    // What the opener was handed, once it has been run at least the given number of times.
    std::vector<std::string> Opened(std::size_t runs) {
        std::vector<std::string> lines;
        while (Clock::now() < m_session.Deadline()) {
            lines.clear();
            std::ifstream in(OpenedRecord());
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            if (lines.size() >= runs)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return lines;
    }

    DisplaySession m_session{1024, 768};
    ProgramFolder m_folder{"pellmark-help"};
    std::unique_ptr<ChildProcess> m_program;
};

TEST_F(HelpDisplayTest, F1InTheCalendarDialogOpensItsPage) {
    ASSERT_TRUE(m_session.Keys(Pid(), {"ctrl+t"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Edit Calendar Dialog$"));
    ASSERT_TRUE(m_session.Keys(Pid(), {"F1"}));
    EXPECT_EQ(Opened(1), std::vector<std::string>{Page("DlgCalendar.htm")});
    ASSERT_TRUE(m_session.Sync(Pid()));
    m_session.Screenshot("help-calendar");
    EXPECT_EQ(Opened(1).size(), 1u) << "the page was opened more than once";
    // The page opened and the dialog stays, with no message over it.
    EXPECT_TRUE(m_session.ShowsNoWindow("^Pellmark$")) << "a message after the page was opened";
    EXPECT_TRUE(m_session.WaitForWindow("^Edit Calendar Dialog$", m_session.Deadline()));
}

TEST_F(HelpDisplayTest, F1AndTheHelpMenuInTheMainWindowOpenTheContents) {
    ASSERT_TRUE(m_session.Keys(Pid(), {"F1"}));
    EXPECT_EQ(Opened(1), std::vector<std::string>{Page("index.htm")});
    // Help > Pellmark Help.
    ASSERT_TRUE(m_session.Keys(Pid(), {"alt+h", "h"}));
    EXPECT_EQ(Opened(2), (std::vector<std::string>{Page("index.htm"), Page("index.htm")}));
    ASSERT_TRUE(m_session.Sync(Pid()));
    EXPECT_TRUE(m_session.ShowsNoWindow("^Pellmark$")) << "a message after the page was opened";
}

// The desktop may take seconds to name its browser (xdg-mime): the window answers meanwhile,
// a menu opens, and what came of the request is told when the answer comes. Here the desktop
// answers only once the test lets it, and then names no browser for HTML.
TEST_F(HelpDisplayTest, TheWindowAnswersWhileTheDesktopLooksForABrowser) {
    const std::filesystem::path asked = m_folder.Path() / "asked.txt";
    const std::filesystem::path answer = m_folder.Path() / "answer";
    WriteScript(m_folder.Path() / "bin" / "xdg-mime", "case \"$3\" in\n"
                                                      "  text/html)\n"
                                                      "    echo $$ > '" +
                                                          asked.string() +
                                                          "'\n"
                                                          "    while [ ! -e '" +
                                                          answer.string() +
                                                          "' ]; do /bin/sleep 0.05; done ;;\n"
                                                          "  *) echo text/html ;;\n"
                                                          "esac\n");
    ASSERT_TRUE(m_session.Keys(Pid(), {"F1"}));
    pid_t asker = 0;
    while (asker == 0 && Clock::now() < m_session.Deadline()) {
        std::ifstream(asked) >> asker;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(asker, 0) << "the desktop was never asked";
    // The Help menu drops while the desktop still looks: the program waits for nobody.
    ASSERT_TRUE(m_session.Keys(Pid(), {"alt+h"}));
    m_session.Screenshot("help-while-asking");
    EXPECT_EQ(kill(asker, 0), 0) << "the program waited for the desktop's answer, or gave up on it";
    ASSERT_TRUE(m_session.Keys(Pid(), {"Escape", "Escape"}));

    // The answer names no browser: the message says so then.
    std::ofstream(answer).put('\n');
    EXPECT_TRUE(m_session.Shows(Pid(), "^Pellmark$"));
    m_session.Screenshot("help-answered");
    EXPECT_TRUE(Opened(0).empty()) << "nothing opens without a browser";
}

// Shift+F1 turns the pointer into the help pointer; a click on the task grid asks for help
// on it by number. No page answers to a number: the help opens at its contents, and nothing
// says it failed.
TEST_F(HelpDisplayTest, ShiftF1AndAClickOpenTheContents) {
    ASSERT_TRUE(m_session.Keys(Pid(), {"shift+F1"}));
    ASSERT_TRUE(m_session.Click(Pid(), 300, 400));
    EXPECT_EQ(Opened(1), std::vector<std::string>{Page("index.htm")});
    ASSERT_TRUE(m_session.Sync(Pid()));
    m_session.Screenshot("help-context");
    EXPECT_TRUE(m_session.ShowsNoWindow("^Pellmark$")) << "a message after the page was opened";
}

} // namespace
