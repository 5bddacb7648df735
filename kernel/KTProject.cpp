#include "kernel/KTProject.h"

#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

CKTProject::CKTProject(CKTKernel** kernelCell) : CKTTreeItemObject(kernelCell) {}

std::unique_ptr<ISUProp> CKTProject::CreateProp() const {
    return std::make_unique<CKTProjectProp>();
}

const CKTProjectProp* CKTProject::Prop() {
    return static_cast<const CKTProjectProp*>(ReadCurrentProp());
}

CKTProjectProp* CKTProject::EditProp() {
    return static_cast<CKTProjectProp*>(GetCurrentProp());
}

CKTProjectManager* CKTProject::GetProjectManager() {
    return GetKernel()->GetProjectManager();
}

void CKTProject::Write(IKTKernelStreamWrite& /*stream*/) {}

void CKTProject::Read(IKTKernelStreamRead& /*stream*/) {}

void CKTProject::InitNew() {
    if (CKTProjectManager* projects = GetProjectManager()) {
        projects->AddProject(this);
    }
    if (CKTProjectProp* prop = EditProp()) {
        const double start = GetKernel()->GetDefValues()->GetDefaultStartDate();
        prop->startDate = start;
        prop->finishDate = start;
    }
}

void CKTProject::OnDelete() {
    if (CKTTask* root = GetRootTask()) {
        root->Delete();
    }
    if (m_outline != nullptr) {
        m_outline->MarkDeleted();
    }
}

IKTTreeItemManager* CKTProject::GetTreeItemManager() {
    return m_outline;
}

void CKTProject::SetStartDate(double date) {
    GetProjectManager()->SetStartDate(this, date);
}

double CKTProject::GetStartDate() {
    const CKTProjectProp* prop = Prop();
    return prop != nullptr ? prop->startDate : 0.0;
}

void CKTProject::SetFinishDate(double date) {
    GetProjectManager()->SetFinishDate(this, date);
}

double CKTProject::GetFinishDate() {
    const CKTProjectProp* prop = Prop();
    return prop != nullptr ? prop->finishDate : 0.0;
}

void CKTProject::SetName(const std::wstring& name) {
    GetProjectManager()->SetName(this, name);
}

std::wstring CKTProject::GetName() {
    CKTTask* root = IsDead() ? nullptr : GetRootTask();
    return root != nullptr ? root->GetName() : std::wstring();
}

void CKTProject::SetAutor(const std::wstring& author) {
    GetProjectManager()->SetAutor(this, author);
}

std::wstring CKTProject::GetAutor() {
    const CKTProjectProp* prop = Prop();
    return prop != nullptr ? prop->author : std::wstring();
}

void CKTProject::SetCompany(const std::wstring& company) {
    GetProjectManager()->SetCompany(this, company);
}

std::wstring CKTProject::GetCompany() {
    const CKTProjectProp* prop = Prop();
    return prop != nullptr ? prop->company : std::wstring();
}

int CKTProject::GetIndex() {
    return GetProjectManager()->IndexOf(this);
}

IKTTask* CKTProject::GetObject() {
    return GetRootTask();
}

CKTTreeItem* CKTProject::GetTreeItem() {
    return m_outline != nullptr ? m_outline->GetRootItem() : nullptr;
}

CKTTask* CKTProject::GetRootTask() {
    CKTTreeItem* root = GetTreeItem();
    return root != nullptr ? root->GetTask() : nullptr;
}
