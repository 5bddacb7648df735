#pragma once
// The MDI client of a toolkit main frame. When the frame gives it a new rectangle, minimised
// document windows keep their distance from the bottom edge; a document window closed while
// the frame stays open redraws the frame once, not piece by piece.

#include "platform/afx/Wnd.h"

class CRXKMMainClientAreaWnd : public CWnd {
public:
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

protected:
    afx_msg LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
