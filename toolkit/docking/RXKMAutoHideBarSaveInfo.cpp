/*
 * Copies and streams the saved state of one auto-hidden pane. Serialize writes the fields in a
 * fixed order as plain integers, with the sibling ids led by their count, and reads them back in
 * the same order, so both halves have to change together.
 */
#include "toolkit/docking/RXKMAutoHideBarSaveInfo.h"

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"

RXKM_AUTOHIDEBAR_SAVE_INFO::RXKM_AUTOHIDEBAR_SAVE_INFO(const RXKM_AUTOHIDEBAR_SAVE_INFO& other) {
    *this = other;
}

RXKM_AUTOHIDEBAR_SAVE_INFO&
RXKM_AUTOHIDEBAR_SAVE_INFO::operator=(const RXKM_AUTOHIDEBAR_SAVE_INFO& other) {
    m_nBarID = other.m_nBarID;
    m_dwBarAlignment = other.m_dwBarAlignment;
    m_bIsVisible = other.m_bIsVisible;
    m_lstSiblingBars = other.m_lstSiblingBars;
    m_rectBar = other.m_rectBar;
    m_bFirstInGroup = other.m_bFirstInGroup;
    m_bLastInGroup = other.m_bLastInGroup;
    m_bActiveInGroup = other.m_bActiveInGroup;
    // Cleared even on self-assignment. The declared copy operations suppress the implicit moves,
    // so a std::vector of these records that reallocates clears it too.
    m_pSavedBar = nullptr;
    return *this;
}

void RXKM_AUTOHIDEBAR_SAVE_INFO::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_nBarID) << static_cast<int>(m_dwBarAlignment)
           << static_cast<int>(m_bIsVisible) << static_cast<int>(m_lstSiblingBars.size());
        for (UINT id : m_lstSiblingBars) {
            ar << static_cast<int>(id);
        }
        ar << m_rectBar.left << m_rectBar.top << m_rectBar.right << m_rectBar.bottom;
        ar << static_cast<int>(m_bFirstInGroup) << static_cast<int>(m_bLastInGroup)
           << static_cast<int>(m_bActiveInGroup);
        return;
    }
    int id = 0;
    int alignment = 0;
    int visible = 0;
    int count = 0;
    ar >> id >> alignment >> visible >> count;
    // Each id takes 4 bytes, so a count of 1000 needs a file of at least 4000. The 64-bit product
    // cannot wrap, and a refused count throws before a member has changed.
    if (count < 0 || static_cast<ULONGLONG>(count) * 4 > ar.GetFile()->GetLength()) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    m_nBarID = static_cast<UINT>(id);
    m_dwBarAlignment = static_cast<DWORD>(alignment);
    m_bIsVisible = visible;
    m_lstSiblingBars.clear();
    for (int i = 0; i < count; ++i) {
        int sibling = 0;
        ar >> sibling;
        // -1 is the id of a record not yet filled in: it is read to keep the stream in step, but
        // dropped.
        if (sibling != -1) {
            m_lstSiblingBars.push_back(static_cast<UINT>(sibling));
        }
    }
    ar >> m_rectBar.left >> m_rectBar.top >> m_rectBar.right >> m_rectBar.bottom;
    int first = 0;
    int last = 0;
    int active = 0;
    ar >> first >> last >> active;
    m_bFirstInGroup = first;
    m_bLastInGroup = last;
    m_bActiveInGroup = active;
}
