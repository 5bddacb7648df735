#pragma once
// The workspace's links in creation order. It adds links after checking them (no duplicate of
// the same from, to and type; the two tasks share a project; no cycle), changes and deletes
// them, iterates them, and tells the recalculation the earliest start and finish a task's
// predecessor links allow. It also keeps the links meaningful as the outline changes: it drops
// the links of deleted tasks, links whose tasks no longer share a project, and links crossing
// the border of an indented or outdented item, in the same undo group as the change.
//
// Walks over one task's links read an index by task: for every task id, the ids of every link
// that ever named the task as predecessor and as successor. The index is only ever added to,
// whenever a link's ends are written (made, changed, read from a stream), so undo, redo and
// cancelled groups need no upkeep of it; a walk keeps the links alive at the current version
// that still name the task. The recalculation's walks read, beside the ids, the tasks at the
// other ends resolved from them, kept per task until a link naming the task changes.

#include "kernel/IteratorT.h"
#include "kernel/KTDependencyManager.h"
#include "kernel/KTDurationUnit.h"
#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventListener.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkedTaskList.h"
#include "kernel/KTObject.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTStreamCount.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>
#include <set>
#include <span>
#include <unordered_set>
#include <vector>

class CKTProject;
class CKTTask;
class CKTTreeItem;
class CKTLinkCycleCheckerEx;

class IKTLinkManager : public virtual IKTObject {
public:
    virtual EKTLinkError AddLink(IKTTask* from, IKTTask* to, EKTLinkType type, double lag,
                                 EKTDurationUnit lagUnit) = 0;
    virtual void DeleteLink(IKTTask* from, IKTTask* to, EKTLinkType type) = 0;
    virtual IKTLink* FindLink(IKTTask* from, IKTTask* to, EKTLinkType type) = 0;
    virtual IteratorT<IKTLink*> GetLinks() = 0;
    virtual IteratorT<IKTLink*> GetLinksReverse() = 0;
    // Links whose predecessor is the task.
    virtual IteratorT<IKTLink*> GetLinksFrom(IKTTask* task) = 0;
    virtual IteratorT<IKTLink*> GetLinksFromReverse(IKTTask* task) = 0;
    // Links whose successor is the task.
    virtual IteratorT<IKTLink*> GetLinksTo(IKTTask* task) = 0;
    virtual IteratorT<IKTLink*> GetLinksToReverse(IKTTask* task) = 0;
    // Links with the task at either end.
    virtual IteratorT<IKTLink*> GetLinksOf(IKTTask* task) = 0;
    virtual IteratorT<IKTLink*> GetLinksOfReverse(IKTTask* task) = 0;
};

struct CKTLinkManagerProp : CSUPropT<CKTLinkManagerProp> {
    std::vector<CKTObjectPtrT<CKTLink>> links;

    bool operator==(const CKTLinkManagerProp& other) const { return links == other.links; }
};

class CKTLinkManager : public IKTLinkManager,
                       public CKTObject,
                       public CSUUndoObjectBase,
                       public IKTKernelEventListener {
public:
    using LinkList = std::vector<CKTObjectPtrT<CKTLink>>;
    // Which end of a link a filtered walk looks at.
    enum ELinkEnd : int { kEndFrom = 0, kEndTo = 1, kEndEither = 2 };

    explicit CKTLinkManager(CKTKernel** kernelCell);
    ~CKTLinkManager() override;

    kt_classid GetClassId() const override { return kt_cid_link_manager; }
    // The list is rebuilt from the links as they are read; streams of version 1 carry it too,
    // and it is dropped.
    void Write(IKTKernelStreamWrite& /*stream*/) override {}
    void Read(IKTKernelStreamRead& stream) override { KTReadOldManagerList(stream); }
    // Joins the kernel bus, then makes the cycle checker.
    void InitNew() override;

    EKTLinkError AddLink(IKTTask* from, IKTTask* to, EKTLinkType type, double lag,
                         EKTDurationUnit lagUnit) override;
    void DeleteLink(IKTTask* from, IKTTask* to, EKTLinkType type) override;
    CKTLink* FindLink(IKTTask* from, IKTTask* to, EKTLinkType type) override;
    IteratorT<IKTLink*> GetLinks() override;
    IteratorT<IKTLink*> GetLinksReverse() override;
    IteratorT<IKTLink*> GetLinksFrom(IKTTask* task) override;
    IteratorT<IKTLink*> GetLinksFromReverse(IKTTask* task) override;
    IteratorT<IKTLink*> GetLinksTo(IKTTask* task) override;
    IteratorT<IKTLink*> GetLinksToReverse(IKTTask* task) override;
    IteratorT<IKTLink*> GetLinksOf(IKTTask* task) override;
    IteratorT<IKTLink*> GetLinksOfReverse(IKTTask* task) override;
    // The same walks over the kernel's classes.
    IteratorT<CKTLink*> GetLinksOfTask(CKTTask* task, ELinkEnd end, bool reverse);
    // Calls `visit` with every link alive now that names the task at the end, in list order.
    template <class Visit> void ForEachLinkOf(CKTTask* task, ELinkEnd end, const Visit& visit);
    // The same links in a list.
    std::vector<CKTLink*> CollectLinksOf(CKTTask* task, ELinkEnd end);
    // The ids the index holds for the task at one end (kEndFrom or kEndTo), ascending; null
    // when it holds none. Some may name links deleted since or that name other tasks now.
    const std::vector<LONG>* GetIndexedIds(CKTTask* task, ELinkEnd end) const;
    // Whether the index holds any link; false as long as no link was ever made or read.
    bool HasIndexedLinks() const { return !m_index.empty(); }
    // The link of that id when it is alive now and names the task at the end; null otherwise.
    CKTLink* FindLinkNaming(LONG id, CKTTask* task, ELinkEnd end);
    // The tasks at the other end of the task's links alive now, in list order, each with its
    // link's type, lag and id: for kEndFrom the successors, for kEndTo the predecessors. A
    // recalculation reads them for every task it moves, so they are kept: a link made or read
    // after the task's others joins them, and they are resolved again after a link naming the
    // task is changed or deleted, or an undo, redo or cancelled group puts link records back.
    // Empty for kEndEither and for a task no link ever named. The list stands until the next
    // change of a link.
    std::span<const CKTDependency> GetLinkedTasks(CKTTask* task, ELinkEnd end);
    // Asks the processor for the task's entry in the index, ahead of reading its linked tasks.
    void PrefetchIndexed(CKTTask* task) const;
    // Enters the link under the tasks it names now. Whoever writes a link's ends calls it.
    void IndexLink(CKTLink* link);

    // A link a bulk load asks for.
    struct LinkRequest {
        IKTTask* from = nullptr;
        IKTTask* to = nullptr;
        EKTLinkType type = FinishToStart;
        double lag = 0.0;
        EKTDurationUnit lagUnit = kduDay;
    };
    // Makes the links in order, each made or refused as AddLink called for one after another
    // would, and answers each one's EKTLinkError. In place of a search for cycles per link, the
    // plan is checked once with every link in it; only when some link closes a cycle (which
    // one is refused depends on the order) are they made again one by one with the search.
    std::vector<EKTLinkError> AddLinks(const std::vector<LinkRequest>& requests);

    // Duplicate, shared project, then cycle; `link` is the link being changed, or null.
    EKTLinkError CheckLink(CKTTask* from, CKTTask* to, EKTLinkType type, CKTLink* link);
    // The same without the search for a cycle.
    EKTLinkError CheckLinkEnds(CKTTask* from, CKTTask* to, EKTLinkType type);
    CKTLink* FindLinkOf(CKTTask* from, CKTTask* to, EKTLinkType type);
    void DeleteLinkOf(CKTTask* from, CKTTask* to, EKTLinkType type);
    EKTLinkError CreateLink(CKTTask* from, CKTTask* to, EKTLinkType type, double lag,
                            EKTDurationUnit lagUnit);
    EKTLinkError SetLinkFrom(CKTLink* link, CKTTask* from);
    EKTLinkError SetLinkTo(CKTLink* link, CKTTask* to);
    EKTLinkError SetLinkType(CKTLink* link, EKTLinkType type);
    void SetLinkLag(CKTLink* link, double lag, EKTDurationUnit unit);
    void SetLinkLagInUnit(CKTLink* link, double value, EKTDurationUnit unit);

    // The bounds the task's predecessor links put on its start and finish, on the task's
    // calendar; the latest wins. A bound passed in as -1.0 has no value yet; a bound passed in
    // with a value only moves later. Answers whether either bound was set.
    bool GetLinkBounds(double& start, bool& hasStart, double& finish, bool& hasFinish,
                       CKTTask* task);

    // Appends the link unless a link with its id is listed.
    void AddToList(CKTLink* link);
    // 0 when the project may be placed under the task.
    int CheckProjectInsertion(CKTProject* project, CKTTask* task, int position);
    bool EndsShareProject(CKTLink* link);

    // The list at the current version; null when the manager is not alive.
    const LinkList* GetLinkList();
    CKTLinkCycleCheckerEx* GetCycleChecker() const { return m_checker; }

    void OnBatchBegin(const Batch& batch) override;
    void OnBatchEnd(const Batch& batch) override;
    const Kinds* GetHeardKinds() const override;
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override;

private:
    // By end, the tasks the links alive now lead to, as they were last resolved or joined, and
    // after which restore; beside them the ids of the links that ever named the task, each
    // list ascending.
    struct IndexedLinks {
        CKTLinkedTaskList linked[2];
        unsigned long linkedIn[2] = {0, 0};
        std::vector<LONG> from;
        std::vector<LONG> to;
    };

    // Stores a changed end or type after the check, announcing it; NoError when unchanged.
    template <class Value, class Store, class Announce>
    EKTLinkError ChangeLink(CKTLink* link, Value current, Value wanted, CKTTask* from, CKTTask* to,
                            EKTLinkType type, const Store& store, const Announce& announce);
    const IndexedLinks* FindIndexed(CKTTask* task) const;
    IndexedLinks* FindIndexed(CKTTask* task);
    // The task's kept linked tasks are resolved again on their next use.
    void ForgetLinkedTasks(CKTTask* task);
    // The mark of kept linked tasks that stand: the undo manager's restore count plus one, so
    // that 0 marks a list never resolved or forgotten. A restore puts back link records
    // without saying which, and every list kept before it is stale.
    unsigned long LinkedTasksMark();
    // Makes a checked link; null when the object cannot be made.
    CKTLink* MakeLink(CKTTask* from, CKTTask* to, EKTLinkType type, double lag,
                      EKTDurationUnit lagUnit);
    // Takes the links off the list in one pass and deletes them.
    void DeleteLinks(const std::vector<CKTLink*>& links);
    // The links of tasks deleted in a batch, and of tasks whose items went, that no longer join
    // tasks of one project, are noted as the events come and deleted when the batch ends: one
    // pass over the list of links for all of them, in the order they were noted. Nothing the
    // link manager reads before then asks for links.
    void NoteLinksOfDeletedTask(CKTTask* task);
    void DeleteLinksNoLongerShared(CKTTask* task);
    void Doom(CKTLink* link);
    void DeleteDoomedLinks();
    void NoteShifted(CKTTreeItem* item);
    void DeleteLinksAcrossShifts();

    // Owned by the object manager like every kernel object.
    CKTLinkCycleCheckerEx* m_checker = nullptr;
    // One entry per task a link ever named, where the task's place says (CKTTask keeps it);
    // the entries in place: no allocation per task. A walk over an entry's ids makes no link.
    std::vector<IndexedLinks> m_index;
    // Tasks of items indented or outdented in this batch, and tasks below them not shifted
    // themselves.
    std::set<CKTTask*> m_shifted;
    // Links of tasks deleted in this batch, not yet deleted themselves, in the order noted.
    std::vector<CKTLink*> m_doomed;
    std::unordered_set<CKTLink*> m_doomedSet;
    std::set<CKTTask*> m_belowShifted;
    // Kept between calls of GetLinkBounds, which runs for every task recalculated.
    CKTDependencyList m_predecessors;
};

template <class Visit>
void CKTLinkManager::ForEachLinkOf(CKTTask* task, ELinkEnd end, const Visit& visit) {
    const IndexedLinks* indexed = FindIndexed(task);
    if (indexed == nullptr) {
        return;
    }
    // Both ends merged by id; a link indexed at both ends comes once.
    const std::vector<LONG>* from = end != kEndTo ? &indexed->from : nullptr;
    const std::vector<LONG>* to = end != kEndFrom ? &indexed->to : nullptr;
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        const bool moreFrom = from != nullptr && i < from->size();
        const bool moreTo = to != nullptr && j < to->size();
        if (!moreFrom && !moreTo) {
            return;
        }
        LONG id = 0;
        if (moreFrom && (!moreTo || (*from)[i] <= (*to)[j])) {
            id = (*from)[i++];
            if (moreTo && (*to)[j] == id) {
                ++j;
            }
        } else {
            id = (*to)[j++];
        }
        if (CKTLink* link = FindLinkNaming(id, task, end)) {
            visit(link);
        }
    }
}
