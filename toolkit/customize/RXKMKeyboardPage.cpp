/*
 * Edits shortcut keys on a working copy of one accelerator table. Choosing a table reloads the
 * copy, choosing a category fills the command list, and choosing a command lists its keys from the
 * copy. The handlers call one another directly, since setting a selection in code sends no
 * notification. Assign and Remove change the copy, install it through the keyboard manager and
 * list the keys again. The rows of the key list and m_pSelEntry point into the copy's storage, so
 * whatever changes the copy must refresh them.
 */
#include "toolkit/customize/RXKMKeyboardPage.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMKeyboardManager.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"


IMPLEMENT_DYNAMIC(CRXKMKeyboardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRXKMKeyboardPage, CPropertyPage)
ON_BN_CLICKED(IDC_RXKBARRES_KEYBOARD_ASSIGN, &CRXKMKeyboardPage::OnAssign)
ON_CBN_SELCHANGE(IDC_RXKBARRES_KEYBOARD_CATEGORY, &CRXKMKeyboardPage::OnSelchangeCategory)
ON_LBN_SELCHANGE(IDC_RXKBARRES_KEYBOARD_COMMANDS, &CRXKMKeyboardPage::OnSelchangeCommandsList)
ON_LBN_SELCHANGE(IDC_RXKBARRES_KEYBOARD_CURRENT_KEYS,
                 &CRXKMKeyboardPage::OnSelchangeCurrentKeysList)
ON_BN_CLICKED(IDC_RXKBARRES_KEYBOARD_REMOVE, &CRXKMKeyboardPage::OnRemove)
ON_BN_CLICKED(IDC_RXKBARRES_KEYBOARD_RESET_ALL, &CRXKMKeyboardPage::OnResetAll)
ON_CBN_SELCHANGE(IDC_RXKBARRES_KEYBOARD_TEMPLATES, &CRXKMKeyboardPage::OnSelchangeViewType)
ON_EN_UPDATE(IDC_RXKBARRES_KEYBOARD_NEW_KEY, &CRXKMKeyboardPage::OnUpdateNewShortcutKey)
END_MESSAGE_MAP()

namespace {

// A key matches a table entry when these flags agree: virtual key, Shift, Ctrl, Alt.
constexpr BYTE kKeyFlagsMask = FVIRTKEY | FSHIFT | FCONTROL | FALT;

} // namespace

CRXKMKeyboardPage::CRXKMKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD_RXKBARRES_KEYBOARD_PAGE), m_pParentFrame(pParentFrame),
      m_bAutoSet(bAutoSet) {}

CRXKMKeyboardPage::~CRXKMKeyboardPage() = default;

CRXKMToolbarCustomize* CRXKMKeyboardPage::Sheet() const {
    // Null when the parent is not the customise sheet, so callers test the result.
    return DYNAMIC_DOWNCAST(CRXKMToolbarCustomize, GetParent());
}

void CRXKMKeyboardPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_ASSIGNED_TO_LABEL, m_wndAssignedToTitle);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_NEW_KEY, m_wndNewKey);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_TEMPLATES, m_wndViewTypeList);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_TEMPLATE_ICON, m_wndViewIcon);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_REMOVE, m_wndRemoveButton);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_CURRENT_KEYS, m_wndCurrentKeysList);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_CATEGORY, m_wndCategoryList);
    DDX_Control(pDX, IDC_RXKBARRES_KEYBOARD_ASSIGN, m_wndAssignButton);
    // These two texts reach the screen through UpdateData(FALSE), which the handlers call after
    // changing them.
    DDX_Text(pDX, IDC_RXKBARRES_KEYBOARD_DESCRIPTION, m_strDesrcription);
    DDX_Text(pDX, IDC_RXKBARRES_KEYBOARD_ASSIGNED_TO, m_strAssignedTo);
}

BOOL CRXKMKeyboardPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();

    if (CRXKMToolbarCustomize* sheet = Sheet()) {
        sheet->FillCategoriesComboBox(m_wndCategoryList, FALSE);
    }
    m_wndCategoryList.SetCurSel(0);
    // The working copy is still empty here, so the commands appear without keys until
    // OnSelchangeViewType loads a table and lists them again.
    OnSelchangeCategory();

    if (m_bAutoSet) {
        CWinApp* app = AfxGetApp();
        for (POSITION pos = app != nullptr ? app->GetFirstDocTemplatePosition() : nullptr;
             pos != nullptr;) {
            auto* docTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, app->GetNextDocTemplate(pos));
            // Templates of another kind, and those without a table of their own, have nothing to
            // edit here.
            if (docTemplate == nullptr || docTemplate->m_hAccelTable == nullptr) {
                continue;
            }
            // Document types that share a resource share their table: listed once.
            bool listed = false;
            for (int i = 0; i < m_wndViewTypeList.GetCount(); ++i) {
                auto* other = static_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemDataPtr(i));
                if (other != nullptr && other->m_nIDResource == docTemplate->m_nIDResource) {
                    listed = true;
                    break;
                }
            }
            if (listed) {
                continue;
            }
            CString name;
            docTemplate->GetDocString(name, CDocTemplate::fileNewName);
            // AddString returns where the row landed, which in a sorted box need not be the end,
            // so the template is attached by that index.
            const int index = m_wndViewTypeList.AddString(name);
            m_wndViewTypeList.SetItemDataPtr(index, docTemplate);
        }
    }

    if (m_pParentFrame != nullptr && m_pParentFrame->m_hAccelTable != nullptr) {
        CString strDefault;
        strDefault.LoadString(IDS_RXKBARRES_DEFAULT_ACCELERATORS);
        const int index = m_wndViewTypeList.AddString(strDefault);
        // Zero data marks the frame's own table: OnSelchangeViewType reads it back as a null
        // template.
        m_wndViewTypeList.SetItemData(index, 0);
        m_wndViewTypeList.SetCurSel(index);
        OnSelchangeViewType();
    }
    // Without a frame table nothing is chosen yet, so the first document type is taken. If the
    // list is empty the selection stays CB_ERR, and OnSelchangeViewType just clears its state and
    // the icon.
    if (m_wndViewTypeList.GetCurSel() == CB_ERR) {
        m_wndViewTypeList.SetCurSel(0);
        OnSelchangeViewType();
    }
    return TRUE;
}

void CRXKMKeyboardPage::OnSelchangeViewType() {
    // Everything tied to the old table is dropped first; m_pSelEntry would otherwise point into
    // the emptied copy.
    m_lpAccel.clear();
    m_pSelEntry = nullptr;
    m_hAccelTable = nullptr;
    m_pSelTemplate = nullptr;

    const int selected = m_wndViewTypeList.GetCurSel();
    if (selected == CB_ERR) {
        m_wndViewIcon.SetIcon(nullptr);
        return;
    }
    auto* docTemplate = static_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemDataPtr(selected));
    HICON icon = nullptr;
    if (docTemplate != nullptr) {
        // The icon is looked up under the template's own resource ID, with the system's
        // application icon as the fallback below.
        icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(docTemplate->m_nIDResource));
        m_hAccelTable = docTemplate->m_hAccelTable;
    } else if (m_pParentFrame != nullptr) {
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(m_pParentFrame->m_hWnd, GCLP_HICON));
        m_hAccelTable = m_pParentFrame->m_hAccelTable;
    }
    if (icon == nullptr) {
        icon = ::LoadIconW(nullptr, IDI_APPLICATION);
    }
    m_wndViewIcon.SetIcon(icon);

    if (m_hAccelTable != nullptr) {
        // Called without a buffer, the function returns the number of entries, and the second call
        // fills the copy. A table of 12 entries gives a vector of 12.
        const int count = ::CopyAcceleratorTableW(m_hAccelTable, nullptr, 0);
        m_lpAccel.resize(static_cast<std::size_t>(count));
        if (count > 0) {
            ::CopyAcceleratorTableW(m_hAccelTable, m_lpAccel.data(), count);
        }
    }
    // InstallTable passes this on to say which table the copy belongs to; null stands for the
    // frame's.
    m_pSelTemplate = docTemplate;
    // The selected command can have different keys in this table, so they are listed afresh.
    OnSelchangeCommandsList();
}

void CRXKMKeyboardPage::OnSelchangeCategory() {
    m_wndCommandsList.ResetContent();
    m_wndCurrentKeysList.ResetContent();

    const int selected = m_wndCategoryList.GetCurSel();
    if (selected != CB_ERR) {
        const auto* buttons =
            static_cast<const CObList*>(m_wndCategoryList.GetItemDataPtr(selected));
        CString category;
        m_wndCategoryList.GetLBText(selected, category);
        // The flag tells the naming routine whether this is the category of all commands. The loop
        // below needs one name per button, in the buttons' order.
        const std::vector<CString> names =
            buttons != nullptr ? RXKMCommandListNames(*buttons, category == m_strAllCategory)
                               : std::vector<CString>();
        std::size_t next = 0;
        for (POSITION pos = buttons != nullptr ? buttons->GetHeadPosition() : nullptr;
             pos != nullptr;) {
            auto* button = static_cast<CRXKMToolbarButton*>(buttons->GetNext(pos));
            // The name is taken before the test below, so a skipped button uses up its name too.
            // If the second of three buttons has ID 0, the third still gets names[2].
            const CString& name = names[next++];
            if (button->m_nID == 0 || button->m_nID == static_cast<UINT>(-1)) {
                continue;
            }
            const int index = m_wndCommandsList.AddString(name);
            m_wndCommandsList.SetItemDataPtr(index, button);
        }
    }
    m_wndNewKey.EnableWindow(FALSE);
    // With no rows this selects nothing, and the handler then clears the command and keeps the key
    // box disabled.
    m_wndCommandsList.SetCurSel(0);
    OnSelchangeCommandsList();
}

void CRXKMKeyboardPage::OnSelchangeCommandsList() {
    m_strDesrcription.Empty();
    m_wndCurrentKeysList.ResetContent();
    // The key list is empty now, so this sets m_pSelEntry to null and disables Remove.
    OnSelchangeCurrentKeysList();

    const int selected = m_wndCommandsList.GetCurSel();
    if (selected == LB_ERR) {
        m_pSelButton = nullptr;
        m_wndNewKey.EnableWindow(FALSE);
        UpdateData(FALSE);
        return;
    }
    m_pSelButton = static_cast<CRXKMToolbarButton*>(m_wndCommandsList.GetItemDataPtr(selected));
    if (m_pParentFrame != nullptr) {
        // The frame's message text for the command serves as its description.
        m_pParentFrame->GetMessageString(m_pSelButton->m_nID, m_strDesrcription);
    }
    AddKeyEntries();
    m_wndNewKey.EnableWindow();
    UpdateData(FALSE);
}

void CRXKMKeyboardPage::AddKeyEntries() {
    m_wndCurrentKeysList.ResetContent();
    if (m_pSelButton == nullptr) {
        return;
    }
    // Entries are taken by reference because each row stores the entry's address in the working
    // copy; RemoveKey-style lookups by text are not needed.
    for (ACCEL& entry : m_lpAccel) {
        if (entry.cmd != m_pSelButton->m_nID) {
            continue;
        }
        CString key;
        CRXKMKeyHelper(&entry).Format(key);
        const int index = m_wndCurrentKeysList.AddString(key);
        m_wndCurrentKeysList.SetItemDataPtr(index, &entry);
    }
}

void CRXKMKeyboardPage::OnSelchangeCurrentKeysList() {
    const int selected = m_wndCurrentKeysList.GetCurSel();
    // The pointer from the row is good only until m_lpAccel next grows, shrinks or is reloaded.
    m_pSelEntry = selected == LB_ERR
                      ? nullptr
                      : static_cast<LPACCEL>(m_wndCurrentKeysList.GetItemDataPtr(selected));
    m_wndRemoveButton.EnableWindow(m_pSelEntry != nullptr);
}

void CRXKMKeyboardPage::OnUpdateNewShortcutKey() {
    // Starts from the state for no key: no text, title hidden, Assign disabled. Only a key that is
    // free in the working copy enables Assign.
    m_strAssignedTo.Empty();
    m_wndAssignedToTitle.ShowWindow(SW_HIDE);
    m_wndAssignButton.EnableWindow(FALSE);

    if (m_wndNewKey.IsKeyDefined()) {
        const ACCEL* key = m_wndNewKey.GetAccel();
        const ACCEL* used = nullptr;
        // The flags are masked because a table entry may also carry FNOINVERT. Ctrl+S stored as
        // 0x0B (FVIRTKEY 1, FNOINVERT 2, FCONTROL 8) masks to 0x09 and so matches a typed 0x09.
        for (const ACCEL& entry : m_lpAccel) {
            if (entry.key == key->key &&
                (entry.fVirt & kKeyFlagsMask) == (key->fVirt & kKeyFlagsMask)) {
                used = &entry;
                break;
            }
        }
        if (used != nullptr) {
            const CRXKMToolbarCustomize* sheet = Sheet();
            LPCWSTR name = sheet != nullptr ? sheet->GetCommandName(used->cmd) : nullptr;
            // The question marks show that the key is taken even when no name can be found for its
            // command.
            m_strAssignedTo = name != nullptr ? name : L"????";
        } else {
            m_strAssignedTo.LoadString(IDS_RXKBARRES_UNASSIGNED);
            m_wndAssignButton.EnableWindow();
        }
        m_wndAssignedToTitle.ShowWindow(SW_SHOW);
    }
    UpdateData(FALSE);
}

void CRXKMKeyboardPage::InstallTable() {
    // The manager gets the whole table and not the single change; after the last key is removed
    // the count is 0.
    if (CRXKMKeyboardManager* manager = RXKMGetKeyboardManager()) {
        manager->UpdateAcceleratorTable(m_pSelTemplate, m_lpAccel.data(),
                                        static_cast<int>(m_lpAccel.size()), m_pParentFrame);
    }
}

void CRXKMKeyboardPage::OnAssign() {
    if (m_pSelButton == nullptr || !m_wndNewKey.IsKeyDefined()) {
        return;
    }
    // The typed key is copied and the copy tagged with the command, so the key box's own entry
    // stays as it was.
    ACCEL entry = *m_wndNewKey.GetAccel();
    entry.cmd = static_cast<WORD>(m_pSelButton->m_nID);
    // The copy may move: the listed keys point into it, so they are listed again.
    m_pSelEntry = nullptr;
    m_lpAccel.push_back(entry);
    InstallTable();
    AddKeyEntries();
    // Relisting leaves no row selected, so this disables Remove.
    OnSelchangeCurrentKeysList();
    m_wndNewKey.ResetKey();
    // Run by hand after the reset, to bring the assigned-to text and the Assign button into line
    // with the key box.
    OnUpdateNewShortcutKey();
    m_wndCommandsList.SetFocus();
}

void CRXKMKeyboardPage::OnRemove() {
    if (m_pSelEntry == nullptr) {
        return;
    }
    // Subtraction turns the pointer into a position: for the third entry it is 2. It has to be
    // worked out before the erase, which moves the later entries down.
    m_lpAccel.erase(m_lpAccel.begin() + (m_pSelEntry - m_lpAccel.data()));
    m_pSelEntry = nullptr;
    InstallTable();
    // The rows still hold addresses from before the erase, so they are rebuilt here.
    OnSelchangeCommandsList();
    m_wndCommandsList.SetFocus();
}

void CRXKMKeyboardPage::OnResetAll() {
    CString question;
    question.LoadString(IDS_RXKBARRES_RESET_KEYBOARD);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // The manager resets and the frame is told before the reload below, which reads the table
    // handle again and so picks up the state after the reset.
    if (CRXKMKeyboardManager* manager = RXKMGetKeyboardManager()) {
        manager->ResetAll();
    }
    if (m_pParentFrame != nullptr) {
        m_pParentFrame->SendMessage(RXKTOOLBAR_RESETKEYBAORD);
    }
    OnSelchangeViewType();
    // OnSelchangeViewType returns early when no table is chosen, and then only this call refreshes
    // the key list.
    OnSelchangeCommandsList();
}
