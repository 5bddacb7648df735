/*
 * Lists the views known to the mouse manager and lets the user bind a double-click command to
 * each. OnInitDialog fills both lists and selects the first view, and the resulting notification
 * displays that view's command. From then on m_iCurrViewId says which view the radio buttons and
 * the command list act on. ShowCommand brings the controls in line with a command id, while the
 * click handlers write to the manager, where id 0 means no command.
 */
#include "toolkit/customize/RXKMMousePage.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/ControlTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMMouseManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRXKMMousePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRXKMMousePage, CPropertyPage)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_RXKBARRES_VIEW_LIST, &CRXKMMousePage::OnItemChangedViews)
ON_BN_CLICKED(IDC_RXKBARRES_NO_DBLCLICK, &CRXKMMousePage::OnNoDblClick)
ON_BN_CLICKED(IDC_RXKBARRES_USE_DBLCLICK, &CRXKMMousePage::OnUseDblClick)
ON_LBN_SELCHANGE(IDC_RXKBARRES_DBLCLICK_COMMANDS, &CRXKMMousePage::OnSelchangeCommands)
END_MESSAGE_MAP()

CRXKMMousePage::CRXKMMousePage() : CPropertyPage(IDD_RXKBARRES_PROPPAGE_MOUSE) {}

// The description goes one way in practice: handlers set the member and call UpdateData(FALSE) to
// show it.
void CRXKMMousePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RXKBARRES_VIEW_LIST, m_wndListOfViews);
    DDX_Control(pDX, IDC_RXKBARRES_DBLCLICK_COMMANDS, m_wndListOfCommands);
    DDX_Text(pDX, IDC_RXKBARRES_MOUSE_DESCRIPTION, m_strCommandDescription);
}

BOOL CRXKMMousePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CRXKMMouseManager* manager = RXKMGetMouseManager();
    // Without a manager both lists stay empty, and the handlers check for null again before using
    // it.
    if (manager == nullptr) {
        return TRUE;
    }
    const CSize icon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    m_ViewsImages.Create(icon.cx, icon.cy, ILC_COLOR32 | ILC_MASK, 0, 1);
    m_wndListOfViews.SetImageList(&m_ViewsImages, LVSIL_SMALL);

    CStringList names;
    manager->GetViewNames(names);
    int widest = 0;
    {
        CClientDC dc(&m_wndListOfViews);
        // Text is measured in the list's own font, otherwise the column width would not fit the
        // names. The old font is selected back before the device context goes.
        CFont* oldFont = dc.SelectObject(m_wndListOfViews.GetFont());
        for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
            const CString name = names.GetNext(pos);
            const int viewId = manager->GetViewIdByName(name);
            // Stays -1, meaning no picture, when the view has no icon id or its icon cannot be
            // loaded.
            int image = -1;
            if (const UINT iconId = manager->GetViewIconId(viewId); iconId != 0) {
                if (HICON hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(iconId))) {
                    image = m_ViewsImages.Add(hIcon);
                }
            }
            // Ordinal order: before the first name that compares greater.
            int at = 0;
            const int count = m_wndListOfViews.GetItemCount();
            // With "Chart" and "Text" present, "Grid" passes "Chart", stops at "Text" and goes in
            // at 1. An equal name goes after the one already there.
            while (at < count && m_wndListOfViews.GetItemText(at, 0).Compare(name) <= 0) {
                ++at;
            }
            const int item = m_wndListOfViews.InsertItem(at, name, image);
            m_wndListOfViews.SetItemData(item, static_cast<DWORD_PTR>(viewId));
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name).cx));
        }
        dc.SelectObject(oldFont);
    }
    // Room for the longest name, the icon and a margin: a widest name of 80 pixels with a 16 pixel
    // icon gives 106.
    m_wndListOfViews.InsertColumn(0, L"", LVCFMT_LEFT, widest + icon.cx + 10);

    if (auto* sheet = DYNAMIC_DOWNCAST(CRXKMToolbarCustomize, GetParent())) {
        sheet->FillAllCommandsList(m_wndListOfCommands);
    }
    if (m_wndListOfViews.GetItemCount() > 0) {
        // Selecting the row raises LVN_ITEMCHANGED, which sets m_iCurrViewId and shows the
        // command. The command list must be filled by then, or the view's command would not be
        // found in it.
        m_wndListOfViews.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED,
                                      LVIS_SELECTED | LVIS_FOCUSED);
        m_wndListOfViews.EnsureVisible(0, FALSE);
    } else {
        // No row means no notification, so the "no command" state is set by hand.
        ShowCommand(0);
    }
    return TRUE;
}

// Gives an empty string when the main window is not a CFrameWnd.
CString CRXKMMousePage::MessageString(UINT uiCmd) const {
    CString text;
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) {
        frame->GetMessageString(uiCmd, text);
    }
    return text;
}

void CRXKMMousePage::EnableCommandList(BOOL bEnable) {
    m_wndListOfCommands.EnableWindow(bEnable);
    GetDlgItem(IDC_RXKBARRES_MOUSE_DESCRIPTION)->EnableWindow(bEnable);
}

// A nonzero command missing from the list still checks the "use" button and shows its description,
// but no row is selected.
void CRXKMMousePage::ShowCommand(UINT uiCmd) {
    int found = -1;
    if (uiCmd != 0) {
        for (int i = 0; i < m_wndListOfCommands.GetCount(); ++i) {
            if (m_wndListOfCommands.GetItemData(i) == uiCmd) {
                found = i;
                break;
            }
        }
    }
    const BOOL associated = uiCmd != 0;
    CheckRadioButton(IDC_RXKBARRES_NO_DBLCLICK, IDC_RXKBARRES_USE_DBLCLICK,
                     associated ? IDC_RXKBARRES_USE_DBLCLICK : IDC_RXKBARRES_NO_DBLCLICK);
    EnableCommandList(associated);
    // -1 clears the selection. SetCurSel sends no LBN_SELCHANGE, so displaying a command does not
    // write it back to the manager.
    m_wndListOfCommands.SetCurSel(found);
    if (found >= 0) {
        m_wndListOfCommands.SetTopIndex(found);
    }
    m_strCommandDescription = associated ? MessageString(uiCmd) : CString();
    UpdateData(FALSE);
}

void CRXKMMousePage::OnItemChangedViews(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    if ((change->uChanged & LVIF_STATE) == 0) {
        return;
    }
    CRXKMMouseManager* manager = RXKMGetMouseManager();
    // The selection is read afresh instead of taken from the notification, since one move can
    // raise several. While the old row is off and the new one not yet on, this gives -1 and no
    // command is shown.
    const int selected = m_wndListOfViews.GetNextItem(-1, LVNI_SELECTED);
    m_iCurrViewId = selected >= 0 ? static_cast<int>(m_wndListOfViews.GetItemData(selected)) : -1;
    ShowCommand(manager != nullptr && m_iCurrViewId >= 0
                    ? manager->GetViewDblClickCommand(m_iCurrViewId)
                    : 0);
}

void CRXKMMousePage::OnNoDblClick() {
    if (CRXKMMouseManager* manager = RXKMGetMouseManager(); manager && m_iCurrViewId >= 0) {
        manager->SetViewDblClickCommand(m_iCurrViewId, 0);
    }
    ShowCommand(0);
}

// The list is enabled first, so it opens up even when no view is selected and the beep follows.
// Any earlier command is cleared, so leaving the view without choosing one brings it back as "no
// command".
void CRXKMMousePage::OnUseDblClick() {
    EnableCommandList(TRUE);
    CRXKMMouseManager* manager = RXKMGetMouseManager();
    if (manager == nullptr || m_iCurrViewId < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Nothing runs until a command is chosen.
    manager->SetViewDblClickCommand(m_iCurrViewId, 0);
}

void CRXKMMousePage::OnSelchangeCommands() {
    CRXKMMouseManager* manager = RXKMGetMouseManager();
    if (manager == nullptr || m_iCurrViewId < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    const int selected = m_wndListOfCommands.GetCurSel();
    if (selected < 0) {
        return;
    }
    const auto uiCmd = static_cast<UINT>(m_wndListOfCommands.GetItemData(selected));
    // Stored at once under the current view. The radio button and the list already match the
    // choice, so the description alone is refreshed and ShowCommand is not needed.
    manager->SetViewDblClickCommand(m_iCurrViewId, uiCmd);
    m_strCommandDescription = MessageString(uiCmd);
    UpdateData(FALSE);
}
