#pragma once
// A task: one schedulable entry of a project's outline. It keeps what the user entered (start,
// finish, duration and its unit) apart from what the recalculation derived from it (the design
// start, finish and duration), with completion, costs, the milestone and deadline settings, a
// name and a note. A task whose item has children is a phase; a project's root item shows its
// summary task. Every change goes through the task manager.

#include "kernel/IteratorT.h"
#include "kernel/KTDurationUnit.h"
#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTPhaseRollup.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemObject.h"
#include "kernel/SUProp.h"
#include "kernel/SUSharedText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class CKTTaskManager;

enum EKTTaskKind : int {
    tkTask = 0,
    tkPhase = 1, // the task's item has children
    tkMilestone = 2,
};

// Which of the entered values the recalculation starts from: the two entered last.
enum EKTTaskValueKind : int {
    tvStart = 1,
    tvFinish = 2,
    tvDuration = 3,
};

class IKTTask : public virtual IKTObject {
public:
    // Name and note are read in place: the text stays as it is until the task is next changed
    // (an edit, an undo or a redo); a caller that keeps it longer takes a copy.
    virtual const std::wstring& GetName() = 0;
    virtual void SetName(const std::wstring& name) = 0;
    virtual const std::wstring& GetNote() = 0;
    virtual void SetNote(const std::wstring& note) = 0;
    // The entered values; each setter recalculates the task at once.
    virtual void SetStartDate(double date) = 0;
    virtual void SetFinishDate(double date) = 0;
    // Days of 24 working hours; the unit is the one it was entered in (display only).
    virtual void SetDuration(double days, EKTDurationUnit unit) = 0;
    virtual void SetDurationInUnit(double value, EKTDurationUnit unit) = 0;
    virtual double GetStartDate() = 0;
    virtual double GetFinishDate() = 0;
    virtual double GetDuration() = 0;
    virtual double GetDurationInUnit() = 0;
    virtual EKTDurationUnit GetDurationUnit() = 0;
    // What the recalculation derived.
    virtual double GetDesignStartDate() = 0;
    virtual double GetDesignFinishDate() = 0;
    virtual double GetDesignDuration() = 0;
    // For a phase the working time between its design dates, for any other task its design
    // duration; in the unit.
    virtual double GetDesignDurationInUnit(EKTDurationUnit unit) = 0;
    virtual int GetChildCount() = 0;
    // The task of the child item; for a child standing for another project, its summary task.
    // Null outside 0 to count - 1.
    virtual IKTTask* GetChild(int index) = 0;
    // A new subtask at the position (clamped to 0 ... child count).
    virtual IKTTask* InsertChild(int position) = 0;
    // Deletes the child with its subtasks, or takes an inserted project out; always 0.
    virtual int DeleteChild(int index) = 0;
    // Places the project under this task; answers its summary task, null when refused.
    virtual IKTTask* InsertProject(int position, IKTProject* project) = 0;
    // The task's item in the project's outline: its own, else its first mirror there.
    virtual IKTTreeItem* FindTreeItem(IKTProject* project) = 0;
    // False, changing nothing, for a phase.
    virtual bool SetMilestone(bool milestone) = 0;
    virtual IKTTreeItem* GetTreeItem() = 0;
    virtual bool IsTask() = 0;
    virtual bool IsMilestone() = 0;
    virtual bool IsPhase() = 0;
    virtual double GetBaseCost() = 0;
    virtual void SetBaseCost(double cost) = 0;
    virtual double GetCost() = 0;
    // The share of the cost falling between two dates, in proportion to working time.
    virtual double GetCostInPeriod(double from, double to) = 0;
    virtual double GetBaseCostInPeriod(double from, double to) = 0;
    // 1.0 is done.
    virtual void SetComplete(double complete) = 0;
    virtual double GetComplete() = 0;
    virtual bool HasDeadline() = 0;
    virtual void SetHasDeadline(bool hasDeadline) = 0;
    virtual void SetDeadline(double date) = 0;
    virtual double GetDeadline() = 0;
    // The calendar manager's default calendar: every task is scheduled on it.
    virtual IKTCalendarMS* GetCalendar() = 0;
};

struct CKTTaskProp : CSUPropT<CKTTaskProp> {
    CSUSharedText name;
    CSUSharedText note;
    double startDate = 0.0;
    double finishDate = 0.0;
    double duration = 0.0;
    EKTDurationUnit durationUnit = kduDay;
    EKTTaskValueKind lastEntered = tvStart;
    EKTTaskValueKind previousEntered = tvDuration;
    double designStart = 0.0;
    double designFinish = 0.0;
    double designDuration = 0.0;
    double complete = 0.0;
    double baseCost = 0.0;
    double cost = 0.0;
    bool isMilestone = false;
    bool hasDeadline = false;
    double deadline = 0.0;

    // Dates, durations and completion within 1e-6; costs, texts, flags and kinds exactly.
    bool operator==(const CKTTaskProp& other) const;
    // Every field but the two texts: the undo history of an edit that moves a plan keeps the
    // dates each task moved by, not the task.
    std::span<const SUPlainField> GetPlainFields() const override;
    bool HasSameOtherFields(const ISUProp& other) const override;
};

class CKTTask : public IKTTask, public CKTTreeItemObject {
public:
    explicit CKTTask(CKTKernel** kernelCell);

    kt_classid GetClassId() const override { return kt_cid_task; }
    void Write(IKTKernelStreamWrite& stream) override;
    void Read(IKTKernelStreamRead& stream) override;
    // A task read from a file needs its item.
    bool EndRead(const IKTKernelStreamBase& stream) override;
    // The default name and the default start date as entered and design start and finish;
    // written straight into the record, without event or recalculation.
    void InitNew() override;

    const std::wstring& GetName() override;
    void SetName(const std::wstring& name) override;
    const std::wstring& GetNote() override;
    void SetNote(const std::wstring& note) override;
    void SetStartDate(double date) override;
    void SetFinishDate(double date) override;
    void SetDuration(double days, EKTDurationUnit unit) override;
    void SetDurationInUnit(double value, EKTDurationUnit unit) override;
    double GetStartDate() override;
    double GetFinishDate() override;
    double GetDuration() override;
    double GetDurationInUnit() override;
    EKTDurationUnit GetDurationUnit() override;
    double GetDesignStartDate() override;
    double GetDesignFinishDate() override;
    double GetDesignDuration() override;
    double GetDesignDurationInUnit(EKTDurationUnit unit) override;
    int GetChildCount() override;
    CKTTask* GetChild(int index) override;
    IKTTask* InsertChild(int position) override;
    int DeleteChild(int index) override;
    IKTTask* InsertProject(int position, IKTProject* project) override;
    CKTTreeItem* FindTreeItem(IKTProject* project) override;
    bool SetMilestone(bool milestone) override;
    CKTTreeItem* GetTreeItem() override;
    // Asks the processor for what a walk over the plan reads of a task it meets as a successor:
    // its head (its class) and the marks the walk keeps on it.
    void PrefetchWalkMarks() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_successorMark);
    }
    // The same and what a recalculation reads before the task's record: its item and where its
    // record lies.
    void PrefetchWalkFields() const {
        PrefetchWalkMarks();
        __builtin_prefetch(&m_treeItem);
        PrefetchHead();
    }
    bool IsTask() override { return GetKind() == tkTask; }
    bool IsMilestone() override { return GetKind() == tkMilestone; }
    bool IsPhase() override;
    double GetBaseCost() override;
    void SetBaseCost(double cost) override;
    double GetCost() override;
    double GetCostInPeriod(double from, double to) override;
    double GetBaseCostInPeriod(double from, double to) override;
    void SetComplete(double complete) override;
    double GetComplete() override;
    bool HasDeadline() override;
    void SetHasDeadline(bool hasDeadline) override;
    void SetDeadline(double date) override;
    double GetDeadline() override;
    IKTCalendarMS* GetCalendar() override;

    EKTTaskKind GetKind();
    // Entered values as the recalculation reads them.
    EKTTaskValueKind GetLastEntered();
    EKTTaskValueKind GetPreviousEntered();
    bool GetMilestoneFlag();

    // Written only by the recalculation, inside its bracket.
    void SetDesignStartDate(double date);
    void SetDesignFinishDate(double date);
    void SetDesignDuration(double days);
    // The three at once, as the three setters one after the other would write and announce
    // them.
    void SetDesignDates(double start, double finish, double days);
    void SetCost(double cost);
    // Deletes the task with its subtasks through the task manager.
    void Delete();
    // Recalculates the task when it is alive at the current version.
    void RecalcIfAlive();
    // The task is a project's summary task: its own item has no parent.
    bool IsProjectRootTask();

    bool IsProjectItem() override;
    IKTTask* GetObject() override { return this; }
    CKTTask* AsTask() override { return this; }
    IKTProject* GetProject() override;

    // The record for reading; null when the task is not alive at the current version. Waiting
    // recalculations are done first (see CKTTaskManager).
    const CKTTaskProp* GetProp();

    // The roll-up over the children, for the phase recalculation.
    CKTPhaseRollup& GetRollup() { return m_rollup; }
    // Tells every phase showing the task as a child that its rolled-up values changed.
    void NoteRolledUpValuesChanged();
    // Undo, redo and a cancelled group put back the task's values: the phases showing it fold
    // them anew.
    void ExchangeChange(CSUChangeLog::Entry& entry) override;
    void RevertChanges() override;

    // Set once by the task manager that creates the task.
    void SetTreeItem(CKTTreeItem* item) { m_treeItem = CKTObjectPtrT<CKTTreeItem>(item); }

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    friend class CKTLinkManager;
    friend class CKTTaskManager;

    CKTTaskProp* EditProp();
    // The record as it stands, for what no recalculation writes (the entered values, texts,
    // the milestone flag).
    const CKTTaskProp* PeekProp();
    CKTTaskManager* GetTaskManager();
    // The cost share of a task that is not a phase.
    double CostShareInPeriod(double from, double to, double cost);
    double CostInPeriod(double from, double to, bool baseCost);

    // Not part of the record: the item the task was created for.
    CKTObjectPtrT<CKTTreeItem> m_treeItem;
    // The walk in dependency order that last entered the task (see CKTTaskManager): a mark
    // instead of a set of tasks, since a walk may cover the whole plan.
    std::uint64_t m_walkMark = 0;
    // The walk that last added what the task brings as a successor (itself, or the tasks below
    // it as a phase): a successor of many recalculated tasks is looked at once per walk.
    std::uint64_t m_successorMark = 0;
    // The place of the task's entry in the link manager's index; -1 until a link names it.
    int m_linkSlot = -1;
    // Whether the task's own item had children at the outline stamp's mark m_phaseAt (0: not
    // known); see IsPhase.
    bool m_phase = false;
    unsigned long m_phaseAt = 0;
    // The batch that last queued the task, and the one that last queued its dependents (see
    // CKTTaskManager): marks instead of sets, which would allocate for every task queued.
    std::uint64_t m_queueMark = 0;
    std::uint64_t m_dependentsMark = 0;
    // The index of the event of that batch from which its dependents must be looked at again:
    // the earliest recalculation among those left out as recalculated after the change.
    std::size_t m_dependentsUntil = 0;
    // Where the task's last recalculation ended (see CKTTaskManager): the mark of the kernel
    // bus's batch open then, 0 when unknown, and how many events that batch held.
    std::uint64_t m_recalcBatch = 0;
    std::size_t m_recalcEvents = 0;
    // Waiting for a recalculation the task manager owes it.
    bool m_recalcWaiting = false;
    // A phase's fold over its children: after what a walk reads of every task.
    CKTPhaseRollup m_rollup;
};

// The task behind an interface pointer the kernel handed out. CKTTask is the one class of
// tasks, and the managers convert on every event and look-up: a cast that checks would cost
// more than most of them.
inline CKTTask* AsTask(IKTTask* task) {
    return static_cast<CKTTask*>(task);
}
