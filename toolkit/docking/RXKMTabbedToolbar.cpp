/*
 * Hosts toolbars as pages of one tab window and keeps the outer bar as large as the largest of
 * them needs. OnCreate makes the tab window; AddTab moves a toolbar into it and ends in
 * AdjustLayout, which resizes the window and has the surrounding frame lay itself out again.
 * CalcFixedLayout derives its answer from the window's current rectangle, so it is only up to date
 * once AdjustLayout has run after a change.
 */
#include "toolkit/docking/RXKMTabbedToolbar.h"

#include "platform/afx/FrameWnd.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMTabWnd.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CRXKMTabbedToolbar, CRXKMToolBar)
ON_WM_CREATE()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kSideBits =
    CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;

} // namespace

CRXKMTabbedToolbar::CRXKMTabbedToolbar() {
    SetBorders(0, 0, 0, 0);
}

CRXKMTabbedToolbar::~CRXKMTabbedToolbar() {
    // OnNcDestroy nulls the pointer after its own delete, so the tab window is not deleted twice.
    delete m_pTabWnd;
}

BOOL CRXKMTabbedToolbar::CreateEx(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwGripper) {
    dwStyle &= ~kSideBits;
    if (!CRXKMToolBar::CreateEx(pParentWnd, 0x800, dwStyle, CRect(0, 0, 0, 0), nID)) {
        return FALSE;
    }
    if ((dwGripper & 0x1) == 0) {
        SetBarStyle(GetBarStyle() & ~CBRS_GRIPPER);
    }
    // The side bits are cleared again on the finished bar, in case creation put any into its bar
    // style.
    SetBarStyle(GetBarStyle() & ~kSideBits);
    return TRUE;
}

void CRXKMTabbedToolbar::EnableDocking(DWORD dwAlignment) {
    CRXKMToolBar::EnableDocking(dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
}

int CRXKMTabbedToolbar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMToolBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    auto* tabs = new CRXKMTabWnd;
    if (!tabs->Create(CRXKMTabWnd::STYLE_3D, CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy),
                      this, kTabWndId, CRXKMBaseTabWnd::LOCATION_TOP, FALSE)) {
        delete tabs;
        return -1;
    }
    tabs->EnableAutoDestroy(FALSE);
    tabs->HideSingleTab(FALSE);
    tabs->EnableWrapping(FALSE);
    tabs->EnableTabSwap(FALSE);
    // Stored only after a successful Create, so a failure leaves the member null.
    m_pTabWnd = tabs;
    return 0;
}

void CRXKMTabbedToolbar::OnNcDestroy() {
    CRXKMToolBar::OnNcDestroy();
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
}

LRESULT CRXKMTabbedToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CRXKMBaseTabWnd::ChangeActiveTabMessage()) {
        return 0;
    }
    return CRXKMToolBar::WindowProc(message, wParam, lParam);
}

BOOL CRXKMTabbedToolbar::AddTab(CRXKMToolBar* pNewBar, BOOL bVisible, BOOL bSetActive,
                                BOOL bDetachable) {
    if (m_pTabWnd == nullptr || pNewBar == nullptr) {
        return FALSE;
    }
    pNewBar->SetParent(m_pTabWnd);
    pNewBar->SetOwner(RXKMGetParentFrame(this));
    pNewBar->SetBarStyle(pNewBar->GetBarStyle() & ~CBRS_GRIPPER);
    CString label;
    pNewBar->GetWindowText(label);
    m_pTabWnd->AddTab(pNewBar, label, static_cast<UINT>(-1), bDetachable);
    // Relies on the new page having been added last: with two tabs before, the count is now 3 and
    // the index 2.
    const int tab = m_pTabWnd->GetTabsNum() - 1;
    if (bSetActive) {
        m_pTabWnd->SetActiveTab(tab);
    }
    m_pTabWnd->ShowTab(tab, bVisible, TRUE, FALSE);
    AdjustLayout();
    return TRUE;
}

void CRXKMTabbedToolbar::AdjustLayout() {
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) {
        CRXKMToolBar::AdjustLayout();
        return;
    }
    CRect before;
    // Taken before the resize, because StretchBar below needs the change in width. With a largest
    // toolbar of 200 by 24, an edge of 2 and tabs 20 high, the window becomes 204 by 50; if it was
    // 150 wide, the bar stretches by 54.
    m_pTabWnd->GetWindowRect(before);
    const CSize largest = m_pTabWnd->GetMaxWindowSize();
    const int border = ::GetSystemMetrics(SM_CXEDGE);
    const CSize size(largest.cx + 2 * border,
                     largest.cy + 2 * border + m_pTabWnd->GetTabsHeight() + 2);
    m_pTabWnd->SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pTabWnd->RecalcLayout();
    StretchBar(size.cx - before.Width());
    UpdateLayoutRect();
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        mini->SizeToContent();
    } else if (CFrameWnd* frame = GetDockSiteFrame()) {
        frame->RecalcLayout();
    }
    UpdateLayout();
}

CSize CRXKMTabbedToolbar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) {
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) {
        return {0, 0};
    }
    CRect tabs;
    m_pTabWnd->GetWindowRect(tabs);
    // Starting from an empty rectangle, whatever CalcInsideRect takes off shows up as a negative
    // size, so subtracting it adds the borders: 204 - (-6) is 210.
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    return CSize(tabs.Width() - inside.Width(), tabs.Height() - inside.Height());
}
