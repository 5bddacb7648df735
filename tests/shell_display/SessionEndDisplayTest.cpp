// The end of the session (SIGTERM, as a log-out sends it) on a real X server through the SDL
// back end, taken whatever the program has up: the start-up dialog, a dialog, a message box, a
// menu, a drag, the print preview. The modal loops had disabled the main window, which then could
// neither ask about the workspace nor close, and the request was lost for good. Each step waits
// until the program has handled it; nothing waits for a fixed time.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "app/KTFormatManager.h"
#include "kernel/KTTaskManager.h"
#include "tests/display/DisplaySession.h"
#include "tests/display/ProgramWindows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::Clock;
using pellmark::testing::DisplaySession;
using pellmark::testing::ProgramWindows;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The first task's row (the project's own row is above it), in its grid and in the chart,
// where its bar of two days begins on the project's first Monday.
constexpr int kFirstTaskY = 216;
constexpr int kFirstTaskNameX = 150;
constexpr int kFirstBarX = 556;

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SessionEndDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        if (!m_session.Unavailable().empty())
            GTEST_SKIP() << m_session.Unavailable();
        ASSERT_TRUE(m_folder.Made());
        ASSERT_TRUE(SavePlan(m_plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
            project.SetStartDate(kPlanMonday);
            int place = 0;
            for (const wchar_t* name : {L"Dig", L"Sow", L"Water"}) {
                CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, place++);
                task->SetName(name);
                task->SetDurationInUnit(2, kduDay);
                task->SetStartDate(kPlanMonday);
            }
        }));
        m_saved = Bytes(m_plan);
    }
    void TearDown() override { m_folder.Remove(); }

    // The program on the plan (or, without it, on the start-up dialog), its window up.
    std::unique_ptr<ChildProcess> Start(bool withPlan) {
        std::vector<std::string> arguments{PELLMARK_PROGRAM};
        if (withPlan)
            arguments.push_back(m_plan.string());
        auto program = std::make_unique<ChildProcess>(
            arguments, m_folder.Environment(m_session.Display()), false);
        EXPECT_TRUE(program->Started());
        if (withPlan)
            EXPECT_TRUE(m_session.Shows(program->Pid(), "^Pellmark - \\[plan - Gantt Chart"));
        else
            EXPECT_TRUE(m_session.WaitForWindowOf(program->Pid()));
        return program;
    }
    // The name of the window with the keyboard's focus, when it is one of the process's.
    std::string FocusedNameOf(pid_t pid) {
        ChildProcess focus({"xdotool", "getwindowfocus", "getwindowpid", "getwindowname"},
                           {"DISPLAY=" + m_session.Display()}, true);
        const std::string owner = focus.ReadLine(m_session.Deadline()).value_or("");
        const std::string name = focus.ReadLine(m_session.Deadline()).value_or("(none)");
        focus.Wait(m_session.Deadline());
        return owner == std::to_string(pid) ? name : "(another program's)";
    }
    // Whether the start-up dialog (no caption) has the keyboard by the deadline.
    bool ShowsTheStartupDialog(pid_t pid) {
        while (FocusedNameOf(pid) != "") {
            if (Clock::now() >= m_session.Deadline())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_session.Sync(pid);
    }
    // The exit status, -1 when the program stays.
    int Ends(ChildProcess& program) { return program.Wait(m_session.Deadline()).value_or(-1); }
    // Whether `count` windows of the process named "Pellmark" (its message boxes) show by the
    // deadline, with the program caught up.
    bool ShowsBoxes(pid_t pid, int count) {
        for (;;) {
            int boxes = 0;
            for (const ProgramWindows::Window& window :
                 ProgramWindows::Of(m_session.Display(), pid))
                boxes += window.name == "Pellmark";
            if (boxes == count)
                return m_session.Sync(pid);
            if (Clock::now() >= m_session.Deadline())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // The workspace's currency becomes EUR in Workspace Properties.
    bool ChangeTheWorkspace(pid_t pid) {
        return m_session.Keys(pid, {"ctrl+shift+w"}) &&
               m_session.Shows(pid, "^Workspace properties$") && m_session.Keys(pid, {"ctrl+a"}) &&
               m_session.Type(pid, "EUR") && m_session.Keys(pid, {"Return"}) &&
               m_session.ShowsNoWindow("^Workspace properties$");
    }
    std::wstring SavedCurrency() {
        CKTDocumentCore saved;
        return saved.OnOpenDocument(m_plan.wstring())
                   ? saved.GetFormatManager()->GetCurrencySymbol()
                   : L"(unreadable)";
    }

    // 4 January 2027.
    static constexpr double kPlanMonday = 46391.0;

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-session-end"};
    std::filesystem::path m_plan = m_folder.Path() / "plan.pmk";
    std::string m_saved;
};

// Nobody changed the workspace: the program ends at once whatever it shows, and writes no
// workspace.
TEST_F(SessionEndDisplayTest, AnUnchangedWorkspaceEndsWhateverModalLoopRuns) {
    struct Case {
        const char* name;
        bool withPlan;
        // Brings up what the session's end finds; false when it did not come.
        std::function<bool(pid_t)> bringUp;
    };
    const std::vector<Case> cases = {
        {"start-up-dialog", false, [&](pid_t pid) { return ShowsTheStartupDialog(pid); }},
        {"dialog", true,
         [&](pid_t pid) {
             return m_session.Keys(pid, {"ctrl+shift+w"}) &&
                    m_session.Shows(pid, "^Workspace properties$");
         }},
        {"menu", true, [&](pid_t pid) { return m_session.Keys(pid, {"alt+f"}); }},
        {"context-menu", true,
         [&](pid_t pid) { return m_session.Click(pid, kFirstTaskNameX, kFirstTaskY, 3); }},
        // Modes the main window leaves first when it is closed: the session ends all the same.
        {"print-preview", true,
         [&](pid_t pid) {
             return m_session.Keys(pid, {"alt+f", "v"});
         }},
        {"customize", true,
         [&](pid_t pid) {
             // View > ToolBars > Customize... (the last items of the menu and the sub-menu).
             return m_session.Keys(pid, {"alt+v", "Up", "Up", "Right", "Up", "Return"}) &&
                    m_session.Shows(pid, "^Customize$");
         }},
        // The first task's bar held with the mouse and moved, not let go.
        {"drag", true,
         [&](pid_t pid) {
             return m_session.RunAndSync({"xdotool", "mousemove", std::to_string(kFirstBarX),
                                          std::to_string(kFirstTaskY), "mousedown", "1"},
                                         pid) &&
                    m_session.RunAndSync({"xdotool", "mousemove", std::to_string(kFirstBarX + 40),
                                          std::to_string(kFirstTaskY)},
                                         pid);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ChildProcess> program = Start(c.withPlan);
        ASSERT_TRUE(c.bringUp(program->Pid()));
        m_session.Screenshot(std::string("session-end-") + c.name);
        kill(program->Pid(), SIGTERM);
        EXPECT_EQ(Ends(*program), 0);
        m_session.Run({"xdotool", "mouseup", "1"});
        EXPECT_TRUE(Bytes(m_plan) == m_saved) << "the workspace was written";
    }
}

// The workspace was changed, then Workspace Properties opened again: the session's end asks
// whether to save it, over the sheet, as it asks without a dialog. Cancel keeps the program
// and the sheet as they were; asked again, Yes saves the workspace and the program ends.
TEST_F(SessionEndDisplayTest, AChangedWorkspaceIsAskedAboutOverTheDialog) {
    const std::unique_ptr<ChildProcess> program = Start(true);
    const pid_t pid = program->Pid();
    ASSERT_TRUE(ChangeTheWorkspace(pid));
    ASSERT_TRUE(m_session.Keys(pid, {"ctrl+shift+w"}));
    ASSERT_TRUE(m_session.Shows(pid, "^Workspace properties$"));

    kill(pid, SIGTERM);
    ASSERT_TRUE(ShowsBoxes(pid, 1)) << "no question whether to save";
    m_session.Screenshot("session-end-question");
    ASSERT_TRUE(m_session.Keys(pid, {"Escape"}));
    EXPECT_TRUE(m_session.ShowsNoWindow("^Pellmark$"));
    ASSERT_TRUE(program->Running()) << "Cancel ended the program";
    EXPECT_TRUE(m_session.Shows(pid, "^Workspace properties$")) << "the sheet went";
    EXPECT_TRUE(Bytes(m_plan) == m_saved);

    kill(pid, SIGTERM);
    ASSERT_TRUE(ShowsBoxes(pid, 1)) << "not asked again";
    ASSERT_TRUE(m_session.HasFocus(pid));
    ASSERT_EQ(m_session.Run({"xdotool", "key", "y"}), 0);
    EXPECT_EQ(Ends(*program), 0);
    EXPECT_EQ(SavedCurrency(), L"EUR");
}

// A message box is up (File > 1 asks whether to open the changed workspace again, dropping the
// changes): the question whether to save comes over it, and No ends the program without
// writing the workspace.
TEST_F(SessionEndDisplayTest, AChangedWorkspaceIsAskedAboutOverAMessageBox) {
    const std::unique_ptr<ChildProcess> program = Start(true);
    const pid_t pid = program->Pid();
    ASSERT_TRUE(ChangeTheWorkspace(pid));
    ASSERT_TRUE(m_session.Keys(pid, {"alt+f", "1"}));
    ASSERT_TRUE(ShowsBoxes(pid, 1)) << "File > 1 asked nothing";

    kill(pid, SIGTERM);
    ASSERT_TRUE(ShowsBoxes(pid, 2)) << "no question whether to save";
    m_session.Screenshot("session-end-over-a-message-box");
    ASSERT_TRUE(m_session.HasFocus(pid));
    ASSERT_EQ(m_session.Run({"xdotool", "key", "n"}), 0);
    EXPECT_EQ(Ends(*program), 0);
    EXPECT_TRUE(Bytes(m_plan) == m_saved) << "the workspace was written";
}

} // namespace
