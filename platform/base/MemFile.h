#pragma once
// A file in memory. A growing memory file allocates its block itself in steps of the grow size
// (with malloc, so a detached block is released with free). A memory file over a caller's
// block with a grow size of 0 holds the block's bytes as its data and cannot grow: writing
// past its end throws CMemoryException; with a grow size the block starts empty and grows by
// realloc, so it must come from malloc. Gaps left by seeking past the end read as zeros.

#include "platform/base/File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // A block attached by the caller stays the caller's: it is never freed by the file.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the block over (GetLength tells how many bytes are data) and leaves the file empty.
    BYTE* Detach();

    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

protected:
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    // Makes the block hold at least dwNewLen bytes; throws CMemoryException when it cannot.
    void GrowFile(SIZE_T dwNewLen);
    void ZeroFrom(SIZE_T nFirst, SIZE_T nEnd);

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;
};
