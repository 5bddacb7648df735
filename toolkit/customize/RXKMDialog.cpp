/*
 * Gives the embedded m_Impl first refusal of messages and commands, and passes on to CDialog only
 * what it doesn't consume.
 */
#include "toolkit/customize/RXKMDialog.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CRXKMDialog, CDialog)

BEGIN_MESSAGE_MAP(CRXKMDialog, CDialog)
ON_WM_ACTIVATE()
ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

CRXKMDialog::CRXKMDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CRXKMDialog::CRXKMDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : CDialog(lpszTemplateName, pParentWnd) {}

BOOL CRXKMDialog::PreTranslateMessage(MSG* pMsg) {
    return m_Impl.PreTranslateMessage(pMsg) || CDialog::PreTranslateMessage(pMsg);
}

BOOL CRXKMDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    return m_Impl.OnCommand(wParam, lParam) || CDialog::OnCommand(wParam, lParam);
}

void CRXKMDialog::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    m_Impl.OnActivate(nState, pWndOther);
}

BOOL CRXKMDialog::OnNcActivate(BOOL bActive) {
    // Must run before the base call: it takes bActive by reference and may change it, and the base
    // then receives the corrected state.
    m_Impl.OnNcActivate(bActive);
    return CDialog::OnNcActivate(bActive);
}
