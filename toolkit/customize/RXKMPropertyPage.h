#pragma once
// The toolkit's property-page base: a page that may open toolkit popup menus, with the same
// embedded routing as the toolkit's dialog base.

#include "platform/afx/PropertyPage.h"
#include "toolkit/customize/RXKMDlgImpl.h"

class CRXKMPopupMenu;

class CRXKMPropertyPage : public CPropertyPage {
    DECLARE_DYNCREATE(CRXKMPropertyPage)

public:
    CRXKMPropertyPage() : CPropertyPage(0u) {}
    explicit CRXKMPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CRXKMPropertyPage(LPCWSTR lpszTemplateName, UINT nIDCaption = 0);

    void SetActiveMenu(CRXKMPopupMenu* pMenu) { m_Impl.SetActiveMenu(pMenu); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);

    CRXKMDlgImpl m_Impl{*this};

    DECLARE_MESSAGE_MAP()
};
