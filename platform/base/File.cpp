/*
 * Wraps a file handle in an object and turns the failures of the handle calls into CFileException.
 * Open or a constructor sets the handle, the other operations work at the handle's own file
 * position, and Close or Abort gives it up. m_bCloseOnDelete records whether the destructor has to
 * close the handle, and m_strFileName goes into the exceptions.
 */
#include "platform/base/File.h"

#include "platform/base/FileApi.h"
#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"
#include "platform/base/Paths.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags)
    : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE) {
    // Open reports through the object instead of throwing, so its error is collected here and
    // thrown on.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        throw error;
    }
}

CFile::~CFile() {
    // The destructor uses Abort because Close can throw.
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) {
        Abort();
    }
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Opening again first closes the handle held so far, even one the caller supplied, and ignores
    // any error from that.
    if (m_hFile != INVALID_HANDLE_VALUE) {
        Abort();
    }
    m_strFileName = lpszFileName;
    DWORD access = GENERIC_READ;
    // The low two bits choose the access, and any value but write or read-write means reading. Of
    // the other flags only modeCreate and modeNoTruncate have an effect here.
    switch (nOpenFlags & 3) {
    case modeWrite:
        access = GENERIC_WRITE;
        break;
    case modeReadWrite:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        break;
    }
    DWORD disposition = OPEN_EXISTING;
    if (nOpenFlags & modeCreate) {
        // modeNoTruncate counts only together with modeCreate: the pair opens an existing file
        // with its contents kept, modeCreate alone empties it.
        disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    }
    const HANDLE handle =
        CreateFileW(lpszFileName, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Fetched first, before building the exception can disturb the last error.
        const auto error = static_cast<LONG>(GetLastError());
        if (pError) {
            *pError =
                CFileException(CFileException::OsErrorToException(error), error, lpszFileName);
        }
        return FALSE;
    }
    m_hFile = handle;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::ThrowLastError() const {
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER position{};
    if (!SetFilePointerEx(m_hFile, LARGE_INTEGER{.QuadPart = 0}, &position, FILE_CURRENT)) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    LARGE_INTEGER position{};
    if (nFrom > end) {
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    }
    if (!SetFilePointerEx(m_hFile, LARGE_INTEGER{.QuadPart = lOff}, &position, nFrom)) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(m_hFile, &size)) {
        ThrowLastError();
    }
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    const ULONGLONG position = GetPosition();
    // The end of the file is set at the current position, so the position has to move there first.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile)) {
        ThrowLastError();
    }
    // Puts the position back, but not beyond the new end: from position 100, a new length of 40
    // leaves it at 40 and a length of 200 leaves it at 100.
    Seek(static_cast<LONGLONG>(std::min(position, dwNewLen)), begin);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0) {
        return 0;
    }
    DWORD read = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr)) {
        ThrowLastError();
    }
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) {
        return;
    }
    DWORD written = 0;
    // The count needs no check, since WriteFile succeeds only when all bytes are written.
    if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr)) {
        ThrowLastError();
    }
}

void CFile::Flush() {
    if (m_hFile != INVALID_HANDLE_VALUE && !FlushFileBuffers(m_hFile)) {
        ThrowLastError();
    }
}

void CFile::Close() {
    // The members are reset before the handle is closed, so that if closing fails and throws, the
    // object is already empty and the destructor does not close the same handle again.
    const HANDLE handle = m_hFile;
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
    if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle)) {
        ThrowLastError();
    }
}

void CFile::Abort() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
    return CString(PathFindFileNameW(m_strFileName));
}

CString CFile::GetFileTitle() const {
    // The title is the stem of the stored path as SplitFilePath divides it.
    return CString(platform::SplitFilePath(m_strFileName.Str()).stem);
}

void CFile::Remove(LPCWSTR lpszFileName) {
    if (!DeleteFileW(lpszFileName)) {
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
    }
}

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName) {
    if (!MoveFileW(lpszOldName, lpszNewName)) {
        // The exception names the old path, whichever of the two caused the failure.
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
    }
}
