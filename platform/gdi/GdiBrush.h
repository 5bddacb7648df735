#pragma once
// A brush: solid colour, hatch (an 8×8 pattern in the brush colour over the background
// colour), a pattern copied from a bitmap, or nothing.

#include "platform/gdi/GdiObject.h"

#include <cstdint>
#include <vector>

namespace platform::gdi {

struct GdiBrush : GdiObject {
    GdiBrush(UINT brushStyle, COLORREF brushColor, int brushHatch)
        : GdiObject(ObjectKind::Brush), style(brushStyle), color(brushColor), hatch(brushHatch) {}
    UINT style;
    COLORREF color;
    int hatch;
    // BS_PATTERN: a copy of the bitmap's pixels; a one-bit pattern takes the text colour for
    // its black pixels and the background colour for its white ones when painted.
    std::vector<std::uint32_t> pattern;
    int patternWidth = 0;
    int patternHeight = 0;
    bool patternMonochrome = false;
};

} // namespace platform::gdi
