#pragma once
// The base of the Gantt chart's bars: what the user drags never changes a bar's vertical
// extent, and its caption takes no mouse input.

#include "gantt/KTDDrawing.h"

class CKTDGanttDrawManager;

class CKTDGanttDrawing : public CKTDDrawing {
public:
    using CKTDDrawing::CKTDDrawing;

    void ChangeBounds(const DoubleRect& rect) override;
    void MoveTo(const DoublePoint& point) override;
    void MoveBy(const DoublePoint& delta) override;
    CKTDGanttDrawManager* GetGanttDrawManager() const;

protected:
    // The closed outline filled with the style's fill brush.
    void PaintOutline(const DoublePoint* points, int count);
    // Captions of bars are only read.
    bool CaptionTakesMouse() const override { return false; }
    // The base hit test, then, when it finds nothing, `inShape` for points within the bounds
    // (of non-empty bounds): a disabled milestone or deadline is hit only within its shape.
    template <class InShape>
    CKTDActiveZone* HitTestShape(const DoublePoint& point, const InShape& inShape);
    // Makes a copy through `create` (a factory of the Gantt draw manager) and copies into it.
    template <class TDrawing, class Create> TDrawing* CloneWith(const Create& create);
};

template <class TDrawing, class Create>
TDrawing* CKTDGanttDrawing::CloneWith(const Create& create) {
    CKTDGanttDrawManager* manager = GetGanttDrawManager();
    TDrawing* copy = manager != nullptr ? create(*manager) : nullptr;
    if (copy != nullptr) {
        copy->CopyFrom(*this);
    }
    return copy;
}

template <class InShape>
CKTDActiveZone* CKTDGanttDrawing::HitTestShape(const DoublePoint& point, const InShape& inShape) {
    if (!IsVisible()) {
        return nullptr;
    }
    if (CKTDActiveZone* hit = CKTDDrawing::HitTest(point)) {
        return hit;
    }
    const DoubleRect& b = Bounds();
    if (!b.Contains(point) || b.Width() == 0 || b.Height() == 0) {
        return nullptr;
    }
    return inShape(b) ? this : nullptr;
}
