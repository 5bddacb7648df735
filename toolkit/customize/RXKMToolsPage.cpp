/*
 * Shows the user tools in a list and writes what is typed into the three text fields straight into
 * the selected tool. A new selection arrives in OnToolSelected, which loads the tool's values into
 * the string members, switches m_pSelTool and fills the fields. Edits come back through
 * OnUpdateTool, which stores all three fields at once and does nothing while m_bShowingTexts is
 * set. The parent sheet, if it is a CRXKMToolbarCustomize, hears of the page's start and of each
 * selection change, and validates the tools before the page is left.
 */
#include "toolkit/customize/RXKMToolsPage.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FileDialog.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMUserTool.h"
#include "toolkit/bars/RXKMUserToolsManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

IMPLEMENT_DYNCREATE(CRXKMToolsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRXKMToolsPage, CPropertyPage)
ON_EN_UPDATE(IDC_RXKBARRES_TOOLS_COMMAND, &CRXKMToolsPage::OnUpdateTool)
ON_EN_UPDATE(IDC_RXKBARRES_TOOLS_ARGUMENTS, &CRXKMToolsPage::OnUpdateTool)
ON_EN_UPDATE(IDC_RXKBARRES_TOOLS_INITIAL_DIR, &CRXKMToolsPage::OnUpdateTool)
ON_BN_CLICKED(IDC_RXKBARRES_TOOLS_BROWSE, &CRXKMToolsPage::OnBrowseCommand)
ON_BN_CLICKED(IDC_RXKBARRES_TOOLS_ARGUMENTS_MENU, &CRXKMToolsPage::OnArgumentsOptions)
ON_BN_CLICKED(IDC_RXKBARRES_TOOLS_INITIAL_DIR_MENU, &CRXKMToolsPage::OnInitialDirectoryOptions)
END_MESSAGE_MAP()

CRXKMToolsPage::CRXKMToolsPage() : CPropertyPage(IDD_RXKBARRES_TOOLS_PAGE), m_wndToolsList(this) {}

CRXKMToolsPage::~CRXKMToolsPage() = default;

void CRXKMToolsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RXKBARRES_TOOLS_INITIAL_DIR_MENU, m_wndInitialDirMenuBtn);
    DDX_Control(pDX, IDC_RXKBARRES_TOOLS_ARGUMENTS_MENU, m_wndArgumentsMenuBtn);
    DDX_Control(pDX, IDC_RXKBARRES_TOOLS_INITIAL_DIR, m_wndInitialDirEdit);
    DDX_Control(pDX, IDC_RXKBARRES_TOOLS_ARGUMENTS, m_wndArgumentsEdit);
    DDX_Control(pDX, IDC_RXKBARRES_TOOLS_BROWSE, m_wndBrowseBtn);
    DDX_Control(pDX, IDC_RXKBARRES_TOOLS_COMMAND, m_wndCommandEdit);
    DDX_Text(pDX, IDC_RXKBARRES_TOOLS_COMMAND, m_strCommand);
    DDX_Text(pDX, IDC_RXKBARRES_TOOLS_ARGUMENTS, m_strArguments);
    DDX_Text(pDX, IDC_RXKBARRES_TOOLS_INITIAL_DIR, m_strInitialDirectory);
}

BOOL CRXKMToolsPage::OnInitDialog() {
    m_pParentSheet = DYNAMIC_DOWNCAST(CRXKMToolbarCustomize, GetParent());
    // The base call sets the edit fields while DoDataExchange is still attaching controls; an edit
    // taken at that point would start a second exchange inside the first.
    m_bShowingTexts = TRUE;
    CPropertyPage::OnInitDialog();
    m_bShowingTexts = FALSE;

    // The list isn't part of DoDataExchange, so it must be attached here before it gets buttons or
    // items.
    m_wndToolsList.SubclassDlgItem(IDC_RXKBARRES_TOOLS_LIST, this);
    m_wndToolsList.SetStandardButtons();
    if (m_pParentSheet != nullptr) {
        m_pParentSheet->OnToolsPageInit();
    }

    if (CRXKMUserToolsManager* manager = RXKMGetUserToolsManager()) {
        const CObList& tools = manager->GetUserTools();
        for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
            auto* tool = static_cast<CRXKMUserTool*>(tools.GetNext(pos));
            m_wndToolsList.AddItem(tool->m_strLabel, reinterpret_cast<DWORD_PTR>(tool));
        }
        // Both menus open to the right of their buttons.
        const auto attach = [](CRXKMMenuButton& button, CMenu& menu, UINT uiMenuId) {
            // An ID of 0, or a menu that fails to load, leaves the button as it was, without a
            // menu.
            if (uiMenuId == 0 || !menu.LoadMenu(uiMenuId)) {
                return;
            }
            if (CMenu* popup = menu.GetSubMenu(0)) {
                // The popup still belongs to the CMenu passed in, which is why the menus are
                // members: they must live as long as the button can open them.
                button.m_hMenu = popup->GetSafeHmenu();
                button.m_bRightArrow = TRUE;
                button.ShowWindow(SW_SHOW);
            }
        };
        attach(m_wndInitialDirMenuBtn, m_menuInitialDir, manager->GetInitialDirMenuID());
        attach(m_wndArgumentsMenuBtn, m_menuArguments, manager->GetArgumentsMenuID());
    }
    EnableControls();
    return TRUE;
}

void CRXKMToolsPage::EnableControls() {
    const BOOL bEnable = m_pSelTool != nullptr;
    m_wndCommandEdit.EnableWindow(bEnable);
    m_wndArgumentsEdit.EnableWindow(bEnable);
    m_wndInitialDirEdit.EnableWindow(bEnable);
    m_wndBrowseBtn.EnableWindow(bEnable);
    m_wndArgumentsMenuBtn.EnableWindow(bEnable);
    m_wndInitialDirMenuBtn.EnableWindow(bEnable);
}

void CRXKMToolsPage::ShowTexts() {
    // Each field set reports an edit: taken as one, it would write the other fields' old
    // texts into the newly selected tool.
    m_bShowingTexts = TRUE;
    UpdateData(FALSE);
    m_bShowingTexts = FALSE;
}

void CRXKMToolsPage::OnToolSelected(CRXKMUserTool* pTool) {
    if (pTool != nullptr) {
        m_strCommand = pTool->GetCommand();
        m_strArguments = pTool->m_strArguments;
        m_strInitialDirectory = pTool->m_strInitialDirectory;
    } else {
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
    }
    // The sheet is told once while m_pSelTool is still the old tool and once after the fields show
    // the new one; keep the calls on their sides of the assignment.
    if (m_pParentSheet != nullptr) {
        m_pParentSheet->OnToolSelectionChanging(m_pSelTool);
    }
    // EnableControls reads m_pSelTool, and later edits go to it, so it has to change before the
    // fields are shown and enabled.
    m_pSelTool = pTool;
    ShowTexts();
    EnableControls();
    if (m_pParentSheet != nullptr) {
        m_pParentSheet->OnToolSelectionChanged(pTool);
    }
}

CRXKMUserTool* CRXKMToolsPage::CreateNewTool() {
    CRXKMUserToolsManager* manager = RXKMGetUserToolsManager();
    if (manager == nullptr) {
        return nullptr;
    }
    const int maxTools = manager->GetMaxTools();
    // With a maximum of 10, a count of 9 still allows the tenth tool; at 10 the request ends in
    // the message.
    if (manager->GetUserTools().GetCount() >= maxTools) {
        CString format;
        format.LoadString(IDS_RXKBARRES_TOO_MANY_TOOLS);
        CString message;
        message.Format(format, maxTools);
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    return manager->CreateNewTool();
}

void CRXKMToolsPage::OnUpdateTool() {
    if (m_bShowingTexts || GetSafeHwnd() == nullptr) {
        return;
    }
    UpdateData(TRUE);
    // With no tool to take the texts, the members are emptied again so that a later ShowTexts
    // doesn't bring them back.
    if (m_pSelTool == nullptr) {
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
        return;
    }
    m_pSelTool->SetCommand(m_strCommand);
    m_pSelTool->m_strArguments = m_strArguments;
    m_pSelTool->m_strInitialDirectory = m_strInitialDirectory;
}

void CRXKMToolsPage::OnBrowseCommand() {
    CRXKMUserToolsManager* manager = RXKMGetUserToolsManager();
    if (manager == nullptr) {
        return;
    }
    CFileDialog dialog(TRUE, manager->GetDefExt(), nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       manager->GetFilter(), this);
    if (dialog.DoModal() == IDOK) {
        m_strCommand = dialog.GetPathName();
        // ShowTexts fills the field with edit reports ignored, so the tool gets the new path only
        // through the explicit OnUpdateTool call after it.
        ShowTexts();
        OnUpdateTool();
    }
}

void CRXKMToolsPage::TypeMenuString(const CRXKMMenuButton& button, CEdit& edit) {
    if (button.m_nMenuResult == 0) {
        return;
    }
    CString text;
    // The chosen command's ID is also the ID of the string to type; a command without a string
    // types nothing.
    if (!text.LoadString(static_cast<UINT>(button.m_nMenuResult))) {
        return;
    }
    for (int i = 0; i < text.GetLength(); ++i) {
        // Sent as WM_CHAR, the text goes in at the caret, replaces a selection and reports edits
        // as typing does, so OnUpdateTool stores it. Setting the window text would overwrite the
        // whole field.
        edit.SendMessage(WM_CHAR, static_cast<WPARAM>(text[i]));
    }
}

void CRXKMToolsPage::OnArgumentsOptions() {
    TypeMenuString(m_wndArgumentsMenuBtn, m_wndArgumentsEdit);
}

void CRXKMToolsPage::OnInitialDirectoryOptions() {
    TypeMenuString(m_wndInitialDirMenuBtn, m_wndInitialDirEdit);
}

BOOL CRXKMToolsPage::OnKillActive() {
    CRXKMUserToolsManager* manager = RXKMGetUserToolsManager();
    // Answering FALSE keeps the sheet on this page until the tools pass. Without a sheet or a
    // manager nothing is validated.
    if (m_pParentSheet != nullptr && manager != nullptr &&
        !m_pParentSheet->ValidateUserTools(manager->GetUserTools())) {
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CRXKMToolsPage::OnOK() {
    // Stores the fields once more before the base class finishes the page.
    OnUpdateTool();
    CPropertyPage::OnOK();
}
