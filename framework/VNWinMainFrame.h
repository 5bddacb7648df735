#pragma once
// The program's main window: an MDI frame that opens maximised, makes the application's
// toolbars, status bar and menu bar when it is created, closes a print preview before itself and
// stays open while the toolbars are being customised.

#include "framework/AbstractMainFrame.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuBar.h"

class CVNWinMainFrame : public CRXKMMDIFrameWnd, public CVNAbstractMainFrame {
    DECLARE_DYNCREATE(CVNWinMainFrame)

public:
    // Overlapped, maximised, the document's name in the title.
    static constexpr DWORD kFrameStyle = 0x01CF8000;

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

    // The menu whose first submenu is the toolbars' context menu; 0: none.
    virtual UINT GetToolBarContextMenuId() { return 0; }
    // Help asked for by number (Shift+F1 and a click, a help id): the help is a folder of
    // pages named by topic and no page answers to a number, so its contents page opens.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnClose();
    afx_msg LRESULT OnHelpRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetToolBar(WPARAM wParam, LPARAM lParam);
    // lParam: the screen point (signed x low, y high). The first submenu of the toolbars'
    // context menu opens there, except during print preview.
    afx_msg LRESULT OnToolBarContextMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Style of the menu bar: a visible child docked at the top, hidden while an embedded
    // object is active in place.
    static constexpr DWORD kMenuBarStyle = 0x50402808;
    CRXKMMenuBar m_wndMenuBar;
};
