#pragma once
// The standard non-client area of windows in the classic look: borders by style, the caption
// (small for tool windows) with the system-menu box and the minimise, maximise and close
// buttons, and the hit test over all of it.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

namespace platform::user {

class Window;

namespace nonclient {

// Width and height of the border on each side for a style (caption not included).
CSize FrameSize(DWORD style, DWORD exStyle);
// Height of the caption band; 0 without WS_CAPTION.
int CaptionHeight(DWORD style, DWORD exStyle);
// The client rectangle inside a window rectangle (both in the same coordinates).
CRect ClientFromWindow(DWORD style, DWORD exStyle, const RECT& windowRect);
// The caption band, in window coordinates (relative to the window's top-left corner).
CRect CaptionRect(const Window& window);
// One of HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTCLOSE, in window coordinates; empty when the
// window has no such box.
CRect CaptionButtonRect(const Window& window, LRESULT which);
// The default answer to WM_NCHITTEST for a screen point.
LRESULT HitTest(const Window& window, POINT screen);
// Draws the frame, caption and caption boxes on a context of the whole window (window
// coordinates), active or not as the window's frame shows.
void Paint(const Window& window, HDC dc);
// Whether the window has a standard frame to draw.
bool HasFrame(const Window& window);
// Draws the standard frame now, on a window context that leaves the client area alone
// (`region` from WM_NCPAINT: 1 for all of it, else a region in screen coordinates).
void PaintNow(HWND hwnd, HRGN region);
// The cursor shape for a sizing hit code (IDC_SIZEWE …); null for any other code.
LPCWSTR SizingCursor(LRESULT hit);

// The window scroll bars of WS_HSCROLL and WS_VSCROLL windows lie between the frame and the
// client area. The controls library draws them and follows the mouse on them through this
// handler; without one they are empty bands.
class ScrollBarHandler {
public:
    virtual ~ScrollBarHandler() = default;
    // Draws the window's scroll bars on a context of the whole window (window coordinates).
    virtual void Paint(HWND hwnd, HDC windowDc) = 0;
    // A press on a scroll bar (SB_HORZ or SB_VERT) at a screen point: follows the mouse until
    // the button is released.
    virtual void Track(HWND hwnd, int bar, POINT screen) = 0;
};
void SetScrollBarHandler(ScrollBarHandler* handler);
// The band of a window scroll bar (0 horizontal, 1 vertical) in window coordinates; empty
// when the window has none.
CRect ScrollBarRect(const Window& window, int bar);
// What the default window procedure does with SC_HSCROLL and SC_VSCROLL.
void TrackScrollBar(HWND hwnd, int bar, POINT screen);

} // namespace nonclient
} // namespace platform::user
