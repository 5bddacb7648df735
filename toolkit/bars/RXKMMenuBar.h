#pragma once
// The frame's menu as a dockable toolbar: one menu button per top-level menu, which follows the
// active document type (each type's menu keeps its own customised buttons, in memory and in
// the registry; types built from one menu resource share theirs), carries the maximised document
// window's icon and caption buttons, and moves across its menus with the keyboard.

#include "toolkit/bars/RXKMToolBar.h"

#include <set>

class CDocTemplate;
class CMDIChildWnd;
class CRXKMMenuPage;

// The control id of the menu bar.
constexpr UINT AFX_IDW_MENUBAR = 0xE806;

class CRXKMMenuBar : public CRXKMToolBar {
    DECLARE_DYNCREATE(CRXKMMenuBar)

public:
    CRXKMMenuBar();
    ~CRXKMMenuBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_MENUBAR) override;
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0x800,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_MENUBAR) override;

    // Shows the menu: its kept button set when there is one (and no child is given), else
    // buttons built from the menu itself.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE,
                                CMDIChildWnd* pMaximizedChild = nullptr);
    // Adds or removes the maximised child's system-menu button and caption buttons.
    void SetMaximizeMode(BOOL bMax, CMDIChildWnd* pChild = nullptr, BOOL bRecalcLayout = TRUE);
    // Puts the system buttons back after customisation removed them.
    void RestoreMaximizeMode(BOOL bRecalcLayout = TRUE);
    void SetDefaultMenuResId(UINT uiResId) { m_uiDefMenuResId = uiResId; }
    UINT GetDefaultMenuResId() const { return m_uiDefMenuResId; }
    // The menu resource's items as the menu's original items (the stored ones merge with them
    // through the toolbar's own).
    BOOL LoadOriginalItems(UINT uiResId);
    using CRXKMToolBar::LoadOriginalItems;
    HMENU GetMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    int GetSystemButtonsCount() const { return m_nSystemButtonsNum; }
    CSize GetSystemButtonSize() const { return m_szSystemButton; }
    // Searches the menu and its sub-menus for the command's text.
    static BOOL FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText);

    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = UINT(-1)) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = UINT(-1)) override;
    void ResetAllImages() override;
    // Every menu can go back to its resource.
    BOOL CanBeRestored() const override { return TRUE; }
    // Every document type's menu and the default menu come back from their resources; the
    // customised sets are dropped.
    BOOL RestoreOriginalState() override;

    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    int CalcMaxButtonHeight() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void RepositionButtons() override;
    // The size of what the docked bar spans: its dock row, else its parent's client area.
    CSize RowSize() const;
    BOOL HandlesClickItself(CRXKMToolbarButton* pButton) override;
    void ChangeHotButton(int iHot) override;
    BOOL SetDefaultButtonText(CRXKMToolbarButton* pButton) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;
    BOOL AllowsTextLabels() const override { return FALSE; }
    // The frame's menus stay reachable: the bar is never hidden by the user.
    BOOL CanBeClosed() const override { return FALSE; }
    BOOL IsMenuBar() const override { return TRUE; }

    // The customise sheet's Menu page while it chooses the menu shown; null otherwise.
    void SetMenuPage(CRXKMMenuPage* pMenuPage) { m_pMenuPage = pMenuPage; }
    CRXKMMenuPage* GetMenuPage() const { return m_pMenuPage; }
    // The menu of a document type became active: while a Menu page is open it chooses what
    // the bar shows. FALSE when there is no page or the type is not among its choices.
    BOOL SelectMenuOfPage(HMENU hMenu);

    // Whether one of its menus is open now.
    BOOL IsMenuOpen() const;
    // The caption button of the system command, or null.
    CRXKMToolbarButton* FindSystemButton(UINT uiSysCommand) const;

    // Load and save one button set per document template's menu.
    BOOL m_bMenuPerTemplate = TRUE;

    // How long the highlight rests on an open menu's button before that menu shows all.
    static constexpr UINT kExpandMenuTimerId = 1;
    static constexpr UINT kExpandMenuDelay = 5000;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSettingChange(UINT uFlags, LPCWSTR lpszSection);
    DECLARE_MESSAGE_MAP()

    void CalcSysButtonSize();
    // The buttons of the menu's items: sub-menus as menu buttons, commands as plain buttons.
    void BuildFromMenu(HMENU hMenu);
    // The number of buttons that are menu items: all but the trailing caption buttons and the
    // chevron.
    int GetMenuItemCount() const;
    BOOL IsMenuItemIndex(int iIndex) const;
    void MoveHighlight(int iStep);
    // Highlights the button at the index (−1: none), repainting the old and the new one.
    void SetHighlight(int iIndex);
    // Opens the menu of the button at the index (highlighting it); FALSE when it has none.
    BOOL OpenMenuOf(int iIndex);
    // The menu of the button at the index shows every item: an open one expands, a closed one
    // opens so.
    void ShowAllCommandsOf(int iIndex);
    // Loads the stored set of one menu (template or default) into the bar and keeps it.
    void LoadMenuSet(LPCWSTR lpszProfileName, int nIndex, HMENU hMenu, UINT uiResId);
    // A document type registered after the bar's state was read has its stored set loaded
    // when its menu is first shown. FALSE when the menu is no such type's, or nothing was read.
    BOOL LoadLateTemplateMenu(HMENU hMenu);
    // The bar holds the set of the menu: every other document type built from the same menu
    // resource keeps that set too, as one set is stored for them all.
    void ShareWithSameResource(HMENU hMenu);
    void RelayoutFrame();
    CWnd* GetFrameToLayOut() const;
    // The document type of the frame's active document window; null when none is open.
    CDocTemplate* GetActiveTemplate() const;

    CWnd* m_pParentWnd = nullptr;
    BOOL m_bMaximizeMode = FALSE;
    HMENU m_hMenu = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    HMENU m_hSysMenu = nullptr;
    HICON m_hSysIcon = nullptr;
    UINT m_uiDefMenuResId = 0;
    int m_nSystemButtonsNum = 0;
    int m_nSystemButtonsNumSaved = 0;
    BOOL m_bHaveButtons = FALSE;
    CSize m_szSystemButton{0, 0};
    CRXKMMenuPage* m_pMenuPage = nullptr;
    // Where LoadState read the menus' sets from (empty before it ran), for the late types.
    CString m_strStateSection;
    int m_nStateIndex = -1;
    // The document types whose stored sets were read (a later reset must not read them again).
    std::set<const CDocTemplate*> m_loadedTemplates;
};

// Gives every document frame of the template's documents the template's shared menu and
// accelerators.
void RXKMUpdateChildFrameMenus(CDocTemplate* pTemplate);
