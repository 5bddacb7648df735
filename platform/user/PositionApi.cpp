// Geometry, z-order, showing and placement of windows.

#include "platform/base/LastError.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputRouter.h"
#include "platform/user/NonClient.h"
#include "platform/user/User.h"
#include "platform/user/WindowPositioner.h"
#include "platform/user/WindowTree.h"

using namespace platform::user;

namespace {

// Screen position of a window's client origin; the desktop's is the screen origin.
bool ClientOrigin(HWND hwnd, CPoint& origin) {
    // A null handle stands for the screen, so the call succeeds with origin (0, 0).
    // MapWindowPoints relies on this to convert to and from screen coordinates.
    if (!hwnd) {
        origin = CPoint();
        return true;
    }
    Window* w = LookupWindow(hwnd);
    if (!w)
        return false;
    origin = w->IsDesktop() ? CPoint() : w->ClientOrigin();
    return true;
}

} // namespace

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = LookupWindow(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = w->IsDesktop() ? w->rect : w->ScreenRect();
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = LookupWindow(hwnd);
    // Only the size of the stored client rectangle goes out, so the answer starts at (0, 0)
    // wherever the client area lies.
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->client.Width(), w->client.Height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    CPoint origin;
    // ClientOrigin takes a null handle for the screen, so null is refused here first;
    // MapWindowPoints lets it through.
    if (!point || !hwnd || !ClientOrigin(hwnd, origin))
        return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    CPoint origin;
    if (!point || !hwnd || !ClientOrigin(hwnd, origin))
        return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    CPoint fromOrigin;
    CPoint toOrigin;
    // Both origins are resolved before a point is touched, so a handle that names no window leaves
    // the points unchanged.
    if (!ClientOrigin(from, fromOrigin) || !ClientOrigin(to, toOrigin))
        return 0;
    // With origins (100, 50) and (30, 20) the shift is (70, 30), and the point (5, 5) becomes (75,
    // 35).
    const CSize delta = fromOrigin - toOrigin;
    // A shift of (0, 0) also returns 0, the failure value. Clearing the last error keeps a stale
    // one from making that success look like a failure.
    SetLastError(0);
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += delta.cx;
        points[i].y += delta.cy;
    }
    // The horizontal shift is in the low word and the vertical one in the high word, each cut to
    // 16 bits: -10 goes out as 0xFFF6, to be read as a signed short.
    return MAKELONG(static_cast<WORD>(delta.cx), static_cast<WORD>(delta.cy));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return FALSE;
    // These four values are markers, not windows, so they must not go through the lookup below.
    if (!(flags & SWP_NOZORDER) && insertAfter != HWND_TOP && insertAfter != HWND_BOTTOM &&
        insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        Window* after = LookupWindow(insertAfter);
        if (!after)
            return FALSE;
        // Z-order holds among siblings only. A window with another parent gives no place in it, so
        // the reordering is dropped while the move and resize still go ahead.
        if (after->parent != w->parent)
            flags |= SWP_NOZORDER;
    }
    return Desktop::Get().Positioner().SetWindowPos(w, insertAfter, x, y, cx, cy, flags);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // The null insertAfter equals HWND_TOP, but SWP_NOZORDER keeps it from having an effect.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HDWP BeginDeferWindowPos(int count) {
    return Desktop::Get().Positioner().BeginDefer(count);
}

HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                    UINT flags) {
    // The window is looked up when the move is recorded, not when EndDeferWindowPos carries it
    // out.
    return Desktop::Get().Positioner().Defer(info, Desktop::Get().Tree().Find(hwnd), insertAfter, x,
                                             y, cx, cy, flags);
}

BOOL EndDeferWindowPos(HDWP info) {
    return Desktop::Get().Positioner().EndDefer(info);
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = LookupWindow(hwnd);
    if (!w || w->IsDesktop())
        return FALSE;
    return Desktop::Get().Positioner().Show(w, cmd);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    Window* w = LookupWindow(hwnd);
    return w && Desktop::Get().Positioner().GetPlacement(w, placement);
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    Window* w = LookupWindow(hwnd);
    return w && !w->IsDesktop() && Desktop::Get().Positioner().SetPlacement(w, placement);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // WS_OVERLAPPED is zero, so an overlapped window shows only by lacking both other styles. It
    // gets a caption even if the style does not ask for one.
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION;
    const CSize frame = nonclient::FrameSize(style, exStyle);
    // With a frame of (4, 4) and a caption of 20, the client area (0, 0, 200, 100) grows to (-4,
    // -24, 204, 104).
    rect->left -= frame.cx;
    rect->right += frame.cx;
    rect->top -= frame.cy + nonclient::CaptionHeight(style, exStyle);
    rect->bottom += frame.cy;
    // The menu counts as a single row; a bar that wraps needs more height than this adds.
    if (menu)
        rect->top -= GetSystemMetrics(SM_CYMENU);
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

HWND WindowFromPoint(POINT point) {
    Desktop& desktop = Desktop::Get();
    Window* w = desktop.Router().HitTest(point, nullptr);
    // A point that hits no window belongs to the desktop, so the answer is a window even then.
    return w ? w->handle : desktop.Tree().DesktopWindow()->handle;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
    Window* w = LookupWindow(parent);
    if (!w)
        return nullptr;
    const CRect client(0, 0, w->client.Width(), w->client.Height());
    // The desktop skips this test, so a point outside its client size, such as one with negative
    // coordinates, is still tried against its children.
    if (!w->IsDesktop() && !client.PtInRect(point))
        return nullptr;
    // Children lie in the parent's client coordinates, as the point does.
    const CPoint local(point);
    // The first child in list order that holds the point and passes the filters wins, so the order
    // decides between overlapping siblings.
    for (Window* child : w->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(child->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (child->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (child->exStyle & WS_EX_TRANSPARENT))
            continue;
        if (child->rect.PtInRect(local))
            return child->handle;
    }
    // The point lies in the parent but in no accepted child. This differs from null, which means
    // outside the client area or no such window.
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

HWND RealChildWindowFromPoint(HWND parent, POINT point) {
    // Disabled children are still found; only hidden and transparent ones are passed over.
    return ChildWindowFromPointEx(parent, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}
