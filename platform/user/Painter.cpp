#include "platform/user/Painter.h"

#include "platform/user/Desktop.h"
#include "platform/user/Messaging.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowSurfaces.h"
#include "platform/user/WindowTree.h"

#include <cstring>
#include <vector>

namespace platform::user {

namespace {

using Op = gdi::Region::Op;

CRect ClientBox(const Window* w) {
    return CRect(0, 0, w->client.Width(), w->client.Height());
}

bool Paintable(const Window* w) {
    return w->IsShown() && !w->IsRedrawOff();
}

gdi::Region Offset(gdi::Region region, CPoint by) {
    region.Offset(by.x, by.y);
    return region;
}

// The part of the window (in its client coordinates) where a parent, or one of its parents,
// that does not clip its children has still to paint: it would paint over what the window
// paints there now.
gdi::Region UnderPendingParents(const Window* window) {
    gdi::Region covered;
    CRect area = window->rect;
    // From the coordinates of the parent looked at to the window's client coordinates.
    CPoint toClient = -window->client.TopLeft();
    for (const Window* parent = window->parent; parent && !parent->IsDesktop();
         parent = parent->parent) {
        if (!(parent->style & WS_CLIPCHILDREN)) {
            const gdi::Region overlap =
                gdi::Region::Combine(parent->update, gdi::Region(area), Op::And);
            if (!overlap.IsEmpty())
                covered = gdi::Region::Combine(covered, Offset(overlap, toClient), Op::Or);
        }
        area.OffsetRect(parent->client.TopLeft());
        toClient -= parent->client.TopLeft();
    }
    return covered;
}

// Moves the pixels of one rectangle (destination at `origin` + the rectangle) by `delta`
// within the surface itself, row by row in the order that reads each row before it is
// overwritten. False, with nothing moved, where that cannot be done in place: a region of
// several rectangles, a surface that is not a 32-bit image or a rectangle outside it.
bool MoveInPlace(cairo_surface_t* surface, const gdi::Region& movable, CPoint origin,
                 CPoint delta) {
    const std::vector<RECT> rects = movable.Rects();
    if (rects.size() != 1 || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return false;
    const CRect to = CRect(rects.front()) + origin;
    const CRect from = to - delta;
    const CRect bounds(0, 0, cairo_image_surface_get_width(surface),
                       cairo_image_surface_get_height(surface));
    if ((to & bounds) != to || (from & bounds) != from)
        return false;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::size_t rowBytes = static_cast<std::size_t>(to.Width()) * 4;
    const auto row = [&](int y, int x) {
        return data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
    };
    if (delta.y > 0) {
        for (int y = to.bottom - 1; y >= to.top; --y)
            std::memmove(row(y, to.left), row(y - delta.y, from.left), rowBytes);
    } else {
        for (int y = to.top; y < to.bottom; ++y)
            std::memmove(row(y, to.left), row(y - delta.y, from.left), rowBytes);
    }
    cairo_surface_mark_dirty_rectangle(surface, to.left, to.top, to.Width(), to.Height());
    return true;
}

// Moves the pixels of the source rectangle through a copy, for what cannot move in place.
void CopyThroughImage(cairo_surface_t* surface, const gdi::Region& movable, CPoint origin,
                      const CRect& source, const CRect& dest) {
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, source.Width(), source.Height());
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, -(origin.x + source.left), -(origin.y + source.top));
    cairo_paint(cr);
    cairo_destroy(cr);
    cr = cairo_create(surface);
    for (const RECT& r : movable.Rects())
        cairo_rectangle(cr, origin.x + r.left, origin.y + r.top, r.right - r.left,
                        r.bottom - r.top);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, copy, origin.x + dest.left, origin.y + dest.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(copy);
}

} // namespace

void Painter::Redraw(Window* window, const gdi::Region* region, UINT flags) {
    if (window->IsDesktop()) {
        for (Window* top : window->children)
            Redraw(top, nullptr, flags | RDW_ALLCHILDREN | RDW_FRAME);
        return;
    }
    if (!Paintable(window))
        return;
    const CRect box = ClientBox(window);
    const gdi::Region area =
        region ? gdi::Region::Combine(*region, gdi::Region(box), Op::And) : gdi::Region(box);
    if (flags & RDW_INVALIDATE) {
        if (!area.IsEmpty()) {
            window->update = gdi::Region::Combine(window->update, area, Op::Or);
            if (flags & RDW_ERASE)
                window->eraseNeeded = true;
        }
        if (flags & RDW_FRAME)
            window->frameNeeded = true;
        if (flags & RDW_INTERNALPAINT)
            window->internalPaint = true;
    }
    if (flags & RDW_VALIDATE) {
        window->update = gdi::Region::Combine(window->update, area, Op::Diff);
        if (window->update.IsEmpty())
            window->eraseNeeded = false;
        if (flags & RDW_NOFRAME)
            window->frameNeeded = false;
        if (flags & RDW_NOINTERNALPAINT)
            window->internalPaint = false;
    }
    if (flags & RDW_NOERASE)
        window->eraseNeeded = false;

    const bool children = (flags & RDW_ALLCHILDREN) ||
                          (!(flags & RDW_NOCHILDREN) && !(window->style & WS_CLIPCHILDREN));
    if (children && (flags & (RDW_INVALIDATE | RDW_VALIDATE))) {
        for (Window* child : window->children) {
            if (!(child->style & WS_VISIBLE))
                continue;
            // The area as the child sees it: in its client coordinates, and its frame too when
            // the area reaches beyond its client area.
            const gdi::Region inWindow =
                gdi::Region::Combine(area, gdi::Region(child->rect), Op::And);
            if (inWindow.IsEmpty())
                continue;
            UINT childFlags = flags & ~(RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
            if ((flags & RDW_INVALIDATE) &&
                !gdi::Region::Combine(inWindow, gdi::Region(child->client), Op::Diff).IsEmpty())
                childFlags |= RDW_FRAME;
            const gdi::Region childArea = Offset(inWindow, -child->client.TopLeft());
            Redraw(child, &childArea, childFlags);
        }
    }
    if (flags & RDW_UPDATENOW)
        Update(window, children);
    else if (flags & RDW_ERASENOW)
        EraseNow(window, children);
}

void Painter::InvalidateAll(Window* window) {
    Redraw(window, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Painter::Expose(Window* parent, const gdi::Region& area) {
    if (parent->IsDesktop() || area.IsEmpty())
        return;
    Redraw(parent, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool Painter::NeedsPaint(const Window* window) const {
    return Paintable(window) &&
           (!window->update.IsEmpty() || window->internalPaint || window->frameNeeded);
}

void Painter::SendFrame(Window* window) {
    window->frameNeeded = false;
    Send(window, WM_NCPAINT, 1, 0);
}

Window* Painter::NextToPaint(const Window* filter) {
    WindowTree& tree = Desktop::Get().Tree();
    // Parents before children, so that a parent that paints over its children's places is
    // painted first; handles, because painting a frame may change the tree.
    for (HWND hwnd : tree.Handles(tree.DesktopWindow())) {
        Window* w = tree.Find(hwnd);
        if (!w || !Paintable(w))
            continue;
        if (filter && w != filter && !w->IsDescendantOf(filter))
            continue;
        if (w->frameNeeded) {
            SendFrame(w);
            w = tree.Find(hwnd);
            if (!w)
                continue;
        }
        if (!w->update.IsEmpty() || w->internalPaint)
            return w;
    }
    return nullptr;
}

void Painter::Update(Window* window, bool children) {
    WindowTree& tree = Desktop::Get().Tree();
    const HWND hwnd = window->handle;
    if (Paintable(window)) {
        if (window->frameNeeded)
            SendFrame(window);
        window = tree.Find(hwnd);
        if (window && (!window->update.IsEmpty() || window->internalPaint)) {
            // Painted now, as asked; but a parent still to paint there will paint over it, so
            // it paints again after that parent (the message loop paints parents first).
            // Only a window just shown or resized: one painted in place, such as a view
            // scrolling its child, is not drawn over by a parent that paints only its own
            // parts, and painting it twice on a guess would halve every scroll's speed.
            // It stays so marked while such a parent waits: painted at once again, it would
            // still be painted over.
            const gdi::Region covered =
                window->shownUnpainted ? UnderPendingParents(window) : gdi::Region();
            window->shownUnpainted = !covered.IsEmpty();
            Send(window, WM_PAINT, 0, 0);
            if (!covered.IsEmpty()) {
                if (Window* again = tree.Find(hwnd))
                    Redraw(again, &covered,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            }
        }
    }
    window = tree.Find(hwnd);
    if (!window || !children)
        return;
    std::vector<HWND> kids;
    for (Window* child : window->children)
        kids.push_back(child->handle);
    for (HWND child : kids) {
        if (Window* w = tree.Find(child))
            Update(w, true);
    }
}

void Painter::EraseNow(Window* window, bool children) {
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    const HWND hwnd = window->handle;
    if (Paintable(window)) {
        if (window->frameNeeded)
            SendFrame(window);
        window = tree.Find(hwnd);
        if (window && window->eraseNeeded && !window->update.IsEmpty()) {
            const gdi::Region area = Offset(window->update, window->ClientOrigin());
            const HDC dc = desktop.Surfaces().GetDC(window, &area, DCX_INTERSECTRGN);
            window->eraseNeeded = Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
            desktop.Surfaces().Release(dc);
        }
    }
    window = tree.Find(hwnd);
    if (!window || !children)
        return;
    std::vector<HWND> kids;
    for (Window* child : window->children)
        kids.push_back(child->handle);
    for (HWND child : kids) {
        if (Window* w = tree.Find(child))
            EraseNow(w, true);
    }
}

HDC Painter::BeginPaint(Window* window, PAINTSTRUCT* paint) {
    Desktop& desktop = Desktop::Get();
    const HWND hwnd = window->handle;
    if (window->frameNeeded) {
        SendFrame(window);
        window = desktop.Tree().Find(hwnd);
        if (!window)
            return nullptr;
    }
    const gdi::Region area = window->update;
    const bool erase = window->eraseNeeded;
    window->update = gdi::Region();
    window->eraseNeeded = false;
    window->internalPaint = false;
    const gdi::Region onScreen = Offset(area, window->ClientOrigin());
    const HDC dc = desktop.Surfaces().GetDC(window, &onScreen, DCX_INTERSECTRGN);
    std::memset(paint, 0, sizeof(*paint));
    paint->hdc = dc;
    paint->rcPaint = area.Bounds();
    if (erase && dc)
        paint->fErase = Send(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

void Painter::EndPaint(Window*, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc)
        Desktop::Get().Surfaces().Release(paint->hdc);
}

int Painter::Scroll(Window* window, int dx, int dy, const RECT* scroll, const RECT* clip,
                    gdi::Region* uncovered, UINT flags) {
    Desktop& desktop = Desktop::Get();
    const CRect box = ClientBox(window);
    CRect area = scroll ? CRect(*scroll) & box : box;
    const CRect limit = clip ? CRect(*clip) & box : box;
    area &= limit;
    const CPoint delta(dx, dy);
    const CRect dest = (area + delta) & area;
    const CRect source = dest - delta;

    // The pixels that move are those of the source that can be seen; the rest of the area
    // must be painted again.
    gdi::Region visible = desktop.Surfaces().VisibleRegion(window, true, false);
    visible.Offset(-window->ClientOrigin().x, -window->ClientOrigin().y);
    const gdi::Region movable =
        Offset(gdi::Region::Combine(visible, gdi::Region(source), Op::And), delta);
    if (Paintable(window) && !movable.IsEmpty()) {
        cairo_surface_t* surface = desktop.Surfaces().SurfaceOf(window);
        const CPoint origin(window->ClientOrigin() - window->TopLevel()->ScreenRect().TopLeft());
        if (!MoveInPlace(surface, movable, origin, delta))
            CopyThroughImage(surface, movable, origin, source, dest);
        desktop.Surfaces().MarkDirty(window->TopLevel()->handle);
    }
    gdi::Region exposed = gdi::Region::Combine(gdi::Region(area), movable, Op::Diff);
    // What was waiting to be painted moves with the pixels.
    const gdi::Region pending = gdi::Region::Combine(window->update, gdi::Region(area), Op::And);
    if (!pending.IsEmpty()) {
        window->update = gdi::Region::Combine(window->update, pending, Op::Diff);
        window->update = gdi::Region::Combine(
            window->update,
            gdi::Region::Combine(Offset(pending, delta), gdi::Region(area), Op::And), Op::Or);
    }
    if (flags & SW_SCROLLCHILDREN) {
        std::vector<HWND> kids;
        for (Window* child : window->children) {
            if (scroll == nullptr || !(CRect(child->rect) & area).IsRectEmpty())
                kids.push_back(child->handle);
        }
        for (HWND child : kids) {
            if (Window* w = desktop.Tree().Find(child))
                SetWindowPos(child, nullptr, w->rect.left + dx, w->rect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (flags & SW_INVALIDATE)
        Redraw(window, &exposed,
               RDW_INVALIDATE | RDW_ALLCHILDREN | ((flags & SW_ERASE) ? RDW_ERASE : 0));
    const int complexity = exposed.Complexity();
    if (uncovered)
        *uncovered = std::move(exposed);
    return complexity;
}

} // namespace platform::user
