#pragma once
// A document frame of the toolkit's MDI frame. It has its own dock manager: bars may dock
// inside a document window but never float out of it.

#include "platform/afx/MDIChildWnd.h"
#include "toolkit/docking/RXKMDockManager.h"

class CRXKMBaseControlBar;
class CRXKMMDIFrameWnd;

class CRXKMMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CRXKMMDIChildWnd)

public:
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);

    BOOL AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail = TRUE);
    void DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    CRXKMDockManager* GetDockManager() { return &m_dockManager; }
    CRXKMMDIFrameWnd* GetMainFrame() const { return m_pMDIFrame; }

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    // The view takes what the dock manager leaves.
    void PlaceView();

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnDestroy();
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    DECLARE_MESSAGE_MAP()

protected:
    CRXKMMDIFrameWnd* m_pMDIFrame = nullptr;
    CRXKMDockManager m_dockManager;
};
