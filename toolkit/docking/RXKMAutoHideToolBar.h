#pragma once
// The strip at a frame edge that holds the buttons of auto-hidden panes; it docks in the
// edge's auto-hide dock bar. The bodies come with auto-hide.

#include "toolkit/bars/RXKMControlBar.h"

#include <vector>

class CRXKMAutoHideButton;
class CRXKMDockingControlBar;

class CRXKMAutoHideToolBar : public CRXKMControlBar {
public:
    CRXKMAutoHideToolBar();
    ~CRXKMAutoHideToolBar() override;

    CRXKMAutoHideButton* AddAutoHideWindow(CRXKMDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    BOOL RemoveAutoHideWindow(CRXKMDockingControlBar* pAutoHideWnd);
    void UnsetAutoHideForAll(CRXKMDockingControlBar* pFirstBarInGroup);
    int GetVisibleButtonCount() const;
    CRXKMAutoHideButton* ButtonFromPoint(CPoint point);
    CRXKMDockingControlBar* GetFirstPane() const;
    void UpdateVisibility();
    void RemoveAllButtons();

    void SetAutoHideFlag(int nFlag) override;
    CSize CalcSize(BOOL bVertDock) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    static constexpr UINT m_nShowAHWndDelay = 400;

protected:
    std::vector<CRXKMAutoHideButton*> m_lstAutoHideButtons;
    CRXKMAutoHideButton* m_pHighlightedButton = nullptr;
    BOOL m_bReadyToDisplayAHWnd = FALSE;
    UINT_PTR m_nDisplayAHWndTimerID = 0;
};
