#pragma once
// The tab control: a strip of tabs along the top or the bottom edge, the active tab's window
// filling the rest; 3-D tabs that shrink or scroll, flat tabs with arrow buttons, flat tabs
// sharing the strip with a scroll bar. The bodies, and its overrides of the base tab window's
// operations, come with tab windows.

#include "platform/afx/ScrollBar.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKTabButton.h"

#include <vector>

class CDC;
class CRXKMTabInfo;

class CRXKMTabWnd : public CRXKMBaseTabWnd {
public:
    enum Style {
        STYLE_3D = 0,
        STYLE_FLAT = 1,
        STYLE_FLAT_SHARED_HORZ_SCROLL = 2,
        STYLE_3D_SCROLLED = 3
    };

    BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID,
                Location location = LOCATION_BOTTOM, BOOL bCloseBtn = FALSE);
    void SetHideWhenNoTabs(BOOL bHide);
    void SetActiveTabBoldFont(BOOL bIsBold);

    virtual void Draw3DTab(CDC* pDC, CRXKMTabInfo* pTab, BOOL bActive);
    virtual void DrawFlatTab(CDC* pDC, CRXKMTabInfo* pTab, BOOL bActive);

protected:
    BOOL m_bFlat = FALSE;
    BOOL m_bScroll = FALSE;
    BOOL m_bSharedScroll = FALSE;
    BOOL m_bCloseBtn = FALSE;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    CScrollBar m_wndScrollWnd;
    int m_nHorzScrollWidth = 0;
    int m_nScrollBarRight = 0;
    CRect m_rectTabSplitter;
    BOOL m_bTrackSplitter = FALSE;
    CRXKTabButton m_btnScrollLeft;
    CRXKTabButton m_btnScrollRight;
    CRXKTabButton m_btnScrollFirst;
    CRXKTabButton m_btnScrollLast;
    CRXKTabButton m_btnClose;
    std::vector<CRXKTabButton*> m_lstButtons;
    int m_nTabsHorzOffset = 0;
    int m_nTabsHorzOffsetMax = 0;
    int m_nTabsTotalWidth = 0;
    BOOL m_bHideNoTabs = FALSE;
    BOOL m_bIsActiveTabBold = FALSE;
    BOOL m_bDrawFrame = TRUE;
    BOOL m_bActiveTabResize = TRUE;
};
