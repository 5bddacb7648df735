#pragma once
// The customise sheet's Commands page: the catalogue's categories, the commands of the chosen
// one (dragged from here onto toolbars and menus) and the prompt of the chosen command.

#include "platform/afx/ListBox.h"
#include "platform/afx/PropertyPage.h"
#include "toolkit/customize/ButtonsTextList.h"

class CRXKMToolbarButton;

class CRXKMCustomizePage : public CPropertyPage {
public:
    CRXKMCustomizePage();
    ~CRXKMCustomizePage() override;

    // The name of the category that lists every command (set by the sheet).
    void SetAllCategory(LPCWSTR lpszCategory) { m_strAllCategory = lpszCategory; }

    CListBox& GetCategoryList() { return m_wndCategory; }
    CButtonsTextList& GetCommandsList() { return m_wndTools; }
    CRXKMToolbarButton* GetSelectedButton() const { return m_pSelButton; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSelchangeCategory();
    afx_msg void OnSelchangeUserTools();
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_wndCategory;
    CButtonsTextList m_wndTools;
    CString m_strButtonDescription;
    CRXKMToolbarButton* m_pSelButton = nullptr;
    CString m_strAllCategory;
};
