#include "toolkit/bars/RXKMToolBar.h"

#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMIsSystemCommand.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMVisualManager.h"

const UINT RXKTOOLBAR_POPUPMENU = RegisterWindowMessageW(L"RXKTOOLBAR_POPUPMENU");
const UINT RXKTOOLBAR_CUSTOMIZE = RegisterWindowMessageW(L"RXKTOOLBAR_CUSTOMIZE");
const UINT RXKTOOLBAR_CREATE = RegisterWindowMessageW(L"RXKTOOLBAR_CREATE");
const UINT RXKTOOLBAR_DELETE = RegisterWindowMessageW(L"RXKTOOLBAR_DELETE");
const UINT RXKTOOLBAR_CUSTOMIZEHELP = RegisterWindowMessageW(L"RXKTOOLBAR_CUSTOMIZEHELP");
const UINT RXKTOOLBAR_RESETTOOLBAR = RegisterWindowMessageW(L"RXKTOOLBAR_RESETTOOLBAR");
const UINT RXKTOOLBAR_RESETMENU = RegisterWindowMessageW(L"RXKTOOLBAR_RESETMENU");
const UINT RXKTOOLBAR_SHOWREGULARMENU = RegisterWindowMessageW(L"RXKTOOLBAR_SHOWREGULARMENU");
const UINT RXKTOOLBAR_RESETCONTEXTMENU = RegisterWindowMessageW(L"RXKTOOLBAR_RESETCONTEXTMENU");
const UINT RXKTOOLBAR_RESETKEYBAORD = RegisterWindowMessageW(L"RXKTOOLBAR_RESETKEYBAORD");
const UINT RXKM_TOLBARCHANGEALIGN = RegisterWindowMessageW(L"RXKM_TOLBARCHANGEALIGN");

BOOL CRXKMToolBar::m_bShowTooltips = TRUE;
BOOL CRXKMToolBar::m_bShowShortcutKeys = TRUE;
BOOL CRXKMToolBar::m_bLargeIcons = FALSE;
int CRXKMToolBar::m_AnimationType = 0;
BOOL CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
BOOL CRXKMToolBar::m_bMenuShadows = TRUE;
BOOL CRXKMToolBar::m_bShowAllMenusAfterDelay = TRUE;
COLORREF CRXKMToolBar::m_clrMenuText = static_cast<COLORREF>(-1);
COLORREF CRXKMToolBar::m_clrTextHot = static_cast<COLORREF>(-1);
BOOL CRXKMToolBar::m_bCustomizeMode = FALSE;
CCmdUsageCount CRXKMToolBar::m_UsageCount;
CList<UINT, UINT> CRXKMToolBar::m_lstBasicCommands;
CList<UINT, UINT> CRXKMToolBar::m_lstUnpermittedCommands;
CRXKMToolBarImages* CRXKMToolBar::m_pUserImages = nullptr;

BOOL CRXKMToolBar::SaveParameters(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    if (!reg.CreateKey(
            RXKMGetRegistryKey(L"RXKToolBars", lpszProfileName, L"RXKToolbarParameters"))) {
        return FALSE;
    }
    // Each value only while every earlier one was written.
    return reg.Write(L"Tooltips", m_bShowTooltips) &&
           reg.Write(L"ShortcutKeys", m_bShowShortcutKeys) &&
           reg.Write(L"LargeIcons", m_bLargeIcons) &&
           reg.Write(L"MenuAnimation", m_AnimationType) &&
           reg.Write(L"RecentlyUsedMenus", m_bRecentlyUsedMenus) &&
           reg.Write(L"MenuShadows", m_bMenuShadows) &&
           reg.Write(L"ShowAllMenusAfterDelay", m_bShowAllMenusAfterDelay) &&
           reg.Write(L"Look2000", CRXKMVisualManager::GetInstance()->IsLook2000()) &&
           reg.Write(L"CommandsUsage", static_cast<CObject&>(m_UsageCount));
}

BOOL CRXKMToolBar::LoadParameters(LPCWSTR lpszProfileName) {
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    if (!reg.Open(RXKMGetRegistryKey(L"RXKToolBars", lpszProfileName, L"RXKToolbarParameters"))) {
        return FALSE;
    }
    int animation = 0;
    int look2000 = 0;
    const BOOL bResult =
        reg.Read(L"Tooltips", m_bShowTooltips) && reg.Read(L"ShortcutKeys", m_bShowShortcutKeys) &&
        reg.Read(L"LargeIcons", m_bLargeIcons) && reg.Read(L"MenuAnimation", animation) &&
        reg.Read(L"RecentlyUsedMenus", m_bRecentlyUsedMenus) &&
        reg.Read(L"MenuShadows", m_bMenuShadows) &&
        reg.Read(L"ShowAllMenusAfterDelay", m_bShowAllMenusAfterDelay) &&
        reg.Read(L"Look2000", look2000) &&
        reg.Read(L"CommandsUsage", static_cast<CObject&>(m_UsageCount));
    m_AnimationType = animation;
    SetLargeIcons(m_bLargeIcons);
    CRXKMVisualManager::GetInstance()->SetLook2000(look2000);
    return bResult;
}

void CRXKMToolBar::SetLargeIcons(BOOL bLargeIcons) {
    m_bLargeIcons = bLargeIcons;
}

BOOL CRXKMToolBar::SetCustomizeMode(BOOL bSet) {
    if (m_bCustomizeMode == bSet) {
        return FALSE;
    }
    m_bCustomizeMode = bSet;
    return TRUE;
}

BOOL CRXKMToolBar::IsBasicCommand(UINT uiCmd) {
    return m_lstBasicCommands.Find(uiCmd) != nullptr;
}

void CRXKMToolBar::AddBasicCommand(UINT uiCmd) {
    if (!IsBasicCommand(uiCmd)) {
        m_lstBasicCommands.AddTail(uiCmd);
    }
}

BOOL CRXKMToolBar::IsCommandRarelyUsed(UINT uiCmd) {
    return !m_bCustomizeMode && uiCmd != 0 && uiCmd != static_cast<UINT>(-1) &&
           !RXKMIsSystemCommand(uiCmd) && !m_lstBasicCommands.IsEmpty() && !IsBasicCommand(uiCmd) &&
           !m_UsageCount.IsFrequentlyUsed(uiCmd);
}

COLORREF CRXKMToolBar::GetMenuTextColor() {
    return m_clrMenuText == static_cast<COLORREF>(-1) ? RXKMGetGlobalData().clrText : m_clrMenuText;
}
