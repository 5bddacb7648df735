/*
 * Models one hexagonal colour cell: the constructor snaps the colour and computes six corners,
 * which HitTest and Draw then share, so the clickable shape matches the painted one.
 */
#include "toolkit/customize/CellObj.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/gdi/Gdi.h"

namespace {

// Limits are exclusive and the first match wins. With a tolerance of 10, 5 becomes 0, 120 becomes
// 128 and 200 becomes 192, while 60 stays; a tolerance of 0 changes nothing.
BYTE SnapChannel(int value, int tolerance) {
    if (value < tolerance) {
        return 0;
    }
    if (value > 255 - tolerance) {
        return 255;
    }
    if (value > 128 - tolerance && value < 128 + tolerance) {
        return 128;
    }
    if (value > 192 - tolerance && value < 192 + tolerance) {
        return 192;
    }
    return static_cast<BYTE>(value);
}

} // namespace

CCellObj::CCellObj(int x, int y, int nSize, COLORREF color, int nTolerance, HPALETTE hPalette)
    : m_Color(SnapColor(color, nTolerance)), m_DrawColor(m_Color), m_nX(x), m_nY(y),
      m_nSize(nSize) {
    GetCorners(x, y, nSize, m_Points);
    if (hPalette != nullptr) {
        // A palette index only has meaning in a DC that has this palette selected.
        m_DrawColor = PALETTEINDEX(static_cast<WORD>(::GetNearestPaletteIndex(hPalette, m_Color)));
    }
}

COLORREF CCellObj::SnapColor(COLORREF color, int nTolerance) {
    return RGB(SnapChannel(GetRValue(color), nTolerance), SnapChannel(GetGValue(color), nTolerance),
               SnapChannel(GetBValue(color), nTolerance));
}

// Corners run clockwise from the upper left. A size of 20 gives c = 10 and d = 11 / 2 = 5.
void CCellObj::GetCorners(int x, int y, int nSize, POINT corners[6]) {
    const int c = nSize / 2;
    const int d = static_cast<int>(nSize * 0.57735026) / 2;
    corners[0] = POINT{x - c, y - d};
    corners[1] = POINT{x, y - c};
    corners[2] = POINT{x + c, y - d};
    corners[3] = POINT{x + c, y + d};
    corners[4] = POINT{x, y + c};
    corners[5] = POINT{x - c, y + d};
}

BOOL CCellObj::HitTest(CPoint point) const {
    CRgn region;
    if (!region.CreatePolygonRgn(m_Points, 6, ALTERNATE)) {
        return FALSE;
    }
    return region.PtInRegion(point);
}

void CCellObj::Draw(CDC* pDC) const {
    CPen pen(PS_SOLID, 1, m_DrawColor);
    CBrush brush(m_DrawColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(m_Points, 6);
    // The old objects go back before the local pen and brush are destroyed, as GDI objects must
    // not be deleted while selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}
