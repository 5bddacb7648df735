/*
 * Gives m_Impl the first chance at a page's messages and commands; CPropertyPage sees only those
 * it does not claim. Activation changes go to both.
 */
#include "toolkit/customize/RXKMPropertyPage.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNCREATE(CRXKMPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRXKMPropertyPage, CPropertyPage)
ON_WM_ACTIVATE()
ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

CRXKMPropertyPage::CRXKMPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption) {}

CRXKMPropertyPage::CRXKMPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption)
    : CPropertyPage(lpszTemplateName, nIDCaption) {}

BOOL CRXKMPropertyPage::PreTranslateMessage(MSG* pMsg) {
    return m_Impl.PreTranslateMessage(pMsg) || CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CRXKMPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    return m_Impl.OnCommand(wParam, lParam) || CPropertyPage::OnCommand(wParam, lParam);
}

// The base class handles the change first here, the other way round from OnNcActivate.
void CRXKMPropertyPage::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CPropertyPage::OnActivate(nState, pWndOther, bMinimized);
    m_Impl.OnActivate(nState, pWndOther);
}

// The result of m_Impl is not used; the base class alone decides what is returned.
BOOL CRXKMPropertyPage::OnNcActivate(BOOL bActive) {
    m_Impl.OnNcActivate(bActive);
    return CPropertyPage::OnNcActivate(bActive);
}
