#pragma once
// The thumb position a WM_HSCROLL or WM_VSCROLL message stands for. The message itself has room
// for 16 bits of it, which a sheet of more rows than that overflows; while the thumb is dragged,
// its bar holds the whole position, and that is the one taken.

#include "platform/base/WinTypes.h"

// `window` received the message; its `lParam` is the bar control that sent it, or null for
// the window's own bar.
int ScrollThumbPosition(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
