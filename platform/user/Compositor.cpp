#include "platform/user/Compositor.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiIcon.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/gdi/UserDraw.h"
#include "platform/gdi/ZeroedSurface.h"
#include "platform/user/Activation.h"
#include "platform/user/Caret.h"
#include "platform/user/Desktop.h"
#include "platform/user/Screen.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowKinds.h"
#include "platform/user/WindowPositioner.h"
#include "platform/user/WindowSurfaces.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cstring>

namespace platform::user {

namespace {

std::uint64_t IdOf(HWND hwnd) {
    return static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(hwnd));
}

// The icon the taskbar shows: the large one where there is one.
HICON IconOf(const Window& top) {
    const WindowClass* cls = top.windowClass;
    for (HICON icon :
         {top.bigIcon, cls ? cls->icon : nullptr, top.smallIcon, cls ? cls->smallIcon : nullptr}) {
        if (icon)
            return icon;
    }
    return nullptr;
}

// How many rectangles the composed part may keep before it is cut back to the last area.
constexpr std::size_t kComposedRects = 64;

std::uint32_t* Row(cairo_surface_t* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            static_cast<std::ptrdiff_t>(y) *
                                                cairo_image_surface_get_stride(surface));
}

// Inverts the pixels of the rectangles (screen coordinates) on the screen surface.
void Invert(cairo_surface_t* screen, CPoint origin, const std::vector<RECT>& rects) {
    const int width = cairo_image_surface_get_width(screen);
    const int height = cairo_image_surface_get_height(screen);
    cairo_surface_flush(screen);
    for (const RECT& r : rects) {
        const int top = std::max<int>(r.top - origin.y, 0);
        const int bottom = std::min<int>(r.bottom - origin.y, height);
        const int left = std::max<int>(r.left - origin.x, 0);
        const int right = std::min<int>(r.right - origin.x, width);
        for (int y = top; y < bottom; ++y) {
            std::uint32_t* row = Row(screen, y);
            for (int x = left; x < right; ++x)
                row[x] ^= 0x00FFFFFF;
        }
    }
    cairo_surface_mark_dirty(screen);
}

} // namespace

Compositor::~Compositor() {
    for (HDC dc : m_screenDCs)
        DeleteDC(dc);
    for (cairo_surface_t* s : {m_screen, m_base, m_mask}) {
        if (s)
            cairo_surface_destroy(s);
    }
}

CPoint Compositor::ScreenOrigin() const {
    return Desktop::Get().ScreenState().VirtualBounds().TopLeft();
}

void Compositor::Allocate() {
    if (m_screen)
        return;
    // Cleared as they are drawn on, not at once: most starts take a screen context only to measure
    // text or ask the display's capabilities, and clearing three surfaces the size of every monitor
    // cost them more than the rest of their windows.
    const CRect bounds = Desktop::Get().ScreenState().VirtualBounds();
    for (cairo_surface_t** s : {&m_screen, &m_base, &m_mask})
        *s = gdi::NewZeroedSurface(CAIRO_FORMAT_RGB24, bounds.Width(), bounds.Height());
}

cairo_surface_t* Compositor::Screen() {
    Allocate();
    // While screen contexts are out, what they drew is kept and the rest is brought up to date.
    Compose(Whole());
    return m_screen;
}

CRect Compositor::Whole() const {
    return CRect(0, 0, cairo_image_surface_get_width(m_screen),
                 cairo_image_surface_get_height(m_screen));
}

bool Compositor::IsComposed(const CRect& area) const {
    if (Desktop::Get().Surfaces().Generation() != m_generation)
        return false;
    return area.IsRectEmpty() ||
           gdi::Region::Combine(gdi::Region(area), m_composed, gdi::Region::Op::Diff).IsEmpty();
}

void Compositor::Compose(const CRect& area) {
    if (IsComposed(area))
        return;
    const std::uint64_t generation = Desktop::Get().Surfaces().Generation();
    if (generation != m_generation)
        m_composed = gdi::Region();
    // What already shows this generation's windows is not painted again: an outline dragged
    // along composes only the strip it newly reaches.
    Paint(area, gdi::Region::Combine(m_composed, gdi::Region(m_drawArea), gdi::Region::Op::Or));
    m_composed = gdi::Region::Combine(m_composed, gdi::Region(area), gdi::Region::Op::Or);
    // Scattered areas are not worth a long list of rectangles.
    if (m_composed.Rects().size() > kComposedRects)
        m_composed = gdi::Region(area);
    m_generation = generation;
}

void Compositor::Paint(const CRect& area, const gdi::Region& keep) {
    Desktop& desktop = Desktop::Get();
    const CPoint origin = ScreenOrigin();
    // Surface coordinates of the part to paint: the area without what is kept.
    const gdi::Region part = gdi::Region::Combine(gdi::Region(area), keep, gdi::Region::Op::Diff);
    if (part.IsEmpty())
        return;
    cairo_t* cr = cairo_create(m_screen);
    for (const RECT& r : part.Rects())
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    const COLORREF desk = GetSysColor(COLOR_DESKTOP);
    cairo_set_source_rgb(cr, GetRValue(desk) / 255.0, GetGValue(desk) / 255.0,
                         GetBValue(desk) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    const std::vector<Window*> tops = desktop.Tree().TopLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* top = *it;
        if (!(top->style & WS_VISIBLE) || top->redrawOff)
            continue;
        const CRect rect = top->ScreenRect() - origin;
        CRect touched;
        if (!touched.IntersectRect(rect, area))
            continue;
        cairo_surface_t* pixels = desktop.Surfaces().SurfaceOf(top);
        cairo_save(cr);
        if (top->shape) {
            for (const RECT& r : top->shape->Rects())
                cairo_rectangle(cr, rect.left + r.left, rect.top + r.top, r.right - r.left,
                                r.bottom - r.top);
        } else {
            cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
        }
        cairo_clip(cr);
        cairo_set_source_surface(cr, pixels, rect.left, rect.top);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);

    gdi::Region screenPart = part;
    screenPart.Offset(origin.x, origin.y);
    const Caret& caret = desktop.CaretState();
    if (Window* owner = desktop.Tree().Find(caret.Owner()); owner && caret.IsVisible()) {
        const gdi::Region visible = desktop.Surfaces().VisibleRegion(owner, true, true);
        const gdi::Region shown = gdi::Region::Combine(
            visible, gdi::Region(caret.Bounds() + owner->ClientOrigin()), gdi::Region::Op::And);
        Invert(m_screen, origin,
               gdi::Region::Combine(shown, screenPart, gdi::Region::Op::And).Rects());
    }
    if (!m_maskEmpty) {
        cairo_surface_flush(m_screen);
        cairo_surface_flush(m_mask);
        for (const RECT& r : part.Rects()) {
            for (int y = r.top; y < r.bottom; ++y) {
                std::uint32_t* screen = Row(m_screen, y);
                const std::uint32_t* mask = Row(m_mask, y);
                for (int x = r.left; x < r.right; ++x)
                    screen[x] ^= mask[x];
            }
        }
        cairo_surface_mark_dirty(m_screen);
    }
}

HDC Compositor::GetScreenDC(const RECT* bounds) {
    Allocate();
    const CPoint origin = ScreenOrigin();
    const CRect whole = Whole();
    CRect area = whole;
    if (bounds) {
        CRect wanted(*bounds);
        wanted.OffsetRect(-origin.x, -origin.y);
        area.IntersectRect(whole, wanted);
    }
    const HDC dc =
        CreateSurfaceDC(m_screen, POINT{-origin.x, -origin.y}, [this, area] { Prepare(area); });
    if (dc) {
        if (bounds)
            IntersectClipRect(dc, bounds->left, bounds->top, bounds->right, bounds->bottom);
        m_screenDCs.insert(dc);
    }
    return dc;
}

void Compositor::Prepare(const CRect& area) {
    if (m_drawArea.IsRectEmpty())
        m_drawGeneration = Desktop::Get().Surfaces().Generation();
    // Only the context's own area is composed: a drag outline or a shadow's backdrop costs
    // its size, not the screen's.
    Compose(area);
    // The screen as it was, where this context may draw and no other has drawn yet.
    cairo_surface_flush(m_screen);
    cairo_surface_flush(m_base);
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* screen = Row(m_screen, y);
        std::uint32_t* base = Row(m_base, y);
        if (y < m_drawArea.top || y >= m_drawArea.bottom) {
            std::memcpy(base + area.left, screen + area.left,
                        static_cast<std::size_t>(area.Width()) * sizeof(std::uint32_t));
            continue;
        }
        for (int x = area.left; x < area.right; ++x) {
            if (x < m_drawArea.left || x >= m_drawArea.right)
                base[x] = screen[x];
        }
    }
    cairo_surface_mark_dirty(m_base);
    if (m_drawArea.IsRectEmpty())
        m_drawArea = area;
    else if (!area.IsRectEmpty())
        m_drawArea.UnionRect(m_drawArea, area);
}

bool Compositor::ReleaseScreenDC(HDC dc) {
    if (!m_screenDCs.erase(dc))
        return false;
    DeleteDC(dc);
    // Contexts that never reached their pixels drew nothing, and the screen stays as composed.
    if (!m_screenDCs.empty() || m_drawArea.IsRectEmpty())
        return true;
    // What the contexts drew is the difference from the screen they started with; outside
    // their area nothing changed.
    cairo_surface_flush(m_screen);
    cairo_surface_flush(m_base);
    cairo_surface_flush(m_mask);
    const std::size_t rowBytes =
        static_cast<std::size_t>(std::max(0, m_drawArea.Width())) * sizeof(std::uint32_t);
    // The three surfaces share their size and so their stride.
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(m_screen) / 4;
    const std::uint32_t* screen = Row(m_screen, m_drawArea.top);
    const std::uint32_t* base = Row(m_base, m_drawArea.top);
    std::uint32_t* mask = Row(m_mask, m_drawArea.top);
    for (int y = m_drawArea.top; y < m_drawArea.bottom;
         ++y, screen += stride, base += stride, mask += stride) {
        // Most rows of a context taken for its metrics or a small drawing are untouched, and
        // an untouched row leaves the mask as it was.
        if (std::memcmp(screen + m_drawArea.left, base + m_drawArea.left, rowBytes) == 0)
            continue;
        for (int x = m_drawArea.left; x < m_drawArea.right; ++x) {
            const std::uint32_t before = mask[x] & 0x00FFFFFF;
            mask[x] = (mask[x] ^ screen[x] ^ base[x]) & 0x00FFFFFF;
            m_maskPixels += (mask[x] != 0) - (before != 0);
        }
    }
    cairo_surface_mark_dirty(m_mask);
    m_maskEmpty = m_maskPixels == 0;
    Desktop& desktop = Desktop::Get();
    // The screen is the windows with the mask over them already; it stays the composition
    // unless a window changed while the contexts were out.
    const bool unchanged =
        m_generation == m_drawGeneration && desktop.Surfaces().Generation() == m_drawGeneration;
    desktop.Surfaces().Touch();
    if (!unchanged)
        m_composed = gdi::Region();
    m_generation = desktop.Surfaces().Generation();
    m_drawArea.SetRectEmpty();
    return true;
}

void Compositor::Present() {
    Desktop& desktop = Desktop::Get();
    backend::DisplayBackend& display = desktop.Display();
    if (display.IsHeadless())
        return;
    cairo_surface_t* screen = Screen();
    const std::uint64_t generation = desktop.Surfaces().Generation();
    if (generation == m_presentedGeneration)
        return;
    m_presentedGeneration = generation;
    const CPoint origin = ScreenOrigin();
    std::vector<HWND> stack;
    std::map<HWND, Placement> placed;
    bool added = false;
    // Bottom first: a window is on the display before the windows it owns, which are told
    // to window managers as belonging to it when they are first placed.
    const std::vector<Window*> tops = desktop.Tree().TopLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        Window* top = *it;
        if (!(top->style & WS_VISIBLE))
            continue;
        const auto id = IdOf(top->handle);
        auto known = m_placed.find(top->handle);
        if (top->IsIconic()) {
            // A window the display showed goes to its icon there, to come back from it.
            if (known != m_placed.end()) {
                placed[top->handle] = known->second;
                if (m_minimized.insert(top->handle).second)
                    display.MinimizeWindow(id);
            }
            continue;
        }
        const CRect whole = top->ScreenRect();
        CRect rect = desktop.Positioner().ShownRect(top);
        if (rect.IsRectEmpty())
            continue;
        stack.push_back(top->handle);
        const bool restored = m_minimized.erase(top->handle) != 0;
        added = added || known == m_placed.end();
        if (known == m_placed.end() || known->second.window != whole || restored)
            display.PlaceWindow(id, rect, KindOf(*top));
        else
            rect = known->second.shown;
        placed[top->handle] = Placement{rect, whole};
        Describe(top->handle, Identity{top->text, IconOf(*top)});
        cairo_surface_t* pixels =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, rect.Width(), rect.Height());
        cairo_t* cr = cairo_create(pixels);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, screen, origin.x - rect.left, origin.y - rect.top);
        cairo_paint(cr);
        cairo_destroy(cr);
        display.Present(id, pixels);
        cairo_surface_destroy(pixels);
    }
    std::reverse(stack.begin(), stack.end());
    bool removed = false;
    for (const auto& [hwnd, placement] : m_placed) {
        if (!placed.count(hwnd)) {
            display.RemoveWindow(IdOf(hwnd));
            m_identities.erase(hwnd);
            m_minimized.erase(hwnd);
            removed = true;
        }
    }
    if (stack != m_stack) {
        std::vector<std::uint64_t> ids;
        for (HWND hwnd : stack)
            ids.push_back(IdOf(hwnd));
        display.StackWindows(ids);
    }
    m_placed = std::move(placed);
    m_stack = std::move(stack);

    // The keyboard goes to the active window. A window that had it and went away leaves the
    // display with no window taking keys (no window manager hands it on), and without a window
    // manager the display gives the keyboard to every window it maps, a tooltip or a menu
    // included, so it is handed back then too: the mouse is captured for the window holding
    // the keyboard, and a button released over a popup that has gone would be lost.
    // A popup or a passive window never takes it, even while it is the active window.
    Window* active = desktop.Tree().Find(desktop.Focus().Active());
    Window* top = active ? active->TopLevel() : nullptr;
    const backend::WindowRole role = top ? KindOf(*top).role : backend::WindowRole::Popup;
    const HWND focused =
        (role == backend::WindowRole::Main || role == backend::WindowRole::Secondary) &&
                !top->IsIconic()
            ? top->handle
            : nullptr;
    if (focused && m_placed.count(focused) && (focused != m_focused || removed || added)) {
        display.FocusWindow(IdOf(focused));
        m_focused = focused;
    } else if (!focused && m_focused) {
        // None is active (the last one was minimised): the display is told, so that it
        // reports the keyboard coming back to a window as news.
        display.FocusWindow(0);
        m_focused = nullptr;
    }
}

void Compositor::Shown(HWND hwnd, const CRect& rect) {
    auto known = m_placed.find(hwnd);
    if (known == m_placed.end())
        return;
    known->second.shown = rect;
    if (const Window* window = Desktop::Get().Tree().Find(hwnd))
        known->second.window = window->ScreenRect();
}

void Compositor::Describe(HWND hwnd, const Identity& identity) {
    auto known = m_identities.find(hwnd);
    if (known != m_identities.end() && known->second == identity)
        return;
    m_identities[hwnd] = identity;
    backend::WindowIcon icon;
    auto* record =
        gdi::ObjectTable::Instance().Find<gdi::GdiIcon>(identity.icon, gdi::ObjectKind::Icon);
    if (record) {
        const gdi::IconImage& image = record->image;
        icon.width = image.width;
        icon.height = image.height;
        icon.pixels = image.color;
        // An icon without alpha shows through where its mask says so.
        if (!image.hasAlpha) {
            for (std::size_t i = 0; i < icon.pixels.size(); ++i)
                icon.pixels[i] =
                    i < image.mask.size() && image.mask[i] ? 0 : (icon.pixels[i] | 0xFF000000u);
        }
    }
    Desktop::Get().Display().DescribeWindow(IdOf(hwnd), identity.title, icon);
}

} // namespace platform::user
