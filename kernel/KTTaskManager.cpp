#include "kernel/KTTaskManager.h"

#include "kernel/CompareDoubles.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTDependencyManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTLinkCycleCheckerEx.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTListAlgorithmT.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTStreamCount.h"
#include "kernel/KTTaskRecalcStrategyFactory.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_set>

namespace {

constexpr double kTolerance = 1e-6;

// What recalculating a task, and delivering one batch of kernel events, cost in the units of
// building the dependency order (one edge or node of the plan's graph): a recalculation takes
// a microsecond or two, building takes some 25 ns an edge or node.
constexpr std::size_t kRecalcWork = 64;
constexpr std::size_t kBatchWork = 64;

bool Near(double a, double b) {
    return CompareDoubles(a, b, kTolerance) == 0;
}

// The walk over the manager's task list, forward or reverse.
class CTaskAlgorithm : public CKTListAlgorithmT<CKTTask, IKTTask> {
public:
    CTaskAlgorithm(CKTTaskManager& manager, bool reverse)
        : CKTListAlgorithmT(&manager, reverse), m_manager(&manager) {}

    std::unique_ptr<IteratorAlgorithmBaseT<CKTTask, IKTTask>> CloneAlgorithm() const override {
        return std::make_unique<CTaskAlgorithm>(*this);
    }

protected:
    const List* GetList() const override { return m_manager->GetTaskList(); }

private:
    CKTTaskManager* m_manager;
};

// Marks of walks in dependency order, never handed out twice in the process: a task reached
// through another workspace's manager never mistakes that manager's mark for this one's.
std::uint64_t NewWalkMark() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// As with tasks (AsTask), CKTTreeItem and CKTLink are the one classes of the bus's outline
// items and links.
CKTTask* TaskOf(IKTTreeItem* item) {
    auto* treeItem = static_cast<CKTTreeItem*>(item);
    return treeItem != nullptr ? treeItem->GetTask() : nullptr;
}

// The item new children of the task hang under; null when the task can take none.
CKTTreeItem* ItemForChildren(CKTTask* parent) {
    CKTTreeItem* item = parent != nullptr ? parent->GetTreeItem() : nullptr;
    return item != nullptr && !parent->IsDead() ? item : nullptr;
}

} // namespace

CKTTaskManager::CKTTaskManager(CKTKernel** kernelCell)
    : CSUUndoObjectBase(UndoManagerOf(kernelCell)), CKTObject(kernelCell),
      m_queueRound(NewWalkMark()) {
    for (CKTKernelEventEnum kind :
         {keTaskUpdateStartDate, keTaskUpdateFinishDate, keTaskUpdateDuration,
          keTaskUpdateDesignStartDate, keTaskUpdateDesignFinishDate, keTaskUpdateDesignDuration,
          keTaskUpdateComplete, keTaskUpdateCost, keTaskUpdateBaseCost}) {
        Handle(kind, &CKTTaskManager::OnTaskChanged);
    }
    Handle(keTreeItemChangeParent, &CKTTaskManager::OnParentChanged);
    Handle(keAssignmentDel, &CKTTaskManager::OnAssignmentDeleted);
    Handle(keAssignmentUpdateTask, &CKTTaskManager::OnAssignmentTaskChanged);
    for (CKTKernelEventEnum kind :
         {keAssignmentAdd, keAssignmentUpdateResource, keAssignmentUpdateUse}) {
        Handle(kind, &CKTTaskManager::OnAssignmentChanged);
    }
    for (CKTKernelEventEnum kind :
         {keResourceUpdateStdCost, keResourceUpdateType, keResourceUpdateCostAccrual}) {
        Handle(kind, &CKTTaskManager::OnResourceCostChanged);
    }
    Handle(keLinkDel, &CKTTaskManager::OnLinkDeleted);
    Handle(keLinkUpdateTo, &CKTTaskManager::OnLinkSuccessorChanged);
    for (CKTKernelEventEnum kind :
         {keLinkAdd, keLinkUpdateFrom, keLinkUpdateLag, keLinkUpdateType}) {
        Handle(kind, &CKTTaskManager::OnLinkChanged);
    }
    Handle(keCalendarMSUpdate, &CKTTaskManager::OnCalendarChanged);
    for (CKTKernelEventEnum kind :
         {keUpdateHourPerDay, keUpdateHourPerWeek, keUpdateDaysPerMonth}) {
        Handle(kind, &CKTTaskManager::OnSettingsChanged);
    }
}

CKTTaskManager::~CKTTaskManager() = default;

std::unique_ptr<ISUProp> CKTTaskManager::CreateProp() const {
    return std::make_unique<CKTTaskManagerProp>();
}

const CKTTaskManagerProp* CKTTaskManager::GetProp() {
    return static_cast<const CKTTaskManagerProp*>(ReadCurrentProp());
}

void CKTTaskManager::Write(IKTKernelStreamWrite& stream) {
    const TaskList* tasks = GetTaskList();
    stream.WriteLong(tasks != nullptr ? static_cast<LONG>(tasks->size()) : 0);
    if (tasks != nullptr) {
        for (const CKTObjectPtrT<CKTTask>& task : *tasks) {
            task.Write(stream);
        }
    }
}

void CKTTaskManager::Read(IKTKernelStreamRead& stream) {
    auto* prop = static_cast<CKTTaskManagerProp*>(GetCurrentProp());
    LONG count = 0;
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    if (!KTReadCount(stream, kStreamReferenceBytes, count)) {
        return;
    }
    TaskList read(static_cast<std::size_t>(count));
    for (CKTObjectPtrT<CKTTask>& task : read) {
        task.Read(stream);
    }
    if (!stream.IsFailed()) {
        prop->tasks = std::move(read);
    }
}

void CKTTaskManager::InitNew() {
    GetKernel()->GetKernelEventManager()->AddListener(this);
}

IteratorT<IKTTask*> CKTTaskManager::GetTasks(bool /*taskOnly*/) {
    return IteratorT<IKTTask*>(CTaskAlgorithm::Create<CTaskAlgorithm>(*this, false));
}

IteratorT<IKTTask*> CKTTaskManager::GetTasksReverse(bool /*taskOnly*/) {
    return IteratorT<IKTTask*>(CTaskAlgorithm::Create<CTaskAlgorithm>(*this, true));
}

const CKTTaskManager::TaskList* CKTTaskManager::GetTaskList() {
    const CKTTaskManagerProp* prop = GetProp();
    return prop != nullptr ? &prop->tasks : nullptr;
}

int CKTTaskManager::GetTaskCount() {
    const TaskList* tasks = GetTaskList();
    return tasks != nullptr ? static_cast<int>(tasks->size()) : 0;
}

void CKTTaskManager::SetName(CKTTask* task, const std::wstring& name) {
    const CKTTaskProp* prop = task != nullptr ? task->PeekProp() : nullptr;
    if (prop == nullptr || prop->name == name) {
        return;
    }
    const EnteringValues entering(m_enteringValues);
    CKTUpdateGuard update(*GetKernel());
    task->EditProp()->name = CSUSharedText(name);
    GetKernel()->GetKernelEventManager()->FireTaskUpdateName(task);
}

void CKTTaskManager::SetNote(CKTTask* task, const std::wstring& note) {
    const CKTTaskProp* prop = task != nullptr ? task->PeekProp() : nullptr;
    if (prop == nullptr || prop->note == note) {
        return;
    }
    const EnteringValues entering(m_enteringValues);
    CKTUpdateGuard update(*GetKernel());
    task->EditProp()->note = CSUSharedText(note);
    GetKernel()->GetKernelEventManager()->FireTaskUpdateNote(task);
}

template <class Store, class Announce>
void CKTTaskManager::EnterValue(CKTTask* task, EKTTaskValueKind kind, bool unchanged,
                                const Store& store, const Announce& announce) {
    const CKTTaskProp* prop = task != nullptr ? task->PeekProp() : nullptr;
    if (prop == nullptr || (prop->lastEntered == kind && unchanged)) {
        return;
    }
    const EnteringValues entering(m_enteringValues);
    CKTUpdateGuard update(*GetKernel());
    CKTTaskProp* edit = task->EditProp();
    if (edit->lastEntered != kind) {
        edit->previousEntered = edit->lastEntered;
        edit->lastEntered = kind;
    }
    store(*edit);
    announce(*GetKernel()->GetKernelEventManager());
    RecalcSoon(task);
}

void CKTTaskManager::SetStartDate(CKTTask* task, double date) {
    if (task == nullptr || !std::isfinite(date)) {
        return;
    }
    const CKTTaskProp* entered = task->PeekProp();
    EnterValue(
        task, tvStart, entered != nullptr && Near(entered->startDate, date),
        [date](CKTTaskProp& prop) { prop.startDate = date; },
        [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateStartDate(task); });
}

void CKTTaskManager::SetFinishDate(CKTTask* task, double date) {
    if (task == nullptr || !std::isfinite(date)) {
        return;
    }
    const CKTTaskProp* entered = task->PeekProp();
    EnterValue(
        task, tvFinish, entered != nullptr && Near(entered->finishDate, date),
        [date](CKTTaskProp& prop) { prop.finishDate = date; },
        [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateFinishDate(task); });
}

void CKTTaskManager::SetDuration(CKTTask* task, double days, EKTDurationUnit unit) {
    if (task == nullptr || !std::isfinite(days)) {
        return;
    }
    days = std::max(days, 0.0);
    const CKTTaskProp* entered = task->PeekProp();
    const bool unchanged =
        entered != nullptr && Near(entered->duration, days) && entered->durationUnit == unit;
    EnterValue(
        task, tvDuration, unchanged,
        [days, unit](CKTTaskProp& prop) {
            prop.duration = days;
            prop.durationUnit = unit;
        },
        [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateDuration(task); });
}

void CKTTaskManager::SetDurationInUnit(CKTTask* task, double value, EKTDurationUnit unit) {
    CKTCalendarManagerMS* calendars = GetKernel()->GetCalendarManager();
    SetDuration(task, calendars != nullptr ? calendars->DurationFromUnit(value, unit) : value,
                unit);
}

template <class Announce>
void CKTTaskManager::SetNumber(CKTTask* task, double CKTTaskProp::*field, double value,
                               bool bracket, const Announce& announce) {
    const CKTTaskProp* prop = task != nullptr ? task->GetProp() : nullptr;
    if (prop == nullptr || !Moves(prop->*field, value)) {
        return;
    }
    std::optional<CKTUpdateGuard> update;
    if (bracket) {
        update.emplace(*GetKernel());
    }
    task->EditProp()->*field = value;
    task->NoteRolledUpValuesChanged();
    announce(*GetKernel()->GetKernelEventManager());
}

bool CKTTaskManager::Moves(double stored, double value) {
    return std::isfinite(value) && !Near(stored, value);
}

void CKTTaskManager::SetComplete(CKTTask* task, double complete) {
    SetNumber(task, &CKTTaskProp::complete, complete, true,
              [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateComplete(task); });
}

void CKTTaskManager::SetBaseCost(CKTTask* task, double cost) {
    SetNumber(task, &CKTTaskProp::baseCost, cost, true,
              [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateBaseCost(task); });
}

void CKTTaskManager::SetCost(CKTTask* task, double cost) {
    SetNumber(task, &CKTTaskProp::cost, cost, true,
              [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateCost(task); });
}

void CKTTaskManager::SetDeadline(CKTTask* task, double date) {
    SetNumber(task, &CKTTaskProp::deadline, date, true,
              [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateDeadline(task); });
}

void CKTTaskManager::SetDesignStartDate(CKTTask* task, double date) {
    SetNumber(task, &CKTTaskProp::designStart, date, false,
              [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateDesignStartDate(task); });
}

void CKTTaskManager::SetDesignFinishDate(CKTTask* task, double date) {
    SetNumber(task, &CKTTaskProp::designFinish, date, false,
              [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateDesignFinishDate(task); });
}

void CKTTaskManager::SetDesignDuration(CKTTask* task, double days) {
    SetNumber(task, &CKTTaskProp::designDuration, days, false,
              [task](CKTKernelEventManager& bus) { bus.FireTaskUpdateDesignDuration(task); });
}

void CKTTaskManager::SetDesignDates(CKTTask* task, double start, double finish, double days) {
    const CKTTaskProp* prop = task != nullptr ? task->GetProp() : nullptr;
    if (prop == nullptr) {
        return;
    }
    const bool moveStart = Moves(prop->designStart, start);
    const bool moveFinish = Moves(prop->designFinish, finish);
    const bool moveDays = Moves(prop->designDuration, days);
    if (!moveStart && !moveFinish && !moveDays) {
        return;
    }
    CKTTaskProp* edit = task->EditProp();
    if (moveStart) {
        edit->designStart = start;
    }
    if (moveFinish) {
        edit->designFinish = finish;
    }
    if (moveDays) {
        edit->designDuration = days;
    }
    // The roll-up only notes the child as changed: once says it all.
    task->NoteRolledUpValuesChanged();
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    if (moveStart) {
        bus->FireTaskUpdateDesignStartDate(task);
    }
    if (moveFinish) {
        bus->FireTaskUpdateDesignFinishDate(task);
    }
    if (moveDays) {
        bus->FireTaskUpdateDesignDuration(task);
    }
}

bool CKTTaskManager::SetMilestone(CKTTask* task, bool milestone) {
    const CKTTaskProp* prop = task != nullptr ? task->PeekProp() : nullptr;
    if (prop == nullptr || task->IsPhase()) {
        return false;
    }
    if (prop->isMilestone == milestone) {
        return true;
    }
    const EnteringValues entering(m_enteringValues);
    CKTUpdateGuard update(*GetKernel());
    task->EditProp()->isMilestone = milestone;
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    if (milestone) {
        bus->FireTaskUpdateSetMiletone(task);
    } else {
        bus->FireTaskUpdateResetMiletone(task);
    }
    RecalcSoon(task);
    return true;
}

void CKTTaskManager::SetHasDeadline(CKTTask* task, bool hasDeadline) {
    const CKTTaskProp* prop = task != nullptr ? task->GetProp() : nullptr;
    if (prop == nullptr || prop->hasDeadline == hasDeadline) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    task->EditProp()->hasDeadline = hasDeadline;
    GetKernel()->GetKernelEventManager()->FireTaskUpdateDeadline(task);
}

CKTTask* CKTTaskManager::CreateTask(CKTTreeItem* item) {
    auto* prop = static_cast<CKTTaskManagerProp*>(GetCurrentProp());
    if (item == nullptr || prop == nullptr) {
        return nullptr;
    }
    CKTUpdateGuard update(*GetKernel());
    auto* task = dynamic_cast<CKTTask*>(GetObjectManager()->GetObject(kt_cid_task));
    if (task == nullptr) {
        return nullptr;
    }
    prop->tasks.emplace_back(task);
    GetKernel()->GetKernelEventManager()->FireTaskAdd(task);
    task->SetTreeItem(item);
    item->SetObjectOfAll(task);
    return task;
}

CKTTask* CKTTaskManager::InsertChild(CKTTask* parent, int position) {
    CKTTreeItem* parentItem = ItemForChildren(parent);
    if (parentItem == nullptr) {
        return nullptr;
    }
    CKTUpdateGuard update(*GetKernel());
    CKTTask* task = InsertLeaf(parent, parentItem, position);
    if (task == nullptr) {
        return nullptr;
    }
    SetDurationInUnit(task, 1.0, kduDay);
    SetStartDate(task, DefaultStartOf(task, parent));
    return task;
}

CKTTask* CKTTaskManager::InsertChild(CKTTask* parent, int position,
                                     const EnteredSchedule& entered) {
    const bool onFinish = entered.dateKind == tvFinish;
    const EKTTaskValueKind dateKind = onFinish ? tvFinish : tvStart;
    auto enterDate = [&](CKTTask* task) {
        if (onFinish) {
            SetFinishDate(task, entered.date);
        } else {
            SetStartDate(task, entered.date);
        }
        SetDuration(task, entered.days, entered.unit);
    };
    // Values a setter would refuse leave the record as the setters leave it.
    if (!std::isfinite(entered.date) || !std::isfinite(entered.days)) {
        CKTTask* task = InsertChild(parent, position);
        if (task != nullptr) {
            enterDate(task);
        }
        return task;
    }
    CKTTreeItem* parentItem = ItemForChildren(parent);
    if (parentItem == nullptr) {
        return nullptr;
    }
    CKTUpdateGuard update(*GetKernel());
    CKTTask* task = InsertLeaf(parent, parentItem, position);
    if (task == nullptr) {
        return nullptr;
    }
    // The default duration is entered first, as InsertChild enters it: reading the default
    // start may recalculate the waiting tasks, this one with it.
    CKTCalendarManagerMS* calendars = GetKernel()->GetCalendarManager();
    CKTTaskProp* edit = task->EditProp();
    edit->duration = calendars != nullptr ? calendars->DurationFromUnit(1.0, kduDay) : 1.0;
    edit->durationUnit = kduDay;
    edit->previousEntered = edit->lastEntered;
    edit->lastEntered = tvDuration;
    RecalcSoon(task);
    const double start = DefaultStartOf(task, parent);
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    if (!std::isfinite(start)) {
        // No default start is entered; the entered values follow the default duration.
        bus->FireTaskUpdateDuration(task);
        enterDate(task);
        return task;
    }
    // Entered one after another, a start within 1e-6 of the default leaves the default.
    edit = task->EditProp();
    edit->startDate = !onFinish && !Near(start, entered.date) ? entered.date : start;
    if (onFinish) {
        edit->finishDate = entered.date;
    }
    edit->duration = std::max(entered.days, 0.0);
    edit->durationUnit = entered.unit;
    edit->previousEntered = dateKind;
    edit->lastEntered = tvDuration;
    bus->FireTaskUpdateStartDate(task);
    if (onFinish) {
        bus->FireTaskUpdateFinishDate(task);
    }
    bus->FireTaskUpdateDuration(task);
    RecalcSoon(task);
    return task;
}

CKTTask* CKTTaskManager::InsertLeaf(CKTTask* parent, CKTTreeItem* parentItem, int position) {
    position = std::clamp(position, 0, parentItem->GetChildCount());
    if (!parent->IsPhase() && parent->GetMilestoneFlag()) {
        CKTUpdateGuard clearMilestone(*GetKernel());
        parent->EditProp()->isMilestone = false;
        GetKernel()->GetKernelEventManager()->FireTaskUpdateResetMiletone(parent);
        RecalcSoon(parent);
    }
    // Within an update that builds many tasks, as an import does, each task appended keeps the
    // dependency order current. A lone insertion sets it aside as any outline change does, and
    // its flush recalculates batch by batch.
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    auto* checker =
        links != nullptr ? dynamic_cast<CKTLinkCycleCheckerEx*>(links->GetCycleChecker()) : nullptr;
    const bool ordered =
        checker != nullptr && GetKernel()->GetUpdateNesting() > 1 && checker->IsOrderCurrent();
    CKTTreeItem* item = parentItem->InsertChild(position);
    CKTTask* task = CreateTask(item);
    if (task != nullptr && ordered) {
        checker->PlaceInsertedTask(task);
    }
    return task;
}

double CKTTaskManager::DefaultStartOf(CKTTask* task, CKTTask* parent) {
    CKTTreeItem* item = task->GetTreeItem();
    CKTProject* project = item->GetManager()->GetOwnerProject();
    if (item->GetLevel() != 0 || project == nullptr) {
        return parent->GetDesignStartDate();
    }
    return project->GetStartDate();
}

CKTTask* CKTTaskManager::InsertProject(CKTTask* task, int position, CKTProject* project) {
    position = std::max(position, 0);
    CKTTreeItem* item = task != nullptr ? task->GetTreeItem() : nullptr;
    CKTTreeItem* root = project != nullptr ? project->GetRootItem() : nullptr;
    if (item == nullptr || root == nullptr || task->IsDead() || project->IsDead()) {
        return nullptr;
    }
    CKTLinkManager* links = GetKernel()->GetLinkManager();
    if (links != nullptr && links->CheckProjectInsertion(project, task, position) != 0) {
        return nullptr;
    }
    CKTUpdateGuard update(*GetKernel());
    CKTTreeItem* mirror = item->InsertMirror(position, root);
    if (mirror == nullptr) {
        return nullptr;
    }
    task->RecalcIfAlive();
    for (IteratorT<CKTTreeItem*> it = root->GetManager()->GetItemsOf(root, true, true);
         !it.IsDone(); ++it) {
        if (CKTTask* placed = it.GetCurrent()->GetTask()) {
            placed->RecalcIfAlive();
        }
    }
    return mirror->GetTask();
}

void CKTTaskManager::DeleteChild(CKTTask* task, int index) {
    if (task == nullptr || task->IsDead() || index < 0 || index >= task->GetChildCount()) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    CKTTask* child = task->GetChild(index);
    if (child != nullptr && child->IsProjectRootTask()) {
        task->GetTreeItem()->DeleteChildOfMaster(index);
    } else {
        DeleteTask(child);
    }
}

void CKTTaskManager::DeleteTask(CKTTask* task) {
    CKTTreeItem* item = task != nullptr ? task->GetTreeItem() : nullptr;
    auto* prop = static_cast<CKTTaskManagerProp*>(GetCurrentProp());
    if (item == nullptr || prop == nullptr || task->IsDead()) {
        return;
    }
    CKTUpdateGuard update(*GetKernel());
    std::vector<CKTTask*> doomed;
    std::unordered_set<CKTTask*> seen;
    for (IteratorT<CKTTreeItem*> it = item->GetManager()->GetItemsOf(item, false, false);
         !it.IsDone(); ++it) {
        CKTTask* below = it.GetCurrent()->GetTask();
        if (below != nullptr && seen.insert(below).second) {
            doomed.push_back(below);
        }
    }
    doomed.push_back(task);
    std::vector<LONG> ids;
    ids.reserve(doomed.size());
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    for (CKTTask* gone : doomed) {
        ids.push_back(gone->GetId());
        gone->MarkDeleted();
        bus->FireTaskDel(gone);
    }
    KTEraseListedInCreationOrder(prop->tasks, std::move(ids));
    item->Delete();
}

void CKTTaskManager::RecalcTask(CKTTask* task) {
    if (task == nullptr) {
        return;
    }
    task->m_recalcWaiting = false;
    CKTUpdateGuard update(*GetKernel());
    if (m_strategies == nullptr) {
        m_strategies = std::make_unique<CKTTaskRecalcStrategyFactory>(GetKernel());
    }
    CKTTaskRecalcStrategy* strategy = m_strategies->GetStrategy(*task);
    if (strategy == nullptr) {
        return;
    }
    struct Release {
        CKTTaskRecalcStrategy* strategy;
        int& recalculating;
        ~Release() {
            strategy->SetTask(nullptr);
            --recalculating;
        }
    } release{strategy, ++m_recalculating};
    strategy->SetTask(task);
    ++m_recalcCount;
    strategy->Run();
    NoteRecalculated(*task);
}

void CKTTaskManager::NoteRecalculated(CKTTask& task) {
    CKTKernelEventManager* bus = GetKernel()->GetKernelEventManager();
    // Once a flush has ended the batch open now is a new one, whatever the flush dropped.
    if (m_openBatch == 0 && !bus->IsDispatching()) {
        m_openBatch = NewWalkMark();
    }
    task.m_recalcBatch = m_openBatch;
    task.m_recalcEvents = bus->GetOpenBatch().size();
}

bool CKTTaskManager::RecalculatedAfter(const CKTTask& task, std::size_t event) const {
    // Marks only grow: a batch opened after the one being delivered was opened while it was
    // delivered, after all of its events.
    if (task.m_recalcBatch == 0 || m_deliveredBatch == 0) {
        return false;
    }
    return task.m_recalcBatch == m_deliveredBatch ? task.m_recalcEvents > event
                                                  : task.m_recalcBatch > m_deliveredBatch;
}

void CKTTaskManager::RecalcSoon(CKTTask* task) {
    CKTKernel* kernel = GetKernel();
    if (kernel->IsFlushing() || kernel->GetKernelEventManager()->IsDispatching() ||
        m_recalculating > 0) {
        RecalcTask(task);
        return;
    }
    if (!task->m_recalcWaiting) {
        task->m_recalcWaiting = true;
        m_waiting.push_back(task);
    }
}

void CKTTaskManager::OnUpdateBegin() {
    if (m_enteringValues == 0) {
        RecalcWaitingTasks();
    }
}

void CKTTaskManager::RecalcWaitingTasks() {
    if (m_waiting.empty() || m_recalculating > 0) {
        return;
    }
    // In the order they began to wait, as the setters would have recalculated them; a task
    // recalculated meanwhile (it was read by another's strategy) waits no more.
    std::vector<CKTTask*> waiting;
    waiting.swap(m_waiting);
    for (CKTTask* task : waiting) {
        if (task->m_recalcWaiting) {
            task->m_recalcWaiting = false;
            task->RecalcIfAlive();
        }
    }
}

void CKTTaskManager::DropWaitingTasks() {
    for (CKTTask* task : m_waiting) {
        task->m_recalcWaiting = false;
    }
    m_waiting.clear();
    // The open batch is discarded with the update.
    m_openBatch = 0;
}

void CKTTaskManager::Queue(CKTTask* task) {
    Queue(task, m_eventIndex);
}

void CKTTaskManager::Queue(CKTTask* task, std::size_t event) {
    if (task != nullptr && !task->IsDead() && task->m_queueMark != m_queueRound &&
        !RecalculatedAfter(*task, event)) {
        task->m_queueMark = m_queueRound;
        m_queue.push_back(task);
    }
}

void CKTTaskManager::Queue(IKTTask* task) {
    Queue(AsTask(task));
}

void CKTTaskManager::QueueWithDependents(CKTTask* changed) {
    Queue(changed);
    // A task changing in several values at once has its dependents queued once per batch:
    // whatever changes its dependents within the batch (links, parents) queues the tasks it
    // affects itself. A dependent recalculated after this change is left out, and may still
    // need a later one: the dependents are looked at again from the first event that comes
    // after such a recalculation.
    if (changed == nullptr ||
        (changed->m_dependentsMark == m_queueRound && m_eventIndex < changed->m_dependentsUntil)) {
        return;
    }
    std::size_t until = SIZE_MAX;
    if (CKTDependencyManager* dependencies = GetKernel()->GetDependencyManager()) {
        CKTDependencyList& dependents = m_dependents;
        dependents.clear();
        dependencies->CollectDependents(changed, dependents);
        for (const CKTDependency& dependent : dependents) {
            CKTTask* task = dependent.task;
            if (task != nullptr && task->m_recalcBatch == m_deliveredBatch &&
                RecalculatedAfter(*task, m_eventIndex)) {
                until = std::min(until, task->m_recalcEvents);
            }
            Queue(task);
        }
    }
    changed->m_dependentsMark = m_queueRound;
    changed->m_dependentsUntil = until;
}

void CKTTaskManager::ClearQueue() {
    m_queue.clear();
    m_queueRound = NewWalkMark();
    m_changedCalendars.clear();
}

void CKTTaskManager::OnBatchBegin(const Batch& /*batch*/) {
    ClearQueue();
    // The batch taken for delivery was the open one; what is posted now opens the next.
    m_deliveredBatch = m_openBatch;
    m_openBatch = NewWalkMark();
    m_eventIndex = 0;
}

void CKTTaskManager::Handle(CKTKernelEventEnum kind, Handler handler) {
    const auto slot = static_cast<std::size_t>(kind);
    if (m_handlers.size() <= slot) {
        m_handlers.resize(slot + 1, nullptr);
    }
    m_handlers[slot] = handler;
}

void CKTTaskManager::OnEvent(const CEvent<CKTKernelEventEnum>& event) {
    // Every event of every batch comes here: the handler is found by its kind in place.
    const auto slot = static_cast<std::size_t>(event.GetType());
    if (slot < m_handlers.size() && m_handlers[slot] != nullptr) {
        (this->*m_handlers[slot])(event);
    }
    ++m_eventIndex;
}

void CKTTaskManager::OnBatchEnd(const Batch& /*batch*/) {
    if (!m_changedCalendars.empty()) {
        if (const TaskList* tasks = GetTaskList()) {
            for (const CKTObjectPtrT<CKTTask>& listed : *tasks) {
                CKTTask* task = listed.Get();
                if (task == nullptr) {
                    continue;
                }
                const auto changed = m_changedCalendars.find(task->GetCalendar());
                if (changed != m_changedCalendars.end()) {
                    Queue(task, changed->second);
                }
            }
        }
    }
    const std::vector<CKTTask*> queued = std::move(m_queue);
    ClearQueue();
    m_walk = 0;
    if (RecalcInDependencyOrder(queued)) {
        return;
    }
    // Without an order, tasks recalculated before their predecessors or children are queued
    // again by those changes and recalculated in the next batch.
    for (CKTTask* task : queued) {
        task->RecalcIfAlive();
    }
}

void CKTTaskManager::OnFlushBegin() {
    // A flush that was cancelled or threw never reached its end.
    m_walk = 0;
    if (m_openBatch == 0) {
        m_openBatch = NewWalkMark();
    }
    // Their events join the first batch, as the setters' own recalculations' would have.
    RecalcWaitingTasks();
}

void CKTTaskManager::OnFlushEnd() {
    // Changes after this flush come from elsewhere.
    m_walk = 0;
    // What is posted from here until the flush is over is dropped with it.
    m_openBatch = 0;
    m_deliveredBatch = 0;
}

namespace {

// What a walk in dependency order reads of the tasks next in turn, asked for in stages while the
// current one is recalculated, each stage once the one before has arrived: the task three on
// (its head, its item and the marks the walk keeps on it), then the next but one's record, item
// and link entry, then the next one's item record and the tasks it leads to. In a walk over a
// large plan each of them is otherwise a wait on memory: its item's record alone, read to find
// the phases above it, was a tenth of a whole-plan edit.
void PrefetchAhead(CKTPlaceQueue& pending, CKTLinkManager& links) {
    CKTTask* next = pending.Front();
    if (CKTTreeItem* item = next->GetTreeItem()) {
        item->PrefetchRecord();
    }
    for (const CKTDependency& successor : links.GetLinkedTasks(next, CKTLinkManager::kEndFrom)) {
        successor.task->PrefetchWalkMarks();
    }
    if (CKTTask* second = pending.Ahead(1)) {
        second->PrefetchRecord();
        if (CKTTreeItem* item = second->GetTreeItem()) {
            __builtin_prefetch(item);
            item->PrefetchHead();
        }
        links.PrefetchIndexed(second);
        if (CKTTask* third = pending.Ahead(2)) {
            third->PrefetchWalkFields();
        }
    }
}

} // namespace

bool CKTTaskManager::RecalcInDependencyOrder(const std::vector<CKTTask*>& queued) {
    CKTKernel* kernel = GetKernel();
    CKTLinkManager* links = kernel->GetLinkManager();
    CKTLinkCycleCheckerEx* checker = links != nullptr ? links->GetCycleChecker() : nullptr;
    CKTDependencyManager* dependencies = kernel->GetDependencyManager();
    if (queued.empty() || checker == nullptr || dependencies == nullptr) {
        return false;
    }
    // Without the order every batch recalculates its tasks in no order, and a change travels
    // one step a batch: along a chain of thousands of tasks (a pasted block, after an undo or
    // an outline change set the order aside) that is thousands of batches, each recalculating
    // again the phases and dependents the chain's last step moved. What such batches cost counts
    // towards building the order anew, within this very flush: a flush pays at most about as
    // much for going without as building would have cost, and a bulk change then finds its
    // order at once.
    if (!checker->IsOrderCurrent()) {
        checker->NoteWorkWithoutOrder(kBatchWork + kRecalcWork * queued.size());
        if (!checker->IsOrderCurrent()) {
            return false;
        }
    }
    for (CKTTask* task : queued) {
        if (checker->PlaceOf(task) < 0) {
            return false;
        }
    }
    // The first in the order first: every task a task depends on is done before it.
    CKTPlaceQueue& pending = m_pending;
    pending.Clear();
    // Every task entered is recalculated before the walk ends, so the mark of entering is the
    // mark of having been recalculated by this walk.
    m_walk = NewWalkMark();
    auto enter = [&](CKTTask* task) {
        if (task != nullptr && task->m_walkMark != m_walk && !task->IsDead()) {
            task->m_walkMark = m_walk;
            pending.Push(checker->PlaceOf(task), task);
        }
    };
    for (CKTTask* task : queued) {
        enter(task);
    }
    const CKTKernelEventManager::Batch& announced = kernel->GetKernelEventManager()->GetOpenBatch();
    CKTDependencyList dependents;
    const std::function<bool(CKTTask*)> firstTime = [this](CKTTask* successor) {
        if (successor->m_successorMark == m_walk) {
            return false;
        }
        successor->m_successorMark = m_walk;
        return true;
    };
    while (!pending.IsEmpty()) {
        CKTTask* task = pending.Pop();
        // What the next tasks' recalculations read is asked for while this one is recalculated.
        if (!pending.IsEmpty()) {
            PrefetchAhead(pending, *links);
        }
        const std::size_t before = announced.size();
        task->RecalcIfAlive();
        if (announced.size() == before) {
            continue;
        }
        dependents.clear();
        dependencies->CollectDependents(task, dependents, firstTime);
        for (const CKTDependency& dependent : dependents) {
            enter(dependent.task);
        }
    }
    return true;
}

void CKTTaskManager::OnTaskChanged(const CEvent<CKTKernelEventEnum>& event) {
    CKTTask* task = AsTask(static_cast<const CKTKernelEventTask&>(event).GetTask());
    if (task != nullptr && (m_walk == 0 || task->m_walkMark != m_walk)) {
        QueueWithDependents(task);
    }
}

void CKTTaskManager::OnParentChanged(const CEvent<CKTKernelEventEnum>& event) {
    const auto& change = static_cast<const CKTKernelEventTreeItemChangeParent&>(event);
    Queue(TaskOf(change.GetOldParent()));
    Queue(TaskOf(change.GetNewParent()));
    // The moved task now hangs below other phases, whose links bind it: a task indented under
    // a linked task starts after that task's predecessor, and one outdented from it is free of
    // it.
    CKTTask* moved = TaskOf(change.GetTreeItem());
    Queue(moved);
    // So do the tasks below a moved phase. They are queued only when a link binds at the old
    // place or the new: placing a deep outline item by item must not recalculate every level
    // below against all the levels above it. The items mirroring a moved item in the projects
    // it is inserted into move with it, below the same tasks: its own item tells for them, and
    // a deep mirror being made asks nothing at each level.
    auto* movedItem = static_cast<CKTTreeItem*>(change.GetTreeItem());
    CKTDependencyManager* dependencies = GetKernel()->GetDependencyManager();
    if (moved == nullptr || movedItem != moved->GetTreeItem() || movedItem->GetChildCount() == 0 ||
        dependencies == nullptr) {
        return;
    }
    auto* oldParent = static_cast<CKTTreeItem*>(change.GetOldParent());
    // A parent gone in the same change no longer shows what bound the tasks below it then.
    const bool oldPlaceBound =
        oldParent != nullptr &&
        (oldParent->IsDead() || dependencies->HasLinkedTaskAtOrAbove(oldParent));
    if (!oldPlaceBound &&
        !dependencies->HasLinkedTaskAtOrAbove(static_cast<CKTTreeItem*>(change.GetNewParent()))) {
        return;
    }
    CKTDependencyList& below = m_dependents;
    below.clear();
    CKTDependencyManager::CollectTasksBelowPhase(moved, below);
    for (const CKTDependency& task : below) {
        Queue(task.task);
    }
}

void CKTTaskManager::OnAssignmentDeleted(const CEvent<CKTKernelEventEnum>& event) {
    Queue(static_cast<const CKTKernelEventAssignmentDel&>(event).GetTask());
}

void CKTTaskManager::OnAssignmentTaskChanged(const CEvent<CKTKernelEventEnum>& event) {
    const auto& change = static_cast<const CKTKernelEventAssignmentUpdateTask&>(event);
    Queue(change.GetNewTask());
    Queue(change.GetOldTask());
}

void CKTTaskManager::OnAssignmentChanged(const CEvent<CKTKernelEventEnum>& event) {
    const IKTAssignment* assignment =
        static_cast<const CKTKernelEventAssignment&>(event).GetAssignment();
    Queue(assignment != nullptr ? assignment->GetTask() : nullptr);
}

void CKTTaskManager::OnResourceCostChanged(const CEvent<CKTKernelEventEnum>& event) {
    IKTResource* resource = static_cast<const CKTKernelEventResource&>(event).GetResource();
    if (const CKTAssignmentManager* assignments = GetKernel()->GetAssignmentManager()) {
        for (IteratorT<IKTAssignment*> it = assignments->GetAssignmentsByResource(resource);
             !it.IsDone(); ++it) {
            Queue(it.GetCurrent()->GetTask());
        }
    }
}

void CKTTaskManager::QueueLinkSuccessor(IKTTask* task) {
    CKTTask* successor = AsTask(task);
    if (successor == nullptr || successor->IsDead()) {
        return;
    }
    // A link binds every task inside a successor phase.
    if (successor->IsPhase()) {
        CKTDependencyList below;
        CKTDependencyManager::CollectTasksBelowPhase(successor, below);
        for (const CKTDependency& entry : below) {
            Queue(entry.task);
        }
    }
    Queue(successor);
}

void CKTTaskManager::OnLinkDeleted(const CEvent<CKTKernelEventEnum>& event) {
    QueueLinkSuccessor(static_cast<const CKTKernelEventLinkDel&>(event).GetTo());
}

void CKTTaskManager::OnLinkSuccessorChanged(const CEvent<CKTKernelEventEnum>& event) {
    const auto& change = static_cast<const CKTKernelEventLinkUpdateTo&>(event);
    QueueLinkSuccessor(change.GetOldTo());
    QueueLinkSuccessor(change.GetNewTo());
}

void CKTTaskManager::OnLinkChanged(const CEvent<CKTKernelEventEnum>& event) {
    auto* link = static_cast<CKTLink*>(static_cast<const CKTKernelEventLink&>(event).GetLink());
    if (link != nullptr && !link->IsDead()) {
        QueueLinkSuccessor(link->GetTo());
    }
}

void CKTTaskManager::OnCalendarChanged(const CEvent<CKTKernelEventEnum>& event) {
    m_changedCalendars[static_cast<const CKTKernelEventCalendarMS&>(event).GetCalendar()] =
        m_eventIndex;
}

void CKTTaskManager::OnSettingsChanged(const CEvent<CKTKernelEventEnum>& /*event*/) {
    if (const TaskList* tasks = GetTaskList()) {
        for (const CKTObjectPtrT<CKTTask>& listed : *tasks) {
            Queue(listed.Get());
        }
    }
}
