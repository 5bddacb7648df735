/*
 * Keeps six edit fields, a colour picker and a luminance bar on one colour, whichever of them the
 * user changes. A handler reads the changed control, works out the other values, writes them back
 * and announces the colour to the dialog and the first page. Writing an edit field raises its
 * change notice again, so m_bInUpdate and m_bIsReenter shut the edit handlers out while the code
 * itself writes. Until OnInitDialog sets m_bIsReady, the handlers for colour changes do nothing
 * and Setup only stores its colour.
 */
#include "toolkit/customize/ColorPage2.h"

#include "platform/afx/DataExchange.h"
#include "platform/controls/CommonControlTypes.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMColorDialog.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CColorPage2, CPropertyPage)
ON_EN_CHANGE(IDC_RXKBARRES_RED, &CColorPage2::OnRGBChanged)
ON_EN_CHANGE(IDC_RXKBARRES_GREEN, &CColorPage2::OnRGBChanged)
ON_EN_CHANGE(IDC_RXKBARRES_BLUE, &CColorPage2::OnRGBChanged)
ON_EN_CHANGE(IDC_RXKBARRES_HUE, &CColorPage2::OnHLSChanged)
ON_EN_CHANGE(IDC_RXKBARRES_LUMINANCE, &CColorPage2::OnHLSChanged)
ON_EN_CHANGE(IDC_RXKBARRES_SATURATION, &CColorPage2::OnHLSChanged)
ON_BN_CLICKED(IDC_RXKBARRES_LUMINANCEBAR, &CColorPage2::OnLuminance)
ON_BN_CLICKED(IDC_RXKBARRES_COLOR, &CColorPage2::OnColorPicker)
ON_BN_DOUBLECLICKED(IDC_RXKBARRES_COLOR, &CColorPage2::OnDoubleClickedColor)
END_MESSAGE_MAP()

namespace {

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. A component of 1.0 gives 255.5, which
// is cut to 255.
int ToNumber(double component) {
    return std::min(255, static_cast<int>(component * 255 + 0.5));
}

// Half a step is added, so 0 becomes about 0.002 and not 0, while 255 would give slightly more
// than 1 and is capped at 1.0.
double FromNumber(int value) {
    return std::min(1.0, (value + 0.5) / 255);
}

} // namespace

CColorPage2::CColorPage2() : CPropertyPage(IDD_RXKBARRES_COLOR_PAGE_TWO) {}

void CColorPage2::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    const std::pair<int, int*> fields[] = {
        {IDC_RXKBARRES_RED, &m_r},   {IDC_RXKBARRES_BLUE, &m_b},
        {IDC_RXKBARRES_GREEN, &m_g}, {IDC_RXKBARRES_LUMINANCE, &m_l},
        {IDC_RXKBARRES_HUE, &m_h},   {IDC_RXKBARRES_SATURATION, &m_s},
    };
    // The range check has to follow the transfer of the same field, because a failed check returns
    // the focus to the control handled last. Text that is no number or lies outside 0 to 255 makes
    // UpdateData return FALSE when reading.
    for (const auto& [id, value] : fields) {
        DDX_Text(pDX, id, *value);
        DDV_MinMaxInt(pDX, *value, 0, 255);
    }
}

BOOL CColorPage2::OnInitDialog() {
    // The base call transfers the numbers into the edit fields, which raises change notices that
    // must not be taken for typing.
    m_bInUpdate = TRUE;
    CPropertyPage::OnInitDialog();
    m_wndColorPicker.SubclassDlgItem(IDC_RXKBARRES_COLOR, this);
    m_wndLum.SubclassDlgItem(IDC_RXKBARRES_LUMINANCEBAR, this);
    m_wndColorPicker.SetKind(CRXKMColorPickerCtrl::PICKER);
    m_wndLum.SetKind(CRXKMColorPickerCtrl::LUMINANCE);
    if (m_pDialog != nullptr) {
        m_wndColorPicker.SetPalette(m_pDialog->GetPalette());
        m_wndLum.SetPalette(m_pDialog->GetPalette());
    }
    m_wndLum.SetLuminanceBarWidth(14);
    // The loop relies on the spin controls having consecutive identifiers from red to hue.
    for (int id = IDC_RXKBARRES_SPIN_RED; id <= IDC_RXKBARRES_SPIN_HUE; ++id) {
        SendDlgItemMessage(id, UDM_SETRANGE32, 0, 255);
    }
    m_bInUpdate = FALSE;
    // Setup returns early unless the page is ready, so the flag comes first. The colour shown is
    // the one a previous Setup call stored, or black if there was none.
    m_bIsReady = TRUE;
    Setup(GetRValue(m_colorStart), GetGValue(m_colorStart), GetBValue(m_colorStart));
    return TRUE;
}

void CColorPage2::Setup(BYTE r, BYTE g, BYTE b) {
    // Stored before the test, so that a colour given before the window exists is not lost.
    m_colorStart = RGB(r, g, b);
    if (GetSafeHwnd() == nullptr || !m_bIsReady) {
        return;
    }
    m_bInUpdate = TRUE;
    m_wndColorPicker.SetColor(m_colorStart);
    double hue = 0;
    double luminance = 0;
    double saturation = 0;
    // The components are read back from the picker, so the bar and the numbers follow what the
    // picker holds.
    m_wndColorPicker.GetHLS(&hue, &luminance, &saturation);
    m_wndLum.SetHLS(hue, luminance, saturation);
    m_r = r;
    m_g = g;
    m_b = b;
    SetHLSNumbers(hue, luminance, saturation);
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
}

void CColorPage2::SetHLSNumbers(double hue, double luminance, double saturation) {
    m_h = ToNumber(hue);
    m_l = ToNumber(luminance);
    m_s = ToNumber(saturation);
}

// Needs m_pDialog. Setup does not call this, since its colour comes from outside and would only be
// sent back.
void CColorPage2::Announce(COLORREF color) {
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageOne(GetRValue(color), GetGValue(color), GetBValue(color));
}

void CColorPage2::OnRGBChanged() {
    if (!m_bIsReady || m_bIsReenter || m_bInUpdate) {
        return;
    }
    m_bIsReenter = TRUE;
    // While a field is empty or out of range, nothing else on the page changes and no colour is
    // announced.
    if (UpdateData()) {
        const COLORREF color = RGB(m_r, m_g, m_b);
        Announce(color);
        double hue = 0;
        double luminance = 0;
        double saturation = 0;
        // Mind the order: saturation comes before luminance here, but after it in SetHLSNumbers
        // and SetHLS.
        CRXKMDrawManager::RgbToHls(color, &hue, &saturation, &luminance);
        SetHLSNumbers(hue, luminance, saturation);
        UpdateData(FALSE);
        m_wndColorPicker.SetHLS(hue, luminance, saturation);
        m_wndLum.SetHLS(hue, luminance, saturation);
    }
    m_bIsReenter = FALSE;
}

void CColorPage2::OnHLSChanged() {
    if (!m_bIsReady || m_bIsReenter || m_bInUpdate) {
        return;
    }
    m_bIsReenter = TRUE;
    if (UpdateData()) {
        const double hue = FromNumber(m_h);
        const double luminance = FromNumber(m_l);
        const double saturation = FromNumber(m_s);
        const COLORREF color = CRXKMDrawManager::HlsToRgb(hue, luminance, saturation);
        // Only red, green and blue are derived. The typed hue, luminance and saturation stay as
        // they are, so the field being edited does not change under the user.
        m_r = GetRValue(color);
        m_g = GetGValue(color);
        m_b = GetBValue(color);
        UpdateData(FALSE);
        Announce(color);
        m_wndColorPicker.SetHLS(hue, luminance, saturation);
        m_wndLum.SetHLS(hue, luminance, saturation);
    }
    m_bIsReenter = FALSE;
}

void CColorPage2::OnLuminance() {
    if (!m_bIsReady) {
        return;
    }
    // Only the luminance is a real value here, with -1 passed for hue and saturation; all three
    // are then read back from the picker.
    m_wndColorPicker.SetHLS(-1, m_wndLum.GetLuminance(), -1);
    double hue = 0;
    double luminance = 0;
    double saturation = 0;
    m_wndColorPicker.GetHLS(&hue, &luminance, &saturation);
    const COLORREF color = CRXKMDrawManager::HlsToRgb(hue, luminance, saturation);
    // UpdateData writes the fields one after another. Without the flag, the notice from the first
    // would run OnRGBChanged, which would read the old text of the others back over the new
    // members.
    m_bIsReenter = TRUE;
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    SetHLSNumbers(hue, luminance, saturation);
    UpdateData(FALSE);
    m_bIsReenter = FALSE;
    Announce(color);
}

void CColorPage2::OnColorPicker() {
    if (!m_bIsReady) {
        return;
    }
    double hue = 0;
    double luminance = 0;
    double saturation = 0;
    m_wndColorPicker.GetHLS(&hue, &luminance, &saturation);
    m_wndLum.SetHLS(hue, -1, saturation);
    // The colour is taken from the picker itself and not recalculated from the three components,
    // as OnLuminance does.
    const COLORREF color = m_wndColorPicker.GetColor();
    m_bIsReenter = TRUE;
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    SetHLSNumbers(hue, luminance, saturation);
    UpdateData(FALSE);
    m_bIsReenter = FALSE;
    Announce(color);
}

void CColorPage2::OnDoubleClickedColor() {
    m_pDialog->EndDialog(IDOK);
}
