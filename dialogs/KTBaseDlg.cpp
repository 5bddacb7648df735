/*
 * Runs a modal session: Show() enters DoModal, during which OnInitDialog binds the controls before
 * filling them and OnOK validates before committing.
 */
#include "dialogs/KTBaseDlg.h"

#include "framework/FrameworkMessageBox.h"

IMPLEMENT_DYNAMIC(CKTBaseDlg, CVNDialog)

CKTBaseDlg::CKTBaseDlg(UINT templateId, CWnd* parent) : CVNDialog(templateId, parent) {}

BOOL CKTBaseDlg::OnInitDialog() {
    AttachControls();
    DataToControls();
    return TRUE;
}

void CKTBaseDlg::Show() {
    DoModal();
    // Reached after OK and Cancel alike, once the modal loop has ended.
    DetachControls();
}

void CKTBaseDlg::OnOK() {
    std::wstring error;
    if (Validate(error)) {
        Commit();
        CVNDialog::OnOK();
    } else if (!error.empty()) {
        FrameworkMessageBox(error.c_str(), MB_OK, nullptr, nullptr);
    }
}
