#pragma once
// What the saved docking layout keeps of one auto-hidden pane: its id, its side, where it
// stood and the flags of its strip, so that the pane hides at the same edge, in the same group
// of strips, when the layout comes back.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CArchive;
class CRXKMDockingControlBar;

struct RXKM_AUTOHIDEBAR_SAVE_INFO {
    RXKM_AUTOHIDEBAR_SAVE_INFO() = default;
    // A copy is not applied yet: it names no pane.
    RXKM_AUTOHIDEBAR_SAVE_INFO(const RXKM_AUTOHIDEBAR_SAVE_INFO& other);
    RXKM_AUTOHIDEBAR_SAVE_INFO& operator=(const RXKM_AUTOHIDEBAR_SAVE_INFO& other);

    // One record of the layout stream; reading refuses an id count larger than the stream.
    void Serialize(CArchive& ar);

    UINT m_nBarID = static_cast<UINT>(-1);
    DWORD m_dwBarAlignment = 0;
    BOOL m_bIsVisible = FALSE;
    std::vector<UINT> m_lstSiblingBars;
    CRect m_rectBar;
    BOOL m_bFirstInGroup = TRUE;
    BOOL m_bLastInGroup = TRUE;
    BOOL m_bActiveInGroup = TRUE;
    CRXKMDockingControlBar* m_pSavedBar = nullptr;
};
