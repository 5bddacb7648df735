#pragma once
// Between the movable bar and the toolbars: a toolbar never gets smaller than a button's
// worth, always drags in place (never as an outline), and repaints when a stretch changed
// its width.

#include "toolkit/bars/RXKMControlBar.h"

class CRXKMBaseToolBar : public CRXKMControlBar {
    DECLARE_DYNAMIC(CRXKMBaseToolBar)

public:
    int GetDragMode() const override { return 1; }
    CSize GetMinSize() const override;
    void OnAfterStretch(int nDelta) override;
};
