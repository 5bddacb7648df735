#pragma once
// The window system's painting calls the controls use. The window manager does not paint
// windows yet (nothing is ever invalid and no WM_PAINT is generated), so these stand in for
// it until it does: BeginPaint hands out a context that draws nowhere and invalidating does
// nothing. Controls therefore paint for real only into a context given to them
// (WM_PRINTCLIENT, or WM_PAINT with the context in wParam).

#include "platform/user/UserTypes.h"

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
