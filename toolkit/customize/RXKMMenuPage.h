#pragma once
// The customise sheet's "Menu" page. It chooses which menu the frame's menu bar shows while
// the sheet is open (each document type's menu, or the default one), so that each can be
// edited there; resets a menu to its resource; opens a registered context menu in a window of
// its own for editing; and sets the menu animation and the menu shadows. Each menu's edits
// are kept whenever another is shown, and the menu the bar showed at the start comes back
// when the page ends.

#include "platform/afx/Button.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/Static.h"

class CDocTemplate;
class CFrameWnd;
class CRXKMMenuBar;
class CRXKMPopupMenu;

class CRXKMMenuPage : public CPropertyPage {
    DECLARE_DYNAMIC(CRXKMMenuPage)

public:
    explicit CRXKMMenuPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CRXKMMenuPage() override;

    // An edited context menu whose window is going: its place and items are kept.
    void CloseContextMenu(CRXKMPopupMenu* pMenu);
    // Shows the document type's menu (null: the default menu), as when it became active.
    // Without bSaveSelMenu the menu shown now is dropped unsaved (it may be gone). FALSE when
    // the type is not listed; the bar then shows the type's menu itself and the page lets go of
    // its own.
    BOOL SelectMenuTemplate(CDocTemplate* pTemplate, BOOL bSaveSelMenu = TRUE);

    CString m_strMenuDescr;
    CString m_strContextMenuName;
    CString m_strMenuName;
    int m_iMenuAnimationType = 0;
    BOOL m_bMenuShadows = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSelchangeMenuList();
    afx_msg void OnResetFrameMenu();
    afx_msg void OnSelchangeContextMenuList();
    afx_msg void OnResetContextMenu();
    afx_msg void OnSelchangeMenuAnimation();
    afx_msg void OnMenuShadows();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The shown menu's items go to the menu store.
    void SaveSelectedMenu();
    void SaveContextMenu();
    void CloseEditedContextMenu();
    // Asks string 16113 for the named menu; TRUE on Yes.
    BOOL ConfirmReset(const CString& strName) const;
    // Asks the frame whether the bar must be laid out again after a menu came back.
    BOOL NotifyMenuReset(UINT uiResId) const;
    void Withdraw(CWnd& wnd);

    CComboBox m_wndMenuAnimations;
    CButton m_wndMenuShadows;
    CStatic m_wndContextFrame;
    CStatic m_wndContextHint;
    CButton m_wndResetContextButton;
    CStatic m_wndContextMenuCaption;
    CComboBox m_wndContextMenus;
    CStatic m_wndIcon;
    CComboBox m_wndMenuesList;
    CButton m_wndResetMenuButton;

    CRXKMMenuBar* m_pMenuBar = nullptr;
    // The menu the bar showed when the page began, and the one it shows for the page now.
    HMENU m_hmenuCurr = nullptr;
    HMENU m_hmenuSelected = nullptr;
    CRXKMPopupMenu* m_pContextMenu = nullptr;
    HMENU m_hContextMenu = nullptr;
    UINT m_uiContextMenuResId = 0;
    BOOL m_bIsDefaultMDIMenu = FALSE;
    BOOL m_bAutoSet;
    CFrameWnd* m_pParentFrame;

    // Where the next edited context menu opens (screen coordinates), for the whole run.
    static CPoint m_ptMenuLastPos;
};
