#pragma once
// The controller of the Gantt view's task grid: one row per outline item of the shown project
// (row = the item's outline position + 1; row 1 is the project's own row), kept in step with
// the kernel's client bus, with undo and redo and with the Gantt row model (shown rows,
// expanded phases, heights). It draws the outline indentation and the expand boxes, gives six
// columns their in-place editors, and carries out the task commands, each one kernel update
// (one undo step); showing and hiding subtasks change only the row model.

#include "gantt/KTGanttBaseController.h"
#include "gantt/KTGanttGridState.h"

#include "grid/KTBaseViewGridController.h"

#include "app/KTGanttListListener.h"

#include "kernel/Event.h"
#include "kernel/KTKernelEventEnum.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class CKTGridCrossInplaceEdit;
class CVNProgressInterface;
class IKTGridScrollListener;

class CKTGanttGridController : public CKTBaseViewGridController,
                               public CKTGanttListListener,
                               public CKTGanttBaseController {
public:
    enum EColumnId {
        kColNumber = 0,
        kColName = 1,
        kColStart = 2,
        kColFinish = 3,
        kColDuration = 4,
        kColComplete = 5,
        kColDeadline = 6,
        kColCost = 7,
        kColBaseCost = 8,
    };
    // Width of one outline level and of the expand box.
    static constexpr double kIndent = 15.0;

    explicit CKTGanttGridController(CSUUndoManager* undoManager);
    ~CKTGanttGridController() override;

    // Shows the project (null: none) and fills the rows again; `items`, when given, are the
    // project's outline items in order (ListOutlineItems), which spares the grid its own walk.
    void SetProject(IKTProject* project, CVNProgressInterface* progress = nullptr,
                    std::span<IKTTreeItem* const> items = {});
    IKTProject* GetProject() const;
    CKTGanttGridState& GetState();
    // The partner follows every vertical scroll of the grid.
    void SetVerticalScrollListener(IKTGridScrollListener* listener) { m_scrollPartner = listener; }
    // True for an item the row model has no entry for.
    bool IsSubtreeVisible(IKTTreeItem* item);
    // The note of the task in the row under the grid point; false when there is none.
    bool GetNoteAtPoint(double x, double y, std::wstring& note);

    // --- Selection and the task commands
    IKTTreeItem* GetSelectedTreeItem();
    // The tree items of the selected rows in row order, the first `limit` of them at most.
    bool GetSelectedTreeItems(std::vector<IKTTreeItem*>& items,
                              std::size_t limit = std::numeric_limits<std::size_t>::max());
    void InsertTask();
    void AddSubtask();
    void AppendTask();
    void DeleteTasks();
    void MoveTasksUp();
    void MoveTasksDown();
    void IndentTasks();
    void OutdentTasks();
    void ShowSubtasks();
    void HideSubtasks();
    void ToggleMilestone();
    void ToggleDeadline();
    void LinkTasks();
    void UnlinkTasks();

    // --- The grid controller
    void GetColumnIds(std::vector<int>& ids) override;
    void AttachEditors() override;
    void FillRows() override { FillRows(nullptr); }
    void FillRows(CVNProgressInterface* progress, std::span<IKTTreeItem* const> items = {});
    void OnFormatChanged() override;

    // --- The kernel's client bus
    void OnBatchBegin(const CKTKernelEventListenerBase::Batch& batch) override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;
    void OnBatchEnd(const CKTKernelEventListenerBase::Batch& batch) override;

    // --- Undo and redo
    void OnChangesBegin(const SUChangeList& changes) override;
    void OnObjectChanged(ISUUndoObject* object) override;
    void OnObjectVanished(ISUUndoObject* object) override;
    void OnObjectReappeared(ISUUndoObject* object) override;
    void OnChangesEnd(const SUChangeList& changes) override;

    // --- The grid's events
    void GetCellFont(CKTGridCross* grid, int row, int column, CVNFont*& font,
                     bool printing) override;
    void OnDrawCell(CKTGridCross* grid, int row, int column, DoubleRect& rect, bool& proceed,
                    IKTGDraw* host, bool printing) override;
    void OnVerticalScroll(CKTGridCross* grid, double offset, bool& updateNow) override;
    void OnRowHeightChanged(CKTGridCross* grid, CKTGridCrossRow* row) override;
    void OnFillRow(CKTGridCross* grid, CKTGridCrossRow* row) override;
    void OnCellMouseDown(CKTGridCross* grid, int modifiers, double x, double y,
                         const DoubleRect& cellRect, bool& proceed) override;
    void OnCellDoubleClick(CKTGridCross* grid, int modifiers, double x, double y,
                           const DoubleRect& cellRect, int row, int column, bool& proceed) override;

    // --- The row model
    void OnBeginHook() override;
    void OnEndHook() override;
    void OnItemVisible(IKTTreeItem* treeItem, CKTGanttListItem* listItem) override;
    void OnItemHeight(IKTTreeItem* treeItem, CKTGanttListItem* listItem) override;

    // --- Change collection
    using CKTGanttBaseController::OnObjectChanged;
    void OnTaskChanged(IKTTask* task) override;
    void OnTreeItemChanged(IKTTreeItem* item) override;
    void OnTreeItemAdded(IKTTreeItem* item) override;
    void OnTreeItemDeleted(IKTTreeItem* item) override;
    void BeginChanges() override;
    void ApplyChanges() override;
    void AfterChanges() override;

    // The grid row of an outline item: its outline position + 1 (row 0 is the header).
    static int RowOf(IKTTreeItem* item);

private:
    // Carries out a change of a row's task as one step; a change whose schedule would run past
    // the supported dates is withdrawn and refused with a message.
    void ChangeWithinDates(const std::function<void()>& change);
    using Handler = void (CKTGanttGridController::*)(const CEvent<CKTKernelEventEnum>&);
    void OnTaskEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnTreeItemAddEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnTreeItemDelEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnTreeItemMoveEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnTreeItemShiftLeftEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnTreeItemShiftRightEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnResourceEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnWorkingTimeEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnProjectDelEvent(const CEvent<CKTKernelEventEnum>& event);
    void OnIgnoredEvent(const CEvent<CKTKernelEventEnum>&) {}

    // The root item and every item below it, mirrors of inserted projects included.
    std::vector<IKTTreeItem*> ProjectItems();
    bool BelongsToProject(IKTTreeItem* item);
    CKTGanttGridItem* FindGridItem(IKTTreeItem* item);
    // The item of the row at the outline item's place, made to show that item: a row keeps its
    // item when the outline moves under it, and is told what it shows when its place changed.
    CKTGanttGridItem* PlaceGridItem(IKTTreeItem* item);
    CKTGanttGridItem* GetRowItem(int row);
    void UpdateRow(CKTGanttGridItem* gridItem);
    // Gives the grid row at `row` its item, with the height and visibility the row model keeps.
    static void BindRow(CKTGridCrossRow& gridRow, int row, CKTGanttGridItem* gridItem,
                        CKTGanttListManager* rows);
    // The texts and flags of the item's row.
    void FillCells(CKTGridCrossRow* gridRow, IKTTreeItem* item, IKTTask* task);
    void CloseView();
    CKTGanttListManager* RowModel() { return GetGanttListManager(); }
    // The selected items less those below another selected item, in row order.
    std::vector<IKTTreeItem*> TopMostSelectedItems();
    void SetCurrentOnNameColumn(int row, bool clearSelection);
    // Moves each top-most selected item the rule allows, in row order or from the last row up,
    // in one kernel update; true when any moved. `items` gets the top-most selected items.
    bool MoveTopMostItems(bool lastFirst, bool (*allowed)(IKTTreeItem*),
                          void (IKTTreeItem::*move)(), std::vector<IKTTreeItem*>& items);
    void ReselectMovedItems(const std::vector<IKTTreeItem*>& moved, IKTTreeItem* current);
    // Moves the top-most selected items as MoveTopMostItems does and selects the same rows again.
    void ShiftTopMostItems(bool lastFirst, bool (*allowed)(IKTTreeItem*),
                           void (IKTTreeItem::*move)());
    void SetSubtasksVisible(bool visible);
    // The rows a phase shows or hides are the workspace file's, not the undo history's: the
    // document is marked modified when one changed.
    void MarkShownRows(bool changed);
    // Every row from the first moved item's on changes: marked once for all the batch's moves.
    void MarkRowsFromFirstMoved();
    // The rows of the items deleted in the changes, top down. `onlyDeleted`: no item was added
    // or moved, so the rows still follow the outline as it was.
    std::vector<int> DeletedRows(bool onlyDeleted);
    bool ToggleBoxAt(CKTGridCross* grid, double x, double y, const DoubleRect& cellRect);

    std::unique_ptr<CKTGanttGridState> m_state;
    std::set<IKTTreeItem*> m_refresh;
    std::set<IKTTreeItem*> m_added;
    std::set<IKTTreeItem*> m_deleted;
    std::set<IKTTreeItem*> m_touched;
    std::set<IKTTreeItem*> m_moved;
    // The row model's count of rows shown or hidden, as the rows last followed it.
    std::uint64_t m_visibilityChangesSeen = UINT64_MAX;
    IKTGridScrollListener* m_scrollPartner = nullptr;
    std::vector<std::unique_ptr<CKTGridCrossInplaceEdit>> m_editors;
    std::map<CKTKernelEventEnum, Handler> m_handlers;
    bool m_replaying = false;
    bool m_refill = false;
};
