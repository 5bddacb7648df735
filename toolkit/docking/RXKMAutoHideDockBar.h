#pragma once
// The thin dock bar along a frame edge that holds the auto-hide strips of that side in one row,
// grouped as the tabbed bars that made them: the strips of a group touch, groups lie apart.
// The strips lie against the frame's outer edge; the first starts clear of the neighbouring
// side's auto-hide dock bar at the corner.

#include "toolkit/docking/RXKMDockBar.h"

class CRXKMAutoHideToolBar;

class CRXKMAutoHideDockBar : public CRXKMDockBar {
    DECLARE_DYNCREATE(CRXKMAutoHideDockBar)

public:
    CRXKMAutoHideDockBar() = default;

    BOOL CanAcceptBar(const CRXKMBaseControlBar* pBar) const override;
    void DockControlBar(CRXKMControlBar* pBar, int nDockMethod, LPCRECT lpRect) override;
    void OnResize(const CRect& rectNewClient) override;

    // Brings the panes of the strip's whole group out of auto-hide: the first pane back where
    // it stood, the others as its tabs.
    void UnsetAutoHideForGroup(CRXKMAutoHideToolBar* pStrip);
    void SetOffsetLeft(int nOffset) { m_nOffsetLeft = nOffset; }
    int GetOffsetLeft() const { return m_nOffsetLeft; }

    static constexpr int m_nExtraSpace = 2;
    static constexpr int m_nGroupOverlap = 1;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    int m_nOffsetLeft = 0;
};
