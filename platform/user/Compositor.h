#pragma once
// The screen: the composition of the visible top-level windows in z-order over the desktop,
// with the caret and with what was drawn on the screen itself. A screen context (GetDC of no
// window) reads that composition and draws on it; what it drew stays over the windows, kept
// as the difference it made, so that drawing an XOR outline twice leaves the screen as it was
// even when windows repaint between the two.

#include "platform/backend/DisplayBackend.h"
#include "platform/base/Rect.h"
#include "platform/gdi/Region.h"
#include "platform/user/UserTypes.h"

#include <cairo.h>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform::user {

class Compositor {
public:
    Compositor() = default;
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // The screen as it shows now, covering every monitor (its top-left pixel is the top-left
    // corner of the virtual screen).
    cairo_surface_t* Screen();
    CPoint ScreenOrigin() const;

    // With bounds (screen coordinates) the context draws only there, and drawing through it
    // costs that area instead of the whole screen (a drag outline on every mouse move). Its
    // area is composed when a call first reads or draws its pixels: a context taken only to
    // measure text or ask the display's capabilities costs nothing to take and release.
    HDC GetScreenDC(const RECT* bounds = nullptr);
    bool IsScreenDC(HDC dc) const { return m_screenDCs.count(dc) != 0; }
    bool ReleaseScreenDC(HDC dc);

    // Shows the top-level windows on the display back end (nothing for a headless one).
    void Present();
    // The display shows a placed window there (screen coordinates) on its own, the window
    // having followed: it is not asked to place it again until the window moves or resizes.
    void Shown(HWND hwnd, const CRect& rect);
    // The display gave the keyboard to the window (null: to another program); the active
    // window gets it back when it is another.
    void Focused(HWND hwnd) { m_focused = hwnd; }

private:
    // What the display shows of a placed window besides its pixels.
    struct Identity {
        std::wstring title;
        HICON icon = nullptr;
        bool operator==(const Identity&) const = default;
    };

    CRect Whole() const;
    // Whether the screen surface shows the windows as they are now inside `area` (surface
    // coordinates).
    bool IsComposed(const CRect& area) const;
    // Brings `area` up to date, leaving alone what the screen contexts out now may have drawn.
    void Compose(const CRect& area);
    // Readies a screen context's `area` for its first drawing or reading: composes it and
    // keeps the screen as it was there, to tell at release what the contexts drew.
    void Prepare(const CRect& area);
    // The windows, the caret and the mask inside `area`, except in `keep`.
    void Paint(const CRect& area, const gdi::Region& keep);
    // Title and icon of a placed window, told to the display when they change.
    void Describe(HWND hwnd, const Identity& identity);
    void Allocate();

    cairo_surface_t* m_screen = nullptr;
    cairo_surface_t* m_base = nullptr; // the screen when the screen contexts were taken
    cairo_surface_t* m_mask = nullptr; // what screen contexts changed, as XOR
    bool m_maskEmpty = true;
    // Pixels of the mask that are not zero, kept as areas are compared.
    std::uint64_t m_maskPixels = 0;
    // The part of the screen surface that shows the windows of generation m_generation.
    gdi::Region m_composed;
    std::uint64_t m_generation = 0;
    std::set<HDC> m_screenDCs;
    // Where the screen contexts out now may have drawn (surface coordinates): the areas of
    // those prepared so far, and the windows' generation when the first was prepared.
    CRect m_drawArea;
    std::uint64_t m_drawGeneration = 0;

    std::uint64_t m_presentedGeneration = ~std::uint64_t{0};
    // Where the display shows each placed window (screen coordinates), and the window's own
    // rectangle then: it is placed again when that rectangle changes.
    struct Placement {
        CRect shown;
        CRect window;
    };
    std::map<HWND, Placement> m_placed;
    // Placed windows that are minimised: they keep their place on the display, as an icon.
    std::set<HWND> m_minimized;
    std::vector<HWND> m_stack;
    std::map<HWND, Identity> m_identities;
    HWND m_focused = nullptr;
};

} // namespace platform::user
