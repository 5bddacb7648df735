/*
 * Shows a small bitmap enlarged as a grid of cells and edits its pixels with the mouse. SetBitmap
 * works out the cell size, on which the conversions between window points and bitmap pixels
 * depend. A press starts tracking, movement draws with the pen or moves a rubber band, and the
 * release applies the tool in m_Mode. Edits reach the bitmap through m_memDC, which holds it only
 * during each operation, and the parent dialog is then told. The bitmap is borrowed and must
 * outlive its use here.
 */
#include "toolkit/customize/ImagePaintArea.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMImageEditDlg.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CImagePaintArea, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {
HCURSOR ToolCursor(UINT id) {
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}
} // namespace

CImagePaintArea::CImagePaintArea(CRXKMImageEditDlg* pParentDlg) : m_pParentDlg(pParentDlg) {
    // A null source makes the memory context compatible with the screen.
    m_memDC.CreateCompatibleDC(nullptr);
    m_penDraw.CreatePen(PS_SOLID, 1, m_rgbColor);
    m_hcurPen = ToolCursor(IDC_RXKBARRES_PENCIL);
    m_hcurFill = ToolCursor(IDC_RXKBARRES_FILL);
    m_hcurLine = ToolCursor(IDC_RXKBARRES_LINE);
    m_hcurRect = ToolCursor(IDC_RXKBARRES_RECT);
    m_hcurEllipse = ToolCursor(IDC_RXKBARRES_ELLIPSE);
    m_hcurColor = ToolCursor(IDC_RXKBARRES_PICKER);
}

CImagePaintArea::~CImagePaintArea() = default;

void CImagePaintArea::SetBitmap(CBitmap* pBitmap) {
    m_pBitmap = pBitmap;
    if (pBitmap == nullptr) {
        m_nPixelsX = m_nPixelsY = 0;
        return;
    }
    BITMAP info{};
    pBitmap->GetBitmap(&info);
    m_nPixelsX = info.bmWidth;
    m_nPixelsY = info.bmHeight;
    CRect client;
    GetClientRect(client);
    // Two pixels are kept for the frame and the rest is divided in whole pixels. A client width of
    // 162 and 16 bitmap pixels give (162 - 2) / 16 = 10; any remainder stays empty at the right or
    // bottom.
    m_sizeCell = CSize(m_nPixelsX > 0 ? (client.Width() - 2) / m_nPixelsX : 0,
                       m_nPixelsY > 0 ? (client.Height() - 2) / m_nPixelsY : 0);
    // The old pen has to be released before the object can take a new one. The band's pen is as
    // wide as the smaller cell side, so it looks about one bitmap pixel thick.
    m_penStretch.DeleteObject();
    m_penStretch.CreatePen(PS_SOLID, std::min(m_sizeCell.cx, m_sizeCell.cy),
                           ::GetSysColor(COLOR_BTNTEXT));
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
}

void CImagePaintArea::SetColor(COLORREF color) {
    m_rgbColor = color;
    m_penDraw.DeleteObject();
    m_penDraw.CreatePen(PS_SOLID, 1, color);
}

CRect CImagePaintArea::GridRect() const {
    return {0, 0, m_nPixelsX * m_sizeCell.cx + 2, m_nPixelsY * m_sizeCell.cy + 2};
}

// Only the inside of the cell, without its grid lines. With cells of 10, pixel 2 has lines at 21
// and 31 and its rectangle runs from 22 up to, but not including, 31.
CRect CImagePaintArea::GetCellRect(CPoint pixel) const {
    const int left = 1 + pixel.x * m_sizeCell.cx;
    const int top = 1 + pixel.y * m_sizeCell.cy;
    return {left + 1, top + 1, left + m_sizeCell.cx, top + m_sizeCell.cy};
}

CPoint CImagePaintArea::CellCentre(CPoint pixel) const {
    return {1 + pixel.x * m_sizeCell.cx + m_sizeCell.cx / 2,
            1 + pixel.y * m_sizeCell.cy + m_sizeCell.cy / 2};
}

// The reverse of GetCellRect: with cells of 10, x = 25 gives 24 / 10 = 2. Points on the frame or
// beyond the grid go to the nearest edge pixel, so the result lies inside the bitmap.
CPoint CImagePaintArea::PointToPixel(CPoint point) const {
    if (m_sizeCell.cx <= 0 || m_sizeCell.cy <= 0) {
        return {0, 0};
    }
    return {std::clamp((point.x - 1) / m_sizeCell.cx, 0, m_nPixelsX - 1),
            std::clamp((point.y - 1) / m_sizeCell.cy, 0, m_nPixelsY - 1)};
}

void CImagePaintArea::DrawItem(DRAWITEMSTRUCT* lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const RXKMGlobalData& data = RXKMGetGlobalData();
    // The whole item is filled here because OnEraseBkgnd leaves the background alone.
    pDC->FillSolidRect(&lpDIS->rcItem, data.clrFace);
    if (m_pBitmap == nullptr || m_sizeCell.cx <= 0 || m_sizeCell.cy <= 0) {
        return;
    }
    const CRect grid = GridRect();
    CPen lines(PS_SOLID, 1, data.clrShadow);
    CPen* oldPen = pDC->SelectObject(&lines);
    // One line more than there are pixels, to close the last cell: 16 pixels need 17 lines.
    for (int x = 0; x <= m_nPixelsX; ++x) {
        pDC->MoveTo(1 + x * m_sizeCell.cx, grid.top);
        pDC->LineTo(1 + x * m_sizeCell.cx, grid.bottom);
    }
    for (int y = 0; y <= m_nPixelsY; ++y) {
        pDC->MoveTo(grid.left, 1 + y * m_sizeCell.cy);
        pDC->LineTo(grid.right, 1 + y * m_sizeCell.cy);
    }
    pDC->SelectObject(oldPen);

    // A bitmap can be selected into only one device context at a time, so it is taken out again as
    // soon as the pixels are read.
    CBitmap* old = m_memDC.SelectObject(m_pBitmap);
    for (int y = 0; y < m_nPixelsY; ++y) {
        for (int x = 0; x < m_nPixelsX; ++x) {
            const COLORREF pixel = m_memDC.GetPixel(x, y);
            pDC->FillSolidRect(GetCellRect(CPoint(x, y)), RXKMMapFromSysColor(pixel, FALSE));
        }
    }
    m_memDC.SelectObject(old);
    // Drawn last, so that the frame covers the ends of the grid lines.
    pDC->Draw3dRect(grid, data.clrShadow, data.clrHighlight);
}

BOOL CImagePaintArea::OnEraseBkgnd(CDC* /*pDC*/) {
    // Reports the background as done, which avoids a flash before DrawItem paints over everything.
    return TRUE;
}

// For edits that may touch many pixels: everything is repainted, where DrawPixel repaints a single
// cell.
void CImagePaintArea::Changed() {
    Invalidate();
    if (m_pParentDlg != nullptr) {
        m_pParentDlg->OnImageChanged();
    }
}

void CImagePaintArea::DrawPixel(CPoint pixel) {
    CBitmap* old = m_memDC.SelectObject(m_pBitmap);
    m_memDC.SetPixel(pixel, RXKMMapToSysColor(m_rgbColor, FALSE));
    m_memDC.SelectObject(old);
    InvalidateRect(GetCellRect(pixel));
    if (m_pParentDlg != nullptr) {
        m_pParentDlg->OnImageChanged();
    }
}

void CImagePaintArea::FloodFill(CPoint pixel) {
    CBitmap* old = m_memDC.SelectObject(m_pBitmap);
    // The fill replaces the colour the start pixel has now and spreads over connected pixels of
    // that same colour, stopping at any other.
    CBrush brush(m_rgbColor);
    CBrush* oldBrush = m_memDC.SelectObject(&brush);
    ::ExtFloodFill(m_memDC.GetSafeHdc(), pixel.x, pixel.y, m_memDC.GetPixel(pixel),
                   FLOODFILLSURFACE);
    m_memDC.SelectObject(oldBrush);
    m_memDC.SelectObject(old);
    Changed();
}

void CImagePaintArea::PickColor(CPoint pixel) {
    CBitmap* old = m_memDC.SelectObject(m_pBitmap);
    const COLORREF color = m_memDC.GetPixel(pixel);
    m_memDC.SelectObject(old);
    SetColor(color);
    // The tool goes back to the pen, so the next press draws with the colour just picked.
    m_Mode = IMAGE_EDIT_MODE_PEN;
    if (m_pParentDlg != nullptr) {
        m_pParentDlg->OnColorPicked(color);
    }
}

void CImagePaintArea::DrawShape(CPoint end) {
    CBitmap* old = m_memDC.SelectObject(m_pBitmap);
    CPen* oldPen = m_memDC.SelectObject(&m_penDraw);
    // With the null brush only the outline is drawn and the pixels inside keep their colours.
    CGdiObject* oldBrush = m_memDC.SelectStockObject(NULL_BRUSH);
    if (m_Mode == IMAGE_EDIT_MODE_LINE) {
        m_memDC.MoveTo(m_ptStart);
        m_memDC.LineTo(end);
        // A line leaves out its last pixel; the user's end cell belongs to it.
        m_memDC.SetPixel(end, m_rgbColor);
    } else {
        CRect rect(m_ptStart, end);
        // A drag up or to the left gives reversed corners. From (5, 6) to (2, 3) the rectangle
        // becomes 2, 3, 5, 6 and, after the increments, 2, 3, 6, 7, which covers columns 2 to 5
        // and rows 3 to 6.
        rect.NormalizeRect();
        // The end cell of each axis is inside the shape.
        ++rect.right;
        ++rect.bottom;
        if (m_Mode == IMAGE_EDIT_MODE_RECT) {
            m_memDC.Rectangle(rect);
        } else {
            m_memDC.Ellipse(rect);
        }
    }
    m_memDC.SelectObject(oldBrush);
    m_memDC.SelectObject(oldPen);
    m_memDC.SelectObject(old);
    Changed();
}

// Draws the band straight onto the window by inverting it, so a second call with the same end and
// mode removes it again. Each band shown must therefore be inverted once more before m_ptStart,
// m_ptEnd or m_Mode changes.
void CImagePaintArea::InvertBand(CPoint end) {
    CClientDC dc(this);
    // The pen is as thick as a cell and could otherwise mark the area outside the grid.
    dc.IntersectClipRect(GridRect());
    dc.SetROP2(R2_NOT);
    CPen* oldPen = dc.SelectObject(&m_penStretch);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const CPoint from = CellCentre(m_ptStart);
    const CPoint to = CellCentre(end);
    if (m_Mode == IMAGE_EDIT_MODE_LINE) {
        dc.MoveTo(from);
        dc.LineTo(to);
    } else {
        CRect rect(from, to);
        rect.NormalizeRect();
        if (m_Mode == IMAGE_EDIT_MODE_RECT) {
            dc.Rectangle(rect);
        } else {
            dc.Ellipse(rect);
        }
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CImagePaintArea::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    if (m_pBitmap == nullptr) {
        return;
    }
    // The capture keeps movement and the release coming here when the pointer leaves the window.
    SetCapture();
    m_bTracking = TRUE;
    const CPoint pixel = PointToPixel(point);
    // Both ends start on the same pixel, so no band appears until the pointer reaches another
    // cell.
    m_ptStart = m_ptEnd = pixel;
    // Only the pen acts on the press; the other tools wait for the release.
    if (m_Mode == IMAGE_EDIT_MODE_PEN) {
        DrawPixel(pixel);
    }
}

void CImagePaintArea::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_pBitmap == nullptr || !m_bTracking || (nFlags & MK_LBUTTON) == 0) {
        return;
    }
    CRect client;
    GetClientRect(client);
    // Under capture the point can lie outside the window, even at negative coordinates. The right
    // and bottom edges are exclusive, hence the - 1.
    point.x = std::clamp<LONG>(point.x, client.left, client.right - 1);
    point.y = std::clamp<LONG>(point.y, client.top, client.bottom - 1);
    const CPoint pixel = PointToPixel(point);
    if (m_Mode == IMAGE_EDIT_MODE_PEN) {
        DrawPixel(pixel);
    } else if (IsShapeMode() && pixel != m_ptEnd) {
        // The old band is removed at its old end before m_ptEnd moves on; in the other order its
        // trace would stay on the screen.
        if (m_bBandShown) {
            InvertBand(m_ptEnd);
        }
        m_ptEnd = pixel;
        InvertBand(m_ptEnd);
        m_bBandShown = TRUE;
    }
}

void CImagePaintArea::OnLButtonUp(UINT /*nFlags*/, CPoint point) {
    if (m_pBitmap == nullptr || !m_bTracking) {
        return;
    }
    m_bTracking = FALSE;
    ReleaseCapture();
    CRect client;
    GetClientRect(client);
    point.x = std::clamp<LONG>(point.x, client.left, client.right - 1);
    point.y = std::clamp<LONG>(point.y, client.top, client.bottom - 1);
    const CPoint pixel = PointToPixel(point);
    // The band is removed at m_ptEnd, where it was last drawn, and not at the release point. This
    // comes before the tool runs, as PickColor changes m_Mode.
    if (m_bBandShown) {
        InvertBand(m_ptEnd);
        m_bBandShown = FALSE;
    }
    switch (m_Mode) {
    case IMAGE_EDIT_MODE_PEN:
        DrawPixel(pixel);
        break;
    case IMAGE_EDIT_MODE_FILL:
        FloodFill(pixel);
        break;
    case IMAGE_EDIT_MODE_COLOR:
        PickColor(pixel);
        break;
    // Line, rectangle and ellipse. Pressing and releasing in the same cell sets that one pixel in
    // place of a shape.
    default:
        if (pixel == m_ptStart) {
            DrawPixel(pixel);
        } else {
            DrawShape(pixel);
        }
        break;
    }
}

void CImagePaintArea::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The second press of a quick pair arrives as a double click, so it is treated as an ordinary
    // press; otherwise fast pen clicks would lose every other dot.
    OnLButtonDown(nFlags, point);
}

// Abandons a drag: the band goes and no shape is drawn, but pixels the pen has already set remain.
void CImagePaintArea::OnCancelMode() {
    CButton::OnCancelMode();
    if (m_bBandShown) {
        InvertBand(m_ptEnd);
        m_bBandShown = FALSE;
    }
    if (m_bTracking) {
        m_bTracking = FALSE;
        ReleaseCapture();
    }
}

BOOL CImagePaintArea::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    HCURSOR cursor = nullptr;
    switch (m_Mode) {
    case IMAGE_EDIT_MODE_PEN:
        cursor = m_hcurPen;
        break;
    case IMAGE_EDIT_MODE_FILL:
        cursor = m_hcurFill;
        break;
    case IMAGE_EDIT_MODE_LINE:
        cursor = m_hcurLine;
        break;
    case IMAGE_EDIT_MODE_RECT:
        cursor = m_hcurRect;
        break;
    case IMAGE_EDIT_MODE_ELLIPSE:
        cursor = m_hcurEllipse;
        break;
    case IMAGE_EDIT_MODE_COLOR:
        cursor = m_hcurColor;
        break;
    default:
        break;
    }
    // A mode without a cursor, or a cursor that failed to load, falls back to the button's own
    // handling. Returning TRUE below stops further processing that could replace the cursor.
    if (cursor == nullptr) {
        return CButton::OnSetCursor(pWnd, nHitTest, message);
    }
    ::SetCursor(cursor);
    return TRUE;
}
