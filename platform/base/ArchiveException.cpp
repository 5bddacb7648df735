/*
 * Turns the cause code kept in a CArchiveException into an English message, and offers one
 * function that throws it.
 */
#include "platform/base/ArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

CString CArchiveException::GetMessage() const {
    switch (m_cause) {
    case readOnly:
        return CString(L"Tried to write to an archive opened for loading.");
    case endOfFile:
        return CString(L"Reached the end of the data while reading an object.");
    case writeOnly:
        return CString(L"Tried to read from an archive opened for storing.");
    case badIndex:
        return CString(L"The archived data has an invalid format.");
    case badClass:
        return CString(L"An archived object is of an unexpected class.");
    case badSchema:
        return CString(L"An archived object has a version this program cannot read.");
    // none, genericException and values outside the enum all end up here.
    default:
        return CString(L"An unexpected error occurred while reading or writing an archive.");
    }
}

// Throws by value, so a handler written for a pointer to CArchiveException would not match.
void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName) {
    throw CArchiveException(cause, lpszArchiveName);
}
