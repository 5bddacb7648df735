#pragma once
// The example program's main frame: the MDI frame with a status bar, and the File menu as a
// context menu over its client area.

#include "platform/afx/MDIFrameWnd.h"
#include "tests/example/program/StatusBar.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CExampleStatusBar m_wndStatusBar;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    // Once the frame is on the screen it reports "ready" with the middle of its client area.
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    DECLARE_MESSAGE_MAP()
};
