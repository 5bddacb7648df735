#pragma once
// Small drawing helpers the class library's device-context wrapper is built on.

#include "platform/base/WinTypes.h"

namespace platform {

// The rectangle in a colour, whatever the context's brush, pen and mix mode.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel frame: top and left in one colour, bottom and right in the other, the
// bottom-right colour owning the top-right and bottom-left corners.
void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);

} // namespace platform
