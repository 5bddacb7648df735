#include "kernel/KTObjectPtr.h"

#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTObjectManager.h"

// A reference to none has nothing to resolve: reading an id or assigning one enters it.
CKTObjectPtr::CKTObjectPtr() = default;

CKTObjectPtr::CKTObjectPtr(const CKTObjectPtr& other) : m_object(other.m_object), m_id(other.m_id) {
    EnterWhileUnresolved();
}

CKTObjectPtr::CKTObjectPtr(CKTObject* object)
    : m_object(object), m_id(object != nullptr ? object->GetId() : -1) {}

CKTObjectPtr& CKTObjectPtr::operator=(const CKTObjectPtr& other) {
    m_object = other.m_object;
    m_id = other.m_id;
    EnterWhileUnresolved();
    return *this;
}

void CKTObjectPtr::EnterWhileUnresolved() {
    if (m_object == nullptr && m_id != -1) {
        if (CKTObjectManager* loading = CKTObjectManager::GetLoadingManager()) {
            loading->AddReferenceToResolve(this);
        }
    }
}

CKTObjectPtr::~CKTObjectPtr() {
    if (CKTObjectManager* loading = CKTObjectManager::GetLoadingManager()) {
        loading->RemoveReferenceToResolve(this);
    }
}

CKTObject* CKTObjectPtr::Get() const {
    if (m_object == nullptr && m_id != -1) {
        if (const CKTObjectManager* loading = CKTObjectManager::GetLoadingManager()) {
            Resolve(*loading);
        }
    }
    return m_object;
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
