/*
 * Exchanges each page's members with its controls in both directions and checks the author's
 * length and the grid spacing.
 */
#include "tests/example/program/PropertiesSheet.h"

#include "tests/example/program/resources/resource.h"

#include "platform/afx/DataExchange.h"

CGeneralPage::CGeneralPage() : CPropertyPage(IDD_PAGE_GENERAL) {}

void CGeneralPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_AUTHOR, m_author);
    DDV_MaxChars(pDX, m_author, 40);
}

CDrawingPage::CDrawingPage() : CPropertyPage(IDD_PAGE_DRAWING) {}

void CDrawingPage::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_SPACING, m_spacing);
    // This must directly follow the spacing's exchange, so that a failure points at that control.
    DDV_MinMaxInt(pDX, m_spacing, 2, 50);
}
