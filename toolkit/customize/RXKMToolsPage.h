#pragma once
// The "Tools" page of the customise sheet: the user-tools manager's tools in an editable list
// (label), and for the selected tool its command (typed or browsed for), arguments and
// initial directory, the last two with menus of ready-made texts. Changes go to the tools at
// once; there is nothing to cancel.

#include "platform/afx/Button.h"
#include "platform/afx/Edit.h"
#include "platform/afx/Menu.h"
#include "platform/afx/PropertyPage.h"
#include "toolkit/customize/RXKMMenuButton.h"
#include "toolkit/customize/ToolsList.h"

class CRXKMToolbarCustomize;
class CRXKMUserTool;

class CRXKMToolsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CRXKMToolsPage)

public:
    CRXKMToolsPage();
    ~CRXKMToolsPage() override;

    // A new tool of the manager, or null (with a message) when its range is full.
    CRXKMUserTool* CreateNewTool();
    CRXKMUserTool* GetSelectedTool() const { return m_pSelTool; }

    BOOL OnKillActive() override;
    void OnOK() override;

protected:
    friend class CToolsList;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The list's selection became this tool (or none).
    void OnToolSelected(CRXKMUserTool* pTool);
    // The fields go to the selected tool.
    void OnUpdateTool();
    void EnableControls();
    // Puts the texts into the fields without taking them back as edits.
    void ShowTexts();
    // Types the string of the menu's chosen command into the edit.
    void TypeMenuString(const CRXKMMenuButton& button, CEdit& edit);

    afx_msg void OnBrowseCommand();
    afx_msg void OnArgumentsOptions();
    afx_msg void OnInitialDirectoryOptions();
    DECLARE_MESSAGE_MAP()

protected:
    CToolsList m_wndToolsList;
    CEdit m_wndCommandEdit;
    CEdit m_wndArgumentsEdit;
    CEdit m_wndInitialDirEdit;
    CButton m_wndBrowseBtn;
    CRXKMMenuButton m_wndArgumentsMenuBtn;
    CRXKMMenuButton m_wndInitialDirMenuBtn;
    CMenu m_menuArguments;
    CMenu m_menuInitialDir;
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;
    CRXKMUserTool* m_pSelTool = nullptr;
    CRXKMToolbarCustomize* m_pParentSheet = nullptr;
    BOOL m_bShowingTexts = FALSE;
};
