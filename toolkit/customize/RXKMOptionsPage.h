#pragma once
// The customise sheet's "Options" page: the toolkit's process-wide options (tool tips and
// their shortcut keys, large icons, the 2000 look, personalised menus). Each check box takes
// effect at once and is written to the registry at once, so the choice survives a crash.

#include "platform/afx/PropertyPage.h"

class CRXKMOptionsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CRXKMOptionsPage)

public:
    // The personalised-menu options are offered only when the frame has a menu bar.
    explicit CRXKMOptionsPage(BOOL bIsMenuBarExist = FALSE);

    BOOL m_bShowTooltips;
    BOOL m_bShowShortcutKeys;
    BOOL m_bLargeIcons;
    BOOL m_bLook2000;
    BOOL m_bRecentlyUsedMenus;
    BOOL m_bShowAllMenusAfterDelay;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnShowTooltips();
    afx_msg void OnShowShortcutKeys();
    afx_msg void OnLargeIcons();
    afx_msg void OnLook2000();
    afx_msg void OnRecentlyUsedMenus();
    afx_msg void OnShowMenusAfterDelay();
    afx_msg void OnResetUsageData();
    afx_msg void OnVisualizations() {}
    DECLARE_MESSAGE_MAP()

    // Hides and disables a control.
    void Withdraw(int nID);
    // Writes the toolkit's options to the registry where the workspace keeps them.
    static void SaveOptions();

    BOOL m_bIsMenuBarExist;
};
