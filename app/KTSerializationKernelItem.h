#pragma once
// Item 30: the whole kernel as its kernel stream, then the undo depth of the document's undo
// manager (32-bit). On the clipboard it carries the kernel's copy of a selection.

#include "app/KTSerializationItem.h"

class CKTKernel;

class CKTSerializationKernelItem : public IKTSerializationItem {
public:
    static constexpr LONG kId = 30;
    // The most versions a file may ask the undo history to keep: far more steps back than
    // anyone takes.
    static constexpr LONG kMaxUndoDepth = 10000;

    CKTSerializationKernelItem(IKTSerializationManager* manager, CKTKernel* kernel);

    // Kernel data that cannot be read fails the stream; the kernel is then as it was.
    void Serialize(IKTSerializationStream& stream) override;
    // After a load: the table from the file's object ids to the kernel's is dropped.
    void EndSerialize(IKTSerializationStream& stream) override;
    // The kernel's copy of the selection, as clipboard data. The kernel takes two flags:
    // with assignments (a) and with links (b); c has no meaning there.
    void CopyProjects(IKTSerializationStream& stream, const std::vector<IKTProject*>& projects,
                      LONG a, LONG b, LONG c) override;
    void CopyResources(IKTSerializationStream& stream,
                       const std::vector<IKTResource*>& resources) override;
    void CopyTasks(IKTSerializationStream& stream, const std::vector<IKTTreeItem*>& items, LONG a,
                   LONG b, LONG c) override;
    bool Paste(IKTSerializationStream& stream, const PasteTarget& target) override;
    LONG GetId() const override { return kId; }

private:
    CKTKernel* m_kernel;
};
