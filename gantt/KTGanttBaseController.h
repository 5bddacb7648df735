#pragma once
// How both Gantt controllers follow the kernel and undo: the objects a batch or an undo step
// touched are collected one by one and applied to the view once, at the end.

#include "kernel/KTInterfacesFwd.h"

class ISUUndoObject;

class CKTGanttBaseController {
public:
    virtual ~CKTGanttBaseController() = default;
    virtual void OnTaskChanged(IKTTask* task) = 0;
    virtual void OnTreeItemChanged(IKTTreeItem* item) = 0;
    virtual void OnTreeItemAdded(IKTTreeItem* item) = 0;
    virtual void OnTreeItemDeleted(IKTTreeItem* item) = 0;
    virtual void BeginChanges() = 0;
    // An undone or redone object that is neither a task nor an outline item; `kind` is the
    // undo manager's change kind.
    virtual void OnObjectChanged(ISUUndoObject* /*object*/, int /*kind*/) {}
    virtual void ApplyChanges() = 0;
    virtual void AfterChanges() {}
};
