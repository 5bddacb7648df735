// Invalidating, painting, device contexts of windows and of the screen, scrolling, shapes.

#include "platform/base/LastError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/user/Compositor.h"
#include "platform/user/Desktop.h"
#include "platform/user/Painter.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowSurfaces.h"
#include "platform/user/WindowTree.h"

using namespace platform;
using namespace platform::user;

namespace {

// The window a painting call names: null means the desktop.
Window* Target(HWND hwnd) {
    return hwnd ? LookupWindow(hwnd) : Desktop::Get().Tree().DesktopWindow();
}

// Fills the caller's own region object through a temporary one, so the caller's handle stays the
// same and stays theirs. The callers check the destination with GetRegionValue first.
void SetRegion(HRGN destination, const gdi::Region& value) {
    const HRGN copy = CreateRegionFromValue(value);
    CombineRgn(destination, copy, nullptr, RGN_COPY);
    DeleteObject(copy);
}

} // namespace

// A region takes precedence over a rectangle, and with neither the whole client area is meant. An
// unreadable region fails before anything is marked. For the desktop the area has no effect: the
// painter passes the flags on to every top-level window, whole and with its frame.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    Window* w = Target(hwnd);
    if (!w)
        return FALSE;
    std::optional<gdi::Region> area;
    if (region) {
        const gdi::Region* value = GetRegionValue(region);
        if (!value) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        area = *value;
    } else if (rect) {
        area = gdi::Region(*rect);
    }
    Desktop::Get().Paint().Redraw(w, area ? &*area : nullptr, flags);
    return TRUE;
}

// Only marks the area, which is joined to what already waits; no paint message is sent from here.
// Children are marked too unless the window has WS_CLIPCHILDREN.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// RDW_NOCHILDREN leaves the children's own pending areas alone, so validating a parent does not
// cancel their painting.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Passes false for the children: those with something pending keep it after this call.
BOOL UpdateWindow(HWND hwnd) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return FALSE;
    Desktop::Get().Paint().Update(w, false);
    return TRUE;
}

// Reports the pending area in client coordinates without clearing it; BeginPaint or a validation
// does that.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return FALSE;
    if (erase)
        Desktop::Get().Paint().EraseNow(w, false);
    // Erasing sends WM_NCPAINT and WM_ERASEBKGND, whose handlers may destroy the window, so the
    // pointer is fetched again from the handle.
    w = Desktop::Get().Tree().Find(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->update.IsEmpty() ? RECT{0, 0, 0, 0} : w->update.Bounds();
    return !w->update.IsEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    Window* w = LookupWindow(hwnd);
    if (!w || !GetRegionValue(region))
        return ERROR;
    if (erase)
        Desktop::Get().Paint().EraseNow(w, false);
    // Found again for the same reason as in GetUpdateRect: the old pointer may not outlive the
    // messages sent by the erase.
    w = Desktop::Get().Tree().Find(hwnd);
    if (!w)
        return ERROR;
    SetRegion(region, w->update);
    return w->update.Complexity();
}

BOOL LockWindowUpdate(HWND hwnd) {
    Desktop& desktop = Desktop::Get();
    WindowSurfaces& surfaces = desktop.Surfaces();
    if (!hwnd) {
        // The locked window has to be read before the lock is lifted; it is null when that window
        // no longer exists, and then nothing is repainted.
        Window* locked = desktop.Tree().Find(surfaces.Locked());
        surfaces.Lock(nullptr);
        // What could not be drawn meanwhile is drawn now.
        if (locked)
            desktop.Paint().InvalidateAll(locked);
        return TRUE;
    }
    Window* w = LookupWindow(hwnd);
    return w && surfaces.Lock(w);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = LookupWindow(hwnd);
    if (!w || !paint) {
        SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The painter takes the update region and leaves it empty, so anything invalidated between
    // BeginPaint and EndPaint counts as new and brings another paint.
    return Desktop::Get().Paint().BeginPaint(w, paint);
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    // The window may have gone while it painted. The painter needs only the context stored in the
    // paint structure, so that is released either way.
    Desktop::Get().Paint().EndPaint(Desktop::Get().Tree().Find(hwnd), paint);
    return TRUE;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    Desktop& desktop = Desktop::Get();
    Window* w = Target(hwnd);
    if (!w)
        return nullptr;
    const gdi::Region* clipValue = nullptr;
    // A clip region of 1 stands for "all of it" (the WM_NCPAINT convention).
    if (clip && reinterpret_cast<ULONG_PTR>(clip) != 1)
        clipValue = GetRegionValue(clip);
    if (w->IsDesktop()) {
        // A screen context limited to the region's box (screen coordinates).
        if (clipValue && (flags & DCX_INTERSECTRGN)) {
            // Only the bounding box limits the context: squares at 0 to 10 and 20 to 30 across
            // give one box from 0 to 30, gap included.
            const RECT box = clipValue->Bounds();
            return desktop.Composition().GetScreenDC(&box);
        }
        return desktop.Composition().GetScreenDC();
    }
    // With no region value, as for null or 1, the region flags are dropped so that they never go
    // along with a null region.
    if (!clipValue)
        flags &= ~(DCX_INTERSECTRGN | DCX_EXCLUDERGN);
    return desktop.Surfaces().GetDC(w, clipValue, flags);
}

HDC GetDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, 0);
}

HDC GetWindowDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_WINDOW);
}

// The context alone tells where it came from, so the window is ignored: screen contexts are tried
// first, then those of window surfaces.
int ReleaseDC(HWND, HDC dc) {
    Desktop& desktop = Desktop::Get();
    if (desktop.Composition().ReleaseScreenDC(dc))
        return 1;
    return desktop.Surfaces().Release(dc) ? 1 : 0;
}

HWND WindowFromDC(HDC dc) {
    Desktop& desktop = Desktop::Get();
    if (desktop.Composition().IsScreenDC(dc))
        return desktop.Tree().DesktopWindow()->handle;
    return desktop.Surfaces().Owner(dc);
}

// Returns the complexity of the uncovered area, whether or not the flags also invalidate it. A
// fully visible 100 by 100 client area scrolled by dy = -10 keeps rows 0 to 90 and uncovers rows
// 90 to 100.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return ERROR;
    gdi::Region uncovered;
    const int result = Desktop::Get().Paint().Scroll(w, dx, dy, scroll, clip, &uncovered, flags);
    if (update && GetRegionValue(update))
        SetRegion(update, uncovered);
    if (updateRect)
        *updateRect = uncovered.IsEmpty() ? RECT{0, 0, 0, 0} : uncovered.Bounds();
    return result;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    // Children move along only when the whole client area scrolls; with a scroll rectangle they
    // stay where they are.
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

// On success the region passes to this function, which copies its value and deletes the handle, so
// the caller must not use it again. On failure it still belongs to the caller. A null region
// removes the shape.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    Window* w = LookupWindow(hwnd);
    if (!w)
        return 0;
    if (region) {
        const gdi::Region* value = GetRegionValue(region);
        if (!value) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        w->shape = *value;
        DeleteObject(region);
    } else {
        w->shape.reset();
    }
    Desktop& desktop = Desktop::Get();
    desktop.Surfaces().Touch();
    if (redraw) {
        desktop.Paint().InvalidateAll(w);
        // A new shape may bare parts of the parent that the child used to cover, so the parent
        // repaints the child's rectangle, which is in the parent's client coordinates. The desktop
        // has nothing of its own to repaint here.
        if (!w->IsTopLevel())
            desktop.Paint().Expose(w->parent, gdi::Region(w->rect));
    }
    return 1;
}

// A window without a shape gives ERROR and leaves the caller's region as it was.
int GetWindowRgn(HWND hwnd, HRGN region) {
    Window* w = LookupWindow(hwnd);
    if (!w || !w->shape || !GetRegionValue(region))
        return ERROR;
    SetRegion(region, *w->shape);
    return w->shape->Complexity();
}
