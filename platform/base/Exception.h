#pragma once
// The class library's exceptions. They are thrown by value and caught by reference
// (catch (CArchiveException& e)); nothing has to be deleted. Each is also a std::exception
// whose what() is its message in UTF-8.

#include "platform/base/Object.h"
#include "platform/base/String.h"

#include <exception>
#include <string>

class CException : public CObject, public std::exception {
    DECLARE_DYNAMIC(CException)
public:
    // Copies the message into the buffer (cut to fit, always terminated); FALSE when the
    // buffer has no room at all.
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    virtual CString GetMessage() const;
    const char* what() const noexcept override;

protected:
    CException() = default;

private:
    mutable std::string m_what;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CString GetMessage() const override;
};

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CString GetMessage() const override;
};

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CString GetMessage() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
