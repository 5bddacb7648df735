/*
 * Supplies the messages of the class library's exceptions and the functions that throw them. Each
 * class overrides GetMessage, and both GetErrorMessage and what() go through that virtual call, so
 * a derived class need only supply its text.
 */
#include "platform/base/Exception.h"

#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    if (pnHelpContext) {
        *pnHelpContext = 0;
    }
    if (!lpszError || nMaxError == 0) {
        return FALSE;
    }
    const CString message = GetMessage();
    // One place is kept for the terminator: with room for 5, "Out of memory." is cut to "Out ".
    const std::size_t count =
        std::min(static_cast<std::size_t>(message.GetLength()), std::size_t{nMaxError} - 1);
    std::wmemcpy(lpszError, message.GetString(), count);
    lpszError[count] = L'\0';
    return TRUE;
}

CString CException::GetMessage() const {
    return CString(L"An unexpected error occurred.");
}

const char* CException::what() const noexcept {
    try {
        // The text is kept in the object because the caller gets a bare pointer, which holds until
        // the next what() or the object's end. Building it may throw, which a noexcept function
        // must not let out.
        m_what = platform::WideToUtf8(GetMessage().Str());
    } catch (...) {
        return "exception";
    }
    return m_what.c_str();
}

CString CMemoryException::GetMessage() const {
    return CString(L"Out of memory.");
}

CString CNotSupportedException::GetMessage() const {
    return CString(L"The operation is not supported.");
}

CString CResourceException::GetMessage() const {
    return CString(L"A required resource was unavailable.");
}

void AfxThrowMemoryException() {
    throw CMemoryException();
}

void AfxThrowNotSupportedException() {
    throw CNotSupportedException();
}

void AfxThrowResourceException() {
    throw CResourceException();
}
