// Everyday keys and edits on a real X server (Xvfb) through the SDL back end, as a keyboard
// user and a hurried planner do them with xdotool. After each input the test syncs with the
// program (it has handled the input and shown what it painted), then reads the screen, the
// window list or the saved file.

#include "PlanFile.h"
#include "ProgramFolder.h"
#include "Screen.h"
#include "app/KTDocumentCore.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "tests/display/DisplaySession.h"
#include "tests/display/ProgramWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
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
constexpr double kMonday = 46027.0;   // 5 January 2026
constexpr double kJanuary4 = 46391.0; // 4 January 2027, a Monday
// The task grid of a maximised Gantt view: its rows from the project's own (row 1) down, the
// Name column's left edge and middle, and an empty place of the chart.
constexpr int kRowTop = 187;
constexpr int kRowHeight = 20;
constexpr int kNameLeft = 45;
constexpr int kNameX = 150;
constexpr int kChartX = 900;
constexpr int kChartY = 600;
// The first row of the resource sheet and of the projects view.
constexpr int kSheetRowTop = 167;
constexpr int kSheetRowY = 176;
// The labels of the task information sheet's General page, which no key or focus changes.
constexpr int kGeneralLabelsLeft = 326;
constexpr int kGeneralLabelsTop = 250;
constexpr int kGeneralLabelsRight = 430;
constexpr int kGeneralLabelsBottom = 345;
// The Customize sheet's Toolbars tab, its Reset All and Close buttons and the page's
// "Toolbars:" label.
constexpr int kToolbarsTabX = 432;
constexpr int kToolbarsTabY = 239;
constexpr int kResetAllX = 622;
constexpr int kResetAllY = 321;
constexpr int kCustomizeCloseX = 652;
constexpr int kCustomizeCloseY = 547;
constexpr int kToolbarsLabelLeft = 340;
constexpr int kToolbarsLabelTop = 262;
constexpr int kToolbarsLabelRight = 440;
constexpr int kToolbarsLabelBottom = 280;
// The Page Setup sheet's Options... button and the Page page's "Timescale" group.
constexpr int kOptionsX = 515;
constexpr int kOptionsY = 535;
constexpr int kTimescaleLeft = 330;
constexpr int kTimescaleTop = 270;
constexpr int kTimescaleRight = 480;
constexpr int kTimescaleBottom = 290;
// The task information sheet's Duration field and its OK button.
constexpr int kDurationX = 470;
constexpr int kDurationY = 302;
constexpr int kSheetOkX = 590;
constexpr int kSheetOkY = 557;
// The "#" column of the task grid and the top of the grid's horizontal scroll bar, which ends
// the rows' part.
constexpr int kNumberX = 20;
constexpr int kGridBottom = 728;
// The Start column of the task grid, inside its lines.
constexpr int kStartLeft = 267;
constexpr int kStartRight = 352;
// The Save button of the Main toolbar: greyed while the workspace is as its file holds it.
constexpr int kSaveLeft = 79;
constexpr int kSaveTop = 46;
constexpr int kSaveRight = 96;
constexpr int kSaveBottom = 63;

int RowTop(int row) {
    return kRowTop + (row - 1) * kRowHeight;
}

int RowY(int row) {
    return RowTop(row) + kRowHeight / 2;
}

// Whether the region holds more than one colour: something is written in it.
bool Inked(const std::vector<std::uint8_t>& region) {
    for (std::size_t i = 3; i < region.size(); ++i)
        if (region[i] != region[i % 3])
            return true;
    return false;
}

// Project "Plan" from Monday 5 January 2026: tasks A, B and C of a day each, and the worker Ann.
void FillThreeTasks(CKTKernel& kernel, IKTProject& project, CKTTask& root) {
    project.SetStartDate(kMonday);
    project.SetName(L"Plan");
    const wchar_t* names[] = {L"A", L"B", L"C"};
    for (int i = 0; i < 3; ++i) {
        CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, i);
        task->SetName(names[i]);
        task->SetDurationInUnit(1, kduDay);
    }
    kernel.GetResourceManager()->CreateResource(true)->SetName(L"Ann");
}

class EverydayKeysDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_session.Unavailable().empty())
            GTEST_SKIP() << m_session.Unavailable();
        ASSERT_TRUE(m_folder.Made());
    }
    void TearDown() override { m_folder.Remove(); }

    pid_t Pid() const { return m_program->Pid(); }
    ::testing::AssertionResult Keys(const std::vector<std::string>& keys) {
        if (m_session.Keys(Pid(), keys))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << keys.front() << " went unanswered";
    }
    ::testing::AssertionResult Type(const std::string& text) {
        if (m_session.Type(Pid(), text))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "typing " << text << " went unanswered";
    }
    ::testing::AssertionResult Click(int x, int y) {
        if (m_session.Click(Pid(), x, y))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the click at " << x << ", " << y << " went unanswered";
    }
    ::testing::AssertionResult DoubleClick(int x, int y) {
        if (m_session.RunAndSync({"xdotool", "mousemove", std::to_string(x), std::to_string(y),
                                  "click", "--repeat", "2", "1"},
                                 Pid()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the double click at " << x << ", " << y << " went unanswered";
    }
    bool Captioned(const std::string& pattern) {
        return m_session.WaitForWindow(pattern, m_session.Deadline());
    }
    // The program on the plan, its Gantt view up and painted.
    void Start(const std::filesystem::path& plan) {
        m_program = std::make_unique<ChildProcess>(
            std::vector<std::string>{PELLMARK_PROGRAM, plan.string()},
            m_folder.Environment(m_session.Display()), false);
        ASSERT_TRUE(m_program->Started());
        ASSERT_TRUE(m_session.WaitForWindowOf(Pid()));
        ASSERT_TRUE(Captioned("Gantt Chart"));
    }
    // Done with the program, whatever it holds.
    void End() {
        kill(Pid(), SIGKILL);
        m_program->Wait(m_session.Deadline());
    }
    // SIGTERM ends the program as a log-out does; it asks whether to save a changed workspace
    // first, and the answer is No.
    void StopAnsweringNo() {
        kill(Pid(), SIGTERM);
        ASSERT_TRUE(m_session.Shows(Pid(), "^Pellmark$")) << "no question whether to save";
        ASSERT_TRUE(m_session.HasFocus(Pid()));
        ASSERT_EQ(m_session.Run({"xdotool", "key", "n"}), 0);
        EXPECT_EQ(m_program->Wait(m_session.Deadline()).value_or(-1), 0);
    }
    // The program's popup menu once it is up; none when none came by the deadline.
    std::optional<ProgramWindows::Window> PopupMenu() {
        while (Clock::now() < m_session.Deadline()) {
            for (const ProgramWindows::Window& w : ProgramWindows::Of(m_session.Display(), Pid()))
                if (w.type == "_NET_WM_WINDOW_TYPE_POPUP_MENU")
                    return w;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }
    // The key opens a popup menu whose corner lies between `left` and `right` and between the
    // top and just below the bottom of the row from `rowTop` to `rowBottom`.
    ::testing::AssertionResult MenuAtRow(const std::string& key, int left, int right, int rowTop,
                                         int rowBottom) {
        if (!Keys({key}))
            return ::testing::AssertionFailure() << key << " went unanswered";
        const std::optional<ProgramWindows::Window> menu = PopupMenu();
        if (!menu)
            return ::testing::AssertionFailure() << key << " opened no menu";
        if (menu->left < left || menu->left > right || menu->top < rowTop ||
            menu->top > rowBottom + 2)
            return ::testing::AssertionFailure()
                   << key << " opened the menu at " << menu->left << ", " << menu->top
                   << ", not at the row from " << rowTop << " to " << rowBottom;
        return ::testing::AssertionSuccess();
    }
    // Takes the screen again and again until the region equals `expected`, or differs from
    // `before`; false when it did not by the deadline.
    bool RegionBecomes(int left, int top, int right, int bottom,
                       const std::vector<std::uint8_t>& expected) {
        return m_screen.WaitFor([&](const Screen& screen) {
            return screen.Region(left, top, right, bottom) == expected;
        });
    }
    bool RegionLeaves(int left, int top, int right, int bottom,
                      const std::vector<std::uint8_t>& before) {
        return m_screen.WaitFor([&](const Screen& screen) {
            return screen.Region(left, top, right, bottom) != before;
        });
    }
    std::vector<std::uint8_t> SaveButton() {
        return m_screen.Take() ? m_screen.Region(kSaveLeft, kSaveTop, kSaveRight, kSaveBottom)
                               : std::vector<std::uint8_t>{};
    }

    DisplaySession m_session{kWidth, kHeight};
    ProgramFolder m_folder{"pellmark-everyday"};
    Screen m_screen{m_session, m_folder.Path() / "screen.rgb", kWidth, kHeight};
    std::unique_ptr<ChildProcess> m_program;
};

// The saved plan, read with `check`; false when the file cannot be read.
template <class Check> bool Saved(const std::filesystem::path& plan, Check check) {
    CKTDocumentCore saved;
    return saved.OnOpenDocument(plan.wstring()) && check(saved);
}

// The names of the saved plan's top-level tasks, in their order.
std::vector<std::wstring> TaskNames(CKTDocumentCore& saved) {
    std::vector<std::wstring> names;
    for (int i = 0; CKTTask* task = TaskAt(saved, i); ++i)
        names.push_back(task->GetName());
    return names;
}

// B's row made current by a click: Shift+F10 opens the task menu at B's row, and its first
// entry, Insert New task, puts a task above B. The Menu key in the chart opens it at the new
// task's row; in the resource sheet it opens the resource menu at Ann's row, whose last entry
// deletes her; in the projects view the project menu, whose Gantt Chart entry brings the
// chart back.
TEST_F(EverydayKeysDisplayTest, ShiftF10AndTheMenuKeyOpenTheRightClickMenuAtTheCurrentRow) {
    const std::filesystem::path plan = m_folder.Path() / "Plan.pmk";
    ASSERT_TRUE(SavePlan(plan, FillThreeTasks));
    ASSERT_NO_FATAL_FAILURE(Start(plan));

    ASSERT_TRUE(Click(kNameX, RowY(3)));
    ASSERT_TRUE(MenuAtRow("shift+F10", kNameLeft - 2, kNameLeft + 4, RowTop(3), RowTop(4)));
    m_session.Screenshot("everyday-task-menu-shift-f10");
    ASSERT_TRUE(Keys({"Down", "Return", "ctrl+s"}));
    EXPECT_TRUE(Saved(plan, [](CKTDocumentCore& saved) {
        const std::vector<std::wstring> names = TaskNames(saved);
        return names.size() == 4 && names[0] == L"A" && names[2] == L"B" && names[3] == L"C";
    })) << "Insert New task did not put a task above B";

    ASSERT_TRUE(Click(kChartX, kChartY));
    ASSERT_TRUE(MenuAtRow("Menu", kNameLeft - 2, kNameLeft + 4, RowTop(3), RowTop(4)));
    m_session.Screenshot("everyday-task-menu-menu-key");
    ASSERT_TRUE(Keys({"Escape"}));

    ASSERT_TRUE(Keys({"ctrl+alt+r"}));
    ASSERT_TRUE(Captioned("Resources\\]$"));
    ASSERT_TRUE(Click(kNameX, kSheetRowY));
    ASSERT_TRUE(MenuAtRow("shift+F10", kNameLeft - 2, kNameLeft + 4, kSheetRowTop,
                          kSheetRowTop + kRowHeight));
    m_session.Screenshot("everyday-resource-menu");
    ASSERT_TRUE(Keys({"Up", "Return", "ctrl+s"}));
    EXPECT_TRUE(Saved(plan, [](CKTDocumentCore& saved) {
        return saved.GetKernel()->GetResourceManager()->GetResources().IsDone();
    })) << "Delete Resource did not delete Ann";

    ASSERT_TRUE(Keys({"ctrl+alt+j"}));
    ASSERT_TRUE(Captioned("Projects\\]$"));
    ASSERT_TRUE(MenuAtRow("Menu", 20, 30, kSheetRowTop, kSheetRowTop + kRowHeight));
    m_session.Screenshot("everyday-project-menu");
    ASSERT_TRUE(Keys({"Up", "Return"}));
    EXPECT_TRUE(Captioned("Gantt Chart - \"Plan\" \\]$")) << "the menu's Gantt Chart did nothing";
    End();
}

// Tab goes round the task information sheet's General page, its buttons and its tabs, Reset All
// of Customize is confirmed, and Page Setup's Options... dialog is cancelled: each time the
// page's labels are still there.
TEST_F(EverydayKeysDisplayTest, ThePageStaysDrawnWhenTheFocusReachesTheTabs) {
    const std::filesystem::path plan = m_folder.Path() / "Plan.pmk";
    ASSERT_TRUE(SavePlan(plan, FillThreeTasks));
    ASSERT_NO_FATAL_FAILURE(Start(plan));

    ASSERT_TRUE(Click(kNameX, RowY(3)));
    ASSERT_TRUE(Keys({"ctrl+i"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Task Information$"));
    ASSERT_TRUE(m_screen.Take());
    const std::vector<std::uint8_t> general = m_screen.Region(
        kGeneralLabelsLeft, kGeneralLabelsTop, kGeneralLabelsRight, kGeneralLabelsBottom);
    ASSERT_TRUE(Inked(general));
    // Once round the twelve places that take the focus, and on to the next.
    for (int tab = 1; tab <= 14; ++tab) {
        ASSERT_TRUE(Keys({"Tab"}));
        ASSERT_TRUE(m_screen.Take());
        EXPECT_EQ(m_screen.Region(kGeneralLabelsLeft, kGeneralLabelsTop, kGeneralLabelsRight,
                                  kGeneralLabelsBottom),
                  general)
            << "the General page is not drawn after Tab " << tab;
    }
    m_session.Screenshot("everyday-task-sheet-tabbed");
    ASSERT_TRUE(Keys({"Escape"}));

    // View > ToolBars > Customize..., the last entries of the menu and of its sub-menu.
    ASSERT_TRUE(Keys({"alt+v", "Up", "Up", "Right", "Up", "Return"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Customize$"));
    ASSERT_TRUE(Click(kToolbarsTabX, kToolbarsTabY));
    ASSERT_TRUE(m_screen.Take());
    const std::vector<std::uint8_t> toolbars = m_screen.Region(
        kToolbarsLabelLeft, kToolbarsLabelTop, kToolbarsLabelRight, kToolbarsLabelBottom);
    ASSERT_TRUE(Inked(toolbars));
    ASSERT_TRUE(Click(kResetAllX, kResetAllY));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Pellmark$")) << "Reset All asked nothing";
    ASSERT_TRUE(Keys({"Return"}));
    m_session.Screenshot("everyday-customize-reset");
    ASSERT_TRUE(m_screen.Take());
    EXPECT_EQ(m_screen.Region(kToolbarsLabelLeft, kToolbarsLabelTop, kToolbarsLabelRight,
                              kToolbarsLabelBottom),
              toolbars)
        << "the Toolbars page is not drawn after Reset All";
    ASSERT_TRUE(Click(kCustomizeCloseX, kCustomizeCloseY));

    ASSERT_TRUE(Keys({"alt+f", "u"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Page Setup$"));
    ASSERT_TRUE(m_screen.Take());
    const std::vector<std::uint8_t> timescale =
        m_screen.Region(kTimescaleLeft, kTimescaleTop, kTimescaleRight, kTimescaleBottom);
    ASSERT_TRUE(Inked(timescale));
    ASSERT_TRUE(Click(kOptionsX, kOptionsY));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Print Setup$"));
    ASSERT_TRUE(Keys({"Escape"}));
    m_session.Screenshot("everyday-page-setup-options-cancelled");
    ASSERT_TRUE(m_screen.Take());
    EXPECT_EQ(m_screen.Region(kTimescaleLeft, kTimescaleTop, kTimescaleRight, kTimescaleBottom),
              timescale)
        << "the Page page is not drawn after Options... and Cancel";
    End();
}

// In B's task information sheet, 4 typed after a double click on the duration "1.0 d" and 50
// typed after Tab into Percent Complete replace both values.
TEST_F(EverydayKeysDisplayTest, TypingAfterADoubleClickOrTabReplacesAFieldsValue) {
    const std::filesystem::path plan = m_folder.Path() / "Plan.pmk";
    ASSERT_TRUE(SavePlan(plan, FillThreeTasks));
    ASSERT_NO_FATAL_FAILURE(Start(plan));
    ASSERT_TRUE(Click(kNameX, RowY(3)));
    ASSERT_TRUE(Keys({"ctrl+i"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Task Information$"));
    ASSERT_TRUE(DoubleClick(kDurationX, kDurationY));
    ASSERT_TRUE(Type("4"));
    ASSERT_TRUE(Keys({"Tab"}));
    ASSERT_TRUE(Type("50"));
    m_session.Screenshot("everyday-typed-over");
    ASSERT_TRUE(Click(kSheetOkX, kSheetOkY));
    ASSERT_TRUE(Keys({"ctrl+s"}));
    EXPECT_TRUE(Saved(plan, [](CKTDocumentCore& saved) {
        CKTTask* b = TaskAt(saved, 1);
        return b != nullptr && b->GetDesignDurationInUnit(kduDay) == 4.0;
    })) << "B's duration is not 4 days";
    EXPECT_TRUE(Saved(plan, [](CKTDocumentCore& saved) {
        CKTTask* b = TaskAt(saved, 1);
        return b != nullptr && std::abs(b->GetComplete() - 0.5) < 1e-9;
    })) << "B is not 50 % complete";
    End();
}

// Forty tasks, then the phase "Last" with ten tasks under it. Scrolled to its last task, the
// phase collapsed with Ctrl+Shift+H: the grid's rows reach its bottom.
TEST_F(EverydayKeysDisplayTest, CollapsingTheLastPhaseLeavesNoBlankRows) {
    const std::filesystem::path plan = m_folder.Path() / "Long.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kMonday);
        CKTTaskManager* tasks = kernel.GetTaskManager();
        for (int i = 0; i < 40; ++i)
            tasks->InsertChild(&root, i)->SetName(L"Task " + std::to_wstring(i));
        CKTTask* last = tasks->InsertChild(&root, 40);
        last->SetName(L"Last");
        for (int i = 0; i < 10; ++i)
            tasks->InsertChild(last, i)->SetName(L"Under " + std::to_wstring(i));
    }));
    ASSERT_NO_FATAL_FAILURE(Start(plan));
    const auto filledToTheBottom = [](const Screen& screen) {
        // The "#" column's grey a row above the bottom (where a part of a row may stay
        // white), not the white below the rows.
        return screen.Count(kNumberX - 5, kGridBottom - kRowHeight - 10, kNumberX + 5,
                            kGridBottom - kRowHeight - 2, 255, 255, 255) == 0;
    };
    ASSERT_TRUE(Click(kNameX, RowY(2)));
    ASSERT_TRUE(Keys({"ctrl+End"}));
    ASSERT_TRUE(m_screen.Take());
    ASSERT_TRUE(filledToTheBottom(m_screen)) << "not scrolled to the end";
    ASSERT_TRUE(Keys({"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up"}));
    ASSERT_TRUE(Keys({"ctrl+shift+h"}));
    m_session.Screenshot("everyday-last-phase-collapsed");
    ASSERT_TRUE(m_screen.Take());
    EXPECT_TRUE(filledToTheBottom(m_screen)) << "blank rows below the grid's end";
    End();
}

// A new workspace whose project starts on 4 January 2027 shows that date on its project row,
// as the open plan's project row shows its start of 4 January 2027, before any task is added.
TEST_F(EverydayKeysDisplayTest, ANewWorkspacesProjectRowShowsTheProjectsStart) {
    const std::filesystem::path plan = m_folder.Path() / "Plan.pmk";
    ASSERT_TRUE(SavePlan(plan, [](CKTKernel& kernel, IKTProject& project, CKTTask& root) {
        project.SetStartDate(kJanuary4);
        CKTTask* task = kernel.GetTaskManager()->InsertChild(&root, 0);
        task->SetDurationInUnit(1, kduDay);
    }));
    ASSERT_NO_FATAL_FAILURE(Start(plan));
    ASSERT_TRUE(m_screen.Take());
    const std::vector<std::uint8_t> january4 =
        m_screen.Region(kStartLeft, RowTop(1) + 2, kStartRight, RowTop(2) - 2);
    ASSERT_TRUE(Inked(january4));

    ASSERT_TRUE(Keys({"ctrl+n"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Change Project Properties$"));
    ASSERT_TRUE(Keys({"Tab"}));
    ASSERT_TRUE(Type("01042027"));
    ASSERT_TRUE(Keys({"Return"}));
    m_session.Screenshot("everyday-new-workspace");
    ASSERT_TRUE(m_screen.Take());
    EXPECT_EQ(m_screen.Region(kStartLeft, RowTop(1) + 2, kStartRight, RowTop(2) - 2), january4)
        << "the new project's row does not show 1/4/2027";
    ASSERT_NO_FATAL_FAILURE(StopAnsweringNo());
}

// From the resource sheet, Ctrl+Alt+G (View > Gantt Chart) brings the plan's chart back.
TEST_F(EverydayKeysDisplayTest, TheGanttChartCommandWorksFromTheResourceSheet) {
    const std::filesystem::path plan = m_folder.Path() / "Plan.pmk";
    ASSERT_TRUE(SavePlan(plan, FillThreeTasks));
    ASSERT_NO_FATAL_FAILURE(Start(plan));
    ASSERT_TRUE(Keys({"ctrl+alt+r"}));
    ASSERT_TRUE(Captioned("Resources\\]$"));
    ASSERT_TRUE(Keys({"ctrl+alt+g"}));
    m_session.Screenshot("everyday-gantt-from-resources");
    EXPECT_TRUE(Captioned("Gantt Chart - \"Plan\" \\]$")) << "View > Gantt Chart did nothing";
    End();
}

// A's name typed over and undone greys Save again; Redo makes it Save-able once more and a
// second Undo greys it; the task information sheet closed with OK unchanged and Go To Selected
// Task for a task in sight change nothing. The log-out then asks nothing.
TEST_F(EverydayKeysDisplayTest, UndoBackToTheSavedStateLeavesNothingToSave) {
    const std::filesystem::path plan = m_folder.Path() / "Plan.pmk";
    ASSERT_TRUE(SavePlan(plan, FillThreeTasks));
    ASSERT_NO_FATAL_FAILURE(Start(plan));
    ASSERT_TRUE(Click(kNameX, RowY(2)));
    const std::vector<std::uint8_t> greyed = SaveButton();
    ASSERT_FALSE(greyed.empty());

    ASSERT_TRUE(Type("Renamed"));
    ASSERT_TRUE(Keys({"Return"}));
    EXPECT_TRUE(RegionLeaves(kSaveLeft, kSaveTop, kSaveRight, kSaveBottom, greyed))
        << "a rename left Save greyed";
    ASSERT_TRUE(Keys({"ctrl+z"}));
    EXPECT_TRUE(RegionBecomes(kSaveLeft, kSaveTop, kSaveRight, kSaveBottom, greyed))
        << "undone, the rename still counts as a change";
    ASSERT_TRUE(Keys({"ctrl+y"}));
    EXPECT_TRUE(RegionLeaves(kSaveLeft, kSaveTop, kSaveRight, kSaveBottom, greyed))
        << "redone, the rename does not count";
    ASSERT_TRUE(Keys({"ctrl+z"}));
    EXPECT_TRUE(RegionBecomes(kSaveLeft, kSaveTop, kSaveRight, kSaveBottom, greyed));

    ASSERT_TRUE(Keys({"ctrl+i"}));
    ASSERT_TRUE(m_session.Shows(Pid(), "^Task Information$"));
    ASSERT_TRUE(Click(kSheetOkX, kSheetOkY));
    ASSERT_TRUE(Keys({"ctrl+g"}));
    m_session.Screenshot("everyday-nothing-changed");
    ASSERT_TRUE(m_screen.Take());
    EXPECT_EQ(m_screen.Region(kSaveLeft, kSaveTop, kSaveRight, kSaveBottom), greyed)
        << "a command that changed nothing made Save available";

    kill(Pid(), SIGTERM);
    EXPECT_EQ(m_program->Wait(m_session.Deadline()).value_or(-1), 0);
    EXPECT_TRUE(m_session.ShowsNoWindow("^Pellmark$")) << "the log-out asked whether to save";
}

} // namespace
