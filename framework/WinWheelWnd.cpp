/*
 * Runs middle-button autoscrolling as a small captured popup window. Start places the marker and
 * stores an anchor in the target's client coordinates; a timer then calls Tick, which turns the
 * pointer's distance from the anchor into a scroll step and a cursor. The object lives on the heap
 * and owns itself: destroying the window leads through OnDestroy to PostNcDestroy, which deletes
 * it.
 */
#include "framework/WinWheelWnd.h"

#include "framework/View.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CVNWinWheelWnd, CWnd)

BEGIN_MESSAGE_MAP(CVNWinWheelWnd, CWnd)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Cursor resources: at rest for both, vertical only and horizontal only; then the eight
// directions clockwise from up.
constexpr UINT kRestBoth = 925;
constexpr UINT kRestVertical = 924;
constexpr UINT kRestHorizontal = 916;
constexpr UINT kUp = 906;

} // namespace

CVNWinWheelWnd::CVNWinWheelWnd() {
    // A bitmap that fails to load is not an error here: OnPaint checks the handle and draws
    // nothing, while scrolling still works.
    m_markers.LoadBitmap(MAKEINTRESOURCEW(kMarkerBitmap));
}

CVNWinWheelWnd::~CVNWinWheelWnd() = default;

// Only the signs of the steps matter. For sx = 3, sy = -2 the row is 0 and the column 2, giving
// direction 1, up-right, and cursor 906 + 1 = 907. The -1 in the middle is not reached, since rest
// is answered first.
UINT CVNWinWheelWnd::CursorFor(int sx, int sy, bool vertical, bool horizontal) {
    if (sx == 0 && sy == 0)
        return vertical && horizontal ? kRestBoth : vertical ? kRestVertical : kRestHorizontal;
    // Clockwise from up: up, up-right, right, down-right, down, down-left, left, up-left.
    static constexpr int kDirection[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};
    const int row = sy < 0 ? 0 : sy == 0 ? 1 : 2;
    const int column = sx < 0 ? 0 : sx == 0 ? 1 : 2;
    return kUp + static_cast<UINT>(kDirection[row][column]);
}

bool CVNWinWheelWnd::Start(CWnd* target, bool allowVertical, bool allowHorizontal) {
    m_target = target;
    m_verticalLocked = !allowVertical;
    m_horizontalLocked = !allowHorizontal;
    if ((m_verticalLocked && m_horizontalLocked) || !target) {
        delete this;
        return false;
    }
    LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS);
    if (!CreateEx(WS_EX_TOOLWINDOW, className, nullptr, WS_POPUP | WS_CLIPSIBLINGS,
                  CRect(0, 0, 1, 1), nullptr, 0)) {
        delete this;
        return false;
    }
    ::SetWindowRgn(m_hWnd, ::CreateEllipticRgn(2, 2, 29, 29), FALSE);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The shift is half of kSize, so the 30-pixel marker placed at the moved pointer is centred on
    // the spot that was clicked. OnDestroy adds the same shift back.
    cursor.x -= kCursorShift;
    cursor.y -= kCursorShift;
    ::SetCursorPos(cursor.x, cursor.y);
    // The anchor is the pointer position after the shift. Until the mouse moves, Tick therefore
    // measures zero distance and does not scroll.
    POINT anchor = cursor;
    m_target->ScreenToClient(&anchor);
    m_anchorX = anchor.x;
    m_anchorY = anchor.y;
    // The marker's top-left corner goes to the anchor.
    ::SetWindowPos(m_hWnd, HWND_TOP, cursor.x, cursor.y, kSize, kSize,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Capture brings clicks outside the tiny marker here as well, where they end the scrolling.
    SetCapture();
    m_timerId = SetTimer(kTimerId, kPeriodMs, nullptr);
    // The bitmap holds its images side by side, 26 pixels each: both directions at 0, horizontal
    // at 26, vertical at 52.
    m_imageOffset = allowVertical && allowHorizontal ? 0
                    : allowHorizontal                ? kImageSize
                                                     : 2 * kImageSize;
    m_cursorId = CursorFor(0, 0, allowVertical, allowHorizontal);
    return true;
}

// Distances under 5 count as rest, and the division drops fractions, so movement really begins at
// 8 pixels. A pointer 20 right and 3 below the anchor gives dx = 20, dy = 0 and a step of 2 to the
// right on every tick.
void CVNWinWheelWnd::Tick() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_target->ScreenToClient(&cursor);
    int dx = cursor.x - m_anchorX;
    int dy = cursor.y - m_anchorY;
    if (std::abs(dx) < kDeadZone || m_horizontalLocked)
        dx = 0;
    if (std::abs(dy) < kDeadZone || m_verticalLocked)
        dy = 0;
    const int sx = dx / kSpeedDivisor;
    const int sy = dy / kSpeedDivisor;
    if (auto* view = dynamic_cast<CVNView*>(m_target); view && (sx != 0 || sy != 0))
        view->AutoScroll(sx, sy);
    m_cursorId = CursorFor(sx, sy, !m_verticalLocked, !m_horizontalLocked);
    ::SetCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_cursorId)));
}

LRESULT CVNWinWheelWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kTimerId) {
            Tick();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
        // DestroyWindow ends in delete this, so no member may be touched afterwards.
        DestroyWindow();
        return 0;
    case WM_KILLFOCUS:
        // The base handling comes first because the object no longer exists after DestroyWindow.
        CWnd::WindowProc(message, wParam, lParam);
        DestroyWindow();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVNWinWheelWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The window is created at 1 by 1 and enlarged later; a client area too small for the 26-pixel
    // image is left blank.
    if (client.Width() <= 25 || client.Height() <= 25 || !m_markers.m_hObject)
        return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(&m_markers);
    const int x = client.left + std::max((client.Width() - kImageSize) / 2, 1);
    const int y = client.top + std::max((client.Height() - kImageSize) / 2, 1);
    dc.BitBlt(x, y, kImageSize, kImageSize, &source, m_imageOffset, 0, SRCCOPY);
    // The old bitmap goes back before the memory DC is destroyed, so m_markers is not left
    // selected in it.
    source.SelectObject(old);
}

void CVNWinWheelWnd::OnDestroy() {
    ::ReleaseCapture();
    KillTimer(kTimerId);
    ::SetCursor(nullptr);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::SetCursorPos(cursor.x + kCursorShift, cursor.y + kCursorShift);
    CWnd::OnDestroy();
    // The target's own window may already be gone when the marker closes, so its handle is checked
    // before the repaint.
    if (m_target && m_target->m_hWnd)
        m_target->InvalidateRect(nullptr, TRUE);
}

void CVNWinWheelWnd::PostNcDestroy() {
    delete this;
}

bool StartAutoscroll(CWnd* target, bool allowVertical, bool allowHorizontal) {
    // The new object belongs to itself from here on; no pointer is kept, because Start deletes it
    // on failure.
    return (new CVNWinWheelWnd)->Start(target, allowVertical, allowHorizontal);
}
