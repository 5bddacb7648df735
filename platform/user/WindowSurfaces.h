#pragma once
// Where windows draw: each top-level window has an image surface of its size, and every
// window of its tree draws into it through device contexts clipped to the window's visible
// part (inside its parents; without the siblings above it when it clips siblings; without
// its children when it clips children).

#include "platform/base/Rect.h"
#include "platform/gdi/Region.h"
#include "platform/user/UserTypes.h"

#include <cairo.h>
#include <cstdint>
#include <map>

namespace platform::user {

class Window;

class WindowSurfaces {
public:
    // The surface of a window's top-level window, made or remade to its current size.
    cairo_surface_t* SurfaceOf(Window* window);
    // The visible part of a window (its client area or all of it), in screen coordinates.
    gdi::Region VisibleRegion(const Window* window, bool client, bool clipChildren) const;

    // A context for a window (DCX_WINDOW for the whole window) limited to its visible part;
    // `clip` (screen coordinates) narrows it with DCX_INTERSECTRGN or DCX_EXCLUDERGN.
    HDC GetDC(Window* window, const gdi::Region* clip, DWORD flags);
    // Null when the context is not one of a window's.
    HWND Owner(HDC dc) const;
    bool Release(HDC dc);
    // The windows drawn into since the display last showed them.
    bool TakeDirty(HWND topLevel);
    void MarkDirty(HWND topLevel) {
        m_dirty[topLevel] = true;
        ++m_generation;
    }
    // Counts every change of what the screen shows: drawing, moving, showing, stacking.
    std::uint64_t Generation() const { return m_generation; }
    void Touch() { ++m_generation; }

    // LockWindowUpdate: one window at a time draws nothing until unlocked.
    bool Lock(Window* window);
    HWND Locked() const { return m_locked; }

private:
    std::map<HDC, HWND> m_contexts;
    std::map<HWND, bool> m_dirty;
    HWND m_locked = nullptr;
    std::uint64_t m_generation = 0;
};

} // namespace platform::user
