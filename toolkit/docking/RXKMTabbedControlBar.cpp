/*
 * Puts a tab window inside a docking bar and answers for it when the framework asks where the tabs
 * are or wants a tab taken out. OnCreate builds the window, and the other methods work through the
 * shared m_pTabWnd, which can be null before creation or after it has failed. Floating and
 * detaching are left to the base class once the tab count has been checked.
 */
#include "toolkit/docking/RXKMTabbedControlBar.h"

#include "platform/base/Archive.h"
#include "platform/user/User.h"
#include "toolkit/docking/RXKMTabWnd.h"

IMPLEMENT_SERIAL(CRXKMTabbedControlBar, CRXKMBaseTabbedBar, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CRXKMTabbedControlBar, CRXKMBaseTabbedBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CRXKMTabbedControlBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMBaseTabbedBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    auto* tabs = new CRXKMTabWnd;
    // The member is set before Create, so code reached during creation can already see the object;
    // the failure path must therefore clear it again, or the null checks elsewhere would pass a
    // deleted window.
    m_pTabWnd = tabs;
    if (!tabs->Create(CRXKMTabWnd::STYLE_3D, CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy),
                      this, kTabWndId, CRXKMBaseTabWnd::LOCATION_BOTTOM, FALSE)) {
        delete tabs;
        m_pTabWnd = nullptr;
        return -1;
    }
    tabs->EnableAutoDestroy(FALSE);
    tabs->HideSingleTab(TRUE);
    tabs->EnableWrapping(TRUE);
    return 0;
}

void CRXKMTabbedControlBar::GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    // Both results start empty, so a missing window or an empty strip leaves them that way; at
    // most one is filled, in screen coordinates.
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect top;
    CRect bottom;
    m_pTabWnd->GetTabArea(top, bottom);
    CRect strip = IsTabLocationBottom() ? bottom : top;
    if (strip.IsRectEmpty()) {
        return;
    }
    m_pTabWnd->ClientToScreen(strip);
    (IsTabLocationBottom() ? rectTabAreaBottom : rectTabAreaTop) = strip;
}

BOOL CRXKMTabbedControlBar::IsTabLocationBottom() const {
    // Without a window the answer is bottom, the side OnCreate asks for.
    return m_pTabWnd == nullptr || m_pTabWnd->GetLocation() == CRXKMBaseTabWnd::LOCATION_BOTTOM;
}

void CRXKMTabbedControlBar::CloseFromCaption() {
    if (m_pTabWnd == nullptr) {
        return;
    }
    if (m_pTabWnd->GetVisibleTabsNum() == 1) {
        CRXKMBaseTabbedBar::CloseFromCaption();
    }
    const int active = m_pTabWnd->GetActiveTab();
    if (active >= 0) {
        m_pTabWnd->ShowTab(active, FALSE, TRUE, FALSE);
    }
}

BOOL CRXKMTabbedControlBar::FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide) {
    if (GetTabsNum() < 2) {
        return FALSE;
    }
    return CRXKMBaseTabbedBar::FloatTab(pBar, nTabID, nDockMethod, bHide);
}

BOOL CRXKMTabbedControlBar::DetachTabBar(CWnd* pBar, BOOL bHide) {
    if (GetTabsNum() == 0) {
        return FALSE;
    }
    return CRXKMBaseTabbedBar::DetachTabBar(pBar, bHide);
}
