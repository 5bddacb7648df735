/*
 * Carries the print range and the scaling between the page's controls and the print settings.
 * OnInitDialog attaches the pickers and spin fields before the base class initialises, and
 * OnDestroy detaches them; the other methods need them attached. Save writes only what belongs to
 * the chosen buttons: dates or a range mode, page counts or fit mode 0.
 */
#include "app/shell/KTPSPage.h"

#include "app/KTPrintSettings.h"
#include "app/shell/KTShellRes.h"
#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CKTPSPage, CKTPageSetupPage)

BEGIN_MESSAGE_MAP(CKTPSPage, CKTPageSetupPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// By range mode: 0 grid columns only, 1 dates from and to, 2 all.
constexpr auto kRangeButtons = {IDC_PS_RANGE_COLUMNS, IDC_PS_RANGE_DATES, IDC_PS_RANGE_ALL};
// By fit mode.
constexpr auto kFitButtons = {IDC_PS_ACTUAL, IDC_PS_FIT};

} // namespace

CKTPSPage::CKTPSPage(CKTPrintSettings* settings) : CKTPageSetupPage(IDD_PS_PAGE, settings) {}

BOOL CKTPSPage::OnInitDialog() {
    m_from.Attach(GetDlgItemHwnd(this, IDC_PS_RANGE_FROM));
    m_to.Attach(GetDlgItemHwnd(this, IDC_PS_RANGE_TO));
    m_pagesWide.Attach(GetDlgItemHwnd(this, IDC_PS_PAGES_WIDE));
    m_pagesTall.Attach(GetDlgItemHwnd(this, IDC_PS_PAGES_TALL));
    // These limits do not depend on the settings, so they are set once here and Load only fills in
    // the counts.
    m_pagesWide.SetRange(1, kMaximumPages);
    m_pagesTall.SetRange(1, kMaximumPages);
    return CKTPageSetupPage::OnInitDialog();
}

void CKTPSPage::OnDestroy() {
    m_from.Detach();
    m_to.Detach();
    m_pagesWide.Detach();
    m_pagesTall.Detach();
    CKTPageSetupPage::OnDestroy();
}

void CKTPSPage::Load() {
    const int range = m_settings->GetRangeMode();
    CheckIndex(kRangeButtons, range);
    // Without dates of its own the pickers keep the day they start with.
    if (range == 1) {
        m_from.SetTime(m_settings->GetRangeStart());
        m_to.SetTime(m_settings->GetRangeEnd());
    }
    CheckIndex(kFitButtons, m_settings->GetFitMode());
    m_pagesWide.SetValue(m_settings->GetPagesWide());
    m_pagesTall.SetValue(m_settings->GetPagesTall());
}

void CKTPSPage::Save() {
    const int range = CheckedIndex(kRangeButtons);
    // With dates chosen, only the two dates are handed over and SetRangeMode is not called, so the
    // resulting mode rests with the date setters.
    if (range == 1) {
        m_settings->SetRangeStart(m_from.GetTime());
        m_settings->SetRangeEnd(m_to.GetTime());
    } else {
        m_settings->SetRangeMode(range);
    }
    // Position 1 is the fit button. As with the dates, the counts go over without a SetFitMode
    // call; otherwise mode 0 is set and no counts are written.
    if (CheckedIndex(kFitButtons) == 1) {
        m_settings->SetPagesWide(m_pagesWide.GetValue());
        m_settings->SetPagesTall(m_pagesTall.GetValue());
    } else {
        m_settings->SetFitMode(0);
    }
}

void CKTPSPage::UpdateEnabling() {
    const bool dates = IsDlgButtonChecked(IDC_PS_RANGE_DATES) == BST_CHECKED;
    m_from.Enable(dates);
    m_to.Enable(dates);
    const bool fit = IsDlgButtonChecked(IDC_PS_FIT) == BST_CHECKED;
    m_pagesWide.Enable(fit);
    m_pagesTall.Enable(fit);
}
