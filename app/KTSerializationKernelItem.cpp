#include "app/KTSerializationKernelItem.h"

#include "app/KTSerializationKernelStreamAdapter.h"
#include "app/KTSerializationStream.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTStreamException.h"
#include "kernel/SUUndoManager.h"

CKTSerializationKernelItem::CKTSerializationKernelItem(IKTSerializationManager* manager,
                                                       CKTKernel* kernel)
    : IKTSerializationItem(manager), m_kernel(kernel) {}

void CKTSerializationKernelItem::Serialize(IKTSerializationStream& stream) {
    CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeFile);
    CSUUndoManager& undo = *m_kernel->GetUndoManager();
    if (stream.IsStoring()) {
        m_kernel->GetObjectManager()->WriteAll(adapter);
        stream.WriteInt32(undo.GetDepth());
        return;
    }
    try {
        m_kernel->GetObjectManager()->ReadAll(adapter);
    } catch (const CKTStreamException&) {
        stream.SetFailed();
        return;
    }
    LONG depth = 0;
    stream.ReadInt32(&depth);
    undo.SetDepth(depth);
}

void CKTSerializationKernelItem::EndSerialize(IKTSerializationStream& stream) {
    if (!stream.IsStoring()) {
        m_kernel->GetObjectManager()->ClearRemap();
    }
}
