/*
 * Builds one dialog per record and shows it modally on each call.
 */
#include "exchange/OutlineExportOptions.h"

#include "exchange/KTOutlineExportDlg.h"

OutlineExportOptions::OutlineExportOptions(CWnd* parent)
    : m_dialog(std::make_unique<CKTOutlineExportDlg>(*this, parent)) {}

// Defined here because unique_ptr needs the dialog's complete type to delete it.
OutlineExportOptions::~OutlineExportOptions() = default;

INT_PTR OutlineExportOptions::DoModal() {
    return m_dialog->DoModal();
}
