/*
 * Keeps the chart's bars, captions and link arrows in step with the kernel, the row list, the
 * timescale and undo. Most changes are not drawn when they are reported: they set bits in
 * m_itemFlags and m_linkFlags between BeginChanges and ApplyChanges, which then brings the scene
 * up to date in one pass. Undo and redo replay their change lists through the same marks. A plan
 * of up to m_keptRows records keeps all its drawings, while a larger one gets them for the area in
 * view, so code here must expect records without a bar and links without an arrow.
 */
#include "gantt/KTGanttGraphController.h"

#include "gantt/KTDDrawing.h"
#include "gantt/KTDDrawingIface.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttLinkIface.h"
#include "gantt/KTDGanttTaskIface.h"
#include "gantt/KTGanttChartState.h"
#include "gantt/KTGanttGraphItem.h"
#include "gantt/KTOutlineItems.h"

#include "app/KTGanttListManager.h"
#include "app/KTTimeScaleEventManager.h"
#include "framework/ProgressInterface.h"
#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventAssignment.h"
#include "kernel/KTKernelEventCalendarMS.h"
#include "kernel/KTKernelEventLink.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelEventProject.h"
#include "kernel/KTKernelEventResource.h"
#include "kernel/KTKernelEventTask.h"
#include "kernel/KTKernelEventTreeItem.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTObjectAlive.h"
#include "kernel/KTProject.h"
#include "kernel/KTResource.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/SUUndoManager.h"
#include "kernel/SUUndoObject.h"

#include <algorithm>
#include <cmath>

namespace {
// Days of one bottom-tier unit, as "Go To Selected Task" steps back.
double DaysOfUnit(int unit) {
    static const double days[] = {365.0, 182.5, 91.25, 31.0, 10.0, 7.0, 1.0, 1.0 / 24, 1.0 / 1440};
    // A unit outside 0 to 8 counts as one day.
    return unit >= 0 && unit < 9 ? days[unit] : 1.0;
}
} // namespace

CKTGanttGraphController::CKTGanttGraphController(CSUUndoManager* undoManager)
    : ISUUndoManagerListener(undoManager) {
    for (CKTKernelEventEnum kind :
         {keTaskUpdateStartDate, keTaskUpdateFinishDate, keTaskUpdateDuration,
          keTaskUpdateDesignStartDate, keTaskUpdateDesignFinishDate, keTaskUpdateDesignDuration,
          keTaskUpdateComplete, keTaskUpdateSetMiletone, keTaskUpdateResetMiletone,
          keTaskUpdateDeadline})
        m_handlers[kind] = &CKTGanttGraphController::OnDatesChanged;
    m_handlers[keTreeItemAdd] = &CKTGanttGraphController::OnItemAddedEvent;
    m_handlers[keTreeItemDel] = &CKTGanttGraphController::OnItemDeletedEvent;
    m_handlers[keTreeItemChangeParent] = &CKTGanttGraphController::OnParentChanged;
    m_handlers[keTreeItemMoveUp] = &CKTGanttGraphController::OnItemMoved;
    m_handlers[keTreeItemMoveDown] = &CKTGanttGraphController::OnItemMoved;
    m_handlers[keTreeItemShiftLeft] = &CKTGanttGraphController::OnNothing;
    m_handlers[keTreeItemShiftRight] = &CKTGanttGraphController::OnNothing;
    m_handlers[keTreeItemLinksForAddTreeItems] = &CKTGanttGraphController::OnLinksForAddedItems;
    m_handlers[keLinkAdd] = &CKTGanttGraphController::OnLinkAdded;
    m_handlers[keLinkDel] = &CKTGanttGraphController::OnLinkDeleted;
    m_handlers[keLinkUpdateFrom] = &CKTGanttGraphController::OnLinkFromChanged;
    m_handlers[keLinkUpdateTo] = &CKTGanttGraphController::OnLinkToChanged;
    m_handlers[keLinkUpdateType] = &CKTGanttGraphController::OnLinkTypeChanged;
    for (CKTKernelEventEnum kind :
         {keAssignmentAdd, keAssignmentUpdateResource, keAssignmentUpdateUse})
        m_handlers[kind] = &CKTGanttGraphController::OnAssignmentChanged;
    m_handlers[keAssignmentDel] = &CKTGanttGraphController::OnAssignmentDeleted;
    m_handlers[keAssignmentUpdateTask] = &CKTGanttGraphController::OnAssignmentMoved;
    m_handlers[keResourceUpdate] = &CKTGanttGraphController::OnResourceChanged;
    m_handlers[keResourceUpdateType] = &CKTGanttGraphController::OnResourceChanged;
    m_handlers[keCalendarMSUpdate] = &CKTGanttGraphController::OnCalendarChanged;
    m_handlers[keProjectAdd] = &CKTGanttGraphController::OnNothing;
    m_handlers[keProjectDel] = &CKTGanttGraphController::OnProjectDeleted;
    // The table has to be complete by now, since it is what tells the listener which kinds to
    // hear.
    HearOnlyKindsOf(m_handlers);
}

CKTGanttGraphController::~CKTGanttGraphController() {
    // The scene is cleared while the draw manager can still be reached. The manager must then
    // forget this object as its scene source, or it would keep a pointer to a destroyed
    // controller.
    if (m_drawManager != nullptr) {
        ClearScene(true);
        m_drawManager->SetSceneSource(nullptr);
    }
    if (CKTTimeScaleEventManager* scale = GetTimeScale())
        scale->RemoveListener(this);
}

// Makes the state on first use, even from const methods. Simple questions such as IsReady and
// GetProject test m_state themselves, so that asking does not create it.
CKTGanttChartState& CKTGanttGraphController::GetState() const {
    if (!m_state)
        m_state = std::make_unique<CKTGanttChartState>();
    return *m_state;
}

void CKTGanttGraphController::SetKernel(CKTKernel* kernel) {
    m_kernel = kernel;
    if (kernel != nullptr)
        kernel->GetClientEventManager()->AddListener(this);
}

void CKTGanttGraphController::SetProject(IKTProject* project, CVNProgressInterface* progress,
                                         std::span<IKTTreeItem* const> items) {
    GetState().project = project;
    // Readiness is kept apart from the pointer. When the project is deleted the pointer stays and
    // this flag goes false, which lets ReplayChanges recognise the project when undo brings it
    // back.
    GetState().ready = project != nullptr;
    FillScene(progress, items);
}

IKTProject* CKTGanttGraphController::GetProject() const {
    return m_state ? m_state->project : nullptr;
}

bool CKTGanttGraphController::IsReady() const {
    return m_state && m_state->ready && m_state->project != nullptr;
}

void CKTGanttGraphController::SetDrawManager(CKTDGanttDrawManager* manager) {
    m_drawManager = manager;
    if (manager != nullptr) {
        // The cast names the listener base for draw events, as this class listens to kernel events
        // as well.
        manager->AddListener(static_cast<CEventListener<TKTDEvent>*>(this));
        manager->SetSceneSource(this);
    }
}

void CKTGanttGraphController::GoToTask(IKTTreeItem* item) {
    if (item == nullptr || item->GetObject() == nullptr)
        return;
    // Steps back by one bottom-tier unit, so the bar does not start right at the chart's edge.
    // With unit 5, which is 7 days, a task starting on day 100 puts the origin at day 93.
    SetOrigin(item->GetObject()->GetDesignStartDate() - DaysOfUnit(GetBottomUnit()));
    InvalidateChart();
}

void CKTGanttGraphController::InvalidateChart() {
    if (m_drawManager != nullptr)
        m_drawManager->Invalidate(nullptr);
}

// --- Walks and look-ups

bool CKTGanttGraphController::IsShown(IKTTreeItem* item) const {
    // Shown means belonging to the project on display, not being visible: a row hidden in the list
    // still passes. IsRowVisible answers the other question.
    return item != nullptr && IsReady() && item->GetTreeItemManager() != nullptr &&
           item->GetTreeItemManager()->GetProject() == m_state->project;
}

bool CKTGanttGraphController::IsProjectRoot(IKTTreeItem* item) const {
    return item != nullptr && item->GetTreeItemManager() != nullptr &&
           item->GetTreeItemManager()->GetRoot() == item;
}

IKTTreeItem* CKTGanttGraphController::ItemOfTask(IKTTask* task) const {
    return task != nullptr && IsReady() ? task->FindTreeItem(m_state->project) : nullptr;
}

CKTGanttGraphItem* CKTGanttGraphController::FindGraphItem(IKTTreeItem* item) const {
    if (!m_state || item == nullptr)
        return nullptr;
    // A deleted item has no position; an item placed since the rows were last laid out may
    // find another item's record there.
    const int position = item->GetTreePos();
    std::vector<CKTGanttGraphItem>& items = m_state->items;
    if (position < 0 || static_cast<std::size_t>(position) >= items.size() ||
        items[static_cast<std::size_t>(position)].GetItem() != item)
        return nullptr;
    // The pointer leads into the vector, so it must not be kept across a new layout of the rows,
    // which may move or drop records.
    return &items[static_cast<std::size_t>(position)];
}

IKTDGanttLink* CKTGanttGraphController::FindLinkDrawing(IKTLink* link) const {
    if (!m_state)
        return nullptr;
    const auto found = m_state->links.find(link);
    return found != m_state->links.end() ? found->second.drawing : nullptr;
}

bool CKTGanttGraphController::IsRowVisible(IKTTreeItem* item) {
    CKTGanttListManager* rows = GetGanttListManager();
    CKTGanttListItem* entry = rows != nullptr ? rows->FindItem(item) : nullptr;
    // A row the list does not know counts as visible, as does any row when there is no list.
    return entry == nullptr || entry->visible;
}

// --- Marking

void CKTGanttGraphController::MarkItem(IKTTreeItem* item, int bits) {
    if (!IsShown(item))
        return;
    // Bits add up over the whole change, so an item touched by several events is updated once with
    // all its reasons. Items of other projects were turned away above, which spares the callers
    // that test.
    m_itemFlags[item] |= bits;
    if ((bits & (kRowPosition | kAdded | kDeleted | kRowHeight | kParentChanged)) != 0)
        m_relayout = true;
    // Of the parents gathered here, ApplyChanges asks only whether there are any: if so, it checks
    // again which arrows are to be shown.
    if ((bits & 0x1f) != 0 && item->GetParent() != nullptr)
        m_parents.insert(item->GetParent());
}

void CKTGanttGraphController::MarkTask(IKTTask* task, int bits) {
    IKTTreeItem* item = ItemOfTask(task);
    if (item == nullptr)
        return;
    MarkItem(item, bits);
    // The root item's task also calls for a new visible range, which is refreshed at once and not
    // left to ApplyChanges.
    if (IsProjectRoot(item))
        UpdateVisibleRange();
}

void CKTGanttGraphController::MarkLink(IKTLink* link, int bits) {
    // Every link changed is marked, with an arrow or not: the spans that find the arrows of an
    // area are kept for every link, and a link's arrow is made only between rows that have
    // records.
    if (link != nullptr)
        m_linkFlags[link] |= bits;
}

void CKTGanttGraphController::MarkTasksOfResource(IKTResource* resource) {
    if (resource == nullptr || m_kernel == nullptr)
        return;
    // A resource has no drawing of its own here. Its changes reach the chart through the captions
    // of the tasks it is assigned to.
    for (auto it = m_kernel->GetAssignmentManager()->GetAssignmentsByResource(resource);
         !it.IsDone(); ++it)
        MarkTask(it.GetCurrent()->GetTask(), kCaption);
}

// --- Kernel client bus

void CKTGanttGraphController::OnBatchBegin(const CKTKernelEventListenerBase::Batch&) {
    BeginChanges();
}

void CKTGanttGraphController::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    // A kind without an entry in the table is ignored.
    const auto handler = m_handlers.find(event.GetType());
    if (handler != m_handlers.end())
        (this->*handler->second)(event);
}

void CKTGanttGraphController::OnBatchEnd(const CKTKernelEventListenerBase::Batch&) {
    ApplyChanges();
}

void CKTGanttGraphController::OnDatesChanged(const CEvent<CKTKernelEventEnum>& event) {
    MarkTask(static_cast<const CKTKernelEventTask&>(event).GetTask(), kGeometry);
}

void CKTGanttGraphController::OnItemAddedEvent(const CEvent<CKTKernelEventEnum>& event) {
    OnTreeItemAdded(static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem());
}

void CKTGanttGraphController::OnItemDeletedEvent(const CEvent<CKTKernelEventEnum>& event) {
    OnTreeItemDeleted(static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem());
}

void CKTGanttGraphController::OnParentChanged(const CEvent<CKTKernelEventEnum>& event) {
    const auto& changed = static_cast<const CKTKernelEventTreeItemChangeParent&>(event);
    // The item and both parents are marked alike. Either parent may be null or in another project,
    // which MarkItem passes over.
    for (IKTTreeItem* item :
         {changed.GetTreeItem(), changed.GetOldParent(), changed.GetNewParent()})
        MarkItem(item, kGeometry | kCaption | kParent | kParentChanged);
}

void CKTGanttGraphController::OnItemMoved(const CEvent<CKTKernelEventEnum>& event) {
    IKTTreeItem* moved = static_cast<const CKTKernelEventTreeItem&>(event).GetTreeItem();
    if (!IsShown(moved))
        return;
    // The bit asks for a new row layout, while m_moved remembers who moved. The items that follow
    // are marked later, in one walk however many moves the change holds.
    MarkItem(moved, kRowPosition);
    m_moved.insert(moved);
}

// Every item from the first moved one on takes a new place: marked once for all the moves of
// the change.
void CKTGanttGraphController::MarkItemsFromFirstMoved() {
    if (m_moved.empty())
        return;
    // With an outline of A, B, C, D and moves of C and D, the marks start at C and leave A and B
    // alone.
    const std::vector<IKTTreeItem*> items =
        ListOutlineItems(m_state->project->GetTreeItemManager());
    for (IKTTreeItem* item : ItemsFromFirstOf(items, m_moved))
        MarkItem(item, kGeometry);
    m_moved.clear();
}

// Bound to kinds that need no marks, so that they still have an entry in the handler table.
void CKTGanttGraphController::OnNothing(const CEvent<CKTKernelEventEnum>&) {}

void CKTGanttGraphController::OnLinksForAddedItems(const CEvent<CKTKernelEventEnum>& event) {
    if (m_kernel == nullptr)
        return;
    // The event carries ids, not links. An id that finds nothing, or something other than a link,
    // becomes null in the cast and is ignored by MarkLink.
    for (LONG id :
         static_cast<const CKTKernelEventTreeItemLinksForAddTreeItems&>(event).GetLinkIds())
        MarkLink(dynamic_cast<IKTLink*>(m_kernel->GetObjectManager()->FindById(id)), kLinkCreated);
}

void CKTGanttGraphController::OnLinkAdded(const CEvent<CKTKernelEventEnum>& event) {
    MarkLink(static_cast<const CKTKernelEventLink&>(event).GetLink(), kLinkCreated);
}

void CKTGanttGraphController::OnLinkDeleted(const CEvent<CKTKernelEventEnum>& event) {
    MarkLink(static_cast<const CKTKernelEventLink&>(event).GetLink(), kLinkDeleted);
}

void CKTGanttGraphController::OnLinkFromChanged(const CEvent<CKTKernelEventEnum>& event) {
    MarkLink(static_cast<const CKTKernelEventLink&>(event).GetLink(), kLinkEnds);
}

void CKTGanttGraphController::OnLinkToChanged(const CEvent<CKTKernelEventEnum>& event) {
    MarkLink(static_cast<const CKTKernelEventLink&>(event).GetLink(), kLinkEnds | kLinkType);
}

void CKTGanttGraphController::OnLinkTypeChanged(const CEvent<CKTKernelEventEnum>& event) {
    MarkLink(static_cast<const CKTKernelEventLink&>(event).GetLink(), kLinkType);
}

void CKTGanttGraphController::OnAssignmentChanged(const CEvent<CKTKernelEventEnum>& event) {
    if (IKTAssignment* assignment =
            static_cast<const CKTKernelEventAssignment&>(event).GetAssignment())
        MarkTask(assignment->GetTask(), kCaption);
}

void CKTGanttGraphController::OnAssignmentDeleted(const CEvent<CKTKernelEventEnum>& event) {
    IKTTask* task = static_cast<const CKTKernelEventAssignmentDel&>(event).GetTask();
    // An assignment can go together with its task. A deleted task has no caption left to refresh
    // and is not looked up.
    if (!KTIsDeleted(task))
        MarkTask(task, kCaption);
}

void CKTGanttGraphController::OnAssignmentMoved(const CEvent<CKTKernelEventEnum>& event) {
    const auto& moved = static_cast<const CKTKernelEventAssignmentUpdateTask&>(event);
    MarkTask(moved.GetNewTask(), kCaption);
    MarkTask(moved.GetOldTask(), kCaption);
}

void CKTGanttGraphController::OnResourceChanged(const CEvent<CKTKernelEventEnum>& event) {
    MarkTasksOfResource(static_cast<const CKTKernelEventResource&>(event).GetResource());
}

void CKTGanttGraphController::OnCalendarChanged(const CEvent<CKTKernelEventEnum>& event) {
    // Calendars are only gathered here. ApplyChanges finds the tasks that use them in a single
    // walk, whatever the number of calendars changed.
    if (IKTCalendarMS* calendar = static_cast<const CKTKernelEventCalendarMS&>(event).GetCalendar())
        m_changedCalendars.insert(calendar);
}

void CKTGanttGraphController::OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event) {
    const LONG id = static_cast<const CKTKernelEventProjectDel&>(event).GetProjectId();
    // The event gives only an id, so the project is matched by that. The pointer is kept for a
    // later undo, and the next ApplyChanges clears the scene because IsReady now fails.
    if (m_state && m_state->project != nullptr && m_state->project->GetId() == id)
        m_state->ready = false;
}

// --- Change collection

void CKTGanttGraphController::OnTaskChanged(IKTTask* task) {
    MarkTask(task, kGeometry);
}

void CKTGanttGraphController::OnTreeItemChanged(IKTTreeItem* item) {
    MarkItem(item, kGeometry);
}

void CKTGanttGraphController::OnTreeItemAdded(IKTTreeItem* item) {
    MarkItem(item, 0x1f);
    if (!IsShown(item) || !IsProjectRoot(item) || m_kernel == nullptr)
        return;
    // When the root itself is added, a whole outline has arrived, so each link the link manager
    // lists is marked as made.
    for (auto it = m_kernel->GetLinkManager()->GetLinks(); !it.IsDone(); ++it)
        MarkLink(it.GetCurrent(), kLinkCreated);
}

void CKTGanttGraphController::OnTreeItemDeleted(IKTTreeItem* item) {
    MarkItem(item, kDeleted);
}

void CKTGanttGraphController::BeginChanges() {
    // Starts a change with no marks. m_vanishedAssignments is not among the sets cleared:
    // ApplyChanges empties it once the captions concerned are marked.
    m_itemFlags.clear();
    m_linkFlags.clear();
    m_parents.clear();
    m_changedCalendars.clear();
    m_moved.clear();
    m_relayout = false;
}

void CKTGanttGraphController::OnObjectChanged(ISUUndoObject* object, int kind) {
    if (auto* link = dynamic_cast<IKTLink*>(object)) {
        // Undo's kinds are turned into link marks: a link that reappears counts as made, and one
        // that neither reappears nor has changed data counts as deleted.
        MarkLink(link, kind == suChangeReappears ? kLinkCreated
                       : kind == suChangeData    ? 0xf
                                                 : kLinkDeleted);
    } else if (auto* assignment = dynamic_cast<IKTAssignment*>(object)) {
        // A vanished assignment is not asked for its task. ApplyChanges finds the item that showed
        // it through the assignments map, where the pointer serves only as a key.
        if (kind == suChangeVanishes)
            m_vanishedAssignments.insert(assignment);
        else
            MarkTask(assignment->GetTask(), kCaption);
    } else if (auto* resource = dynamic_cast<IKTResource*>(object)) {
        if (kind == suChangeData)
            MarkTasksOfResource(resource);
    } else if (auto* calendar = dynamic_cast<IKTCalendarMS*>(object)) {
        if (kind == suChangeData)
            m_changedCalendars.insert(calendar);
    }
}

// The order of the steps matters. Rows are placed first, because records are looked up by outline
// position. Marked items are then updated, the links' spans are taken again, and only then do the
// arrows follow, since they run between rows already in place. Shown and hidden states come next,
// and drawings for what is newly in view are made last. The marks must have been gathered since a
// BeginChanges.
void CKTGanttGraphController::ApplyChanges() {
    if (m_drawManager == nullptr)
        return;
    if (!IsReady()) {
        // With the project gone the scene is emptied. Marks left over are dropped by the next
        // BeginChanges.
        ClearScene(false);
        return;
    }
    CKTGanttChartState& state = GetState();
    // Read before MarkItemsFromFirstMoved empties the set. A move goes straight to the full
    // RelayoutRows; the shorter way is tried only when rows were just added or deleted, and its
    // false result also leads to the full layout.
    const bool moved = !m_moved.empty();
    MarkItemsFromFirstMoved();
    // Every item added or deleted marks the rows for a new layout, which gives the added ones
    // their records and drops those of the deleted ones with their drawings.
    if (m_relayout && (moved || !RelayoutAddedOrDeletedRows()))
        RelayoutRows();
    // Captions that showed an assignment undo or redo took away.
    for (IKTAssignment* assignment : m_vanishedAssignments) {
        // The map tells which item's caption showed the assignment. The entry goes in either case,
        // but an item deleted in the same change, or no longer in the project, gets no caption
        // mark.
        const auto found = state.assignments.find(assignment);
        if (found == state.assignments.end())
            continue;
        IKTTreeItem* item = found->second;
        const auto flags = m_itemFlags.find(item);
        const bool deleted = flags != m_itemFlags.end() && (flags->second & kDeleted) != 0;
        if (!deleted && IsShown(item))
            MarkItem(item, kCaption);
        state.assignments.erase(found);
    }
    m_vanishedAssignments.clear();
    // The old answer is needed beside the new one. Were m_keptRows 1000, growing from 800 to 1200
    // records would give true then false, so only existing bars are updated and the visible area
    // is built. Shrinking from 1200 to 800 gives false then true, and BuildAll at the end makes
    // whatever is absent.
    const bool keptAll = state.keepsAll;
    state.keepsAll = state.items.size() <= m_keptRows;
    // Every row and arrow is drawn ahead only while the scene keeps them all before and after:
    // an undo bringing back a large plan deleted down to a few rows would otherwise draw every
    // row it brings back, only to drop those far from the screen.
    const bool keepsAllStill = keptAll && state.keepsAll;
    if (!m_changedCalendars.empty() && m_kernel != nullptr) {
        // A change of the default calendar repaints the whole chart, besides updating the bars of
        // the tasks that use it.
        if (m_changedCalendars.count(m_kernel->GetCalendarManager()->GetDefaultCalendar()) != 0)
            InvalidateChart();
        // These marks come after the rows were placed, so the walk covers the records of this
        // layout, and the updates below still pick the marks up.
        for (const CKTGanttGraphItem& graphItem : state.items) {
            IKTTreeItem* item = graphItem.GetItem();
            if (item->GetObject() != nullptr &&
                m_changedCalendars.count(item->GetObject()->GetCalendar()) != 0)
                MarkItem(item, kGeometry);
        }
    }
    // The records are the outline's items in outline order, as the layout just placed them.
    // After a new layout every row's drawings follow it; else only those of the items marked.
    // A row without drawings gets them when it is needed, laid out then.
    const auto update = [&](CKTGanttGraphItem& graphItem, int bits) {
        IKTTreeItem* item = graphItem.GetItem();
        if ((bits & kDeleted) == 0 && (keepsAllStill || graphItem.GetLayout().bar != nullptr) &&
            IsRowVisible(item))
            UpdateItemDrawing(&graphItem, item, bits);
    };
    if (m_relayout) {
        // After a new layout a row counts as changed in geometry even without a mark of its own,
        // since rows above it may have pushed it. Its own bits, such as a caption change, are
        // added.
        const auto relaid = [&](CKTGanttGraphItem& graphItem) {
            const auto flags = m_itemFlags.find(graphItem.GetItem());
            update(graphItem, kGeometry | (flags != m_itemFlags.end() ? flags->second : 0));
        };
        if (keepsAllStill) {
            for (CKTGanttGraphItem& graphItem : state.items)
                relaid(graphItem);
        } else {
            for (CKTGanttGraphItem* graphItem : RecordsWithBars())
                relaid(*graphItem);
        }
    } else {
        // In outline order, as the walk over the rows made them.
        std::vector<std::pair<CKTGanttGraphItem*, int>> marked;
        for (const auto& [item, bits] : m_itemFlags)
            if (CKTGanttGraphItem* graphItem = FindGraphItem(item))
                marked.emplace_back(graphItem, bits);
        // Pairs compare by record address first. The records stand in one vector in outline order,
        // so sorting by address gives outline order whatever the order of m_itemFlags.
        std::sort(marked.begin(), marked.end());
        for (const auto& [graphItem, bits] : marked)
            update(*graphItem, bits);
    }
    // A link made, deleted or given other tasks crosses other rows, as do the links of rows
    // added: their spans, which find the arrows of an area, are taken again.
    std::vector<IKTLink*> respan;
    for (const auto& [link, bits] : m_linkFlags)
        if ((bits & (kLinkCreated | kLinkDeleted | kLinkEnds)) != 0)
            respan.push_back(link);
    // Links of added rows may carry no mark themselves, so they are looked up through the task.
    // This is needed only while the spans are valid; otherwise they are made afresh when next
    // wanted. A link between two added rows is listed twice, once from each end.
    if (state.spans.IsValid() && m_kernel != nullptr) {
        for (const auto& [item, bits] : m_itemFlags)
            if ((bits & kAdded) != 0 && (bits & kDeleted) == 0 && item->GetObject() != nullptr)
                for (auto it = m_kernel->GetLinkManager()->GetLinksOf(item->GetObject());
                     !it.IsDone(); ++it)
                    respan.push_back(it.GetCurrent());
    }
    if (!respan.empty())
        RespanLinks(std::move(respan));
    // Links: drop the arrows of deleted links and of links that left the project.
    for (const auto& [link, bits] : m_linkFlags) {
        if ((bits & kLinkDeleted) == 0)
            continue;
        // The link may already be deleted, so its pointer is used only as a key and not followed.
        const auto found = state.links.find(link);
        if (found != state.links.end()) {
            if (found->second.drawing != nullptr)
                found->second.drawing->Delete();
            state.links.erase(found);
        }
    }
    // The arrows of the links left follow their rows; those of links whose tasks left the
    // project go. A link deleted is no longer listed and keeps its arrow until marked so.
    for (auto found = state.links.begin(); found != state.links.end();) {
        IKTLink* link = found->first;
        if (KTIsDeleted(link)) {
            ++found;
        } else if (ItemOfTask(link->GetFrom()) != nullptr && ItemOfTask(link->GetTo()) != nullptr) {
            // An arrow is marked even when its link did not change, because the rows at its ends
            // may have moved. Links just made are left out, as they are dealt with separately. The
            // entry added here is what brings the arrow into the UpdateLinkDrawing loop below.
            if ((m_linkFlags[link] & (kLinkCreated | kLinkDeleted)) == 0)
                m_linkFlags[link] |= kLinkType | kLinkEnds;
            ++found;
        } else {
            if (found->second.drawing != nullptr)
                found->second.drawing->Delete();
            found = state.links.erase(found);
        }
    }
    // A link both made and deleted within one change gets no arrow. Where the plan is not kept
    // whole before and after, new arrows are left to BuildArea or BuildAll at the end.
    for (const auto& [link, bits] : m_linkFlags)
        if (keepsAllStill && (bits & kLinkCreated) != 0 && (bits & kLinkDeleted) == 0)
            CreateOrUpdateLinkDrawing(link, ItemOfTask(link->GetFrom()), ItemOfTask(link->GetTo()));
    for (const auto& [link, bits] : m_linkFlags)
        if ((bits & (kLinkCreated | kLinkDeleted)) == 0)
            UpdateLinkDrawing(link);
    // Bars whose shown state differs from their row.
    CKTGanttListManager* rows = GetGanttListManager();
    if (rows != nullptr) {
        std::vector<std::pair<IKTTreeItem*, CKTGanttListItem*>> differing;
        // Rows without a bar are passed over, having nothing to show or hide.
        for (const CKTGanttGraphItem* graphItem : RecordsWithBars()) {
            CKTGanttListItem* entry = rows->FindItem(graphItem->GetItem());
            if (entry != nullptr && graphItem->GetLayout().bar->IsVisible() != entry->visible)
                differing.emplace_back(graphItem->GetItem(), entry);
        }
        for (const auto& [item, entry] : differing)
            OnItemVisible(item, entry);
    }
    if (!m_parents.empty())
        RunLinkVisibilityPass();
    // What the change brought into view (rows, arrows crossing it) is made and shown now;
    // a plan that shrank to what is kept whole gets every drawing again.
    m_preparedValid = false;
    if (state.keepsAll) {
        // BuildAll runs only on the step from a large plan back to one kept whole. A plan that was
        // kept whole before has had its drawings made in the steps above.
        if (!keptAll)
            BuildAll();
    } else if (m_kernel != nullptr) {
        // The visible area is read at this point, after the rows have been placed, and only that
        // part of a large plan is built.
        DoubleRect visible;
        m_drawManager->GetVisibleRect(visible);
        BuildArea(visible);
    }
    m_itemFlags.clear();
    m_linkFlags.clear();
    m_parents.clear();
    m_changedCalendars.clear();
    m_relayout = false;
}

std::vector<CKTGanttGraphItem*> CKTGanttGraphController::RecordsWithBars() {
    // A large plan holds the drawings of a few thousand rows: they are found through the
    // scene's drawings, each bar made with its item's id, rather than by a walk over every row.
    std::vector<CKTGanttGraphItem*> records;
    if (m_drawManager == nullptr)
        return records;
    for (CKTDDrawing* drawing : m_drawManager->Drawings()) {
        // Tasks, phases and milestones are the kinds that serve as a row's bar. Arrows, text boxes
        // and deadlines are skipped before the costlier look-up of the item.
        const TKTDType type = drawing->GetType();
        if (type != dtTask && type != dtPhase && type != dtMilestone)
            continue;
        CKTGanttGraphItem* graphItem = FindGraphItem(ItemOfDrawing(drawing));
        // The record must point back at this very drawing. A drawing that merely leads to the same
        // item does not count, so a row is listed for its current bar alone.
        if (graphItem != nullptr && graphItem->GetLayout().barDrawing == drawing)
            records.push_back(graphItem);
    }
    // In outline order, as the records stand.
    std::sort(records.begin(), records.end());
    return records;
}

// Shows an arrow only when both its rows are visible. A task outside the shown project has no
// item, which hides the arrow as well. Links that have no arrow yet are skipped.
void CKTGanttGraphController::RunLinkVisibilityPass() {
    if (!m_state)
        return;
    for (const auto& [link, arrow] : m_state->links) {
        if (arrow.drawing == nullptr)
            continue;
        IKTTreeItem* from = ItemOfTask(link->GetFrom());
        IKTTreeItem* to = ItemOfTask(link->GetTo());
        if (from != nullptr && to != nullptr && IsRowVisible(from) && IsRowVisible(to))
            arrow.drawing->Show();
        else
            arrow.drawing->Hide();
    }
}

// --- Row model

void CKTGanttGraphController::OnBeginHook() {
    BeginChanges();
    m_rowsChanged = false;
}

void CKTGanttGraphController::OnEndHook() {
    if (m_rowsChanged) {
        // Set after BeginChanges cleared it and before ApplyChanges reads it, so that rows shown
        // or hidden between the two hooks lead to one new layout.
        m_relayout = true;
        InvalidateChart();
    }
    ApplyChanges();
    // ApplyChanges makes this pass only when a marked item had a parent. Hiding a row sets no
    // mark, so the pass is made here in any case.
    RunLinkVisibilityPass();
}

void CKTGanttGraphController::OnItemVisible(IKTTreeItem* item, CKTGanttListItem* listItem) {
    CKTGanttGraphItem* graphItem = FindGraphItem(item);
    if (graphItem == nullptr || listItem == nullptr)
        return;
    CKTGanttGraphItem::Layout& layout = graphItem->GetLayout();
    // A row without a bar has nothing to switch, and an equal state is no change, so neither sets
    // m_rowsChanged.
    if (layout.bar == nullptr || layout.bar->IsVisible() == listItem->visible)
        return;
    if (listItem->visible) {
        layout.bar->Show();
        if (layout.deadline != nullptr)
            layout.deadline->Show();
        // A row coming back needs a new caption and a new place, since it may have been passed
        // over while hidden.
        MarkItem(item, kCaption | kRowPosition);
    } else {
        layout.bar->Hide();
        if (layout.deadline != nullptr)
            layout.deadline->Hide();
    }
    // Hiding marks no item, so this flag is what tells OnEndHook that the rows below have to close
    // up.
    m_rowsChanged = true;
}

void CKTGanttGraphController::OnItemHeight(IKTTreeItem* item, CKTGanttListItem*) {
    // A new height moves the rows below as well, and the kRowHeight bit therefore asks for a new
    // layout of all rows.
    if (FindGraphItem(item) != nullptr)
        MarkItem(item, kRowHeight);
}

// --- Timescale

void CKTGanttGraphController::OnScaleChanged() {
    if (!IsReady())
        return;
    // Bars are updated directly, without marks and without placing the rows again. Rows that have
    // no bar need nothing now, as a bar is laid out when it is made.
    for (CKTGanttGraphItem& graphItem : GetState().items)
        if (graphItem.GetLayout().bar != nullptr && IsRowVisible(graphItem.GetItem()))
            UpdateItemDrawing(&graphItem, graphItem.GetItem(), kGeometry);
    InvalidateChart();
}

void CKTGanttGraphController::OnOriginChanged(double oldOrigin) {
    if (m_drawManager == nullptr)
        return;
    // DateToX is given a number of days, not a date, and so has to act as a plain scaling. At 20
    // units a day, moving the origin from day 100 to day 103 adds 60 to the horizontal scroll, and
    // moving it back takes 60 off.
    m_drawManager->ScrollToX(m_drawManager->GetScrollOrigin().x + DateToX(GetOrigin() - oldOrigin));
}

// --- Undo and redo

void CKTGanttGraphController::OnUndo(const SUChangeList& changes) {
    // Undo and redo share one path, because each change carries its own kind, which says what
    // happened to the object.
    ReplayChanges(changes);
}

void CKTGanttGraphController::OnRedo(const SUChangeList& changes) {
    ReplayChanges(changes);
}

void CKTGanttGraphController::ReplayChanges(const SUChangeList& changes) {
    // IsReady would be the wrong test here: a deleted project is not ready, yet this list may be
    // the one that brings it back.
    if (!m_state || m_state->project == nullptr)
        return;
    // Readiness is settled in a pass of its own, wherever the project stands in the list. MarkItem
    // refuses items while the project is not ready, so marks made earlier would be lost.
    for (const auto& [kind, object] : changes) {
        if (dynamic_cast<IKTProject*>(object) != m_state->project)
            continue;
        if (kind == suChangeReappears)
            m_state->ready = true;
        else if (kind == suChangeVanishes)
            m_state->ready = false;
    }
    if (!m_state->ready)
        return;
    BeginChanges();
    // Where undo put back items, or rows were shown or hidden to reveal them, rows may have
    // moved: they are placed again, and every drawing kept follows its row. Undo reports the
    // items whose records it put back, not those moved among their siblings.
    CKTGanttListManager* rows = GetGanttListManager();
    // Assigned after BeginChanges, which resets it. A count that differs from the one last seen
    // means rows were shown or hidden in the meantime.
    m_relayout = rows != nullptr && rows->GetVisibilityChanges() != m_visibilityChangesSeen;
    for (const auto& [kind, object] : changes)
        m_relayout = m_relayout || dynamic_cast<IKTTreeItem*>(object) != nullptr;
    // Items put back in their places are treated as moved. ApplyChanges then marks everything from
    // the first of them on and takes the full layout.
    for (IKTTreeItem* item : m_state->project->GetTreeItemManager()->GetItemsPlacedByRestore()) {
        MarkItem(item, kRowPosition);
        m_moved.insert(item);
    }
    for (const auto& [kind, object] : changes) {
        if (auto* item = dynamic_cast<IKTTreeItem*>(object)) {
            if (kind == suChangeReappears)
                OnTreeItemAdded(item);
            else if (kind == suChangeData)
                OnTreeItemChanged(item);
            else if (kind == suChangeVanishes)
                OnTreeItemDeleted(item);
        } else if (auto* task = dynamic_cast<IKTTask*>(object)) {
            // For a task only changed data matters, since rows come and go with outline items,
            // handled above.
            if (kind == suChangeData)
                OnTaskChanged(task);
        } else {
            OnObjectChanged(object, kind);
        }
    }
    ApplyChanges();
}
