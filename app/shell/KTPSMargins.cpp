/*
 * Shows the margins and the border width in spin fields and converts between their units and the
 * settings' own. OnInitDialog ties the field members to the dialog's controls and OnDestroy unties
 * them, so Load and Save need to run between the two. Load divides by the same factors that Save
 * multiplies by, and they must change together.
 */
#include "app/shell/KTPSMargins.h"

#include "app/KTPrintSettings.h"
#include "app/shell/KTShellRes.h"
#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CKTPSMargins, CKTPageSetupPage)

BEGIN_MESSAGE_MAP(CKTPSMargins, CKTPageSetupPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// By border mode: 0 none, 1 every page, 2 outer pages.
constexpr auto kBorderButtons = {IDC_PS_BORDER_NONE, IDC_PS_BORDER_EVERY, IDC_PS_BORDER_OUTER};

// Margins show in centimetres, the border's width in millimetres; the settings hold tenths of
// a millimetre.
constexpr double kCentimetre = 100.0;
constexpr double kMillimetre = 10.0;

} // namespace

CKTPSMargins::CKTPSMargins(CKTPrintSettings* settings)
    : CKTPageSetupPage(IDD_PS_MARGINS, settings) {}

BOOL CKTPSMargins::OnInitDialog() {
    const std::pair<CVNFloatingSpinEditControl*, int> fields[] = {
        {&m_left, IDC_PS_LEFT},
        {&m_top, IDC_PS_TOP},
        {&m_right, IDC_PS_RIGHT},
        {&m_bottom, IDC_PS_BOTTOM},
        {&m_borderWidth, IDC_PS_BORDER_WIDTH}};
    for (const auto& [field, id] : fields) {
        field->Attach(GetDlgItemHwnd(this, id));
        // One step is 1 mm for a margin (0.1 * 100 = 10 tenths) and 0.1 mm for the border (0.1 *
        // 10 = 1 tenth).
        field->SetStep(0.1);
        field->SetPrecision(1);
    }
    // Called last, so whatever the base class runs finds the fields attached.
    return CKTPageSetupPage::OnInitDialog();
}

void CKTPSMargins::OnDestroy() {
    // The control windows still exist here, as a parent gets WM_DESTROY before its children.
    for (CVNFloatingSpinEditControl* field : {&m_left, &m_top, &m_right, &m_bottom, &m_borderWidth})
        field->Detach();
    CKTPageSetupPage::OnDestroy();
}

void CKTPSMargins::Load() {
    double width = 0.0;
    double height = 0.0;
    m_settings->GetPaperSize(width, height);
    // Ranges go in before the values, so each value meets the limits of the current paper. A sheet
    // of 2100 by 2970 gives 0 to 21.0 cm across, 0 to 29.7 cm down and a border of up to 297 mm.
    m_left.SetDoubleRange(0.0, width / kCentimetre);
    m_right.SetDoubleRange(0.0, width / kCentimetre);
    m_top.SetDoubleRange(0.0, height / kCentimetre);
    m_bottom.SetDoubleRange(0.0, height / kCentimetre);
    m_borderWidth.SetDoubleRange(0.0, std::max(width, height) / kMillimetre);
    m_left.SetDoubleValue(m_settings->GetLeftMargin() / kCentimetre);
    m_top.SetDoubleValue(m_settings->GetTopMargin() / kCentimetre);
    m_right.SetDoubleValue(m_settings->GetRightMargin() / kCentimetre);
    m_bottom.SetDoubleValue(m_settings->GetBottomMargin() / kCentimetre);
    CheckIndex(kBorderButtons, m_settings->GetBorderMode());
    m_borderWidth.SetDoubleValue(m_settings->GetBorderWidth() / kMillimetre);
}

void CKTPSMargins::Save() {
    m_settings->SetLeftMargin(m_left.GetDoubleValue() * kCentimetre);
    m_settings->SetTopMargin(m_top.GetDoubleValue() * kCentimetre);
    m_settings->SetRightMargin(m_right.GetDoubleValue() * kCentimetre);
    m_settings->SetBottomMargin(m_bottom.GetDoubleValue() * kCentimetre);
    m_settings->SetBorderMode(CheckedIndex(kBorderButtons));
    m_settings->SetBorderWidth(m_borderWidth.GetDoubleValue() * kMillimetre);
}

void CKTPSMargins::UpdateEnabling() {
    m_borderWidth.Enable(IsDlgButtonChecked(IDC_PS_BORDER_NONE) != BST_CHECKED);
}
