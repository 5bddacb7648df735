/*
 * Carries the toolbar options between the static members of CRXKMToolBar and the visual manager on
 * one side and the page's check boxes on the other. The constructor takes a snapshot of the
 * current settings, and DoDataExchange moves it to the boxes when the dialog opens. A click on a
 * check box runs the other way: its handler reads the boxes back, sets its own option, then calls
 * SaveOptions. OnInitDialog decides which controls are offered, from the frame's menu bar, the
 * basic commands and the flags of the parent sheet.
 */
#include "toolkit/customize/RXKMOptionsPage.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DataExchange.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

IMPLEMENT_DYNAMIC(CRXKMOptionsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRXKMOptionsPage, CPropertyPage)
ON_BN_CLICKED(IDC_RXKBARRES_SHOW_TOOLTIPS, &CRXKMOptionsPage::OnShowTooltips)
ON_BN_CLICKED(IDC_RXKBARRES_SHOW_SHORTCUT_KEYS, &CRXKMOptionsPage::OnShowShortcutKeys)
ON_BN_CLICKED(IDC_RXKBARRES_LARGE_ICONS, &CRXKMOptionsPage::OnLargeIcons)
ON_BN_CLICKED(IDC_RXKBARRES_LOOK2000, &CRXKMOptionsPage::OnLook2000)
ON_BN_CLICKED(IDC_RXKBARRES_RECENTLY_USED_MENUS, &CRXKMOptionsPage::OnRecentlyUsedMenus)
ON_BN_CLICKED(IDC_RXKBARRES_SHOW_MENUS_DELAY, &CRXKMOptionsPage::OnShowMenusAfterDelay)
ON_BN_CLICKED(IDC_RXKBARRES_RESET_USAGE_DATA, &CRXKMOptionsPage::OnResetUsageData)
ON_BN_CLICKED(IDC_RXKBARRES_VISUALIZATIONS, &CRXKMOptionsPage::OnVisualizations)
END_MESSAGE_MAP()

CRXKMOptionsPage::CRXKMOptionsPage(BOOL bIsMenuBarExist)
    : CPropertyPage(IDD_RXKBARRES_PROPPAGE_OPTIONS), m_bShowTooltips(CRXKMToolBar::m_bShowTooltips),
      m_bShowShortcutKeys(CRXKMToolBar::m_bShowShortcutKeys),
      m_bLargeIcons(CRXKMToolBar::IsLargeIcons()),
      m_bLook2000(CRXKMVisualManager::GetInstance()->IsLook2000()),
      m_bRecentlyUsedMenus(CRXKMToolBar::m_bRecentlyUsedMenus),
      m_bShowAllMenusAfterDelay(CRXKMToolBar::m_bShowAllMenusAfterDelay),
      m_bIsMenuBarExist(bIsMenuBarExist) {}

// Runs towards the boxes during the base OnInitDialog and back into the members on UpdateData().
// It looks up withdrawn boxes too, so those have to stay in the dialog.
void CRXKMOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_RXKBARRES_SHOW_TOOLTIPS, m_bShowTooltips);
    DDX_Check(pDX, IDC_RXKBARRES_SHOW_SHORTCUT_KEYS, m_bShowShortcutKeys);
    DDX_Check(pDX, IDC_RXKBARRES_LARGE_ICONS, m_bLargeIcons);
    DDX_Check(pDX, IDC_RXKBARRES_LOOK2000, m_bLook2000);
    DDX_Check(pDX, IDC_RXKBARRES_RECENTLY_USED_MENUS, m_bRecentlyUsedMenus);
    DDX_Check(pDX, IDC_RXKBARRES_SHOW_MENUS_DELAY, m_bShowAllMenusAfterDelay);
}

// An id with no control is passed over. The control is disabled as well as hidden, because a
// hidden but enabled one can still be reached by its mnemonic.
void CRXKMOptionsPage::Withdraw(int nID) {
    if (CWnd* control = GetDlgItem(nID)) {
        control->ShowWindow(SW_HIDE);
        control->EnableWindow(FALSE);
    }
}

BOOL CRXKMOptionsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Two boxes depend on another: shortcut keys appear within tool tips, and the delay matters
    // only for recently used menus. The click handlers of the leading boxes repeat this.
    GetDlgItem(IDC_RXKBARRES_SHOW_SHORTCUT_KEYS)->EnableWindow(m_bShowTooltips);
    GetDlgItem(IDC_RXKBARRES_SHOW_MENUS_DELAY)->EnableWindow(m_bRecentlyUsedMenus);
    // Either lack is enough to withdraw the whole personalised group, its label and line included.
    if (CRXKMToolBar::m_lstBasicCommands.IsEmpty() || !m_bIsMenuBarExist) {
        for (int id : {IDC_RXKBARRES_RECENTLY_USED_MENUS, IDC_RXKBARRES_RESET_USAGE_DATA,
                       IDC_RXKBARRES_PERSONALIZED_LABEL, IDC_RXKBARRES_PERSONALIZED_LINE,
                       IDC_RXKBARRES_SHOW_MENUS_DELAY}) {
            Withdraw(id);
        }
    }
    // In a sheet of another class the cast gives null, which counts as the flag being off.
    // CRXKMToolbarCustomize has already cleared the flag if the visual manager does not allow the
    // look.
    auto* sheet = DYNAMIC_DOWNCAST(CRXKMToolbarCustomize, GetParent());
    if (sheet == nullptr || (sheet->GetFlags() & CRXKMToolbarCustomize::kLook2000) == 0) {
        Withdraw(IDC_RXKBARRES_LOOK2000);
    }
    // Its command does nothing.
    Withdraw(IDC_RXKBARRES_VISUALIZATIONS);
    return TRUE;
}

void CRXKMOptionsPage::SaveOptions() {
    CRXKMWorkspace* workspace = RXKMGetWorkspace();
    CRXKMToolBar::SaveParameters(
        workspace != nullptr ? static_cast<LPCWSTR>(workspace->GetRegSectionPath()) : nullptr);
}

void CRXKMOptionsPage::OnShowTooltips() {
    // Has to come before the copy below, which would otherwise store the value from before the
    // click.
    UpdateData();
    CRXKMToolBar::m_bShowTooltips = m_bShowTooltips;
    GetDlgItem(IDC_RXKBARRES_SHOW_SHORTCUT_KEYS)->EnableWindow(m_bShowTooltips);
    SaveOptions();
}

void CRXKMOptionsPage::OnShowShortcutKeys() {
    UpdateData();
    CRXKMToolBar::m_bShowShortcutKeys = m_bShowShortcutKeys;
    SaveOptions();
}

void CRXKMOptionsPage::OnLargeIcons() {
    UpdateData();
    CRXKMToolBar::SetLargeIcons(m_bLargeIcons);
    SaveOptions();
}

void CRXKMOptionsPage::OnLook2000() {
    UpdateData();
    CRXKMVisualManager::GetInstance()->SetLook2000(m_bLook2000);
    if (CWnd* main = AfxGetMainWnd()) {
        // The look affects borders as well as contents, so frames and all child windows are
        // invalidated too.
        main->RedrawWindow(nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    SaveOptions();
}

void CRXKMOptionsPage::OnRecentlyUsedMenus() {
    UpdateData();
    CRXKMToolBar::m_bRecentlyUsedMenus = m_bRecentlyUsedMenus;
    GetDlgItem(IDC_RXKBARRES_SHOW_MENUS_DELAY)->EnableWindow(m_bRecentlyUsedMenus);
    SaveOptions();
}

void CRXKMOptionsPage::OnShowMenusAfterDelay() {
    UpdateData();
    CRXKMToolBar::m_bShowAllMenusAfterDelay = m_bShowAllMenusAfterDelay;
    SaveOptions();
}

void CRXKMOptionsPage::OnResetUsageData() {
    CString question;
    question.LoadString(IDS_RXKBARRES_RESET_USAGE_DATA);
    // Any answer but Yes leaves the counts and the saved options untouched.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        CRXKMToolBar::m_UsageCount.Reset();
        SaveOptions();
    }
}
