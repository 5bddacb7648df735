#pragma once
// Thrown by CArchive: reading past the end of the data, a damaged object stream, an object of
// the wrong class or schema, or reading and writing in the wrong direction.

#include "platform/base/Exception.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,
        readOnly,  // written while loading
        endOfFile, // read past the end of the data
        writeOnly, // read while storing
        badIndex,  // a class or object reference that does not exist
        badClass,  // an unknown class, or an object of another class than asked for
        badSchema, // a stored schema the class does not read
    };

    explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr);
    CString GetMessage() const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);
