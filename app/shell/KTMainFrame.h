#pragma once
// The program's main window: the toolkit's MDI frame loaded from resource 128 (the menu shown
// while no document is open, the keys, the icon and the title "Pellmark"), with the status
// bar the application describes. Its context menu over the bars is menu 151.

#include "toolkit/bars/RXKMMDIFrameWnd.h"

class CKTMainFrame : public CRXKMMDIFrameWnd {
    DECLARE_DYNCREATE(CKTMainFrame)

public:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    // The menu whose first popup is the bars' context menu.
    virtual UINT GetToolBarContextMenuId() { return 151; }

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
