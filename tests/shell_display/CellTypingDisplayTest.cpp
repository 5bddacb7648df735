// Typing into the Gantt view's cells and the new-project dialog on a real X server (Xvfb)
// through the SDL back end, as a user types with xdotool: a date typed with leading zeros into
// a Start cell and into the new-project dialog shows as that date, and digits that are no date
// leave the cell on its date; Insert in an empty project, then typing, names the new task; a
// rename of the project in its own row, and its undo, reach the window's caption and the
// Projects view at once.
// After each input the test syncs with the program (it has handled the input and shown what it
// painted), then reads the screen, the window list or the saved file.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "Screen.h"
#include "app/KTDocumentCore.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "tests/display/DisplaySession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using pellmark::testing::ChildProcess;
using pellmark::testing::DisplaySession;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kMonday = 46027.0;   // 5 January 2026
constexpr double kJanuary4 = 46391.0; // 4 January 2027, a Monday
// Places in the task grid of a maximised Gantt view.
constexpr int kNameX = 150;
constexpr int kStartX = 310;
constexpr int kStartLeft = 267; // inside the Start column's lines
constexpr int kStartRight = 352;
constexpr int kEmptyY = 500;   // below the rows
constexpr int kRowTop = 187;   // below the header's line: row 1, the project's own
constexpr int kRowHeight = 20; // with the line under it
// The Projects view's first row: its name cell, inside the current cell's frame.
constexpr int kProjectNameLeft = 30;
constexpr int kProjectNameRight = 320;
constexpr int kProjectRowTop = 172;
constexpr int kProjectRowBottom = 186;

int RowY(int row) {
    return kRowTop + (row - 1) * kRowHeight + kRowHeight / 2;
}

// The Start cell of a row, inside its lines.
std::vector<std::uint8_t> StartCell(const Screen& screen, int row) {
    const int top = kRowTop + (row - 1) * kRowHeight;
    return screen.Region(kStartLeft, top + 2, kStartRight, top + kRowHeight - 2);
}

// Whether the region holds more than one colour: something is written in it.
bool Inked(const std::vector<std::uint8_t>& region) {
    for (std::size_t i = 3; i < region.size(); ++i)
        if (region[i] != region[i % 3])
            return true;
    return false;
}

// The saved plan, read with `check`; false when the file cannot be read.
template <class Check> bool Saved(const std::filesystem::path& plan, Check check) {
    CKTDocumentCore saved;
    return saved.OnOpenDocument(plan.wstring()) && check(saved);
}

class CellTypingDisplayTest : public ::testing::Test {
protected:
    // Presses the keys, each handled by the program and shown before the next.
    ::testing::AssertionResult Keys(const std::vector<std::string>& keys) {
        if (m_session.Keys(m_program->Pid(), keys))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << keys.front() << " went unanswered";
    }
    ::testing::AssertionResult Type(const std::string& text) {
        if (m_session.Type(m_program->Pid(), text))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "typing " << text << " went unanswered";
    }
    ::testing::AssertionResult Click(int x, int y) {
        if (m_session.Click(m_program->Pid(), x, y))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the click at " << x << ", " << y << " went unanswered";
    }
    // Whether a window's caption matches the pattern. A synced program has set it, but one
    // search fails when a window it looks at goes away meanwhile (the splash screen closing),
    // so the search is asked again until the session's deadline.
    bool Captioned(const std::string& pattern) {
        return m_session.WaitForWindow(pattern, m_session.Deadline());
    }
    // Starts the program on the plan; its task grid is on the screen once the row's Start cell
    // shows a date.
    void Start(const std::filesystem::path& plan, int paintedRow) {
        m_program = std::make_unique<ChildProcess>(
            std::vector<std::string>{PELLMARK_PROGRAM, plan.string()},
            m_folder.Environment(m_session.Display()), false);
        ASSERT_TRUE(m_program->Started());
        ASSERT_TRUE(m_session.WaitForWindowOf(m_program->Pid()));
        ASSERT_TRUE(m_screen.Take());
        ASSERT_TRUE(Inked(StartCell(m_screen, paintedRow))) << "no task grid";
    }
    // SIGTERM ends the program as a log-out does: it asks whether to save the workspace the
    // test left changed, and the answer is No.
    void Stop() {
        kill(m_program->Pid(), SIGTERM);
        ASSERT_TRUE(m_session.Shows(m_program->Pid(), "^Pellmark$"))
            << "no question whether to save";
        ASSERT_TRUE(m_session.HasFocus(m_program->Pid()));
        ASSERT_EQ(m_session.Run({"xdotool", "key", "n"}), 0);
        EXPECT_EQ(m_program->Wait(m_session.Deadline()).value_or(-1), 0);
    }

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-typing"};
    Screen m_screen{m_session, m_folder.Path() / "screen.rgb", kWidth, kHeight};
    std::unique_ptr<ChildProcess> m_program;
};

// Whether the saved plan's first task, A, starts on 4 January 2027.
bool AStartsOnJanuary4(CKTDocumentCore& saved) {
    CKTTask* a = TaskAt(saved, 0);
    return a != nullptr && std::floor(a->GetDesignStartDate()) == kJanuary4;
}

// Row 2 is A, from 5 January 2026; row 3 is B, from 4 January 2027; row 4 is C. Typed into A's
// Start cell, 01042027 shows there exactly as B's date shows, and 02302027 after it leaves it
// so; the same digits typed into the new-project dialog start the new project's first task on
// that day.
TEST_F(CellTypingDisplayTest, ADateTypedWithLeadingZerosShowsAsThatDate) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_TRUE(m_folder.Made());
    const std::filesystem::path plan = m_folder.Path() / "ThreeTasks.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kMonday);
        const wchar_t* names[] = {L"A", L"B", L"C"};
        for (int i = 0; i < 3; ++i) {
            CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, i);
            task->SetName(names[i]);
            task->SetDurationInUnit(1, kduDay);
            task->SetStartDate(i == 1 ? kJanuary4 : kMonday);
        }
    }));
    ASSERT_NO_FATAL_FAILURE(Start(plan, 3));
    m_session.Screenshot("typing-opened");
    ASSERT_NE(StartCell(m_screen, 2), StartCell(m_screen, 3));

    // Into A's Start cell; then C is made current, so that A and B are both plain rows.
    ASSERT_TRUE(Click(kStartX, RowY(2)));
    ASSERT_TRUE(Type("01042027"));
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(Click(kNameX, RowY(4)));
    m_session.Screenshot("typing-start-cell");
    ASSERT_TRUE(m_screen.Take());
    const std::vector<std::uint8_t> january4 = StartCell(m_screen, 2);
    ASSERT_EQ(january4, StartCell(m_screen, 3)) << "A's Start cell does not show 1/4/2027";
    ASSERT_TRUE(Keys({"ctrl+s"}));
    EXPECT_TRUE(Saved(plan, AStartsOnJanuary4)) << "A was not saved starting on 4 January 2027";

    // February has no 30th: the digits show as typed until Return, then the cell keeps its date
    // and nothing is entered.
    ASSERT_TRUE(Click(kStartX, RowY(2)));
    ASSERT_TRUE(Type("02302027"));
    m_session.Screenshot("typing-no-date");
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(Click(kNameX, RowY(4)));
    m_session.Screenshot("typing-no-date-refused");
    ASSERT_TRUE(m_screen.Take());
    EXPECT_EQ(StartCell(m_screen, 2), january4) << "A's Start cell left 1/4/2027";
    ASSERT_TRUE(Keys({"ctrl+s"}));
    EXPECT_TRUE(Saved(plan, AStartsOnJanuary4))
        << "A's start was changed by digits that are no date";

    // A new workspace: its project's start typed into the new-project dialog, then its first
    // task inserted, and the project's own row made current.
    ASSERT_TRUE(Keys({"ctrl+n"}));
    ASSERT_TRUE(m_session.Shows(m_program->Pid(), "^Change Project Properties$"));
    ASSERT_TRUE(Keys({"Tab"}));
    ASSERT_TRUE(Type("01042027"));
    m_session.Screenshot("typing-new-project-dialog");
    ASSERT_TRUE(Keys({"Return"}));
    ASSERT_TRUE(m_screen.Take());
    ASSERT_FALSE(Inked(StartCell(m_screen, 2))) << "not the new workspace's empty grid";
    ASSERT_TRUE(Keys({"Insert"}));
    ASSERT_TRUE(Click(kNameX, RowY(1)));
    m_session.Screenshot("typing-new-project");
    ASSERT_TRUE(m_screen.Take());
    EXPECT_EQ(StartCell(m_screen, 2), january4)
        << "the new project's first task does not start on 1/4/2027";
    Stop();
    m_folder.Remove();
}

// Insert in an empty project, then typing: the new task takes the name and the caption keeps
// the project's. A rename in the project's own row shows in the caption at once, and Ctrl+Z
// brings the old name back there and the workspace back to what was saved.
TEST_F(CellTypingDisplayTest, TypingAfterInsertNamesTheTaskAndTheCaptionFollowsTheProject) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_TRUE(m_folder.Made());
    const std::filesystem::path plan = m_folder.Path() / "Empty.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel&, IKTProject& project, CKTTask&) {
        project.SetStartDate(kMonday);
        project.SetName(L"Plan X");
    }));
    ASSERT_NO_FATAL_FAILURE(Start(plan, 1));
    const std::string planCaption = "Gantt Chart - \"Plan X\"";
    ASSERT_TRUE(Captioned(planCaption));

    // Below the rows: nothing is current, as in a plan just opened.
    ASSERT_TRUE(Click(kNameX, kEmptyY));
    ASSERT_TRUE(Keys({"Insert"}));
    ASSERT_TRUE(Type("Alpha"));
    ASSERT_TRUE(Keys({"Return", "ctrl+s"}));
    m_session.Screenshot("typing-inserted");
    EXPECT_TRUE(Saved(plan, [](CKTDocumentCore& saved) {
        CKTTask* task = TaskAt(saved, 0);
        return task != nullptr && task->GetName() == L"Alpha";
    })) << "the new task was not named Alpha";
    EXPECT_TRUE(Saved(plan, [](CKTDocumentCore& saved) {
        return saved.GetKernel()->GetProjectManager()->GetProjects().GetCurrent()->GetName() ==
               L"Plan X";
    })) << "the project was renamed";
    EXPECT_TRUE(Captioned(planCaption));

    ASSERT_TRUE(Click(kNameX, RowY(1)));
    ASSERT_TRUE(Type("Renamed"));
    ASSERT_TRUE(Keys({"Return"}));
    m_session.Screenshot("typing-renamed");
    EXPECT_TRUE(Captioned("Gantt Chart - \"Renamed\"")) << "the caption did not follow the rename";
    ASSERT_TRUE(Keys({"ctrl+z"}));
    EXPECT_TRUE(Captioned(planCaption) && m_session.ShowsNoWindow("Renamed"))
        << "the caption did not follow the undo";
    m_session.Screenshot("typing-rename-undone");
    // Undone back to the workspace as saved: the log-out has nothing to ask.
    kill(m_program->Pid(), SIGTERM);
    EXPECT_EQ(m_program->Wait(m_session.Deadline()).value_or(-1), 0);
    m_folder.Remove();
}

// The Projects view lists the project under the name given in its own row of the Gantt view,
// at once, and under the old name again after Ctrl+Z, the new one after Ctrl+Y.
TEST_F(CellTypingDisplayTest, TheProjectsViewFollowsARenameInTheProjectsRow) {
    if (!m_session.Unavailable().empty())
        GTEST_SKIP() << m_session.Unavailable();
    ASSERT_TRUE(m_folder.Made());
    const std::filesystem::path plan = m_folder.Path() / "Named.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel&, IKTProject& project, CKTTask&) {
        project.SetStartDate(kMonday);
        project.SetName(L"Plan X");
    }));
    ASSERT_NO_FATAL_FAILURE(Start(plan, 1));
    const auto listedName = [this] {
        return m_screen.Take() ? m_screen.Region(kProjectNameLeft, kProjectRowTop,
                                                 kProjectNameRight, kProjectRowBottom)
                               : std::vector<std::uint8_t>{};
    };

    ASSERT_TRUE(Keys({"ctrl+alt+j"}));
    ASSERT_TRUE(Captioned("Projects"));
    const std::vector<std::uint8_t> planX = listedName();
    ASSERT_TRUE(Inked(planX)) << "no project listed";
    m_session.Screenshot("projects-listed");

    ASSERT_TRUE(Keys({"ctrl+alt+g"}));
    ASSERT_TRUE(Captioned("Gantt Chart"));
    ASSERT_TRUE(Click(kNameX, RowY(1)));
    ASSERT_TRUE(Type("Renamed"));
    ASSERT_TRUE(Keys({"Return", "ctrl+alt+j"}));
    m_session.Screenshot("projects-renamed");
    const std::vector<std::uint8_t> renamed = listedName();
    EXPECT_TRUE(Inked(renamed));
    EXPECT_NE(renamed, planX) << "the Projects view kept the old name";

    ASSERT_TRUE(Keys({"ctrl+z"}));
    m_session.Screenshot("projects-rename-undone");
    EXPECT_EQ(listedName(), planX) << "the Projects view did not follow the undo";
    ASSERT_TRUE(Keys({"ctrl+y"}));
    m_session.Screenshot("projects-rename-redone");
    EXPECT_EQ(listedName(), renamed) << "the Projects view did not follow the redo";
    Stop();
    m_folder.Remove();
}

} // namespace
