#pragma once
// The example program's status bar: one line of text along the bottom of the frame, where
// the frame puts its prompts.

#include "platform/afx/ControlBar.h"

class CExampleStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* pParentWnd);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
