#pragma once
// The MDI client of a toolkit main frame. When the frame gives it a new rectangle, minimised
// document windows keep their distance from the bottom edge.

#include "platform/afx/Wnd.h"

class CRXKMMainClientAreaWnd : public CWnd {
public:
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
};
