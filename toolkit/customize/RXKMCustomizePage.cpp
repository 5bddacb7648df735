/*
 * Links two list boxes and a description text. The sheet fills the category list, where each item
 * carries a pointer to its list of buttons; choosing a category fills the command list, whose
 * items carry the button pointers. Choosing a command records its button and shows its prompt. The
 * page owns none of these buttons, and a change of category clears the recorded one.
 */
#include "toolkit/customize/RXKMCustomizePage.h"

#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMToolbarCustomize.h"


BEGIN_MESSAGE_MAP(CRXKMCustomizePage, CPropertyPage)
ON_LBN_SELCHANGE(IDC_RXKBARRES_CATEGORY, &CRXKMCustomizePage::OnSelchangeCategory)
ON_LBN_SELCHANGE(IDC_RXKBARRES_USER_TOOLS, &CRXKMCustomizePage::OnSelchangeUserTools)
END_MESSAGE_MAP()

CRXKMCustomizePage::CRXKMCustomizePage() : CPropertyPage(IDD_RXKBARRES_PROPPAGE_COMMANDS) {}

CRXKMCustomizePage::~CRXKMCustomizePage() = default;

void CRXKMCustomizePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RXKBARRES_CATEGORY, m_wndCategory);
    DDX_Control(pDX, IDC_RXKBARRES_USER_TOOLS, m_wndTools);
    DDX_Text(pDX, IDC_RXKBARRES_BUTTON_DESCR, m_strButtonDescription);
}

BOOL CRXKMCustomizePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (auto* sheet = dynamic_cast<CRXKMToolbarCustomize*>(GetParent())) {
        sheet->FillCategoriesListBox(m_wndCategory);
    }
    m_wndCategory.SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE, so the command list has to be filled by a direct call.
    OnSelchangeCategory();
    return TRUE;
}

void CRXKMCustomizePage::OnSelchangeCategory() {
    BeginWaitCursor();
    m_wndTools.SetRedraw(FALSE);
    m_wndTools.ResetContent();
    m_strButtonDescription.Empty();
    // Cleared with the list, so that GetSelectedButton doesn't return a command that is no longer
    // shown.
    m_pSelButton = nullptr;
    UpdateData(FALSE);

    const int category = m_wndCategory.GetCurSel();
    if (category != LB_ERR) {
        CString name;
        m_wndCategory.GetText(category, name);
        const bool all = name == m_strAllCategory;
        const auto* buttons = static_cast<const CObList*>(m_wndCategory.GetItemDataPtr(category));
        // The names are matched to the buttons by position, so there must be one for each button
        // in the same order.
        const std::vector<CString> names = RXKMCommandListNames(*buttons, all);
        CRXKMCommandManager* commands = RXKMGetCommandManager();
        std::size_t next = 0;
        for (POSITION pos = buttons->GetHeadPosition(); pos != nullptr;) {
            auto* button = static_cast<CRXKMToolbarButton*>(buttons->GetNext(pos));
            // Marks buttons with a real command ID but no image, which is an image index below 0;
            // an ID of -1 is excluded.
            button->m_bUserButton =
                button->m_nID != UINT(-1) && commands->GetCommandImage(button->m_nID, FALSE) < 0;
            const CString& display = names[next++];
            int index = -1;
            // Only the category of all commands is sorted; others keep their list's order. With
            // Copy and Paste present, Cut compares below Paste and goes in at index 1. Equal names
            // go after those already there, and a name with none greater is left to AddString.
            if (all) {
                // Ordinal order: before the first name that compares greater.
                for (int i = 0; i < m_wndTools.GetCount() && index < 0; ++i) {
                    CString other;
                    m_wndTools.GetText(i, other);
                    if (display.Compare(other) < 0) {
                        index = m_wndTools.InsertString(i, display);
                    }
                }
            }
            if (index < 0) {
                index = m_wndTools.AddString(display);
            }
            m_wndTools.SetItemDataPtr(index, button);
        }
    }
    m_wndTools.SetRedraw(TRUE);
    // Turning redraw back on doesn't repaint what was added meanwhile.
    m_wndTools.Invalidate();
    EndWaitCursor();
}

void CRXKMCustomizePage::OnSelchangeUserTools() {
    m_pSelButton = m_wndTools.GetButton(m_wndTools.GetCurSel());
    m_strButtonDescription.Empty();
    if (m_pSelButton != nullptr) {
        // An ID of 0 has no command prompt to look up, so the button's own text is shown. Without
        // a sheet or a parent frame the description stays empty.
        if (m_pSelButton->m_nID == 0) {
            m_strButtonDescription = m_pSelButton->m_strText;
        } else if (auto* sheet = dynamic_cast<CRXKMToolbarCustomize*>(GetParent());
                   sheet != nullptr && sheet->GetParentFrame() != nullptr) {
            sheet->GetParentFrame()->GetMessageString(m_pSelButton->m_nID, m_strButtonDescription);
        }
    }
    UpdateData(FALSE);
}
