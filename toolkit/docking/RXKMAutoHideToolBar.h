#pragma once
// The strip at a frame edge that holds the button of an auto-hidden pane; it docks in the
// edge's auto-hide dock bar. Resting the mouse on a button for 400 ms slides its pane out;
// clicking it gives the pane the focus. Only the active strip of a row shows titles.

#include "toolkit/bars/RXKMControlBar.h"

#include <vector>

class CRXKMAutoHideButton;
class CRXKMDockingControlBar;

class CRXKMAutoHideToolBar : public CRXKMControlBar {
    DECLARE_DYNAMIC(CRXKMAutoHideToolBar)

public:
    CRXKMAutoHideToolBar();
    ~CRXKMAutoHideToolBar() override;

    CRXKMAutoHideButton* AddAutoHideWindow(CRXKMDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    // The strip goes (window and object) with its last button.
    BOOL RemoveAutoHideWindow(CRXKMDockingControlBar* pAutoHideWnd);
    // Every pane leaves auto-hide; the strip may be gone when this returns.
    void UnsetAutoHideForAll(CRXKMDockingControlBar* pFirstBarInGroup);
    int GetVisibleButtonCount() const;
    // The first visible button whose rectangle (client coordinates) holds the point.
    CRXKMAutoHideButton* ButtonFromPoint(CPoint point);
    CRXKMDockingControlBar* GetFirstPane() const;
    void UpdateVisibility();
    void RemoveAllButtons();
    void SetRestoredVisibility(BOOL bVisible) { m_bRecentVisibleState = bVisible; }

    void SetAutoHideFlag(int nFlag) override;
    CSize CalcSize(BOOL bVertDock) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // The class buttons are made of; it must derive from CRXKMAutoHideButton.
    static const CRuntimeClass* m_pAutoHideButtonRTS;
    static constexpr UINT m_nShowAHWndDelay = 400;
    static constexpr UINT kHoverTimer = 1;
    static constexpr UINT kStripID = 1;

protected:
    void PostNcDestroy() override;

    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    std::vector<CRXKMAutoHideButton*> m_lstAutoHideButtons;
    CRXKMAutoHideButton* m_pHighlightedButton = nullptr;
    BOOL m_bReadyToDisplayAHWnd = FALSE;
    UINT_PTR m_nDisplayAHWndTimerID = 0;
};
