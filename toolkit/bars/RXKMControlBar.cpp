/*
 * Moves a bar between dock bars and floating mini frames, by mouse, outline or program, and keeps
 * in m_recentDockInfo where it stood so it can return. A press captures the mouse, moves are
 * measured from m_dragFrameImpl.m_ptHot, and the release ends the drag or, in outline mode, docks
 * or floats the bar. Docking runs from DockControlBar through DockToWindow and AttachToDockBar to
 * ReparentBar; floating makes the frame first, then hands the bar over. The window rectangle is
 * what the bar has, m_rectLayout what it wants, in its parent's client coordinates. LoadState
 * fills fields that RestoreLoadedPosition acts on later.
 */
#include "toolkit/bars/RXKMControlBar.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBarWindowClass.h"
#include "toolkit/bars/RXKMFitToMonitors.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <algorithm>
#include <new>
#include <utility>

IMPLEMENT_DYNAMIC(CRXKMControlBar, CRXKMBaseControlBar)

BEGIN_MESSAGE_MAP(CRXKMControlBar, CRXKMBaseControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_WM_CANCELMODE()
ON_WM_CHAR()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

int NormalMethod(int nDockMethod) {
    // Docking "by program" goes where the bar stood last.
    return nDockMethod == RXKM_DOCK_METHOD_PROGRAM ? RXKM_DOCK_METHOD_RECENT : nDockMethod;
}

} // namespace

CRXKMControlBar::CRXKMControlBar() : m_recentDockInfo(this) {}

CRXKMControlBar::~CRXKMControlBar() = default;

// The two alignments are bit sets and one shared side is enough: a bar enabled for top and bottom
// can enter a top dock bar but not a left one.
BOOL CRXKMControlBar::CanDockTo(const CRXKMBaseControlBar* pDockBar) const {
    return pDockBar != nullptr &&
           (pDockBar->GetCurrentAlignment() & GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0;
}

void CRXKMControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CRXKMControlBar::SetBorders(LPCRECT lpRect) {
    SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Shrinks rect to the area left for the bar's content. A docked horizontal bar of 100 by 30 at (0,
// 0), with all four style borders, own borders of 1 and a gripper, keeps left 9 (1 + 1 + 7), top
// 2, right 98 and bottom 28.
void CRXKMControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    const BOOL floating = IsFloating();
    if (!floating && !IsTabbed()) {
        if (m_dwStyle & CBRS_BORDER_LEFT) {
            ++rect.left;
        }
        if (m_dwStyle & CBRS_BORDER_TOP) {
            ++rect.top;
        }
        if (m_dwStyle & CBRS_BORDER_RIGHT) {
            --rect.right;
        }
        if (m_dwStyle & CBRS_BORDER_BOTTOM) {
            --rect.bottom;
        }
    }
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        // The borders are named for a horizontal bar and turn with it: in a vertical bar the top
        // border lies on the left and the left border on top.
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
    if ((m_dwStyle & CBRS_GRIPPER) && !floating) {
        constexpr int gripper = 7;
        if (bHorz) {
            rect.left += gripper;
        } else {
            rect.top += gripper;
        }
    }
}

// Replaces the element storage with nElements zero-filled elements of cbElement bytes; old
// contents are not carried over. The new block is made before the swap, so when memory runs out
// the old elements and m_nCount still match each other.
BOOL CRXKMControlBar::AllocElements(int nElements, int cbElement) {
    if (nElements < 0 || cbElement < 0) {
        return FALSE;
    }
    try {
        std::vector<unsigned char> elements(static_cast<size_t>(nElements) * cbElement, 0);
        m_elements.swap(elements);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_nCount = nElements;
    return TRUE;
}

void CRXKMControlBar::UpdateLayoutRect() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    SetLayoutRectSize(size.cx, size.cy);
}

// The rectangle starts at the window's present corner but takes the wanted size, so it can be
// longer than the window when the row is short of room. GetAvailableExpandLength lives on that
// difference.
void CRXKMControlBar::SetLayoutRectSize(int cx, int cy) {
    CRect window;
    GetWindowRect(window);
    if (CWnd* parent = GetParent()) {
        parent->ScreenToClient(window);
    }
    m_rectLayout.SetRect(window.left, window.top, window.left + cx, window.top + cy);
}

void CRXKMControlBar::GetLayoutRectOnScreen(CRect& rect) const {
    rect = m_rectLayout;
    if (CWnd* parent = GetParent()) {
        parent->ClientToScreen(rect);
    }
}

// The layout rectangle shifts with the window; if only one of them moved, the next layout would
// work from a stale place. The bar must have a parent.
void CRXKMControlBar::MoveAlongRow(DWORD dwAlignment, int nOffset) {
    const BOOL horz = (dwAlignment & CBRS_ORIENT_HORZ) != 0;
    const int dx = horz ? nOffset : 0;
    const int dy = horz ? 0 : nOffset;
    CRect window;
    GetWindowRect(window);
    GetParent()->ScreenToClient(window);
    window.OffsetRect(dx, dy);
    m_rectLayout.OffsetRect(dx, dy);
    SetBarWindowPos(nullptr, window.left, window.top, 0, 0,
                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tells whether the point lies before the bar along its dock bar: left of it in a horizontal one,
// above it in a vertical one. The window rectangle is brought into the point's coordinates, the
// screen's or the dock bar's client area. A bar in no dock bar answers TRUE.
BOOL CRXKMControlBar::IsRectBefore(int x, int y, BOOL bInScreen) const {
    if (m_pParentDockBar == nullptr) {
        return TRUE;
    }
    CRect window;
    GetWindowRect(window);
    CPoint point(x, y);
    if (!bInScreen) {
        m_pParentDockBar->ScreenToClient(window);
    }
    return m_pParentDockBar->IsHorizontal() ? point.x < window.left : point.y < window.top;
}

void CRXKMControlBar::StoreRecentRect() {
    CRect window;
    GetWindowRect(window);
    if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->ScreenToClient(window);
        m_recentDockInfo.m_rectRecentDocked = window;
    } else if (CFrameWnd* frame = GetDockSiteFrame()) {
        // A bar outside the dock bars (a pane, a fixed bar) docks straight in the frame.
        frame->ScreenToClient(window);
        m_recentDockInfo.m_rectRecentDockedInFrame = window;
        m_recentDockInfo.m_rectRecentDocked = window;
    }
}

// Reads the dock bar and row links, so it has to run before the bar is removed from them. Outside
// a dock bar the row index and the alignment keep their last values, while the recent dock bar
// becomes null.
void CRXKMControlBar::StoreRecentDockInfo() {
    m_recentDockInfo.m_pRecentDockBar = m_pParentDockBar;
    m_recentDockInfo.SetRecentRow(m_pDockBarRow);
    if (m_pParentDockBar != nullptr) {
        m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->FindRowIndex(m_pDockBarRow);
        m_recentDockInfo.m_dwRecentAlignmentToFrame = m_pParentDockBar->GetCurrentAlignment();
    }
    StoreRecentRect();
}

void CRXKMControlBar::DockToFrame(BOOL bUseOwningFrame) {
    CFrameWnd* frame = bUseOwningFrame ? GetDockSiteFrame() : RXKMGetParentFrame(this);
    if (frame == nullptr) {
        return;
    }
    if (CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(frame)) {
        manager->DockControlBar(this, 0, nullptr);
    }
}

// A bar grows only back to its wanted length: with a layout width of 200 and a window 150 wide, 50
// is left. A window already longer than that gives 0.
int CRXKMControlBar::GetAvailableExpandLength() const {
    CRect window;
    GetWindowRect(window);
    const BOOL horz = IsHorizontal();
    const int wanted = horz ? m_rectLayout.Width() : m_rectLayout.Height();
    const int length = horz ? window.Width() : window.Height();
    return std::max(0, wanted - length);
}

// Measured down to GetMinSize: a horizontal bar 150 wide with a minimum of 40 can give up 110.
int CRXKMControlBar::GetAvailableShrinkLength() const {
    CRect window;
    GetWindowRect(window);
    const CSize minimum = GetMinSize();
    return IsHorizontal() ? std::max(0, static_cast<int>(window.Width() - minimum.cx))
                          : std::max(0, static_cast<int>(window.Height() - minimum.cy));
}

// Changes the bar's length by up to nDelta and answers the part applied, so a caller can pass the
// rest on to other bars. With 50 available to grow, 80 becomes 50; with 110 to shrink, −200
// becomes −110.
int CRXKMControlBar::StretchBar(int nDelta) {
    int delta = nDelta > 0 ? std::min(nDelta, GetAvailableExpandLength())
                           : std::max(nDelta, -GetAvailableShrinkLength());
    // Called even when nothing is left to stretch; OnAfterStretch follows only a real change.
    OnBeforeStretch(delta);
    if (delta == 0) {
        return 0;
    }
    CRect window;
    GetWindowRect(window);
    GetParent()->ScreenToClient(window);
    if (IsHorizontal()) {
        window.right += delta;
    } else {
        window.bottom += delta;
    }
    SetWindowPosInParent(window, TRUE);
    OnAfterStretch(delta);
    return delta;
}

// rectRequested is in screen coordinates, like the window rectangle it is compared with. sizeDelta
// gets the change from the present size after any correction to the minimum.
void CRXKMControlBar::ResizeInRow(CRect rectRequested, CSize& sizeDelta, BOOL bCheckMinimum) {
    CRect window;
    GetWindowRect(window);
    if (bCheckMinimum) {
        const CSize minimum = GetMinSize();
        if (rectRequested.Width() < minimum.cx) {
            // The edge that did not move stays put. For a window from 100 to 200 with a minimum
            // width of 40, a request from 180 to 200 moved only the left edge, so left becomes 160
            // and the width delta −60. If both edges moved, the left one holds.
            if (rectRequested.left == window.left || rectRequested.right != window.right) {
                rectRequested.right = rectRequested.left + minimum.cx;
            } else {
                rectRequested.left = rectRequested.right - minimum.cx;
            }
        }
        if (rectRequested.Height() < minimum.cy) {
            if (rectRequested.top == window.top || rectRequested.bottom != window.bottom) {
                rectRequested.bottom = rectRequested.top + minimum.cy;
            } else {
                rectRequested.top = rectRequested.bottom - minimum.cy;
            }
        }
    }
    sizeDelta =
        CSize(rectRequested.Width() - window.Width(), rectRequested.Height() - window.Height());
    GetParent()->ScreenToClient(rectRequested);
    SetWindowPosInParent(rectRequested, TRUE);
}

// The same width and height deltas that ResizeInRow would reach for this rectangle with the
// minimum checked, but without moving the window.
CSize CRXKMControlBar::GetSizeDeltaForMinimum(const CRect& rect) const {
    CRect window;
    GetWindowRect(window);
    const CSize minimum = GetMinSize();
    return {std::max(rect.Width(), minimum.cx) - window.Width(),
            std::max(rect.Height(), minimum.cy) - window.Height()};
}

// Sets the window to its fixed layout size at once. The window comes first because
// UpdateLayoutRect reads its position. A docked bar then has its row arranged around it before the
// frame's layout is adjusted; a bar outside the dock bars stops after the resize.
void CRXKMControlBar::AdjustSizeImmediate(BOOL bRecalcLayout) {
    const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    CRect window;
    GetWindowRect(window);
    if (window.Size() != size) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_pParentDockBar == nullptr) {
        return;
    }
    UpdateLayoutRect();
    if (bRecalcLayout) {
        if (m_pDockBarRow != nullptr) {
            m_pDockBarRow->ArrangeBars(this);
        }
        AdjustDockingLayout();
    }
}

// The answer depends on where the bar is now: for a docked bar TRUE means it has been dragged far
// enough to leave, for a floating one that it should dock. In both cases pDockBar gets the dock
// bar found near the cursor, or null.
BOOL CRXKMControlBar::IsDockTransitionNeeded(int nSensitivity, CRXKMDockBar*& pDockBar) {
    const CPoint cursor = GetMessageCursor();
    pDockBar = dynamic_cast<CRXKMDockBar*>(
        ControlBarFromPointInFrame(cursor, nSensitivity, FALSE, RUNTIME_CLASS(CRXKMDockBar)));
    if (m_pParentDockBar != nullptr && IsDocked()) {
        CRect dockRect;
        m_pParentDockBar->GetWindowRect(dockRect);
        // The layout rectangle is tested, not the window: it follows the drag.
        CRect layout;
        GetLayoutRectOnScreen(layout);
        CRect overlap;
        if (!overlap.IntersectRect(dockRect, layout)) {
            return TRUE;
        }
        const BOOL horz = m_pParentDockBar->IsHorizontal();
        const int length = horz ? layout.Width() : layout.Height();
        const int overlapLength = horz ? overlap.Width() : overlap.Height();
        // The bar stays while a tenth of its length still overlaps the dock bar or the cursor is
        // inside it. A bar 200 long stays at an overlap of 20 and leaves at 19 once the cursor is
        // outside.
        return !(overlapLength >= length / 10 || dockRect.PtInRect(cursor));
    }
    if (pDockBar == nullptr || !CanDockTo(pDockBar)) {
        return FALSE;
    }
    CRect dockRect;
    pDockBar->GetWindowRect(dockRect);
    // A dock bar without a row is a line along its side: the band the sensitivity gives it is
    // all the inside it has. Weighed by the share of the bar beyond the cursor, a bar held by
    // its caption would have to be pushed to the very edge of the bottom or right side.
    const BOOL line = pDockBar->IsHorizontal() ? dockRect.Height() == 0 : dockRect.Width() == 0;
    if (line || dockRect.PtInRect(cursor)) {
        return TRUE;
    }
    CRect window;
    GetWindowRect(window);
    double distance = 0;
    double percent = 0;
    // The distance to the dock bar on one axis, and the share of the bar beyond the cursor.
    const auto measure = [&](int c, int dockStart, int dockEnd, int barStart, int barEnd) {
        // At least 1, so that an empty window rectangle does not lead to a division by zero.
        const double length = std::max(1, barEnd - barStart);
        if (c >= dockEnd) {
            distance = c - dockEnd;
            percent = (barEnd - c) * 100.0 / length;
        } else {
            distance = dockStart - c;
            percent = (c - barStart) * 100.0 / length;
        }
    };
    // A cursor level with the dock bar is beside it, so the horizontal distance counts; otherwise
    // the vertical one does.
    if (cursor.y >= dockRect.top && cursor.y < dockRect.bottom) {
        measure(cursor.x, dockRect.left, dockRect.right, window.left, window.right);
    } else {
        measure(cursor.y, dockRect.top, dockRect.bottom, window.top, window.bottom);
    }
    // The more of the bar lies beyond the cursor, the farther the dock bar attracts it. With
    // sensitivity 20, a dock bar ending at 30 and the cursor at 40, the distance is 10: a bar from
    // 36 to 56 has 80 percent beyond, reaches 16 and docks; one from 22 to 42 has 10 percent,
    // reaches 2 and does not.
    return nSensitivity * percent / 100.0 >= distance;
}

CRXKMMiniFrameWnd* CRXKMControlBar::CreateMiniFrame(CRect rect) {
    CFrameWnd* frame = GetDockSiteFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    auto* mini = new CRXKMMiniFrameWnd;
    CString title;
    GetWindowText(title);
    if (!mini->Create(title, WS_POPUP, rect, frame)) {
        delete mini; // no window came, so it is still ours
        return nullptr;
    }
    return mini;
}

// Takes the bar out of its dock bar or group and puts it in a mini frame of its own. TRUE also
// covers the cases where nothing happens: the bar is alone in its frame already, may not float, or
// OnBeforeFloat refused. FALSE means that no frame could be made.
BOOL CRXKMControlBar::FloatControlBar(CRect rectFloat, int nDockMethod, bool bShow) {
    nDockMethod = NormalMethod(nDockMethod);
    if ((!MovesByItself() && !IsTabbed()) || !CanFloat()) {
        return TRUE;
    }
    if (!OnBeforeFloat(rectFloat, nDockMethod)) {
        return TRUE;
    }
    // The frame is made before the bar leaves its place, so a failure here leaves the bar docked
    // as it was.
    CRXKMMiniFrameWnd* mini = CreateMiniFrame(rectFloat);
    if (mini == nullptr) {
        return FALSE;
    }
    m_recentDockInfo.m_rectRecentFloatingRect = rectFloat;
    // Both are read now because the steps below cut the links, and OnAfterReparent still needs to
    // be told where the bar came from.
    CRXKMDockBar* oldDockBar = m_pParentDockBar;
    CWnd* oldParent = GetParent();
    RemoveFromDockBar(mini, TRUE);
    const CPoint cursor = GetMessageCursor();
    if (nDockMethod == RXKM_DOCK_METHOD_MOUSE) {
        // Ends the drag in the row without closing anything the drag left behind.
        CPoint client = cursor;
        ScreenToClient(&client);
        SendMessage(WM_LBUTTONUP, 0xFFFF, MAKELPARAM(client.x, client.y));
    }
    SetParent(mini);
    m_pParentDockBar = nullptr;
    m_pDockBarRow = nullptr;
    OnAfterReparent(oldDockBar != nullptr ? oldDockBar : oldParent);
    mini->AddControlBar(this);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    const bool dragged = nDockMethod == RXKM_DOCK_METHOD_MOUSE && GetDragMode() == 1;
    OnAfterFloat();
    m_dwStyle |= CBRS_FLOATING;
    UpdateLayout();
    mini->RecalcLayout();
    if (nDockMethod == RXKM_DOCK_METHOD_MOUSE) {
        // The frame comes under the cursor where the bar was held.
        CRect window;
        mini->GetWindowRect(window);
        CPoint hot = m_ptClientHotSpot;
        if (hot.x < 0 || hot.x > window.Width()) {
            hot.x = window.Width() / 2;
        }
        if (hot.y < 0 || hot.y > window.Height()) {
            hot.y = mini->GetCaptionHeight() / 2;
        }
        // Moves the frame so that the held point meets the cursor: with the cursor at (500, 300),
        // the frame at (480, 290) and the hot spot at (10, 5), it shifts by (10, 5). A hot spot
        // outside the frame was replaced above by the middle of its width or of its caption.
        mini->MoveBy(cursor.x - window.left - hot.x, cursor.y - window.top - hot.y);
    }
    if (dragged) {
        // The bar's own drag ended with the button message above; from here the frame carries on
        // the same drag.
        mini->EnterDragMode(nullptr);
        mini->SkipNextMove();
    }
    if (bShow) {
        mini->SizeToContent();
        mini->ShowWindow(SW_SHOWNOACTIVATE);
        ShowWindow(SW_SHOWNOACTIVATE);
        if (CFrameWnd* frame = GetDockSiteFrame()) {
            frame->RedrawWindow(nullptr, nullptr,
                                RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
        }
    }
    // Goes through the dock manager of the owning frame, since the bar's new parent is the mini
    // frame and the gap to close is in the frame it left.
    AdjustDockingLayoutOfFrame();
    return TRUE;
}

// FALSE when no floating place has been recorded, that is when the stored rectangle is empty.
BOOL CRXKMControlBar::GetFloatingRect(int /*nDockMethod*/, CRect& rectFloat) const {
    rectFloat = m_recentDockInfo.m_rectRecentFloatingRect;
    return !rectFloat.IsRectEmpty();
}

// FALSE for a bar alone in its mini frame, where the frame is moved instead. EnterDragMode and
// FloatControlBar both rely on this answer.
BOOL CRXKMControlBar::MovesByItself() const {
    // Among the bars of a floating group a bar counts as docked there: it is dragged and floated
    // out of the group as from a dock site.
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        return mini->GetControlBarCount() != 1;
    }
    return IsDocked();
}

void CRXKMControlBar::AdjustDockingLayoutOfFrame() {
    if (CRXKMDockManager* manager = GetFrameDockManager()) {
        manager->AdjustDockingLayout();
    }
}

void CRXKMControlBar::DestroyFrameLeftBehind(HWND hExcept) {
    const HWND hwnd = m_hwndMiniFrameToBeClosed;
    // Forgotten before it is destroyed, so a nested call made during the destruction finds nothing
    // to do. The frame passed as hExcept is forgotten too but stays alive.
    m_hwndMiniFrameToBeClosed = nullptr;
    if (hwnd != nullptr && hwnd != hExcept && ::IsWindow(hwnd)) {
        ::DestroyWindow(hwnd);
    }
}

// OnBeforeDock can refuse, and OnAfterDock runs only after DockToWindow has succeeded.
BOOL CRXKMControlBar::DockControlBar(CRXKMBaseControlBar* pTarget, LPCRECT lpRect,
                                     int nDockMethod) {
    nDockMethod = NormalMethod(nDockMethod);
    if (!OnBeforeDock(pTarget, lpRect, nDockMethod) ||
        !DockToWindow(pTarget, lpRect, nDockMethod)) {
        return FALSE;
    }
    OnAfterDock(pTarget, lpRect, nDockMethod);
    return TRUE;
}

// For the recent method the target passed in is ignored and looked up again. When the recent dock
// bar is gone, the dock manager is left to choose a place and the answer is TRUE. In the other
// cases the target must be a dock bar and both sides must agree.
BOOL CRXKMControlBar::DockToWindow(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) {
    nDockMethod = NormalMethod(nDockMethod);
    CRXKMDockManager* manager = GetFrameDockManager();
    if (nDockMethod == RXKM_DOCK_METHOD_RECENT) {
        // The recent dock bar is only compared with the frame's live dock bars.
        pTarget =
            manager != nullptr ? manager->FindDockBar(m_recentDockInfo.m_pRecentDockBar) : nullptr;
        if (pTarget == nullptr) {
            if (manager != nullptr) {
                manager->DockControlBar(this, 0, nullptr);
            }
            return TRUE;
        }
    }
    auto* dockBar = dynamic_cast<CRXKMDockBar*>(pTarget);
    if (dockBar == nullptr || !CanDockTo(dockBar) || !dockBar->CanAcceptBar(this)) {
        return FALSE;
    }
    CRect window;
    // Taken before the bar is attached, since the new parent and alignment can change the window.
    // A mouse dock uses this rectangle, where the user dropped the bar, in place of lpRect.
    GetWindowRect(window);
    AttachToDockBar(dockBar, nDockMethod);
    if (nDockMethod == RXKM_DOCK_METHOD_MOUSE) {
        dockBar->DockControlBar(this, nDockMethod, &window);
        ContinueDrag();
    } else {
        dockBar->DockControlBar(this, nDockMethod, lpRect);
    }
    return TRUE;
}

// Answers the mouse method with the dock bar in pTarget, or 0 with a null pTarget.
int CRXKMControlBar::DockTest(int nSensitivity, CRXKMBaseControlBar*& pTarget) {
    CRXKMDockBar* dockBar = nullptr;
    pTarget = nullptr;
    if (!IsDockTransitionNeeded(nSensitivity, dockBar) || dockBar == nullptr) {
        return 0;
    }
    pTarget = dockBar;
    return RXKM_DOCK_METHOD_MOUSE;
}

BOOL CRXKMControlBar::DockControlBarByDrag(CRXKMDockBar* pDockBar) {
    return DockControlBar(pDockBar, nullptr, RXKM_DOCK_METHOD_MOUSE);
}

void CRXKMControlBar::AttachToDockBar(CRXKMDockBar* pDockBar, int nDockMethod) {
    if (m_pParentDockBar != nullptr && m_pParentDockBar != pDockBar) {
        // Leave the old dock bar first, or its rows would keep the bar.
        RemoveFromDockBar(pDockBar, TRUE);
    }
    // Set before the reparenting, whose OnAfterReparent already lays the bar out. That step clears
    // the link again if the new parent is not a dock bar, so the parent and the link agree
    // afterwards.
    m_pParentDockBar = pDockBar;
    ReparentBar(pDockBar, nDockMethod);
    m_dwStyle = (m_dwStyle & ~CBRS_FLOATING) | CBRS_BORDER_ANY;
    SetAlignment(pDockBar->GetCurrentAlignment());
}

void CRXKMControlBar::ReparentBar(CWnd* pNewParent, int /*nDockMethod*/) {
    CWnd* oldParent = GetParent();
    if (oldParent == pNewParent) {
        return;
    }
    RemoveFromDockBar(pNewParent, TRUE);
    // Looked up while the bar is still inside the old frame; after SetParent the way to that frame
    // would be lost.
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        // The frame the bar leaves ends its own drag and goes once it is empty.
        mini->RemoveControlBar(this, FALSE, FALSE);
        mini->SendMessage(WM_LBUTTONUP);
        m_dwStyle &= ~CBRS_FLOATING;
    }
    SetParent(pNewParent);
    OnAfterReparent(oldParent);
}

void CRXKMControlBar::RemoveFromDockBar(CWnd* /*pNewParent*/, BOOL /*bDelay*/) {
    if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->RemoveControlBar(this);
    }
}

// The dock bar and row links hold only while the window's parent is a dock bar. Under another
// parent they are cleared, so later calls do not reach a row the bar has left.
void CRXKMControlBar::OnAfterReparent(CWnd* /*pOldParent*/) {
    UpdateLayoutRect();
    if (dynamic_cast<CRXKMDockBar*>(GetParent()) == nullptr) {
        m_pParentDockBar = nullptr;
        m_pDockBarRow = nullptr;
    }
}

// With bDelay the frame's layout is left to the caller, which can then undock several bars and
// adjust once.
void CRXKMControlBar::UndockControlBar(BOOL bDelay) {
    if (m_pParentDockBar == nullptr) {
        return;
    }
    m_pParentDockBar->RemoveControlBar(this);
    if (!bDelay) {
        AdjustDockingLayout();
    }
}

void CRXKMControlBar::UpdateLayout() {
    if (m_pDockBarRow != nullptr) {
        UpdateLayoutRect();
    }
}

// A floating bar is laid out as a horizontal one, whatever side it came from.
void CRXKMControlBar::OnAfterFloat() {
    SetAlignment(CBRS_ALIGN_TOP);
}

// Three cases: a bar alone in a mini frame shows or hides together with that frame, a docked bar
// goes through its dock bar so the row can make or close room, and otherwise only the bar's own
// window changes.
void CRXKMControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL /*bActivate*/) {
    CRXKMMiniFrameWnd* mini = GetParentMiniFrame();
    if (mini != nullptr && mini->GetControlBarCount() == 1) {
        ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        mini->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    } else if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->ShowBarInRow(this, bShow, bDelay);
    } else {
        ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (!bDelay) {
            AdjustDockingLayout();
        }
    }
    if (m_pDockBarRow != nullptr) {
        m_pDockBarRow->StoreOrRestoreBarRects(FALSE, nullptr);
    }
}

// Call this after LoadState. A floating bar needs only its visibility back; a docked one goes to
// the dock bar on its recorded side, at its recorded rectangle. When no dock bar is found for that
// side, nothing changes.
void CRXKMControlBar::RestoreLoadedPosition(CRXKMDockManager* pDockManager) {
    if (m_bRecentFloatingState) {
        ShowControlBar(GetRestoredVisibility(), TRUE, FALSE);
        return;
    }
    CRXKMDockBar* dockBar =
        pDockManager->FindDockBarByAlignment(m_recentDockInfo.m_dwRecentAlignmentToFrame, TRUE);
    if (dockBar == nullptr) {
        return;
    }
    CRect rect = m_recentDockInfo.m_rectRecentDocked;
    pDockManager->DockControlBar(this, dockBar->GetDockBarID(), &rect);
    // Docking may have been refused, so the links are tested again before the visibility is
    // restored and the row stretched.
    if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->ShowBarInRow(this, GetRestoredVisibility(), TRUE);
        if (m_pDockBarRow != nullptr) {
            m_pDockBarRow->StretchBarsToFitRow();
        }
    }
}

BOOL CRXKMControlBar::Create(LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                             CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle,
                             CCreateContext* pContext) {
    return CreateEx(0, lpszClassName, dwStyle, rect, pParentWnd, nID, dwControlBarStyle, pContext);
}

BOOL CRXKMControlBar::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, DWORD dwStyle,
                               const RECT& rect, CWnd* pParentWnd, UINT nID,
                               DWORD dwControlBarStyle, CCreateContext* pContext) {
    CString className =
        lpszClassName != nullptr ? CString(lpszClassName) : RXKMRegisterBarClass(L"RXKControlBar");
    dwStyle |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Set before the window exists, so that handlers running during its creation already see the
    // id.
    m_nID = nID;
    if (!CreateBar(dwExStyle, className, nullptr, dwStyle, rect, pParentWnd, nID, dwControlBarStyle,
                   pContext)) {
        return FALSE;
    }
    CRect screen(rect);
    if (pParentWnd != nullptr) {
        pParentWnd->ClientToScreen(screen);
    }
    // Docked places recorded before the creation are kept, for example those from LoadState. The
    // floating place below is different: a rectangle given here replaces it unless it is empty.
    if (m_recentDockInfo.m_rectRecentDocked.IsRectEmpty()) {
        m_recentDockInfo.m_rectRecentDocked = screen;
    }
    if (m_recentDockInfo.m_rectRecentDockedInFrame.IsRectEmpty()) {
        m_recentDockInfo.m_rectRecentDockedInFrame = screen;
    }
    if (!screen.IsRectEmpty()) {
        m_recentDockInfo.m_rectRecentFloatingRect = screen;
    }
    SetOwner(pParentWnd);
    UpdateLayoutRect();
    // The outline helper is prepared only for a bar that may float; OnLButtonDown starts no drag
    // for the others.
    if (CanFloat()) {
        m_dragFrameImpl.Init(this);
    }
    return TRUE;
}

// Brings m_recentDockInfo up to date for the bar's present state, then writes it out. When the key
// cannot be made the base class still saves its part, and the answer is the base class's.
BOOL CRXKMControlBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistry reg(FALSE, FALSE);
    if (reg.CreateKey(
            StateKey(L"RXKMControlBar", L"RXKControlBars", lpszProfileName, nIndex, uiID))) {
        if (IsFloating()) {
            if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
                mini->GetWindowRect(m_recentDockInfo.m_rectRecentFloatingRect);
            }
        } else {
            StoreRecentRect();
            if (m_pParentDockBar != nullptr) {
                m_recentDockInfo.m_dwRecentAlignmentToFrame =
                    m_pParentDockBar->GetCurrentAlignment();
                m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->FindRowIndex(m_pDockBarRow);
                // Where the user put the bar, not where a narrow frame pushed it.
                if (m_pDockBarRow != nullptr) {
                    // Replaces the window rectangle that StoreRecentRect has just put there, so
                    // this order matters. A bar that wants 200 but was squeezed to 150 is saved at
                    // 200.
                    m_recentDockInfo.m_rectRecentDocked = m_rectLayout;
                }
            }
        }
        reg.Write(L"ID", static_cast<int>(m_nID));
        reg.Write(L"RectRecentFloat", m_recentDockInfo.m_rectRecentFloatingRect);
        reg.Write(L"RectRecentDocked", m_recentDockInfo.m_rectRecentDocked);
        reg.Write(L"RecentFrameAlignment", m_recentDockInfo.m_dwRecentAlignmentToFrame);
        reg.Write(L"RecentRowIndex", m_recentDockInfo.m_nRecentRowIndex);
        reg.Write(L"IsFloating", IsFloating());
        reg.Write(L"MRUWidth", m_nMRUWidth);
        reg.Write(L"PinState", m_nPinState);
    }
    return CRXKMBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

// Reads the values one by one; a missing or rejected one leaves the field as it was, so an
// incomplete record still loads. Only a missing key fails at once. The window is not moved here:
// that is the task of RestoreLoadedPosition.
BOOL CRXKMControlBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMRegistry reg(FALSE, TRUE);
    if (!reg.Open(StateKey(L"RXKMControlBar", L"RXKControlBars", lpszProfileName, nIndex, uiID))) {
        return FALSE;
    }
    int id = static_cast<int>(m_nID);
    if (reg.Read(L"ID", id)) {
        m_nID = static_cast<UINT>(id);
    }
    // Rectangles come back fitted to the screen; a damaged one keeps the bar's own.
    for (const auto& [name, kept] :
         {std::pair{L"RectRecentFloat", &m_recentDockInfo.m_rectRecentFloatingRect},
          std::pair{L"RectRecentDocked", &m_recentDockInfo.m_rectRecentDocked}}) {
        CRect rect;
        if (reg.Read(name, rect) && RXKMFitToMonitors(rect)) {
            *kept = rect;
        }
    }
    DWORD alignment = 0;
    // A value that names no single side keeps the side the bar had.
    if (reg.Read(L"RecentFrameAlignment", alignment) &&
        (alignment == CBRS_ALIGN_LEFT || alignment == CBRS_ALIGN_TOP ||
         alignment == CBRS_ALIGN_RIGHT || alignment == CBRS_ALIGN_BOTTOM)) {
        m_recentDockInfo.m_dwRecentAlignmentToFrame = alignment;
    }
    reg.Read(L"RecentRowIndex", m_recentDockInfo.m_nRecentRowIndex);
    reg.Read(L"IsFloating", m_bRecentFloatingState);
    // A length no bar had: the default, which lays the bar out in one row.
    if (int width = 0; reg.Read(L"MRUWidth", width) && width >= 0 && width <= kDefaultMRUWidth) {
        m_nMRUWidth = width;
    }
    reg.Read(L"PinState", m_nPinState);
    return CRXKMBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

// Refreshes the layout rectangle even when no drag follows. The hot spot is in client coordinates
// and serves FloatControlBar later, while m_ptHot and m_rectDrag are in screen coordinates and
// follow the drag.
void CRXKMControlBar::EnterDragMode(BOOL bChangeHotPoint) {
    UpdateLayoutRect();
    const CPoint cursor = GetMessageCursor();
    if (bChangeHotPoint) {
        m_ptClientHotSpot = cursor;
        ScreenToClient(&m_ptClientHotSpot);
    }
    if (m_bCaptured || !MovesByItself()) {
        return;
    }
    SetCapture();
    m_dragFrameImpl.m_ptHot = cursor;
    m_bCaptured = true;
    SetDragging(TRUE);
    GetWindowRect(m_rectDrag);
}

// Also safe to call without a drag under way: the capture is released only if the bar holds it. A
// mini frame waiting to be closed is destroyed now that the drag no longer needs it.
void CRXKMControlBar::StopCapture() {
    if (m_bCaptured) {
        ::ReleaseCapture();
        m_bCaptured = false;
    }
    SetDragging(FALSE);
    if (m_hwndMiniFrameToBeClosed != nullptr) {
        ::DestroyWindow(m_hwndMiniFrameToBeClosed);
        m_hwndMiniFrameToBeClosed = nullptr;
    }
}

void CRXKMControlBar::EndDrag() {
    // Windows sends one more button-up after a double click. This flag keeps OnLButtonUp from
    // forwarding that one to the mini frame.
    m_bDblClick = true;
    StoreRecentDockInfo();
    if (m_bCaptured) {
        StopCapture();
    }
}

// Stores the present place before the drag can change it, then either forwards the press to a mini
// frame holding only this bar or starts the bar's own drag.
void CRXKMControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!m_bCaptured && CanFloat()) {
        CRXKMMiniFrameWnd* mini = GetParentMiniFrame();
        if (GetDragMode() == 1 || mini != nullptr) {
            StoreRecentDockInfo();
        }
        if (mini != nullptr && mini->GetControlBarCount() == 1) {
            // Alone in its frame, the bar moves with the frame.
            ClientToScreen(&point);
            mini->ScreenToClient(&point);
            m_bForwardingToMiniFrame = TRUE;
            mini->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
            return;
        }
        EnterDragMode(TRUE);
    }
    Default();
}

void CRXKMControlBar::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
    if (m_bCaptured && GetDragMode() == 1) {
        const CPoint cursor = GetMessageCursor();
        const CSize offset = cursor - m_dragFrameImpl.m_ptHot;
        if (offset != CSize(0, 0)) {
            // Moved on with each message, so only the step since the last one is handed over: from
            // (100, 50) to (107, 50) the offset is (7, 0).
            m_dragFrameImpl.m_ptHot = cursor;
            m_rectDrag.OffsetRect(offset);
            if (m_pParentDockBar != nullptr) {
                m_pParentDockBar->MoveControlBar(this, offset.cx, offset.cy);
            }
        }
        return;
    }
    if (m_bCaptured) {
        m_dragFrameImpl.MoveDragFrame();
        return;
    }
    Default();
}

// Ends whichever press is open: the bar's own drag, an outline, or a press forwarded to the mini
// frame.
void CRXKMControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bCaptured) {
        ::ReleaseCapture();
        m_bCaptured = false;
        // FloatControlBar sends 0xFFFF in the flags to end the capture in the middle of a drag;
        // the frame waiting to be closed then has to survive until the real release.
        if (nFlags != 0xFFFF && m_hwndMiniFrameToBeClosed != nullptr) {
            ::DestroyWindow(m_hwndMiniFrameToBeClosed);
            m_hwndMiniFrameToBeClosed = nullptr;
        }
        SetDragging(FALSE);
        if (GetDragMode() == 2 && m_dragFrameImpl.m_bDragStarted) {
            // The outline goes; the bar docks where it shows or floats at it.
            const CRect outline = m_dragFrameImpl.m_rectDrag;
            m_dragFrameImpl.EndDrawDragFrame(TRUE);
            StoreRecentDockInfo();
            BOOL bDocked = FALSE;
            CRXKMBaseControlBar* answered = DockByOutline(bDocked);
            // The bar floats at the outline only if nothing docked, the outline has an area, and
            // DockByOutline answered with this same bar.
            if (!bDocked && !outline.IsRectEmpty() && answered == this) {
                FloatControlBar(outline, RXKM_DOCK_METHOD_OUTLINE);
            }
            return;
        }
    } else if (m_bForwardingToMiniFrame && !m_bDblClick) {
        // A press the frame of this bar took ends there too.
        m_bForwardingToMiniFrame = FALSE;
        CRXKMMiniFrameWnd* mini = GetParentMiniFrame();
        if (mini != nullptr && mini->IsWindowVisible()) {
            ClientToScreen(&point);
            mini->ScreenToClient(&point);
            mini->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
            return;
        }
    }
    m_bDblClick = false;
    m_bForwardingToMiniFrame = FALSE;
    if (m_pDockBarRow != nullptr) {
        m_pDockBarRow->StoreOrRestoreBarRects(FALSE, nullptr);
    }
    Default();
}

void CRXKMControlBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) {
    // Runs before the bar floats, so the stored dock information still describes the place it is
    // about to leave.
    EndDrag();
    if (CanFloat()) {
        FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, RXKM_DOCK_METHOD_RECENT);
    }
    Default();
}

void CRXKMControlBar::OnCancelMode() {
    // The outline goes first: EndOutline acts only while m_bCaptured is set, and StopCapture
    // clears it. OnChar keeps the same order for Escape.
    EndOutline();
    StopCapture();
}

void CRXKMControlBar::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    if (nChar == VK_ESCAPE && m_bCaptured) {
        EndOutline();
        StopCapture();
        return;
    }
    Default();
}

void CRXKMControlBar::EndOutline() {
    if (m_bCaptured && GetDragMode() == 2 && m_dragFrameImpl.m_bDragStarted) {
        m_dragFrameImpl.EndDrawDragFrame(TRUE);
    }
}

void CRXKMControlBar::OnDestroy() {
    // A bar whose window goes leaves its row and its frame's layout, which would otherwise
    // keep a bar that no longer exists.
    if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->RemoveControlBar(this);
        m_pParentDockBar = nullptr;
    }
    if (CRXKMDockManager* manager = GetFrameDockManager()) {
        manager->RemoveControlBar(this);
    }
    Default();
}

void CRXKMControlBar::OnNcDestroy() {
    // Looked up by id after this, the bar would answer for a window that is gone.
    CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(this, FALSE);
    if (CRXKMMiniFrameWnd* mini = GetParentMiniFrame()) {
        mini->RemoveControlBar(this, FALSE, FALSE);
    }
    // The base handler comes last because it detaches the window handle and may lead to the
    // object's deletion; nothing here may touch the bar after it.
    CRXKMBaseControlBar::OnNcDestroy();
}

// The frame, not the bar, shows the menu: it receives the bar's window handle and the position in
// screen coordinates, as the context-menu message supplied it. The dock site is preferred, then
// the top-level frame.
void CRXKMControlBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
    if (CRXKMToolBar::IsCustomizeMode()) {
        return;
    }
    CWnd* target = GetDockSiteFrame();
    if (target == nullptr) {
        target = RXKMGetTopLevelFrame(this);
    }
    if (target != nullptr) {
        target->SendMessage(RXKTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                            MAKELPARAM(point.x, point.y));
    }
}
