#include "kernel/AssignmentAlgFull.h"

#include "kernel/KTTreeItem.h"

bool CAssignmentAlgByTask::Matches(CKTAssignment& assignment) const {
    const IKTTask* task = assignment.GetTask();
    return m_task != nullptr && task == m_task;
}

bool CAssignmentAlgByResource::Matches(CKTAssignment& assignment) const {
    const IKTResource* resource = assignment.GetResource();
    return m_resource != nullptr && resource == m_resource;
}

bool CAssignmentAlgByProject::Matches(CKTAssignment& assignment) const {
    CKTTask* task = assignment.GetTask();
    if (task == nullptr || m_project == nullptr) {
        return false;
    }
    // A task reaches a project through its own item or, where its project is inserted into
    // the given one, through a mirror.
    IKTTreeItem* item = task->FindTreeItem(m_project);
    return item != nullptr && (m_includeInserted || item == task->GetTreeItem());
}
