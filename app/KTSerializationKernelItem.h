#pragma once
// Item 30: the whole kernel as its kernel stream, then the undo depth of the document's undo
// manager (32-bit). On the clipboard it carries the kernel's copy of a selection.

#include "app/KTSerializationItem.h"

class CKTKernel;

class CKTSerializationKernelItem : public IKTSerializationItem {
public:
    static constexpr LONG kId = 30;

    CKTSerializationKernelItem(IKTSerializationManager* manager, CKTKernel* kernel);

    // Kernel data that cannot be read fails the stream; the kernel is then as it was.
    void Serialize(IKTSerializationStream& stream) override;
    // After a load: the table from the file's object ids to the kernel's is dropped.
    void EndSerialize(IKTSerializationStream& stream) override;
    LONG GetId() const override { return kId; }

private:
    CKTKernel* m_kernel;
};
