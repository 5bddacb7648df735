/*
 * Lets every window of a tree draw into one image held by its top-level window. GetDC gets that
 * image from SurfaceOf, places the context's origin at the window's position in it, and limits the
 * context to what VisibleRegion leaves after clipping, minus everything if the window is locked.
 * The context is recorded against its window's handle until Release, which marks the top-level
 * window dirty; TakeDirty then reports and clears that mark. Regions are worked out in screen
 * coordinates and shifted to the context's own only at the end.
 */
#include "platform/user/WindowSurfaces.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/gdi/ZeroedSurface.h"
#include "platform/user/Desktop.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

namespace {

using Op = gdi::Region::Op;

gdi::Region Subtract(const gdi::Region& a, const RECT& r) {
    return gdi::Region::Combine(a, gdi::Region(r), Op::Diff);
}

gdi::Region Intersect(const gdi::Region& a, const RECT& r) {
    return gdi::Region::Combine(a, gdi::Region(r), Op::And);
}

// The part of a window its shape (SetWindowRgn) leaves, in screen coordinates.
gdi::Region Shaped(const Window* w, gdi::Region region) {
    if (!w->shape)
        return region;
    // The shape is kept relative to the window's top left corner, so a copy is moved to the screen
    // position and the stored one stays as it is.
    gdi::Region shape = *w->shape;
    const CRect rect = w->ScreenRect();
    shape.Offset(rect.left, rect.top);
    return gdi::Region::Combine(region, shape, Op::And);
}

} // namespace

cairo_surface_t* WindowSurfaces::SurfaceOf(Window* window) {
    Window* top = window->TopLevel();
    // A window of zero width or height still gets a surface of at least 1 by 1.
    const int width = std::max(1, top->rect.Width());
    const int height = std::max(1, top->rect.Height());
    cairo_surface_t* current = top->surface.get();
    if (current && cairo_image_surface_get_width(current) == width &&
        cairo_image_surface_get_height(current) == height)
        return current;
    cairo_surface_t* fresh = gdi::NewZeroedSurface(CAIRO_FORMAT_RGB24, width, height);
    if (current) {
        // Keep what was drawn where it still fits; the window repaints the rest.
        cairo_t* cr = cairo_create(fresh);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, current, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    top->surface.reset(fresh, cairo_surface_destroy);
    // Contexts handed out before keep drawing on the surface they were made for; new ones
    // draw on this one.
    return fresh;
}

gdi::Region WindowSurfaces::VisibleRegion(const Window* window, bool client,
                                          bool clipChildren) const {
    if (!window->IsShown() || window->IsRedrawOff())
        return {};
    gdi::Region region(client ? window->ScreenClient() : window->ScreenRect());
    region = Shaped(window, region);
    // Walks up to the top-level window, narrowing by each parent's client area and shape. Other
    // top-level windows are not subtracted, since each draws into a surface of its own.
    for (const Window* w = window; !w->IsTopLevel(); w = w->parent) {
        const Window* parent = w->parent;
        region = Intersect(region, parent->ScreenClient());
        region = Shaped(parent, region);
        if (w->style & WS_CLIPSIBLINGS) {
            // Children are listed from top to bottom, so the siblings before this one lie above it
            // and the search stops at the window itself.
            for (const Window* sibling : parent->children) {
                if (sibling == w)
                    break;
                if (sibling->style & WS_VISIBLE)
                    region = Subtract(region, sibling->ScreenRect());
            }
        }
    }
    if (clipChildren) {
        for (const Window* child : window->children) {
            if (child->style & WS_VISIBLE)
                region = Subtract(region, child->ScreenRect());
        }
    }
    return region;
}

HDC WindowSurfaces::GetDC(Window* window, const gdi::Region* clip, DWORD flags) {
    const bool whole = (flags & DCX_WINDOW) != 0;
    cairo_surface_t* surface = SurfaceOf(window);
    Window* top = window->TopLevel();
    // With the top-level window at (100,100) and the client area at (130,150), the context's
    // origin lies at (30,50) in the surface.
    const CPoint topOrigin = top->ScreenRect().TopLeft();
    const CPoint origin = whole ? window->ScreenRect().TopLeft() : window->ClientOrigin();
    const HDC dc = CreateSurfaceDC(surface, POINT{origin.x - topOrigin.x, origin.y - topOrigin.y});
    if (!dc)
        return nullptr;
    // The window's own WS_CLIPCHILDREN counts only for a client context; a whole-window context
    // leaves children out only when DCX_CLIPCHILDREN asks for it.
    const bool clipChildren =
        (flags & DCX_CLIPCHILDREN) || (!whole && (window->style & WS_CLIPCHILDREN));
    gdi::Region visible = VisibleRegion(window, !whole, clipChildren);
    if (clip && (flags & DCX_INTERSECTRGN))
        visible = gdi::Region::Combine(visible, *clip, Op::And);
    if (clip && (flags & DCX_EXCLUDERGN))
        visible = gdi::Region::Combine(visible, *clip, Op::Diff);
    // A locked window (and everything in it) draws nothing.
    Window* locked = Desktop::Get().Tree().Find(m_locked);
    if (locked && !(flags & DCX_LOCKWINDOWUPDATE) &&
        (window == locked || window->IsDescendantOf(locked)))
        visible = gdi::Region();
    // The origin becomes (0,0): in the example above, a region starting at (130,150) is moved by
    // (-130,-150).
    visible.Offset(-origin.x, -origin.y);
    SetDCVisibleRegion(dc, &visible);
    m_contexts[dc] = window->handle;
    return dc;
}

HWND WindowSurfaces::Owner(HDC dc) const {
    auto it = m_contexts.find(dc);
    return it == m_contexts.end() ? nullptr : it->second;
}

bool WindowSurfaces::Release(HDC dc) {
    auto it = m_contexts.find(dc);
    if (it == m_contexts.end())
        return false;
    // The window may have gone while its context was out; then nothing is marked, but the context
    // is still forgotten and deleted.
    if (Window* window = Desktop::Get().Tree().Find(it->second))
        MarkDirty(window->TopLevel()->handle);
    m_contexts.erase(it);
    DeleteDC(dc);
    return true;
}

bool WindowSurfaces::TakeDirty(HWND topLevel) {
    auto it = m_dirty.find(topLevel);
    if (it == m_dirty.end() || !it->second)
        return false;
    it->second = false;
    return true;
}

bool WindowSurfaces::Lock(Window* window) {
    // Locking the same window again succeeds, a different one is refused while a lock is held, and
    // null always unlocks.
    if (window && m_locked && m_locked != window->handle)
        return false;
    m_locked = window ? window->handle : nullptr;
    return true;
}

} // namespace platform::user
