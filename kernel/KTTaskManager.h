#pragma once
// The one owner of the workspace's tasks. It creates and deletes tasks, carries out every
// change a task forwards to it, inserts subtasks and whole projects into outlines, keeps the
// list of all tasks, and listens on the kernel bus: for every batch of kernel events it
// collects the tasks whose schedule or cost the batch may have changed and recalculates them at
// the batch's end. Each recalculation that moves a design value fires events again, so changes
// travel batch by batch to successors and containing phases until nothing moves by more than
// 1e-6.
//
// The numbers of a task are compared within 1e-6, texts and flags exactly: a setter given an
// unchanged value does nothing at all. Setting the start, finish, duration or milestone flag
// recalculates the task at once, as far as anyone can tell: inside an update bracket the task
// waits instead, and the waiting tasks are recalculated, in the order they began to wait,
// before a waiting task's record is read from outside a recalculation, before any other change
// than a task's values, names or milestone flag begins, and at the start of every flush. A
// task given several values in a row (an import, a new task) is then recalculated once, from
// all of them.
//
// A recalculation reads the plan as every change announced before it left it: a change that
// reaches the manager in a batch queues no task recalculated after the change was announced
// (in the same batch, or later while it was delivered), since that task would come out the
// same. A task recalculated as it was built is then not recalculated again by the flush that
// announces its building.

#include "kernel/IteratorT.h"
#include "kernel/KTDependencyManager.h"
#include "kernel/KTDurationUnit.h"
#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTPlaceQueue.h"
#include "kernel/KTTask.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CKTProject;
class CKTTaskRecalcStrategyFactory;
class CKTTreeItem;

class IKTTaskManager : public virtual IKTObject {
public:
    // Every task of the workspace in creation order, and the reverse. Both walks visit every
    // task whatever `taskOnly` says: phases and summary tasks are tasks too.
    virtual IteratorT<IKTTask*> GetTasks(bool taskOnly) = 0;
    virtual IteratorT<IKTTask*> GetTasksReverse(bool taskOnly) = 0;
};

struct CKTTaskManagerProp : CSUPropT<CKTTaskManagerProp> {
    // The tasks that are not deleted, in creation order.
    std::vector<CKTObjectPtrT<CKTTask>> tasks;

    bool operator==(const CKTTaskManagerProp& other) const { return tasks == other.tasks; }
};

class CKTTaskManager : public IKTTaskManager,
                       public CSUUndoObjectBase,
                       public CKTObject,
                       public IKTKernelEventListener {
public:
    using TaskList = std::vector<CKTObjectPtrT<CKTTask>>;

    explicit CKTTaskManager(CKTKernel** kernelCell);
    ~CKTTaskManager() override;

    kt_classid GetClassId() const override { return kt_cid_task_manager; }
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // Joins the kernel bus.
    void InitNew() override;

    IteratorT<IKTTask*> GetTasks(bool taskOnly) override;
    IteratorT<IKTTask*> GetTasksReverse(bool taskOnly) override;
    // The list at the current version; null when the manager is not alive.
    const TaskList* GetTaskList();
    int GetTaskCount();

    // The setters tasks forward here. A null or dead task is ignored.
    void SetName(CKTTask* task, const std::wstring& name);
    void SetNote(CKTTask* task, const std::wstring& note);
    void SetStartDate(CKTTask* task, double date);
    void SetFinishDate(CKTTask* task, double date);
    // A negative duration is stored as 0.
    void SetDuration(CKTTask* task, double days, EKTDurationUnit unit);
    void SetDurationInUnit(CKTTask* task, double value, EKTDurationUnit unit);
    void SetComplete(CKTTask* task, double complete);
    void SetBaseCost(CKTTask* task, double cost);
    void SetCost(CKTTask* task, double cost);
    // False, changing nothing, for a phase; true otherwise.
    bool SetMilestone(CKTTask* task, bool milestone);
    void SetHasDeadline(CKTTask* task, bool hasDeadline);
    void SetDeadline(CKTTask* task, double date);
    // Written by the recalculation inside its bracket; they open none of their own.
    void SetDesignStartDate(CKTTask* task, double date);
    void SetDesignFinishDate(CKTTask* task, double date);
    void SetDesignDuration(CKTTask* task, double days);
    // The three design values in one step: the same values and events as the three setters in
    // a row, the roll-up of the task's phases told once.
    void SetDesignDates(CKTTask* task, double start, double finish, double days);

    // A new task shown by the item (and its master and mirrors).
    CKTTask* CreateTask(CKTTreeItem* item);
    // A new subtask at the position clamped to 0 ... child count, lasting one working day from
    // the parent's design start (or, directly under a project's root, the project's start).
    CKTTask* InsertChild(CKTTask* parent, int position);
    // A finish (tvFinish) or else a start, and then a duration, entered into a new subtask.
    struct EnteredSchedule {
        EKTTaskValueKind dateKind = tvStart;
        double date = 0.0;
        double days = 0.0;
        EKTDurationUnit unit = kduDay;
    };
    // Inside an update, InsertChild followed by the setters of the date and the duration: the
    // same record and recalculations, each value announced once.
    CKTTask* InsertChild(CKTTask* parent, int position, const EnteredSchedule& entered);
    // Places the project under the task; answers its summary task, null when an argument is
    // missing or the placement would put a project inside itself.
    CKTTask* InsertProject(CKTTask* task, int position, CKTProject* project);
    // Deletes the child task (an inserted project is only taken out of the outline).
    void DeleteChild(CKTTask* task, int index);
    // Deletes the task, the tasks below it (not those of inserted projects) and its items.
    void DeleteTask(CKTTask* task);
    // Runs the strategy of the task's kind on it.
    void RecalcTask(CKTTask* task);
    // How many times a strategy has run on a task since the manager was made: what a change
    // cost in recalculations, for whoever checks that each task is recalculated a few times.
    std::uint64_t GetRecalcCount() const { return m_recalcCount; }
    // Recalculates every waiting task, unless a recalculation runs: it reads the records as
    // they stand, and the batches of the flush recalculate again whatever those then move.
    void RecalcWaitingTasks();
    // Forgets the waiting tasks of an update that was cancelled: their records are restored.
    void DropWaitingTasks();
    // Told by the kernel whenever an update bracket opens: a change other than entering a
    // task's values sees every task recalculated.
    void OnUpdateBegin();

    void OnBatchBegin(const Batch& batch) override;
    void OnBatchEnd(const Batch& batch) override;
    void OnFlushBegin() override;
    void OnFlushEnd() override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    using Handler = void (CKTTaskManager::*)(const CEvent<CKTKernelEventEnum>&);

    const CKTTaskManagerProp* GetProp();
    void Handle(CKTKernelEventEnum kind, Handler handler);
    // Entering a start, finish or duration: nothing when the same kind was entered last and
    // the value is `unchanged`; otherwise the entered kinds move on (even for an equal value),
    // `store` writes the value, `announce` fires its event and the task is recalculated.
    template <class Store, class Announce>
    void EnterValue(CKTTask* task, EKTTaskValueKind kind, bool unchanged, const Store& store,
                    const Announce& announce);
    // Writes a number of the task and fires its event, inside a bracket of its own when
    // `bracket`; nothing when it lies within 1e-6 of the stored one or is not finite.
    template <class Announce>
    void SetNumber(CKTTask* task, double CKTTaskProp::*field, double value, bool bracket,
                   const Announce& announce);
    // Whether SetNumber would write the value over the stored one.
    static bool Moves(double stored, double value);
    // InsertChild up to the new task's values, inside the caller's bracket; null when the
    // task cannot be made.
    CKTTask* InsertLeaf(CKTTask* parent, CKTTreeItem* parentItem, int position);
    // The start a new subtask gets: the parent's design start, or directly under a project's
    // root the project's start.
    double DefaultStartOf(CKTTask* task, CKTTask* parent);

    // The recalculation a schedule-relevant setter asks for: waiting inside an update bracket,
    // at once where no flush start would come for it (while the kernel flushes).
    void RecalcSoon(CKTTask* task);
    // Queues the task unless it was recalculated after the event being handled was announced.
    void Queue(CKTTask* task);
    void Queue(IKTTask* task);
    // The same for the event of that index in the batch being delivered.
    void Queue(CKTTask* task, std::size_t event);
    // Whether the task's last recalculation ended after the event of that index in the batch
    // being delivered was announced.
    bool RecalculatedAfter(const CKTTask& task, std::size_t event) const;
    // Notes where the task's recalculation ended.
    void NoteRecalculated(CKTTask& task);
    // Recalculates the queued tasks in dependency order, each once: a task whose
    // recalculation announced a change has its dependents recalculated after it, later in the
    // same walk. False, doing nothing, when no dependency order is at hand.
    bool RecalcInDependencyOrder(const std::vector<CKTTask*>& queued);
    void ClearQueue();
    // The task and every task depending on it.
    void QueueWithDependents(CKTTask* changed);
    void OnTaskChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnParentChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnAssignmentDeleted(const CEvent<CKTKernelEventEnum>& event);
    void OnAssignmentTaskChanged(const CEvent<CKTKernelEventEnum>& event);
    // The assignment's task, for a new assignment or new units or resource.
    void OnAssignmentChanged(const CEvent<CKTKernelEventEnum>& event);
    // The task of every assignment of a resource whose rate, rate unit or type changed.
    void OnResourceCostChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnLinkDeleted(const CEvent<CKTKernelEventEnum>& event);
    void OnLinkSuccessorChanged(const CEvent<CKTKernelEventEnum>& event);
    // A link was added, or its predecessor, lag or type changed.
    void OnLinkChanged(const CEvent<CKTKernelEventEnum>& event);
    // The successor and, for a phase, every task below it.
    void QueueLinkSuccessor(IKTTask* task);
    void OnCalendarChanged(const CEvent<CKTKernelEventEnum>& event);
    void OnSettingsChanged(const CEvent<CKTKernelEventEnum>& event);

    std::unique_ptr<CKTTaskRecalcStrategyFactory> m_strategies;
    // Filled while a batch is delivered, emptied at its end; each task once, in queue order.
    std::vector<CKTTask*> m_queue;
    // The dependents QueueWithDependents collects; kept for its capacity.
    CKTDependencyList m_dependents;
    // The mark of this batch's queue, held by the tasks it queued (CKTTask::m_queueMark) and by
    // those whose dependents it queued already (CKTTask::m_dependentsMark); renewed when the
    // queue is emptied.
    std::uint64_t m_queueRound = 0;
    // The calendars changed in this batch, each with the index of its last change.
    std::unordered_map<IKTCalendarMS*, std::size_t> m_changedCalendars;
    // The mark of the kernel bus's open batch (0 while a flush that may still drop what was
    // posted after its last pass ends), of the batch being delivered, and the index of the
    // event being handled in it.
    std::uint64_t m_openBatch = 0;
    std::uint64_t m_deliveredBatch = 0;
    std::size_t m_eventIndex = 0;
    // By event kind; null for the kinds the manager leaves alone.
    std::vector<Handler> m_handlers;
    // The mark of the last walk in dependency order, held by every task it recalculated: the
    // changes those tasks announced reach the next batch with their dependents already
    // recalculated, so they queue nothing. 0 when no walk counts.
    std::uint64_t m_walk = 0;
    // The walk's tasks waiting for their turn, by place in the dependency order; kept for its
    // room.
    CKTPlaceQueue m_pending;
    // The tasks waiting for their recalculation, in the order they began to wait.
    std::vector<CKTTask*> m_waiting;
    // Recalculations running (a strategy reading other tasks' records).
    int m_recalculating = 0;
    std::uint64_t m_recalcCount = 0;
    // Setters of a task's values, names or milestone flag running: their brackets leave the
    // waiting tasks waiting.
    int m_enteringValues = 0;
    struct EnteringValues {
        explicit EnteringValues(int& count) : m_count(count) { ++m_count; }
        ~EnteringValues() { --m_count; }
        EnteringValues(const EnteringValues&) = delete;
        EnteringValues& operator=(const EnteringValues&) = delete;
        int& m_count;
    };
};
