/*
 * Copies an indent choice and a subproject flag from the caller's options record into the
 * controls, and back again on OK. The record is held by reference, so it must outlive the dialog.
 */
#include "exchange/KTOutlineExportDlg.h"

#include "exchange/OutlineExportOptions.h"
#include "exchange/resources/ExchangeResource.h"
#include "platform/user/User.h"

CKTOutlineExportDlg::CKTOutlineExportDlg(OutlineExportOptions& options, CWnd* parent)
    : CVNDialog(IDD_EXPORT_OUTLINE, parent), m_options(options) {}

BOOL CKTOutlineExportDlg::OnInitDialog() {
    const BOOL result = CVNDialog::OnInitDialog();
    m_tabulation.Attach(::GetDlgItem(m_hWnd, IDC_INDENT_TAB));
    m_space.Attach(::GetDlgItem(m_hWnd, IDC_INDENT_SPACE));
    m_includeSubprojects.Attach(::GetDlgItem(m_hWnd, IDC_INCLUDE_SUBPROJECTS));
    // Any indent other than kSpace shows as tabulation, so exactly one of the two buttons starts
    // checked.
    const bool space = m_options.m_indent == OutlineExportOptions::kSpace;
    m_tabulation.SetCheck(space ? BST_UNCHECKED : BST_CHECKED);
    m_space.SetCheck(space ? BST_CHECKED : BST_UNCHECKED);
    m_includeSubprojects.SetCheck(m_options.m_includeSubprojects ? BST_CHECKED : BST_UNCHECKED);
    return result;
}

void CKTOutlineExportDlg::OnOK() {
    // With neither button checked the indent stays as it was.
    if (m_tabulation.GetCheck() != 0) {
        m_options.m_indent = OutlineExportOptions::kTabulation;
    } else if (m_space.GetCheck() != 0) {
        m_options.m_indent = OutlineExportOptions::kSpace;
    }
    m_options.m_includeSubprojects = m_includeSubprojects.GetCheck() != 0;
    CVNDialog::OnOK();
}
