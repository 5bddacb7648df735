/*
 * Ties a kernel object to its manager's table from registration to destruction, and puts its id
 * ahead of its record in streams.
 */
#include "kernel/KTObject.h"

#include "kernel/KTKernel.h"
#include "kernel/KTKernelStreamRead.h"
#include "kernel/KTKernelStreamWrite.h"
#include "kernel/KTObjectManager.h"

CKTObject::CKTObject(CKTKernel** kernelCell) : m_kernelCell(kernelCell) {}

CKTObject::~CKTObject() {
    if (m_objectManager != nullptr) {
        m_objectManager->RemoveObject(this);
    }
}

bool CKTObject::IsKindOf(kt_classid classId) const {
    return classId == kt_cid_none || classId == GetClassId();
}

void CKTObject::Register(CKTObjectManager* manager) {
    // A repeated call changes nothing, so an object keeps its first id and manager.
    if (manager == nullptr || m_objectManager != nullptr) {
        return;
    }
    m_objectManager = manager;
    m_id = manager->TakeNextId();
    manager->AddObject(this);
}

void CKTObject::WriteObject(IKTKernelStreamWrite& stream) {
    stream.WriteLong(m_id);
    Write(stream);
}

void CKTObject::ReadObject(IKTKernelStreamRead& stream) {
    // The id is read even when no load runs, so that Read starts at the record. The object keeps
    // its own id: 40 read into object 7 records 40 -> 7.
    LONG streamId = -1;
    // Equal ids are recorded too: a paste resolves references through the table alone.
    if (stream.ReadLong(streamId) && m_objectManager != nullptr && m_objectManager->IsLoading()) {
        m_objectManager->AddRemap(streamId, m_id);
    }
    Read(stream);
}

CSUUndoManager* CKTObject::UndoManagerOf(CKTKernel** kernelCell) {
    return (*kernelCell)->GetUndoManager();
}
