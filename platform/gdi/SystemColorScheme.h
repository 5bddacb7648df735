#pragma once
// Changing the colours of the system's scheme (the drawing side of SetSysColors): the colours
// GetSysColor answers and the shared brushes GetSysColorBrush hands out follow at once.

#include "platform/base/WinTypes.h"

namespace platform {

// Indexes outside the scheme are skipped; false only for a bad argument.
bool SetSystemColors(int count, const int* indexes, const COLORREF* colors);
// Back to the classic scheme (every test's desktop starts with it).
void ResetSystemColors();

} // namespace platform
