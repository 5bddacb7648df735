#pragma once
// The program's main window: the framework's main frame loaded from resource 128 (the menu
// shown while no document is open, the keys, the icon and the title "Pellmark"); the framework
// frame makes the application's toolbars and status bar. Its context menu over the bars is
// menu 151. It keeps ids for ten toolbars of the user's own.

#include "framework/VNMainFrame.h"

class CKTMainFrame : public CVNMainFrame {
    DECLARE_DYNCREATE(CKTMainFrame)

public:
    // The control ids kept for the toolbars a user makes in the Customize sheet, one each.
    static constexpr UINT kFirstUserToolBarId = 0xEB00;
    static constexpr UINT kUserToolBarCount = 10;

    CKTMainFrame();
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    UINT GetToolBarContextMenuId() override { return 151; }
};
