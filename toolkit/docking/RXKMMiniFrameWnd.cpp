/*
 * Floats a control bar in a popup window that draws its own borders and caption, and carries it
 * through dragging, docking, rolling up and saving. The bar is held by handle and looked up anew
 * on use. The caption answers as client area: a drag starts in OnLButtonDown, runs through
 * OnMouseMove and the dock manager, and ends in EndMoving and FinishDrag. Docking can empty the
 * frame, which then destroys itself and deletes its object, so members must not be touched after
 * such a call until the window is checked. Two process-wide tables hold the floating bars by id
 * and the live frames.
 */
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include "platform/afx/AfxTypes.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "platform/user/WindowKinds.h"
#include "toolkit/bars/RXKMBarWindowClass.h"
#include "toolkit/bars/RXKMBaseToolBar.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMFitToMonitors.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMCaptionButton.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMTabbedToolbar.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Handles, not objects: a bar destroyed while it floats reads as none on the next lookup.
std::unordered_map<UINT, HWND>& FloatingBars() {
    // Keyed by control id, so a second bar with the same id takes over the entry of the first.
    static std::unordered_map<UINT, HWND> bars;
    return bars;
}

std::vector<HWND>& MiniFrameWindows() {
    // OnCreate adds a frame's handle and OnDestroy takes it out; RedrawAll walks the list.
    static std::vector<HWND> windows;
    return windows;
}

// Posted to itself by a frame whose last bar left, so that it goes once the message that
// took the bar away is done.
UINT CheckEmptyMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"RXKMMSG_CHECKEMPTYMINIFRAME");
    return message;
}

} // namespace

IMPLEMENT_SERIAL(CRXKMMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)

CWnd* CRXKMMiniFrameWnd::m_pParentForLoad = nullptr;

BEGIN_MESSAGE_MAP(CRXKMMiniFrameWnd, CWnd)
ON_WM_NCCREATE()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_CLOSE()
ON_WM_NCCALCSIZE()
ON_WM_NCHITTEST()
ON_WM_SETCURSOR()
ON_WM_NCPAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_GETMINMAXINFO()
ON_WM_WINDOWPOSCHANGING()
ON_WM_NCACTIVATE()
ON_MESSAGE(WM_FLOATSTATUS, &CRXKMMiniFrameWnd::OnFloatStatus)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CRXKMMiniFrameWnd::OnIdleUpdateCmdUI)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_NCMOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_WM_CHAR()
ON_WM_RBUTTONDOWN()
ON_WM_CONTEXTMENU()
ON_WM_TIMER()
ON_WM_MOUSEACTIVATE()
ON_WM_SETFOCUS()
ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

CRXKMMiniFrameWnd::CRXKMMiniFrameWnd() : m_nCaptionHeight(::GetSystemMetrics(SM_CYSMCAPTION)) {
    // CalcMinSize uses these as its lower limit. With a 17-pixel caption both are 32.
    m_nMinWidth = m_nCaptionHeight + 15;
    m_nMinHeight = m_nCaptionHeight + 15;
}

CRXKMMiniFrameWnd::~CRXKMMiniFrameWnd() {
    // The frame owns its buttons, which AddCaptionButton makes with new.
    RemoveAllCaptionButtons();
}

LRESULT CRXKMMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system assigns this number at run time, so it is compared here, ahead of the message
    // map.
    if (message == CheckEmptyMessage()) {
        return OnCheckEmpty(wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- Creation and the hosted bar

BOOL CRXKMMiniFrameWnd::Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                               CWnd* pParentWnd) {
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd);
}

BOOL CRXKMMiniFrameWnd::CreateEx(DWORD dwStyleEx, LPCWSTR lpszWindowName, DWORD dwStyle,
                                 const RECT& rect, CWnd* pParentWnd) {
    // A frame no dock manager knows could never be found again to dock, close or save: no
    // window is made for it.
    CRXKMDockManager* manager = nullptr;
    // Without a parent the frame is made but entered with no manager. A parent that is no
    // CFrameWnd, or one that has no manager, makes the call fail before a window exists.
    if (pParentWnd != nullptr) {
        auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
        manager = frame != nullptr ? CRXKMGlobalUtils::Instance().GetDockManager(frame) : nullptr;
        if (manager == nullptr) {
            return FALSE;
        }
    }
    const CString className = RXKMRegisterBarClass(L"RXKMiniWrame");
    m_hParentWnd = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    // MFS_SYNCACTIVE is added whatever style the caller gave: OnNcCreate and OnFloatStatus test it
    // to keep the caption's active look in step with the owner.
    if (!CWnd::CreateEx(dwStyleEx, className, lpszWindowName, dwStyle | WS_POPUP | MFS_SYNCACTIVE,
                        rect, pParentWnd, 0)) {
        return FALSE;
    }
    // A floating bar: a window manager keeps it over its frame rather than giving it a tile.
    platform::user::SetWindowType(GetSafeHwnd(), platform::backend::WindowType::Utility);
    // The manager learns of the frame once its window exists; OnDestroy tells it to let the frame
    // go.
    if (manager != nullptr) {
        manager->AddMiniFrame(this);
    }
    m_dragFrameImpl.Init(this);
    return TRUE;
}

// The manager is looked up through the parent frame on each call rather than stored, so callers
// have to test for null.
CRXKMDockManager* CRXKMMiniFrameWnd::GetDockManager() const {
    auto* frame = dynamic_cast<CFrameWnd*>(GetParentFrame());
    return frame != nullptr ? CRXKMGlobalUtils::Instance().GetDockManager(frame) : nullptr;
}

// FromHandlePermanent finds objects already attached to a handle, so the answer is null with no
// bar, with a destroyed bar, and with a window that is no CRXKMBaseControlBar.
CRXKMBaseControlBar* CRXKMMiniFrameWnd::GetControlBar() const {
    return dynamic_cast<CRXKMBaseControlBar*>(CWnd::FromHandlePermanent(m_hEmbeddedBar));
}

int CRXKMMiniFrameWnd::GetControlBarCount() const {
    return GetControlBar() != nullptr ? 1 : 0;
}

int CRXKMMiniFrameWnd::GetVisibleBarCount() const {
    CRXKMBaseControlBar* bar = GetControlBar();
    // IsWindowVisible looks at the parents too, so a bar inside a hidden frame does not count.
    return bar != nullptr && bar->IsWindowVisible() ? 1 : 0;
}

CRXKMBaseControlBar* CRXKMMiniFrameWnd::GetFirstVisibleBar() const {
    return GetVisibleBarCount() == 1 ? GetControlBar() : nullptr;
}

BOOL CRXKMMiniFrameWnd::HoldsToolBar() const {
    CRXKMBaseControlBar* bar = GetControlBar();
    return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CRXKMBaseToolBar));
}

BOOL CRXKMMiniFrameWnd::CanDockTo(CRXKMBaseControlBar* pBar) const {
    CRXKMBaseControlBar* bar = GetControlBar();
    return bar != nullptr && pBar != nullptr && pBar->CanAcceptBar(bar);
}

// Takes over the bar's title and icons, enters it in the floating table and starts the roll-up
// timer if its style asks for that. The bar is neither reparented nor measured here:
// RestoreAfterLoad calls SetParent before and SizeToContent after. A null bar, or the one already
// held, changes nothing.
void CRXKMMiniFrameWnd::AddControlBar(CRXKMBaseControlBar* pBar) {
    if (pBar == nullptr || m_hEmbeddedBar == pBar->GetSafeHwnd()) {
        return;
    }
    m_hEmbeddedBar = pBar->GetSafeHwnd();
    CString title;
    pBar->GetWindowText(title);
    SetWindowText(title);
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pBar->GetBarIcon(FALSE)));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pBar->GetBarIcon(TRUE)));
    AddRemoveBarFromGlobalMap(pBar, TRUE);
    if (pBar->CanBeClosed()) {
        SetCaptionButtons(0x2);
    }
    StartRollUpIfNeeded();
}

// Returns the number of bars left. With bDestroy an emptied frame is destroyed at once, and its
// object with it. Otherwise the posted message lets the caller finish with the frame first, and
// OnCheckEmpty then hides or destroys it as bHide says.
int CRXKMMiniFrameWnd::RemoveControlBar(CRXKMBaseControlBar* pBar, BOOL bDestroy, BOOL bHide) {
    m_bHideWhenEmpty = bHide != FALSE;
    AddRemoveBarFromGlobalMap(pBar, FALSE);
    if (pBar != nullptr && pBar->GetSafeHwnd() == m_hEmbeddedBar) {
        m_hEmbeddedBar = nullptr;
    }
    // The handle is already cleared, so the style of the bar that left no longer counts and the
    // timer stops.
    StopRollUpIfNeeded();
    const int left = GetControlBarCount();
    if (left > 0) {
        return left;
    }
    if (bDestroy) {
        DestroyWindow();
    } else {
        PostMessage(CheckEmptyMessage());
    }
    return 0;
}

void CRXKMMiniFrameWnd::ReplaceControlBar(CRXKMBaseControlBar* pBarOrg,
                                          CRXKMBaseControlBar* pBarReplaceWith) {
    // The old entry goes before the new one is made: if both bars share an id, the other order
    // would erase the new entry.
    AddRemoveBarFromGlobalMap(pBarOrg, FALSE);
    if (pBarOrg != nullptr && pBarOrg->GetSafeHwnd() == m_hEmbeddedBar) {
        m_hEmbeddedBar = pBarReplaceWith != nullptr ? pBarReplaceWith->GetSafeHwnd() : nullptr;
    }
    AddRemoveBarFromGlobalMap(pBarReplaceWith, TRUE);
}

LRESULT CRXKMMiniFrameWnd::OnCheckEmpty(WPARAM, LPARAM) {
    // A bar may have been added between the post and this call; the frame then stays.
    if (GetControlBarCount() > 0) {
        return 0;
    }
    if (m_bHideWhenEmpty) {
        ShowWindow(SW_HIDE);
    } else {
        DestroyWindow();
    }
    return 0;
}

// Closing just hides. The bar stays in the frame and in the floating table, so it can still be
// found by id and shown again.
void CRXKMMiniFrameWnd::CloseMiniFrame() {
    ShowWindow(SW_HIDE);
    if (CRXKMBaseControlBar* bar = GetControlBar()) {
        bar->ShowWindow(SW_HIDE);
    }
}

// ---- Geometry

void CRXKMMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const {
    // The four sides hold border widths, not coordinates. A toolbar's frame has a fixed 3 pixels;
    // a frame with another bar, or with none yet, takes the system's sizing border.
    if (HoldsToolBar()) {
        rectBorderSize.SetRect(3, 3, 3, 3);
        return;
    }
    const int cx = ::GetSystemMetrics(SM_CXFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFRAME);
    rectBorderSize.SetRect(cx, cy, cx, cy);
}

// The result is relative to the window's top left corner, as window DC drawing and the button
// positions need it. A window 200 wide with 4-pixel borders and a 17-pixel caption gives (4, 4,
// 196, 21).
void CRXKMMiniFrameWnd::GetCaptionRect(CRect& rectCaption) const {
    CRect border;
    CalcBorderSize(border);
    CRect window;
    GetWindowRect(window);
    rectCaption.SetRect(border.left, border.top, window.Width() - border.right,
                        border.top + GetCaptionHeight());
}

void CRXKMMiniFrameWnd::SizeToContent() {
    CRXKMBaseControlBar* bar = GetControlBar();
    if (bar == nullptr) {
        return;
    }
    const CSize size = bar->CalcFixedLayout(FALSE, bar->IsHorizontal());
    // The borders the frame has with this bar, not the ones it was made with: a frame made
    // for a toolbar has thinner ones only once it holds it.
    CRect border;
    CalcBorderSize(border);
    // A 200 by 100 toolbar with 3-pixel borders and a 17-pixel caption gives a frame of 206 by
    // 123. SWP_FRAMECHANGED has OnNcCalcSize asked again even if the size stays the same, since
    // the borders may have changed.
    SetWindowPos(nullptr, 0, 0, border.left + border.right + size.cx,
                 border.top + GetCaptionHeight() + border.bottom + size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

CString CRXKMMiniFrameWnd::GetCaptionText() const {
    CString text;
    if (CRXKMBaseControlBar* bar = GetControlBar()) {
        bar->GetWindowText(text);
    }
    return text;
}

CRXKMBaseControlBar* CRXKMMiniFrameWnd::ControlBarFromPoint(CPoint point, int /*nSensitivity*/,
                                                            BOOL bCheckVisibility) const {
    CRXKMBaseControlBar* bar = GetControlBar();
    if (bar == nullptr || (bCheckVisibility && !bar->IsWindowVisible())) {
        return nullptr;
    }
    // The point is in screen coordinates and is tested against the bar's own window, so the
    // frame's caption and borders answer null.
    CRect rect;
    bar->GetWindowRect(rect);
    return rect.PtInRect(point) ? bar : nullptr;
}

CRect CRXKMMiniFrameWnd::GetExpectedDockedRect(CWnd* /*pDraggedWnd*/, CPoint /*point*/,
                                               CRXKMBaseControlBar*& pTarget, BOOL& bTab) {
    // This frame offers no place to dock: both outputs are reset and the rectangle returned is
    // empty.
    pTarget = nullptr;
    bTab = FALSE;
    return {};
}

void CRXKMMiniFrameWnd::RecalcLayout() {
    CRXKMBaseControlBar* bar = GetControlBar();
    if (bar == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(client);
    bar->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CRXKMMiniFrameWnd::AdjustLayout() {
    if (CRXKMBaseControlBar* bar = GetControlBar()) {
        // The bar settles its own layout first, because SizeToContent then measures it.
        bar->AdjustLayout();
        SizeToContent();
    }
}

void CRXKMMiniFrameWnd::MoveBy(int dx, int dy) {
    CRect window;
    GetWindowRect(window);
    window.OffsetRect(dx, dy);
    SetWindowPos(nullptr, window.left, window.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shifts a proposed screen rectangle, without resizing it, so that some caption clear of the
// buttons stays in the work area of the monitor nearest the cursor. If that monitor cannot be
// read, the rectangle is left as it is.
void CRXKMMiniFrameWnd::KeepCaptionReachable(CRect& rect, CPoint cursor) const {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = ::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) {
        return;
    }
    const CRect work(info.rcWork);
    CRect border;
    CalcBorderSize(border);
    const int caption = border.top + GetCaptionHeight();
    // Enough of the caption to take hold of, or all of it beside the buttons on a narrow frame.
    const int free = rect.Width() - border.left - border.right - GetCaptionButtonsWidth();
    // A frame 200 wide with 4-pixel borders, 30 pixels of buttons and a 20-pixel caption has free
    // 162 and grip 40. At left 990, with the work area ending at 1000, dx is -34 and 40 pixels of
    // caption stay in view. At left -150, with the work area starting at 0, dx is 24. The floor of
    // 1 covers a frame too narrow for its buttons.
    const int grip = std::max(1, std::min(free, 2 * GetCaptionHeight()));
    int dx = 0;
    if (rect.left + border.left + grip > work.right) {
        dx = work.right - grip - border.left - rect.left;
    } else if (rect.left + border.left + free - grip < work.left) {
        dx = work.left + grip - free - border.left - rect.left;
    }
    int dy = 0;
    if (rect.top + caption > work.bottom) {
        dy = work.bottom - caption - rect.top;
    }
    // The top is tested last and so wins: pulling the frame up from the bottom edge cannot leave
    // the caption above the work area.
    if (rect.top + dy < work.top) {
        dy = work.top - rect.top;
    }
    rect.OffsetRect(dx, dy);
}

void CRXKMMiniFrameWnd::CalcMinSize(CSize& sizeBase, MINMAXINFO* lpMMI) const {
    CRect border;
    CalcBorderSize(border);
    // Borders, caption and buttons are added to the content size. Content of 1 by 1 with 3-pixel
    // borders, 15 pixels of buttons and a 17-pixel caption gives 22 by 24, and minimums of 32
    // raise both.
    lpMMI->ptMinTrackSize.x =
        std::max(sizeBase.cx + GetCaptionButtonsWidth() + border.left + border.right, m_nMinWidth);
    lpMMI->ptMinTrackSize.y =
        std::max(sizeBase.cy + GetCaptionHeight() + border.top + border.bottom, m_nMinHeight);
}

// ---- Hit test

LRESULT CRXKMMiniFrameWnd::HitTest(CPoint point, BOOL bDetectCaption) const {
    // While toolbars are being customized, a frame that holds anything else gives the mouse
    // nothing to act on.
    if (CRXKMToolBar::IsCustomizeMode() && !HoldsToolBar()) {
        return HTNOWHERE;
    }
    CRect w;
    GetWindowRect(w);
    if (!w.PtInRect(point)) {
        return HTNOWHERE;
    }
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    // Client area and caption are tested before the sizing zones. The corner squares further down
    // reach past the borders, and this order makes them give way.
    if (client.PtInRect(point)) {
        return HTCLIENT;
    }
    CRect b;
    CalcBorderSize(b);
    const CRect caption(w.left + b.left, w.top + b.top, w.right - b.right,
                        w.top + b.top + GetCaptionHeight());
    if (caption.PtInRect(point)) {
        // OnContextMenu passes TRUE, as it has to tell the caption from the client area; the
        // buttons then count as caption too.
        if (bDetectCaption) {
            return HTCAPTION;
        }
        // The caption answers as client area, so the frame does its own dragging.
        for (CRXKMCaptionButton* button : m_lstCaptionButtons) {
            // Button rectangles are relative to the window, while the point is on the screen.
            CRect rect = button->GetRect();
            rect.OffsetRect(w.TopLeft());
            if (rect.PtInRect(point)) {
                return button->GetHit();
            }
        }
        return HTCLIENT;
    }
    struct Zone {
        CRect rect;
        LRESULT hit;
    };
    if (HoldsToolBar()) {
        // A toolbar's frame sizes along its edges only.
        const Zone zones[] = {
            {CRect(w.left, w.top, w.right, w.top + b.top), HTTOP},
            {CRect(w.left, w.top, w.left + b.left, w.bottom), HTLEFT},
            {CRect(w.left, w.bottom - b.bottom, w.right, w.bottom), HTBOTTOM},
            {CRect(w.right - b.right, w.top, w.right, w.bottom), HTRIGHT},
        };
        // The strips overlap at the corners and the first match counts: the top left corner sizes
        // the top edge, the bottom left corner the left edge.
        for (const Zone& zone : zones) {
            if (zone.rect.PtInRect(point)) {
                return zone.hit;
            }
        }
    } else {
        // The corners reach half a cursor along each edge, which gives diagonal sizing a larger
        // target than the border alone: 16 pixels each way with a 32-pixel cursor.
        const int a = ::GetSystemMetrics(SM_CXCURSOR) / 2;
        const int c = ::GetSystemMetrics(SM_CYCURSOR) / 2;
        const Zone zones[] = {
            {CRect(w.left, w.top, w.left + a, w.top + c), HTTOPLEFT},
            {CRect(w.left + a, w.top, w.right - a, w.top + b.top), HTTOP},
            {CRect(w.right - a, w.top, w.right, w.top + c), HTTOPRIGHT},
            {CRect(w.right - b.right, w.top + c, w.right, w.bottom - c), HTRIGHT},
            {CRect(w.right - a, w.bottom - c, w.right, w.bottom), HTBOTTOMRIGHT},
            {CRect(w.left + a, w.bottom - b.bottom, w.right - a, w.bottom), HTBOTTOM},
            {CRect(w.left, w.bottom - c, w.left + a, w.bottom), HTBOTTOMLEFT},
            {CRect(w.left, w.top + c, w.left + b.left, w.bottom - c), HTLEFT},
        };
        for (const Zone& zone : zones) {
            if (zone.rect.PtInRect(point)) {
                return zone.hit;
            }
        }
    }
    return ::DefWindowProcW(GetSafeHwnd(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

LRESULT CRXKMMiniFrameWnd::OnNcHitTest(CPoint point) {
    return HitTest(point, FALSE);
}

BOOL CRXKMMiniFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    LPCWSTR cursor = nullptr;
    switch (nHitTest) {
    case HTLEFT:
    case HTRIGHT:
        cursor = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        cursor = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        cursor = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        cursor = IDC_SIZENESW;
        break;
    default:
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    ::SetCursor(::LoadCursorW(nullptr, cursor));
    return TRUE;
}

// Takes the borders and the caption out of the client area, which leaves them to OnNcPaint. On
// entry rgrc[0] is the proposed window rectangle; on return it has to be the client rectangle.
void CRXKMMiniFrameWnd::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp) {
    CRect border;
    CalcBorderSize(border);
    RECT& rect = lpncsp->rgrc[0];
    rect.left += border.left;
    rect.top += border.top + GetCaptionHeight();
    rect.right -= border.right;
    rect.bottom -= border.bottom;
}

// ---- Caption buttons

void CRXKMMiniFrameWnd::AddCaptionButton(UINT nHit) {
    // There is one button for each hit code, because the highlight, the press and
    // FindCaptionButton know a button by that code alone.
    if (FindCaptionButton(nHit) != nullptr) {
        return;
    }
    m_lstCaptionButtons.insert(m_lstCaptionButtons.begin(), new CRXKMCaptionButton(nHit));
}

void CRXKMMiniFrameWnd::RemoveAllCaptionButtons() {
    for (CRXKMCaptionButton* button : m_lstCaptionButtons) {
        delete button;
    }
    m_lstCaptionButtons.clear();
}

CRXKMCaptionButton* CRXKMMiniFrameWnd::FindCaptionButton(UINT nHit) const {
    for (CRXKMCaptionButton* button : m_lstCaptionButtons) {
        if (button->GetHit() == nHit) {
            return button;
        }
    }
    return nullptr;
}

// Rebuilds the buttons from a mask: 0x2 is close, 0x1 the pin button with the code HTMAXBUTTON,
// 0x4 HTMINBUTTON. Pointers to earlier buttons are invalid afterwards. Close is left out if the
// bar cannot be closed, yet the mask is stored as asked, so the roll-up timer can add or drop 0x1
// and keep the other bits.
void CRXKMMiniFrameWnd::SetCaptionButtons(DWORD dwButtons) {
    RemoveAllCaptionButtons();
    CRXKMBaseControlBar* bar = GetControlBar();
    if ((dwButtons & 0x2) != 0 && (bar == nullptr || bar->CanBeClosed())) {
        AddCaptionButton(HTCLOSE);
    }
    if ((dwButtons & 0x1) != 0) {
        AddCaptionButton(HTMAXBUTTON);
    }
    if ((dwButtons & 0x4) != 0) {
        AddCaptionButton(HTMINBUTTON);
    }
    m_dwCaptionButtons = dwButtons;
    ArrangeCaptionButtons();
    if (GetSafeHwnd() != nullptr) {
        SendMessage(WM_NCPAINT);
    }
}

void CRXKMMiniFrameWnd::ArrangeCaptionButtons() {
    // Without a window there is no caption to measure; OnSize arranges the buttons again later.
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    CRect caption;
    GetCaptionRect(caption);
    const CSize size = CRXKMCaptionButton::GetSize();
    const int y = caption.top + (GetCaptionHeight() - size.cy) / 2;
    // Buttons are laid out leftwards from the caption's right end, and a hidden one takes no room.
    // With 16-pixel buttons, a margin of 2 and the end at 196, they start at 180 and 162.
    int x = caption.right;
    for (CRXKMCaptionButton* button : m_lstCaptionButtons) {
        if (button->m_bHidden) {
            continue;
        }
        button->Move(CPoint(x - size.cx, y));
        x -= size.cx + m_nCaptionButtonMargin;
    }
}

CRXKMCaptionButton* CRXKMMiniFrameWnd::CaptionButtonFromPoint(CPoint point) const {
    CRect window;
    GetWindowRect(window);
    for (CRXKMCaptionButton* button : m_lstCaptionButtons) {
        CRect rect = button->GetRect();
        rect.OffsetRect(window.TopLeft());
        if (rect.PtInRect(point)) {
            return button;
        }
    }
    return nullptr;
}

// Takes a screen point. A lit button holds the mouse capture; without it, a click would arrive as
// a non-client message with the button's hit code and miss OnLButtonDown, and the cursor leaving
// the window would go unnoticed. Off the buttons the capture is given back, unless a press is
// still waiting for its release.
void CRXKMMiniFrameWnd::HighlightCaptionButton(CPoint point) {
    // During a drag the capture belongs to the drag, and the buttons stay as they are.
    if (m_bCaptured) {
        return;
    }
    CRXKMCaptionButton* button = CaptionButtonFromPoint(point);
    const int hit = button != nullptr ? static_cast<int>(button->GetHit()) : 0;
    if (hit == m_nHighlightedButton) {
        return;
    }
    if (CRXKMCaptionButton* old = FindCaptionButton(static_cast<UINT>(m_nHighlightedButton))) {
        old->m_bFocused = FALSE;
        RedrawCaptionButton(old);
    }
    m_nHighlightedButton = hit;
    if (button != nullptr) {
        button->m_bFocused = TRUE;
        RedrawCaptionButton(button);
    }
    if (m_nPressedButton == 0) {
        if (hit != 0) {
            SetCapture();
        } else if (::GetCapture() == GetSafeHwnd()) {
            ::ReleaseCapture();
        }
    }
}

void CRXKMMiniFrameWnd::ReleaseCaptionButtons() {
    for (CRXKMCaptionButton* button : m_lstCaptionButtons) {
        button->m_bPushed = FALSE;
        button->m_bFocused = FALSE;
    }
    // Read before the fields are cleared: the capture is given back if a button held it, but not
    // while a drag needs it.
    const bool held = m_nPressedButton != 0 || m_nHighlightedButton != 0;
    m_nPressedButton = 0;
    m_nHighlightedButton = 0;
    if (held && !m_bCaptured && ::GetCapture() == GetSafeHwnd()) {
        ::ReleaseCapture();
    }
    if (GetSafeHwnd() != nullptr) {
        SendMessage(WM_NCPAINT);
    }
}

void CRXKMMiniFrameWnd::RedrawCaptionButton(CRXKMCaptionButton* pButton) {
    if (pButton == nullptr || GetSafeHwnd() == nullptr) {
        return;
    }
    // m_rectRedraw limits OnNcPaint to this one button. SendMessage returns after the painting, so
    // the rectangle can be emptied straight away; left set, it would clip the paints that follow.
    m_rectRedraw = pButton->GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

int CRXKMMiniFrameWnd::GetCaptionButtonsWidth() const {
    int width = 0;
    for (CRXKMCaptionButton* button : m_lstCaptionButtons) {
        width += button->GetRect().Width();
    }
    return width;
}

// ---- Painting

void CRXKMMiniFrameWnd::OnNcPaint() {
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(window);
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    // A window DC starts at the window's corner, so the client rectangle goes from client to
    // screen to window coordinates. Excluding it keeps the frame from painting over the bar.
    client.OffsetRect(-window.left, -window.top);
    dc.ExcludeClipRect(client);
    if (!m_rectRedraw.IsRectEmpty()) {
        dc.IntersectClipRect(m_rectRedraw);
    }
    DrawBorders(&dc);
    CRect caption;
    GetCaptionRect(caption);
    CRXKMDockManager* manager = GetDockManager();
    // While the manager holds updates back, the caption is an empty rectangle and DrawBorders
    // returns without drawing.
    if (manager != nullptr && manager->IsUpdateLocked()) {
        caption.SetRectEmpty();
    }
    const COLORREF text =
        CRXKMVisualManager::GetInstance()->OnFillMiniFrameCaption(&dc, caption, this, m_bActive);
    int left = caption.right;
    for (CRXKMCaptionButton* button : m_lstCaptionButtons) {
        const BOOL pinned = button->GetHit() == HTMAXBUTTON && !m_bPinned;
        CRXKMVisualManager::GetInstance()->OnDrawCaptionButton(&dc, button, TRUE, m_bActive, pinned,
                                                               FALSE);
        if (!button->m_bHidden) {
            // The title has to end where the leftmost visible button begins; a longer one is cut
            // with an ellipsis.
            left = std::min(left, static_cast<int>(button->m_ptOrg.x));
        }
    }
    CRect textRect(caption.left, caption.top, left, caption.bottom);
    textRect.DeflateRect(2, 0);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(text);
    CFont* oldFont = dc.SelectObject(&RXKMGetGlobalData().fontRegular);
    const CString title = GetCaptionText();
    dc.DrawText(title, -1, textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectClipRgn(nullptr);
}

void CRXKMMiniFrameWnd::DrawBorders(CDC* pDC) {
    CRXKMDockManager* manager = GetDockManager();
    if (manager == nullptr || manager->IsUpdateLocked()) {
        return;
    }
    CRect window;
    GetWindowRect(window);
    CRect rect(0, 0, window.Width(), window.Height());
    CRect border;
    CalcBorderSize(border);
    RXKMGlobalData& global = RXKMGetGlobalData();
    if (HoldsToolBar()) {
        pDC->FillRect(&rect, &global.brFace);
        CRXKMVisualManager::GetInstance()->OnDrawMiniFrameBorder(pDC, this, rect, border);
        return;
    }
    // The outer ring shows where the frame would dock.
    const COLORREF outer = m_nDockKind == 1   ? RGB(127, 0, 0)
                           : m_nDockKind == 2 ? RGB(0, 0, 127)
                                              : ::GetSysColor(COLOR_BTNFACE);
    const COLORREF dark = m_nDockKind == 1   ? RGB(127, 0, 0)
                          : m_nDockKind == 2 ? RGB(0, 0, 127)
                                             : ::GetSysColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(&rect, outer, ::GetSysColor(COLOR_3DDKSHADOW));
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), dark);
    // With 4-pixel borders the four rings lie at offsets 0, 1, 3 and 2 from the edge, which covers
    // the border.
    rect.DeflateRect(border.right - 2, border.top - 2);
    pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE));
    rect.InflateRect(1, 1);
    pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE));
}

BOOL CRXKMMiniFrameWnd::OnEraseBkgnd(CDC* /*pDC*/) {
    // RecalcLayout stretches the bar over the whole client area, so erasing beneath it would just
    // flicker.
    return TRUE;
}

void CRXKMMiniFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // The bar is fitted first, then the buttons move to the new right end, and the paint comes
    // last so that it shows them there.
    RecalcLayout();
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

// A toolbar's frame changes only in the toolbar's own steps: the dragged edge follows the size the
// toolbar takes for the proposed length, so the frame never shows a half row.
void CRXKMMiniFrameWnd::OnSizing(UINT fwSide, LPRECT pRect) {
    CWnd::OnSizing(fwSide, pRect);
    if (m_bRolledUp) {
        return;
    }
    CRect window;
    GetWindowRect(window);
    CRXKMBaseControlBar* bar = GetControlBar();
    if (dynamic_cast<CRXKMTabbedToolbar*>(bar) != nullptr) {
        // Sized by its largest toolbar only.
        *pRect = window;
        return;
    }
    const CRect proposed(pRect);
    const bool acrossWidth = fwSide == WMSZ_LEFT || fwSide == WMSZ_RIGHT;
    // Sizing messages keep coming while the button is down. Without a change in the dragged
    // direction the toolbar is not asked for a new layout.
    if (acrossWidth ? proposed.Width() == window.Width() : proposed.Height() == window.Height()) {
        return;
    }
    auto* toolBar = dynamic_cast<CRXKMToolBar*>(bar);
    if (toolBar == nullptr) {
        return;
    }
    CRect border;
    CalcBorderSize(border);
    const int length = acrossWidth
                           ? proposed.Width() - border.left - border.right
                           : proposed.Height() - GetCaptionHeight() - border.top - border.bottom;
    const CSize current = toolBar->CalcSize(!toolBar->IsHorizontal());
    const CSize wanted = toolBar->CalcLayoutForLength(length, !acrossWidth);
    // The toolbar would keep its present layout for this length, so the old rectangle is put back
    // and the edge stands still until the drag reaches the next step.
    if (wanted == current) {
        *pRect = window;
        return;
    }
    // The change in the toolbar's size is added to the window's, and the side opposite the dragged
    // one stays put. Dragged at its right edge, a 206 by 51 frame whose toolbar goes from 200 by
    // 30 to 150 by 54 becomes 156 by 75.
    const int widthChange = wanted.cx - current.cx;
    if (fwSide == WMSZ_RIGHT) {
        pRect->right = pRect->left + window.Width() + widthChange;
    } else {
        pRect->left = pRect->right - window.Width() - widthChange;
    }
    const int heightChange = wanted.cy - current.cy;
    if (fwSide == WMSZ_LEFT || fwSide == WMSZ_RIGHT || fwSide == WMSZ_BOTTOM) {
        pRect->bottom = pRect->top + window.Height() + heightChange;
    } else {
        pRect->top = pRect->bottom - window.Height() - heightChange;
    }
    toolBar->AdjustLayout();
    // With full-window dragging off, the system draws an outline and leaves the window alone until
    // the end, so the frame is sized here to fit the toolbar's new layout. The starting TRUE
    // stands if the setting cannot be read.
    BOOL fullDrag = TRUE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    if (!fullDrag) {
        SetWindowPos(nullptr, pRect->left, pRect->top, pRect->right - pRect->left,
                     pRect->bottom - pRect->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CRXKMMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    if (CRXKMBaseControlBar* bar = GetControlBar()) {
        auto* controlBar = dynamic_cast<CRXKMControlBar*>(bar);
        // A bar of another kind is not asked for a minimum; 1 by 1 leaves the decision to the
        // frame's own limits in CalcMinSize.
        CSize minimum = controlBar != nullptr ? controlBar->GetMinSize() : CSize(1, 1);
        CalcMinSize(minimum, lpMMI);
    }
    CWnd::OnGetMinMaxInfo(lpMMI);
}

void CRXKMMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    // Added to each position change, so that moving, sizing or restacking the frame does not
    // activate it.
    lpwndpos->flags |= SWP_NOACTIVATE;
    CWnd::OnWindowPosChanging(lpwndpos);
}

// ---- Activation

BOOL CRXKMMiniFrameWnd::OnNcActivate(BOOL /*bActive*/) {
    // The message's own flag is not used: the caption is active here when the frame itself has the
    // focus. TRUE lets the activation change go on, and leaving out the default handling keeps the
    // system from drawing a caption of its own.
    const bool active = ::GetFocus() == GetSafeHwnd();
    if (active != m_bActive) {
        m_bActive = active;
        if (GetDockManager() != nullptr) {
            SendMessage(WM_NCPAINT);
        }
    }
    return TRUE;
}

LRESULT CRXKMMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM /*lParam*/) {
    if ((wParam & FS_SHOW) != 0) {
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    if ((wParam & FS_HIDE) != 0) {
        ShowWindow(SW_HIDE);
    }
    if ((wParam & FS_ENABLE) != 0) {
        EnableWindow(TRUE);
    }
    if ((wParam & FS_DISABLE) != 0) {
        EnableWindow(FALSE);
    }
    // Without MFS_SYNCACTIVE the frame ignores its owner's activation. The nonzero answer to
    // FS_SYNCACTIVE is what OnNcCreate looks for before it takes a popup for the front window.
    const bool sync = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if (sync && (wParam & (FS_ACTIVATE | FS_DEACTIVATE)) != 0) {
        m_bActive = (wParam & FS_ACTIVATE) != 0;
        SendMessage(WM_NCPAINT);
    }
    return sync && (wParam & FS_SYNCACTIVE) != 0;
}

LRESULT CRXKMMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    const HWND focus = ::GetFocus();
    // Unlike OnNcActivate, this also counts focus in a child window, so the caption turns active
    // at idle time while the user works inside the bar.
    const bool active = focus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), focus);
    if (active != m_bActive) {
        m_bActive = active;
        SendMessage(WM_NCPAINT);
    }
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
    return 0;
}

int CRXKMMiniFrameWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    if (!HoldsToolBar()) {
        return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    }
    // A toolbar's frame never takes the activation from the frame it serves.
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return MA_NOACTIVATE;
}

void CRXKMMiniFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    // A toolbar's frame remembers which window lost the focus to it, and OnExitSizeMove gives it
    // back after moving or sizing. There is no old window if the focus came from another
    // application.
    if (HoldsToolBar() && pOldWnd != nullptr) {
        m_hLastFocusWnd = pOldWnd->GetSafeHwnd();
    }
}

void CRXKMMiniFrameWnd::OnExitSizeMove() {
    CWnd::OnExitSizeMove();
    const HWND focus = m_hLastFocusWnd;
    // Forgotten before the focus moves, so it is given back once; the window may also have been
    // destroyed meanwhile, hence the check.
    m_hLastFocusWnd = nullptr;
    if (focus != nullptr && ::IsWindow(focus)) {
        ::SetFocus(focus);
    }
}

// ---- Roll-up

BOOL CRXKMMiniFrameWnd::IsCursorOverFrame() const {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(window);
    // WindowFromPoint rules out spots where another window covers the frame. A rolled-up frame has
    // no client height left, so its bar does not get in the way.
    return window.PtInRect(cursor) && ::WindowFromPoint(cursor) == GetSafeHwnd();
}

BOOL CRXKMMiniFrameWnd::ShouldRollUp() const {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(window);
    // Here the whole rectangle counts, bar included, so working in the bar keeps the frame open. A
    // pinned frame does not roll up.
    return !window.PtInRect(cursor) && !m_bPinned;
}

void CRXKMMiniFrameWnd::StartRollUpIfNeeded() {
    CRXKMBaseControlBar* bar = GetControlBar();
    if (bar != nullptr && (bar->GetControlBarStyle() & RXKM_CBRS_ROLLUP) != 0) {
        StartRollUpTimer();
    }
}

void CRXKMMiniFrameWnd::StopRollUpIfNeeded() {
    CRXKMBaseControlBar* bar = GetControlBar();
    if (bar == nullptr || (bar->GetControlBarStyle() & RXKM_CBRS_ROLLUP) == 0) {
        StopRollUpTimer();
    }
}

void CRXKMMiniFrameWnd::StartRollUpTimer() {
    // A nonzero id means the timer is running. The pin button comes and goes with the timer, since
    // pinning matters just for rolling up.
    if (m_nRollTimerID != 0) {
        return;
    }
    m_nRollTimerID = SetTimer(kRollUpTimer, m_nRollTimeOut, nullptr);
    SetCaptionButtons(m_dwCaptionButtons | 0x1);
}

void CRXKMMiniFrameWnd::StopRollUpTimer() {
    if (m_nRollTimerID == 0) {
        return;
    }
    KillTimer(m_nRollTimerID);
    m_nRollTimerID = 0;
    SetCaptionButtons(m_dwCaptionButtons & ~DWORD(0x1));
}

void CRXKMMiniFrameWnd::OnRollUpTimer() {
    CRXKMDockManager* manager = GetDockManager();
    if (manager != nullptr && manager->IsUpdateLocked()) {
        return;
    }
    CRect window;
    GetWindowRect(window);
    // One tick does at most one step. A frame 150 high with a client height of 120 rolls up to 30,
    // which is its borders and caption; the 150 is kept for opening it again and for Serialize.
    if (m_bRolledUp) {
        if (IsCursorOverFrame()) {
            SetWindowPos(nullptr, 0, 0, window.Width(), m_nHeightBeforeRollUp,
                         SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
            m_bRolledUp = false;
        }
        return;
    }
    if (ShouldRollUp()) {
        CRect client;
        GetClientRect(client);
        m_nHeightBeforeRollUp = window.Height();
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - client.Height(),
                     SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        m_bRolledUp = true;
    }
}

void CRXKMMiniFrameWnd::SetDockTimer(UINT nTimeOut) {
    // Killing a running timer first makes the full wait start anew. OnTimer passes each tick to
    // the manager's OnMiniFrameMoving, which mouse moves call too, so the manager is also called
    // while the cursor rests.
    KillDockTimer();
    m_nDockTimerID = SetTimer(kDockTimer, nTimeOut, nullptr);
}

void CRXKMMiniFrameWnd::KillDockTimer() {
    if (m_nDockTimerID != 0) {
        KillTimer(m_nDockTimerID);
        m_nDockTimerID = 0;
    }
}

void CRXKMMiniFrameWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kDockTimer) {
        if (CRXKMDockManager* manager = GetDockManager()) {
            manager->OnMiniFrameMoving(this);
        }
        return;
    }
    if (nIDEvent == kRollUpTimer) {
        OnRollUpTimer();
    }
    CWnd::OnTimer(nIDEvent);
}

// ---- Dragging

int CRXKMMiniFrameWnd::GetDragMode() const {
    // Without a bar the default mode stands. In mode 2 an outline is dragged and the window stays
    // until the drop; otherwise the window itself moves.
    CRXKMBaseControlBar* bar = GetControlBar();
    return bar != nullptr ? bar->GetDragMode() : CRXKMBaseControlBar::m_nDefaultDragMode;
}

// Notes where the frame stands before a drag or a double click can change it, both here and in the
// bar's recent dock info. OnChar uses the rectangle again when Escape ends a drag. The bar keeps
// the point it was taken by in its own client coordinates.
void CRXKMMiniFrameWnd::StoreRecentFloatingRect() {
    GetWindowRect(m_rectRecentFloatingRect);
    auto* bar = dynamic_cast<CRXKMControlBar*>(GetControlBar());
    if (bar == nullptr) {
        return;
    }
    bar->GetRecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
    CPoint cursor = CRXKMBaseControlBar::GetMessageCursor();
    bar->ScreenToClient(&cursor);
    bar->SetHotPoint(cursor);
}

// Starts a drag; a call while one is running does nothing. A window passed in is destroyed when
// the drag ends, unless CancelTearOff clears it first, and one noted earlier is not replaced.
void CRXKMMiniFrameWnd::EnterDragMode(HWND hWndToDestroyOnRelease) {
    if (m_bCaptured) {
        return;
    }
    SetCapture();
    if (m_hWndToDestroyOnRelease == nullptr) {
        m_hWndToDestroyOnRelease = hWndToDestroyOnRelease;
    }
    m_bCaptured = true;
    OnDragModeChanged(TRUE);
    // OnMouseMove measures the frame's movement from this point.
    m_dragFrameImpl.m_ptHot = CRXKMBaseControlBar::GetMessageCursor();
    if (GetDragMode() == 1) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    }
}

// The hidden menu is noted twice: as the window that goes when the drag ends, and as
// m_hwndTearOffMenu, by which Escape or the right button can still undo the tear-off.
BOOL CRXKMMiniFrameWnd::StartTearOff(CRXKMPopupMenu* pMenu) {
    if (pMenu == nullptr || pMenu->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    pMenu->ShowWindow(SW_HIDE);
    m_hwndTearOffMenu = pMenu->GetSafeHwnd();
    EnterDragMode(pMenu->GetSafeHwnd());
    return TRUE;
}

void CRXKMMiniFrameWnd::CancelTearOff() {
    const HWND menu = m_hwndTearOffMenu;
    m_hwndTearOffMenu = nullptr;
    // Cleared before EndMoving, which would otherwise destroy the menu through OnDragModeChanged
    // before it can be shown again.
    m_hWndToDestroyOnRelease = nullptr;
    EndMoving();
    auto* bar = dynamic_cast<CRXKMToolBar*>(GetControlBar());
    auto* frame =
        ::IsWindow(menu)
            ? dynamic_cast<CRXKMMDIFrameWnd*>(RXKMGetTopLevelFrame(CWnd::FromHandle(menu)))
            : nullptr;
    if (::IsWindow(menu)) {
        ::ShowWindow(menu, SW_SHOWNOACTIVATE);
    }
    // The bar goes as a deleted user toolbar does; its frame goes with it when it is left empty.
    const HWND self = GetSafeHwnd();
    // Destroying the bar can take this frame and its object along, so the code from here on reads
    // the saved handle and locals and no members.
    if (bar != nullptr) {
        if (frame != nullptr) {
            frame->GetFrameImpl().RemoveTearOffBar(bar);
        }
        bar->DestroyWindow();
        delete bar;
    }
    if (::IsWindow(self)) {
        ::DestroyWindow(self);
    }
    if (frame != nullptr) {
        frame->RecalcLayout();
    }
}

void CRXKMMiniFrameWnd::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_bCaptured && m_hwndTearOffMenu != nullptr) {
        CancelTearOff();
        return;
    }
    CWnd::OnRButtonDown(nFlags, point);
}

void CRXKMMiniFrameWnd::OnDragModeChanged(BOOL bEnter) {
    auto* bar = dynamic_cast<CRXKMControlBar*>(GetControlBar());
    if (bar != nullptr) {
        bar->SetDragging(bEnter);
    }
    if (bEnter) {
        return;
    }
    m_hwndTearOffMenu = nullptr;
    if (m_hWndToDestroyOnRelease != nullptr) {
        const HWND hwnd = m_hWndToDestroyOnRelease;
        // Cleared before the window is destroyed, so that a nested end of the drag finds nothing
        // to destroy again.
        m_hWndToDestroyOnRelease = nullptr;
        if (::IsWindow(hwnd)) {
            ::DestroyWindow(hwnd);
        }
    }
    if (bar != nullptr) {
        bar->DestroyFrameLeftBehind(GetSafeHwnd());
    }
}

// Ends a drag without dropping the bar; FinishDrag does that afterwards. With no drag running it
// still stops the dock timer and ends the manager's hover, so it can be called at any time.
// m_bCaptured is cleared first, which makes a nested call skip the first part.
void CRXKMMiniFrameWnd::EndMoving() {
    if (m_bCaptured) {
        m_bCaptured = false;
        if (::GetCapture() == GetSafeHwnd()) {
            ::ReleaseCapture();
        }
        OnDragModeChanged(FALSE);
    }
    KillDockTimer();
    if (CRXKMDockManager* manager = GetDockManager()) {
        manager->EndMiniFrameHover();
    }
}

// Kind 1 docks the bar and kind 2 makes it a tab of pTarget. The result is 1 when nothing is
// tried, for kind 0 or for a target that floats and is no dock bar, and 0 once docking was tried,
// whether or not it worked.
int CRXKMMiniFrameWnd::DockFrame(int nKind, CRXKMBaseControlBar* pTarget, int /*nMode*/) {
    if (nKind == 0) {
        return 1;
    }
    if (pTarget != nullptr && pTarget->IsFloating() &&
        !pTarget->IsKindOf(RUNTIME_CLASS(CRXKMDockBar))) {
        return 1;
    }
    // Read before EndMoving clears it. A bar docked in the middle of a drag enters its own drag
    // mode below, so the user can go on pulling it with the button still down.
    const bool wasMoving = m_bCaptured;
    EndMoving();
    m_nDockKind = nKind;
    m_pDockTarget = dynamic_cast<CRXKMDockingControlBar*>(pTarget);
    BOOL bDocked = FALSE;
    CRXKMBaseControlBar* bar = FinishDrag(bDocked);
    if (bar != nullptr) {
        bar->AdjustDockingLayout();
        if (wasMoving) {
            if (auto* controlBar = dynamic_cast<CRXKMControlBar*>(bar)) {
                controlBar->EnterDragMode(FALSE);
            }
        }
    }
    return 0;
}

// Drops the bar and sets bDocked if it docked; callers start it at FALSE. In outline mode the
// place is worked out here. Otherwise the kind left by DockFrame is carried out, and with kind 0
// the bar is returned undocked.
CRXKMBaseControlBar* CRXKMMiniFrameWnd::FinishDrag(BOOL& bDocked) {
    auto* bar = dynamic_cast<CRXKMControlBar*>(GetControlBar());
    if (GetDragMode() == 2) {
        // Only docking panes dock at a drop; any other frame moves to its outline.
        const CRect outline = m_dragFrameImpl.m_rectDrag;
        // The outline is copied first because this call forgets where it stood.
        m_dragFrameImpl.EndDrawDragFrame(TRUE);
        CRXKMBaseControlBar* joined = nullptr;
        auto* pane = dynamic_cast<CRXKMDockingControlBar*>(bar);
        // GetKeyState is negative while a key is down, so holding Ctrl at the drop keeps a pane
        // floating.
        if (pane != nullptr && ::GetKeyState(VK_CONTROL) >= 0) {
            if (!pane->IsWindowVisible()) {
                pane->ShowWindow(SW_SHOWNOACTIVATE);
            }
            joined = pane->DockWhileDragging(bDocked);
        }
        // The pane docked or joined one in another window, so this frame has nothing left to move
        // to the outline.
        if (bDocked || (joined != nullptr && joined->GetParentMiniFrame() != this)) {
            return joined;
        }
        if (!outline.IsRectEmpty()) {
            CRect window;
            GetWindowRect(window);
            // The outline gives the position; the window keeps its own size.
            CRect dropped(outline.TopLeft(), window.Size());
            KeepCaptionReachable(dropped, CRXKMBaseControlBar::GetMessageCursor());
            SetWindowPos(nullptr, dropped.left, dropped.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (!IsWindowVisible() && bar != nullptr) {
                ShowWindow(SW_SHOWNOACTIVATE);
            }
        }
        return nullptr;
    }
    // The kind the dock manager chose: the bar docks at the cursor (beside the target pane when
    // there is one), or becomes a tab of the target pane.
    CRXKMDockingControlBar* target = m_pDockTarget;
    const int kind = m_nDockKind;
    // The choice is cleared before docking so that it is carried out once. The docking calls can
    // empty or destroy this frame, so after them just the locals are read.
    m_nDockKind = 0;
    m_pDockTarget = nullptr;
    m_dragFrameImpl.m_pFinalTargetBar = nullptr;
    if (kind == 1 && bar != nullptr) {
        bDocked = bar->DockControlBar(target, nullptr, RXKM_DOCK_METHOD_MOUSE);
    }
    auto* pane = dynamic_cast<CRXKMDockingControlBar*>(bar);
    // Becoming a tab needs docking panes on both sides; if one is missing, the bar is returned as
    // it is. A null result from the attach means it failed.
    if (kind == 2 && pane != nullptr && target != nullptr) {
        CRXKMDockingControlBar* tabbed = nullptr;
        CRXKMDockingControlBar* result =
            pane->AttachToTabbedBar(target, RXKM_DOCK_METHOD_MOUSE, TRUE, tabbed);
        bDocked = result != nullptr;
        return result;
    }
    return bar;
}

void CRXKMMiniFrameWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // The caption lies above the client area, so over it the point has a negative y. Screen
    // coordinates are what CaptionButtonFromPoint expects.
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CRXKMCaptionButton* button = CaptionButtonFromPoint(screen)) {
        // A press counts for the button the hover has lit; any other press on the frame starts a
        // drag.
        if (static_cast<int>(button->GetHit()) == m_nHighlightedButton) {
            m_nPressedButton = m_nHighlightedButton;
            button->m_bPushed = TRUE;
            RedrawCaptionButton(button);
            return;
        }
    }
    EnterDragMode(nullptr);
    StoreRecentFloatingRect();
    CWnd::OnLButtonDown(nFlags, point);
}

void CRXKMMiniFrameWnd::OnMouseMove(UINT nFlags, CPoint point) {
    const CPoint cursor = CRXKMBaseControlBar::GetMessageCursor();
    if (!m_bCaptured) {
        HighlightCaptionButton(cursor);
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    if (m_bSkipNextMove) {
        m_bSkipNextMove = false;
        return;
    }
    if (GetDragMode() == 2) {
        m_dragFrameImpl.MoveDragFrame();
        return;
    }
    // The frame moves only while its dock manager lets it go on floating.
    CRXKMDockManager* manager = GetDockManager();
    // The manager may end the drag or do away with this frame during the call. The handle is saved
    // first, and IsWindow has to be tested before m_bCaptured, because the object may be deleted.
    const HWND self = GetSafeHwnd();
    const BOOL floating = manager != nullptr ? manager->OnMiniFrameMoving(this) : FALSE;
    if (!::IsWindow(self) || !m_bCaptured) {
        return;
    }
    if (floating) {
        CRect window;
        GetWindowRect(window);
        CRect moved = window;
        moved.OffsetRect(cursor - m_dragFrameImpl.m_ptHot);
        KeepCaptionReachable(moved, cursor);
        // Held at an edge, the frame stays behind while the cursor goes on; the point it was
        // taken by comes under the cursor again when the cursor comes back.
        const CSize step = moved.TopLeft() - window.TopLeft();
        // The hot point advances by what the frame really moved. If the cursor goes from 500 to
        // 540 but the frame is held after 24, it becomes 524; at 530 the frame still stands, and
        // left of 524 it follows again.
        m_dragFrameImpl.m_ptHot += step;
        MoveBy(step.cx, step.cy);
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
}

void CRXKMMiniFrameWnd::OnNcMouseMove(UINT nFlags, CPoint point) {
    HighlightCaptionButton(point);
    CWnd::OnNcMouseMove(nFlags, point);
}

void CRXKMMiniFrameWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    // A caption button acts when the mouse is released over the one that was pressed; released
    // elsewhere, it does nothing. The code is copied because ReleaseCaptionButtons clears it.
    if (m_nPressedButton != 0) {
        const int pressed = m_nPressedButton;
        CPoint screen = point;
        ClientToScreen(&screen);
        CRXKMCaptionButton* under = CaptionButtonFromPoint(screen);
        ReleaseCaptionButtons();
        if (under != nullptr && static_cast<int>(under->GetHit()) == pressed) {
            if (pressed == HTMAXBUTTON) {
                m_bPinned = !m_bPinned;
                SendMessage(WM_NCPAINT);
            } else if (pressed == HTCLOSE && CanBeClosed()) {
                CloseMiniFrame();
            }
        }
        return;
    }
    if (m_bCaptured) {
        // The capture and the drag state go before the drop, so the docking code does not run
        // inside a drag.
        EndMoving();
        BOOL bDocked = FALSE;
        // Dropping never docks a plain bar: it docks while it moves, once it rests.
        if (FinishDrag(bDocked) != nullptr && bDocked) {
            // Once docked, the frame may be gone, so nothing of it is touched any more.
            return;
        }
        m_dragFrameImpl.m_rectDrag.SetRectEmpty();
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CRXKMMiniFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    auto* bar = dynamic_cast<CRXKMControlBar*>(GetControlBar());
    if (bar != nullptr && (bar->GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0) {
        // Stored before docking, so that the bar keeps this floating place. After a successful
        // dock the method returns without touching the frame.
        StoreRecentFloatingRect();
        if (bar->DockControlBar(nullptr, nullptr, RXKM_DOCK_METHOD_RECENT)) {
            return;
        }
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

// Ends a press or a drag without a drop. The outline has to be erased here, as EndMoving does not
// do it and an XOR frame would stay on the screen.
void CRXKMMiniFrameWnd::OnCancelMode() {
    ReleaseCaptionButtons();
    if (m_bCaptured && GetDragMode() == 2 && m_dragFrameImpl.m_bDragStarted) {
        m_dragFrameImpl.EndDrawDragFrame(TRUE);
    }
    EndMoving();
    CWnd::OnCancelMode();
}

void CRXKMMiniFrameWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Escape undoes a tear-off first, whatever the drag mode, then cancels an outline drag, and
    // last docks the bar of a moving frame again.
    if (nChar == VK_ESCAPE && m_bCaptured && m_hwndTearOffMenu != nullptr) {
        CancelTearOff();
        return;
    }
    if (nChar == VK_ESCAPE && m_bCaptured && GetDragMode() == 2) {
        OnCancelMode();
        return;
    }
    if (nChar == VK_ESCAPE && m_bCaptured) {
        // The bar goes back where it was docked, and the drag ends either way.
        const HWND self = GetSafeHwnd();
        EndMoving();
        auto* bar = dynamic_cast<CRXKMControlBar*>(GetControlBar());
        if (bar != nullptr && (bar->GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0) {
            // This is where the frame stood when the drag began, so the abandoned spot is not kept
            // as the bar's floating place.
            bar->GetRecentDockInfo().m_rectRecentFloatingRect = m_rectRecentFloatingRect;
            bar->DockControlBar(nullptr, nullptr, RXKM_DOCK_METHOD_RECENT);
        }
        // Docking can leave the frame empty and destroy it; the base handler is reached just if
        // the window is still there.
        if (!::IsWindow(self)) {
            return;
        }
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CRXKMMiniFrameWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
    if (CRXKMToolBar::IsCustomizeMode() || m_bCaptured) {
        return;
    }
    if (HitTest(point, TRUE) != HTCAPTION) {
        return;
    }
    if (CWnd* frame = GetParentFrame()) {
        // The parent frame handles the menu: it gets this frame's handle and the screen point
        // packed into lParam.
        frame->SendMessage(RXKTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                           MAKELPARAM(point.x, point.y));
    }
}

void CRXKMMiniFrameWnd::OnClose() {
    if (CanBeClosed()) {
        CloseMiniFrame();
    }
}

// ---- Window life

BOOL CRXKMMiniFrameWnd::OnNcCreate(CREATESTRUCTW* lpCreateStruct) {
    if (!CWnd::OnNcCreate(lpCreateStruct)) {
        return FALSE;
    }
    if ((GetStyle() & MFS_SYNCACTIVE) != 0) {
        // The caption starts active when the frame it floats over is the one in front.
        CWnd* top = GetTopLevelParent();
        HWND front = top != nullptr ? top->GetSafeHwnd() : nullptr;
        if (front != nullptr) {
            // Another popup may be in front of the owner. If it answers FS_SYNCACTIVE with
            // nonzero, as OnFloatStatus does for these frames, it shares the owner's activation
            // and counts as the front window.
            const HWND popup = ::GetLastActivePopup(front);
            if (popup != nullptr && popup != front &&
                ::SendMessageW(popup, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0) {
                front = popup;
            }
        }
        const bool active = front != nullptr && front == ::GetForegroundWindow();
        SendMessage(WM_FLOATSTATUS, active ? FS_ACTIVATE : FS_DEACTIVATE);
    }
    return TRUE;
}

int CRXKMMiniFrameWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    MiniFrameWindows().push_back(GetSafeHwnd());
    return 0;
}

void CRXKMMiniFrameWnd::OnDestroy() {
    // The drag and the timers end while the window still exists, and GetDockManager can still
    // reach the manager through the parent frame.
    EndMoving();
    if (m_nRollTimerID != 0) {
        KillTimer(m_nRollTimerID);
        m_nRollTimerID = 0;
    }
    if (CRXKMDockManager* manager = GetDockManager()) {
        manager->RemoveMiniFrame(this);
    }
    auto& windows = MiniFrameWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), GetSafeHwnd()), windows.end());
    CWnd::OnDestroy();
}

void CRXKMMiniFrameWnd::OnNcDestroy() {
    // OnDestroy has already ended a drag; this clears a caption button that is still lit or
    // pressed.
    OnCancelMode();
    CWnd::OnNcDestroy();
}

void CRXKMMiniFrameWnd::PostNcDestroy() {
    // The object ends with its window, so frames have to be made with new, and a pointer to one is
    // invalid after DestroyWindow.
    delete this;
}

void CRXKMMiniFrameWnd::RedrawAll() {
    // Walks a copy, because RDW_UPDATENOW paints inside the call and a frame made or destroyed
    // meanwhile would change the list.
    for (HWND hwnd : std::vector<HWND>(MiniFrameWindows())) {
        ::RedrawWindow(hwnd, nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// ---- Layout persistence

void CRXKMMiniFrameWnd::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CRect window;
        GetWindowRect(window);
        // A rolled-up frame is saved at its full height; otherwise it would come back with just
        // its caption.
        if (m_bRolledUp) {
            window.bottom = window.top + m_nHeightBeforeRollUp;
        }
        CRXKMBaseControlBar* bar = GetControlBar();
        // The order and types of these values are the stored format, and the reading half below
        // has to match them one for one.
        ar << static_cast<DWORD>(GetStyle());
        ar << window.left << window.top << window.right << window.bottom;
        ar << static_cast<int>(IsWindowVisible() ? 1 : 0);
        // Id 0 stands for no bar, and RestoreAfterLoad destroys a frame loaded with it.
        ar << (bar != nullptr ? bar->GetDlgCtrlID() : 0);
        ar << static_cast<int>(m_dwCaptionButtons);
        ar << static_cast<int>(m_bPinned ? 1 : 0);
        return;
    }
    DWORD style = 0;
    CRect window;
    int visible = 0;
    int barId = 0;
    int buttons = 0;
    int pinned = 0;
    ar >> style >> window.left >> window.top >> window.right >> window.bottom;
    ar >> visible >> barId >> buttons >> pinned;
    // The bar is not looked up yet: its id waits for RestoreAfterLoad. So does the style, whose
    // WS_VISIBLE bit decides there whether the frame is shown.
    m_nRestoredEmbeddedBarID = barId;
    m_dwCaptionButtons = static_cast<DWORD>(buttons);
    m_bPinned = pinned != 0;
    m_dwLoadedStyle = style;
    // A rectangle no screen shows (damaged, or from a larger screen) is fitted to this one.
    if (!RXKMFitToMonitors(window)) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    // Made hidden: nothing of a loaded layout shows before it is applied.
    if (!CreateEx(0, L"", style & ~WS_VISIBLE, window, m_pParentForLoad)) {
        // m_pParentForLoad has to name the owner before the archive is read. A parent without a
        // dock manager makes CreateEx fail, and the load stops with this exception.
        AfxThrowArchiveException(CArchiveException::genericException);
    }
}

void CRXKMMiniFrameWnd::BeforeSave() {
    CRXKMBaseControlBar* bar = GetControlBar();
    // A bar without an id could not be found again on loading, so the frame lets go of it and
    // Serialize then writes id 0.
    if (bar == nullptr || bar->GetDlgCtrlID() == -1) {
        m_hEmbeddedBar = nullptr;
    }
}

BOOL CRXKMMiniFrameWnd::SaveState(LPCWSTR lpszProfileName, UINT uiID) {
    CRXKMBaseControlBar* bar = GetControlBar();
    // A frame without a bar has nothing to save and counts as success, as it does in LoadState.
    return bar == nullptr || bar->SaveState(lpszProfileName, -1, uiID);
}

BOOL CRXKMMiniFrameWnd::LoadState(LPCWSTR lpszProfileName, UINT uiID) {
    CRXKMBaseControlBar* bar = GetControlBar();
    return bar == nullptr || bar->LoadState(lpszProfileName, -1, uiID);
}

// The second step of loading, which needs the bars to exist: the bar with the saved id is moved
// into this frame. With id 0, no such bar, or one that cannot float, the frame destroys itself,
// and the caller's pointer to it is no longer valid.
void CRXKMMiniFrameWnd::RestoreAfterLoad(CRXKMDockManager* pDockManager) {
    auto* bar = m_nRestoredEmbeddedBarID == 0
                    ? nullptr
                    : dynamic_cast<CRXKMControlBar*>(
                          pDockManager->FindBarById(static_cast<UINT>(m_nRestoredEmbeddedBarID)));
    if (bar == nullptr || !bar->CanFloat() || bar->GetSafeHwnd() == nullptr) {
        DestroyWindow();
        return;
    }
    // A docked bar is floated first, which takes it out of its row and gives it a frame that is
    // replaced below.
    if (bar->GetParentMiniFrame() == nullptr) {
        CRect rect;
        bar->GetWindowRect(rect);
        bar->FloatControlBar(rect, RXKM_DOCK_METHOD_PROGRAM, false);
    }
    CRXKMMiniFrameWnd* old = bar->GetParentMiniFrame();
    if (old == nullptr) {
        // The bar would not leave its row: it stays docked, and this frame has nothing to hold.
        DestroyWindow();
        return;
    }
    if (old != this) {
        // Removal has to come before AddControlBar: it erases the bar's entry in the floating
        // table, and adding makes a new one. The old frame, now empty, destroys itself when its
        // posted message arrives.
        old->RemoveControlBar(bar, FALSE, FALSE);
    }
    bar->SetParent(this);
    bar->AdjustDockingLayout();
    AddControlBar(bar);
    bar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_FLOATING);
    // Measured once the bar is in the frame, since both the border width and the content size
    // depend on it.
    SizeToContent();
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const bool visible = bar->GetRestoredVisibility() != 0;
    bar->ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    SetCaptionButtons(m_dwCaptionButtons);
    // The window was made without WS_VISIBLE, so it is shown here, after the bar is in place.
    if ((m_dwLoadedStyle & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOWNOACTIVATE);
    }
}

BOOL CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(CRXKMBaseControlBar* pBar, BOOL bAdd) {
    if (pBar == nullptr) {
        return FALSE;
    }
    // A bar without an id cannot be looked up by it; the tabs of a tabbed bar without one are
    // entered one by one.
    const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
    if (nID == static_cast<UINT>(-1)) {
        auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(pBar);
        if (tabbed == nullptr) {
            return FALSE;
        }
        for (int i = 0; i < tabbed->GetTabsNum(); ++i) {
            // A tab with an id goes through this method again and gets its own entry; a tab
            // without one is passed over.
            if (auto* tab = dynamic_cast<CRXKMBaseControlBar*>(tabbed->GetTabBar(i));
                tab != nullptr && tab->GetDlgCtrlID() != -1) {
                AddRemoveBarFromGlobalMap(tab, bAdd);
            }
        }
        return TRUE;
    }
    if (bAdd) {
        FloatingBars()[nID] = pBar->GetSafeHwnd();
    } else {
        FloatingBars().erase(nID);
    }
    return TRUE;
}

CRXKMBaseControlBar* CRXKMMiniFrameWnd::FindFloatingBarById(UINT nID) {
    const auto found = FloatingBars().find(nID);
    if (found == FloatingBars().end()) {
        return nullptr;
    }
    auto* bar = dynamic_cast<CRXKMBaseControlBar*>(CWnd::FromHandlePermanent(found->second));
    if (bar == nullptr) {
        // The bar's window is gone: its handle may later name another window.
        FloatingBars().erase(found);
    }
    return bar;
}
