#pragma once
// Painting: the areas of windows that need painting (InvalidateRect, RedrawWindow and what
// moving, sizing and showing expose), WM_NCPAINT, WM_ERASEBKGND and WM_PAINT for them, and
// scrolling a window's pixels.

#include "platform/base/Rect.h"
#include "platform/gdi/Region.h"
#include "platform/user/UserTypes.h"

namespace platform::user {

class Window;

class Painter {
public:
    // RedrawWindow: `region` in client coordinates, null for the whole client area.
    void Redraw(Window* window, const gdi::Region* region, UINT flags);
    // Everything of the window needs painting: frame, background, children (shown, resized).
    void InvalidateAll(Window* window);
    // What a child left uncovered in its parent (client coordinates of the parent).
    void Expose(Window* parent, const gdi::Region& area);

    // The next window (of the filter's tree, when given) with something to paint; frames that
    // need it are painted on the way (WM_NCPAINT).
    Window* NextToPaint(const Window* filter);
    // UpdateWindow: the frame, then WM_PAINT at once when something is to paint.
    void Update(Window* window, bool children);
    void EraseNow(Window* window, bool children);
    bool NeedsPaint(const Window* window) const;

    HDC BeginPaint(Window* window, PAINTSTRUCT* paint);
    void EndPaint(Window* window, const PAINTSTRUCT* paint);

    // ScrollWindowEx; answers the region type of what was uncovered.
    int Scroll(Window* window, int dx, int dy, const RECT* scroll, const RECT* clip,
               gdi::Region* uncovered, UINT flags);

private:
    void SendFrame(Window* window);
};

} // namespace platform::user
