#pragma once
// The item at the foot of a shortened personalised menu that shows all of it: a double arrow,
// and a tool tip that names the key doing the same (Ctrl+Down).

#include "toolkit/bars/RXKMToolbarMenuButton.h"

class CRXKMShowAllButton : public CRXKMToolbarMenuButton {
    DECLARE_DYNCREATE(CRXKMShowAllButton)

public:
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    // Only inside a popup menu: at once the menu shows all of itself; with delay (while
    // "ShowAllMenusAfterDelay" is on) after twice the menu-show delay.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;
    BOOL OnContextHelp(CWnd* pWnd) override { return OnClick(pWnd, FALSE); }
    // "Expand (Ctrl+Down)", newly allocated for the tool-tip owner to free; tool id 0.
    int QueryFrameTooltip(CWnd* pWndParent, TTTOOLINFOW* pTI) override;
};
