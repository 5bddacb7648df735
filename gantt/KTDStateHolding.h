#pragma once
// The button is held on the hot zone: a move starts the live feedback (when the draw manager
// offers it); the release moves the real zone by the mouse's travel.

#include "gantt/KTDState.h"

class CKTDStateHolding : public CKTDState {
public:
    using CKTDState::CKTDState;
    void OnMouseMove(int flags, const DoublePoint& point) override;
    void OnLButtonUp(int flags, const DoublePoint& point) override;
    int GetCursorKind() const override;
};
