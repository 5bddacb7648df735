/*
 * Builds a live grid window over a real document and kernel, so that tests can send keystrokes and
 * then compare the cells with the tasks behind them. GanttGridView supplies the columns and the
 * controller, and GanttGridTest opens it in a frame, fills the kernel with the plan and hands the
 * project to the controller. The helpers translate tasks into rows and column ids into cells.
 * Those that send input run the pending messages before returning, so a check that follows sees
 * the result. The undo version is the common measure of whether an edit was entered.
 */
#pragma once
// A task grid in a frame on a test document, driven as a user drives it: the grid controller
// of the Gantt view on a small plan (T1, T2, phase P over C1 and C2, T3) from a Monday.

#include "tests/grid/ViewFrame.h"
#include "tests/platform/afx/AfxFixture.h"

#include "gantt/KTGanttGridController.h"

#include "grid/KTBaseView.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"

#include "app/KTDocumentCore.h"
#include "app/KTGanttListManager.h"

#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/SUUndoManager.h"

#include "platform/afx/WinApp.h"

#include <string>
#include <vector>

// The document remembers the views handed to it for closing.
class GanttDocument : public ViewDocument {
public:
    // Only records the view; nothing is closed here, and the pointers in the list are not owned.
    void MarkViewForClosing(CView* view) override { marked.push_back(view); }
    std::vector<CView*> marked;
};

// The grid half of the Gantt view: its columns and the task-grid controller on the document's
// row model.
class GanttGridView : public CKTBaseView {
public:
    CKTDskStore_GridViewBase* GetLayoutStoreItem() override { return nullptr; }
    CKTBaseViewGridController* CreateController() override {
        CKTDocumentCore* document = GetDocumentCore();
        auto* controller = new CKTGanttGridController(document->GetUndoManager());
        // The controller is attached to the document's row model before the view receives it, so
        // it can follow row changes from the start.
        document->GetGanttListManager()->AttachListener(controller);
        return controller;
    }
    // The widths add up to 870, within the 1100 of the frame that SetUp opens. Tests find these
    // columns by id through FindColumnById, except Select, which relies on Name being at index 1.
    void SetupDefaultColumns() override {
        CKTGridCross* grid = GetGrid();
        grid->SetDefaultRowHeight(20);
        const struct {
            const wchar_t* caption;
            double width;
        } columns[] = {{L"#", 40},        {L"Name", 220},    {L"Start", 90},
                       {L"Finish", 90},   {L"Duration", 70}, {L"Complete", 70},
                       {L"Deadline", 90}, {L"Cost", 100},    {L"Basecost", 100}};
        for (const auto& column : columns)
            grid->AppendColumn(column.width, column.caption);
        // Fixes the "#" column, the first one appended.
        grid->SetFixedColumnCount(1);
        grid->SetRowResizing(true);
    }
    CKTGanttGridController* Controller() {
        // The cast holds because CreateController makes no other type of controller.
        return static_cast<CKTGanttGridController*>(GetController());
    }
};

class GanttGridTest : public platform::afx::testing::AfxTest {
protected:
    // Monday 5 January 2026.
    static constexpr double kMonday = 46027.0;

    // The order matters: the grid and controller exist only once the frame has opened its view,
    // and the plan is complete before the controller is given the project.
    void SetUp() override {
        frame = new ViewFrame<GanttGridView>;
        ASSERT_TRUE(frame->Open(document, L"Gantt", CRect(10, 10, 1110, 510)));
        view = frame->view;
        RunPending();
        grid = view->GetGrid();
        controller = view->Controller();
        ASSERT_NE(grid, nullptr);
        BuildPlan();
        controller->SetProject(project);
        RunPending();
    }
    // The view leaves the document before its window is destroyed, so the document keeps no
    // pointer to a dead view. The last messages run while the fixture's members still exist.
    void TearDown() override {
        document.RemoveView(view);
        frame->DestroyWindow();
        RunPending();
    }

    void BuildPlan() {
        CKTKernel* kernel = document.GetKernel();
        // The update bracket makes the whole plan one change for the kernel.
        kernel->BeginUpdate();
        project = kernel->GetProjectManager()->CreateProject();
        project->SetStartDate(kMonday);
        // The root's own task is the parent of the top-level tasks; it is not part of the plan's
        // named tasks.
        IKTTask* root = project->GetTreeItemManager()->GetRoot()->GetObject();
        const auto add = [](IKTTask* parent, const wchar_t* name) {
            // Inserting at the child count appends, so the tasks stand in the order of the calls
            // below.
            IKTTask* task = parent->InsertChild(parent->GetChildCount());
            task->SetName(name);
            return task;
        };
        t1 = add(root, L"T1");
        t2 = add(root, L"T2");
        p = add(root, L"P");
        c1 = add(p, L"C1");
        c2 = add(p, L"C2");
        t3 = add(root, L"T3");
        kernel->EndUpdate();
        // Discarded after EndUpdate has closed the change, so an Undo in a test cannot take the
        // plan itself away.
        document.GetUndoManager()->DiscardHistory();
    }

    CKTKernel* Kernel() { return document.GetKernel(); }
    CSUUndoManager* Undo() { return document.GetUndoManager(); }
    // Tests compare it before and after an edit: one more means one undo step, the same number
    // means nothing was entered.
    int Version() { return Undo()->GetCurrentVersion(); }
    CKTGanttListManager* Rows() { return document.GetGanttListManager(); }
    IKTTreeItem* ItemOf(IKTTask* task) { return task->FindTreeItem(project); }
    // Looked up afresh on each call, because a task's row can change as the plan does.
    int RowOfTask(IKTTask* task) { return CKTGanttGridController::RowOf(ItemOf(task)); }
    std::wstring Cell(int row, int id) {
        return grid->GetCell(row, grid->FindColumnById(id))->GetText();
    }
    // The task rows as the grid shows them: a dot per outline level before the name, hidden
    // rows in brackets.
    std::wstring Outline() {
        std::wstring text;
        // Task rows begin at 2; the two rows above them hold no tasks.
        for (int row = 2; row < grid->GetRowCount(); ++row) {
            auto* item = static_cast<CKTGanttGridItem*>(grid->GetRow(row)->GetItem());
            std::wstring name = Cell(row, CKTGanttGridController::kColName);
            // The dots are added before the brackets, so a hidden C1 at level 2 reads "(..C1)". A
            // row without an item gets no dots.
            if (item != nullptr)
                name = std::wstring(item->GetTreeItem()->GetLevel(), L'.') + name;
            if (!grid->GetRow(row)->IsVisible())
                name = L"(" + name + L")";
            text += (text.empty() ? L"" : L" ") + name;
        }
        return text;
    }
    // The rows made current and selected, in the name column.
    void Select(const std::vector<int>& rows) {
        // An empty list clears the selection and also leaves no current cell.
        if (rows.empty()) {
            grid->ClearSelectionAndNotify();
            grid->SetCurrentCell(-1, -1, true);
            return;
        }
        // The first row given becomes the current one, and the others are added to the selection
        // in the order given.
        grid->SetCurrentCell(rows.front(), 1, true);
        for (std::size_t i = 1; i < rows.size(); ++i)
            grid->GetSelectManager()->SelectCell(rows[i], 1);
    }
    std::vector<int> SelectedRows() {
        std::vector<int> rows;
        grid->GetSelectManager()->GetSelectedRows(rows);
        return rows;
    }
    // The current cell in the column with the id; typing then goes to the grid.
    void Focus(int row, int id) {
        // The cell is made current before the view takes the keyboard focus, so the next key meets
        // the right cell.
        grid->SetCurrentCell(row, grid->FindColumnById(id), true);
        ::SetFocus(view->GetSafeHwnd());
        RunPending();
    }
    // The text goes wherever the keyboard focus is, so call Focus first. Once the first character
    // has opened an editor, the rest goes into it.
    void Type(const std::wstring& text) {
        harness.TypeText(text);
        RunPending();
    }
    void Press(UINT key) {
        harness.Key(key);
        RunPending();
    }

    // Declared before the document, so it outlives it.
    CWinApp app{L"GanttGrid"};
    GanttDocument document;
    // Allocated in SetUp and ended through DestroyWindow in TearDown, not with delete. The
    // pointers below it are borrowed from the frame, the view and the kernel, and are null until
    // SetUp has run.
    ViewFrame<GanttGridView>* frame = nullptr;
    GanttGridView* view = nullptr;
    CKTGridCross* grid = nullptr;
    CKTGanttGridController* controller = nullptr;
    IKTProject* project = nullptr;
    IKTTask* t1 = nullptr;
    IKTTask* t2 = nullptr;
    IKTTask* p = nullptr;
    IKTTask* c1 = nullptr;
    IKTTask* c2 = nullptr;
    IKTTask* t3 = nullptr;
};
