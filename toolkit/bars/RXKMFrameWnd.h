#pragma once
// The single-document frame of the toolkit: the MDI main frame's bar and menu machinery around
// one view. Its bars are registered with, docked by and laid out through its dock manager, and
// the view gets the space the dock manager leaves.

#include "platform/afx/FrameWnd.h"
#include "toolkit/bars/RXKMFrameImpl.h"
#include "toolkit/docking/RXKMDockManager.h"

class CRXKMBaseControlBar;
class CRXKMPopupMenu;

class CRXKMFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CRXKMFrameWnd)

public:
    CRXKMFrameWnd();

    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    // The view in the dock manager's client rectangle.
    virtual void AdjustClientArea();
    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual BOOL BeforeShowPopupMenu(CRXKMPopupMenu* /*pMenu*/) { return TRUE; }
    virtual void PopupMenuClosed(CRXKMPopupMenu* pMenu);

    BOOL AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CRXKMBaseControlBar* pBar, CRXKMBaseControlBar* pTarget,
                          BOOL bAfter = TRUE);
    void RemoveControlBarFromDockManager(CRXKMBaseControlBar* pBar, BOOL bDestroy = TRUE,
                                         BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE);
    void DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    CRXKMBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                             const CRuntimeClass* pRTCBarType) const;
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    BOOL EnableDocking(DWORD dwDockStyle);

    CRXKMDockManager* GetDockManager() { return &m_dockManager; }
    CRXKMFrameImpl& GetFrameImpl() { return m_Impl; }

    // A popup menu about to open becomes the current one; a tracked one is always accepted.
    BOOL AcceptPopupMenu(CRXKMPopupMenu* pMenu);
    // The frame's menu changes at once, then as the framework does it.
    void DelayUpdateFrameMenu(HMENU hMenuAlt) override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRXKMFrameImpl m_Impl;
    CRXKMDockManager m_dockManager;
    BOOL m_bContextHelp = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
};
