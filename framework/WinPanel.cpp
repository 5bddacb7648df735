/*
 * Turns window messages into calls of the panel's hooks and paints through an off-screen bitmap.
 * Mouse and key messages that no hook handles go on to the default handling. Scrolling ends in
 * OnVScroll, which moves the scroll bar and then the content. Sizing and painting share the memory
 * DC and its bitmap: the bitmap is selected only while a paint runs, so that CreateBuffer can
 * replace it in between.
 */
#include "framework/WinPanel.h"

#include "framework/ContextMenu.h"
#include "framework/ScrollThumbPosition.h"
#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVNWinPanel, CWnd)
ON_MESSAGE(WM_LBUTTONDOWN, &CVNWinPanel::HandleLButtonDown)
ON_MESSAGE(WM_LBUTTONUP, &CVNWinPanel::HandleLButtonUp)
ON_MESSAGE(WM_LBUTTONDBLCLK, &CVNWinPanel::HandleLButtonDblClk)
ON_MESSAGE(WM_RBUTTONDOWN, &CVNWinPanel::HandleRButtonDown)
ON_MESSAGE(WM_RBUTTONUP, &CVNWinPanel::HandleRButtonUp)
ON_MESSAGE(WM_MOUSEMOVE, &CVNWinPanel::HandleMouseMove)
ON_MESSAGE(WM_KEYDOWN, &CVNWinPanel::HandleKeyDown)
ON_MESSAGE(WM_KEYUP, &CVNWinPanel::HandleKeyUp)
ON_MESSAGE(WM_VSCROLL, &CVNWinPanel::HandleVScroll)
ON_MESSAGE(WM_MOUSEWHEEL, &CVNWinPanel::HandleMouseWheel)
ON_MESSAGE(WM_SIZE, &CVNWinPanel::HandleSize)
ON_MESSAGE(WM_PAINT, &CVNWinPanel::HandlePaint)
ON_MESSAGE(WM_CONTEXTMENU, &CVNWinPanel::HandleContextMenu)
ON_MESSAGE(WM_SETFOCUS, &CVNWinPanel::HandleSetFocus)
ON_MESSAGE(WM_KILLFOCUS, &CVNWinPanel::HandleKillFocus)
END_MESSAGE_MAP()

namespace {

constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE;

// GetKeyState sets the high bit while a key is down, which makes its result negative. The state is
// the one that belongs to the message being handled, not the keyboard's state at this instant.
KeyEvent MakeKeyEvent(WPARAM key) {
    KeyEvent event;
    event.key = static_cast<std::int32_t>(key);
    event.shift = GetKeyState(VK_SHIFT) < 0;
    event.alt = GetKeyState(VK_MENU) < 0;
    event.ctrl = GetKeyState(VK_CONTROL) < 0;
    return event;
}

} // namespace

CVNWinPanel::CVNWinPanel() = default;

CVNWinPanel::~CVNWinPanel() {
    // Destroyed here, while the panel's members still exist, because destroying a window sends it
    // further messages.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CVNWinPanel::Redraw(bool flag) {
    if (GetSafeHwnd() == nullptr)
        return;
    Invalidate(TRUE);
    if (flag)
        UpdateWindow();
}

void CVNWinPanel::Show(bool show) {
    if (GetSafeHwnd() != nullptr)
        ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CVNWinPanel::MoveTo(int x, int y) {
    // The zero size is ignored because of SWP_NOSIZE; Resize does the same with the position.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, x, y, 0, 0, kPlaceFlags | SWP_NOSIZE);
}

void CVNWinPanel::Resize(int cx, int cy) {
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, cx, cy, kPlaceFlags | SWP_NOMOVE);
}

void CVNWinPanel::SetBounds(int x, int y, int cx, int cy) {
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, x, y, cx, cy, kPlaceFlags);
}

void CVNWinPanel::SetBoundsRect(const RECT& rect) {
    SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void CVNWinPanel::SetFocus() {
    if (GetSafeHwnd() != nullptr)
        CWnd::SetFocus();
}

void CVNWinPanel::SetVertScrollPos(int position) {
    if (GetSafeHwnd() != nullptr && (GetStyle() & WS_VSCROLL) != 0)
        SetScrollPos(SB_VERT, position, TRUE);
}

int CVNWinPanel::GetVertScrollPos() {
    // A panel without the scroll bar style always reads as position 0.
    if (GetSafeHwnd() == nullptr || (GetStyle() & WS_VSCROLL) == 0)
        return 0;
    return GetScrollPos(SB_VERT);
}

// Positions count lines, and a page is the number of whole lines in the client area. With a client
// height of 200, a line height of 20 and a range of 0 to 50, a page is 10: from 0, line steps down
// end at 40 and page steps at 50.
bool CVNWinPanel::OnVScroll(UINT code, int position) {
    if (GetSafeHwnd() == nullptr)
        return false;
    const int p = GetVertScrollPos();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    GetScrollInfo(SB_VERT, &info, SIF_RANGE);
    CRect client;
    GetClientRect(&client);
    // At least 1, so that a line height of 0 cannot divide by zero.
    const int lineHeight = std::max(GetLineHeight(), 1);
    const int page = client.bottom / lineHeight;
    int next = p;
    switch (code) {
    case SB_LINEUP:
        next = std::max(p - 1, info.nMin);
        break;
    case SB_LINEDOWN:
        next = std::min(p + 1, info.nMax - page);
        break;
    case SB_PAGEUP:
        next = std::max(p - page, info.nMin);
        break;
    case SB_PAGEDOWN:
        next = std::min(p + page, info.nMax);
        break;
    case SB_THUMBTRACK:
        next = position;
        break;
    default:
        break;
    }
    // Codes without a case, such as SB_ENDSCROLL, leave the position alone and scroll nothing.
    if (next != p) {
        SetVertScrollPos(next);
        // The content moves against the position: going from 3 to 4 passes -1.
        ScrollContent(0, p - next);
    }
    return false;
}

void CVNWinPanel::OnContextMenu(int x, int y) {
    // An id of 0 means the panel has no context menu.
    if (const UINT id = GetContextMenuId(); id != 0)
        ShowContextMenu(id, x, y, AfxGetMainWnd());
}

void CVNWinPanel::ScrollWindow(const RECT* rect, int dx, int dy) {
    // The rectangle both selects and clips what moves, so nothing outside it changes; the
    // uncovered strip is invalidated and erased.
    if (GetSafeHwnd() != nullptr)
        ::ScrollWindowEx(GetSafeHwnd(), dx, dy, rect, rect, nullptr, nullptr,
                         SW_ERASE | SW_INVALIDATE);
}

void CVNWinPanel::CreateBuffer(int cx, int cy) {
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_memoryDC != nullptr && m_bufferSize.cx == cx && m_bufferSize.cy == cy)
        return;
    CClientDC client(this);
    if (m_memoryDC == nullptr) {
        m_memoryDC = std::make_unique<CDC>();
        m_memoryDC->CreateCompatibleDC(&client);
    }
    // The bitmap must not be selected into the memory DC here, as GDI cannot delete a selected
    // one; HandlePaint puts the previous bitmap back for this reason.
    m_buffer.DeleteObject();
    // Made compatible with the client DC: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would be monochrome too.
    m_buffer.CreateCompatibleBitmap(&client, cx, cy);
    m_bufferSize = SIZE{cx, cy};
}

LRESULT CVNWinPanel::OnMouseMessage(UINT message, WPARAM, LPARAM lParam) {
    // The signed macros matter: with the mouse captured, positions left of or above the client
    // area are negative.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    bool handled = false;
    switch (message) {
    case WM_LBUTTONDOWN:
        handled = OnLButtonDown(x, y);
        break;
    case WM_LBUTTONUP:
        handled = OnLButtonUp(x, y);
        break;
    case WM_LBUTTONDBLCLK:
        handled = OnLButtonDblClk(x, y);
        break;
    case WM_RBUTTONDOWN:
        handled = OnRButtonDown(x, y);
        break;
    case WM_RBUTTONUP:
        handled = OnRButtonUp(x, y);
        break;
    default:
        handled = OnMouseMove(x, y);
        break;
    }
    // Default passes on the message now being handled with its original parameters, so this works
    // only inside a message handler.
    return handled ? 0 : Default();
}

LRESULT CVNWinPanel::HandleLButtonDown(WPARAM wParam, LPARAM lParam) {
    return OnMouseMessage(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CVNWinPanel::HandleLButtonUp(WPARAM wParam, LPARAM lParam) {
    return OnMouseMessage(WM_LBUTTONUP, wParam, lParam);
}

LRESULT CVNWinPanel::HandleLButtonDblClk(WPARAM wParam, LPARAM lParam) {
    return OnMouseMessage(WM_LBUTTONDBLCLK, wParam, lParam);
}

LRESULT CVNWinPanel::HandleRButtonDown(WPARAM wParam, LPARAM lParam) {
    return OnMouseMessage(WM_RBUTTONDOWN, wParam, lParam);
}

LRESULT CVNWinPanel::HandleRButtonUp(WPARAM wParam, LPARAM lParam) {
    return OnMouseMessage(WM_RBUTTONUP, wParam, lParam);
}

LRESULT CVNWinPanel::HandleMouseMove(WPARAM wParam, LPARAM lParam) {
    return OnMouseMessage(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT CVNWinPanel::HandleKeyDown(WPARAM wParam, LPARAM) {
    return OnKeyDown(MakeKeyEvent(wParam)) ? 0 : Default();
}

LRESULT CVNWinPanel::HandleKeyUp(WPARAM wParam, LPARAM) {
    return OnKeyUp(MakeKeyEvent(wParam)) ? 0 : Default();
}

LRESULT CVNWinPanel::HandleVScroll(WPARAM wParam, LPARAM lParam) {
    // The panel's own OnVScroll answers false, so the full redraw happens only for an override
    // that answers true.
    if (OnVScroll(LOWORD(wParam), ScrollThumbPosition(GetSafeHwnd(), WM_VSCROLL, wParam, lParam)))
        Redraw(true);
    return 0;
}

LRESULT CVNWinPanel::HandleMouseWheel(WPARAM wParam, LPARAM) {
    CRect client;
    GetClientRect(&client);
    // One client height a notch; a forward turn scrolls up.
    const int d = (GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA) * (client.top - client.bottom);
    // The thumb code takes a position as given, so the lower limit of 0 is applied here. A turn of
    // less than one notch divides to 0 and does nothing.
    if (d != 0)
        OnVScroll(SB_THUMBTRACK, std::max(GetVertScrollPos() + d, 0));
    return 1;
}

LRESULT CVNWinPanel::HandleSize(WPARAM, LPARAM lParam) {
    Default();
    const int cx = LOWORD(lParam);
    const int cy = HIWORD(lParam);
    // A minimised window reports a size of 0 by 0; the old bitmap is kept then, but the hook still
    // runs.
    if (cx != 0 && cy != 0)
        CreateBuffer(cx, cy);
    OnSizeHook();
    return 0;
}

LRESULT CVNWinPanel::HandlePaint(WPARAM, LPARAM) {
    CRect client;
    GetClientRect(&client);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    // Must be read before CPaintDC is constructed, because beginning the paint clears the update
    // region.
    const int kind = ::GetUpdateRgn(GetSafeHwnd(), region, FALSE);
    // With no update region to go by, the whole client area is handed to Paint.
    if (kind == NULLREGION || kind == ERROR)
        region.SetRectRgn(&client);
    CPaintDC dc(this);
    // Covers a paint that comes before a usable size message or after the size has changed.
    if (m_memoryDC == nullptr || m_bufferSize.cx != client.Width() ||
        m_bufferSize.cy != client.Height())
        CreateBuffer(client.Width(), client.Height());
    if (m_memoryDC == nullptr || client.IsRectEmpty())
        return 0;
    CBitmap* previous = m_memoryDC->SelectObject(&m_buffer);
    {
        // The inner scope ends the graphics object before the bitmap is copied to the screen and
        // deselected.
        CVNGdiPlusDraw graphics(m_memoryDC->GetSafeHdc());
        // Paint gets a copy, so changing it cannot alter the area copied below.
        RECT copy = client;
        Paint(&graphics, &copy, &region);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), m_memoryDC.get(), 0, 0, SRCCOPY);
    m_memoryDC->SelectObject(previous);
    return 0;
}

LRESULT CVNWinPanel::HandleContextMenu(WPARAM, LPARAM lParam) {
    // These are screen coordinates, unlike those of the mouse messages.
    OnContextMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return 0;
}

LRESULT CVNWinPanel::HandleSetFocus(WPARAM wParam, LPARAM) {
    // The other window, here the one losing the focus, can be null.
    OnSetFocusHook(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return Default();
}

LRESULT CVNWinPanel::HandleKillFocus(WPARAM wParam, LPARAM) {
    OnKillFocusHook(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
    return Default();
}
