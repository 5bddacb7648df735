#include "gantt/KTDGanttMilestone.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDStyle.h"

#include <cmath>

CKTDActiveZone* CKTDGanttMilestone::HitTest(const DoublePoint& point) {
    if (!IsVisible()) {
        return nullptr;
    }
    if (CKTDActiveZone* hit = CKTDGanttDrawing::HitTest(point)) {
        return hit;
    }
    const DoubleRect& b = Bounds();
    if (!b.Contains(point) || b.Width() == 0 || b.Height() == 0) {
        return nullptr;
    }
    // Inside all four edges: the distance from the centre, in units of the half sizes, is at
    // most one.
    const double dx = std::fabs(point.x - (b.left + b.Width() * 0.5)) / (b.Width() * 0.5);
    const double dy = std::fabs(point.y - (b.top + b.Height() * 0.5)) / (b.Height() * 0.5);
    return dx + dy <= 1.0 ? this : nullptr;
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
    CKTDDrawManager* manager = GetDrawManager();
    if (GetStyle() == nullptr || manager == nullptr) {
        return;
    }
    const auto outline = GetOutline();
    manager->DrawPolygon(outline.data(), static_cast<int>(outline.size()), GetPen(),
                         &GetStyle()->GetFillBrush());
}
