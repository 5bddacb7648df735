#pragma once
// Over a drawing or handle: a press selects its drawing alone and holds it; a double click only
// selects it.

#include "gantt/KTDState.h"

class CKTDStateMouseOn : public CKTDState {
public:
    using CKTDState::CKTDState;
    void OnMouseMove(int flags, const DoublePoint& point) override;
    void OnLButtonDown(int flags, const DoublePoint& point) override;
    void OnLButtonDblClk(int flags, const DoublePoint& point) override;
    int GetCursorKind() const override;
};
