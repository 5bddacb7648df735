#pragma once
// One file extension of a format in the import and export format list: the extension without
// its dot, a four-character type code (nothing reads it), whether the open/import dialog and
// the save/export dialog offer it, and the id of its format. Entries form a doubly linked list
// built from its last entry to its first; destroying an entry destroys the ones after it.

#include "platform/base/WinTypes.h"

#include <string>

class CRXExtensionInfo {
public:
    CRXExtensionInfo(LONG formatId, const char* extension, LONG typeCode, BYTE import,
                     BYTE exportFlag, CRXExtensionInfo* next);
    CRXExtensionInfo(const CRXExtensionInfo&) = delete;
    CRXExtensionInfo& operator=(const CRXExtensionInfo&) = delete;
    virtual ~CRXExtensionInfo();

    const std::string& GetExtension() const { return m_extension; }
    LONG GetTypeCode() const { return m_typeCode; }
    bool IsImport() const { return m_import != 0; }
    bool IsExport() const { return m_export != 0; }
    LONG GetFormatId() const { return m_formatId; }
    CRXExtensionInfo* GetPrevious() const { return m_previous; }
    CRXExtensionInfo* GetNext() const { return m_next; }

private:
    std::string m_extension;
    LONG m_typeCode;
    BYTE m_import;
    BYTE m_export;
    LONG m_formatId;
    CRXExtensionInfo* m_previous = nullptr;
    CRXExtensionInfo* m_next;
};
