#pragma once
// A deadline: an arrow pointing down, a stem half as wide as its bounds over a triangle whose
// point is the bottom centre. Disabled, it is hit only within the arrow.

#include "gantt/KTDGanttDrawing.h"

#include <array>

class CKTDGanttDeadline : public CKTDGanttDrawing {
public:
    using CKTDGanttDrawing::CKTDGanttDrawing;

    TKTDType GetType() const override { return dtDeadline; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtDeadline || CKTDGanttDrawing::IsKindOf(kind);
    }
    CKTDActiveZone* HitTest(const DoublePoint& point) override;
    CKTDDrawing* Clone() override;
    void Paint() override;

    std::array<DoublePoint, 8> GetOutline() const;
};
