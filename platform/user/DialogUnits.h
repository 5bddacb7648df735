#pragma once
// Dialog units: a horizontal unit is a quarter of the dialog font's average character width,
// a vertical unit an eighth of its character height.

#include "platform/base/Rect.h"
#include "platform/gdi/GdiTypes.h"

namespace platform::user {

// The base units of a font: the average width of the letters A-Z and a-z, rounded, and the
// character height.
CSize FontBaseUnits(HFONT font);
// A rectangle in dialog units as pixels.
CRect DialogUnitsToPixels(const RECT& rect, CSize baseUnits);

} // namespace platform::user
