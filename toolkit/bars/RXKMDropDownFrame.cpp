/*
 * Runs a popup that shows a dropdown toolbar's buttons in an embedded toolbar without taking
 * activation from the application. Create stores the position and source, and window creation then
 * calls OnCreate, which builds the inner bar, fills it, sizes the popup through RecalcLayout and
 * captures the mouse. On closing, OnDestroy lets go of the buttons and tells the parent button and
 * bar, and PostNcDestroy frees the object. The frame therefore has to be allocated with new, and
 * pointers to it end with its window.
 */
#include "toolkit/bars/RXKMDropDownFrame.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/PaintDc.h"
#include "platform/user/User.h"
#include "platform/user/WindowKinds.h"
#include "toolkit/bars/RXKMDropDownToolbarButton.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuBar.h"

IMPLEMENT_DYNCREATE(CRXKMDropDownFrame, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CRXKMDropDownFrame, CMiniFrameWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_WM_ACTIVATEAPP()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The embedded toolbar's id.
constexpr UINT kToolBarId = 59431;
// The frame around the embedded toolbar, per side.
constexpr int kFrame = 3;

} // namespace

BOOL CRXKMDropDownFrame::Create(CWnd* pWndParent, int x, int y,
                                CRXKMDropDownToolBar* pWndOriginToolbar) {
    if (pWndOriginToolbar == nullptr) {
        return FALSE;
    }
    const LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The pair -1, -1 asks for a default place, 5 pixels inside the parent's client corner.
    if (x == -1 && y == -1 && pWndParent != nullptr) {
        CPoint corner(5, 5);
        pWndParent->ClientToScreen(&corner);
        x = corner.x;
        y = corner.y;
    }
    // These must be set before CreateEx, because OnCreate runs inside that call and reads the
    // source toolbar and the position.
    m_x = x;
    m_y = y;
    m_pParentWnd = pWndParent;
    m_pWndOriginToolbar = pWndOriginToolbar;
    CWnd* owner = pWndParent != nullptr && pWndParent->GetOwner() != nullptr
                      ? pWndParent->GetOwner()
                      : pWndParent;
    // Starts with no size; RecalcLayout gives the real one during creation.
    if (!CMiniFrameWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, L"", WS_POPUP,
                                 CRect(x, y, x, y), owner, 0)) {
        return FALSE;
    }
    platform::user::SetWindowType(GetSafeHwnd(), platform::backend::WindowType::DropdownMenu);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

int CRXKMDropDownFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    CRXKMDropDownToolBar& source = *m_pWndOriginToolbar;
    // Across the source's direction: a horizontal source drops a vertical column.
    const DWORD side = (source.GetBarStyle() & CBRS_ORIENT_HORZ) != 0 ? CBRS_LEFT : CBRS_TOP;
    if (!m_wndToolBar.CreateEx(this, 0x800, WS_CHILD | WS_VISIBLE | side, CRect(1, 1, 1, 1),
                               kToolBarId)) {
        return -1;
    }
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
    m_wndToolBar.SetOwner(source.GetOwner());
    // The buttons go in before the layout, which takes its size from the toolbar's content.
    // Capture comes last, so that the inner bar gets mouse input even when the pointer is outside
    // it.
    m_wndToolBar.ShowSourceButtons(source);
    RecalcLayout();
    m_wndToolBar.SetCapture();
    return 0;
}

void CRXKMDropDownFrame::RecalcLayout(BOOL /*bNotify*/) {
    // A layout request can arrive before the inner toolbar has a window, and there is nothing to
    // measure then.
    if (m_wndToolBar.GetSafeHwnd() == nullptr) {
        return;
    }
    const BOOL vertical = (m_wndToolBar.GetBarStyle() & CBRS_ORIENT_HORZ) == 0;
    const CSize size = m_wndToolBar.CalcSize(vertical);
    // A toolbar size of 100 by 40 gives a popup of 106 by 46.
    CRect rect(CPoint(m_x, m_y), CSize(size.cx + 2 * kFrame, size.cy + 2 * kFrame));
    const int screenRight = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenBottom = ::GetSystemMetrics(SM_CYSCREEN);
    if (rect.right > screenRight) {
        // Beside a vertical bar that holds the button, on its other side; else at the edge.
        const BOOL barVertical = m_pParentWnd != nullptr &&
                                 dynamic_cast<CRXKMToolBar*>(m_pParentWnd) != nullptr &&
                                 !static_cast<CRXKMToolBar*>(m_pParentWnd)->IsHorizontal();
        if (barVertical) {
            CRect bar;
            m_pParentWnd->GetWindowRect(bar);
            // Puts the popup's right edge on the bar's left edge.
            rect.OffsetRect(bar.left - rect.right, 0);
        } else {
            rect.OffsetRect(screenRight - 1 - rect.right, 0);
        }
    }
    if (rect.bottom > screenBottom) {
        if (m_pParentBtn != nullptr && m_pParentWnd != nullptr) {
            CRect button = m_pParentBtn->GetRect();
            m_pParentWnd->ClientToScreen(button);
            // Moves the popup above the button, its bottom 4 pixels over the button's top. Without
            // a button it goes up by its own height, and in both cases a top above the screen is
            // brought back to 0.
            rect.OffsetRect(0, button.top - 4 - rect.bottom);
        } else {
            rect.OffsetRect(0, -rect.Height());
        }
        if (rect.top < 0) {
            rect.OffsetRect(0, -rect.top);
        }
    }
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The inset of 2 on each side leaves room for the two one-pixel edges that OnPaint draws.
    m_wndToolBar.SetWindowPos(nullptr, 2, 2, rect.Width() - 4, rect.Height() - 4,
                              SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRXKMDropDownFrame::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    const RXKMGlobalData& global = RXKMGetGlobalData();
    dc.Draw3dRect(rect, global.clrLight, global.clrDarkShadow);
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, global.clrHighlight, global.clrShadow);
}

int CRXKMDropDownFrame::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/,
                                        UINT /*message*/) {
    // Clicks still reach the popup, but the active window keeps its activation.
    return MA_NOACTIVATE;
}

void CRXKMDropDownFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    // Switching to another application closes the popup, except while toolbars are being
    // customized. The close is posted, so the frame is not destroyed inside this handler.
    if (!bActive && !CRXKMToolBar::IsCustomizeMode()) {
        PostMessage(WM_CLOSE);
    }
}

void CRXKMDropDownFrame::OnDestroy() {
    // WM_DESTROY reaches a parent before its children, so the inner toolbar still has its window
    // here.
    m_wndToolBar.EmptyLentButtons();
    if (m_pParentBtn != nullptr) {
        m_pParentBtn->OnFrameClosed();
    }
    // The bar that held the press gets its release, so it lets the button go.
    if (m_pParentWnd != nullptr && m_pParentWnd->GetSafeHwnd() != nullptr) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // A button-up message carries client coordinates, so the screen position has to be
        // converted for the bar.
        m_pParentWnd->ScreenToClient(&cursor);
        m_pParentWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cursor.x, cursor.y));
    }
    CMiniFrameWnd::OnDestroy();
}

void CRXKMDropDownFrame::PostNcDestroy() {
    if (m_pParentBtn != nullptr) {
        m_pParentBtn->OnCancelMode();
    }
    // This is the last call the window makes on the object, so no member may be used afterwards;
    // the button is told first for that reason.
    delete this;
}
