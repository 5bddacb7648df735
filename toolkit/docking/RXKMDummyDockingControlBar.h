#pragma once
// The placeholder tab shown in a tab window while a dragged pane would join it as a tab. One
// instance lives for the whole process; its window is made hidden on the first drag.

#include "toolkit/docking/RXKMDockingControlBar.h"

class CRXKMDummyDockingControlBar : public CRXKMDockingControlBar {
public:
    static CRXKMDummyDockingControlBar& GetInstance();
};
