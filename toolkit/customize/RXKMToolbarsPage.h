#pragma once
// The customise sheet's Toolbars page: the frame's toolbars (the menu bar among them) with a
// check each for showing them, and resetting, creating, renaming and deleting toolbars.

#include "platform/afx/PropertyPage.h"
#include "toolkit/customize/RXKMExCheckList.h"

class CFrameWnd;
class CRXKMToolBar;

class CRXKMToolbarsPage : public CPropertyPage {
public:
    explicit CRXKMToolbarsPage(CFrameWnd* pParentFrame = nullptr);
    ~CRXKMToolbarsPage() override;

    void EnableUserDefinedToolbars(BOOL bEnable) { m_bUserDefinedToolbars = bEnable; }
    void UpdateToolbarCheck(CRXKMToolBar* pToolBar, BOOL bCheck);

    CRXKMExCheckList& GetToolbarList() { return m_wndToobarList; }
    CRXKMToolBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSelchangeToolbarList();
    afx_msg void OnDblclkToolbarList();
    afx_msg void OnChkchangeToolbarList();
    afx_msg void OnShowTextLabels();
    afx_msg void OnResetToolbar();
    afx_msg void OnResetAllToolbars();
    afx_msg void OnNewToolbar();
    afx_msg void OnRenameToolbar();
    afx_msg void OnDeleteToolbar();
    DECLARE_MESSAGE_MAP()

private:
    // Adds the toolbar's entry (checked when shown) and answers its index.
    int AddToolbar(CRXKMToolBar* pToolBar);
    CRXKMToolBar* ToolbarAt(int nIndex) const;
    void SelectEntry(int nIndex);
    void EnableControl(UINT nID, BOOL bEnable);

    CRXKMExCheckList m_wndToobarList;
    BOOL m_bTextLabels = FALSE;
    CRXKMToolBar* m_pSelectedToolbar = nullptr;
    BOOL m_bUserDefinedToolbars = FALSE;
    CFrameWnd* m_pParentFrame = nullptr;
};
