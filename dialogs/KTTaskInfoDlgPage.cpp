#include "dialogs/KTTaskInfoDlgPage.h"

IMPLEMENT_DYNAMIC(CKTTaskInfoDlgPage, CVNPropertyPage)

CKTTaskInfoDlgPage::CKTTaskInfoDlgPage(UINT templateId) : CVNPropertyPage(templateId) {
    // The sheet has no Help button, so no page asks for one.
    m_psp.dwFlags &= ~PSP_HASHELP;
}

BOOL CKTTaskInfoDlgPage::OnInitDialog() {
    const BOOL result = CVNPropertyPage::OnInitDialog();
    DataToControls();
    return result;
}

BOOL CKTTaskInfoDlgPage::OnApply() {
    ControlsToData();
    return TRUE;
}
