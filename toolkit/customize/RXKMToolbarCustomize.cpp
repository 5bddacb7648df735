/*
 * Builds a catalogue of command buttons, shows it through a modeless property sheet and holds the
 * frame in customise mode meanwhile. The constructor makes the pages and may walk the menus, with
 * AddMenuCommands feeding AddButton, which filters, names and copies the buttons. The pages then
 * read the lists through the Fill methods, as pointers the sheet still owns. Create opens the
 * window and switches the mode on; closing it ends in PostNcDestroy, which switches the mode off
 * and deletes the sheet, so the sheet has to be allocated with new.
 */
#include "toolkit/customize/RXKMToolbarCustomize.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DocManager.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/ListBox.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/user/MenuApi.h"
#include "platform/user/WinHelp.h"
#include "toolkit/bars/RXKMContextMenuManager.h"
#include "toolkit/bars/RXKMFrameWnd.h"
#include "toolkit/bars/RXKMIsSystemCommand.h"
#include "toolkit/bars/RXKMKeyboardManager.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMMouseManager.h"
#include "toolkit/bars/RXKMReBar.h"
#include "toolkit/bars/RXKMTearOffId.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMUserTool.h"
#include "toolkit/bars/RXKMUserToolsManager.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMCustomizePage.h"
#include "toolkit/customize/RXKMKeyboardPage.h"
#include "toolkit/customize/RXKMMenuPage.h"
#include "toolkit/customize/RXKMMousePage.h"
#include "toolkit/customize/RXKMOptionsPage.h"
#include "toolkit/customize/RXKMToolbarsPage.h"
#include "toolkit/customize/RXKMToolsPage.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMOutlookBar.h"

#include <map>

// Set in OnCreate and cleared in PostNcDestroy, so a sheet that is constructed but not yet created
// is not found here.
CRXKMToolbarCustomize* g_pWndCustomize = nullptr;

IMPLEMENT_DYNAMIC(CRXKMToolbarCustomize, CPropertySheet)

BEGIN_MESSAGE_MAP(CRXKMToolbarCustomize, CPropertySheet)
ON_WM_CREATE()
ON_WM_HELPINFO()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The controls with a help topic, each paired with its topic; zero-terminated.
constexpr DWORD HelpId(DWORD control) {
    // Control 16601 gives 16601 + 266240 = 282841. OnHelpInfo uses the same sum, so both ways to a
    // topic agree.
    return control + CRXKMToolbarCustomize::kHelpIdOffset;
}
const DWORD kHelpIds[] = {
    16601, HelpId(16601), 16602, HelpId(16602), 16603, HelpId(16603), 16611, HelpId(16611),
    16612, HelpId(16612), 16613, HelpId(16613), 16614, HelpId(16614), 16615, HelpId(16615),
    16616, HelpId(16616), 16617, HelpId(16617), 16621, HelpId(16621), 16622, HelpId(16622),
    16623, HelpId(16623), 16624, HelpId(16624), 16625, HelpId(16625), 16626, HelpId(16626),
    16631, HelpId(16631), 16632, HelpId(16632), 16633, HelpId(16633), 16634, HelpId(16634),
    16601, HelpId(16601), 16641, HelpId(16641), 16642, HelpId(16642), 16643, HelpId(16643),
    16644, HelpId(16644), 16645, HelpId(16645), 16646, HelpId(16646), 16647, HelpId(16647),
    16651, HelpId(16651), 16652, HelpId(16652), 16653, HelpId(16653), 16654, HelpId(16654),
    16655, HelpId(16655), 16656, HelpId(16656), 16657, HelpId(16657), 0,     0};

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// "File" and "Close all\tCtrl+F4" give "FileCloseAll": each word capitalised, the blanks
// gone, the shortcut cut off.
CString MenuPathName(const CString& path, const CString& item) {
    // Traced: "FileClose all\tCtrl+F4" becomes "FileClose All\tCtrl+F4", then
    // "FileCloseAll\tCtrl+F4", and the cut at index 12 leaves "FileCloseAll". The blanks mark
    // where words start, so they can go only after the capitals are set. Path and item are joined
    // without a blank, so an item's own first letter stays as the menu has it.
    CString name = path + item;
    for (int i = 1; i < name.GetLength(); ++i) {
        if (name[i - 1] == L' ') {
            name.SetAt(i, static_cast<wchar_t>(towupper(name[i])));
        }
    }
    name.Remove(L' ');
    const int tab = name.Find(L'\t');
    if (tab >= 0) {
        name = name.Left(tab);
    }
    return name;
}

// Null for a null frame or one of neither class; callers then treat the frame as having no menu
// bar.
CRXKMFrameImpl* FrameImplOf(CFrameWnd* pFrame) {
    if (auto* mdi = dynamic_cast<CRXKMMDIFrameWnd*>(pFrame)) {
        return &mdi->GetFrameImpl();
    }
    if (auto* sdi = dynamic_cast<CRXKMFrameWnd*>(pFrame)) {
        return &sdi->GetFrameImpl();
    }
    return nullptr;
}

// The frame's bars keep working while it is customised; every other child waits.
bool IsBarWindow(CWnd* pWnd) {
    return pWnd != nullptr && (pWnd->IsKindOf(RUNTIME_CLASS(CRXKMDockBar)) ||
                               pWnd->IsKindOf(RUNTIME_CLASS(CRXKMOutlookBar)) ||
                               pWnd->IsKindOf(RUNTIME_CLASS(CRXKMReBar)) ||
                               pWnd->IsKindOf(RUNTIME_CLASS(CRXKMToolBar)));
}

} // namespace

// The order of the AddPage calls is the order of the tabs. The name of "All Commands" has to be
// loaded before any button is added, because AddButton compares every category with it.
CRXKMToolbarCustomize::CRXKMToolbarCustomize(
    CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
    CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages)
    : CPropertySheet(L"", pWndParentFrame), m_ButtonsByCategory(10),
      m_pParentFrame(pWndParentFrame), m_bAutoSetFromMenus(bAutoSetFromMenus), m_uiFlags(uiFlags) {
    // The table size can be set only while the map is still empty.
    m_ButtonsByCategory.InitHashTable(17);
    if (plistCustomPages != nullptr) {
        for (POSITION pos = plistCustomPages->GetHeadPosition(); pos != nullptr;) {
            CRuntimeClass* pClass = plistCustomPages->GetNext(pos);
            if (auto* page = dynamic_cast<CPropertyPage*>(pClass->CreateObject())) {
                // The sheet owns the page from here on; it is added further down, after the
                // built-in pages and before Options.
                m_listCustomPages.emplace_back(page);
            }
        }
    }
    // Clearing the flag here is enough to hide the choice, since the Options page asks GetFlags.
    if (!CRXKMVisualManager::GetInstance()->IsLook2000Allowed()) {
        m_uiFlags &= ~kLook2000;
    }
    m_uiFlags &= ~0x40u;
    // The sheet has its own Close and help buttons (OnInitDialog).
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    if ((m_uiFlags & kNoHelp) == 0) {
        m_psh.dwFlags |= PSH_HASHELP;
    }

    m_pCustomizePage = std::make_unique<CRXKMCustomizePage>();
    m_pToolbarsPage = std::make_unique<CRXKMToolbarsPage>(m_pParentFrame);
    // Made even if it is not added below, because SetAllCategory is called on it in either case.
    m_pKeyboardPage = std::make_unique<CRXKMKeyboardPage>(m_pParentFrame, m_bAutoSetFromMenus);

    m_pMenuPage = std::make_unique<CRXKMMenuPage>(m_pParentFrame, m_bAutoSetFromMenus);
    m_pMousePage = std::make_unique<CRXKMMousePage>();

    AddPage(m_pCustomizePage.get());
    AddPage(m_pToolbarsPage.get());
    if ((m_uiFlags & kNoTools) == 0) {
        m_pToolsPage = std::make_unique<CRXKMToolsPage>();
        // Without a tools manager the page exists but gets no tab.
        if (RXKMGetUserToolsManager() != nullptr) {
            AddPage(m_pToolsPage.get());
        }
    }
    // There is nothing to edit without both a keyboard manager and an accelerator table on the
    // frame.
    if (RXKMGetKeyboardManager() != nullptr && m_pParentFrame != nullptr &&
        m_pParentFrame->m_hAccelTable != nullptr) {
        AddPage(m_pKeyboardPage.get());
    }
    CRXKMFrameImpl* frameImpl = FrameImplOf(m_pParentFrame);
    const BOOL hasMenuBar = frameImpl != nullptr && frameImpl->GetMenuBar() != nullptr;
    // Either context menus or a menu bar gives the Menu page something to work on.
    if (RXKMGetContextMenuManager() != nullptr || hasMenuBar) {
        AddPage(m_pMenuPage.get());
    }
    if (RXKMGetMouseManager() != nullptr) {
        AddPage(m_pMousePage.get());
    }
    for (const auto& page : m_listCustomPages) {
        AddPage(page.get());
    }
    if ((m_uiFlags & kNoOptions) == 0) {
        m_pOptionsPage = std::make_unique<CRXKMOptionsPage>(hasMenuBar);
        AddPage(m_pOptionsPage.get());
    }

    SetTitle(LoadText(IDS_RXKBARRES_CUSTOMIZE));
    m_strAllCommands = LoadText(IDS_RXKBARRES_ALL_COMMANDS);
    m_pCustomizePage->SetAllCategory(m_strAllCommands);
    m_pKeyboardPage->SetAllCategory(m_strAllCommands);

    if (m_bAutoSetFromMenus) {
        AddFrameMenus();
    }
    const CString newMenu = LoadText(IDS_RXKBARRES_NEW_MENU);
    // Its id is 0, so a category holding only this button is left out by the Fill methods when
    // bAll is false. AddButton stores a copy, so a local object will do.
    const CRXKMToolbarMenuButton menuButton(0, nullptr, -1, newMenu);
    AddButton(newMenu, menuButton);
}

CRXKMToolbarCustomize::~CRXKMToolbarCustomize() {
    // The window goes first: its pages still point at the catalogue.
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
    // The map holds untyped pointers, so lists and buttons are freed by hand. Each category has
    // its own copies, "All Commands" included, so no button is met twice.
    POSITION pos = m_ButtonsByCategory.GetStartPosition();
    while (pos != nullptr) {
        CString name;
        void* value = nullptr;
        m_ButtonsByCategory.GetNextAssoc(pos, name, value);
        auto* buttons = static_cast<CObList*>(value);
        for (POSITION each = buttons->GetHeadPosition(); each != nullptr;) {
            delete buttons->GetNext(each);
        }
        delete buttons;
    }
    m_ButtonsByCategory.RemoveAll();
}

void CRXKMToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable) {
    m_pToolbarsPage->EnableUserDefinedToolbars(bEnable);
}

// The list stays owned by the map; null means that no button has been accepted into the category
// yet.
CObList* CRXKMToolbarCustomize::FindCategory(LPCWSTR lpszCategory) const {
    void* value = nullptr;
    return m_ButtonsByCategory.Lookup(lpszCategory, value) ? static_cast<CObList*>(value) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The catalogue

void CRXKMToolbarCustomize::AddButton(LPCWSTR lpszCategory, const CRXKMToolbarButton& button,
                                      int iInsertBefore) {
    // Works in four steps: refuse what may not be customised, find a name, look for a duplicate,
    // then store a copy. Every early return leaves the catalogue without a new category, so a
    // listed category has at least one button.
    const UINT id = button.m_nID;
    CRXKMUserToolsManager* tools = RXKMGetUserToolsManager();
    // Id -1 marks a popup rather than a command, so it is not put to the system command test. The
    // tools entry is only a place in the menu, for which AddMenuCommands puts in the tools
    // themselves.
    if ((id != UINT(-1) && RXKMIsSystemCommand(id)) ||
        (tools != nullptr && id == tools->GetToolsEntryCmd()) ||
        !CRXKMToolBar::IsCommandPermitted(id)) {
        return;
    }

    CString name = button.m_strText;
    name.Trim();
    BOOL bUserTool = FALSE;
    if (tools != nullptr && tools->IsToolCommand(id)) {
        CRXKMUserTool* tool = tools->FindTool(id);
        // A tool goes by its own label, not the button's text, and an id in the tool range without
        // a tool behind it is dropped.
        if (tool == nullptr) {
            return;
        }
        name = tool->m_strLabel;
        bUserTool = TRUE;
    }
    if (!name.IsEmpty()) {
        // "Close &all\tCtrl+F4" becomes "Close all".
        name.Remove(L'&');
        const int tab = name.Find(L'\t');
        if (tab >= 0) {
            name = name.Left(tab);
        }
    } else if (id != 0 && id != UINT(-1)) {
        // A command's string resource holds the status bar prompt, a newline and the tool tip:
        // "Close the window\nClose" gives "Close". Without a newline the name stays empty and the
        // button is left out.
        CString resource;
        resource.LoadString(id);
        const int newline = resource.Find(L'\n');
        if (newline >= 0) {
            name = resource.Mid(newline + 1);
        }
    }
    if (name.IsEmpty()) {
        return;
    }

    CObList* buttons = FindCategory(lpszCategory);
    if (buttons != nullptr) {
        for (POSITION pos = buttons->GetHeadPosition(); pos != nullptr;) {
            auto* existing = static_cast<CRXKMToolbarButton*>(buttons->GetNext(pos));
            // All popups share id -1, so for them the text has to match as well; for the rest the
            // id decides.
            const bool same = id == UINT(-1) ? existing->m_nID == UINT(-1) &&
                                                   existing->m_strText == button.m_strText
                                             : existing->m_nID == id;
            if (same) {
                if (existing->m_strText.IsEmpty()) {
                    existing->m_strText = button.m_strText;
                }
                return;
            }
        }
    } else {
        buttons = new CObList(10);
        m_ButtonsByCategory.SetAt(lpszCategory, buttons);
        // "All Commands" stays out of the order list, since the Fill methods append it themselves
        // and would otherwise show it twice.
        if (m_strAllCommands != lpszCategory) {
            m_strCategoriesList.AddTail(lpszCategory);
        }
    }

    // Made through the run-time class so that the copy has the button's real type; a menu button
    // would otherwise lose what its class adds. The cleaned name is set after CopyFrom so that it
    // has the last word.
    auto* copy = static_cast<CRXKMToolbarButton*>(button.GetRuntimeClass()->CreateObject());
    copy->CopyFrom(button);
    copy->m_strText = name;
    if (bUserTool) {
        copy->m_bUserButton = TRUE;
        copy->SetImage(0);
    }
    // An index past the end gives a null position, and the button is then appended like one added
    // with -1.
    POSITION before = iInsertBefore >= 0 ? buttons->FindIndex(iInsertBefore) : nullptr;
    if (before != nullptr) {
        buttons->InsertBefore(before, copy);
    } else {
        buttons->AddTail(copy);
    }
    if (m_strAllCommands != lpszCategory) {
        // Goes one level deep, because the inner call's category is "All Commands" itself. It
        // appends whatever iInsertBefore was, and a command already there from another category is
        // found as a duplicate.
        AddButton(m_strAllCommands, button);
    }
    copy->OnAddToCustomizeCategory();
}

// The temporary button carries little more than the tool's id; AddButton looks the tool up again
// for the label and marks the copy as a user button.
void CRXKMToolbarCustomize::AddUserTools(LPCWSTR lpszCategory) {
    CRXKMUserToolsManager* tools = RXKMGetUserToolsManager();
    if (tools == nullptr) {
        return;
    }
    const CObList& list = tools->GetUserTools();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const auto* tool = static_cast<const CRXKMUserTool*>(list.GetNext(pos));
        const CRXKMToolbarButton button(tool->GetCommandId(), 0, tool->m_strLabel);
        AddButton(lpszCategory, button);
    }
}

void CRXKMToolbarCustomize::AddMenuCommands(HMENU hMenu, LPCWSTR lpszCategory,
                                            LPCWSTR lpszMenuPath) {
    // Also ends the recursion for a popup without a menu, and lets AddFrameMenus pass on a missing
    // frame menu.
    if (hMenu == nullptr) {
        return;
    }
    CRXKMUserToolsManager* tools = RXKMGetUserToolsManager();
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(hMenu, i);
        CString text = RXKMMenuItemText(hMenu, i);
        text.Remove(L'&');
        // Separators have id 0.
        if (id == 0) {
            continue;
        }
        if (id == UINT(-1)) {
            if (g_pTearOffMenuManager != nullptr) {
                RXKMExtractTearOffId(text);
            }
            // The top-level popup sets the category and deeper ones keep it, while the path grows
            // at each level. Under "File", the popup "Send to" stays in category "File" with path
            // "FileSend to", so its item "Mail recipient" gets the path name
            // "FileSendToMailRecipient".
            const CString category = lpszCategory != nullptr ? CString(lpszCategory) : text;
            const CString path = CString(lpszMenuPath != nullptr ? lpszMenuPath : L"") + text;
            AddMenuCommands(::GetSubMenu(hMenu, i), category, path);
            continue;
        }
        // Outside any category the entry goes on to AddButton, which refuses it.
        if (lpszCategory != nullptr && tools != nullptr && id == tools->GetToolsEntryCmd()) {
            AddUserTools(lpszCategory);
            continue;
        }
        CRXKMToolbarButton button(id, -1, text);
        if (lpszMenuPath != nullptr) {
            button.m_strTextCustom = MenuPathName(lpszMenuPath, text);
        }
        // A command placed directly on the menu bar has no popup to name its category, so it is
        // listed in "All Commands" alone.
        AddButton(lpszCategory != nullptr ? lpszCategory : static_cast<LPCWSTR>(m_strAllCommands),
                  button);
    }
}

// The order matters: categories are listed in the order they arise, and a command seen in a
// template's menu is a duplicate when the frame's menu repeats it in the same category.
void CRXKMToolbarCustomize::AddFrameMenus() {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pDocManager != nullptr) {
        for (POSITION pos = app->m_pDocManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
            if (auto* tmpl =
                    dynamic_cast<CMultiDocTemplate*>(app->m_pDocManager->GetNextDocTemplate(pos))) {
                AddMenuCommands(tmpl->m_hMenuShared);
            }
        }
    }
    HMENU hMenu = m_pParentFrame != nullptr ? m_pParentFrame->m_hMenuDefault : nullptr;
    // A frame without a default menu of its own may still have one in its menu bar.
    if (hMenu == nullptr) {
        if (CRXKMFrameImpl* impl = FrameImplOf(m_pParentFrame);
            impl != nullptr && impl->GetMenuBar() != nullptr) {
            hMenu = impl->GetMenuBar()->GetDefaultMenu();
        }
    }
    AddMenuCommands(hMenu);
}

void CRXKMToolbarCustomize::FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAll) const {
    // AddString returns where the entry landed, which in a sorted box need not be the end. The
    // item data is a borrowed pointer, valid as long as the sheet.
    auto add = [&](const CString& name, CObList* buttons) {
        const int index = wndCategory.AddString(name);
        wndCategory.SetItemDataPtr(index, buttons);
    };
    for (POSITION pos = m_strCategoriesList.GetHeadPosition(); pos != nullptr;) {
        const CString& name = m_strCategoriesList.GetNext(pos);
        CObList* buttons = FindCategory(name);
        // Starts true if everything is wanted, which skips the search; otherwise the first id
        // other than 0 and -1 settles it.
        bool commands = bAll != FALSE;
        for (POSITION each = buttons->GetHeadPosition(); each != nullptr && !commands;) {
            const UINT id = static_cast<CRXKMToolbarButton*>(buttons->GetNext(each))->m_nID;
            commands = id != 0 && id != UINT(-1);
        }
        if (commands) {
            add(name, buttons);
        }
    }
    if (CObList* all = FindCategory(m_strAllCommands)) {
        add(m_strAllCommands, all);
    }
}

// Selects by the same rule as the combo box. Neither method empties its control first, so filling
// twice doubles the entries.
void CRXKMToolbarCustomize::FillCategoriesListBox(CListBox& wndCategory, BOOL bAll) const {
    for (POSITION pos = m_strCategoriesList.GetHeadPosition(); pos != nullptr;) {
        const CString& name = m_strCategoriesList.GetNext(pos);
        CObList* buttons = FindCategory(name);
        bool commands = bAll != FALSE;
        for (POSITION each = buttons->GetHeadPosition(); each != nullptr && !commands;) {
            const UINT id = static_cast<CRXKMToolbarButton*>(buttons->GetNext(each))->m_nID;
            commands = id != 0 && id != UINT(-1);
        }
        if (commands) {
            wndCategory.SetItemDataPtr(wndCategory.AddString(name), buttons);
        }
    }
    if (CObList* all = FindCategory(m_strAllCommands)) {
        wndCategory.SetItemDataPtr(wndCategory.AddString(m_strAllCommands), all);
    }
}

void CRXKMToolbarCustomize::FillAllCommandsList(CListBox& wndListOfCommands) const {
    wndListOfCommands.ResetContent();
    const CObList* all = FindCategory(m_strAllCommands);
    if (all == nullptr) {
        return;
    }
    for (POSITION pos = all->GetHeadPosition(); pos != nullptr;) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(all->GetNext(pos));
        // The path name tells equal texts from different menus apart. The item data here is the
        // command id, not a pointer as in the category lists.
        const int index = wndListOfCommands.AddString(
            button->m_strTextCustom.IsEmpty() ? button->m_strText : button->m_strTextCustom);
        wndListOfCommands.SetItemData(index, button->m_nID);
    }
}

LPCWSTR CRXKMToolbarCustomize::GetCommandName(UINT uiCmd) const {
    const CObList* all = FindCategory(m_strAllCommands);
    if (all == nullptr) {
        return nullptr;
    }
    for (POSITION pos = all->GetHeadPosition(); pos != nullptr;) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(all->GetNext(pos));
        if (button->m_nID == uiCmd) {
            // Points into the button held by the catalogue, so a caller that outlives the sheet
            // needs its own copy.
            return button->m_strText;
        }
    }
    return nullptr;
}

void CRXKMToolbarCustomize::UpdateToolbarCheck(CRXKMToolBar* pToolBar, BOOL bCheck) {
    m_pToolbarsPage->UpdateToolbarCheck(pToolBar, bCheck);
}

// ---------------------------------------------------------------------------------------------
// The window

BOOL CRXKMToolbarCustomize::Create() {
    if (!CPropertySheet::Create(m_pParentFrame)) {
        return FALSE;
    }
    // Entered only once the window exists, so a failed creation leaves the frame usable.
    // PostNcDestroy is the counterpart.
    SetFrameCustomizeMode(TRUE);
    return TRUE;
}

int CRXKMToolbarCustomize::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CPropertySheet::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    if (m_uiFlags & kContextHelp) {
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    }
    // Set while the window is being created, so the pointer is already valid when OnInitDialog
    // runs.
    g_pWndCustomize = this;
    return 0;
}

BOOL CRXKMToolbarCustomize::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    // One button closes the modeless sheet: Cancel, as "Close", at the right.
    for (int id : {IDOK, ID_APPLY_NOW}) {
        if (CWnd* button = GetDlgItem(id)) {
            button->ShowWindow(SW_HIDE);
            button->EnableWindow(FALSE);
        }
    }
    CRect client;
    GetClientRect(client);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CRect rectCancel;
    if (cancel != nullptr) {
        cancel->GetWindowRect(rectCancel);
        ScreenToClient(rectCancel);
        cancel->ShowWindow(SW_SHOW);
        cancel->EnableWindow(TRUE);
        // With a client width of 400 and a button 75 wide, the left edge is 400 - 75 - 8 = 317.
        // The top is kept, and the help button is lined up with it.
        cancel->SetWindowPos(nullptr, client.right - rectCancel.Width() - 8, rectCancel.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (CWnd* ok = GetDlgItem(IDOK)) {
            // The style moves only the look of the default button; DM_SETDEFID is what makes Enter
            // send IDCANCEL.
            ok->ModifyStyle(BS_DEFPUSHBUTTON, 0);
        }
        cancel->ModifyStyle(0, BS_DEFPUSHBUTTON);
        SendMessage(DM_SETDEFID, IDCANCEL);
        cancel->SetWindowText(LoadText(IDS_RXKBARRES_CLOSE));
    }
    if (CWnd* help = GetDlgItem(IDHELP)) {
        if (m_uiFlags & kNoHelp) {
            help->ShowWindow(SW_HIDE);
            help->EnableWindow(FALSE);
        } else {
            // Kept in a member because the button only borrows the handle and would lose its
            // picture if the bitmap were freed here.
            m_bmpHelp.Attach(
                ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_RXKBARRES_CUSTOMIZE_HELP),
                             IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
            BITMAP bmp{};
            m_bmpHelp.GetBitmap(&bmp);
            help->ModifyStyle(0, BS_BITMAP);
            help->SendMessage(BM_SETIMAGE, IMAGE_BITMAP,
                              reinterpret_cast<LPARAM>(m_bmpHelp.GetSafeHandle()));
            help->SetWindowText(L"");
            // The button is sized to the picture plus 8 each way: a 16 by 16 bitmap gives 24 by
            // 24.
            help->SetWindowPos(nullptr, client.left + 8, rectCancel.top, bmp.bmWidth + 8,
                               bmp.bmHeight + 8, SWP_NOZORDER | SWP_NOACTIVATE);
            help->ShowWindow(SW_SHOW);
        }
    }
    return result;
}

void CRXKMToolbarCustomize::SetFrameCustomizeMode(BOOL bCustomizeMode) {
    if (m_pParentFrame == nullptr) {
        return;
    }
    for (CWnd* child = m_pParentFrame->GetWindow(GW_CHILD); child != nullptr;
         child = child->GetNextWindow()) {
        // Only windows that already have a permanent object can be known as bars; the lookup gives
        // null for others, and they are disabled too.
        if (!IsBarWindow(CWnd::FromHandlePermanent(child->GetSafeHwnd()))) {
            child->EnableWindow(!bCustomizeMode);
        }
    }
    CRXKMToolBar::SetCustomizeMode(bCustomizeMode);
    // Sent after the toolbars have switched, so the frame's handler finds them in the new mode.
    m_pParentFrame->SendMessage(RXKTOOLBAR_CUSTOMIZE, static_cast<WPARAM>(bCustomizeMode));
    if (!bCustomizeMode) {
        if (CFrameWnd* active = m_pParentFrame->GetActiveFrame()) {
            // Posted rather than sent, so the focus moves only after the current message, such as
            // the sheet's destruction, has been dealt with.
            active->PostMessage(WM_SETFOCUS);
        }
    }
}

void CRXKMToolbarCustomize::SendHelpRequest() {
    if (m_pParentFrame != nullptr) {
        // The frame learns which page is showing and gets the sheet itself, and handles the
        // request before this call returns.
        m_pParentFrame->SendMessage(RXKTOOLBAR_CUSTOMIZEHELP, static_cast<WPARAM>(GetActiveIndex()),
                                    reinterpret_cast<LPARAM>(this));
    }
}

BOOL CRXKMToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDCANCEL:
        // Tools the sheet refuses keep it open, on the Tools page.
        if (CRXKMUserToolsManager* manager = RXKMGetUserToolsManager();
            manager != nullptr && m_pToolsPage != nullptr &&
            !ValidateUserTools(manager->GetUserTools())) {
            // Returning TRUE marks the command as handled, so the base class does not go on to
            // close the sheet. The default ValidateUserTools accepts everything; a derived sheet
            // can refuse.
            if (GetActivePage() != m_pToolsPage.get()) {
                SetActivePage(m_pToolsPage.get());
            }
            return TRUE;
        }
        // Leads to PostNcDestroy, which deletes this object, so no member may be used after this
        // line.
        DestroyWindow();
        return TRUE;
    case IDHELP:
        SendHelpRequest();
        return TRUE;
    default:
        return CPropertySheet::OnCommand(wParam, lParam);
    }
}

BOOL CRXKMToolbarCustomize::OnHelpInfo(HELPINFO* pHelpInfo) {
    // Only help on a single control, with kContextHelp set, opens a popup topic; other requests go
    // to the frame, like the Help button.
    if ((m_uiFlags & kContextHelp) && pHelpInfo != nullptr &&
        pHelpInfo->iContextType == HELPINFO_WINDOW) {
        CWinApp* app = AfxGetApp();
        ::WinHelpW(static_cast<HWND>(pHelpInfo->hItemHandle),
                   app != nullptr ? app->m_pszHelpFilePath : nullptr, HELP_CONTEXTPOPUP,
                   HelpId(static_cast<DWORD>(pHelpInfo->iCtrlId)));
    } else {
        SendHelpRequest();
    }
    return TRUE;
}

void CRXKMToolbarCustomize::OnContextMenu(CWnd* pWnd, CPoint /*point*/) {
    if ((m_uiFlags & kContextHelp) && RXKMGetWorkspace() != nullptr) {
        RXKMGetWorkspace()->OnContextHelp(pWnd, kHelpIds);
    }
}

void CRXKMToolbarCustomize::PostNcDestroy() {
    // Cleared before the mode changes, so code reacting to the change does not find a sheet whose
    // window is gone. The delete comes last because SetFrameCustomizeMode still needs the parent
    // frame member.
    g_pWndCustomize = nullptr;
    SetFrameCustomizeMode(FALSE);
    delete this;
}

// Takes two passes, because whether a text is shared is known only once all are counted. With
// "Close" from File and from Window, plus one "Open", a category gives "FileClose", "WindowClose"
// and "Open".
std::vector<CString> RXKMCommandListNames(const CObList& buttons, bool allCommands) {
    std::map<CString, int> textCount;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        ++textCount[static_cast<const CRXKMToolbarButton*>(buttons.GetNext(pos))->m_strText];
    }
    std::vector<CString> names;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        const auto* button = static_cast<const CRXKMToolbarButton*>(buttons.GetNext(pos));
        // A button without a path name keeps its text even if others share it. One name is added
        // per button, so an index here is also the button's index in the list.
        const bool byPath = !button->m_strTextCustom.IsEmpty() &&
                            (allCommands || textCount[button->m_strText] > 1);
        names.push_back(byPath ? button->m_strTextCustom : button->m_strText);
    }
    return names;
}
