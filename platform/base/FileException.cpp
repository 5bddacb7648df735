/*
 * Sorts system error codes into a small set of causes and words each cause as an English sentence.
 * ThrowOsError derives the cause from the code, while AfxThrowFileException takes a cause its
 * caller has already chosen. The exception keeps both values, but GetMessage looks only at the
 * cause and the file name, so codes that share a cause also share a message.
 */
#include "platform/base/FileException.h"

#include "platform/base/FileApi.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

CString CFileException::GetMessage() const {
    const CString name = m_strFileName.IsEmpty() ? CString(L"an unnamed file") : m_strFileName;
    CString message;
    switch (m_cause) {
    case fileNotFound:
        message.Format(L"%s was not found.", name);
        break;
    case badPath:
        message.Format(L"%s contains an invalid path.", name);
        break;
    case tooManyOpenFiles:
        message.Format(L"%s could not be opened because there are too many open files.", name);
        break;
    case accessDenied:
        message.Format(L"Access to %s was denied.", name);
        break;
    case invalidFile:
        message.Format(L"An invalid file handle was used with %s.", name);
        break;
    case badSeek:
        message.Format(L"An error occurred while setting the file position of %s.", name);
        break;
    case hardIO:
        message.Format(L"A hardware error occurred while accessing %s.", name);
        break;
    case sharingViolation:
    case lockViolation:
        message.Format(L"%s is in use.", name);
        break;
    case diskFull:
        message.Format(L"The disk is full while writing %s.", name);
        break;
    case endOfFile:
        message.Format(L"An attempt was made to access %s past its end.", name);
        break;
    // Also reached by none, removeCurrentDir and directoryFull, which have no sentence of their
    // own.
    default:
        message.Format(L"An unexpected error occurred while accessing %s.", name);
        break;
    }
    return message;
}

// Several codes may fold into one cause, so the exact reason survives only in m_lOsError. The
// mapping never yields lockViolation, removeCurrentDir or directoryFull; those arise only when a
// caller passes them as the cause.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    // A name that is already taken counts as refused access: ERROR_FILE_EXISTS (80) ends up as
    // "Access to ... was denied."
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return hardIO;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName) {
    throw CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName) {
    throw CFileException(cause, lOsError, lpszFileName);
}
