/*
 * Runs each export's options dialog modally and copies the answers into the caller's choice only
 * after OK. On any other result the choice stays untouched and false is returned.
 */
#include "app/program/KTProgramExportDialogs.h"

#include "app/KTExportChoice.h"
#include "app/shell/KTDocument.h"
#include "exchange/KTExportXMLDlg.h"
#include "exchange/OutlineExportOptions.h"
#include "exchange/resources/ExchangeResource.h"

bool CKTProgramExportDialogs::ChooseXmlExport(CKTDocument& document, CKTExportChoice& choice) {
    CKTExportXMLDlg dialog(document.GetKernel(), IDD_EXPORT_XML);
    dialog.SetOptions(CKTExportXMLDlg::kShowIncludeSubprojects);
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    choice.project = dialog.GetProject();
    choice.includeSubprojects = dialog.GetIncludeSubprojects();
    return true;
}

bool CKTProgramExportDialogs::ChooseOutlineExport(CKTExportChoice& choice) {
    OutlineExportOptions options;
    if (options.DoModal() != IDOK) {
        return false;
    }
    // Any indent setting other than kSpace becomes a tab, so the choice holds exactly one
    // character per indent.
    choice.indent = options.m_indent == OutlineExportOptions::kSpace ? L" " : L"\t";
    choice.includeSubprojects = options.m_includeSubprojects;
    return true;
}
