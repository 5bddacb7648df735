/*
 * Keeps a project's dates and texts in a record, and its outline in a plain pointer beside it.
 * Getters read the record directly, while setters pass to the project manager, which compares,
 * stores and fires the event. The name is the exception: it is read from the outline's summary
 * task. Loading takes two steps, as Read only notes which outline the record names and EndRead
 * makes it the project's own.
 */
#include "kernel/KTProject.h"

#include "kernel/KTDefValues.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <cmath>

CKTProject::CKTProject(CKTKernel** kernelCell) : CKTTreeItemObject(kernelCell) {}

std::unique_ptr<ISUProp> CKTProject::CreateProp() const {
    return std::make_unique<CKTProjectProp>();
}

// For reading only; changes go through EditProp. The result may be null, so the getters fall back
// to 0.0 or an empty text.
const CKTProjectProp* CKTProject::Prop() {
    return static_cast<const CKTProjectProp*>(ReadCurrentProp());
}

CKTProjectProp* CKTProject::EditProp() {
    return static_cast<CKTProjectProp*>(GetCurrentProp());
}

CKTProjectManager* CKTProject::GetProjectManager() {
    return GetKernel()->GetProjectManager();
}

void CKTProject::Write(IKTKernelStreamWrite& stream) {
    const CKTProjectProp* prop = Prop();
    const CKTProjectProp record = prop != nullptr ? *prop : CKTProjectProp();
    // Clipboard data carries no outline: the paste builds one.
    if (!stream.IsClipboard()) {
        CKTObjectPtrT<CKTTreeItemManager>(m_outline).Write(stream);
    }
    // Finish comes before start, then author, company and name. Read takes the fields in this same
    // order, so both must change together.
    stream.WriteDouble(record.finishDate);
    stream.WriteDouble(record.startDate);
    stream.WriteString(record.author);
    stream.WriteString(record.company);
    // The name lives in the summary task; the record's copy stands in while there is none.
    stream.WriteString(GetRootTask() != nullptr ? GetName() : record.name);
}

void CKTProject::Read(IKTKernelStreamRead& stream) {
    CKTProjectProp* prop = EditProp();
    if (prop == nullptr) {
        stream.SetFailed();
        return;
    }
    if (!stream.IsClipboard()) {
        m_readOutline.Read(stream);
    }
    // Filled aside and copied over at the end, so a record that breaks off or holds a bad date
    // leaves the project's present values whole.
    CKTProjectProp read;
    const bool complete = stream.ReadDouble(read.finishDate) && stream.ReadDouble(read.startDate) &&
                          stream.ReadString(read.author) && stream.ReadString(read.company) &&
                          stream.ReadString(read.name);
    if (!complete) {
        return;
    }
    // NaN and infinity fail the stream here, just as the manager's SetDate turns them away.
    if (!std::isfinite(read.finishDate) || !std::isfinite(read.startDate)) {
        stream.SetFailed();
        return;
    }
    *prop = read;
}

bool CKTProject::EndRead(const IKTKernelStreamBase& stream) {
    if (stream.IsClipboard()) {
        return true;
    }
    if (m_readOutline.IsNull()) {
        return false;
    }
    SetOutline(m_readOutline.Get());
    return true;
}

void CKTProject::InitNew() {
    if (CKTProjectManager* projects = GetProjectManager()) {
        projects->AddProject(this);
    }
    if (CKTProjectProp* prop = EditProp()) {
        const double start = GetKernel()->GetDefValues()->GetDefaultStartDate();
        // Stored straight in the record, so the manager's setters and their date events are passed
        // over. Both dates are equal: a new project has no length yet.
        prop->startDate = start;
        prop->finishDate = start;
    }
}

void CKTProject::OnDelete() {
    // The summary task is reached through the outline, so it has to go before the outline is
    // marked deleted.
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
    // A dead project gives an empty name without its outline being asked.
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
    // Null until SetOutline has been called, which happens in EndRead for a loaded project and in
    // the manager's InitNewProject for a new one.
    return m_outline != nullptr ? m_outline->GetRootItem() : nullptr;
}

// Follows outline, root item and task, and gives null where the chain breaks. Write, OnDelete and
// GetName count on that for a project whose outline is not there yet.
CKTTask* CKTProject::GetRootTask() {
    CKTTreeItem* root = GetTreeItem();
    return root != nullptr ? root->GetTask() : nullptr;
}
