/*
 * Hit-tests, clones and paints a diamond whose corners are the midpoints of its bounds' edges; hit
 * area and outline are both worked out from the current bounds on every call.
 */
#include "gantt/KTDGanttMilestone.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDStyle.h"

#include <cmath>

CKTDActiveZone* CKTDGanttMilestone::HitTest(const DoublePoint& point) {
    return HitTestShape(point, [&point](const DoubleRect& b) {
        // Inside all four edges: the distance from the centre, in half sizes, is at most one.
        const double dx = std::fabs(point.x - (b.left + b.Width() * 0.5)) / (b.Width() * 0.5);
        const double dy = std::fabs(point.y - (b.top + b.Height() * 0.5)) / (b.Height() * 0.5);
        // With bounds 20 wide and 10 high, a point 5 right of and 2 below the centre gives 0.5 +
        // 0.4 = 0.9, a hit; 5 and 3 give 1.1, a miss.
        return dx + dy <= 1.0;
    });
}

CKTDDrawing* CKTDGanttMilestone::Clone() {
    return CloneWith<CKTDGanttMilestone>(
        [this](CKTDGanttDrawManager& manager) { return manager.CreateMilestone(0, GetValue()); });
}

std::array<DoublePoint, 5> CKTDGanttMilestone::GetOutline() const {
    const DoubleRect& b = Bounds();
    const double cx = b.left + b.Width() * 0.5;
    const double cy = b.top + b.Height() * 0.5;
    return {{{b.left, cy}, {cx, b.top}, {b.right, cy}, {cx, b.bottom}, {b.left, cy}}};
}

void CKTDGanttMilestone::Paint() {
    const auto outline = GetOutline();
    PaintOutline(outline.data(), static_cast<int>(outline.size()));
}
