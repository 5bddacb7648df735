#pragma once
// The user-interface element of one command while its update handler runs: a menu item, a
// control (m_pOther) or a bar's button. The handler enables, checks or renames it; an
// element whose command has no handler is disabled when DoUpdate is asked to.
//
// CTestCmdUI only records what the handler decided: a command from a menu or an accelerator
// is carried out only when its update handler leaves it enabled.

#include "platform/afx/AfxTypes.h"

class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // A menu item: the menu, and the item's popup when it opens one.
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    // A control, or the bar that owns the element.
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCWSTR lpszText);
    // The handler declines: the request goes on to the next target.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's route for the update handler; without one, disables the element when
    // bDisableIfNoHndler and no handler for the command exists either. True when an update
    // handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCWSTR) override {}
};
