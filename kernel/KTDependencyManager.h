#pragma once
// Answers which tasks depend on a task: the tasks the task manager reschedules after the task
// changed. They are the successors of its links (a successor phase stands for every task below
// it that is not a phase) and the tasks above each of its outline items: its own parent's and,
// for a task shown in other projects through inserted projects, the parents of its mirrors.
// The answers are computed on demand from the live outline; the manager keeps no data.

#include "kernel/KTObject.h"
#include "kernel/SUProp.h"
#include "kernel/SUUndoObjectBase.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class CKTTask;
class CKTTreeItem;

struct CKTDependency {
    CKTTask* task = nullptr;
    // The link's type for a predecessor; -1 for a dependent.
    int type = -1;
    // The id of the link a predecessor comes through; -1 for a dependent.
    LONG link = -1;
    // The link's lag in days for a predecessor; 0 for a dependent.
    double lag = 0.0;
};

using CKTDependencyList = std::vector<CKTDependency>;

struct CKTDependencyManagerProp : CSUPropT<CKTDependencyManagerProp> {
    bool operator==(const CKTDependencyManagerProp&) const { return true; }
};

class CKTDependencyManager : public CKTObject, public CSUUndoObjectBase {
public:
    explicit CKTDependencyManager(CKTKernel** kernelCell);

    kt_classid GetClassId() const override { return kt_cid_dependency_manager; }
    // Nothing is stored.
    void Write(IKTKernelStreamWrite& /*stream*/) override {}
    void Read(IKTKernelStreamRead& /*stream*/) override {}

    // Appends the task's predecessors: the links whose successor is the task, or a phase the
    // task lies below in the phase's own project. Answers the list's length.
    int CollectPredecessors(CKTTask* task, CKTDependencyList& list);
    // Appends the task's dependents to the list and answers the list's length. The same task
    // can appear more than once. A successor `firstTime` turns down adds nothing: a walk that
    // already added what a successor brings (itself, or the tasks below it when it is a phase)
    // skips it so, without a look at its outline.
    int CollectDependents(CKTTask* task, CKTDependencyList& list,
                          const std::function<bool(CKTTask*)>& firstTime = {});
    // Appends every task below the phase's own item that is not a phase, the tasks of inserted
    // projects included, in pre-order.
    static void CollectTasksBelowPhase(CKTTask* phase, CKTDependencyList& list);
    // Whether the task of the item, or of an item above it, is the end of a link: whether a
    // link binds what hangs at the item. Whether those tasks are phases is not asked, for a
    // parent that has just lost its last child was one until then.
    bool HasLinkedTaskAtOrAbove(CKTTreeItem* item);

protected:
    std::unique_ptr<ISUProp> CreateProp() const override {
        return std::make_unique<CKTDependencyManagerProp>();
    }
};
