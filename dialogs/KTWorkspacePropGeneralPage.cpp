/*
 * Edits the currency settings and previews them in the position list. FillPositions rebuilds that
 * list from the symbol and digits in the controls, not from the data object, so it can run while
 * the user is still editing: when the symbol loses the focus and when the digits change. An
 * entry's index is the position value itself, which is why the selection is stored directly.
 */
#include "dialogs/KTWorkspacePropGeneralPage.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTWorkspacePropDataObject.h"

#include "app/KTCurrencyFormat.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/DialogTypes.h"

IMPLEMENT_DYNAMIC(CKTWorkspacePropGeneralPage, CKTWorkspacePropBasePage)

BEGIN_MESSAGE_MAP(CKTWorkspacePropGeneralPage, CKTWorkspacePropBasePage)
ON_EN_KILLFOCUS(IDC_CURRENCY_SYMBOL, &CKTWorkspacePropGeneralPage::OnSymbolKillFocus)
END_MESSAGE_MAP()

namespace {

// It has eight decimals, more than the five digits the spin edit allows, so the sample has a
// further decimal to show at each setting.
constexpr double kSample = 1.23456789;
constexpr int kPositions = 4;

std::wstring TextOf(CVNControl& control) {
    CString text;
    control.GetText(text);
    return std::wstring(static_cast<const wchar_t*>(text));
}

} // namespace

CKTWorkspacePropGeneralPage::CKTWorkspacePropGeneralPage()
    : CKTWorkspacePropBasePage(IDD_WORKSPACE_GENERAL) {}

BOOL CKTWorkspacePropGeneralPage::OnInitDialog() {
    Bind(m_symbol, IDC_CURRENCY_SYMBOL);
    Bind(m_position, IDC_CURRENCY_POSITION);
    Bind(m_digits, IDC_DECIMAL_DIGITS);
    Bind(m_backPlanning, IDC_BACK_PLANNING);
    m_digits.SetRange(0, kMaximumDigits);
    m_digits.SetListener(this);
    // The box is hidden but still filled and read back, so the flag passes through the page
    // unchanged.
    m_backPlanning.Show(false);
    return CKTWorkspacePropBasePage::OnInitDialog();
}

BOOL CKTWorkspacePropGeneralPage::OnSetActive() {
    m_symbol.SetFocus();
    return CKTWorkspacePropBasePage::OnSetActive();
}

void CKTWorkspacePropGeneralPage::DataToControls() {
    CKTWorkspacePropDataObject* data = Data();
    if (data == nullptr)
        return;
    m_symbol.SetText(CString(data->GetCurrencySymbol().c_str()));
    m_digits.SetValue(data->GetDecimalDigits());
    m_backPlanning.SetCheck(data->GetBackPlanning() ? BST_CHECKED : BST_UNCHECKED);
    // The symbol and digits must already be in their controls, as FillPositions reads them there.
    // The selection is set afterwards because the rebuild only restores the list's earlier one.
    FillPositions();
    m_position.SetCurSel(data->GetCurrencyPosition());
}

void CKTWorkspacePropGeneralPage::FillPositions() {
    const int digits = m_digits.GetValue();
    const std::wstring symbol = TextOf(m_symbol);
    // Taken before ResetContent, which drops the selection. On the first fill nothing is selected
    // and the result is negative, so the first entry is chosen.
    const int selected = m_position.GetCurSel();
    m_position.ResetContent();
    for (int position = 0; position < kPositions; ++position)
        m_position.AddString(CString(FormatCurrency(kSample, symbol, position, digits).c_str()));
    m_position.SetCurSel(selected >= 0 ? selected : 0);
}

void CKTWorkspacePropGeneralPage::ControlsToData() {
    CKTWorkspacePropDataObject* data = Data();
    if (data == nullptr)
        return;
    data->SetCurrencySymbol(TextOf(m_symbol));
    data->SetCurrencyPosition(m_position.GetCurSel());
    data->SetDecimalDigits(m_digits.GetValue());
    data->SetBackPlanning(m_backPlanning.GetCheck() == BST_CHECKED);
}

void CKTWorkspacePropGeneralPage::OnSymbolKillFocus() {
    FillPositions();
}
