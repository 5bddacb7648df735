/*
 * Shows one of five colour views and turns mouse and key input into a new colour. The working
 * state is hue, luminance and saturation, each held as a fraction, together with the resulting
 * colour. Input changes the state, invalidates what moved, paints at once and only then tells the
 * parent, so the parent can read the new values while it handles the message. The cells and the
 * field bitmap are made on demand from the client size and kept until Rebuild drops them.
 * DrawPicker draws every kind, choosing by the kind number.
 */
#include "toolkit/customize/RXKMColorPickerCtrl.h"

#include "platform/afx/Dc.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/DialogTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMemDC.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CRXKMColorPickerCtrl, CButton)

BEGIN_MESSAGE_MAP(CRXKMColorPickerCtrl, CButton)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// Rows left free above and below the luminance bar for its marker.
constexpr int kLumInset = 5;
// Marker sizes are odd so that a centre pixel has equal arms: 19 / 2 = 9 gives 9 + 1 + 9.
constexpr int kPickerMarker = 19;
constexpr int kLumMarker = 9;
constexpr double kKeyStep = 0.05;

} // namespace

CRXKMColorPickerCtrl::~CRXKMColorPickerCtrl() = default;

// The handle is only stored and never deleted here, so the caller must keep the palette alive
// while the control uses it. Cells receive the palette when they are made and the field bitmap
// holds mapped colours, hence the Rebuild.
void CRXKMColorPickerCtrl::SetPalette(HPALETTE hPalette) {
    m_hPalette = hPalette;
    Rebuild();
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
}

void CRXKMColorPickerCtrl::Rebuild() {
    m_bmpPicker.DeleteObject();
    m_arCells.clear();
}

// Takes the colour exactly as given and derives the three components from it. The outputs are
// passed as hue, saturation, luminance, whereas the HlsToRgb calls below pass hue, luminance,
// saturation. It sends nothing to the parent.
void CRXKMColorPickerCtrl::SetColor(COLORREF color) {
    m_colorNew = color;
    CRXKMDrawManager::RgbToHls(color, &m_dblHue, &m_dblSat, &m_dblLum);
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
}

void CRXKMColorPickerCtrl::SetRGB(BYTE r, BYTE g, BYTE b) {
    SetColor(RGB(r, g, b));
    if (GetSafeHwnd() != nullptr) {
        // SetColor has only marked the window as dirty; this paints it before returning.
        UpdateWindow();
    }
}

// Moves the markers and recolours the luminance bar, but leaves m_colorNew as it was, so GetColor
// still returns the earlier colour.
void CRXKMColorPickerCtrl::SetHLS(double hue, double luminance, double saturation,
                                  BOOL bInvalidate) {
    if (hue != -1) {
        m_dblHue = hue;
    }
    if (luminance != -1) {
        m_dblLum = luminance;
    }
    if (saturation != -1) {
        m_dblSat = saturation;
    }
    if (bInvalidate && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CRXKMColorPickerCtrl::GetHLS(double* hue, double* luminance, double* saturation) const {
    *hue = m_dblHue;
    *luminance = m_dblLum;
    *saturation = m_dblSat;
}

void CRXKMColorPickerCtrl::SetLuminanceBarWidth(int nWidth) {
    CRect client;
    GetClientRect(client);
    // Leaves at least a quarter of the width for the marker: a client 100 wide caps the bar at 75.
    // The window must exist, since the limit is read from its client area.
    m_nLumBarWidth = std::min(nWidth, client.Width() * 3 / 4);
    Invalidate();
}

COLORREF CRXKMColorPickerCtrl::DrawColor(COLORREF color) const {
    // Palette mapping matters only at 8 bits per pixel or fewer; above that the colour passes
    // unchanged even when a palette is set.
    if (m_hPalette == nullptr || RXKMGetGlobalData().bitsPerPixel > 8) {
        return color;
    }
    return PALETTEINDEX(static_cast<WORD>(::GetNearestPaletteIndex(m_hPalette, color)));
}

// ---------------------------------------------------------------------------------------------
// Cells

const std::vector<std::unique_ptr<CCellObj>>& CRXKMColorPickerCtrl::GetCells() {
    // An empty list means "not made yet". The swatch, luminance bar and field have no cells, so
    // for them it stays empty.
    if (m_arCells.empty()) {
        if (m_COLORTYPE == HEX) {
            CreateHexagon();
        } else if (m_COLORTYPE == HEX_GREYSCALE) {
            CreateHexGreyScaleBar();
        }
    }
    return m_arCells;
}

// Cells are tried in creation order, so the first one made wins where two overlap. The result
// belongs to m_arCells and is valid only until the next Rebuild.
const CCellObj* CRXKMColorPickerCtrl::HitTestCell(CPoint point) {
    for (const auto& cell : GetCells()) {
        if (cell->HitTest(point)) {
            return cell.get();
        }
    }
    return nullptr;
}

// Lays one white cell in the centre and six rings around it, ring n having 6 * n cells, which
// makes 1 + 6 * 21 = 127 in all. Sizes come from the client area, so the window must exist.
void CRXKMColorPickerCtrl::CreateHexagon() {
    CRect rect;
    GetClientRect(rect);
    // Square, the longer side shrunk on both ends.
    if (rect.Width() > rect.Height()) {
        rect.DeflateRect((rect.Width() - rect.Height()) / 2, 0);
    } else {
        rect.DeflateRect(0, (rect.Height() - rect.Width()) / 2);
    }
    // Thirteen cells span the square: the centre and six on either side. A side of 100 gives 100 /
    // 13 + 1 = 8.
    const int size = rect.Height() / 13 + 1;
    const int cx = rect.CenterPoint().x;
    const int cy = rect.CenterPoint().y;
    HPALETTE palette = RXKMGetGlobalData().bitsPerPixel <= 8 ? m_hPalette : nullptr;
    m_arCells.push_back(std::make_unique<CCellObj>(cx, cy, size, RGB(255, 255, 255), 0, palette));
    const double e = size;
    // The six directions of one walk around a ring, beginning at its rightmost cell and first
    // heading down and left.
    const double steps[6][2] = {{e * -0.5, e * 0.866025}, {e * -1, 0}, {e * -0.5, e * -0.866025},
                                {e * 0.5, e * -0.866025}, {e * 1, 0},  {e * 0.5, e * 0.866025}};
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    for (int ring = 1; ring <= 6; ++ring) {
        // Rings darken outwards: ring 1 has 6 / 7 + 0.1, about 0.96, and ring 6 has 1 / 7 + 0.1,
        // about 0.24.
        const double luminance = (7 - ring) / 7.0 + 0.1;
        int x = cx + ring * size;
        int y = cy;
        for (const auto& step : steps) {
            for (int i = 0; i < ring; ++i) {
                // The hue is the cell's angle around the centre. atan2 gives -180 to 180 degrees,
                // so cells above the centre have negative hues, y growing downwards.
                const int hue = static_cast<int>(std::atan2(y - cy, x - cx) * kDegrees);
                m_arCells.push_back(std::make_unique<CCellObj>(
                    x, y, size, CRXKMDrawManager::HlsToRgbDegrees(hue, luminance, 1.0), 16,
                    palette));
                // The cast cuts towards zero, so opposite steps still cancel and each ring closes
                // on its starting cell. With size 8 the first step is -4, +6 and its opposite +4,
                // -6.
                x += static_cast<int>(step[0]);
                y += static_cast<int>(step[1]);
            }
        }
    }
}

// Builds a large white cell, fifteen small greys in two interlocking rows and a large black cell.
// For a client of 210 by 40, d is min(18, 16) = 16, f is 13, and the rows lie at y 14 and 27.
void CRXKMColorPickerCtrl::CreateHexGreyScaleBar() {
    CRect rect;
    GetClientRect(rect);
    int d = std::min(rect.Height() / 2 - 2, rect.Width() / 13);
    // Made even so that the half-cell step d / 2 below loses nothing; an odd 15 becomes 16.
    d += d % 2;
    const int middle = rect.CenterPoint().y;
    const int f = static_cast<int>(d * 0.57735026 * 1.5);
    const int upper = middle - f / 2;
    const int lower = upper + f;
    const int x0 = (rect.Width() - 13 * d) / 2;
    HPALETTE palette = RXKMGetGlobalData().bitsPerPixel <= 8 ? m_hPalette : nullptr;
    m_arCells.push_back(
        std::make_unique<CCellObj>(x0 + d, middle, 2 * d, RGB(255, 255, 255), 0, palette));
    int x = x0 + 3 * d;
    for (int i = 0; i < 15; ++i) {
        // Runs from 240 down to 30 in steps of 15, leaving pure white and black to the two large
        // cells.
        const int value = 240 - 15 * i;
        m_arCells.push_back(std::make_unique<CCellObj>(x, i % 2 == 0 ? upper : lower, d,
                                                       RGB(value, value, value), 7, palette));
        x += d / 2;
    }
    // Undoes the loop's last advance, so x is the last grey cell again and the black cell is
    // placed relative to it.
    x -= d / 2;
    m_arCells.push_back(
        std::make_unique<CCellObj>(x + 2 * d - 1, middle, 2 * d, RGB(0, 0, 0), 0, palette));
}

// ---------------------------------------------------------------------------------------------
// Painting

BOOL CRXKMColorPickerCtrl::OnEraseBkgnd(CDC* /*pDC*/) {
    // Claims the erase without painting, which avoids flicker; DrawPicker lays the background
    // itself.
    return TRUE;
}

void CRXKMColorPickerCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    // Declared after dc, so it is destroyed first, while the paint DC it was given still exists.
    CRXKMMemDC memory(dc, client);
    DrawPicker(&memory.GetDC());
}

void CRXKMColorPickerCtrl::DrawPicker(CDC* pDC) {
    CRect client;
    GetClientRect(client);
    HPALETTE oldPalette = nullptr;
    if (m_hPalette != nullptr) {
        oldPalette = ::SelectPalette(pDC->GetSafeHdc(), m_hPalette, FALSE);
        ::RealizePalette(pDC->GetSafeHdc());
    }
    // Must come before the kind's own drawing, because nothing else clears the area around the
    // cells or beside the luminance bar.
    RXKMGetGlobalData().DrawParentBackground(this, pDC, client);
    switch (m_COLORTYPE) {
    case CURRENT:
        DrawSwatch(pDC, client);
        break;
    case LUMINANCE:
        DrawLuminanceBar(pDC, client);
        break;
    case PICKER:
        DrawPickerField(pDC, client);
        break;
    default:
        DrawHex(pDC);
        break;
    }
    if (oldPalette != nullptr) {
        ::SelectPalette(pDC->GetSafeHdc(), oldPalette, FALSE);
    }
}

void CRXKMColorPickerCtrl::DrawSwatch(CDC* pDC, const CRect& client) {
    CRect upper = client;
    // With an odd height the lower half gets the spare row: 21 rows split into 10 for the new
    // colour and 11 for the original.
    upper.bottom = client.top + client.Height() / 2;
    CRect lower = client;
    lower.top = upper.bottom;
    pDC->FillSolidRect(upper, DrawColor(m_colorNew));
    pDC->FillSolidRect(lower, DrawColor(m_colorOriginal));
    pDC->Draw3dRect(client, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DDKSHADOW));
}

// Maps luminance to a row, 1 at the top and 0 at the bottom. In a client 110 high the bar runs
// from 5 to 105, so 0.25 gives y = 105 - 25 = 80. OnPoint does the reverse and must use the same
// inset.
CRect CRXKMColorPickerCtrl::GetLuminanceMarkerRect() const {
    CRect client;
    GetClientRect(client);
    client.DeflateRect(0, kLumInset);
    const int y = client.bottom - static_cast<int>(m_dblLum * client.Height());
    const int x = m_nLumBarWidth + 6;
    return CRect(x - kLumMarker / 2, y - kLumMarker / 2, x + kLumMarker / 2 + 1,
                 y + kLumMarker / 2 + 1);
}

void CRXKMColorPickerCtrl::DrawLuminanceBar(CDC* pDC, const CRect& client) {
    CRect bar = client;
    bar.DeflateRect(0, kLumInset);
    // At least 1, so a client too low for the inset doesn't cause a division by zero.
    const int height = std::max(1, static_cast<int>(bar.Height()));
    for (int y = bar.top; y < bar.bottom; ++y) {
        const COLORREF color = CRXKMDrawManager::HlsToRgb(
            m_dblHue, static_cast<double>(bar.bottom - y) / height, m_dblSat);
        pDC->FillSolidRect(CRect(0, y, m_nLumBarWidth, y + 1), DrawColor(color));
    }
    const CRect marker = GetLuminanceMarkerRect();
    // The tip points left at the bar. Polygon draws its end points, so the exclusive right and
    // bottom edges are reduced by 1 to stay inside the rectangle that gets invalidated.
    const POINT triangle[3] = {{marker.left, marker.CenterPoint().y},
                               {marker.right - 1, marker.top},
                               {marker.right - 1, marker.bottom - 1}};
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    CPen pen(PS_SOLID, 1, text);
    CBrush brush(::GetFocus() == m_hWnd ? text : ::GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(triangle, 3);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

// Hue runs left to right and saturation bottom to top. In a field of 200 by 100, hue 0.25 and
// saturation 0.75 give the centre 50, 25 and the square 41, 16 to 60, 35.
CRect CRXKMColorPickerCtrl::GetPickerMarkerRect() const {
    CRect client;
    GetClientRect(client);
    const int x = static_cast<int>(client.Width() * m_dblHue);
    const int y = static_cast<int>((1.0 - m_dblSat) * client.Height());
    return CRect(x - kPickerMarker / 2, y - kPickerMarker / 2, x + kPickerMarker / 2 + 1,
                 y + kPickerMarker / 2 + 1);
}

void CRXKMColorPickerCtrl::DrawPickerField(CDC* pDC, const CRect& client) {
    const int width = client.Width();
    const int height = client.Height();
    // The field is computed only when no bitmap is cached. Its luminance is fixed at 0.5, so
    // changes of colour don't outdate it; changes of size or palette do. If creation fails, the
    // next paint tries again.
    if (m_bmpPicker.GetSafeHandle() == nullptr && width > 0 && height > 0) {
        CDC memory;
        if (memory.CreateCompatibleDC(pDC) &&
            m_bmpPicker.CreateCompatibleBitmap(pDC, width, height)) {
            CBitmap* old = memory.SelectObject(&m_bmpPicker);
            // Coarse blocks where a pixel per colour would only dither.
            const int block = RXKMGetGlobalData().bitsPerPixel <= 8 ? 4 : 1;
            for (int x = 0; x < width; x += block) {
                for (int y = 0; y < height; y += block) {
                    const int above = height - y;
                    const COLORREF color = CRXKMDrawManager::HlsToRgb(
                        static_cast<double>(x) / width, 0.5, static_cast<double>(above) / height);
                    if (block == 1) {
                        memory.SetPixel(x, y, color);
                    } else {
                        memory.FillSolidRect(CRect(x, y, x + block, y + block), DrawColor(color));
                    }
                }
            }
            // The bitmap must leave this DC before the copy below selects it into another one, as
            // GDI allows it in only one at a time.
            memory.SelectObject(old);
        }
    }
    if (m_bmpPicker.GetSafeHandle() != nullptr) {
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        CBitmap* old = memory.SelectObject(&m_bmpPicker);
        pDC->BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    // The marker goes on top of the copied field and never into the cached bitmap, so moving it
    // needs no recomputation.
    const CRect marker = GetPickerMarkerRect();
    const COLORREF color = ::GetFocus() == m_hWnd ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const CPoint centre = marker.CenterPoint();
    pDC->FillSolidRect(CRect(centre.x - 1, marker.top, centre.x + 2, marker.top + 5), color);
    pDC->FillSolidRect(CRect(centre.x - 1, marker.bottom - 5, centre.x + 2, marker.bottom), color);
    pDC->FillSolidRect(CRect(marker.left, centre.y - 1, marker.left + 5, centre.y + 2), color);
    pDC->FillSolidRect(CRect(marker.right - 5, centre.y - 1, marker.right, centre.y + 2), color);
    pDC->Draw3dRect(client, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CRXKMColorPickerCtrl::DrawHex(CDC* pDC) {
    const CCellObj* selected = nullptr;
    for (const auto& cell : GetCells()) {
        cell->Draw(pDC);
        // Selection is by exact colour, so a colour that no cell has shows no frame; if several
        // cells match, the last one is framed.
        if (cell->m_Color == m_colorNew) {
            selected = cell.get();
        }
    }
    if (selected == nullptr) {
        return;
    }
    // The hollow brush keeps the frame polygons from filling the cell they surround.
    CBrush* oldBrush = static_cast<CBrush*>(
        pDC->SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)))));
    const auto frame = [&](int size, int dy, int width, COLORREF color) {
        POINT corners[6];
        CCellObj::GetCorners(selected->m_nX, selected->m_nY - dy, size, corners);
        CPen pen(PS_SOLID, width, color);
        CPen* oldPen = pDC->SelectObject(&pen);
        pDC->Polygon(corners, 6);
        pDC->SelectObject(oldPen);
    };
    // Frames are drawn after all the cells so that neighbours can't cover them. White goes first,
    // one pixel higher, and the black outlines then go over it.
    frame(selected->m_nSize + 2, 1, 2, RGB(255, 255, 255));
    frame(selected->m_nSize + 2, 0, 1, RGB(0, 0, 0));
    frame(selected->m_nSize - 1, 0, 1, RGB(0, 0, 0));
    pDC->SelectObject(oldBrush);
}

// ---------------------------------------------------------------------------------------------
// Input

void CRXKMColorPickerCtrl::Notify(UINT nCode) {
    // The message is sent, not posted, so the parent has handled it when this returns. Callers
    // therefore update the colour first.
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode),
                            reinterpret_cast<LPARAM>(m_hWnd));
    }
}

void CRXKMColorPickerCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // Capture has to come first, since OnMouseMove ignores points without it. CButton's own
    // handler isn't called: a press picks a colour at once instead of waiting for the release.
    SetCapture();
    SetFocus();
    OnMouseMove(nFlags, point);
}

void CRXKMColorPickerCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    if (GetCapture() == this) {
        ::ReleaseCapture();
    }
}

void CRXKMColorPickerCtrl::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) {
    // Relies on the enum order: PICKER and the two cell kinds come last, so the swatch and the
    // luminance bar stay silent.
    if (m_COLORTYPE >= PICKER) {
        Notify(BN_DOUBLECLICKED);
    }
}

void CRXKMColorPickerCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (GetCapture() != this) {
        return;
    }
    OnPoint(nFlags, point);
}

// Turns a client point into a new colour for a press or a drag. Each point that is accepted sends
// BN_CLICKED, even if the colour comes out the same.
void CRXKMColorPickerCtrl::OnPoint(UINT nFlags, CPoint point) {
    CRect client;
    GetClientRect(client);
    // While captured, the mouse may be outside the client area; such points count as the nearest
    // edge pixel. In a field 200 wide the largest hue is thus 199 / 200 = 0.995.
    point.x = std::clamp<LONG>(point.x, client.left, client.right - 1);
    point.y = std::clamp<LONG>(point.y, client.top, client.bottom - 1);
    switch (m_COLORTYPE) {
    case LUMINANCE: {
        CRect bar = client;
        bar.DeflateRect(0, kLumInset);
        const double height = std::max(1, static_cast<int>(bar.Height()));
        // Invalidated before and after the change, once to remove the old marker and once to show
        // the new one.
        InvalidateRect(GetLuminanceMarkerRect());
        // Points in the inset rows fall outside 0 to 1 and are clamped: with the bar from 5 to
        // 105, y = 2 gives 1.03 and becomes 1.
        m_dblLum = std::clamp((bar.bottom - point.y) / height, 0.0, 1.0);
        InvalidateRect(GetLuminanceMarkerRect());
        break;
    }
    case PICKER: {
        CRect marker = GetPickerMarkerRect();
        marker.InflateRect(1, 1);
        InvalidateRect(marker);
        // Ctrl keeps the column (saturation only), Shift the row (hue only).
        if ((nFlags & MK_CONTROL) == 0) {
            m_dblHue = static_cast<double>(point.x) / client.Width();
        }
        if ((nFlags & MK_SHIFT) == 0) {
            m_dblSat = 1.0 - static_cast<double>(point.y) / client.Height();
        }
        marker = GetPickerMarkerRect();
        marker.InflateRect(1, 1);
        InvalidateRect(marker);
        break;
    }
    case HEX:
    case HEX_GREYSCALE: {
        const CCellObj* cell = HitTestCell(point);
        if (cell == nullptr) {
            return;
        }
        // Takes the cell's exact colour and returns before the HLS conversion below, whose
        // rounding could break the exact match DrawHex needs.
        SetColor(cell->m_Color);
        UpdateWindow();
        Notify(BN_CLICKED);
        return;
    }
    default:
        return;
    }
    m_colorNew = CRXKMDrawManager::HlsToRgb(m_dblHue, m_dblLum, m_dblSat);
    UpdateWindow();
    Notify(BN_CLICKED);
}

UINT CRXKMColorPickerCtrl::OnGetDlgCode() {
    // Without this the dialog would use the arrow keys to move the focus and OnKeyDown wouldn't
    // get them.
    return DLGC_WANTARROWS;
}

// Picks the component and direction for the kind, then moves it one step of 0.05, whatever the
// repeat count. Other keys and kinds go to CButton. A key pressed at the limit still notifies the
// parent.
void CRXKMColorPickerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    double* value = nullptr;
    double step = 0;
    if (m_COLORTYPE == LUMINANCE && (nChar == VK_UP || nChar == VK_DOWN)) {
        value = &m_dblLum;
        step = nChar == VK_UP ? kKeyStep : -kKeyStep;
    } else if (m_COLORTYPE == PICKER && (nChar == VK_LEFT || nChar == VK_RIGHT)) {
        value = &m_dblHue;
        step = nChar == VK_RIGHT ? kKeyStep : -kKeyStep;
    } else if (m_COLORTYPE == PICKER && (nChar == VK_UP || nChar == VK_DOWN)) {
        value = &m_dblSat;
        step = nChar == VK_UP ? kKeyStep : -kKeyStep;
    }
    if (value == nullptr) {
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Must be read before the value changes, as the old marker's place can't be derived
    // afterwards.
    const CRect before =
        m_COLORTYPE == LUMINANCE ? GetLuminanceMarkerRect() : GetPickerMarkerRect();
    *value = std::clamp(*value + step, 0.0, 1.0);
    m_colorNew = CRXKMDrawManager::HlsToRgb(m_dblHue, m_dblLum, m_dblSat);
    CRect marker = before;
    marker.InflateRect(1, 1);
    InvalidateRect(marker);
    marker = m_COLORTYPE == LUMINANCE ? GetLuminanceMarkerRect() : GetPickerMarkerRect();
    marker.InflateRect(1, 1);
    InvalidateRect(marker);
    UpdateWindow();
    Notify(BN_CLICKED);
}

void CRXKMColorPickerCtrl::OnSize(UINT nType, int cx, int cy) {
    CButton::OnSize(nType, cx, cy);
    // The cells and the bitmap were laid out for the old client size.
    Rebuild();
}

void CRXKMColorPickerCtrl::OnSetFocus(CWnd* pOldWnd) {
    CButton::OnSetFocus(pOldWnd);
    // The markers' colours depend on the focus, so gaining or losing it needs a repaint.
    Invalidate();
}

void CRXKMColorPickerCtrl::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    Invalidate();
}
