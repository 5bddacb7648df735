#pragma once
// The toolkit's popup menu: a borderless top-level window holding one popup menu bar, placed
// at its opener and kept on the work area, with a soft shadow over what lies under it, scroll
// buttons when it is taller than the screen and an opening animation. Menus opened from items
// of other menus form a chain linked through their parent buttons; a command chosen deep in a
// chain closes all of it. A popup menu never takes the activation or the keyboard focus: the
// frame hands it the keys.

#include "platform/afx/GdiObject.h"
#include "platform/afx/MiniFrameWnd.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"

class CRXKMMenuPage;
class CRXKMToolbarMenuButton;
class CRXKMToolBar;

class CRXKMPopupMenu : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CRXKMPopupMenu)

public:
    CRXKMPopupMenu();
    // A context menu edited in the customise sheet's Menu page: a window of its own with a
    // small caption showing the title, which stays where the user puts it and tells the page
    // when it goes.
    CRXKMPopupMenu(CRXKMMenuPage* pCustPage, LPCWSTR lpszTitle);
    ~CRXKMPopupMenu() override;

    // Where a screen point lies, as HitTest answers it.
    enum MENUAREA_TYPE { MENU = 0, SHADOW_RIGHT, SHADOW_BOTTOM, LOGO, OUTSIDE, TEAROFF_CAPTION };
    // Where the menu opened from its button; layout may change it.
    enum DROP_DIRECTION {
        DROP_DIRECTION_NONE,
        DROP_DIRECTION_BOTTOM,
        DROP_DIRECTION_TOP,
        DROP_DIRECTION_RIGHT,
        DROP_DIRECTION_LEFT
    };
    enum ANIMATION_TYPE { NO_ANIMATION, UNFOLD, SLIDE, FADE };

    // The bar the menu holds; a kind of menu with a bar of its own answers with it.
    virtual CRXKMPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    const CRXKMPopupMenuBar* GetMenuBar() const {
        return const_cast<CRXKMPopupMenu*>(this)->GetMenuBar();
    }
    // While set the menu survives the application's deactivation: a command runs.
    virtual BOOL GetChainFlag() const { return GetMenuBar()->GetChainFlag(); }
    // At (x, y) in screen coordinates, or (−1, −1) for just inside the parent's client area.
    // The message window (bOwnMessage) receives the chosen commands; a sub-menu takes its
    // parent's.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                        BOOL bOwnMessage = FALSE);

    // The sub-menu becomes a floating toolbar at the point (client coordinates) that follows the
    // cursor; an existing bar of its tear-off id is shown there instead. FALSE leaves the menu.
    virtual BOOL TearOff(CPoint point);
    // A toolbar of the menu's items named as given, with the id; null when it cannot be made.
    virtual CRXKMToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName);
    // Whether the menu shows the strip it is torn off by.
    BOOL HasTearOffCaption() const { return !m_rectTearOffCaption.IsRectEmpty(); }
    const CRect& GetTearOffCaptionRect() const { return m_rectTearOffCaption; }

    // Makes the menu the one that gets the keys, once its frame accepts it; a refused menu
    // is closed.
    static BOOL ActivatePopupMenu(CFrameWnd* pTopFrame, CRXKMPopupMenu* pPopupMenu);
    // The menu that gets the keys now, or null.
    static CRXKMPopupMenu* GetActiveMenu() { return m_pActivePopupMenu; }
    static void SetActiveMenu(CRXKMPopupMenu* pMenu) { m_pActivePopupMenu = pMenu; }

    // Closes this menu; a sub-menu hands the keys back to its parent, which stays open.
    void CloseMenu(BOOL bSetFocus = FALSE);
    // Shows the rarely used items of a shortened menu too.
    void ShowAllCommands();
    // While customising: the items as they stand now become the menu of the parent button,
    // for this menu and each menu up the chain, so that what was dropped into or dragged out
    // of them stays when they close.
    void SaveMenuToParentButtons();
    // The popup menu that holds the parent button, or null.
    CRXKMPopupMenu* GetParentPopupMenu() const;
    // The toolbar (not a popup menu bar's) that holds the parent button, or null.
    CRXKMToolBar* GetParentToolBar() const;
    // The bar that holds the parent button, whatever its kind, or null.
    CRXKMToolBar* GetParentBar() const;
    CRXKMToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    // The highlighted item when it is a menu button.
    CRXKMToolbarMenuButton* GetSelItem();
    BOOL IsSubMenu() const { return GetParentPopupMenu() != nullptr; }

    int InsertItem(const CRXKMToolbarMenuButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    int GetMenuItemCount() const;
    CRXKMToolbarMenuButton* GetMenuItem(int iIndex) const;

    void PostCommand(UINT uiCommandID);
    // Every item gives up what it has open.
    void NotifyItems();
    MENUAREA_TYPE HitTest(CPoint pt) const;
    HMENU GetHMenu() const { return m_hMenu; }
    CWnd* GetMessageWnd() const { return m_pMessageWnd; }
    BOOL IsTracked() const { return m_bTrackMode; }
    BOOL IsShown() const { return m_bShown; }
    BOOL IsDestroying() const { return m_bDestroying; }
    BOOL IsScrollable() const { return m_bScrollable; }
    int GetShadowDepth() const { return m_iShadowSize; }
    int GetDropDirection() const { return m_DropDirection; }
    // The menu's body on the screen, without the shadow.
    CRect GetBodyRect() const;
    // Sizes and places the window for its items.
    void RecalcLayoutOnScreen();
    BOOL IsCustomizePane() const { return m_pMenuCustomizationPage != nullptr; }
    // Scrolls by whole rows so that the highlighted item shows.
    void EnsureHighlightedVisible();

    // Drops the saved shadow strips touched by the rectangle (all for none) and draws them
    // again over what lies under them now.
    void UpdateShadow(const CRect* pRect = nullptr);
    static void UpdateAllShadows(const CRect* pRect = nullptr);

    // Set by the opener before Create.
    CRXKMToolbarMenuButton* m_pParentBtn = nullptr;
    int m_DropDirection = DROP_DIRECTION_NONE;
    BOOL m_bTrackMode = FALSE;
    // Whether destroying the window destroys the menu handle it came from.
    BOOL m_bAutoDestroy = TRUE;
    // Width of a side strip the frame paints; 0 none. Side: 0 left, 1 right, 2 top, 3 bottom.
    int m_iLogoWidth = 0;
    int m_nLogoLocation = 0;
    // Milliseconds per animation step, class-wide.
    static int m_AnimationSpeed;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PostNcDestroy() override;
    // A popup menu has no views or bars of a frame to lay out.
    void RecalcLayout(BOOL /*bNotify*/ = TRUE) override {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Fills the bar, asks the frame and lays the menu out; FALSE closes it.
    BOOL FillAndActivate();
    // Drops the shadow when the menu leaves its top-level window; else brings that window up
    // to date and copies the screen under the menu.
    void CheckShadow();
    void DrawMenu(CDC* pDC, const CRect& rectClient);
    void DrawAnimationFrame(CDC* pDC, const CRect& rectClient);
    void PlaceBar();
    void StopAnimation();
    void ScrollBy(int nRows);
    // Drops the saved shadow strips.
    void ResetShadowBitmaps();
    // Keeps what the screen shows under the shadow strips of the window (screen rectangle), and
    // under all of it while the menu animates.
    void CopyScreenUnder(const CRect& window);
    CRect GetScrollRect(BOOL bUp) const;
    BOOL CanScrollUp() const;
    BOOL CanScrollDown() const;
    // Whether the menu goes when another window takes the user (not in customize mode, nor as
    // a link of a chain its opener closes); a menu that tracks then gives no command.
    BOOL CanCloseForOtherWindow();

    CRXKMPopupMenuBar m_wndMenuBar;
    BOOL m_bAutoDestroyParent = TRUE;
    CWnd* m_pMessageWnd = nullptr;
    HMENU m_hMenu = nullptr;
    CPoint m_ptLocation;
    CPoint m_ptLocationInitial;
    CSize m_FinalSize;
    BOOL m_bShown = FALSE;
    BOOL m_bDestroying = FALSE;
    BOOL m_bLocked = FALSE;
    // Opening animation.
    CSize m_AnimSize;
    BOOL m_bIsAnimRight = TRUE;
    BOOL m_bIsAnimDown = TRUE;
    BOOL m_bAnimationIsDone = FALSE;
    int m_iFadePercent = 0;
    DWORD m_dwLastAnimTime = 0;
    // Scrolling.
    BOOL m_bScrollable = FALSE;
    int m_iScrollMode = 0; // −1 up, 1 down, 0 none
    int m_iScrollBtnHeight = 0;
    // Shadow, and the screen under its strips and, while the menu animates, under the whole
    // window when it was placed.
    int m_iShadowSize = 0;
    CBitmap m_bmpShadowRight;
    CBitmap m_bmpShadowBottom;
    CBitmap m_bmpScreenRight;
    CBitmap m_bmpScreenBottom;
    CBitmap m_bmpScreen;
    // The finished menu over the screen, while it animates.
    CBitmap m_bmpAnimMenu;
    // The window that asked for the menu; its bar's first owner.
    CWnd* m_pWndOwnerHint = nullptr;
    BOOL m_bInCreate = FALSE;
    // The tear-off strip (client coordinates; empty when the menu has none) and its press.
    CRect m_rectTearOffCaption;
    BOOL m_bTearOffTracking = FALSE;
    // The frame of the bar torn off this menu while it follows the cursor.
    HWND m_hwndTearOffFrame = nullptr;
    BOOL m_bFillFailed = FALSE;
    // The Menu page editing this menu, and the caption it shows.
    CRXKMMenuPage* m_pMenuCustomizationPage = nullptr;
    CString m_strCaption;

    static CRXKMPopupMenu* m_pActivePopupMenu;
};
