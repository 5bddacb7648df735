#pragma once
// A milestone: a diamond filling its bounds. Disabled, it is hit only within the diamond.

#include "gantt/KTDGanttDrawing.h"

#include <array>

class CKTDGanttMilestone : public CKTDGanttDrawing {
public:
    using CKTDGanttDrawing::CKTDGanttDrawing;

    TKTDType GetType() const override { return dtMilestone; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtMilestone || CKTDGanttDrawing::IsKindOf(kind);
    }
    CKTDActiveZone* HitTest(const DoublePoint& point) override;
    CKTDDrawing* Clone() override;
    void Paint() override;

    std::array<DoublePoint, 5> GetOutline() const;
};
