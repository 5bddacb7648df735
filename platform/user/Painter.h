#pragma once
// Painting: which windows have something to paint, and showing the top-level windows on the
// display.

#include "platform/user/UserTypes.h"

namespace platform::user {

class Window;

class Painter {
public:
    // The next window (of the filter's tree, when given) that needs WM_PAINT.
    Window* NextToPaint(const Window* filter);
    // Brings the display up to date with the top-level windows (before the thread waits).
    void Present();
};

} // namespace platform::user
