#pragma once
// The thin dock bar along a frame edge that holds the auto-hide strips of that side in one row,
// grouped as the tabbed bars that made them. The bodies come with auto-hide.

#include "toolkit/docking/RXKMDockBar.h"

class CRXKMAutoHideToolBar;

class CRXKMAutoHideDockBar : public CRXKMDockBar {
public:
    BOOL CanAcceptBar(const CRXKMBaseControlBar* pBar) const override;
    void DockControlBar(CRXKMControlBar* pBar, int nDockMethod, LPCRECT lpRect) override;
    void OnResize(const CRect& rectNewClient) override;

    void UnsetAutoHideForGroup(CRXKMAutoHideToolBar* pStrip);
    void SetOffsetLeft(int nOffset) { m_nOffsetLeft = nOffset; }
    int GetOffsetLeft() const { return m_nOffsetLeft; }

    static constexpr int m_nExtraSpace = 2;
    static constexpr int m_nGroupOverlap = 1;

private:
    int m_nOffsetLeft = 0;
};
