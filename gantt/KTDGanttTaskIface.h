#pragma once
// The completed part of task and phase bars, for the chart controller: a width in logical units
// from the bar's left edge.

#include "gantt/KTDDrawingIface.h"

class IKTDGanttTask : public virtual IKTDDrawing {
public:
    virtual double GetComplete() const = 0;
    // Clamped to the bar; repaints, tells nobody.
    virtual void SetComplete(double width) = 0;
};
