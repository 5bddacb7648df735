#pragma once
// What each top-level window is to the display, told to a window manager so that it arranges
// the window as what it is: the window it belongs to, whether it holds that window's input
// (modal), and its type. Most windows tell by their class and styles (a dialog, a floating
// tool window, a splash screen that never takes the keyboard, a popup menu); the others say
// what they are themselves.

#include "platform/backend/DisplayBackend.h"
#include "platform/user/UserTypes.h"

namespace platform::user {

class Window;

// What the display is told about the top-level window.
backend::WindowKind KindOf(const Window& top);

// Says what a top-level window is where its class and styles cannot tell: a menu dropped from
// a bar, a tooltip, the list or calendar of a drop-down box, a floating bar. Before the window
// is first shown: the display keeps what it was first told.
void SetWindowType(HWND hwnd, backend::WindowType type);

} // namespace platform::user
