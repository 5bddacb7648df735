#pragma once
// The program's main window: the framework's main frame loaded from resource 128 (the menu
// shown while no document is open, the keys, the icon and the title "Pellmark"); the framework
// frame makes the application's toolbars and status bar. Its context menu over the bars is
// menu 151.

#include "framework/VNMainFrame.h"

class CKTMainFrame : public CVNMainFrame {
    DECLARE_DYNCREATE(CKTMainFrame)

public:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    UINT GetToolBarContextMenuId() override { return 151; }
};
