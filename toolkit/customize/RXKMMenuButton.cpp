/*
 * Draws a push button with an arrow and opens a popup menu from it on a mouse press, Space or
 * Down. These all lead to OnShowMenu, which waits for the menu to close, stores the chosen command
 * in m_nMenuResult and, if there is one, sends the parent BN_CLICKED. While the menu is up
 * m_bMenuIsActive is set, which blocks a second menu and, for a button that stays pressed, changes
 * how mouse release and loss of focus are handled.
 */
#include "toolkit/customize/RXKMMenuButton.h"

#include "platform/afx/Dc.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMMenuImages.h"

IMPLEMENT_DYNCREATE(CRXKMMenuButton, CRXKMButton)

BEGIN_MESSAGE_MAP(CRXKMMenuButton, CRXKMButton)
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

constexpr int kArrowWidth = 9;

} // namespace

CSize CRXKMMenuButton::SizeToContent(BOOL bCalcOnly) {
    // The base only measures here, so the window is resized once, with the arrow's width included.
    CSize size = CRXKMButton::SizeToContent(TRUE);
    size.cx += kArrowWidth;
    if (!bCalcOnly) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return size;
}

void CRXKMMenuButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
    CRect content = rect;
    // The content gives up 9 + 10 = 19 pixels. In a button 100 wide the arrow strip runs from 81
    // to 100, and a glyph 9 wide starts at 81 + 5 = 86.
    content.right -= kArrowWidth + 10;
    CRXKMButton::OnDraw(pDC, content, uiState);
    CRect arrow = rect;
    arrow.left = content.right;
    const CSize glyph = CRXKMMenuImages::GetSize();
    const CPoint at(arrow.left + (arrow.Width() - glyph.cx) / 2,
                    arrow.top + (arrow.Height() - glyph.cy) / 2);
    CRXKMMenuImages::Draw(
        pDC, m_bRightArrow ? CRXKMMenuImages::IdArowRightLarge : CRXKMMenuImages::IdArowDownLarge,
        at,
        (uiState & ODS_DISABLED) != 0 ? CRXKMMenuImages::ImageGray : CRXKMMenuImages::ImageBlack);
}

void CRXKMMenuButton::OnShowMenu() {
    if (m_hMenu == nullptr || m_bMenuIsActive) {
        return;
    }
    CRect window;
    GetWindowRect(window);
    const CPoint at =
        m_bRightArrow ? CPoint(window.right, window.top) : CPoint(window.left, window.bottom);
    if (m_bStayPressed) {
        m_bPushed = m_bHighlighted = true;
    }
    m_bMenuIsActive = TRUE;
    // The button is painted at once, because TrackPopupMenu does not return until the menu closes.
    Invalidate();
    UpdateWindow();
    m_nMenuResult =
        static_cast<int>(::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                          at.x, at.y, 0, GetSafeHwnd(), nullptr));
    // Zero means the menu was dismissed, and the parent hears nothing.
    if (m_nMenuResult != 0) {
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
    m_bPushed = false;
    m_bHighlighted = false;
    m_bMenuIsActive = FALSE;
    Invalidate();
    UpdateWindow();
    if (::GetCapture() == GetSafeHwnd()) {
        ::ReleaseCapture();
    }
    m_bCaptured = false;
}

void CRXKMMenuButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SPACE || nChar == VK_DOWN) {
        OnShowMenu();
        return;
    }
    CRXKMButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CRXKMMenuButton::OnGetDlgCode() {
    // A dialog would otherwise use the arrow keys to move the focus, and Down would not reach
    // OnKeyDown.
    return DLGC_WANTARROWS;
}

BOOL CRXKMMenuButton::PreTranslateMessage(MSG* pMsg) {
    // Space and Down open the menu here, not as the base button's keys.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_SPACE || pMsg->wParam == VK_DOWN)) {
        // FALSE lets the message be dispatched, which brings it to OnKeyDown.
        return FALSE;
    }
    return CRXKMButton::PreTranslateMessage(pMsg);
}

void CRXKMMenuButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    SetFocus();
    OnShowMenu();
}

void CRXKMMenuButton::OnLButtonUp(UINT nFlags, CPoint point) {
    // The menu's own message loop can deliver this while the menu is open; the base handler is
    // left out so that it cannot change the pressed look.
    if (m_bStayPressed && m_bMenuIsActive) {
        if (::GetCapture() == GetSafeHwnd()) {
            ::ReleaseCapture();
        }
        return;
    }
    CRXKMButton::OnLButtonUp(nFlags, point);
}

void CRXKMMenuButton::OnKillFocus(CWnd* pNewWnd) {
    if (m_bStayPressed && m_bMenuIsActive) {
        if (::GetCapture() == GetSafeHwnd()) {
            ::ReleaseCapture();
        }
        return;
    }
    CRXKMButton::OnKillFocus(pNewWnd);
}
