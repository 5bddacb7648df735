#pragma once
// A pen: style, width in logical units (0 and 1 are the one-pixel cosmetic pen) and colour.

#include "platform/gdi/GdiObject.h"

namespace platform::gdi {

struct GdiPen : GdiObject {
    GdiPen(int penStyle, int penWidth, COLORREF penColor)
        : GdiObject(ObjectKind::Pen), style(penStyle), width(penWidth), color(penColor) {}
    int style;
    int width;
    COLORREF color;
};

} // namespace platform::gdi
