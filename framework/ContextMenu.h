#pragma once
// The context menus of views, panels and control windows.

#include "platform/base/WinTypes.h"

class CWnd;

// Shows the first submenu of the menu resource at the screen point, owned by the window's
// top-level ancestor, and destroys it afterwards. Nothing when the resource is missing.
void ShowContextMenu(UINT menuId, int x, int y, CWnd* window);
