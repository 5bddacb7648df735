/*
 * Moves settings into a page's controls and back through the Load, Save and UpdateEnabling that a
 * derived page supplies. OnInitDialog loads; leaving the page or applying the sheet saves through
 * SaveIfInitialised. Until m_initialised is set, neither saving nor click handling touches the
 * controls.
 */
#include "app/shell/KTPageSetupPage.h"

#include "platform/afx/Wnd.h"
#include "platform/user/DialogTypes.h"

IMPLEMENT_DYNAMIC(CKTPageSetupPage, CVNPropertyPage)

CKTPageSetupPage::CKTPageSetupPage(UINT templateId, CKTPrintSettings* settings)
    : CVNPropertyPage(templateId), m_settings(settings) {
    m_psp.dwFlags &= ~PSP_HASHELP;
}

void CKTPageSetupPage::SaveIfInitialised() {
    if (m_initialised && m_settings != nullptr)
        Save();
}

BOOL CKTPageSetupPage::OnInitDialog() {
    const BOOL result = CVNPropertyPage::OnInitDialog();
    if (m_settings != nullptr)
        Load();
    UpdateEnabling();
    // Set last, so that clicks reported while Load fills the controls do not run UpdateEnabling on
    // a half-filled page.
    m_initialised = true;
    return result;
}

BOOL CKTPageSetupPage::OnKillActive() {
    SaveIfInitialised();
    return CVNPropertyPage::OnKillActive();
}

BOOL CKTPageSetupPage::OnApply() {
    SaveIfInitialised();
    return CVNPropertyPage::OnApply();
}

BOOL CKTPageSetupPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CVNPropertyPage::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED && m_initialised)
        UpdateEnabling();
    return handled;
}

int CKTPageSetupPage::CheckedIndex(std::initializer_list<int> ids) const {
    int index = 0;
    for (const int id : ids) {
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return index;
        ++index;
    }
    // With three ids and none checked, index has reached 3 and 2 is returned; an empty list gives
    // -1.
    return index - 1;
}

// An index outside the list clears every button in it.
void CKTPageSetupPage::CheckIndex(std::initializer_list<int> ids, int index) {
    int at = 0;
    for (const int id : ids)
        CheckDlgButton(id, at++ == index ? BST_CHECKED : BST_UNCHECKED);
}

void CKTPageSetupPage::EnableItem(int id, bool enabled) {
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enabled ? TRUE : FALSE);
}
