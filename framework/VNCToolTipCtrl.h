#pragma once
// The hint manager's tooltip control: the window under the cursor that has a hint, the last
// cursor position the tip was updated for, and the balloon setting in force.

#include "platform/afx/ToolTipCtrl.h"

class VNCToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNAMIC(VNCToolTipCtrl)

public:
    HWND m_hintWnd = nullptr;
    POINT m_lastPoint{-1, -1};
    int m_balloon = 0;
    DWORD m_savedStyle = 0;
    bool m_tracking = false;
};
