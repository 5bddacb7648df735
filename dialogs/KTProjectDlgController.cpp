#include "dialogs/KTProjectDlgController.h"

#include "dialogs/KTProjectDlgDataObject.h"

#include "kernel/KTKernel.h"
#include "kernel/KTKernelEventProject.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/SUUndoObject.h"

CKTProjectDlgController::CKTProjectDlgController(CKTKernel* kernel, CSUUndoManager* undoManager)
    : CKTBaseDlgController_KU(kernel, undoManager) {
    Handle(keProjectDel, &CKTProjectDlgController::OnProjectDeleted);
    for (const CKTKernelEventEnum kind :
         {keProjectUpdateStartDate, keProjectUpdateFinishDate, keProjectUpdateName,
          keProjectUpdateAutor, keProjectUpdateCompany})
        Handle(kind, &CKTProjectDlgController::OnProjectUpdated);
}

CKTProjectDlgDataObject* CKTProjectDlgController::Data() {
    return static_cast<CKTProjectDlgDataObject*>(GetDataObject());
}

void CKTProjectDlgController::SetTargetProject(IKTProject* project) {
    m_target = project;
    if (project != nullptr) {
        LoadFromKernel();
        NotifyListeners();
    }
}

CKTBaseDlgDataObject* CKTProjectDlgController::CreateDataObject() {
    return new CKTProjectDlgDataObject;
}

bool CKTProjectDlgController::IsTargetInvalid() {
    return m_target == nullptr || !IsAlive(m_target);
}

void CKTProjectDlgController::LoadFromKernel() {
    if (m_target == nullptr)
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
    if (IsTargetInvalid())
        m_target = kernel->GetProjectManager()->CreateProject();
    m_target->SetFinishDate(data->GetFinishDate());
    m_target->SetAutor(data->GetAuthor());
    m_target->SetCompany(data->GetCompany());
    m_target->SetName(data->GetName());
    m_target->SetStartDate(data->GetStartDate());
    kernel->EndUpdate();
}

bool CKTProjectDlgController::IsTarget(ISUUndoObject* object) const {
    return m_target != nullptr && dynamic_cast<ISUUndoObject*>(m_target) == object;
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
    m_target = nullptr;
    NotifyListeners();
}

void CKTProjectDlgController::OnProjectDeleted(const CEvent<CKTKernelEventEnum>& event) {
    if (m_target == nullptr ||
        static_cast<const CKTKernelEventProjectDel&>(event).GetProjectId() != m_target->GetId())
        return;
    GetDataObject()->Reset();
    NotifyListeners();
}

void CKTProjectDlgController::OnProjectUpdated(const CEvent<CKTKernelEventEnum>& event) {
    if (m_target == nullptr ||
        static_cast<const CKTKernelEventProject&>(event).GetProject() != m_target)
        return;
    LoadFromKernel();
    NotifyListeners();
}
