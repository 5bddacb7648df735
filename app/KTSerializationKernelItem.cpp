/*
 * Moves the kernel's objects and the undo depth between the kernel and a typed stream. Each
 * transfer builds a short-lived adapter over the stream, hands it to the kernel's object manager
 * and lets the adapter batch the values. Adapter and stream share one position, so the adapter
 * must be flushed before the stream is used directly. Load failures end up as the stream's failed
 * state, which the container checks after each item.
 */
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
        // Held numbers must reach the stream before the depth is written directly. Left to the
        // adapter's destructor, the last block would land after the depth.
        adapter.Flush();
        stream.WriteInt32(undo.GetDepth());
        return;
    }
    try {
        m_kernel->GetObjectManager()->ReadAll(adapter);
    } catch (const CKTStreamException&) {
        stream.SetFailed();
        return;
    }
    // Tells the stream how many peeked bytes were decoded; without this, ReadInt32 would start
    // again at bytes the kernel has already used.
    adapter.Flush();
    LONG depth = 0;
    stream.ReadInt32(&depth);
    // 0 or less leaves the depth as it is; more versions than anyone steps back through can
    // only be damage.
    if (depth > kMaxUndoDepth) {
        // A depth of 10000 passes and 10001 fails, at a point where ReadAll has already run.
        stream.SetFailed();
        return;
    }
    undo.SetDepth(depth);
}

void CKTSerializationKernelItem::EndSerialize(IKTSerializationStream& stream) {
    if (!stream.IsStoring()) {
        m_kernel->GetObjectManager()->ClearRemap();
    }
}

void CKTSerializationKernelItem::CopyProjects(IKTSerializationStream& stream,
                                              const std::vector<IKTProject*>& projects, LONG a,
                                              LONG b, LONG /*c*/) {
    // No explicit Flush is needed: the adapter's destructor hands on the rest at return, before
    // the container writes the next item's id.
    CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeClipboard);
    m_kernel->GetObjectManager()->CopySelection(adapter, projects, a != 0, b != 0);
}

void CKTSerializationKernelItem::CopyResources(IKTSerializationStream& stream,
                                               const std::vector<IKTResource*>& resources) {
    CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeClipboard);
    m_kernel->GetObjectManager()->CopyResources(adapter, resources);
}

void CKTSerializationKernelItem::CopyTasks(IKTSerializationStream& stream,
                                           const std::vector<IKTTreeItem*>& items, LONG a, LONG b,
                                           LONG /*c*/) {
    CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeClipboard);
    m_kernel->GetObjectManager()->CopyTreeItems(adapter, items, a != 0, b != 0);
}

bool CKTSerializationKernelItem::Paste(IKTSerializationStream& stream, const PasteTarget& target) {
    CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeClipboard);
    if (m_kernel->GetObjectManager()->Paste(adapter, target)) {
        return true;
    }
    stream.SetFailed();
    return false;
}
