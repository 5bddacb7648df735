#pragma once
// Nothing under the mouse: a move onto a drawing makes it hot; a press clears the selection.

#include "gantt/KTDState.h"

class CKTDStateNothing : public CKTDState {
public:
    using CKTDState::CKTDState;
    void OnMouseMove(int flags, const DoublePoint& point) override;
    void OnLButtonDown(int flags, const DoublePoint& point) override;
    void OnLButtonDblClk(int flags, const DoublePoint& point) override;
};
