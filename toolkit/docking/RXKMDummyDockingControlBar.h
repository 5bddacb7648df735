#pragma once
// The placeholder tab shown in a tab window while a dragged pane would join it as a tab. One
// instance lives for the whole process; its window is made hidden on the first drag, under the
// frame the drag happens in.

#include "toolkit/docking/RXKMDockingControlBar.h"

class CRXKMDummyDockingControlBar : public CRXKMDockingControlBar {
    DECLARE_DYNAMIC(CRXKMDummyDockingControlBar)

public:
    static CRXKMDummyDockingControlBar& GetInstance();
    // The window exists (hidden) once this returns TRUE.
    BOOL EnsureWindow(CWnd* pFrame);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
