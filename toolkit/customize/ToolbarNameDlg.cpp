/*
 * Keeps the OK button of the toolbar name dialog in step with the edit box, at the start and on
 * each edit.
 */
#include "toolkit/customize/ToolbarNameDlg.h"

#include "platform/afx/DataExchange.h"
#include "toolkit/bars/ToolkitRes.h"

BEGIN_MESSAGE_MAP(CToolbarNameDlg, CDialog)
ON_EN_UPDATE(IDC_RXKBARRES_TOOLBAR_NAME, &CToolbarNameDlg::OnUpdateToolbarName)
END_MESSAGE_MAP()

CToolbarNameDlg::CToolbarNameDlg(CWnd* pParent) : CDialog(IDD_RXKBARRES_TOOLBAR_NAME, pParent) {}

void CToolbarNameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RXKBARRES_TOOLBAR_NAME, m_strToolbarName);
}

BOOL CToolbarNameDlg::OnInitDialog() {
    // The base call fills the edit box from m_strToolbarName, so UpdateOk has to come after it.
    CDialog::OnInitDialog();
    UpdateOk();
    return TRUE;
}

void CToolbarNameDlg::OnUpdateToolbarName() {
    UpdateOk();
}

void CToolbarNameDlg::UpdateOk() {
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(GetDlgItem(IDC_RXKBARRES_TOOLBAR_NAME)->GetWindowTextLength() > 0);
    }
}
