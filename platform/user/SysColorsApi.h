#pragma once
// Changing the system colours: SetSysColors.

#include "platform/base/WinTypes.h"

// The colours take effect at once and every top-level window gets WM_SYSCOLORCHANGE.
BOOL SetSysColors(int count, const int* elements, const COLORREF* colors);
