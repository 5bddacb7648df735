#pragma once
// How a line is drawn: solid, dash, dot, dash-dot, dash-dot-dot or custom dashes, whose
// lengths count in pen widths.

#include "framework/GraphicsColor.h"

#include <vector>

struct GraphicsPen {
    enum Style { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4, kCustom = 5 };

    int style = kSolid;
    double width = 1.0;
    GraphicsColor color;
    std::vector<double> dashes;
};
