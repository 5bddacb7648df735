#pragma once
// A floating frame of a toolbar, as the gallery shows one.

#include "toolkit/docking/RXKMMiniFrameWnd.h"

class CGalleryMiniFrame : public CRXKMMiniFrameWnd {
public:
    BOOL HoldsToolBar() const override { return TRUE; }
    int GetControlBarCount() const override { return 1; }
};
