/*
 * Exchanges the options between controls and members, on opening and again on OK.
 */
#include "tests/example/program/OptionsDialog.h"

#include "tests/example/program/resources/resource.h"

#include "platform/afx/DataExchange.h"

COptionsDialog::COptionsDialog() : CDialog(IDD_OPTIONS) {}

void COptionsDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_AUTHOR, m_author);
    // Each check follows the exchange of its own field, since a failed check returns the focus to
    // the control exchanged last.
    DDV_MaxChars(pDX, m_author, 40);
    DDX_Text(pDX, IDC_LINES, m_lines);
    DDV_MinMaxInt(pDX, m_lines, 10, 200);
    DDX_Radio(pDX, IDC_SMALL, m_size);
}
