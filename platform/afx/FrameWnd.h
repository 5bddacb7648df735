#pragma once
// A frame window: the top-level (or MDI child) window around views and control bars. It
// is loaded from one resource id (title string, menu, accelerators, icon), lays out its bars
// and views (RecalcLayout over WM_SIZEPARENT), routes commands to its active view first,
// then to itself, then to the application, keeps its menu items' state up to date when a
// menu opens, translates its accelerators, shows prompts in the status bar (the child with
// id AFX_IDW_STATUS_BAR) and puts the active document's title into its caption.

#include "platform/afx/Wnd.h"

class CControlBar;
class CDockState;
class CDocument;
class CView;
struct CPrintPreviewState;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // Title from the first part of string nIDResource, menu and accelerators of that id, and
    // the icon of that id when there is one.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, LPCWSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL IsFrameWnd() const override { return TRUE; }

    // ---- Views
    virtual CView* GetActiveView() const { return m_pViewActive; }
    // Tells the old view it lost activation and the new one (when bNotify) it got it.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: this one, or the active MDI child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // The first view becomes active, every view gets its initial update, and the frame is
    // shown (with the application's show state when it is the first window).
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows (nCmdShow -1: shows a hidden frame, restores a minimised one) and brings to top.
    virtual void ActivateFrame(int nCmdShow = -1);

    // Entering print preview hides the frame's bars (but the status bar), menu, accelerators
    // and its view (given id AFX_IDW_PANE_SAVE), keeping them in pState; leaving brings them
    // back. (FrameWndPreview.cpp)
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

    // ---- Layout
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // Border space for bars that are not the frame's own (an embedded object's): borderGet
    // gives the rectangle left inside the frame's bars, borderRequest answers whether widths
    // (left, top, right, bottom in the rectangle) fit in it, borderSet takes them (none with
    // nullptr) and lays the frame out again.
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);

    // ---- Control bars
    CControlBar* GetControlBar(UINT nID);
    // Shows or hides the bar and lays the frame out again (at idle time when bDelay).
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The state of every bar with an id of this frame and of its floating frames; setting
    // it shows and hides the bars it names.
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void LoadBarState(LPCWSTR lpszProfileName);
    void SaveBarState(LPCWSTR lpszProfileName) const;

    // ---- Menus, accelerators and titles
    virtual HACCEL GetDefaultAccelerator();
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCWSTR lpszDocName);
    void DelayUpdateFrameTitle();
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCWSTR lpszTitle) { m_strTitle = lpszTitle; }

    // ---- Floating windows (owned popups such as floating bars)
    // Sends WM_FLOATSTATUS with the FS_* flags to every window the frame owns; activating or
    // deactivating also draws the frame's caption accordingly.
    void NotifyFloatingWindows(DWORD dwFlags);

    // ---- Status bar prompts
    void SetMessageText(LPCWSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of a command: its string resource up to the first newline.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    virtual CWnd* GetMessageBar();

    // ---- Context help
    // Help mode starts only when it is not running and no window holds the mouse.
    virtual BOOL CanEnterHelpMode();
    // ID_CONTEXT_HELP: the frame holds the mouse and shows the help cursor until a click or
    // Esc (or until another window takes the mouse). A click asks the window under it, then
    // its parents, for a help id (WM_HELPHITTEST; -1: the window handled the click itself)
    // and shows help for it; a click on no window with help gives the frame's own help.
    afx_msg void OnContextHelp();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active view, then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoMenuEnable = TRUE;
    // The frame's number among the frames of its document (0 or -1: none shown).
    int m_nWindow = -1;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    // Set while OnContextHelp's loop runs.
    BOOL m_bHelpMode = FALSE;
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;
    CRect m_rectBorder;
    // The text of the last tip the frame gave.
    CString m_strToolTip;

    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    // The session may end once the user has answered for every changed document (the main
    // window asks); when it ends, none of them asks again as the windows close.
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnActivateTopLevel(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // The tip of a tool whose id is a command: the text after the newline in its string.
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // The View menu's bar items (ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR): checked while the bar
    // with the same id shows, and showing or hiding it.
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);

protected:
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

    virtual BOOL OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext* pContext);
    // WM_CREATE with the creation context found (MDI children carry it differently).
    int OnCreateHelper(CREATESTRUCTW* lpcs, CCreateContext* pContext);
    void PostNcDestroy() override;
    // A window class with the icon of this resource id; null (the default class) without one.
    static LPCWSTR IconClass(UINT nIDResource);

    // The help id of a click in help mode at a screen point (0: none).
    DWORD_PTR HelpContextAt(POINT screen);

    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    UINT m_nIdleFlags = 0;
    HMENU m_hMenuAlt = nullptr;
    BOOL m_bInRecalcLayout = FALSE;

    DECLARE_MESSAGE_MAP()
};
