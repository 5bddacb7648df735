#pragma once
// A phase bar: a bar whose upper half is solid and whose ends run down to the bottom edge as
// triangles, with the completed part over its upper half. It is disabled when made, so neither
// it nor its handles take the mouse. It counts as a task in every kind test.

#include "gantt/KTDGanttTask.h"

#include <array>

class CKTDGanttPhase : public CKTDGanttTask {
public:
    using CKTDGanttTask::CKTDGanttTask;

    TKTDType GetType() const override { return dtPhase; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtPhase || CKTDGanttTask::IsKindOf(kind);
    }
    void OnCreated() override;
    CKTDDrawing* Clone() override;
    void Paint() override;

    // The outline, its last point repeating the first; on screen the ends are limited to the
    // visible area widened by 1000 units, so the host never gets far-away coordinates.
    std::array<DoublePoint, 7> GetOutline();
};
