// Every task command of the Gantt view's grid: what it does to the plan, how many undo steps,
// what is selected afterwards, and nothing at all when its precondition fails.

#include "GanttGridFixture.h"

#include "kernel/KTKernelEventManagerBase.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"

#include "platform/user/MessageBox.h"
#include "platform/user/User.h"

#include <algorithm>
#include <functional>
#include <regex>

namespace {

using Command = void (CKTGanttGridController::*)();
using C = CKTGanttGridController;

// Counts the batches the kernel's client bus delivers while it lives.
struct BatchCounter : CKTKernelEventListenerBase {
    explicit BatchCounter(CKTKernel* kernel) : bus(kernel->GetClientEventManager()) {
        bus->AddListener(this);
    }
    ~BatchCounter() override { bus->RemoveListener(this); }
    void OnBatchBegin(const Batch&) override { ++batches; }
    IKTKernelEventManager* bus;
    int batches = 0;
};

// Rows of the plan: 2 T1, 3 T2, 4 P, 5 C1, 6 C2, 7 T3.
TEST_F(GanttGridTest, TaskCommands) {
    struct Case {
        const char* name;
        std::vector<int> rows; // current first, then the other selected rows
        Command command;
        std::wstring outline; // empty: unchanged
        int steps;
        int current;
        std::vector<int> selected;
    };
    const std::wstring plan = L"T1 T2 P .C1 .C2 T3";
    const Case cases[] = {
        {"insert above the current", {3}, &C::InsertTask, L"T1 * T2 P .C1 .C2 T3", 1, 3, {3}},
        {"insert on the project row", {1}, &C::InsertTask, L"T1 T2 P .C1 .C2 T3 *", 1, 8, {8}},
        {"insert without a current row", {}, &C::InsertTask, L"T1 T2 P .C1 .C2 T3 *", 1, 8, {8}},
        {"add subtask", {2}, &C::AddSubtask, L"T1 .* T2 P .C1 .C2 T3", 1, 2, {2}},
        {"add subtask to a phase", {4}, &C::AddSubtask, L"T1 T2 P .C1 .C2 .* T3", 1, 4, {4}},
        {"append", {3}, &C::AppendTask, L"T1 T2 P .C1 .C2 T3 *", 1, 8, {8}},
        {"delete a phase with a child", {4, 5}, &C::DeleteTasks, L"T1 T2 T3", 1, -2, {}},
        {"delete two", {2, 7}, &C::DeleteTasks, L"T2 P .C1 .C2", 1, -2, {}},
        {"delete a phase, its children and a task after it",
         {4, 5, 6, 7},
         &C::DeleteTasks,
         L"T1 T2",
         1,
         -2,
         {}},
        {"delete a child and a task after its phase",
         {5, 7},
         &C::DeleteTasks,
         L"T1 T2 P .C2",
         1,
         -2,
         {}},
        {"move up", {3}, &C::MoveTasksUp, L"T2 T1 P .C1 .C2 T3", 1, 2, {2}},
        {"move up two", {3, 4}, &C::MoveTasksUp, L"T2 P .C1 .C2 T1 T3", 1, 2, {2, 3}},
        {"move up a first child", {2}, &C::MoveTasksUp, L"", 0, 2, {2}},
        {"move down", {2}, &C::MoveTasksDown, L"T2 T1 P .C1 .C2 T3", 1, 3, {3}},
        {"move down a last child", {7}, &C::MoveTasksDown, L"", 0, 7, {7}},
        {"indent", {3}, &C::IndentTasks, L"T1 .T2 P .C1 .C2 T3", 1, 3, {3}},
        {"indent a first child and its sibling",
         {2, 3},
         &C::IndentTasks,
         L"T1 .T2 P .C1 .C2 T3",
         1,
         2,
         {2, 3}},
        {"indent a first child", {5}, &C::IndentTasks, L"", 0, 5, {5}},
        {"indent a phase with a child of it",
         {4, 6},
         &C::IndentTasks,
         L"T1 T2 .P ..C1 ..C2 T3",
         1,
         4,
         {4, 6}},
        {"outdent", {6}, &C::OutdentTasks, L"T1 T2 P .C1 C2 T3", 1, 6, {6}},
        {"outdent a top-level task", {2}, &C::OutdentTasks, L"", 0, 2, {2}},
        {"hide subtasks", {4}, &C::HideSubtasks, L"T1 T2 P (.C1) (.C2) T3", 0, 4, {4}},
        {"hide subtasks of tasks", {2, 3}, &C::HideSubtasks, L"", 0, 2, {2, 3}},
        {"show shown subtasks", {4}, &C::ShowSubtasks, L"", 0, 4, {4}},
        {"milestone", {2}, &C::ToggleMilestone, L"", 1, 2, {2}},
        {"milestone on a phase", {4}, &C::ToggleMilestone, L"", 0, 4, {4}},
        {"deadline", {3}, &C::ToggleDeadline, L"", 1, 3, {3}},
        {"link", {2, 3, 7}, &C::LinkTasks, L"", 1, 2, {2, 3, 7}},
        {"unlink unlinked", {2, 3}, &C::UnlinkTasks, L"", 0, 2, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        Kernel()->BeginUpdate();
        Kernel()->GetProjectManager()->DeleteProject(project);
        Kernel()->EndUpdate();
        Undo()->DiscardHistory();
        SetUp();
        Select(c.rows);
        const int before = Version();
        std::invoke(c.command, *controller);
        RunPending();
        // New tasks are named by the kernel's counter: a star stands for any of them.
        const std::wstring outline =
            std::regex_replace(Outline(), std::wregex(L"Task [0-9]+"), L"*");
        EXPECT_EQ(outline, c.outline.empty() ? plan : c.outline);
        EXPECT_EQ(Version() - before, c.steps);
        if (c.current != -2) {
            EXPECT_EQ(grid->GetCurrentRow(), c.current);
            EXPECT_EQ(SelectedRows(), c.selected);
        }
        EXPECT_EQ(grid->GetRowCount() - 2,
                  static_cast<int>(std::count(outline.begin(), outline.end(), L' ')) + 1);
        if (c.steps == 1) {
            Undo()->Undo();
            EXPECT_EQ(Outline(), plan) << "one step undoes the whole command";
        }
    }
}

// After Insert and Append the new task's row takes the typing, also when nothing was current
// (a plan just opened): the first key names the task, not the project.
TEST_F(GanttGridTest, TheNewTasksRowTakesTheTyping) {
    const std::wstring projectName = project->GetName();
    for (const Command command : {&C::InsertTask, &C::AppendTask}) {
        Select({});
        ::SetFocus(view->GetSafeHwnd());
        std::invoke(command, *controller);
        RunPending();
        Type(L"Alpha");
        Press(VK_RETURN);
        EXPECT_EQ(Cell(grid->GetRowCount() - 1, C::kColName), L"Alpha");
        EXPECT_EQ(project->GetName(), projectName);
        Undo()->Undo();
        Undo()->Undo();
    }
}

// With nothing current or selected no command opens an update.
TEST_F(GanttGridTest, CommandsWithoutASelectionDoNothing) {
    const Command commands[] = {&C::AddSubtask,     &C::DeleteTasks,  &C::MoveTasksUp,
                                &C::MoveTasksDown,  &C::IndentTasks,  &C::OutdentTasks,
                                &C::ShowSubtasks,   &C::HideSubtasks, &C::ToggleMilestone,
                                &C::ToggleDeadline, &C::LinkTasks,    &C::UnlinkTasks};
    Select({});
    const BatchCounter counter(Kernel());
    const int before = Version();
    for (Command command : commands)
        std::invoke(command, *controller);
    EXPECT_EQ(Version(), before);
    EXPECT_EQ(counter.batches, 0);
    EXPECT_EQ(Outline(), L"T1 T2 P .C1 .C2 T3");
}

// A command whose selection allows it nothing (Delete on the project row, as a user presses it)
// leaves the workspace unmodified: closing it then asks nothing.
TEST_F(GanttGridTest, CommandsThatChangeNothingLeaveTheWorkspaceUnmodified) {
    struct Case {
        const char* name;
        std::vector<int> rows;
        Command command;
    } cases[] = {
        {"delete the project row", {1}, &C::DeleteTasks},
        {"move up a first child", {2}, &C::MoveTasksUp},
        {"move down the last task", {7}, &C::MoveTasksDown},
        {"indent a first child", {2}, &C::IndentTasks},
        {"outdent a top-level task", {3}, &C::OutdentTasks},
    };
    BatchCounter counter(Kernel());
    for (const Case& c : cases) {
        document.Core().SetModifiedFlag(false);
        counter.batches = 0;
        Select(c.rows);
        std::invoke(c.command, *controller);
        EXPECT_EQ(counter.batches, 0) << c.name;
        EXPECT_FALSE(document.Core().IsModified()) << c.name;
        EXPECT_EQ(Outline(), L"T1 T2 P .C1 .C2 T3") << c.name;
    }
    Select({2, 3});
    controller->DeleteTasks();
    EXPECT_EQ(Outline(), L"P .C1 .C2 T3");
    EXPECT_TRUE(document.Core().IsModified());
}

TEST_F(GanttGridTest, MilestoneAndDeadlineToggleBack) {
    Select({RowOfTask(t1)});
    controller->ToggleMilestone();
    EXPECT_TRUE(t1->IsMilestone());
    EXPECT_TRUE(grid->GetCell(RowOfTask(t1), grid->FindColumnById(C::kColFinish))->IsReadOnly());
    controller->ToggleMilestone();
    EXPECT_FALSE(t1->IsMilestone());
    controller->ToggleDeadline();
    EXPECT_TRUE(t1->HasDeadline());
    EXPECT_DOUBLE_EQ(t1->GetDeadline(), t1->GetDesignFinishDate());
    EXPECT_NE(Cell(RowOfTask(t1), C::kColDeadline), L"NA");
    controller->ToggleDeadline();
    EXPECT_FALSE(t1->HasDeadline());
    EXPECT_EQ(Cell(RowOfTask(t1), C::kColDeadline), L"NA");
}

// Adding a subtask to a milestone makes it a phase: bold, with locked cells.
TEST_F(GanttGridTest, ASubtaskTurnsAMilestoneIntoAPhase) {
    Select({RowOfTask(t2)});
    controller->ToggleMilestone();
    controller->AddSubtask();
    EXPECT_TRUE(t2->IsPhase());
    EXPECT_FALSE(t2->IsMilestone());
    EXPECT_TRUE(grid->GetCell(RowOfTask(t2), grid->FindColumnById(C::kColStart))->IsReadOnly());
}

// The menus ask, whenever the program is idle, only whether one or two tasks are selected: a
// limit gives the first selected items in row order, whichever row is current.
TEST_F(GanttGridTest, ALimitGivesTheFirstSelectedItemsInRowOrder) {
    Select({RowOfTask(t3), RowOfTask(t1), RowOfTask(t2)});
    std::vector<IKTTreeItem*> items;
    EXPECT_TRUE(controller->GetSelectedTreeItems(items, 2));
    EXPECT_EQ(items, (std::vector<IKTTreeItem*>{ItemOf(t1), ItemOf(t2)}));
    controller->GetSelectedTreeItems(items);
    EXPECT_EQ(items, (std::vector<IKTTreeItem*>{ItemOf(t1), ItemOf(t2), ItemOf(t3)}));
    Select({});
    EXPECT_FALSE(controller->GetSelectedTreeItems(items, 1));
}

TEST_F(GanttGridTest, LinkingAgainMakesNothingAndUnlinkRemovesTheSelectedLinks) {
    CKTLinkManager* links = Kernel()->GetLinkManager();
    Select({RowOfTask(t1), RowOfTask(t2), RowOfTask(t3)});
    controller->LinkTasks();
    EXPECT_NE(links->FindLink(t1, t2, FinishToStart), nullptr);
    EXPECT_NE(links->FindLink(t2, t3, FinishToStart), nullptr);
    const int before = Version();
    controller->LinkTasks();
    EXPECT_LE(Version() - before, 1);
    Select({RowOfTask(t2), RowOfTask(t3)});
    controller->UnlinkTasks();
    EXPECT_NE(links->FindLink(t1, t2, FinishToStart), nullptr) << "T1 was not selected";
    EXPECT_EQ(links->FindLink(t2, t3, FinishToStart), nullptr);
}

// A pair the kernel refuses is told in its own message box once the update has closed; the
// other pairs stay linked.
TEST_F(GanttGridTest, ARefusedLinkIsReportedAfterTheUpdate) {
    CKTLinkManager* links = Kernel()->GetLinkManager();
    Kernel()->BeginUpdate();
    links->AddLink(t3, t1, FinishToStart, 0.0, kduDay);
    Kernel()->EndUpdate();
    std::vector<std::wstring> texts;
    bool linkedWhenShown = false;
    const auto answerBox = [&] {
        harness.WhenWindowOpens(platform::testing::ModalScripts::IsMessageBox, [&](HWND box) {
            linkedWhenShown = links->FindLink(t1, t2, FinishToStart) != nullptr;
            texts.push_back(harness.Text(GetDlgItem(box, platform::user::kMessageBoxTextId)));
            SendMessageW(box, WM_COMMAND, IDOK, 0);
        });
    };
    answerBox();
    Select({RowOfTask(t1), RowOfTask(t2), RowOfTask(t3)});
    const int before = Version();
    controller->LinkTasks();
    RunPending();
    EXPECT_TRUE(linkedWhenShown);
    EXPECT_NE(links->FindLink(t1, t2, FinishToStart), nullptr);
    EXPECT_EQ(links->FindLink(t2, t3, FinishToStart), nullptr);
    EXPECT_EQ(Version(), before + 1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0],
              L"Error link Create operation.\nInfo:\n\tTask From: T2\n\tTask To: T3\n\tLink Type: "
              L"Finish to Start\nError: Cycle link");

    // Every row selected: one box however many pairs are refused, the first of them with how
    // many more there were. A box for each held the user for thousands of clicks on a large plan.
    texts.clear();
    answerBox();
    Select(
        {RowOfTask(t1), RowOfTask(t2), RowOfTask(p), RowOfTask(c1), RowOfTask(c2), RowOfTask(t3)});
    controller->LinkTasks();
    RunPending();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0],
              L"Error link Create operation.\nInfo:\n\tTask From: P\n\tTask To: C1\n\tLink "
              L"Type: Finish to Start\nError: Cycle link\n\nLinks not created besides "
              L"this one: 1");
}

} // namespace
