#pragma once
// The customise sheet's "Mouse" page: the command a double-click runs in each view the mouse
// manager knows. Every choice goes to the manager at once.

#include "platform/afx/ImageList.h"
#include "platform/afx/ListBox.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/PropertyPage.h"

class CRXKMMousePage : public CPropertyPage {
    DECLARE_DYNAMIC(CRXKMMousePage)

public:
    CRXKMMousePage();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnItemChangedViews(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNoDblClick();
    afx_msg void OnUseDblClick();
    afx_msg void OnSelchangeCommands();
    DECLARE_MESSAGE_MAP()

    // The view's command (0: none) shown: the radio buttons, the list and the description.
    void ShowCommand(UINT uiCmd);
    void EnableCommandList(BOOL bEnable);
    CString MessageString(UINT uiCmd) const;

    // The selected view, −1 for none.
    int m_iCurrViewId = -1;
    CImageList m_ViewsImages;
    CListCtrl m_wndListOfViews;
    CListBox m_wndListOfCommands;
    CString m_strCommandDescription;
};
