#pragma once
// The ordinary tabbed bar: a tab window with tabs at the bottom. The bodies come with tab
// windows.

#include "toolkit/docking/RXKMBaseTabbedBar.h"

class CRXKMTabbedControlBar : public CRXKMBaseTabbedBar {
public:
    CRXKMTabbedControlBar() : CRXKMBaseTabbedBar(FALSE) {}

    void GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    BOOL IsTabLocationBottom() const override;
    void CloseFromCaption() override;
    BOOL FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide = FALSE) override;
};
