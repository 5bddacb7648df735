#pragma once
// A memory file in a global memory block (GlobalMemory.h), for clipboard and drag-and-drop
// data: written by an archive, then detached as a block to hand over, or laid over a block
// that was received.

#include "platform/base/GlobalMemory.h"
#include "platform/base/MemFile.h"

class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // The block, cut to exactly the file's bytes, for the caller to own; the file is empty
    // afterwards. An empty file gives a block of 0 bytes.
    HGLOBAL Detach();
    // Reads the caller's block (its whole size is data); with bAllowGrow writes may grow it.
    // The block stays the caller's.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

    void Close() override;

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    SIZE_T m_nSharedGrowBytes;
    HGLOBAL m_hGlobalMemory;
};
