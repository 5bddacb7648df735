#pragma once
// The ordinary tabbed bar, made when one pane is dropped onto another: a plain 3-D tab window
// with its tabs at the bottom, wrapping ordinary windows into docking panes.

#include "toolkit/docking/RXKMBaseTabbedBar.h"

class CRXKMTabbedControlBar : public CRXKMBaseTabbedBar {
    DECLARE_SERIAL(CRXKMTabbedControlBar)

public:
    CRXKMTabbedControlBar() : CRXKMBaseTabbedBar(FALSE) {}

    static constexpr UINT kTabWndId = 101;

    void GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    BOOL IsTabLocationBottom() const override;
    // With one visible tab the whole bar closes; with more only the active tab goes.
    void CloseFromCaption() override;
    // The last tab stays.
    BOOL FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide = FALSE) override;
    BOOL DetachTabBar(CWnd* pBar, BOOL bHide) override;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
