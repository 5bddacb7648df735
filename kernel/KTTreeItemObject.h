#pragma once
// The base of what an outline item shows and stands for: tasks and projects. An item always
// shows a task; a project stands for the root item of its outline, whose task is the project's
// summary task. These operations connect such an object with its items and their mirrors.

#include "kernel/KTObject.h"
#include "kernel/SUUndoObjectBase.h"

class CKTTask;
class CKTTreeItem;
class IKTProject;
class IKTTask;

class CKTTreeItemObject : public CKTObject, public CSUUndoObjectBase {
public:
    explicit CKTTreeItemObject(CKTKernel** kernelCell);

    // Counts as an outline object (18) besides its own class.
    bool IsKindOf(kt_classid classId) const override;

    bool IsOutlineObject() const { return true; }
    // True for a project and for a project's summary task.
    virtual bool IsProjectItem() = 0;
    // The task shown: the task itself, or a project's summary task.
    virtual IKTTask* GetObject() = 0;
    // The project a project or summary task stands for; null for every other task.
    virtual IKTProject* GetProject() = 0;
    // The object as a task; null for a project.
    virtual CKTTask* AsTask() { return nullptr; }
    // The task's own item, or the root item of a project's outline.
    virtual CKTTreeItem* GetTreeItem() = 0;
    // The mirrors of that item (one for each place where the project is inserted elsewhere);
    // null outside 0 to count - 1.
    CKTTreeItem* GetTreeItemAt(int index);
    int GetTreeItemCount();
};
