#pragma once
// The toolkit's dialog base: a dialog that may open toolkit popup menus. Its embedded routing
// closes them on presses outside, hands them the keys and keeps the caption active for them.

#include "platform/afx/Dialog.h"
#include "toolkit/customize/RXKMDlgImpl.h"

class CRXKMPopupMenu;

class CRXKMDialog : public CDialog {
    DECLARE_DYNAMIC(CRXKMDialog)

public:
    explicit CRXKMDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CRXKMDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    void SetActiveMenu(CRXKMPopupMenu* pMenu) { m_Impl.SetActiveMenu(pMenu); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);

    CRXKMDlgImpl m_Impl{*this};

    DECLARE_MESSAGE_MAP()
};
