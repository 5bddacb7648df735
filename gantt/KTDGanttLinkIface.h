#pragma once
// A link between two bars, for the chart controller: its route kind (0 none, 1 finish-to-start,
// 2 finish-to-finish, 3 start-to-start, 4 start-to-finish) and its two ends.

#include "gantt/KTDDrawingIface.h"

class IKTDGanttLink : public virtual IKTDDrawing {
public:
    virtual int GetLinkType() const = 0;
    virtual void SetLinkType(int type) = 0;
    virtual IKTDDrawing* GetFromDrawing() const = 0;
    virtual void SetFromDrawing(IKTDDrawing* from) = 0;
    virtual IKTDDrawing* GetToDrawing() const = 0;
    virtual void SetToDrawing(IKTDDrawing* to) = 0;
    virtual void SetLink(int type, IKTDDrawing* from, IKTDDrawing* to) = 0;
};
