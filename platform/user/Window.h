#pragma once
// One window: its class, procedure, styles, place in the tree and geometry, text and data.
// Records are kept alive by shared pointers while any call is using them, so a window that
// is destroyed during one of its own messages is never freed under the caller; `dead` tells
// such callers that the handle has gone.

#include "platform/backend/DisplayBackend.h"
#include "platform/base/Rect.h"
#include "platform/gdi/Region.h"
#include "platform/user/UserTypes.h"

#include <cairo.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::user {

class WindowClass;

class Window {
public:
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;

    // The desktop window is the parent of every top-level window; only the desktop has none.
    Window* parent = nullptr;
    HWND owner = nullptr;
    // Z-order, topmost first.
    std::vector<Window*> children;

    // Window and client rectangles in the parent's client coordinates (screen coordinates
    // for top-level windows).
    CRect rect;
    CRect client;
    // Where the window goes back to when restored, in the parent's client coordinates.
    CRect normalRect;
    CPoint minPosition{-1, -1};
    CPoint maxPosition{-1, -1};
    bool restoreToMaximized = false;
    // How far the frame a window manager put around a top-level window reaches beyond each
    // of its sides, as the display last reported it.
    CRect decoration;
    // What a top-level popup said it is to the display (WindowKinds.h); its class and styles
    // tell otherwise.
    std::optional<backend::WindowType> type;

    std::wstring text;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::vector<std::pair<std::wstring, HANDLE>> props;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
    HWND lastActivePopup = nullptr;

    // Painting: what needs painting (client coordinates), whether the background and the
    // frame need it too; a top-level window's pixels, which its children paint into.
    gdi::Region update;
    bool eraseNeeded = false;
    bool frameNeeded = false;
    bool internalPaint = false;
    bool shownUnpainted = false; // shown again or resized, and not yet painted
    bool redrawOff = false;      // WM_SETREDRAW FALSE
    bool ncActive = false;       // the frame shows as active
    LRESULT pressedBox = HTNOWHERE;
    std::optional<gdi::Region> shape; // SetWindowRgn, window coordinates
    std::shared_ptr<cairo_surface_t> surface;

    bool created = false;     // WM_NCCREATE has been answered
    bool destroying = false;  // DestroyWindow has begun
    bool destroySent = false; // WM_DESTROY has been sent
    bool dead = false;        // WM_NCDESTROY has been sent; the handle is invalid

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsDesktop() const { return parent == nullptr; }
    bool IsTopLevel() const { return parent && parent->IsDesktop(); }
    bool IsIconic() const { return (style & WS_MINIMIZE) != 0; }
    bool IsZoomed() const { return (style & WS_MAXIMIZE) != 0; }
    // This window and every ancestor have WS_VISIBLE.
    bool IsShown() const;
    // This window and every ancestor are enabled.
    bool IsEnabledChain() const;
    // Drawing is switched off (WM_SETREDRAW) for this window or an ancestor.
    bool IsRedrawOff() const;
    Window* TopLevel();
    // Screen position of the parent's client origin.
    CPoint ParentOrigin() const;
    CRect ScreenRect() const { return rect + ParentOrigin(); }
    CRect ScreenClient() const { return client + ParentOrigin(); }
    // Client origin in screen coordinates.
    CPoint ClientOrigin() const { return client.TopLeft() + ParentOrigin(); }
    bool IsDescendantOf(const Window* ancestor) const;
};

using WindowPtr = std::shared_ptr<Window>;

} // namespace platform::user
