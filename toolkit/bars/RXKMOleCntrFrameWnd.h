#pragma once
// The container's frame window while a toolkit in-place frame is active in it: toolkit bars can
// dock there, laid out by its own dock manager around the container's pane window.

#include "platform/afx/OleCntrFrameWnd.h"
#include "toolkit/docking/RXKMDockManager.h"

class CRXKMBaseControlBar;

class CRXKMOleCntrFrameWnd : public COleCntrFrameWnd {
    DECLARE_DYNAMIC(CRXKMOleCntrFrameWnd)

public:
    explicit CRXKMOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    // The mini frames and the window's children go before the dock manager does.
    ~CRXKMOleCntrFrameWnd() override;

    // The docking layout, and the container's pane window in the space left inside the
    // frame's border space; nothing while the dock manager is already laying out.
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

    BOOL AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail = TRUE);
    void DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    CRXKMDockManager* GetDockManager() { return &m_dockManager; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    DECLARE_MESSAGE_MAP()

    CRXKMDockManager m_dockManager;
};
