#pragma once
// Puts a picture on the clipboard as a bitmap: one of the given size, compatible with the
// screen, filled with the face colour and drawn by the caller, owned by the main window. Any
// failure tells the user "Can't copy bitmap image into the clipboard!", an unexpected error
// the toolkit's internal-error message; TRUE only when the bitmap reached the clipboard.

#include "platform/base/Rect.h"

#include <functional>

class CDC;

BOOL RXKMCopyBitmapToClipboard(CSize size, const std::function<BOOL(CDC& dc)>& draw);
