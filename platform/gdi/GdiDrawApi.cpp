// Lines, shapes, pixels and fills.

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiRegion.h"
#include "platform/gdi/PenDrawing.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/ShapeMask.h"
#include "platform/gdi/ShapePaths.h"
#include "platform/gdi/SpanPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform::gdi;

namespace {

// Adds the context's offsets DX and DY, which take the caller's coordinates to those of the pixel
// surface. With offsets (10, 20) the point (3, 4) becomes (13, 24). Clip tests, painters and pen
// calls here expect the shifted result.
POINT Surface(const DeviceContext& dc, int x, int y) {
    return POINT{x + dc.DX(), y + dc.DY()};
}

// Fills a path built in surface coordinates with the context's brush.
void FillPath(DeviceContext& dc, const RECT& box, cairo_fill_rule_t rule,
              void (*build)(cairo_t*, void*), void* data) {
    std::optional<PaintSource> brush = PaintSource::FromBrush(dc, dc.St().brush);
    // Without a paint source there is nothing to fill; the callers still go on to draw their
    // outline.
    if (!brush)
        return;
    // The mask covers just the part of the box inside the clip's bounds, so a large shape costs no
    // more than its visible area.
    ShapeMask mask(IntersectRects(box, dc.Clip().Bounds()));
    if (mask.IsEmpty())
        return;
    cairo_set_fill_rule(mask.Context(), rule);
    build(mask.Context(), data);
    cairo_fill(mask.Context());
    SpanPainter painter(dc, *brush, dc.St().rop2);
    mask.PaintWith(painter);
}

// Shape parameters in surface coordinates, handed to the Build functions through cairo's untyped
// data pointer. The edges are doubles because outlines run through half-pixel positions. Corner
// sizes and angles stay zero for shapes that do not use them.
struct Box {
    double left, top, right, bottom;
    double cornerWidth = 0, cornerHeight = 0;
    double start = 0, end = 0; // arc angles (ellipse parameter, radians)
    bool pie = false;
};

void BuildEllipse(cairo_t* cr, void* data) {
    const auto* b = static_cast<const Box*>(data);
    EllipsePath(cr, b->left, b->top, b->right, b->bottom);
}

void BuildRoundRect(cairo_t* cr, void* data) {
    const auto* b = static_cast<const Box*>(data);
    RoundRectPath(cr, b->left, b->top, b->right, b->bottom, b->cornerWidth, b->cornerHeight);
}

// Draws an arc of the unit circle under a translated and scaled matrix, which turns it into an arc
// of the ellipse. A box from (0, 0) to (40, 20) gets centre (20, 10) and scales 20 and 10.
void BuildArc(cairo_t* cr, void* data) {
    const auto* b = static_cast<const Box*>(data);
    double rx = (b->right - b->left) / 2, ry = (b->bottom - b->top) / 2;
    // A zero scale would make the matrix singular and put the cairo context into an error state.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, b->left + rx, b->top + ry);
    cairo_scale(cr, rx, ry);
    // Forgets the current point, so an open arc gets no line leading to its start. For a pie the
    // move to the centre sets it again, and cairo then joins the centre to the start of the arc:
    // the first radius.
    cairo_new_sub_path(cr);
    if (b->pie)
        cairo_move_to(cr, 0, 0);
    // Counter-clockwise on the screen, as arcs are drawn by default.
    cairo_arc_negative(cr, 0, 0, 1, b->start, b->end);
    // Closing adds the second radius, from the end of the arc back to the centre.
    if (b->pie)
        cairo_close_path(cr);
    // Restores the matrix but keeps the path, which is not part of cairo's saved state. A later
    // stroke is therefore not stretched by the ellipse's scale.
    cairo_restore(cr);
}

// Outline box of a shape drawn with a one-pixel pen: through the centres of the edge pixels.
Box OutlineBox(const Box& box, int penWidth) {
    double inset = penWidth <= 1 ? 0.5 : 0.5;
    Box outline = box;
    // The right and bottom edges are exclusive: a box from 10 to 20 covers pixels 10 to 19, and
    // its outline runs from 10.5 to 19.5, the centres of the first and last.
    outline.left += inset;
    outline.top += inset;
    outline.right -= inset;
    outline.bottom -= inset;
    // Half a pixel goes from each side, so the full width and height of the corner ellipse shrink
    // by one, but not below zero.
    outline.cornerWidth = std::max(0.0, box.cornerWidth - 1);
    outline.cornerHeight = std::max(0.0, box.cornerHeight - 1);
    return outline;
}

// Rounds outwards, so the integer rectangle still covers fractional edges: 10.5 to 19.5 becomes 10
// to 20.
RECT BoxRect(const Box& b) {
    return RECT{static_cast<LONG>(std::floor(b.left)), static_cast<LONG>(std::floor(b.top)),
                static_cast<LONG>(std::ceil(b.right)), static_cast<LONG>(std::ceil(b.bottom))};
}

// Fills and then strokes one shape. Both steps call the same builder with the same outline box,
// while the bounds come from the full box. False is returned for an unknown handle only; a null
// brush still counts as success.
bool ShapeWithOutline(HDC handle, Box box, void (*build)(cairo_t*, void*)) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return false;
    PenDrawing pen(*dc);
    // The fill follows the outline's own path (through the centres of its pixels), so no
    // filled pixel shows outside the outline where the curve runs diagonally.
    Box outline = OutlineBox(box, pen.Width());
    FillPath(*dc, BoxRect(box), CAIRO_FILL_RULE_WINDING, build, &outline);
    // Stroked after the fill, so the outline lies on top of the brush's pixels.
    pen.StrokePath(BoxRect(box), build, &outline);
    return true;
}

Box ShapeBox(const DeviceContext& dc, int left, int top, int right, int bottom) {
    RECT r = NormalizedRect(left + dc.DX(), top + dc.DY(), right + dc.DX(), bottom + dc.DY());
    return Box{static_cast<double>(r.left), static_cast<double>(r.top),
               static_cast<double>(r.right), static_cast<double>(r.bottom)};
}

// Angle of a point as seen from the centre after both axes are divided by their radii, which is
// the angle BuildArc needs on its unit circle. In a box from (0, 0) to (40, 20) the point (40, 20)
// gives (1, 1), so pi/4, although its true direction is flatter. The point need not lie on the
// ellipse.
double ParameterAngle(const Box& b, int x, int y) {
    double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    // The lower limit keeps the division defined for a flat box, for which BuildArc then adds no
    // path.
    double rx = std::max(1e-9, (b.right - b.left) / 2), ry = std::max(1e-9, (b.bottom - b.top) / 2);
    return std::atan2((y - cy) / ry, (x - cx) / rx);
}

BOOL ArcShape(HDC handle, int left, int top, int right, int bottom, int xStart, int yStart,
              int xEnd, int yEnd, bool pie) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    Box box = ShapeBox(*dc, left, top, right, bottom);
    box.pie = pie;
    POINT s = Surface(*dc, xStart, yStart);
    POINT e = Surface(*dc, xEnd, yEnd);
    box.start = ParameterAngle(box, s.x, s.y);
    box.end = ParameterAngle(box, e.x, e.y);
    // The arc runs towards smaller angles, so the end must lie below the start. From 0 to pi/2 the
    // end becomes -3*pi/2, a sweep of three quarters. Equal angles give a full turn, the whole
    // ellipse.
    if (box.end >= box.start)
        box.end -= 2 * M_PI;
    // Only a pie encloses an area for the brush; a plain arc is stroked and nothing more.
    if (pie)
        return ShapeWithOutline(handle, box, BuildArc) ? TRUE : FALSE;
    PenDrawing pen(*dc);
    Box outline = OutlineBox(box, pen.Width());
    pen.StrokePath(BoxRect(box), BuildArc, &outline);
    return TRUE;
}

// Borrows the points: the vector must outlive the FillPath call that receives this.
struct PolygonData {
    const std::vector<POINT>* points;
};

void BuildPolygon(cairo_t* cr, void* data) {
    const auto& points = *static_cast<const PolygonData*>(data)->points;
    PolygonPath(cr, points.data(), static_cast<int>(points.size()), 0, 0);
}

// Needs a count that is not negative, since it is cast for reserve; the callers have already
// refused less than two points.
std::vector<POINT> ToSurface(const DeviceContext& dc, const POINT* points, int count) {
    std::vector<POINT> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(Surface(dc, points[i].x, points[i].y));
    return out;
}

} // namespace

// Keeps the position in the caller's coordinates. LineTo adds the offsets when it draws, so a
// change of offset in between applies to the start point as well.
BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    // The old position must be copied out before the next statement overwrites it.
    if (previous)
        *previous = dc->St().position;
    dc->St().position = POINT{x, y};
    // Restarts the dash pattern. LineTo does not reset it, so lines chained after one move can
    // carry the pattern on.
    dc->DashPosition() = 0;
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    POINT from = dc->St().position;
    PenDrawing pen(*dc);
    pen.Polyline({Surface(*dc, from.x, from.y), Surface(*dc, x, y)}, false);
    // The end becomes the next start, so successive calls draw a connected line.
    dc->St().position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, POINT* position) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !position)
        return FALSE;
    *position = dc->St().position;
    return TRUE;
}

// Neither reads nor changes the current position, but restarts the dash pattern for each call.
BOOL Polyline(HDC handle, const POINT* points, int count) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    dc->DashPosition() = 0;
    PenDrawing pen(*dc);
    pen.Polyline(ToSurface(*dc, points, count), false);
    return TRUE;
}

// The points of all lines lie back to back. With counts 3 and 2, the first line takes points 0 to
// 2 and the second 3 and 4.
BOOL PolyPolyline(HDC handle, const POINT* points, const DWORD* counts, DWORD polylines) {
    if (!points || !counts)
        return FALSE;
    for (DWORD i = 0; i < polylines; ++i) {
        // Stops at the first line that fails, for instance one with fewer than two points; lines
        // drawn before it remain.
        if (!Polyline(handle, points, static_cast<int>(counts[i])))
            return FALSE;
        points += counts[i];
    }
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    std::vector<POINT> surface = ToSurface(*dc, points, count);
    // Starts as an empty box at the first point and grows. Right and bottom are exclusive, hence
    // the added one: points (2, 3) and (6, 8) give a box from (2, 3) to (7, 9).
    RECT box{surface[0].x, surface[0].y, surface[0].x, surface[0].y};
    for (const POINT& p : surface) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x + 1);
        box.bottom = std::max(box.bottom, p.y + 1);
    }
    PolygonData data{&surface};
    FillPath(*dc, box,
             dc->St().polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD,
             BuildPolygon, &data);
    dc->DashPosition() = 0;
    // The closed outline comes after the fill, so it covers the edge of the filled area.
    PenDrawing pen(*dc);
    pen.Polyline(surface, true);
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    RECT r = NormalizedRect(left + dc->DX(), top + dc->DY(), right + dc->DX(), bottom + dc->DY());
    PenDrawing pen(*dc);
    // With a pen, the fill leaves out the one-pixel frame that the outline takes. Without one, it
    // still leaves out the last column and row: a 10 by 10 rectangle at the origin fills pixels 0
    // to 8 each way.
    RECT interior = pen.IsNull() ? RECT{r.left, r.top, r.right - 1, r.bottom - 1}
                                 : RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (std::optional<PaintSource> brush = PaintSource::FromBrush(*dc, dc->St().brush)) {
        SpanPainter painter(*dc, *brush, dc->St().rop2);
        painter.Fill(interior);
    }
    if (pen.IsNull() || IsRectEmpty(r))
        return TRUE;
    dc->DashPosition() = 0;
    // These are pixel positions, so the exclusive right and bottom edges are moved in by one.
    pen.Polyline({POINT{r.left, r.top}, POINT{r.right - 1, r.top}, POINT{r.right - 1, r.bottom - 1},
                  POINT{r.left, r.bottom - 1}},
                 true);
    return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    Box box = ShapeBox(*dc, left, top, right, bottom);
    // Negative corner sizes count by their magnitude.
    box.cornerWidth = std::abs(width);
    box.cornerHeight = std::abs(height);
    return ShapeWithOutline(handle, box, BuildRoundRect) ? TRUE : FALSE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    return ShapeWithOutline(handle, ShapeBox(*dc, left, top, right, bottom), BuildEllipse) ? TRUE
                                                                                           : FALSE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
    return ArcShape(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, false);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
    return ArcShape(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, true);
}

// Returns the colour as mapped by PixelFor, which may differ from the one asked for. CLR_INVALID
// means an unknown handle or a point outside the clip.
COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    POINT p = Surface(*dc, x, y);
    if (!dc->Clip().Contains(p.x, p.y))
        return CLR_INVALID;
    std::uint32_t pixel = dc->PixelFor(color);
    PaintSource source = PaintSource::Solid(pixel);
    // R2_COPYPEN is passed here, so the context's own raster operation plays no part.
    SpanPainter painter(*dc, source, R2_COPYPEN);
    painter.Pixel(p.x, p.y);
    return ToColorRef(pixel);
}

// A point outside the clip counts as a failure, as SetPixel reports it by CLR_INVALID.
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    return SetPixel(dc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    POINT p = Surface(*dc, x, y);
    // Must come before the read, which indexes the row directly.
    if (!dc->Clip().Contains(p.x, p.y))
        return CLR_INVALID;
    PixelView view = PixelView::Of(dc->PixelSurface());
    return ToColorRef(view.Row(p.y)[p.x] & kRgbMask);
}

// Spreads from the start point in horizontal runs, using an explicit stack instead of recursion,
// so a large area cannot exhaust the call stack. Pixels touching only at a corner are not joined.
BOOL ExtFloodFill(HDC handle, int x, int y, COLORREF color, UINT type) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE))
        return FALSE;
    std::optional<PaintSource> brush = PaintSource::FromBrush(*dc, dc->St().brush);
    POINT start = Surface(*dc, x, y);
    const Region& clip = dc->Clip();
    if (!brush || !clip.Contains(start.x, start.y))
        return FALSE;
    PixelView view = PixelView::Of(dc->PixelSurface());
    std::uint32_t reference = dc->PixelFor(color);
    // A surface fill spreads over pixels of the given colour; a border fill spreads over all
    // others until it meets that colour. The reference went through PixelFor, so it is compared in
    // the form the surface stores.
    auto inside = [&](int px, int py) {
        bool same = (view.Row(py)[px] & kRgbMask) == reference;
        return type == FLOODFILLSURFACE ? same : !same;
    };
    if (!inside(start.x, start.y))
        return FALSE;
    // Find the spans first, then paint, so the brush's colours cannot steer the fill.
    std::vector<char> seen(static_cast<std::size_t>(view.width) * view.height, 0);
    std::vector<std::pair<int, int>> stack{{start.x, start.y}};
    std::vector<std::tuple<int, int, int>> spans;
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        auto visited = [&, sy = sy](int px) {
            return seen[static_cast<std::size_t>(sy) * view.width + px];
        };
        // A pixel can be pushed from the row above and the row below before it is handled, so
        // repeats are dropped here.
        if (visited(sx))
            continue;
        int left = sx, right = sx;
        // The bounds test must stay first: the later tests index the arrays with this column.
        while (left > 0 && !visited(left - 1) && clip.Contains(left - 1, sy) &&
               inside(left - 1, sy))
            --left;
        while (right + 1 < view.width && !visited(right + 1) && clip.Contains(right + 1, sy) &&
               inside(right + 1, sy))
            ++right;
        // Marking the whole run at once puts each pixel in one span only, so it is painted once.
        for (int px = left; px <= right; ++px)
            seen[static_cast<std::size_t>(sy) * view.width + px] = 1;
        // The right end is stored as exclusive: columns 3 to 7 are kept as 3 and 8.
        spans.emplace_back(sy, left, right + 1);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= view.height)
                continue;
            // Pushes each open pixel next to the run. The first one popped claims its whole run,
            // and the others are then skipped as visited.
            for (int px = left; px <= right; ++px) {
                if (!seen[static_cast<std::size_t>(ny) * view.width + px] &&
                    clip.Contains(px, ny) && inside(px, ny))
                    stack.emplace_back(px, ny);
            }
        }
    }
    SpanPainter painter(*dc, *brush, R2_COPYPEN);
    for (auto [sy, x0, x1] : spans)
        painter.Run(sy, x0, x1);
    return TRUE;
}

// Uses the brush passed in, not the one selected into the context, and R2_COPYPEN in place of the
// context's raster operation.
BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle) {
    DeviceContext* dc = FindDC(handle);
    // The lookup checks the kind too, so a handle of another object type is refused like an
    // unknown one.
    auto* region = ObjectTable::Instance().Find<GdiRegion>(regionHandle, ObjectKind::Region);
    if (!dc || !region)
        return FALSE;
    std::optional<PaintSource> brush = PaintSource::FromBrush(*dc, brushHandle);
    if (!brush)
        return FALSE;
    SpanPainter painter(*dc, *brush, R2_COPYPEN);
    for (const RECT& r : region->region.Rects())
        painter.Fill(dc->ToSurface(r));
    return TRUE;
}
