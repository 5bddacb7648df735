#pragma once
// Keeps the schedule free of circular dependencies. Before a link is made or its ends or type
// change, and before a project is placed under a task, it answers whether the change would
// make a task depend on itself. A task depends on its children (through every outline item
// showing it, mirrors included) and on the predecessors of its links; a link to a phase binds
// every task below the phase. Each answer is a fresh reachability search over the outline and
// the links as they stand, so no kept graph can fall out of step with undo, redo or outline
// changes. The search is iterative with a visited set: linear in the plan's size, whatever its
// fan-out, fan-in or depth. It reads each task's links through the link manager's index by
// task, so it touches only the part of the plan it reaches.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTLink.h"
#include "kernel/KTObject.h"
#include "kernel/KTProject.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"

#include <memory>
#include <set>
#include <unordered_map>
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

protected:
    std::unique_ptr<ISUProp> CreateProp() const override {
        return std::make_unique<CKTLinkCycleCheckerExProp>();
    }

private:
    void FlushKernelBus();
    // The successors of every predecessor, read from the live list of links.
    std::unordered_map<CKTTask*, std::vector<CKTTask*>> CollectSuccessors();
};
