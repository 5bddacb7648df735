#pragma once
// The program's main window: an MDI frame that opens maximised, makes the application's
// toolbars and status bar when it is created, closes a print preview before itself and stays
// open while the toolbars are being customised.

#include "framework/AbstractMainFrame.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"

class CVNWinMainFrame : public CRXKMMDIFrameWnd, public CVNAbstractMainFrame {
    DECLARE_DYNCREATE(CVNWinMainFrame)

public:
    // Overlapped, maximised, the document's name in the title.
    static constexpr DWORD kFrameStyle = 0x01CF8000;

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

    // The menu whose first submenu is the toolbars' context menu; 0: none.
    virtual UINT GetToolBarContextMenuId() { return 0; }

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnClose();
    afx_msg LRESULT OnHelpRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetToolBar(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
