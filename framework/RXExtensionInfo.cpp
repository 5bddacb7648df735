/*
 * Links a new entry in front of an existing list and, on destruction, deletes the entries that
 * follow.
 */
#include "framework/RXExtensionInfo.h"

CRXExtensionInfo::CRXExtensionInfo(LONG formatId, const char* extension, LONG typeCode, BYTE import,
                                   BYTE exportFlag, CRXExtensionInfo* next)
    : m_extension(extension != nullptr ? extension : ""), m_typeCode(typeCode), m_import(import),
      m_export(exportFlag), m_formatId(formatId), m_next(next) {
    if (m_next != nullptr) {
        m_next->m_previous = this;
    }
}

CRXExtensionInfo::~CRXExtensionInfo() {
    if (m_previous != nullptr) {
        m_previous->m_next = nullptr;
    }
    if (m_next != nullptr) {
        // The back link is cut first, so that the next entry's destructor does not write to this
        // one while it is being destroyed.
        m_next->m_previous = nullptr;
        delete m_next;
    }
}
