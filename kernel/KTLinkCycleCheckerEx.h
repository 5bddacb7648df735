#pragma once
// Keeps the schedule free of circular dependencies. Before a link is made or its ends or type
// change, and before a project is placed under a task, it answers whether the change would
// make a task depend on itself. A task depends on its children (through every outline item
// showing it, mirrors included) and on the predecessors of its links; a link to a phase binds
// every task below the phase. Each answer comes from a reachability search over the outline
// and the links as they stand, never from a kept graph that could fall out of step with undo,
// redo or outline changes. The search is iterative with a visited set: linear in the plan's size,
// whatever its fan-out, fan-in or depth. It reads each task's links through the link manager's
// index by task, so it touches only the part of the plan it reaches.
//
// Link checks are pruned by a topological order of that dependency graph, kept as links are
// accepted (the dynamic order of Pearce and Kelly): a link whose ends stand in order is fine at
// once, and otherwise only the tasks and items ordered between its two ends are searched, then
// reordered. The order is only a guide to the search, never an answer of its own: any change
// it has not seen (of the outline, by undo, redo or a cancelled group, or a link written past
// the checks) sets it aside, plain searches answer meanwhile, and it is built anew once those
// searches, and the recalculations that went without an order, have cost as much as building
// it. A task made as a new leaf is the one outline change
// it follows: the task and its items take places at once, as a link's ends would.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLink.h"
#include "kernel/KTObject.h"
#include "kernel/KTProject.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CKTTask;

class IKTLinkCycleChecker {
public:
    virtual ~IKTLinkCycleChecker() = default;
    // 0 the project may be placed under the task, 1 it may not, 5 an argument is missing.
    virtual int CheckProjectInsertion(IKTProject* project, IKTTask* task, int position) = 0;
    // NoError or CycleLink; `link` is the link being changed, or null.
    virtual EKTLinkError CheckLink(IKTTask* from, IKTTask* to, EKTLinkType type, IKTLink* link) = 0;
    // A project both tasks of the link are shown in, or null.
    virtual IKTProject* FindSharedProject(IKTLink* link) = 0;
};

struct CKTLinkCycleCheckerExProp : CSUPropT<CKTLinkCycleCheckerExProp> {
    bool operator==(const CKTLinkCycleCheckerExProp&) const { return true; }
};

class CKTLinkCycleCheckerEx : public IKTLinkCycleChecker,
                              public CKTObject,
                              public CSUUndoObjectBase {
public:
    using ProjectSet = std::set<CKTProject*>;

    explicit CKTLinkCycleCheckerEx(CKTKernel** kernelCell);

    // Counts as the link manager, whose record it shares in the stream: nothing.
    kt_classid GetClassId() const override { return kt_cid_link_manager; }
    void Write(IKTKernelStreamWrite& /*stream*/) override {}
    void Read(IKTKernelStreamRead& /*stream*/) override {}

    int CheckProjectInsertion(IKTProject* project, IKTTask* task, int position) override;
    EKTLinkError CheckLink(IKTTask* from, IKTTask* to, EKTLinkType type, IKTLink* link) override;
    CKTProject* FindSharedProject(IKTLink* link) override;

    // The project whose outline holds the object's own item (a project is its own).
    static CKTProject* ProjectOf(IKTObject* object);
    // Inserts into the set every project whose summary task is shown in the project's outline
    // (itself and the projects placed in it); true when one of them was in the set already.
    bool CollectProjectsIn(CKTProject* project, ProjectSet& projects);
    // Inserts the projects of the root's mirrors; answers the first that was there already.
    static CKTProject* FirstMirrorProjectIn(ProjectSet& projects, CKTTreeItem* root);
    // The project two objects share: the same, one placed in the other, or both in a third.
    CKTProject* FindSharedProject(IKTObject* first, IKTObject* second);
    // The project and the task's project have a project in common among themselves and the
    // projects placed in them.
    bool SharesInsertedProject(CKTProject* project, CKTTask* task);
    // Whether some task of `targets` depends, through outline and links as they stand now, on
    // some task of `sources`.
    bool DependsOn(const std::vector<CKTTask*>& targets, const std::vector<CKTTask*>& sources);
    // Whether no task depends on itself, by the rules of DependsOn, through the outline and the
    // links as they stand: one pass over the whole plan, linear in its tasks, items and links.
    // The outline must hold together (every item reachable from its project's root once).
    bool IsAcyclic();
    // Builds the order anew from the plan as it stands; false, leaving no order, when the plan
    // has a cycle.
    bool OrderPlan();
    // Told of every link whose ends are written: a link out of order sets the order aside.
    void NoteLink(CKTTask* from, CKTTask* to);
    // Whether the kept order stands for the plan as it is now, for whoever walks tasks in
    // dependency order.
    bool IsOrderCurrent() const;
    // Counts `work` done for want of a current order towards building it anew, as the plain
    // searches do, and builds it once that work has cost as much. A flush may call it between
    // its batches: a plan that holds a cycle for the moment (links that outline upkeep has yet
    // to delete) simply gets no order.
    void NoteWorkWithoutOrder(std::size_t work);
    // The task's place in the kept order: a task comes after every task it depends on. -1
    // when it has none; only meaningful while the order is current.
    int PlaceOf(CKTTask* task) const;
    // Told of a task just made and shown in the outline, when the order was current before: it
    // takes its places and the order stays current, so that a plan built task by task, as an
    // import builds it, is never ordered anew. Any other case sets the order aside.
    void PlaceInsertedTask(CKTTask* task);

protected:
    std::unique_ptr<ISUProp> CreateProp() const override {
        return std::make_unique<CKTLinkCycleCheckerExProp>();
    }

private:
    // A node of the dependency graph: a task, or an outline item standing for every task at or
    // below it.
    struct Node {
        CKTTask* task = nullptr;
        CKTTreeItem* item = nullptr;
        LONG Id() const;
    };

    void FlushKernelBus();
    // The graph's edges as lists by node id, with the highest id; an edge u -> v means v
    // depends on u.
    struct Graph;
    Graph BuildGraph();
    // Kahn's order of the graph; false when it has a cycle. `order` gets each node's place.
    static bool SortGraph(const Graph& graph, std::vector<int>* order);
    void RebuildOrder();
    // The node a link to the task binds: its own item, or the task itself without one.
    static Node BoundNode(CKTTask* task);
    // The node's place in the order; -1 when it has none.
    int OrderOf(const Node& node) const;
    template <class Visit> void ForEachSuccessor(const Node& node, const Visit& visit);
    template <class Visit> void ForEachPredecessor(const Node& node, const Visit& visit);
    // Collects the nodes reached from `start` by `step` through nodes ordered strictly between
    // `low` and `high`: 1 when it meets `goal`, -1 when it meets a node without a place or
    // reaches more than `limit` nodes, else 0.
    template <class Step>
    int SearchBetween(const Node& start, const Node& goal, int low, int high, std::size_t limit,
                      const Step& step, std::vector<Node>& reached);
    // Keeps the order for an edge from `predecessor` to `bound`: 1 when it closes a cycle, 0
    // when it does not (the order then puts its ends in order), -1 when the order cannot tell
    // within `limit` nodes a side.
    int OrderEdge(const Node& predecessor, const Node& bound, std::size_t limit);
    // Through the kept order: 1 when a link from `from` to `to` closes a cycle, 0 when it is
    // fine (the order then puts its ends in order), -1 when the order cannot tell.
    int CheckOrdered(CKTTask* from, CKTTask* to);

    // The plain search's marks by task id, all clear between searches.
    std::vector<std::uint8_t> m_marks;
    // The ordered search's marks by node id, all clear between searches, and its lists.
    std::vector<std::uint8_t> m_seen;
    std::vector<LONG> m_marked;
    std::vector<Node> m_pending;
    std::vector<Node> m_forward;
    std::vector<Node> m_backward;
    std::vector<int> m_places;
    // Each node's place by id; -1 for ids that are no node.
    std::vector<int> m_order;
    bool m_ordered = false;
    // A place after every place given.
    int m_nextPlace = 0;
    // The outline stamp the order has seen.
    CKTKernel::OutlineStamp m_orderStamp;
    // What plain searches have cost since the order was last built, and what building it cost.
    std::size_t m_searchCost = 0;
    std::size_t m_buildCost = 0;
};
