/*
 * Draws outlines with the pen selected in a device context. The constructor copies the pen's
 * style, width and colour, so a pen selected afterwards goes unnoticed. Polyline sends one-pixel
 * pens segment by segment through CosmeticLine, and wider ones through StrokePath, where Cairo
 * strokes into a mask that is then painted in the pen colour. Both routes end in a SpanPainter
 * with the context's rop2. The dash position lives in the context, so dashes run on from one
 * segment to the next.
 */
#include "platform/gdi/PenDrawing.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiPen.h"
#include "platform/gdi/LineWalker.h"
#include "platform/gdi/ShapeMask.h"
#include "platform/gdi/SpanPainter.h"

#include <algorithm>
#include <cstdlib>

namespace platform::gdi {

namespace {

// Dash patterns of the thin styled pens, in pixels: on, off, on, off...
std::vector<int> DashPattern(int style) {
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Reduces the position to one period, then walks the parts; even indexes are dashes, odd ones
// gaps. With {9, 6, 3, 6} position 40 becomes 16, loses 9 and 6, and the remaining 1 falls in part
// 2, so it is on. The pattern must not be empty, or the modulo divides by zero; CosmeticLine
// returns before that.
bool DashOn(const std::vector<int>& pattern, int position) {
    int period = 0;
    for (int part : pattern)
        period += part;
    int p = position % period;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (p < pattern[i])
            return i % 2 == 0;
        p -= pattern[i];
    }
    return false;
}

struct PathStroke {
    const std::vector<POINT>* points;
    bool closed;
};

void BuildPolyline(cairo_t* cr, void* data) {
    const auto* stroke = static_cast<const PathStroke*>(data);
    const auto& points = *stroke->points;
    // The half pixel puts each vertex on a pixel centre.
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    if (stroke->closed)
        cairo_close_path(cr);
}

} // namespace

PenDrawing::PenDrawing(DeviceContext& dc) : dc_(dc) {
    auto* pen = ObjectTable::Instance().Find<GdiPen>(dc.St().pen, ObjectKind::Pen);
    // With style_ left at -1, IsNull holds and every drawing call returns early.
    if (!pen || pen->style == PS_NULL)
        return;
    style_ = pen->style;
    width_ = std::max(1, pen->width);
    pixel_ = dc.PixelFor(pen->color);
}

void PenDrawing::CosmeticLine(SpanPainter& painter, POINT a, POINT b) {
    std::vector<int> pattern = DashPattern(style_);
    if (pattern.empty()) {
        RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                 std::max(a.y, b.y) + 1};
        if (painter.WritesDirectly(box)) {
            ForEachLinePixel(a.x, a.y, b.x, b.y,
                             [&painter](int, int x, int y) { painter.DirectPixel(x, y); });
            return;
        }
        WalkLine(
            a.x, a.y, b.x, b.y, [&](int y, int x0, int x1) { painter.Run(y, x0, x1); },
            [](int) { return true; });
        return;
    }
    // Both walks below count from this same start, so dashes and gaps complement each other
    // exactly.
    int start = dc_.DashPosition();
    WalkLine(
        a.x, a.y, b.x, b.y, [&](int y, int x0, int x1) { painter.Run(y, x0, x1); },
        [&](int i) { return DashOn(pattern, start + i); });
    if (dc_.St().bkMode == OPAQUE) {
        PaintSource gapSource = PaintSource::Solid(dc_.PixelFor(dc_.St().bkColor));
        SpanPainter gaps(dc_, gapSource, dc_.St().rop2);
        WalkLine(
            a.x, a.y, b.x, b.y, [&](int y, int x0, int x1) { gaps.Run(y, x0, x1); },
            [&](int i) { return !DashOn(pattern, start + i); });
    }
    // Advances by the longer axis: a line from (0,0) to (10,4) moves the dash position by 10.
    dc_.DashPosition() = start + std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void PenDrawing::Polyline(const std::vector<POINT>& points, bool closed) {
    if (IsNull() || points.size() < 2)
        return;
    if (!IsWide()) {
        PaintSource source = PaintSource::Solid(pixel_);
        SpanPainter painter(dc_, source, dc_.St().rop2);
        for (std::size_t i = 1; i < points.size(); ++i)
            CosmeticLine(painter, points[i - 1], points[i]);
        if (closed)
            CosmeticLine(painter, points.back(), points.front());
        return;
    }
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    // Holds only a pointer to the points, which is enough because StrokePath runs the builder
    // before it returns.
    PathStroke stroke{&points, closed};
    StrokePath(box, BuildPolyline, &stroke);
}

void PenDrawing::StrokePath(const RECT& box, void (*build)(cairo_t*, void*), void* data) {
    if (IsNull())
        return;
    // A round-ended stroke reaches half its width beyond the path, so this leaves room to spare:
    // width 5 needs 2.5 pixels and gets 7.
    int margin = width_ + 2;
    RECT grown{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
    RECT clipBox = dc_.Clip().Bounds();
    // Limiting the mask to the clip bounds keeps a huge shape from needing a huge mask.
    RECT area = IntersectRects(grown, clipBox);
    ShapeMask mask(area);
    if (mask.IsEmpty())
        return;
    cairo_t* cr = mask.Context();
    build(cr, data);
    cairo_set_line_width(cr, width_);
    cairo_set_line_cap(cr, IsWide() ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, IsWide() ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    PaintSource source = PaintSource::Solid(pixel_);
    SpanPainter painter(dc_, source, dc_.St().rop2);
    mask.PaintWith(painter);
}

} // namespace platform::gdi
