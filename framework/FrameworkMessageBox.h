#pragma once
// The framework's message box: the application's title as caption unless one is given, and
// the program's foreground window (else the main window) as owner unless one is given.

#include "platform/base/WinTypes.h"

class CWnd;

// String resource of the application's title.
constexpr UINT kApplicationTitleId = 0xE000;

int FrameworkMessageBox(const wchar_t* text, UINT type, const wchar_t* caption, CWnd* owner);
// A dialog item's window handle.
HWND GetDlgItemHwnd(CWnd* dialog, int id);
