// The reports on a real X server (Xvfb) through the SDL back end, driven by xdotool: Ctrl+E,
// "All tasks", Generate, Next, Finish writes the report into the user's data folder. A desktop
// with a browser for HTML (a recording xdg-open and an xdg-mime that names one, the only
// programs on PATH) is handed the path once; on a PATH without either the program says where
// the report was written. Each step waits until the program has handled the keys, or for the
// window or file it brings.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "kernel/KTTaskManager.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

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

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteScript(const std::filesystem::path& file, const std::string& body) {
    std::ofstream(file) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

class ReportsDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.Unavailable().empty())
            GTEST_SKIP() << m_session.Unavailable();
        ASSERT_TRUE(m_folder.Made());
        std::filesystem::create_directories(Bin());
        ASSERT_TRUE(SavePlan(m_folder.Path() / "plan.pmk",
                             [](CKTKernel& kernel, IKTProject&, CKTTask& root) {
                                 kernel.GetTaskManager()->InsertChild(&root, 0)->SetName(L"Survey");
                             }));
    }
    void TearDown() override { m_folder.Remove(); }

    std::filesystem::path Bin() const { return m_folder.Path() / "bin"; }
    std::filesystem::path Report() const {
        return m_folder.Path() / "data" / "pellmark" / "reports" / "all_tasks.html";
    }

    // The program on the workspace, with the folder's bin as its whole PATH, up to the end of
    // the All tasks wizard: Finish is the last key sent.
    void GenerateAllTasks() {
        std::vector<std::string> environment = m_folder.Environment(m_session.Display());
        environment.push_back("PATH=" + Bin().string());
        m_program = std::make_unique<ChildProcess>(
            std::vector<std::string>{PELLMARK_PROGRAM, (m_folder.Path() / "plan.pmk").string()},
            environment, false);
        ASSERT_TRUE(m_program->Started());
        ASSERT_TRUE(m_session.Shows(Pid(), "^Pellmark - \\[plan"));
        // The list opens on its last group; Home and Down reach "All tasks".
        ASSERT_TRUE(m_session.Keys(Pid(), {"ctrl+e"}));
        ASSERT_TRUE(m_session.Shows(Pid(), "^Reports$"));
        ASSERT_TRUE(m_session.Keys(Pid(), {"Home", "Down"}));
        m_session.Screenshot("reports-list");
        // Generate (the list's default button), Next to the columns page, Finish (its default).
        ASSERT_TRUE(m_session.Keys(Pid(), {"Return"}));
        ASSERT_TRUE(m_session.Shows(Pid(), "^Report Property$"));
        ASSERT_TRUE(m_session.Keys(Pid(), {"alt+n"}));
        m_session.Screenshot("reports-columns");
        ASSERT_TRUE(m_session.Keys(Pid(), {"Return"}));
    }
    pid_t Pid() const { return m_program->Pid(); }

    DisplaySession m_session{1024, 768};
    ProgramFolder m_folder{"pellmark-reports"};
    std::unique_ptr<ChildProcess> m_program;
};

TEST_F(ReportsDisplayTest, FinishingTheAllTasksWizardWritesTheReportAndOpensItOnce) {
    const std::filesystem::path opened = m_folder.Path() / "opened.txt";
    WriteScript(Bin() / "xdg-open", "printf '%s\\n' \"$#:$*\" >> '" + opened.string() + "'\n");
    WriteScript(Bin() / "xdg-mime", "case \"$3\" in\n"
                                    "  text/html) echo browser.desktop ;;\n"
                                    "  *) echo text/html ;;\n"
                                    "esac\n");
    ASSERT_NO_FATAL_FAILURE(GenerateAllTasks());
    std::string calls = Read(opened);
    while (calls.empty() && Clock::now() < m_session.Deadline()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        calls = Read(opened);
    }
    ASSERT_TRUE(m_session.Sync(Pid()));
    m_session.Screenshot("reports-finished");
    EXPECT_TRUE(std::filesystem::is_regular_file(Report()));
    EXPECT_EQ(calls, "1:" + Report().string() + "\n");
    EXPECT_TRUE(m_session.ShowsNoWindow("^Pellmark$")) << "a message after the report was opened";
}

// Generate that seemed to do nothing: without xdg-open (or xdg-mime) the report is written all
// the same, and a message box says where.
TEST_F(ReportsDisplayTest, WithoutAnOpenerTheProgramSaysWhereTheReportWasWritten) {
    ASSERT_NO_FATAL_FAILURE(GenerateAllTasks());
    // The message box carries the program's title; the main window's caption goes on.
    ASSERT_TRUE(m_session.Shows(Pid(), "^Pellmark$")) << "Generate showed nothing";
    m_session.Screenshot("reports-written-where");
    EXPECT_TRUE(std::filesystem::is_regular_file(Report()));
    ASSERT_TRUE(m_session.Keys(Pid(), {"Return"}));
    EXPECT_TRUE(m_session.ShowsNoWindow("^Pellmark$")) << "the message stayed";
    EXPECT_TRUE(m_session.WaitForWindow("^Reports$", m_session.Deadline()))
        << "the report list is still up for the next report";
}

} // namespace
