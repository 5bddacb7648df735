// Rectangles, edges, focus rectangles, frame controls.

#include "platform/gdi/UserDraw.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DrawHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/SpanPainter.h"

#include <algorithm>
#include <climits>
#include <optional>

using namespace platform::gdi;

namespace {

// A brush argument may be a system colour index plus one.
HBRUSH ResolveBrush(HBRUSH brush) {
    // Values 1 to 31 stand for indexes 0 to 30: COLOR_WINDOW + 1 is 6 and gives the brush of index
    // 5. Null and larger values pass through as they are.
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value > 0 && value <= static_cast<std::uintptr_t>(COLOR_MENUBAR + 1))
        return GetSysColorBrush(static_cast<int>(value) - 1);
    return brush;
}

// Takes logical coordinates and maps them to the surface itself, so callers must not convert them
// first.
void PaintRect(DeviceContext& dc, const RECT& logical, const PaintSource& source) {
    SpanPainter painter(dc, source, R2_COPYPEN);
    painter.Fill(
        dc.ToSurface(NormalizedRect(logical.left, logical.top, logical.right, logical.bottom)));
}

// A line here is a thin filled rectangle: right and bottom are exclusive, and the caller gives it
// its thickness.
void Line(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    platform::FillSolidRect(dc, RECT{left, top, right, bottom}, color);
}

// Holds COLOR_ indexes, not colours; DrawEdge looks them up when it draws, so edges follow the
// scheme in force.
struct EdgeColors {
    int topLeft;
    int bottomRight;
};

} // namespace

namespace platform {

void FillSolidRect(HDC handle, const RECT& rect, COLORREF color) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return;
    PaintRect(*dc, rect, PaintSource::Solid(dc->PixelFor(color)));
}

// The top and left lines stop one short, leaving the top-right and bottom-left corners to the
// second colour. For (0, 0, 10, 5) the top line covers x 0 to 8, and the right line all of column
// 9.
void Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    Line(dc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
    Line(dc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
    Line(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
    Line(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
}

} // namespace platform

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect)
        return 0;
    // A brush that yields no source paints nothing and still answers 1, whereas FrameRect answers
    // 0 then.
    std::optional<PaintSource> source = PaintSource::FromBrush(*dc, ResolveBrush(brush));
    if (source)
        PaintRect(*dc, *rect, *source);
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect)
        return 0;
    const RECT& r = *rect;
    if (r.right <= r.left || r.bottom <= r.top)
        return 1;
    std::optional<PaintSource> source = PaintSource::FromBrush(*dc, ResolveBrush(brush));
    if (!source)
        return 0;
    // Top and bottom strips take the full width and the side strips only the rows between, so the
    // corners are not painted twice.
    PaintRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, *source);
    PaintRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, *source);
    PaintRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, *source);
    PaintRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, *source);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    if (!rect)
        return FALSE;
    // Extents wider than any target are cut, not wrapped around.
    const auto extent = [](LONG low, LONG high) {
        // The difference is taken in 64 bits: from -2000000000 to 2000000000 is 4000000000, cut to
        // INT_MAX. The lower bound is INT_MIN + 1, so that an extent can still be negated.
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(high) - low, INT_MIN + 1, INT_MAX));
    };
    return PatBlt(dc, rect->left, rect->top, extent(rect->left, rect->right),
                  extent(rect->top, rect->bottom), DSTINVERT);
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect)
        return FALSE;
    // From here on the work is in surface pixels, so the dots stay one pixel in size under any
    // mapping.
    const RECT r = dc->ToSurface(NormalizedRect(rect->left, rect->top, rect->right, rect->bottom));
    if (IsRectEmpty(r))
        return TRUE;
    // Only the stretches of the edges inside the clip are walked; a dot's colour follows its
    // own coordinates, so the pattern is that of the whole frame.
    const RECT bounds = dc->Clip().Bounds();
    const int left = std::max(r.left, bounds.left);
    const int right = std::min(r.right, bounds.right);
    // The sides leave out the first and last rows, whose corners the horizontal loop already
    // draws; a second XOR would undo them.
    const int top = std::max(r.top + 1, bounds.top);
    const int bottom = std::min(r.bottom - 1, bounds.bottom);
    // Every other pixel of the frame inverted: drawing it again erases it.
    PaintSource white = PaintSource::Solid(kWhitePixel);
    SpanPainter painter(*dc, white, R2_XORPEN);
    auto dot = [&](int x, int y) {
        // Dots fall where x + y is even: (3, 3) is inverted, (4, 3) is not.
        if (((x + y) & 1) == 0)
            painter.Pixel(x, y);
    };
    for (int x = left; x < right; ++x) {
        dot(x, r.top);
        // In a frame one row high both edges are the same row, and inverting it twice would leave
        // nothing. The column test below does the same for a frame one pixel wide.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    for (int y = top; y < bottom; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
    return TRUE;
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
    if (!rect || !FindDC(dc))
        return FALSE;
    // All work is done on a copy; the caller's rectangle changes only with BF_ADJUST.
    RECT r = *rect;
    // Draws one ring, then shrinks `r` by a pixel on each side named in the flags, so the next
    // ring lies inside it. With all four sides and both rings, (0, 0, 20, 10) ends as (2, 2, 18,
    // 8).
    auto border = [&](EdgeColors colors, bool present) {
        if (!present)
            return;
        COLORREF tl = GetSysColor(colors.topLeft);
        COLORREF br = GetSysColor(colors.bottomRight);
        if (flags & BF_MONO)
            tl = br = GetSysColor(COLOR_WINDOWFRAME);
        if (flags & BF_TOP)
            Line(dc, r.left, r.top, r.right - 1, r.top + 1, tl);
        if (flags & BF_LEFT)
            Line(dc, r.left, r.top, r.left + 1, r.bottom - 1, tl);
        if (flags & BF_RIGHT)
            Line(dc, r.right - 1, r.top, r.right, r.bottom, br);
        if (flags & BF_BOTTOM)
            Line(dc, r.left, r.bottom - 1, r.right, r.bottom, br);
        // The shrinking waits until all four lines are drawn, as they share the same `r`.
        if (flags & BF_LEFT)
            ++r.left;
        if (flags & BF_TOP)
            ++r.top;
        if (flags & BF_RIGHT)
            --r.right;
        if (flags & BF_BOTTOM)
            --r.bottom;
    };
    bool flat = flags & BF_FLAT;
    EdgeColors outer{COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    if (edge & BDR_SUNKENOUTER)
        outer = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    // Tested after the sunken case, so flat wins over it; the inner ring is chosen in the same
    // order.
    if (flat)
        outer = {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    EdgeColors inner{COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    if (edge & BDR_SUNKENINNER)
        inner = {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    if (flat)
        inner = {COLOR_BTNFACE, COLOR_BTNFACE};
    // The outer ring must come first, since the inner one and the middle use what it leaves of
    // `r`.
    border(outer, edge & BDR_OUTER);
    border(inner, edge & BDR_INNER);
    if (flags & BF_MIDDLE)
        platform::FillSolidRect(dc, r, GetSysColor(flat ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}
