/*
 * Carries the title, legend and page number choices between the page's controls and the print
 * settings. Load fills the controls and Save writes them back, both through the button lists, in
 * which a button's position is the mode's number. UpdateEnabling looks at the controls alone, so
 * it follows what is chosen on screen, not what was last saved.
 */
#include "app/shell/KTPSLegend.h"

#include "app/KTPrintSettings.h"
#include "app/shell/KTShellRes.h"

#include "platform/user/DialogTypes.h"

#include <cwchar>
#include <cwctype>

IMPLEMENT_DYNAMIC(CKTPSLegend, CKTPageSetupPage)

namespace {

// By title and legend mode: 0 none, 1 every page, 2 a page of its own.
constexpr auto kTitleButtons = {IDC_PS_TITLE_NONE, IDC_PS_TITLE_EVERY, IDC_PS_TITLE_PAGE};
constexpr auto kLegendButtons = {IDC_PS_LEGEND_NONE, IDC_PS_LEGEND_EVERY, IDC_PS_LEGEND_PAGE};

// A whole number above 0 in decimal digits alone; 0 for anything else.
long PageNumberOf(const CString& text) {
    const wchar_t* digits = text.GetString();
    if (digits[0] == L'\0')
        return 0;
    // Digits are taken from the left: "12" gives 1, then 1 * 10 + 2 = 12. A sign, space or point
    // ends it with 0, so "-3" and "1.5" are refused whole.
    long number = 0;
    for (const wchar_t* at = digits; *at != L'\0'; ++at) {
        if (!std::iswdigit(static_cast<wint_t>(*at)))
            return 0;
        number = number * 10 + (*at - L'0');
        if (number > 0x7FFFFFFF)
            return 0;
    }
    return number;
}

} // namespace

CKTPSLegend::CKTPSLegend(CKTPrintSettings* settings) : CKTPageSetupPage(IDD_PS_LEGEND, settings) {}

void CKTPSLegend::Load() {
    CheckIndex(kTitleButtons, m_settings->GetTitleMode());
    SetDlgItemText(IDC_PS_TITLE_TEXT, m_settings->GetTitleText());
    CheckIndex(kLegendButtons, m_settings->GetLegendMode());
    CheckDlgButton(IDC_PS_PAGE_NUMBERS,
                   m_settings->GetPrintPageNumbers() ? BST_CHECKED : BST_UNCHECKED);
    CString number;
    number.Format(L"%d", static_cast<int>(m_settings->GetFirstPageNumber()));
    SetDlgItemText(IDC_PS_FIRST_PAGE, number);
}

void CKTPSLegend::Save() {
    m_settings->SetTitleMode(CheckedIndex(kTitleButtons));
    CString text;
    GetDlgItemText(IDC_PS_TITLE_TEXT, text);
    // Stored under every title mode, so choosing no title does not drop the text.
    m_settings->SetTitleText(text.GetString());
    m_settings->SetLegendMode(CheckedIndex(kLegendButtons));
    m_settings->SetPrintPageNumbers(IsDlgButtonChecked(IDC_PS_PAGE_NUMBERS) == BST_CHECKED);
    CString number;
    GetDlgItemText(IDC_PS_FIRST_PAGE, number);
    // An empty, zero or non-numeric entry leaves the first page number as it was, without a
    // message.
    if (const long first = PageNumberOf(number); first > 0)
        m_settings->SetFirstPageNumber(first);
}

void CKTPSLegend::UpdateEnabling() {
    EnableItem(IDC_PS_TITLE_TEXT, IsDlgButtonChecked(IDC_PS_TITLE_NONE) != BST_CHECKED);
    EnableItem(IDC_PS_FIRST_PAGE, IsDlgButtonChecked(IDC_PS_PAGE_NUMBERS) == BST_CHECKED);
}
