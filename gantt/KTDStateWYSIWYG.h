#pragma once
// Dragging: copies of the selected drawings are shown on top of the scene; the copy (or copied
// handle) under the press point follows the mouse, held at the place it was grabbed. Leaving
// the state deletes the copies.

#include "gantt/KTDState.h"

class CKTDActiveZone;

class CKTDStateWYSIWYG : public CKTDState {
public:
    using CKTDState::CKTDState;
    void OnEnter() override;
    void OnLeave() override;
    void OnMouseMove(int flags, const DoublePoint& point) override;
    void OnLButtonUp(int flags, const DoublePoint& point) override;
    int GetCursorKind() const override;

private:
    CKTDActiveZone* m_copy = nullptr;
    DoublePoint m_last;
    // From the copy's top-left corner to the press point.
    DoublePoint m_grab;
};
