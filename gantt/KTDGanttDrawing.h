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
    void SetCaptionText(const wchar_t* text) override;
    CKTDGanttDrawManager* GetGanttDrawManager() const;

protected:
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
