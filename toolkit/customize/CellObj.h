#pragma once
// One hexagonal cell of the colour dialog's honeycomb or grey row: its corners, the colour it
// stands for (snapped to the nearest strong channel values), and the colour it is drawn in.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/gdi/GdiTypes.h"

class CDC;

class CCellObj : public CObject {
public:
    // Each channel within the tolerance of 0, 128, 192 or 255 snaps to it.
    CCellObj(int x, int y, int nSize, COLORREF color, int nTolerance, HPALETTE hPalette = nullptr);

    // Inside the hexagon's region.
    BOOL HitTest(CPoint point) const;
    // Filled in its drawing colour.
    void Draw(CDC* pDC) const;
    // The six corners of a cell of that size centred at (x, y), y growing downwards.
    static void GetCorners(int x, int y, int nSize, POINT corners[6]);
    static COLORREF SnapColor(COLORREF color, int nTolerance);

    POINT m_Points[6];
    COLORREF m_Color;
    COLORREF m_DrawColor;
    int m_nX;
    int m_nY;
    int m_nSize;
};
