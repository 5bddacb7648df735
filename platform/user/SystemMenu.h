#pragma once
// The system menu of a window: Restore, Move, Size, Minimize, Maximize and Close (for an MDI
// child, Close with Ctrl+F4 and Next with Ctrl+F6), with states that follow the window.

#include "platform/user/UserTypes.h"

namespace platform::user {

class Window;

// A new popup menu with the standard items for the window's kind.
HMENU CreateSystemMenu(const Window& window);
// Enables the items the window's styles and state allow now. The Close item keeps the state
// the program gave it.
void UpdateSystemMenu(const Window& window, HMENU menu);

} // namespace platform::user
