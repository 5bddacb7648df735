/*
 * Keeps a file's contents in one memory block that grows in steps. The position may lie past the
 * length, but the length never exceeds the block's size. Write and SetLength get room from
 * GrowFile before touching the block, and clear gaps with ZeroFrom. m_bAutoDelete tells whether
 * the block is freed here or belongs to the caller of Attach.
 */
#include "platform/base/MemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0),
      m_lpBuffer(nullptr), m_bAutoDelete(TRUE) {}

// The delegated constructor must run first, because Attach tests the old buffer pointer.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
    if (m_lpBuffer && m_bAutoDelete) {
        Free(m_lpBuffer);
    }
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    if (m_lpBuffer && m_bAutoDelete) {
        Free(m_lpBuffer);
    }
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    // Without a growth step the block counts as existing data: 100 bytes give a fixed maximum
    // length of 100. With a step it is empty room, and the length starts at 0.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nPosition = 0;
    m_bAutoDelete = FALSE;
}

// The caller now owns the block. The length is reset too, so it must be asked for beforehand.
BYTE* CMemFile::Detach() {
    BYTE* block = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return block;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG base = 0;
    if (nFrom == current) {
        base = static_cast<LONGLONG>(m_nPosition);
    } else if (nFrom == end) {
        base = static_cast<LONGLONG>(m_nFileSize);
    } else if (nFrom != begin) {
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    }
    LONGLONG position = 0;
    // A position past the end is accepted and allocates nothing until a write.
    if (__builtin_add_overflow(base, lOff, &position) || position < 0) {
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    }
    m_nPosition = static_cast<SIZE_T>(position);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    const auto length = static_cast<SIZE_T>(dwNewLen);
    if (length > m_nBufferSize) {
        GrowFile(length);
    }
    // m_nFileSize must still be the old length here. Bytes cut off by an earlier shrink are
    // cleared, so they do not reappear on growth.
    ZeroFrom(m_nFileSize, length);
    if (length < m_nPosition) {
        m_nPosition = length;
    }
    m_nFileSize = length;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0 || m_nPosition >= m_nFileSize) {
        return 0;
    }
    const SIZE_T count = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, count);
    m_nPosition += count;
    return static_cast<UINT>(count);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) {
        return;
    }
    if (m_nPosition > std::numeric_limits<SIZE_T>::max() - nCount) {
        AfxThrowMemoryException();
    }
    const SIZE_T end = m_nPosition + nCount;
    if (end > m_nBufferSize) {
        GrowFile(end);
    }
    // Fills the gap after a seek past the end: with length 4 and position 10, bytes 4 to 9 become
    // 0, and writing 3 bytes makes the length 13.
    ZeroFrom(m_nFileSize, m_nPosition);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    if (m_nPosition > m_nFileSize) {
        m_nFileSize = m_nPosition;
    }
}

void CMemFile::Close() {
    if (m_lpBuffer && m_bAutoDelete) {
        Free(m_lpBuffer);
    }
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
}

void CMemFile::Abort() {
    Close();
}

BYTE* CMemFile::Alloc(SIZE_T nBytes) {
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem) {
    std::free(lpMem);
}

void CMemFile::GrowFile(SIZE_T dwNewLen) {
    if (dwNewLen <= m_nBufferSize) {
        return;
    }
    if (m_nGrowBytes == 0) {
        AfxThrowMemoryException();
    }
    // Rounds up to whole steps: 1500 bytes with a step of 1024 give 2 steps, so 2048 bytes.
    const SIZE_T steps = (dwNewLen + m_nGrowBytes - 1) / m_nGrowBytes;
    const SIZE_T size = steps * m_nGrowBytes;
    // Kept in a local because a failed realloc leaves the old block allocated; the members then
    // still describe it when the exception is thrown.
    BYTE* block = m_lpBuffer ? Realloc(m_lpBuffer, size) : Alloc(size);
    if (!block) {
        AfxThrowMemoryException();
    }
    m_lpBuffer = block;
    m_nBufferSize = size;
}

void CMemFile::ZeroFrom(SIZE_T nFirst, SIZE_T nEnd) {
    if (nEnd > nFirst) {
        std::memset(m_lpBuffer + nFirst, 0, nEnd - nFirst);
    }
}
