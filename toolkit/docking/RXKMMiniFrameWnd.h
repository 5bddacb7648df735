#pragma once
// The floating frame of a floating bar. The look asks whether it holds a toolbar, whose
// caption is always drawn active.

#include "platform/afx/Wnd.h"

class CRXKMMiniFrameWnd : public CWnd {
public:
    virtual BOOL HoldsToolBar() const = 0;
    // A bar alone in its mini frame floats; among several it counts as docked.
    virtual int GetControlBarCount() const = 0;
};
