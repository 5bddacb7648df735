/*
 * Limits changes of a bar to the horizontal by passing its present top, or a zero vertical step,
 * on to the base class. PutBounds and the other quiet setters are not overridden, so the
 * controller can still place a bar at any height.
 */
#include "gantt/KTDGanttDrawing.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDStyle.h"

void CKTDGanttDrawing::ChangeBounds(const DoubleRect& rect) {
    const DoubleRect& now = Bounds();
    CKTDDrawing::ChangeBounds({rect.left, now.top, rect.right, now.bottom});
}

void CKTDGanttDrawing::MoveTo(const DoublePoint& point) {
    CKTDDrawing::MoveTo({point.x, Bounds().top});
}

void CKTDGanttDrawing::MoveBy(const DoublePoint& delta) {
    CKTDDrawing::MoveBy({delta.x, 0});
}

void CKTDGanttDrawing::PaintOutline(const DoublePoint* points, int count) {
    CKTDDrawManager* manager = GetDrawManager();
    // Without a style there is no brush, and without a manager no surface, so nothing is painted.
    if (GetStyle() != nullptr && manager != nullptr) {
        manager->DrawPolygon(points, count, GetPen(), &GetStyle()->GetFillBrush());
    }
}

CKTDGanttDrawManager* CKTDGanttDrawing::GetGanttDrawManager() const {
    return dynamic_cast<CKTDGanttDrawManager*>(GetDrawManager());
}
