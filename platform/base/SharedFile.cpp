/*
 * Keeps a memory file's bytes in a global memory block, so that the finished data can be handed
 * over as a handle. Storage requests arrive through Alloc, Realloc and Free, and the block stays
 * locked while the file uses its address in m_lpBuffer. m_bAutoDelete records ownership: FALSE
 * marks a block given to SetHandle, which Close unlocks but leaves to the caller.
 */
#include "platform/base/SharedFile.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_nSharedGrowBytes(nGrowBytes),
      m_hGlobalMemory(nullptr) {}

CSharedFile::~CSharedFile() {
    // The base class's destructor cannot reach this class's Free any more.
    Close();
}

HGLOBAL CSharedFile::Detach() {
    HGLOBAL block = m_hGlobalMemory;
    const SIZE_T length = m_nFileSize;
    if (block) {
        GlobalUnlock(block);
        // Growth can leave spare bytes at the end: a 4096-byte block holding 100 bytes is cut to
        // 100.
        if (GlobalSize(block) != length && !GlobalReAlloc(block, length, m_nAllocFlags)) {
            GlobalLock(block);
            AfxThrowMemoryException();
        }
    } else {
        block = GlobalAlloc(m_nAllocFlags, 0);
        if (!block) {
            AfxThrowMemoryException();
        }
    }
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_nGrowBytes = m_nSharedGrowBytes;
    m_bAutoDelete = TRUE;
    return block;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
    Close();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
    // A block that cannot be locked gives an empty file.
    m_nBufferSize = m_lpBuffer ? GlobalSize(hGlobalMemory) : 0;
    m_nFileSize = m_nBufferSize;
    m_nPosition = 0;
    m_nGrowBytes = bAllowGrow ? m_nSharedGrowBytes : 0;
    m_bAutoDelete = FALSE;
}

void CSharedFile::Close() {
    if (m_hGlobalMemory && !m_bAutoDelete) {
        if (m_lpBuffer) {
            GlobalUnlock(m_hGlobalMemory);
        }
        // With the handle cleared, Free finds nothing to release during the base class's Close, so
        // the caller's block survives.
        m_hGlobalMemory = nullptr;
        m_lpBuffer = nullptr;
    }
    CMemFile::Close();
    m_nGrowBytes = m_nSharedGrowBytes;
    m_bAutoDelete = TRUE;
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes) {
    if (m_hGlobalMemory) {
        // A received block of 0 bytes has no address yet; it grows in place.
        return Realloc(nullptr, nBytes);
    }
    const HGLOBAL block = GlobalAlloc(m_nAllocFlags, nBytes);
    if (!block) {
        return nullptr;
    }
    m_hGlobalMemory = block;
    return static_cast<BYTE*>(GlobalLock(block));
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
    // A null lpMem comes from Alloc, where there is no lock to undo.
    if (lpMem) {
        GlobalUnlock(m_hGlobalMemory);
    }
    const bool resized = GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags) != nullptr;
    // Locked again even when resizing failed, since the old block still holds the file's data.
    BYTE* address = static_cast<BYTE*>(GlobalLock(m_hGlobalMemory));
    return resized ? address : nullptr;
}

void CSharedFile::Free(BYTE*) {
    if (m_hGlobalMemory) {
        GlobalUnlock(m_hGlobalMemory);
        GlobalFree(m_hGlobalMemory);
        m_hGlobalMemory = nullptr;
    }
}
