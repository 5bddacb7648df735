/*
 * Runs the bar window of a splitter, from creation and painting to the drag that moves the panes.
 * A press takes the mouse capture and prepares a screen context with an XOR pen; moves turn the
 * pointer into a limited offset in m_dragOffset and redraw the line there; the release erases the
 * line and passes that offset to MoveSplitter. The panes stay put until then. Capture marks a
 * running drag, so the mouse handlers test it first, and the tracking context must last until the
 * final erase.
 */
#include "framework/SplitterWin.h"

#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kBarAcrossClass = L"VN_HSplitter"; // a vertical bar, panes side by side
constexpr const wchar_t* kBarAlongClass = L"VN_VSplitter";
constexpr COLORREF kTrackingColor = RGB(112, 96, 96);

// Both orientations share these settings; only the class name differs.
void RegisterBarClass(const wchar_t* name) {
    WNDCLASSW wc{};
    // CS_DBLCLKS is what makes the system send double-clicks, which collapse and restore depend
    // on. The redraw styles repaint the whole bar when its size changes.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    // The split-bar cursors come with the toolkit's resources; the arrow stands in until then.
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name;
    AfxRegisterClass(&wc);
}

// For a child window the normal position is in the parent's client coordinates, the same system
// SetWindowPos expects, so callers add their offsets without converting.
RECT NormalRect(const CWnd& window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    window.GetWindowPlacement(&placement);
    return placement.rcNormalPosition;
}

} // namespace

BEGIN_MESSAGE_MAP(CVNSplitterWin, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CVNSplitterWin::CVNSplitterWin(bool sideBySide, int barLength) {
    m_sideBySide = sideBySide;
    m_barLength = barLength;
}

// The window goes while this object is still a complete CVNSplitterWin, before the base
// destructors run.
CVNSplitterWin::~CVNSplitterWin() {
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CVNSplitterWin::Create(const RECT& rect, CWnd* parent, UINT id, bool visible) {
    // Registering again is harmless: a class of that name is kept.
    RegisterBarClass(m_sideBySide ? kBarAcrossClass : kBarAlongClass);
    // WS_CLIPSIBLINGS keeps the bar from painting over the panes beside it, which are children of
    // the same parent.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (visible)
        style |= WS_VISIBLE;
    return CreateEx(0, m_sideBySide ? kBarAcrossClass : kBarAlongClass, L"", style, rect, parent,
                    id) != FALSE;
}

void CVNSplitterWin::Redraw() {
    CVNSplitterIFace::Redraw();
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CVNSplitterWin::HideBar() {
    ShowWindow(false);
}

void CVNSplitterWin::ShowBar() {
    ShowWindow(true);
}

// Overloads the inherited ShowWindow that takes a show command: a bool argument lands here, an SW_
// constant goes straight to CWnd.
void CVNSplitterWin::ShowWindow(bool show) {
    if (GetSafeHwnd() != nullptr)
        CWnd::ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Shifts the bar across the split and keeps its size. The offset is relative to the present
// position, so repeated calls add up.
void CVNSplitterWin::MoveAlong(int offset) {
    if (GetSafeHwnd() == nullptr)
        return;
    const RECT rect = NormalRect(*this);
    SetWindowPos(nullptr, rect.left + (m_sideBySide ? offset : 0),
                 rect.top + (m_sideBySide ? 0 : offset), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Here dx and dy are displacements, while width and height are the new absolute size. The old
// pixels are discarded and the bar is painted at once, so no stale grip remains after a resize.
void CVNSplitterWin::MoveBar(int dx, int dy, int width, int height) {
    if (GetSafeHwnd() == nullptr)
        return;
    const RECT rect = NormalRect(*this);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_FRAMECHANGED;
    if (dx == 0 && dy == 0)
        flags |= SWP_NOMOVE;
    SetWindowPos(nullptr, rect.left + dx, rect.top + dy, width, height, flags);
    UpdateWindow();
}

// Gives the range for the pointer in the parent's client coordinates. It starts as the client area
// less a border and narrows when an ancestor splitter of the same orientation has a bar in that
// area. Without a parent both limits are 0.
void CVNSplitterWin::GetTrackLimits(int& low, int& high) {
    low = high = 0;
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    CRect client;
    parent->GetClientRect(&client);
    if (m_sideBySide) {
        low = client.left + GetSystemMetrics(SM_CXBORDER);
        high = client.right - GetSystemMetrics(SM_CXBORDER);
    } else {
        low = client.top + GetSystemMetrics(SM_CYBORDER);
        high = client.bottom - GetSystemMetrics(SM_CYBORDER);
    }
    CVNSplitterIFace* ancestor = FindAncestor(m_sideBySide);
    auto* ancestorBar = dynamic_cast<CWnd*>(ancestor);
    if (ancestorBar == nullptr || ancestorBar->GetSafeHwnd() == nullptr)
        return;
    CRect theirs;
    ancestorBar->GetWindowRect(&theirs);
    parent->ScreenToClient(&theirs);
    CRect mine;
    GetWindowRect(&mine);
    parent->ScreenToClient(&mine);
    const int a = m_sideBySide ? theirs.left : theirs.top;
    const int b = m_sideBySide ? theirs.right : theirs.bottom;
    const int p = m_sideBySide ? mine.left : mine.top;
    // An ancestor bar that reaches outside the range leaves the client limits in force.
    if (a < 0 || high < b)
        return;
    // An ancestor bar before this one sets the low limit at its far edge. One after it sets the
    // high limit a bar's thickness before its near edge: with edges 300 and 304, high is 2 * 300 -
    // 304 = 296, room for a 4-pixel bar ending at 300.
    if (a < p)
        low = b;
    else if (p < a)
        high = 2 * a - b;
}

bool CVNSplitterWin::HoldsCapture() const {
    return GetSafeHwnd() != nullptr && ::GetCapture() == GetSafeHwnd();
}

// Works in screen coordinates because the context covers the whole screen. The line runs through
// the middle of the bar: with the bar's left edge at 500 and an offset of 10, it is drawn at x =
// 512.
void CVNSplitterWin::DrawTrackingLine(int offset) {
    if (m_trackingDC == nullptr)
        return;
    CRect client;
    CWnd::GetClientRect(&client);
    ClientToScreen(&client);
    const int half = kBarThickness / 2;
    if (m_sideBySide) {
        m_trackingDC->MoveTo(client.left + offset + half, client.top);
        m_trackingDC->LineTo(client.left + offset + half, client.bottom);
    } else {
        m_trackingDC->MoveTo(client.left, client.top + offset + half);
        m_trackingDC->LineTo(client.right, client.top + offset + half);
    }
}

void CVNSplitterWin::OnPaint() {
    CPaintDC dc(this);
    CVNGdiPlusDraw graphics(dc.GetSafeHdc());
    Draw(graphics);
}

void CVNSplitterWin::OnLButtonDown(UINT, CPoint point) {
    // A second press during a drag would draw another line and lose the first press point.
    if (HoldsCapture())
        return;
    m_pressX = point.x;
    m_pressY = point.y;
    SetCapture();
    m_trackingDC = std::make_unique<CClientDC>(nullptr);
    m_trackingPen = std::make_unique<CPen>(PS_SOLID, kBarThickness, kTrackingColor);
    m_trackingDC->SelectObject(m_trackingPen.get());
    // XOR makes a second drawing of the same line restore the pixels beneath it, so each drawing
    // needs exactly one matching erase.
    m_trackingDC->SetROP2(R2_XORPEN);
    m_dragOffset = 0;
    DrawTrackingLine(0);
}

void CVNSplitterWin::OnMouseMove(UINT, CPoint point) {
    CWnd* parent = GetParent();
    if (!HoldsCapture() || parent == nullptr)
        return;
    // Both points are mapped to the parent because the limits are given there. With the bar at
    // 200, a press at 2 and a pointer at 12 become 202 and 212, a delta of 10.
    POINT points[2] = {point, POINT{m_pressX, m_pressY}};
    MapWindowPoints(parent, points, 2);
    int low = 0;
    int high = 0;
    GetTrackLimits(low, high);
    // std::clamp requires low <= high; in a parent too small for that, the pointer is pinned to
    // low.
    const int clamped = std::clamp(AlongAxis(points[0]), low, std::max(low, high));
    const int delta = clamped - AlongAxis(points[1]);
    // Back at the press point the line returns there too.
    if (delta == m_dragOffset || (delta != 0 && !CanMoveBar(delta)))
        return;
    DrawTrackingLine(m_dragOffset);
    DrawTrackingLine(delta);
    m_dragOffset = delta;
}

void CVNSplitterWin::OnLButtonUp(UINT, CPoint) {
    if (!HoldsCapture())
        return;
    ReleaseCapture();
    // Erase before the context goes, and drop the context before the pen still selected into it.
    DrawTrackingLine(m_dragOffset);
    m_trackingDC.reset();
    m_trackingPen.reset();
    // The field is cleared before the panes move, so GetDragOffset already answers 0 during
    // MoveSplitter.
    const int offset = m_dragOffset;
    m_dragOffset = 0;
    if (GetParent() != nullptr && offset != 0) {
        MoveSplitter(offset, m_sideBySide, true);
        Invalidate(TRUE);
    }
}

void CVNSplitterWin::OnLButtonDblClk(UINT flags, CPoint point) {
    // A double-click during a drag cancels it: the line is erased and the panes are not moved.
    if (HoldsCapture()) {
        ReleaseCapture();
        DrawTrackingLine(m_dragOffset);
        m_trackingDC.reset();
        m_dragOffset = 0;
    }
    if (IsCollapsed()) {
        Restore();
    } else {
        const POINT at = point;
        Collapse((flags & MK_SHIFT) != 0, &at);
    }
    Redraw();
}
