/*
 * Joins two colour pickers to the dialog and keeps them showing the same colour. A click in one
 * picker makes its colour the dialog's new colour, passes it to the second page and copies it to
 * the other picker. The click handlers use m_pDialog directly, so it has to be set before the user
 * can click.
 */
#include "toolkit/customize/ColorPage1.h"

#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMColorDialog.h"

BEGIN_MESSAGE_MAP(CColorPage1, CPropertyPage)
ON_BN_CLICKED(IDC_RXKBARRES_HEXBAR, &CColorPage1::OnHexColor)
ON_BN_CLICKED(IDC_RXKBARRES_GRAYSCALEBAR, &CColorPage1::OnGreyscale)
ON_BN_DOUBLECLICKED(IDC_RXKBARRES_HEXBAR, &CColorPage1::OnDoubleClicked)
ON_BN_DOUBLECLICKED(IDC_RXKBARRES_GRAYSCALEBAR, &CColorPage1::OnDoubleClicked)
END_MESSAGE_MAP()

CColorPage1::CColorPage1() : CPropertyPage(IDD_RXKBARRES_COLOR_PAGE_ONE) {}

BOOL CColorPage1::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_hexpicker.SubclassDlgItem(IDC_RXKBARRES_HEXBAR, this);
    m_hexpicker_greyscale.SubclassDlgItem(IDC_RXKBARRES_GRAYSCALEBAR, this);
    m_hexpicker.SetKind(CRXKMColorPickerCtrl::HEX);
    m_hexpicker_greyscale.SetKind(CRXKMColorPickerCtrl::HEX_GREYSCALE);
    // Without a dialog the pickers get neither a palette nor a starting colour.
    if (m_pDialog != nullptr) {
        m_hexpicker.SetPalette(m_pDialog->GetPalette());
        m_hexpicker_greyscale.SetPalette(m_pDialog->GetPalette());
        SetColor(m_pDialog->GetColor());
    }
    return TRUE;
}

void CColorPage1::SetColor(COLORREF color) {
    m_hexpicker.SetColor(color);
    m_hexpicker_greyscale.SetColor(color);
}

void CColorPage1::OnHexColor() {
    const COLORREF color = m_hexpicker.GetColor();
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageTwo(GetRValue(color), GetGValue(color), GetBValue(color));
    // Only the other picker needs the colour, as the clicked one is where it came from.
    m_hexpicker_greyscale.SetColor(color);
}

void CColorPage1::OnGreyscale() {
    const COLORREF color = m_hexpicker_greyscale.GetColor();
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPageTwo(GetRValue(color), GetGValue(color), GetBValue(color));
    m_hexpicker.SetColor(color);
}

void CColorPage1::OnDoubleClicked() {
    // The dialog is closed as a whole, not just this page.
    m_pDialog->EndDialog(IDOK);
}
