#pragma once
// How an area is painted: solid (colour 1), hatch (colour 1 on colour 2, twelve densities from
// 5 to 90 per cent) or a linear gradient from colour 1 at the start point to colour 2 at the
// end point. Any other style paints nothing.

#include "framework/DoubleRect.h"
#include "framework/GraphicsColor.h"

class CVNBrush {
public:
    enum Style { kNone = 0, kSolid = 1, kHatch = 2, kLinearGradient = 3 };

    // Solid black; colour 2 white.
    CVNBrush() : m_color2(RGB(255, 255, 255)) {}
    // A hatch of the given density in black on black until the colours are set.
    explicit CVNBrush(int hatchDensity) : m_style(kHatch), m_hatchDensity(hatchDensity) {}
    CVNBrush(const DoublePoint& start, const DoublePoint& end)
        : m_style(kLinearGradient), m_start(start), m_end(end) {}
    CVNBrush(int style, COLORREF color1, COLORREF color2)
        : m_color1(color1), m_color2(color2), m_style(style) {}
    virtual ~CVNBrush() = default;

    GraphicsColor m_color1;
    GraphicsColor m_color2;
    int m_style = kSolid;
    int m_hatchDensity = 0;
    DoublePoint m_start;
    DoublePoint m_end;
};
