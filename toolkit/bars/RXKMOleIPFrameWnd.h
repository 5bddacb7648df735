#pragma once
// The frame of a toolkit server document while it is active in place: the MDI main frame's bar
// and menu machinery inside the container, whose frame window its bars can dock into. While
// active it is the frame override every toolkit lookup of the top-level frame answers.

#include "platform/afx/OleIPFrameWnd.h"
#include "toolkit/bars/RXKMFrameImpl.h"
#include "toolkit/bars/RXKMOleIPFrameImpl.h"
#include "toolkit/docking/RXKMDockManager.h"

class CRXKMBaseControlBar;

class CRXKMOleIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(CRXKMOleIPFrameWnd)

public:
    CRXKMOleIPFrameWnd();

    // The dock manager's layout only.
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    BOOL AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail = TRUE);
    void DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    BOOL EnableDocking(DWORD dwDockStyle);
    CRXKMDockManager* GetDockManager() { return &m_dockManager; }
    CRXKMFrameImpl& GetFrameImpl() { return m_Impl; }

    // Records the resource id; no state is loaded in place.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The container's frame becomes a toolkit container frame, once.
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;

protected:
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRXKMFrameImpl m_Impl;
    CRXKMDockManager m_dockManager;
    BOOL m_bContextHelp = FALSE;
    CRXKMOleIPFrameImpl m_inPlace;
};
