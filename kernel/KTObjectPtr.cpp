#include "kernel/KTObjectPtr.h"

#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTObjectManager.h"

CKTObjectPtr::CKTObjectPtr(CKTObject* object)
    : m_object(object), m_id(object != nullptr ? object->GetId() : -1) {}

void CKTObjectPtr::EnterForResolution() {
    if (CKTObjectManager* loading = CKTObjectManager::GetLoadingManager()) {
        loading->AddReferenceToResolve(this);
    }
}

void CKTObjectPtr::LeaveResolution() {
    if (CKTObjectManager* loading = CKTObjectManager::GetLoadingManager()) {
        loading->RemoveReferenceToResolve(this);
    }
}

void CKTObjectPtr::ResolveWhileLoading() const {
    if (const CKTObjectManager* loading = CKTObjectManager::GetLoadingManager()) {
        Resolve(*loading);
    }
}

bool CKTObjectPtr::Resolve(const CKTObjectManager& manager) const {
    if (m_object != nullptr || m_id == -1) {
        return true;
    }
    CKTObject* found = manager.FindById(m_id);
    if (found == nullptr || !Accepts(*found)) {
        return false;
    }
    m_object = found;
    m_id = found->GetId();
    return true;
}

void CKTObjectPtr::Write(IKTKernelStreamWrite& stream) const {
    // The id held is the object's (comparisons rely on it too), so a save need not touch every
    // object referenced; only a reference made before its object had an id asks the object.
    stream.WriteLong(m_object != nullptr && m_id == -1 ? m_object->GetId() : m_id);
}

void CKTObjectPtr::Read(IKTKernelStreamRead& stream) {
    LONG id = -1;
    stream.ReadLong(id);
    m_id = id;
    m_object = nullptr;
    // A reference that existed before the load began still needs resolving.
    EnterWhileUnresolved();
}
