#pragma once
// The MDI main frame of the toolkit: its bars are registered with, docked by and laid out
// through its dock manager, and the MDI client gets the space the dock manager leaves.

#include "platform/afx/MDIFrameWnd.h"
#include "toolkit/bars/RXKMFrameImpl.h"
#include "toolkit/bars/RXKMMainClientAreaWnd.h"
#include "toolkit/docking/RXKMDockManager.h"

class CRXKMBaseControlBar;
class CRXKMPopupMenu;
class CRXKMToolBar;

class CRXKMMDIFrameWnd : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CRXKMMDIFrameWnd)

public:
    CRXKMMDIFrameWnd();

    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    virtual BOOL ShowAllControlBars(BOOL bShow);
    virtual void AdjustClientArea();

    BOOL AddControlBar(CRXKMBaseControlBar* pBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CRXKMBaseControlBar* pBar, CRXKMBaseControlBar* pTarget,
                          BOOL bAfter = TRUE);
    BOOL RemoveControlBarFromDockManager(CRXKMBaseControlBar* pBar, BOOL bDestroy = TRUE,
                                         BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE);
    void DockControlBar(CRXKMBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    CRXKMBaseControlBar* GetControlBar(UINT nID) const;
    CRXKMBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                             const CRuntimeClass* pRTCBarType) const;
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const;
    void ShowControlBar(CRXKMBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    BOOL EnableDocking(DWORD dwDockStyle);

    CRXKMDockManager* GetDockManager() { return &m_dockManager; }
    CRXKMFrameImpl& GetFrameImpl() { return m_Impl; }
    CRXKMMainClientAreaWnd& GetClientArea() { return m_wndClientArea; }
    // From the close request on: the frame's own windows go without redrawing it.
    BOOL IsClosing() const { return m_bClosing; }

    // The menu bar shows the menu (none: the default menu); FALSE without a menu bar.
    virtual BOOL LoadMenuIntoMenuBar(HMENU hMenu);
    // Shows or hides the maximised active document window's buttons on the menu bar.
    void UpdateMenuBarMaximizeMode();
    HMENU GetWindowMenu() const { return m_hMenuWindow; }
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    // Asked for the room inside its borders, the frame answers what its docking layout
    // leaves; a request for border widths is always granted.
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    // Help without a context while the context-help command runs starts that command again.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    // Keys and clicks go to an open toolkit popup menu first.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The framework's answer, kept as the menu whose child entries popup menus list.
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;

    // ---- Popup menu hooks
    // A popup menu about to open becomes the current one; the Window menu gets the list of
    // open windows. A context menu is always accepted, another one as BeforeShowPopupMenu says.
    BOOL AcceptPopupMenu(CRXKMPopupMenu* pMenu);
    virtual BOOL BeforeShowPopupMenu(CRXKMPopupMenu* /*pMenu*/) { return TRUE; }
    virtual void PopupMenuClosed(CRXKMPopupMenu* pMenu);
    // A bar torn off a menu is accepted.
    virtual BOOL AllowTearOff(CRXKMPopupMenu* /*pMenu*/, CRXKMToolBar* /*pBar*/) { return TRUE; }
    // Paints the side strip of a popup menu that has one.
    virtual void PaintMenuLogo(CDC* /*pDC*/, CRXKMPopupMenu* /*pMenu*/, const CRect& /*rect*/) {}

protected:
    BOOL OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext* pContext) override;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowNew();
    // The framework's help mode, with the toolbars following the mouse while it runs.
    afx_msg void OnContextHelp();
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnExitSizeMove();
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    // lParam: the new bar's name; the answer is the bar or null.
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    // lParam: the bar; the answer says whether it was one of the user's.
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    CRXKMMainClientAreaWnd m_wndClientArea;
    CRXKMFrameImpl m_Impl;
    CRXKMDockManager m_dockManager;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    BOOL m_bClosing = FALSE;
    BOOL m_bInLayout = FALSE;
    // Set while the context-help command runs.
    BOOL m_bContextHelp = FALSE;
    // Whether the popup was built from the Window menu (it holds a Window command).
    static BOOL IsWindowMenu(CRXKMPopupMenu* pMenu);
    // Appends a separator and the menu's child entries, the active one checked.
    void AppendWindowList(CRXKMPopupMenu* pMenu);
    // The Window menu as the framework found it; its entries above 0xFEFF are the children.
    HMENU m_hMenuWindow = nullptr;
};
