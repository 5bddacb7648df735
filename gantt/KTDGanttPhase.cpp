/*
 * Paints a phase bar as one closed outline, then lays the completed part over its upper half. The
 * outline is rebuilt from the bounds at each paint, so no points are kept between paints. The
 * completed width itself lives in the task base class and is reached here through its getter and
 * setter.
 */
#include "gantt/KTDGanttPhase.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttTaskStyle.h"

#include <algorithm>

namespace {

constexpr double kClipMargin = 1000.0;

} // namespace

void CKTDGanttPhase::OnCreated() {
    ShowHandles(1);
    Disable();
}

CKTDDrawing* CKTDGanttPhase::Clone() {
    return CloneWith<CKTDGanttPhase>([this](CKTDGanttDrawManager& manager) {
        CKTDGanttPhase* copy = manager.CreatePhase(0, GetValue());
        if (copy != nullptr) {
            copy->SetComplete(GetComplete());
        }
        return copy;
    });
}

std::array<DoublePoint, 7> CKTDGanttPhase::GetOutline() {
    const DoubleRect& b = Bounds();
    double left = b.left;
    double right = b.right;
    CKTDDrawManager* manager = GetDrawManager();
    if (manager != nullptr && !manager->IsPaintingTo()) {
        DoubleRect visible;
        manager->GetVisibleRect(visible);
        // With 0 to 500 visible, a bar from -50000 to 300 is outlined from -1000 to 300. The
        // margin keeps a cut end out of sight.
        left = std::max(left, visible.left - kClipMargin);
        right = std::min(right, visible.right + kClipMargin);
    }
    const double h = b.Height();
    const double middle = b.top + h * 0.5;
    // Each inner point lies half the height in from its end, so the triangles slope at 45 degrees:
    // a bar from 0 to 100, 20 high, has them at x 10 and 90.
    DoublePoint innerRight{right - h * 0.5, middle};
    DoublePoint innerLeft{left + h * 0.5, middle};
    // In a bar narrower than its height the inner points would cross, so both go to the middle and
    // the triangles meet there.
    if (b.Width() <= h) {
        innerLeft = innerRight = {left + (right - left) * 0.5, middle};
    }
    return {{{left, b.bottom},
             {left, b.top},
             {right, b.top},
             {right, b.bottom},
             innerRight,
             innerLeft,
             {left, b.bottom}}};
}

void CKTDGanttPhase::Paint() {
    const auto* style = dynamic_cast<const CKTDGanttTaskStyle*>(GetStyle());
    CKTDDrawManager* manager = GetDrawManager();
    if (style == nullptr || manager == nullptr) {
        return;
    }
    const auto outline = GetOutline();
    PaintOutline(outline.data(), static_cast<int>(outline.size()));
    if (GetComplete() > 0) {
        const DoubleRect& b = Bounds();
        manager->DrawRectangle({b.left, b.top, b.left + GetComplete(), b.top + b.Height() * 0.5},
                               GetPen(), &style->GetCompletionBrush());
    }
}
