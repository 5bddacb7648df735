/*
 * Hit-tests, copies and paints the arrow from its current bounds. The hit test and the outline
 * work out the same halves and quarters separately, so a change of shape has to be made in both.
 */
#include "gantt/KTDGanttDeadline.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDStyle.h"

#include <cmath>

CKTDActiveZone* CKTDGanttDeadline::HitTest(const DoublePoint& point) {
    return HitTestShape(point, [&point](const DoubleRect& b) {
        const double w = b.Width();
        const double cy = b.top + b.Height() * 0.5;
        if (point.y >= cy) {
            // On or above both lower edges of the triangle, which meet at the bottom centre.
            const double halfHeight = b.bottom - cy;
            // In bounds 20 by 20 from the origin, the point (14, 15) gives 0.5 >= 0.4 and hits,
            // while (16, 15) gives 0.5 against 0.6 and misses. HitTestShape turns away empty
            // bounds first, so neither divisor is zero.
            const double across = std::fabs(point.x - (b.left + w * 0.5)) / (w * 0.5);
            return (b.bottom - point.y) / halfHeight >= across;
        }
        return point.x >= b.left + w * 0.25 && point.x <= b.left + w * 0.75;
    });
}

CKTDDrawing* CKTDGanttDeadline::Clone() {
    // The copy is made with id 0, not this drawing's own.
    return CloneWith<CKTDGanttDeadline>(
        [this](CKTDGanttDrawManager& manager) { return manager.CreateDeadline(0, GetValue()); });
}

std::array<DoublePoint, 8> CKTDGanttDeadline::GetOutline() const {
    const DoubleRect& b = Bounds();
    const double w = b.Width();
    const double cx = b.left + w * 0.5;
    const double cy = b.top + b.Height() * 0.5;
    // The tip stands first and last to close the polygon: seven corners, eight points.
    return {{{cx, b.bottom},
             {b.left, cy},
             {b.left + w * 0.25, cy},
             {b.left + w * 0.25, b.top},
             {b.left + w * 0.75, b.top},
             {b.left + w * 0.75, cy},
             {b.right, cy},
             {cx, b.bottom}}};
}

void CKTDGanttDeadline::Paint() {
    const auto outline = GetOutline();
    PaintOutline(outline.data(), static_cast<int>(outline.size()));
}
