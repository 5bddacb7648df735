/*
 * Implements the page's side of the talk with its sheet. The sheet sends WM_NOTIFY codes, OnNotify
 * turns each one it knows into a virtual call, and the answer goes back through pResult. In the
 * other direction SetModified and CancelToClose send messages to the parent window, and do nothing
 * before the page has a window.
 */
#include "platform/afx/PropertyPage.h"

#include "platform/afx/PropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD dwSize)
    : CPropertyPage(MAKEINTRESOURCEW(nIDTemplate), nIDCaption, dwSize) {
    m_nIDHelp = nIDTemplate;
}

CPropertyPage::CPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize)
    : CDialog(lpszTemplateName) {
    m_psp.dwSize = dwSize;
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.pszTemplate = lpszTemplateName;
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        // pszTitle points into m_strCaption's own text, so the string must stay unchanged while
        // the title is in use.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

CPropertySheet* CPropertyPage::GetParentSheet() const {
    // Gives null when the parent window is not a CPropertySheet.
    return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

CString CPropertyPage::GetCaption() const {
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    return CPropertySheet::TemplateCaption(m_lpszTemplateName);
}

void CPropertyPage::SetModified(BOOL bChanged) {
    if (m_hWnd)
        ::SendMessageW(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED,
                       reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose() {
    if (m_hWnd)
        ::SendMessageW(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

// CPropertySheet::CreatePage sets the flag again for a new window, so the first activation there
// skips the second fill too.
BOOL CPropertyPage::OnSetActive() {
    // The first time the controls were filled when the page was made.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// UpdateData gives FALSE when a value is wrong, which keeps the page active.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack() {
    return 0;
}

LRESULT CPropertyPage::OnWizardNext() {
    return 0;
}

BOOL CPropertyPage::OnWizardFinish() {
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Codes are taken from the page itself or its parent; the same number sent by a control is not
    // a sheet question.
    if (header->hwndFrom != m_hWnd && header->hwndFrom != ::GetParent(m_hWnd))
        return FALSE;
    switch (header->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    // The answer is turned round: to the sheet, nonzero means refused. PSN_QUERYCANCEL and
    // PSN_WIZFINISH work the same way.
    case PSN_KILLACTIVE:
        *pResult = !OnKillActive();
        return TRUE;
    // This refusal stops the sheet's ApplyAll without making it switch to this page, as
    // PSNRET_INVALID would.
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = !OnQueryCancel();
        return TRUE;
    case PSN_WIZBACK:
        *pResult = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *pResult = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH:
        *pResult = !OnWizardFinish();
        return TRUE;
    case PSN_HELP:
        SendMessage(WM_COMMAND, ID_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}
