/*
 * Fills a checked list with the toolbars of one top-level frame and turns clicks on the page into
 * calls on the toolbar objects. Each list entry carries its toolbar as item data, so an index
 * leads back to the bar through ToolbarAt. m_pSelectedToolbar holds the bar of the current entry;
 * OnSelchangeToolbarList sets it together with the state of the buttons, so code that moves the
 * selection itself must call that method afterwards. Creating and deleting a bar is left to the
 * parent frame, which is asked by message and answers whether it worked.
 */
#include "toolkit/customize/RXKMToolbarsPage.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMDropDownToolBar.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"
#include "toolkit/customize/ToolbarNameDlg.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

BEGIN_MESSAGE_MAP(CRXKMToolbarsPage, CPropertyPage)
ON_LBN_SELCHANGE(IDC_RXKBARRES_TOOLBAR_LIST, &CRXKMToolbarsPage::OnSelchangeToolbarList)
ON_LBN_DBLCLK(IDC_RXKBARRES_TOOLBAR_LIST, &CRXKMToolbarsPage::OnDblclkToolbarList)
ON_CONTROL(CLBN_CHKCHANGE, IDC_RXKBARRES_TOOLBAR_LIST, &CRXKMToolbarsPage::OnChkchangeToolbarList)
ON_BN_CLICKED(IDC_RXKBARRES_TEXT_LABELS, &CRXKMToolbarsPage::OnShowTextLabels)
ON_BN_CLICKED(IDC_RXKBARRES_RESET, &CRXKMToolbarsPage::OnResetToolbar)
ON_BN_CLICKED(IDC_RXKBARRES_RESET_ALL, &CRXKMToolbarsPage::OnResetAllToolbars)
ON_BN_CLICKED(IDC_RXKBARRES_NEW_TOOLBAR, &CRXKMToolbarsPage::OnNewToolbar)
ON_BN_CLICKED(IDC_RXKBARRES_RENAME_TOOLBAR, &CRXKMToolbarsPage::OnRenameToolbar)
ON_BN_CLICKED(IDC_RXKBARRES_DELETE_TOOLBAR, &CRXKMToolbarsPage::OnDeleteToolbar)
END_MESSAGE_MAP()

namespace {

// The string resource needs one wide-string placeholder for the name. The cast hands Format a
// plain pointer, since a CString object should not go through variable arguments.
CString Format(UINT id, const CString& name) {
    CString pattern;
    pattern.LoadString(id);
    CString text;
    text.Format(pattern, static_cast<LPCWSTR>(name));
    return text;
}

CString WindowText(const CWnd* pWnd) {
    CString text;
    pWnd->GetWindowText(text);
    return text;
}

} // namespace

CRXKMToolbarsPage::CRXKMToolbarsPage(CFrameWnd* pParentFrame)
    : CPropertyPage(IDD_RXKBARRES_PROPPAGE_TOOLBARS), m_pParentFrame(pParentFrame) {}

CRXKMToolbarsPage::~CRXKMToolbarsPage() = default;

void CRXKMToolbarsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RXKBARRES_TOOLBAR_LIST, m_wndToobarList);
    DDX_Check(pDX, IDC_RXKBARRES_TEXT_LABELS, m_bTextLabels);
}

void CRXKMToolbarsPage::EnableControl(UINT nID, BOOL bEnable) {
    if (CWnd* control = GetDlgItem(static_cast<int>(nID))) {
        control->EnableWindow(bEnable);
    }
}

// An index outside the list gives null, so the -1 that GetCurSel answers without a selection can
// be passed in unchecked.
CRXKMToolBar* CRXKMToolbarsPage::ToolbarAt(int nIndex) const {
    return nIndex >= 0 && nIndex < m_wndToobarList.GetCount()
               ? static_cast<CRXKMToolBar*>(m_wndToobarList.GetItemDataPtr(nIndex))
               : nullptr;
}

int CRXKMToolbarsPage::AddToolbar(CRXKMToolBar* pToolBar) {
    CString name = WindowText(pToolBar);
    // A bar without a caption is listed under a placeholder; its own window text stays empty.
    if (name.IsEmpty()) {
        name.LoadString(IDS_RXKBARRES_UNTITLED_TOOLBAR);
    }
    // AddString answers where the entry landed, which in a sorted list need not be the end, so the
    // calls below go by this index.
    const int index = m_wndToobarList.AddString(name);
    m_wndToobarList.SetItemDataPtr(index, pToolBar);
    m_wndToobarList.SetCheck(index, pToolBar->IsWindowVisible() ? 1 : 0);
    m_wndToobarList.EnableCheck(index, pToolBar->CanBeClosed());
    return index;
}

BOOL CRXKMToolbarsPage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_wndToobarList; the list can't be filled
    // before it.
    CPropertyPage::OnInitDialog();
    if (!m_bUserDefinedToolbars) {
        for (UINT id : {IDC_RXKBARRES_NEW_TOOLBAR, IDC_RXKBARRES_RENAME_TOOLBAR,
                        IDC_RXKBARRES_DELETE_TOOLBAR}) {
            if (CWnd* button = GetDlgItem(static_cast<int>(id))) {
                // New is disabled here because OnSelchangeToolbarList doesn't manage it; Rename
                // and Delete get their state from that method.
                button->EnableWindow(id != IDC_RXKBARRES_NEW_TOOLBAR);
                button->ShowWindow(SW_HIDE);
            }
        }
    }
    CFrameWnd* frame = m_pParentFrame != nullptr ? m_pParentFrame->GetTopLevelFrame() : nullptr;
    for (CRXKMToolBar* bar : CRXKMToolBar::GetAllToolbars()) {
        // A bar whose window doesn't exist, or whose handle maps to another object, fails this
        // first test and is passed over before its window is asked for a frame.
        if (CWnd::FromHandlePermanent(bar->GetSafeHwnd()) == bar &&
            !bar->IsKindOf(RUNTIME_CLASS(CRXKMDropDownToolBar)) &&
            bar->GetTopLevelFrame() == frame && bar->IsListedOnToolbarsPage() &&
            !bar->m_bExcludeFromCustomizeDlg) {
            AddToolbar(bar);
        }
    }
    auto* sheet = dynamic_cast<CRXKMToolbarCustomize*>(GetParent());
    if (sheet == nullptr || (sheet->GetFlags() & CRXKMToolbarCustomize::kTextLabels) == 0) {
        if (CWnd* labels = GetDlgItem(IDC_RXKBARRES_TEXT_LABELS)) {
            labels->ShowWindow(SW_HIDE);
        }
    }
    OnSelchangeToolbarList();
    return TRUE;
}

void CRXKMToolbarsPage::UpdateToolbarCheck(CRXKMToolBar* pToolBar, BOOL bCheck) {
    // A property page can exist before its window does. There is no list to update then, and
    // OnInitDialog reads each bar's visibility when it fills the list.
    if (m_wndToobarList.GetSafeHwnd() == nullptr) {
        return;
    }
    for (int i = 0; i < m_wndToobarList.GetCount(); ++i) {
        if (ToolbarAt(i) == pToolBar) {
            m_wndToobarList.SetCheck(i, bCheck ? 1 : 0);
            return;
        }
    }
}

void CRXKMToolbarsPage::OnSelchangeToolbarList() {
    m_pSelectedToolbar = ToolbarAt(m_wndToobarList.GetCurSel());
    if (m_pSelectedToolbar == nullptr) {
        for (UINT id : {IDC_RXKBARRES_RESET, IDC_RXKBARRES_DELETE_TOOLBAR,
                        IDC_RXKBARRES_RENAME_TOOLBAR, IDC_RXKBARRES_TEXT_LABELS}) {
            EnableControl(id, FALSE);
        }
        return;
    }
    const BOOL userDefined = m_pSelectedToolbar->IsUserDefined();
    EnableControl(IDC_RXKBARRES_RESET, m_pSelectedToolbar->CanBeRestored());
    EnableControl(IDC_RXKBARRES_DELETE_TOOLBAR, userDefined);
    EnableControl(IDC_RXKBARRES_RENAME_TOOLBAR, userDefined);
    EnableControl(IDC_RXKBARRES_TEXT_LABELS, m_pSelectedToolbar->AllowsTextLabels());
    // The member must be set before UpdateData(FALSE) copies it into the box, or the box would
    // show the previous bar's setting.
    m_bTextLabels = m_pSelectedToolbar->AreTextLabels();
    UpdateData(FALSE);
}

void CRXKMToolbarsPage::OnDblclkToolbarList() {
    const int index = m_wndToobarList.GetCurSel();
    CRXKMToolBar* bar = ToolbarAt(index);
    if (bar != nullptr && bar->CanBeClosed()) {
        m_wndToobarList.SetCheck(index, m_wndToobarList.GetCheck(index) ? 0 : 1);
    } else {
        ::MessageBeep(static_cast<UINT>(-1));
    }
    OnSelchangeToolbarList();
}

void CRXKMToolbarsPage::OnChkchangeToolbarList() {
    // The entry under the caret is taken as the one whose check changed, not the current
    // selection.
    const int index = m_wndToobarList.GetCaretIndex();
    CRXKMToolBar* bar = ToolbarAt(index);
    if (bar == nullptr) {
        return;
    }
    const BOOL checked = m_wndToobarList.GetCheck(index) == 1;
    if (bar->CanBeClosed()) {
        bar->ShowControlBar(checked, FALSE, TRUE);
    } else if (!checked) {
        // A bar that can't be closed keeps its check: clearing it is undone with a beep, and
        // setting it needs no action.
        m_wndToobarList.SetCheck(index, 1);
        ::MessageBeep(static_cast<UINT>(-1));
    }
}

void CRXKMToolbarsPage::OnShowTextLabels() {
    if (m_pSelectedToolbar == nullptr) {
        return;
    }
    // Reads the box's new state into m_bTextLabels; without this the bar would get its old setting
    // back.
    UpdateData();
    m_pSelectedToolbar->EnableTextLabels(m_bTextLabels);
}

void CRXKMToolbarsPage::OnResetToolbar() {
    if (m_pSelectedToolbar == nullptr) {
        return;
    }
    if (AfxMessageBox(Format(IDS_RXKBARRES_RESET_TOOLBAR, WindowText(m_pSelectedToolbar)),
                      MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_pSelectedToolbar->RestoreOriginalState();
    }
}

void CRXKMToolbarsPage::OnResetAllToolbars() {
    CString question;
    question.LoadString(IDS_RXKBARRES_RESET_ALL_TOOLBARS);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    CRXKMCommandManager* commands = RXKMGetCommandManager();
    commands->ClearAll();
    CRXKMToolBar::RecordDefaultImages();
    // Goes through the list's entries, so a bar that OnInitDialog left out is not restored here.
    for (int i = 0; i < m_wndToobarList.GetCount(); ++i) {
        if (CRXKMToolBar* bar = ToolbarAt(i); bar != nullptr && bar->CanBeRestored()) {
            bar->RestoreOriginalState();
        }
    }
}

void CRXKMToolbarsPage::SelectEntry(int nIndex) {
    m_wndToobarList.SetCurSel(nIndex);
    m_wndToobarList.SetTopIndex(nIndex);
    // Setting the selection from code sends no LBN_SELCHANGE, so the handler is called directly;
    // otherwise m_pSelectedToolbar would still name the earlier bar.
    OnSelchangeToolbarList();
}

void CRXKMToolbarsPage::OnNewToolbar() {
    CToolbarNameDlg dlg(this);
    if (dlg.DoModal() != IDOK) {
        return;
    }
    if (m_pParentFrame == nullptr) {
        ::MessageBeep(MB_ICONINFORMATION);
        return;
    }
    // SendMessage returns only after the frame has handled the request, so the pointer into dlg's
    // text stays valid throughout. The result is the new bar, or null on failure.
    auto* bar = reinterpret_cast<CRXKMToolBar*>(m_pParentFrame->SendMessage(
        RXKTOOLBAR_CREATE, 0,
        reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(dlg.m_strToolbarName))));
    if (bar == nullptr) {
        return;
    }
    const int index = AddToolbar(bar);
    // Overrides the check AddToolbar took from IsWindowVisible: a new bar is listed as shown even
    // if its window isn't visible yet.
    m_wndToobarList.SetCheck(index, 1);
    SelectEntry(index);
}

void CRXKMToolbarsPage::OnRenameToolbar() {
    CRXKMToolBar* bar = m_pSelectedToolbar;
    if (bar == nullptr) {
        return;
    }
    CToolbarNameDlg dlg(this);
    dlg.m_strToolbarName = WindowText(bar);
    if (dlg.DoModal() != IDOK) {
        return;
    }
    bar->SetWindowText(dlg.m_strToolbarName);
    // A floating bar sits in a mini frame with a window text of its own, which has to follow the
    // new name; RDW_FRAME repaints the non-client area as well.
    if (CRXKMMiniFrameWnd* mini = bar->IsFloating() ? bar->GetParentMiniFrame() : nullptr) {
        mini->SetWindowText(dlg.m_strToolbarName);
        mini->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    // A list box can't change an entry's text in place, so the entry is removed and added again,
    // perhaps at another index.
    for (int i = 0; i < m_wndToobarList.GetCount(); ++i) {
        if (ToolbarAt(i) == bar) {
            m_wndToobarList.DeleteString(static_cast<UINT>(i));
            break;
        }
    }
    SelectEntry(AddToolbar(bar));
}

void CRXKMToolbarsPage::OnDeleteToolbar() {
    CRXKMToolBar* bar = m_pSelectedToolbar;
    if (bar == nullptr) {
        return;
    }
    if (m_pParentFrame == nullptr) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (AfxMessageBox(Format(IDS_RXKBARRES_DELETE_TOOLBAR, WindowText(bar)),
                      MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // Taken before the delete message, because the frame may destroy the bar; once the message
    // succeeds, bar is not used again.
    const int index = m_wndToobarList.GetCurSel();
    if (m_pParentFrame->SendMessage(RXKTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(bar)) == 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    m_wndToobarList.DeleteString(static_cast<UINT>(index));
    // Moves to the first entry. If the list is now empty the call selects nothing, and the next
    // one clears m_pSelectedToolbar, so no pointer to the deleted bar remains.
    m_wndToobarList.SetCurSel(0);
    OnSelchangeToolbarList();
}
