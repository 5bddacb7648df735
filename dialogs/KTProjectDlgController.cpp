/*
 * Copies one project's five fields between the kernel and the dialog's data object, and keeps both
 * in step while kernel events or undo change the project. The target is held as a pointer together
 * with its id, so that loading and undo handling can look the id up and compare before the pointer
 * is used. Loading fills the data object, and the callers then notify the listeners. Applying runs
 * between BeginUpdate and EndUpdate and first makes a project when the target is no longer valid.
 */
#include "dialogs/KTProjectDlgController.h"

#include "dialogs/KTProjectDlgDataObject.h"

#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventProject.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/SUUndoObject.h"

CKTProjectDlgController::CKTProjectDlgController(CKTKernel* kernel, CSUUndoManager* undoManager)
    : CKTBaseDlgController_KU(kernel, undoManager) {
    // Deletion has a handler of its own because its event is matched by project id, while the
    // update events are matched by project pointer.
    Handle(keProjectDel, &CKTProjectDlgController::OnProjectDeleted);
    for (const CKTKernelEventEnum kind :
         {keProjectUpdateStartDate, keProjectUpdateFinishDate, keProjectUpdateName,
          keProjectUpdateAutor, keProjectUpdateCompany})
        Handle(kind, &CKTProjectDlgController::OnProjectUpdated);
}

CKTProjectDlgDataObject* CKTProjectDlgController::Data() {
    return static_cast<CKTProjectDlgDataObject*>(GetDataObject());
}

// Pointer and id change together here; -1 is the id that goes with no project.
void CKTProjectDlgController::SetTarget(IKTProject* project) {
    m_target = project;
    m_targetId = project != nullptr ? project->GetId() : -1;
}

// A null project just drops the target: the data object keeps its values and the listeners hear
// nothing.
void CKTProjectDlgController::SetTargetProject(IKTProject* project) {
    SetTarget(project);
    if (project != nullptr) {
        LoadFromKernel();
        NotifyListeners();
    }
}

CKTBaseDlgDataObject* CKTProjectDlgController::CreateDataObject() {
    return new CKTProjectDlgDataObject;
}

bool CKTProjectDlgController::IsTargetInvalid() {
    return !IsKeptAlive(m_target, m_targetId);
}

void CKTProjectDlgController::LoadFromKernel() {
    // The pointer is compared with what the id finds before it is dereferenced, so a project gone
    // from the kernel leaves the data object as it was.
    if (m_target == nullptr || Find<IKTProject>(m_targetId) != m_target)
        return;
    CKTProjectDlgDataObject* data = Data();
    data->SetAuthor(m_target->GetAutor());
    data->SetCompany(m_target->GetCompany());
    data->SetFinishDate(m_target->GetFinishDate());
    data->SetName(m_target->GetName());
    data->SetStartDate(m_target->GetStartDate());
}

void CKTProjectDlgController::ApplyToKernel() {
    CKTKernel* kernel = GetKernel();
    CKTProjectDlgDataObject* data = Data();
    kernel->BeginUpdate();
    // This comes after BeginUpdate so that creation and the field changes fall into the same
    // update. The new project becomes the target, so a later apply edits it for as long as it
    // stays valid.
    if (IsTargetInvalid())
        SetTarget(kernel->GetProjectManager()->CreateProject());
    m_target->SetFinishDate(data->GetFinishDate());
    m_target->SetAutor(data->GetAuthor());
    m_target->SetCompany(data->GetCompany());
    m_target->SetName(data->GetName());
    m_target->SetStartDate(data->GetStartDate());
    // A project without tasks shows its root task's own dates on its row: the task starts with
    // the project, as its first task will.
    IKTTreeItem* root = m_target->GetTreeItemManager()->GetRoot();
    if (root != nullptr && root->GetChildCount() == 0)
        root->GetObject()->SetStartDate(data->GetStartDate());
    kernel->EndUpdate();
}

bool CKTProjectDlgController::IsTarget(ISUUndoObject* object) const {
    IKTProject* current = Find<IKTProject>(m_targetId);
    // The project is cast to the undo interface before comparing, because two base interfaces of
    // one object may have different addresses.
    return current != nullptr && current == m_target &&
           dynamic_cast<ISUUndoObject*>(current) == object;
}

void CKTProjectDlgController::OnObjectChanged(ISUUndoObject* object) {
    if (!IsTarget(object))
        return;
    LoadFromKernel();
    NotifyListeners();
}

void CKTProjectDlgController::OnObjectVanished(ISUUndoObject* object) {
    if (!IsTarget(object))
        return;
    GetDataObject()->Reset();
    SetTarget(nullptr);
    NotifyListeners();
}

// Unlike OnObjectVanished, this keeps the pointer and id, so IsTarget can recognise the same
// project if undo brings it back.
void CKTProjectDlgController::OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event) {
    if (m_target == nullptr ||
        static_cast<const CKTKernelEventProjectDel&>(event).GetProjectId() != m_targetId)
        return;
    GetDataObject()->Reset();
    NotifyListeners();
}

void CKTProjectDlgController::OnProjectUpdated(const CEvent<CKTKernelEventEnum>& event) {
    if (m_target == nullptr ||
        static_cast<const CKTKernelEventProject&>(event).GetProject() != m_target)
        return;
    // Any one of the five update events reloads all five fields, so a changed name also overwrites
    // a company held in the data object.
    LoadFromKernel();
    NotifyListeners();
}
