/*
 * Keeps the rows of a task grid in step with a project's outline and turns edits and commands made
 * in the grid into changes of the kernel. A change runs inside an update guard and comes back as a
 * batch of events: the handlers only note the affected items in sets shared by the whole class,
 * and ApplyChanges then alters the grid in one pass. Undo and redo feed the same sets, between
 * OnChangesBegin and OnChangesEnd. An item's row is derived from its outline position, so rows and
 * outline agree only after the noted changes have been applied. The row model holds heights and
 * which rows are shown, and changes to it arrive through the hooks near the end of the event code.
 */
#include "gantt/KTGanttGridController.h"

#include "gantt/KTGridScrollListener.h"
#include "gantt/KTOutlineItems.h"

#include "grid/KTBaseView.h"
#include "grid/KTFontDataSrc.h"
#include "grid/KTGDraw.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossEditDate.h"
#include "grid/KTGridCrossEditText.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTInplaceEditCompleteControl.h"
#include "grid/KTInplaceEditCostControl.h"
#include "grid/KTInplaceEditDurationControl.h"
#include "grid/KTLinkErrorText.h"

#include "app/KTDocumentCore.h"
#include "app/KTGanttListManager.h"
#include "app/KTStrings.h"

#include "framework/FrameworkMessageBox.h"
#include "framework/ProgressInterface.h"

#include "kernel/DateTimeParts.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventProject.h"
#include "kernel/KTKernelEventResource.h"
#include "kernel/KTKernelEventTask.h"
#include "kernel/KTKernelEventTreeItem.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTObjectAlive.h"
#include "kernel/KTProject.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoObject.h"

#include "platform/base/WinTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kShortDate = 1;
// Dates count in days, so a second is one part in 86400 of a day.
constexpr double kSecond = 1.0 / 86400.0;

std::wstring ShortDate(double date) {
    std::wstring text;
    FormatOleDate(text, kShortDate, date);
    return text;
}

// A grid item may stand for no tree item. The load routines below then answer an empty text or
// zero, and the save routines do nothing.
IKTTask* TaskOf(CKTGanttGridItem& item) {
    return item.GetTreeItem() != nullptr ? item.GetTreeItem()->GetObject() : nullptr;
}

// The task-grid editors' routines: load from and save to the row's task.
std::wstring LoadName(CKTGanttGridItem& item) {
    IKTTask* task = TaskOf(item);
    return task != nullptr ? task->GetName() : std::wstring{};
}
void SaveName(CKTGanttGridItem& item, const std::wstring& name) {
    if (IKTTask* task = TaskOf(item))
        task->SetName(name);
}
// Reads the scheduled date, the same one FillCells shows in the cell, while SaveStart writes the
// entered start. The editor therefore opens on what the user sees.
double LoadStart(CKTGanttGridItem& item) {
    IKTTask* task = TaskOf(item);
    return task != nullptr ? task->GetDesignStartDate() : 0.0;
}
double LoadFinish(CKTGanttGridItem& item) {
    IKTTask* task = TaskOf(item);
    return task != nullptr ? task->GetDesignFinishDate() : 0.0;
}
// The picked day's midnight.
void SaveStart(CKTGanttGridItem& item, double date) {
    if (IKTTask* task = TaskOf(item))
        task->SetStartDate(std::floor(date));
}
// The picked day's last second. A start the schedule moved into working time is entered first,
// so the finish is measured from where the task really starts.
void SaveFinish(CKTGanttGridItem& item, double date) {
    IKTTask* task = TaskOf(item);
    if (task == nullptr)
        return;
    // A pick of 45000.4 gives 45000 + 1 - 1/86400, which is 23:59:59 of the picked day. A plain
    // 45001 would already be midnight of the following day and would be shown as that day.
    const double finish = std::floor(date) + 1.0 - kSecond;
    const double scheduled = task->GetDesignStartDate();
    IKTCalendarMS* calendar = task->GetCalendar();
    if (calendar != nullptr && scheduled > calendar->NextWorkingTime(task->GetStartDate()))
        task->SetStartDate(scheduled);
    task->SetFinishDate(finish);
}
// The value is expressed in the task's own unit, so the two results belong together. Without a
// task both are left as the caller set them.
void LoadDuration(CKTGanttGridItem& item, double& value, int& unit) {
    if (IKTTask* task = TaskOf(item)) {
        unit = task->GetDurationUnit();
        value = task->GetDesignDurationInUnit(task->GetDurationUnit());
    }
}
// The unit travels through the editor as a plain int, so it must hold a value of EKTDurationUnit,
// as LoadDuration hands out.
void SaveDuration(CKTGanttGridItem& item, double value, int unit) {
    if (IKTTask* task = TaskOf(item))
        task->SetDurationInUnit(value, static_cast<EKTDurationUnit>(unit));
}
// The share done is a fraction, not a percentage: FillCells multiplies it by 100 to show it.
double LoadComplete(CKTGanttGridItem& item) {
    IKTTask* task = TaskOf(item);
    return task != nullptr ? task->GetComplete() : 0.0;
}
void SaveComplete(CKTGanttGridItem& item, double complete) {
    if (IKTTask* task = TaskOf(item))
        task->SetComplete(complete);
}
double LoadBaseCost(CKTGanttGridItem& item) {
    IKTTask* task = TaskOf(item);
    return task != nullptr ? task->GetBaseCost() : 0.0;
}
void SaveBaseCost(CKTGanttGridItem& item, double cost) {
    if (IKTTask* task = TaskOf(item))
        task->SetBaseCost(cost);
}

} // namespace

// Builds the table that sends each kind of kernel event to its handler. The same table tells the
// listener which kinds to hear, so a new kind has to be entered before the call at the end.
CKTGanttGridController::CKTGanttGridController(CSUUndoManager* undoManager)
    : CKTBaseViewGridController(undoManager) {
    // This relies on the enum values from keTaskUpdate to keTaskUpdateDeadline being consecutive
    // and all being task events. A kind placed between them is sent to OnTaskEvent as well, which
    // casts it to a task event without a check.
    for (int kind = keTaskUpdate; kind <= keTaskUpdateDeadline; ++kind)
        m_handlers[static_cast<CKTKernelEventEnum>(kind)] = &CKTGanttGridController::OnTaskEvent;
    m_handlers[keTreeItemAdd] = &CKTGanttGridController::OnTreeItemAddEvent;
    m_handlers[keTreeItemDel] = &CKTGanttGridController::OnTreeItemDelEvent;
    m_handlers[keTreeItemMoveUp] = &CKTGanttGridController::OnTreeItemMoveEvent;
    m_handlers[keTreeItemMoveDown] = &CKTGanttGridController::OnTreeItemMoveEvent;
    m_handlers[keTreeItemShiftLeft] = &CKTGanttGridController::OnTreeItemShiftLeftEvent;
    m_handlers[keTreeItemShiftRight] = &CKTGanttGridController::OnTreeItemShiftRightEvent;
    m_handlers[keResourceUpdate] = &CKTGanttGridController::OnResourceEvent;
    m_handlers[keResourceUpdateStdCost] = &CKTGanttGridController::OnResourceEvent;
    m_handlers[keUpdateHourPerDay] = &CKTGanttGridController::OnWorkingTimeEvent;
    m_handlers[keUpdateHourPerWeek] = &CKTGanttGridController::OnWorkingTimeEvent;
    m_handlers[keUpdateDaysPerMonth] = &CKTGanttGridController::OnWorkingTimeEvent;
    m_handlers[keProjectDel] = &CKTGanttGridController::OnProjectDelEvent;
    m_handlers[keProjectAdd] = &CKTGanttGridController::OnIgnoredEvent;
    m_handlers[keTreeItemChangeParent] = &CKTGanttGridController::OnIgnoredEvent;
    m_handlers[keCalendarMSUpdate] = &CKTGanttGridController::OnIgnoredEvent;
    // A change that renumbers a large outline may post an event for every item after it, none
    // of which the rows need.
    HearOnlyKindsOf(m_handlers);
}

CKTGanttGridController::~CKTGanttGridController() = default;

// Makes the state on first use. Code that only wants to know whether there is a project tests
// m_state instead, so that asking does not create one.
CKTGanttGridState& CKTGanttGridController::GetState() {
    if (!m_state)
        m_state = std::make_unique<CKTGanttGridState>();
    return *m_state;
}

IKTProject* CKTGanttGridController::GetProject() const {
    return m_state ? m_state->project : nullptr;
}

// An item at outline position 4 belongs in row 5; row 0 is left to the header. Null gives -1,
// which the range checks of the callers turn away. The answer follows the outline as it is now, so
// in the middle of a batch the grid may still hold another item in that row.
int CKTGanttGridController::RowOf(IKTTreeItem* item) {
    return item != nullptr ? item->GetTreePos() + 1 : -1;
}

// The ready flag decides whether later events are noted at all. With a null project it is off, and
// FillRows then leaves the grid without task rows, since it deletes the old rows before it looks
// for a project.
void CKTGanttGridController::SetProject(IKTProject* project, CVNProgressInterface* progress,
                                        std::span<IKTTreeItem* const> items) {
    GetState().project = project;
    GetState().ready = project != nullptr;
    FillRows(progress, items);
}

void CKTGanttGridController::GetColumnIds(std::vector<int>& ids) {
    ids = {kColNumber,   kColName,     kColStart, kColFinish,  kColDuration,
           kColComplete, kColDeadline, kColCost,  kColBaseCost};
}

// The editors are made once, on the first call with a grid, and kept. Each further call only
// points them at the current grid and its columns, so it can be repeated when the grid or its
// columns have been made anew.
void CKTGanttGridController::AttachEditors() {
    if (m_grid == nullptr)
        return;
    if (m_editors.empty()) {
        CWnd* parent = GetView();
        IKTSpaceConvert* tool = GetSpaceConvert();
        using Item = CKTGanttGridItem;
        // The list is indexed by column id, so kColBaseCost has to be the highest id that gets an
        // editor. The slots of columns without one stay null and are skipped below.
        m_editors.resize(kColBaseCost + 1);
        // A start, finish or duration whose schedule would run past the supported dates is
        // refused, and the task stays as it was.
        const auto withinDates = [this](auto save) {
            // The wrapper passes on however many values the save routine takes: one date for a
            // start or finish, a value and a unit for a duration. Capturing them by reference is
            // enough because ChangeWithinDates runs the change before it returns.
            return [this, save](Item& item, auto... values) {
                ChangeWithinDates([&] { save(item, values...); });
            };
        };
        m_editors[kColDuration] = std::make_unique<CKTInplaceEditDurationControl<Item>>(
            parent, m_grid, tool, LoadDuration, withinDates(SaveDuration));
        m_editors[kColComplete] = std::make_unique<CKTInplaceEditCompleteControl<Item>>(
            parent, m_grid, tool, LoadComplete, SaveComplete);
        m_editors[kColBaseCost] = std::make_unique<CKTInplaceEditCostControl<Item>>(
            parent, m_grid, tool, GetFormatManager(), LoadBaseCost, SaveBaseCost);
        m_editors[kColName] =
            std::make_unique<CKTGridCrossEditText<Item>>(parent, m_grid, tool, LoadName, SaveName);
        m_editors[kColStart] = std::make_unique<CKTGridCrossEditDate<Item>>(
            parent, m_grid, tool, LoadStart, withinDates(SaveStart));
        m_editors[kColFinish] = std::make_unique<CKTGridCrossEditDate<Item>>(
            parent, m_grid, tool, LoadFinish, withinDates(SaveFinish));
    }
    for (int id = 0; id < static_cast<int>(m_editors.size()); ++id) {
        if (!m_editors[id])
            continue;
        // An editor kept from an earlier call may still point at the grid it was made for.
        m_editors[id]->m_grid = m_grid;
        // A column the grid does not have simply gets no editor; the editor itself is kept for a
        // later call.
        if (CKTGridCrossColumnHeader* column = m_grid->GetColumnById(id))
            column->SetEditor(m_editors[id].get());
    }
}

// Runs the change in one update and closes that update by hand instead of leaving it to the
// guard's destructor, because the result of EndWithinDates decides whether a message is due.
// Without a kernel the change is not run at all.
void CKTGanttGridController::ChangeWithinDates(const std::function<void()>& change) {
    CKTKernel* kernel = GetKernel();
    if (kernel == nullptr)
        return;
    CKTUpdateGuard update(*kernel);
    change();
    if (const EKTDateOverrun overrun = update.EndWithinDates();
        overrun != EKTDateOverrun::NoOverrun)
        FrameworkMessageBox(ktstr::DateOverrunText(overrun), MB_OK | MB_ICONERROR, nullptr,
                            GetView());
}

// --- Rows

std::vector<IKTTreeItem*> CKTGanttGridController::ProjectItems() {
    IKTProject* project = GetProject();
    return project != nullptr ? ListOutlineItems(project->GetTreeItemManager())
                              : std::vector<IKTTreeItem*>();
}

// Compares the outline managers rather than climbing to the root. Events of other projects in the
// same kernel are filtered out by this test.
bool CKTGanttGridController::BelongsToProject(IKTTreeItem* item) {
    IKTProject* project = GetProject();
    return project != nullptr && item != nullptr &&
           item->GetTreeItemManager() == project->GetTreeItemManager();
}

// A deleted item has no row; an item added since the rows were last made may find another
// item's row at its place.
CKTGanttGridItem* CKTGanttGridController::FindGridItem(IKTTreeItem* item) {
    CKTGanttGridItem* gridItem = item != nullptr ? GetRowItem(RowOf(item)) : nullptr;
    return gridItem != nullptr && gridItem->GetTreeItem() == item ? gridItem : nullptr;
}

// Answers null for a header and for any row out of range, so a hit test or a current row of -1 can
// be passed in unchecked. The cast holds because this class gives the rows of its grid no other
// kind of item.
CKTGanttGridItem* CKTGanttGridController::GetRowItem(int row) {
    if (m_grid == nullptr || row < 0 || row >= m_grid->GetRowCount() ||
        m_grid->GetRow(row)->IsHeader())
        return nullptr;
    return static_cast<CKTGanttGridItem*>(m_grid->GetRow(row)->GetItem());
}

// Rewrites the grid item in place instead of exchanging pointers, so the row and the item pool
// keep the same object. When two tasks in rows 3 and 4 change places, both are refreshed: the
// object in row 3 comes to stand for the second task and the one in row 4 for the first. Null
// means the item has no row to go to.
CKTGanttGridItem* CKTGanttGridController::PlaceGridItem(IKTTreeItem* item) {
    CKTGanttGridItem* gridItem = GetRowItem(RowOf(item));
    if (gridItem != nullptr && gridItem->GetTreeItem() != item)
        *gridItem = CKTGanttGridItem(item, GetKernel());
    return gridItem;
}

// Throws all rows away and makes them again from the outline, with heights and visibility from the
// row model but without cell texts. The given items spare listing the outline once more. Without a
// grid or a kernel nothing is touched.
void CKTGanttGridController::FillRows(CVNProgressInterface* progress,
                                      std::span<IKTTreeItem* const> items) {
    if (m_grid == nullptr || GetKernel() == nullptr)
        return;
    m_grid->BeginDeferredPaint();
    // Every row is made again: one repaint of the whole grid, not one a row.
    m_grid->InvalidateRect(nullptr);
    m_grid->DeleteAllRows();
    // The rows hold plain pointers into this pool, so it is emptied only after they have been
    // deleted.
    GetState().items.Clear();
    if (IKTProject* project = GetProject()) {
        CKTGanttListManager* rows = RowModel();
        if (rows != nullptr)
            rows->BeginEvents();
        // Declared outside the call because the span may be a view of this vector and has to stay
        // valid through the visit below.
        std::vector<IKTTreeItem*> own;
        const std::span<IKTTreeItem* const> rowItems =
            GivenOrListedItems(items, project->GetTreeItemManager(), own);
        // Formatting every row's texts up front would cost more than the whole paint: a row's
        // cells are filled when it is first shown, printed or read.
        m_grid->AppendRows(static_cast<int>(rowItems.size()), true);
        // The rows just appended follow the list, so each item's row is known without reading
        // its outline position or its task from a record that a large plan has long pushed out
        // of the cache. The whole grid is repainted, so no row is invalidated on its own.
        int row = m_grid->GetRowCount() - static_cast<int>(rowItems.size());
        // The count starts at the first appended row: a grid of 201 rows for 200 items starts at
        // row 1. The visit must go through the items in the order the rows were appended for,
        // since nothing here checks an item against its outline position.
        VisitOutlineItems(rowItems, [&](IKTTreeItem* item) {
            if (progress != nullptr)
                progress->StepIt();
            BindRow(*m_grid->GetRow(row), row, m_state->items.Make(item, GetKernel()), rows);
            ++row;
        });
        if (rows != nullptr) {
            rows->EndEvents();
            // The rows were just bound to the current entries, so the changes counted up to here
            // need no comparison in the next ApplyChanges.
            m_visibilityChangesSeen = rows->GetVisibilityChanges();
        }
    }
    m_grid->EndDeferredPaint();
}

// Brings one row up to date with its task and the row model. It expects the grid item to stand
// already for the item that belongs in that row, which PlaceGridItem sees to, and a grid to exist,
// which ApplyChanges has checked.
void CKTGanttGridController::UpdateRow(CKTGanttGridItem* gridItem) {
    IKTTreeItem* item = gridItem != nullptr ? gridItem->GetTreeItem() : nullptr;
    const int row = RowOf(item);
    if (item == nullptr || row <= 0 || row >= m_grid->GetRowCount())
        return;
    IKTTask* task = item->GetObject();
    if (task == nullptr)
        return;
    CKTGridCrossRow* gridRow = m_grid->GetRow(row);
    BindRow(*gridRow, row, gridItem, RowModel());
    // A row whose cells are still pending reads the task when OnFillRow is called for it.
    // Formatting its texts now would be work for a row that may not be shown soon.
    if (!gridRow->IsContentPending())
        FillCells(gridRow, item, task);
    m_grid->InvalidateRow(row);
}

// Links a row to its item and takes over the height and visibility the row model has for it. Where
// there is no model, or no entry for the item, the row keeps the height and visibility it has.
void CKTGanttGridController::BindRow(CKTGridCrossRow& gridRow, int row, CKTGanttGridItem* gridItem,
                                     CKTGanttListManager* rows) {
    gridRow.SetItem(gridItem);
    if (rows != nullptr)
        if (CKTGanttListItem* entry = rows->FindItem(gridItem->GetTreeItem())) {
            gridRow.SetHeight(entry->height, true);
            gridRow.SetVisibleAt(entry->visible, row);
        }
}

// Supplies the texts of a row that was appended or inserted with its content pending. Rows of
// another grid and rows without a task are left unfilled.
void CKTGanttGridController::OnFillRow(CKTGridCross* grid, CKTGridCrossRow* gridRow) {
    auto* gridItem = static_cast<CKTGanttGridItem*>(gridRow->GetItem());
    IKTTreeItem* item = grid == m_grid && gridItem != nullptr ? gridItem->GetTreeItem() : nullptr;
    IKTTask* task = item != nullptr ? item->GetObject() : nullptr;
    if (task != nullptr)
        FillCells(gridRow, item, task);
}

// Writes texts, alignment and edit locks by column id, so the order of the columns and columns
// that are absent do not matter. Everything is read from the task at the time of the call, which
// is why rows can be filled late.
void CKTGanttGridController::FillCells(CKTGridCrossRow* gridRow, IKTTreeItem* item, IKTTask* task) {
    const int row = RowOf(item);
    const bool projectRow = item->GetParent() == nullptr;
    // The project row and phases lock start, finish, duration, completion and base cost. A
    // milestone locks finish, duration and completion but keeps its start and base cost editable.
    // The name can be edited in every row.
    const bool locked = projectRow || task->IsPhase();
    const bool fixedLength = locked || task->IsMilestone();
    // Without a format manager the duration and both costs are shown as empty texts.
    const CKTFormatManager* formats = GetFormatManager();
    wchar_t complete[32];
    // A fraction of 0.125 reads 12.5%; the doubled percent sign prints a single one.
    std::swprintf(complete, 32, L"%.1f%%", task->GetComplete() * 100.0);
    struct Cell {
        int id;
        std::wstring text;
        std::uint32_t align;
        int readOnly; // -1: left as it is
    };
    const Cell cells[] = {
        {kColNumber, std::to_wstring(row), kGCellHorzRight, -1},
        {kColName, task->GetName(), 0, 0},
        {kColStart, ShortDate(task->GetDesignStartDate()), kGCellHorzCenter, locked},
        {kColFinish, ShortDate(task->GetDesignFinishDate()), kGCellHorzCenter, fixedLength},
        {kColDuration,
         formats != nullptr
             ? formats->FormatDuration(task->GetDesignDurationInUnit(task->GetDurationUnit()),
                                       task->GetDurationUnit())
             : std::wstring{},
         kGCellHorzRight, fixedLength},
        {kColComplete, complete, kGCellHorzRight, fixedLength},
        {kColDeadline, task->HasDeadline() ? ShortDate(task->GetDeadline()) : L"NA",
         kGCellHorzCenter, -1},
        {kColCost, formats != nullptr ? formats->FormatCost(task->GetCost()) : std::wstring{},
         kGCellHorzRight, -1},
        {kColBaseCost,
         formats != nullptr ? formats->FormatCost(task->GetBaseCost()) : std::wstring{},
         kGCellHorzRight, locked},
    };
    for (const Cell& cell : cells) {
        const int column = FindColumnById(cell.id);
        if (column < 0)
            continue;
        CKTGridCrossCell* gridCell = gridRow->GetCell(column);
        gridCell->SetText(cell.text);
        gridCell->SetHorzAlign(cell.align);
        if (cell.readOnly >= 0)
            gridCell->SetReadOnly(cell.readOnly != 0);
    }
}

// Treats a change of format as a change of every item and sends it through the same path as a
// kernel batch. Rows already filled get new texts, and pending ones pick up the new format when
// they are filled.
void CKTGanttGridController::OnFormatChanged() {
    if (!m_state || !m_state->ready)
        return;
    BeginChanges();
    for (IKTTreeItem* item : ProjectItems())
        OnTreeItemChanged(item);
    ApplyChanges();
}

// --- The kernel's client bus

void CKTGanttGridController::OnBatchBegin(const CKTKernelEventListenerBase::Batch&) {
    // Starting from empty sets matters because they hold plain pointers: what an earlier batch or
    // an undo left in them may no longer exist.
    BeginChanges();
}

// Kinds that are not in the table are dropped. The handlers do not alter rows, since the outline
// may change again before the batch ends and row numbers taken now would be out of date.
void CKTGanttGridController::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    const auto handler = m_handlers.find(event.GetType());
    if (handler != m_handlers.end())
        (this->*handler->second)(event);
}

// After the project was deleted in this batch the state is no longer ready. The rows are then left
// alone while the view waits to be closed.
void CKTGanttGridController::OnBatchEnd(const CKTKernelEventListenerBase::Batch&) {
    if (m_state && m_state->ready)
        ApplyChanges();
}

// The cast here and in the handlers below is unchecked and depends on the constructor's table
// sending each handler only kinds that carry the matching event class.
void CKTGanttGridController::OnTaskEvent(const CEvent<CKTKernelEventEnum>& event) {
    OnTaskChanged(static_cast<const CKTKernelEventTask&>(event).GetTask());
}

void CKTGanttGridController::OnTreeItemAddEvent(const CEvent<CKTKernelEventEnum>& event) {
    OnTreeItemAdded(static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem());
}

void CKTGanttGridController::OnTreeItemDelEvent(const CEvent<CKTKernelEventEnum>& event) {
    OnTreeItemDeleted(static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem());
}

// A moved item's row and every row after it change; those after it are marked when the batch
// ends, once for all its moves.
void CKTGanttGridController::OnTreeItemMoveEvent(const CEvent<CKTKernelEventEnum>& event) {
    IKTTreeItem* moved = static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem();
    OnTreeItemChanged(moved);
    if (moved != nullptr)
        m_moved.insert(moved);
}

// Lists the outline once, however many items moved, and marks everything from the first moved one
// to the end. With moves at positions 7 and 12, the items from 7 on are marked. The rows after a
// move are included because an item takes the items below it along, which shifts the rows that
// follow.
void CKTGanttGridController::MarkRowsFromFirstMoved() {
    if (m_moved.empty())
        return;
    const std::vector<IKTTreeItem*> items = ProjectItems();
    for (IKTTreeItem* item : ItemsFromFirstOf(items, m_moved))
        OnTreeItemChanged(item);
    m_moved.clear();
}

void CKTGanttGridController::OnTreeItemShiftLeftEvent(const CEvent<CKTKernelEventEnum>& event) {
    IKTTreeItem* item = static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem();
    OnTreeItemChanged(item);
    // The parent is the one the item has when the event is heard, and its row is refreshed too. It
    // may be null, which OnTreeItemChanged ignores.
    if (item != nullptr)
        OnTreeItemChanged(item->GetParent());
}

void CKTGanttGridController::OnTreeItemShiftRightEvent(const CEvent<CKTKernelEventEnum>& event) {
    OnTreeItemChanged(static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem());
}

// A change of a resource reaches the grid through the tasks it is assigned to. Tasks of other
// projects drop out in OnTaskChanged, and a task with several assignments is noted once because
// the items are kept in sets.
void CKTGanttGridController::OnResourceEvent(const CEvent<CKTKernelEventEnum>& event) {
    IKTResource* resource = static_cast<const CKTKernelEventResource&>(event).GetResource();
    CKTKernel* kernel = GetKernel();
    if (resource == nullptr || kernel == nullptr)
        return;
    for (auto it = kernel->GetAssignmentManager()->GetAssignmentsByResource(resource); !it.IsDone();
         ++it)
        OnTaskChanged(it.GetCurrent()->GetTask());
}

// Durations are shown in units whose length just changed.
void CKTGanttGridController::OnWorkingTimeEvent(const CEvent<CKTKernelEventEnum>&) {
    for (IKTTreeItem* item : ProjectItems())
        OnTreeItemChanged(item);
}

void CKTGanttGridController::OnProjectDelEvent(const CEvent<CKTKernelEventEnum>& event) {
    IKTProject* project = static_cast<const CKTKernelEventProject&>(event).GetProject();
    if (project == nullptr || project != GetProject())
        return;
    // Turned off first, so nothing more is noted and the end of the batch does not rebuild rows
    // from a deleted project. If undo brings the project back, OnChangesBegin sees that it was not
    // ready and asks for a full refill.
    GetState().ready = false;
    CloseView();
}

void CKTGanttGridController::CloseView() {
    if (GetDocument() != nullptr && GetView() != nullptr)
        GetDocument()->MarkViewForClosing(GetView());
}

// --- Change collection

void CKTGanttGridController::OnTaskChanged(IKTTask* task) {
    if (!m_state || !m_state->ready || task == nullptr)
        return;
    // A task without an item in this project yields null, which the next method turns away.
    OnTreeItemChanged(task->FindTreeItem(GetProject()));
}

// The project's own row follows too: its dates and costs roll up from every change.
void CKTGanttGridController::OnTreeItemChanged(IKTTreeItem* item) {
    // The alive test has to come before BelongsToProject, which already calls the item.
    if (!m_state || !m_state->ready || item == nullptr || !KTIsAlive(item) ||
        !BelongsToProject(item))
        return;
    m_refresh.insert(item);
    // The two sets part ways in ApplyChanges: items whose rows are deleted leave m_refresh, while
    // m_touched stays whole and records that something besides deletions happened.
    m_touched.insert(item);
}

// An item without a parent is the project's own, whose row is made by FillRows, so it is never
// inserted here. A new item is also marked for refresh, because ApplyChanges only inserts a bare
// row for it and leaves height, visibility and texts to UpdateRow.
void CKTGanttGridController::OnTreeItemAdded(IKTTreeItem* item) {
    if (!m_state || !m_state->ready || item == nullptr || item->GetParent() == nullptr ||
        !BelongsToProject(item))
        return;
    m_added.insert(item);
    m_refresh.insert(item);
    m_touched.insert(item);
}

// Here the project, not the item, is tested for being alive, as a deleted item may fail that test.
// The item does not enter m_touched, so deletions on their own bring on neither the comparison of
// visible rows nor the repaint of the whole grid in ApplyChanges.
void CKTGanttGridController::OnTreeItemDeleted(IKTTreeItem* item) {
    IKTProject* project = GetProject();
    if (project == nullptr || !KTIsAlive(project) || item == nullptr || !BelongsToProject(item))
        return;
    m_deleted.insert(item);
}

void CKTGanttGridController::BeginChanges() {
    m_refresh.clear();
    m_deleted.clear();
    m_added.clear();
    m_touched.clear();
    m_moved.clear();
}

// Finds the grid rows whose items were deleted, in ascending order, as ApplyChanges takes the
// first one for the lowest. The rows still stand as they did before the batch, so they are matched
// by their items and not by outline position.
std::vector<int> CKTGanttGridController::DeletedRows(bool onlyDeleted) {
    std::vector<int> rows;
    if (m_deleted.empty())
        return rows;
    const int count = m_grid->GetRowCount();
    const auto dead = [this](int row) {
        CKTGanttGridItem* gridItem = GetRowItem(row);
        return gridItem != nullptr && m_deleted.count(gridItem->GetTreeItem()) != 0;
    };
    // When nothing was added or moved, a remaining row differs from its item's outline row just by
    // the deleted rows above it: with row 3 gone, the item still in row 5 belongs in row 4. The
    // search works from that difference. Its result is taken only if it has as many rows as there
    // are deleted items; otherwise the list is dropped and every row is asked.
    if (onlyDeleted) {
        rows = FindDeletedRows(std::max(m_grid->FindFirstNonHeaderRow(), 1), count, dead,
                               [this](int row) { return RowOf(GetRowItem(row)->GetTreeItem()); });
        if (rows.size() == m_deleted.size())
            return rows;
        rows.clear();
    }
    for (int row = 1; row < count; ++row)
        if (dead(row))
            rows.push_back(row);
    return rows;
}

// Carries the collected changes into the grid in a fixed order: deletions, insertions, row
// numbers, contents, then visibility. Each step counts on the rows standing where the step before
// left them. After the insertions the rows must match the outline one for one, or PlaceGridItem
// would write items into the wrong rows.
void CKTGanttGridController::ApplyChanges() {
    if (m_grid == nullptr)
        return;
    m_grid->BeginDeferredPaint();
    if (!m_state || !m_state->ready) {
        m_grid->DeleteAllRows();
        GetState().items.Clear();
        m_grid->EndDeferredPaint();
        return;
    }
    // Read before the next call, which empties m_moved.
    const bool onlyDeleted = m_added.empty() && m_moved.empty();
    MarkRowsFromFirstMoved();
    // The lowest row that was deleted or inserted, or -1 if there was none. Rows above it keep
    // their numbers.
    int lowest = -1;
    const auto lower = [&lowest](int row) { lowest = lowest < 0 ? row : std::min(lowest, row); };
    const std::vector<int> deletedRows = DeletedRows(onlyDeleted);
    std::vector<CKTGanttGridItem*> deletedItems;
    deletedItems.reserve(deletedRows.size());
    // Gathered before the rows go, because afterwards the same numbers name other rows. The grid
    // items are released only after the deletion, as the rows point to them until then.
    for (int row : deletedRows)
        deletedItems.push_back(GetRowItem(row));
    m_grid->DeleteRows(deletedRows);
    for (CKTGanttGridItem* gridItem : deletedItems) {
        // A deleted item may also have been noted as changed earlier in the batch. Left in the
        // set, it would be placed into a row again further down.
        m_refresh.erase(gridItem->GetTreeItem());
        m_state->items.Release(gridItem);
    }
    if (!deletedRows.empty())
        lower(deletedRows.front());
    std::vector<std::pair<int, IKTTreeItem*>> added;
    for (IKTTreeItem* item : m_added)
        added.emplace_back(RowOf(item), item);
    // Insertion goes from the top down, so each row lands at its final place. For new items in
    // rows 3 and 5, putting in row 5 first would let the insertion at 3 push it on to 6.
    std::sort(added.begin(), added.end());
    for (const auto& [row, item] : added) {
        // A row number beyond the end becomes an append.
        const int at = std::min(row, m_grid->GetRowCount());
        // Filled when first shown, printed or read, as at a fill: an undo bringing back a
        // large plan formats the rows on the screen, not every row it brings back.
        m_grid->InsertRow(at, true);
        m_grid->GetRow(at)->SetItem(m_state->items.Make(item, GetKernel()));
        lower(row);
    }
    if (lowest >= 0)
        RenumberFilledRows(lowest);
    for (IKTTreeItem* item : m_refresh)
        if (CKTGanttGridItem* gridItem = PlaceGridItem(item))
            UpdateRow(gridItem);
    // The view's caption names the project, whose name is its own row's: a rename, and its
    // undo, reach the caption at once.
    if (IKTProject* project = GetProject();
        project != nullptr && GetView() != nullptr &&
        m_refresh.count(project->GetTreeItemManager()->GetRoot()) != 0)
        GetView()->UpdateFrameTitle();
    if (!m_touched.empty()) {
        // Rows shown or hidden to reveal what the kernel or undo added or moved are not
        // announced: every row is compared with its entry, unless none was shown or hidden.
        CKTGanttListManager* rows = RowModel();
        if (rows != nullptr && rows->GetVisibilityChanges() != m_visibilityChangesSeen)
            for (int row = std::max(m_grid->FindFirstNonHeaderRow(), 1);
                 row >= 0 && row < m_grid->GetRowCount(); ++row) {
                CKTGanttGridItem* gridItem = GetRowItem(row);
                if (gridItem == nullptr)
                    continue;
                CKTGanttListItem* entry = rows->FindItem(gridItem->GetTreeItem());
                // OnItemVisible ignores an item that is not found in the row of its outline
                // position. This comparison therefore has to follow the placing of the rows above.
                if (entry != nullptr && entry->visible != m_grid->GetRow(row)->IsVisible())
                    OnItemVisible(gridItem->GetTreeItem(), entry);
            }
        if (rows != nullptr)
            m_visibilityChangesSeen = rows->GetVisibilityChanges();
        m_grid->InvalidateRect(nullptr);
    }
    m_grid->EndDeferredPaint();
}

void CKTGanttGridController::AfterChanges() {
    if (m_grid != nullptr)
        m_grid->UpdateScrollBars();
}

// --- Undo and redo

void CKTGanttGridController::OnChangesBegin(const SUChangeList& changes) {
    // An open editor belongs to a row that the replay may change or remove.
    if (m_grid != nullptr)
        m_grid->CancelEdit();
    IKTProject* project = GetProject();
    const bool wasReady = m_state && m_state->ready;
    // Whether there will be a project to show is worked out before any object is reported. It
    // stays as it was unless the list names this very project; if it is named more than once, the
    // last entry that brings it back or takes it away counts.
    bool ready = wasReady && project != nullptr;
    for (const auto& [kind, object] : changes) {
        if (project == nullptr || dynamic_cast<IKTProject*>(object) != project)
            continue;
        if (kind == suChangeReappears)
            ready = true;
        else if (kind == suChangeVanishes)
            ready = false;
    }
    GetState().ready = ready;
    // Opens the three object callbacks below until OnChangesEnd. While it is off they note
    // nothing.
    m_replaying = ready;
    // The rows of a project that comes back are those it had when it went: they are read
    // again whole rather than replayed over the rows left from then.
    m_refill = ready && !wasReady;
    if (!ready) {
        CloseView();
        return;
    }
    BeginChanges();
    // Undo reports the items whose records it put back, not those moved among their siblings,
    // whose rows change as a move's do.
    for (IKTTreeItem* item : project->GetTreeItemManager()->GetItemsPlacedByRestore()) {
        OnTreeItemChanged(item);
        // Counting these as moved makes ApplyChanges refresh every row from the first of them on,
        // and search all rows for deleted items instead of taking the shortcut.
        m_moved.insert(item);
    }
}

// Only a tree item brings a row with it. A task that returns is passed over, because its row comes
// with its item, and objects of other types go on to the more general overload.
void CKTGanttGridController::OnObjectReappeared(ISUUndoObject* object) {
    if (!m_replaying)
        return;
    if (auto* item = dynamic_cast<IKTTreeItem*>(object))
        OnTreeItemAdded(item);
    else if (dynamic_cast<IKTTask*>(object) == nullptr)
        OnObjectChanged(object, suChangeReappears);
}

// Unlike a task that returns or vanishes, one whose data changed has a row to refresh, which
// OnTaskChanged finds through its tree item.
void CKTGanttGridController::OnObjectChanged(ISUUndoObject* object) {
    if (!m_replaying)
        return;
    if (auto* item = dynamic_cast<IKTTreeItem*>(object))
        OnTreeItemChanged(item);
    else if (auto* task = dynamic_cast<IKTTask*>(object))
        OnTaskChanged(task);
    else
        OnObjectChanged(object, suChangeData);
}

void CKTGanttGridController::OnObjectVanished(ISUUndoObject* object) {
    if (!m_replaying)
        return;
    if (auto* item = dynamic_cast<IKTTreeItem*>(object))
        OnTreeItemDeleted(item);
    else if (dynamic_cast<IKTTask*>(object) == nullptr)
        OnObjectChanged(object, suChangeVanishes);
}

// Ends a replay either by reading all rows again or by applying what was noted. After a refill the
// notes are not used, since the rows already come from the restored outline; the next BeginChanges
// clears them.
void CKTGanttGridController::OnChangesEnd(const SUChangeList&) {
    if (!m_replaying)
        return;
    m_replaying = false;
    if (m_refill)
        FillRows();
    else
        ApplyChanges();
    m_refill = false;
    AfterChanges();
}

// --- The grid's events

void CKTGanttGridController::GetCellFont(CKTGridCross* grid, int row, int, CVNFont*& font,
                                         bool printing) {
    // Each early return without an assignment leaves the font the grid passed in. The alive tests
    // cover a row whose item or task was deleted but whose grid row has not been removed yet.
    CKTFontDataSrc* fonts = GetFontSource();
    if (fonts == nullptr || grid == nullptr || row < 0 || row >= grid->GetRowCount())
        return;
    if (grid->GetRow(row)->IsHeader()) {
        font = fonts->GetRegularFont(printing);
        return;
    }
    CKTGanttGridItem* gridItem = GetRowItem(row);
    IKTTreeItem* item = gridItem != nullptr ? gridItem->GetTreeItem() : nullptr;
    if (item == nullptr || !KTIsAlive(item))
        return;
    IKTTask* task = item->GetObject();
    if (task == nullptr || !KTIsAlive(task))
        return;
    if (item->GetParent() == nullptr)
        font = fonts->GetBoldItalicFont(printing);
    else if (task->IsPhase())
        font = fonts->GetBoldFont(printing);
    else
        font = fonts->GetRegularFont(printing);
}

void CKTGanttGridController::OnDrawCell(CKTGridCross* grid, int row, int column, DoubleRect& rect,
                                        bool&, IKTGDraw* host, bool printing) {
    if (column != kColName || grid == nullptr || grid->GetRow(row)->IsHeader())
        return;
    CKTGanttGridItem* gridItem = GetRowItem(row);
    IKTTreeItem* item = gridItem != nullptr ? gridItem->GetTreeItem() : nullptr;
    if (item == nullptr || !KTIsAlive(item))
        return;
    // The outline box starts one indent further right than the item's level, and the text one
    // indent after the box: at level 2 the box begins at 3 indents and the name at 4. ToggleBoxAt
    // uses the same formula for presses, so the two have to change together.
    rect.left += kIndent * (item->GetLevel() + 1);
    IKTTask* task = item->GetObject();
    CKTGanttListManager* rows = RowModel();
    // Only a phase gets a glyph, and only where the remaining cell is at least as wide as the box.
    // The text is moved past the box either way, so names on one level line up.
    if (task != nullptr && task->IsPhase() && rect.Width() >= kIndent && host != nullptr &&
        rows != nullptr)
        if (CKTGanttListItem* entry = rows->FindItem(item))
            host->DrawOutlineGlyph(
                DoubleRect{rect.left, rect.top, rect.left + kIndent, rect.bottom},
                entry->subItemsVisible, printing);
    rect.left += kIndent;
}

// Passes the scrolling on, so a partner that is set can follow the grid.
void CKTGanttGridController::OnVerticalScroll(CKTGridCross* grid, double offset, bool& updateNow) {
    if (m_scrollPartner != nullptr)
        m_scrollPartner->OnVerticalScroll(grid, offset, updateNow);
}

// A hidden row's height is 0 only on screen: the row model keeps the height it shows with.
void CKTGanttGridController::OnRowHeightChanged(CKTGridCross*, CKTGridCrossRow* row) {
    if (row == nullptr || row->IsHeader() || !row->IsVisible())
        return;
    auto* gridItem = static_cast<CKTGanttGridItem*>(row->GetItem());
    if (gridItem != nullptr && RowModel() != nullptr)
        RowModel()->SetItemHeight(gridItem->GetTreeItem(), row->GetHeight());
}

void CKTGanttGridController::OnCellMouseDown(CKTGridCross* grid, int, double x, double y,
                                             const DoubleRect& cellRect, bool& proceed) {
    if (ToggleBoxAt(grid, x, y, cellRect))
        proceed = false;
}

// The second of two quick presses arrives as a double click. Handling it like a press lets it
// toggle the box back, and keeps the grid from treating it as its own.
void CKTGanttGridController::OnCellDoubleClick(CKTGridCross* grid, int, double x, double y,
                                               const DoubleRect& cellRect, int, int,
                                               bool& proceed) {
    if (ToggleBoxAt(grid, x, y, cellRect))
        proceed = false;
}

// A press in the box left of a name: a phase's subtasks are shown or hidden; the press selects
// nothing, phase or not.
bool CKTGanttGridController::ToggleBoxAt(CKTGridCross* grid, double x, double y,
                                         const DoubleRect& cellRect) {
    if (grid == nullptr)
        return false;
    int row = -1;
    int column = -1;
    grid->HitTest(x, y, false, row, column);
    if (!grid->IsValidCellIndex(row, column) || grid->GetRow(row)->IsHeader() || column != kColName)
        return false;
    CKTGanttGridItem* gridItem = GetRowItem(row);
    IKTTreeItem* item = gridItem != nullptr ? gridItem->GetTreeItem() : nullptr;
    if (item == nullptr)
        return false;
    const double box = cellRect.left + kIndent * (item->GetLevel() + 1);
    if (x < box || x > box + kIndent)
        return false;
    IKTTask* task = item->GetObject();
    // Showing or hiding goes through the row model and not through a kernel update, so the
    // document has to be marked as modified separately.
    if (task != nullptr && task->IsPhase() && RowModel() != nullptr)
        MarkShownRows(RowModel()->SetSubItemsVisible(item, !RowModel()->AreSubItemsVisible(item)));
    grid->UpdateScrollBars();
    grid->InvalidateRect(nullptr);
    return true;
}

// --- The row model

void CKTGanttGridController::OnBeginHook() {
    // Closes an open editor and holds back painting while the row model reports its changes.
    // OnEndHook must follow, as it releases the painting deferred here.
    if (m_grid == nullptr)
        return;
    m_grid->CancelEdit();
    m_grid->BeginDeferredPaint();
}

void CKTGanttGridController::OnEndHook() {
    if (m_grid == nullptr)
        return;
    // The scroll bars are brought up to date while painting is still held back, so the release
    // shows rows and bars together.
    m_grid->UpdateScrollBars();
    m_grid->EndDeferredPaint();
}

// Follows one change of the row model. An item that has no row of its own yet, such as one added
// in an update still under way, is skipped; ApplyChanges binds its row to the entry later.
void CKTGanttGridController::OnItemVisible(IKTTreeItem* treeItem, CKTGanttListItem* listItem) {
    const int row = RowOf(treeItem);
    if (m_grid == nullptr || listItem == nullptr || FindGridItem(treeItem) == nullptr || row <= 0 ||
        row >= m_grid->GetRowCount())
        return;
    m_grid->GetRow(row)->SetVisibleAt(listItem->visible, row);
    m_grid->InvalidateRect(nullptr);
}

void CKTGanttGridController::OnItemHeight(IKTTreeItem* treeItem, CKTGanttListItem* listItem) {
    const int row = RowOf(treeItem);
    if (m_grid == nullptr || listItem == nullptr || FindGridItem(treeItem) == nullptr || row <= 0 ||
        row >= m_grid->GetRowCount())
        return;
    m_grid->GetRow(row)->SetHeight(listItem->height, true);
}

// Without a row model no item counts as collapsed.
bool CKTGanttGridController::IsSubtreeVisible(IKTTreeItem* item) {
    return RowModel() == nullptr || RowModel()->AreSubItemsVisible(item);
}

// Any column of the row will do. An empty note answers false just like a point outside the task
// rows, and in that second case the text passed in stays untouched.
bool CKTGanttGridController::GetNoteAtPoint(double x, double y, std::wstring& note) {
    if (m_grid == nullptr)
        return false;
    int row = -1;
    int column = -1;
    m_grid->HitTest(x, y, false, row, column);
    CKTGanttGridItem* gridItem = GetRowItem(row);
    IKTTask* task = gridItem != nullptr ? TaskOf(*gridItem) : nullptr;
    if (task == nullptr)
        return false;
    note = task->GetNote();
    return !note.empty();
}

// --- Selection

IKTTreeItem* CKTGanttGridController::GetSelectedTreeItem() {
    if (m_grid == nullptr)
        return nullptr;
    // The current row, not the whole selection, decides the answer. A header or no current row
    // gives null.
    CKTGanttGridItem* gridItem = GetRowItem(m_grid->GetCurrentRow());
    return gridItem != nullptr ? gridItem->GetTreeItem() : nullptr;
}

// Collects the items in the order the selected rows are visited. The limit serves callers that
// need only a few: with a limit of 1 the visitor asks to stop after the first item. The result
// tells whether anything was found, and is false without a grid.
bool CKTGanttGridController::GetSelectedTreeItems(std::vector<IKTTreeItem*>& items,
                                                  std::size_t limit) {
    items.clear();
    if (m_grid != nullptr && limit > 0)
        m_grid->GetSelectManager()->VisitSelectedRows([&](int row) {
            if (CKTGanttGridItem* gridItem = GetRowItem(row))
                items.push_back(gridItem->GetTreeItem());
            return items.size() < limit;
        });
    return !items.empty();
}

std::vector<IKTTreeItem*> CKTGanttGridController::TopMostSelectedItems() {
    std::vector<IKTTreeItem*> selected;
    GetSelectedTreeItems(selected);
    // The rows follow the outline, each item before the items below it, so a selected item's
    // selected ancestor comes before it, and every row between the two lies below that ancestor
    // too: the item kept last is the one to test. Testing every other selected item took
    // minutes for a selection of the whole of a large plan.
    std::vector<IKTTreeItem*> topMost;
    // With A, its child A1, the grandchild A1a and the next task B all selected, A is kept, A1 and
    // A1a are dropped as descendants of A, and B is kept.
    for (IKTTreeItem* item : selected)
        if (topMost.empty() || !item->IsDescendantOf(topMost.back()))
            topMost.push_back(item);
    return topMost;
}

// A row of 0, one past the end, or the -1 RowOf gives for a missing item is ignored, so callers
// need not test the item first. With clearSelection false the rows selected before stay selected.
void CKTGanttGridController::SetCurrentOnNameColumn(int row, bool clearSelection) {
    const int column = FindColumnById(kColName);
    if (m_grid != nullptr && column >= 0 && row > 0 && row < m_grid->GetRowCount())
        m_grid->SetCurrentCell(row, column, clearSelection);
}

// --- Task commands

void CKTGanttGridController::InsertTask() {
    CKTKernel* kernel = GetKernel();
    IKTProject* project = GetProject();
    if (kernel == nullptr || project == nullptr || m_grid == nullptr)
        return;
    IKTTreeItem* current = GetSelectedTreeItem();
    IKTTask* inserted = nullptr;
    {
        // The block closes the update before the code below looks for the new row, which the grid
        // only gets when the batch has been applied.
        CKTUpdateGuard update(*kernel);
        if (current != nullptr && current->GetParent() != nullptr) {
            // The new task takes the current one's place among its siblings: if the current task
            // has index 2, the new one gets 2 and the current one moves to 3. With the project row
            // current, or none, the task goes to the end of the top level instead.
            inserted = current->GetParent()->GetObject()->InsertChild(current->GetIndexInParent());
        } else {
            IKTTreeItem* root = project->GetTreeItemManager()->GetRoot();
            inserted = root->GetObject()->InsertChild(root->GetChildCount());
        }
    }
    // The new task's row takes the typing that follows, also where nothing was current: else
    // the first key would make the project's own row current and rename the project.
    if (inserted != nullptr)
        SetCurrentOnNameColumn(RowOf(inserted->FindTreeItem(project)), true);
    // If there is still no current task row, the last row is at least scrolled into view.
    if (m_grid->GetCurrentRow() < 1 && m_grid->GetRowCount() > 1) {
        const int column = FindColumnById(kColName);
        m_grid->EnsureVisible(m_grid->GetRowCount() - 1, std::max(column, 0));
    }
}

void CKTGanttGridController::AddSubtask() {
    CKTKernel* kernel = GetKernel();
    IKTTreeItem* current = GetSelectedTreeItem();
    if (kernel == nullptr || current == nullptr || current->GetObject() == nullptr)
        return;
    CKTUpdateGuard update(*kernel);
    // Adds behind the existing subtasks. The project row can be current too, which makes the new
    // task a top-level one. The current cell is not moved to the new task.
    current->GetObject()->InsertChild(current->GetChildCount());
}

void CKTGanttGridController::AppendTask() {
    CKTKernel* kernel = GetKernel();
    IKTProject* project = GetProject();
    if (kernel == nullptr || project == nullptr)
        return;
    IKTTask* appended = nullptr;
    {
        // As in InsertTask, the update must be closed before the row of the new task is looked up.
        // The current row plays no part in where the task goes.
        CKTUpdateGuard update(*kernel);
        IKTTreeItem* root = project->GetTreeItemManager()->GetRoot();
        appended = root->GetObject()->InsertChild(root->GetChildCount());
    }
    if (appended != nullptr)
        SetCurrentOnNameColumn(RowOf(appended->FindTreeItem(project)), true);
}

namespace {
bool HasParent(IKTTreeItem* item) {
    return item->GetParent() != nullptr;
}
// Serves two commands: moving up needs a sibling to pass, and indenting needs one to become the
// new parent.
bool HasSiblingBefore(IKTTreeItem* item) {
    return item->GetIndexInParent() > 0;
}
bool HasSiblingAfter(IKTTreeItem* item) {
    IKTTreeItem* parent = item->GetParent();
    return parent != nullptr && item->GetIndexInParent() < parent->GetChildCount() - 1;
}
// The parent of a top-level task is the project's own item, which has no parent. Outdenting such a
// task would place it beside the project.
bool IsBelowTopLevel(IKTTreeItem* item) {
    IKTTreeItem* parent = item->GetParent();
    return parent != nullptr && parent->GetParent() != nullptr;
}
} // namespace

void CKTGanttGridController::DeleteTasks() {
    CKTKernel* kernel = GetKernel();
    // Only the top-most items are deleted, since the items below them go with them. If the project
    // row is part of the selection, it is the single top-most item and nothing is deleted.
    const std::vector<IKTTreeItem*> items = TopMostSelectedItems();
    // A bracket that changed nothing would still mark the workspace modified: the project row
    // alone has nothing to delete.
    if (kernel == nullptr || std::none_of(items.begin(), items.end(), HasParent))
        return;
    CKTUpdateGuard update(*kernel);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (IKTTreeItem* parent = (*it)->GetParent())
            parent->GetObject()->DeleteChild((*it)->GetIndexInParent());
}

// Selects the moved items in their new rows. The update has to be closed by now, so that the
// outline rows asked for here are also the rows of the grid. The current cell is set last and
// without clearing, or it would undo the selection just made.
void CKTGanttGridController::ReselectMovedItems(const std::vector<IKTTreeItem*>& moved,
                                                IKTTreeItem* current) {
    m_grid->ClearSelectionAndNotify();
    std::vector<int> rows;
    rows.reserve(moved.size());
    for (IKTTreeItem* item : moved)
        rows.push_back(RowOf(item));
    m_grid->GetSelectManager()->SelectRowsInColumn(std::move(rows), 1);
    if (current != nullptr)
        SetCurrentOnNameColumn(RowOf(current), false);
    m_grid->InvalidateRect(nullptr);
}

// Applies one outline step to every top-most selected item that allows it, in a single update. The
// items are handed back in outline order whatever the order of the moves, and the guard closes on
// return, so a caller finds the grid already updated.
bool CKTGanttGridController::MoveTopMostItems(bool lastFirst, bool (*allowed)(IKTTreeItem*),
                                              void (IKTTreeItem::*move)(),
                                              std::vector<IKTTreeItem*>& items) {
    CKTKernel* kernel = GetKernel();
    items = TopMostSelectedItems();
    if (kernel == nullptr || items.empty())
        return false;
    // The direction matters for neighbours. With A and B selected among A, B, C, moving down from
    // the last gives A, C, B and then C, A, B. Starting with A would give B, A, C and then A, B, C
    // again, so nothing would have moved.
    std::vector<IKTTreeItem*> order = items;
    if (lastFirst)
        std::reverse(order.begin(), order.end());
    // Until one item moves, each is asked of the same outline: when none may move now, none
    // will, and no bracket is opened to mark the workspace modified for nothing.
    if (std::none_of(order.begin(), order.end(), allowed))
        return false;
    bool moved = false;
    CKTUpdateGuard update(*kernel);
    for (IKTTreeItem* item : order)
        if (allowed(item)) {
            (item->*move)();
            moved = true;
        }
    return moved;
}

void CKTGanttGridController::MoveTasksUp() {
    // The item is remembered rather than its row, since after the move that row can belong to
    // another task.
    IKTTreeItem* current = GetSelectedTreeItem();
    std::vector<IKTTreeItem*> items;
    if (MoveTopMostItems(false, HasSiblingBefore, &IKTTreeItem::MoveUp, items))
        ReselectMovedItems(items, current);
}

void CKTGanttGridController::MoveTasksDown() {
    IKTTreeItem* current = GetSelectedTreeItem();
    std::vector<IKTTreeItem*> items;
    if (MoveTopMostItems(true, HasSiblingAfter, &IKTTreeItem::MoveDown, items))
        ReselectMovedItems(items, current);
}

// Indenting and outdenting keep every row where it was: the same rows are selected again.
void CKTGanttGridController::ShiftTopMostItems(bool lastFirst, bool (*allowed)(IKTTreeItem*),
                                               void (IKTTreeItem::*move)()) {
    if (m_grid == nullptr)
        return;
    std::vector<int> rows;
    // Selection and current row are read before the change, as row numbers and not as items. The
    // whole selection comes back this way, including the rows below a top-most item that were not
    // shifted on their own.
    m_grid->GetSelectManager()->GetSelectedRows(rows);
    const int current = m_grid->GetCurrentRow();
    std::vector<IKTTreeItem*> items;
    if (!MoveTopMostItems(lastFirst, allowed, move, items))
        return;
    m_grid->ClearSelectionAndNotify();
    if (current > 0 && current < m_grid->GetRowCount())
        m_grid->SetCurrentRow(current);
    m_grid->GetSelectManager()->SelectRowsInColumn(std::move(rows), 1);
    m_grid->InvalidateRect(nullptr);
}

void CKTGanttGridController::IndentTasks() {
    // Runs from the first to the last, so neighbours stay siblings. With B and C selected after A,
    // B goes under A and then C follows it there. Starting with C would put it under B.
    ShiftTopMostItems(false, HasSiblingBefore, &IKTTreeItem::ShiftRight);
}

void CKTGanttGridController::OutdentTasks() {
    ShiftTopMostItems(true, IsBelowTopLevel, &IKTTreeItem::ShiftLeft);
}

void CKTGanttGridController::SetSubtasksVisible(bool visible) {
    std::vector<IKTTreeItem*> items;
    CKTGanttListManager* rows = RowModel();
    if (rows == nullptr || !GetSelectedTreeItems(items))
        return;
    bool changed = false;
    // One bracket around all items, so the row model can report the changes together.
    rows->BeginEvents();
    for (IKTTreeItem* item : items) {
        IKTTask* task = item->GetObject();
        // Items without subtasks and phases already in the wanted state are passed over, so a
        // command that changes nothing does not mark the document as modified.
        if (task == nullptr || !task->IsPhase() || rows->AreSubItemsVisible(item) == visible)
            continue;
        // The call stands left of the operator on purpose: the other way round, it would be
        // skipped for every item after the first change.
        changed = rows->SetSubItemsVisible(item, visible) || changed;
        m_grid->InvalidateRect(nullptr);
    }
    rows->EndEvents();
    MarkShownRows(changed);
}

// Showing or hiding subtasks changes no kernel object, so no update marks the document for it.
void CKTGanttGridController::MarkShownRows(bool changed) {
    if (changed && GetDocument() != nullptr)
        GetDocument()->SetModifiedFlag(true);
}

void CKTGanttGridController::ShowSubtasks() {
    SetSubtasksVisible(true);
}

void CKTGanttGridController::HideSubtasks() {
    SetSubtasksVisible(false);
}

void CKTGanttGridController::ToggleMilestone() {
    CKTKernel* kernel = GetKernel();
    IKTTreeItem* current = GetSelectedTreeItem();
    IKTTask* task = current != nullptr ? current->GetObject() : nullptr;
    if (kernel == nullptr || task == nullptr)
        return;
    CKTUpdateGuard update(*kernel);
    task->SetMilestone(!task->IsMilestone());
}

void CKTGanttGridController::ToggleDeadline() {
    CKTKernel* kernel = GetKernel();
    IKTTreeItem* current = GetSelectedTreeItem();
    IKTTask* task = current != nullptr ? current->GetObject() : nullptr;
    if (kernel == nullptr || task == nullptr)
        return;
    CKTUpdateGuard update(*kernel);
    task->SetHasDeadline(!task->HasDeadline());
    // Asked after the switch, so the date is set only when the deadline was turned on. A new
    // deadline starts at the task's scheduled finish.
    if (task->HasDeadline())
        task->SetDeadline(task->GetDesignFinishDate());
}

// The kernel's refusals are told after the update has closed, so the grid and the chart already
// show the links that were made; one box tells the first and how many more there were.
void CKTGanttGridController::LinkTasks() {
    CKTKernel* kernel = GetKernel();
    std::vector<IKTTreeItem*> items;
    if (kernel == nullptr || !GetSelectedTreeItems(items))
        return;
    std::wstring firstError;
    std::size_t refusals = 0;
    EKTDateOverrun overrun = EKTDateOverrun::NoOverrun;
    {
        CKTUpdateGuard update(*kernel);
        IKTLinkManager* links = kernel->GetLinkManager();
        // Links each selected task to the next one in the selection: three tasks give first to
        // second and second to third, while a single one gives no link.
        for (std::size_t i = 1; i < items.size(); ++i) {
            IKTTask* from = items[i - 1]->GetObject();
            IKTTask* to = items[i]->GetObject();
            // A pair that is already linked this way is passed over quietly and does not count as
            // a refusal.
            if (from == nullptr || to == nullptr ||
                links->FindLink(from, to, FinishToStart) != nullptr)
                continue;
            const EKTLinkError error = links->AddLink(from, to, FinishToStart, 0.0, kduDay);
            if (error == NoError)
                continue;
            // Only the first refusal gets its text built, with the names of both tasks. Later ones
            // are just counted, so three refusals end in one box with the first text and a count
            // of two more.
            if (refusals == 0) {
                const CKTFormatManager* formats = GetFormatManager();
                firstError = BuildLinkErrorText(
                    true, from->GetName(), to->GetName(),
                    formats != nullptr ? formats->FormatLinkType(FinishToStart) : std::wstring{},
                    error);
            }
            ++refusals;
        }
        // Links that would push a successor past the supported dates are all taken back.
        overrun = update.EndWithinDates();
    }
    // An overrun comes before the refusals, because then the links that were accepted are gone as
    // well and a list of the refused ones would mislead.
    if (overrun != EKTDateOverrun::NoOverrun)
        FrameworkMessageBox(ktstr::DateOverrunText(overrun), MB_OK | MB_ICONERROR, nullptr,
                            GetView());
    else if (refusals > 0)
        FrameworkMessageBox(BuildLinkErrorsText(firstError, refusals - 1).c_str(),
                            MB_OK | MB_ICONERROR, nullptr, GetView());
}

void CKTGanttGridController::UnlinkTasks() {
    CKTKernel* kernel = GetKernel();
    std::vector<IKTTreeItem*> items;
    if (kernel == nullptr || !GetSelectedTreeItems(items))
        return;
    // A set, since each link of the kernel is looked up in it twice below.
    std::set<IKTTask*> tasks;
    for (IKTTreeItem* item : items)
        if (IKTTask* task = item->GetObject())
            tasks.insert(task);
    IKTLinkManager* links = kernel->GetLinkManager();
    struct Doomed {
        IKTTask* from;
        IKTTask* to;
        EKTLinkType type;
    };
    // The links are gathered first and deleted afterwards, because deleting during the walk would
    // change the collection under the iterator. Ends and type are copied, as DeleteLink asks for
    // those and the link object need not outlive its deletion.
    std::vector<Doomed> doomed;
    for (auto it = links->GetLinks(); !it.IsDone(); ++it) {
        IKTLink* link = it.GetCurrent();
        // Both ends must be selected. A link from a selected task to one outside the selection
        // stays.
        if (tasks.count(link->GetFrom()) != 0 && tasks.count(link->GetTo()) != 0)
            doomed.push_back({link->GetFrom(), link->GetTo(), link->GetType()});
    }
    CKTUpdateGuard update(*kernel);
    for (const Doomed& link : doomed)
        links->DeleteLink(link.from, link.to, link.type);
}
