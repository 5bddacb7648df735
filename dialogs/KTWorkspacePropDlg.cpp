/*
 * Joins the property sheet to the dialog manipulator. Both pages work on the same data object, and
 * Show commits it only when the sheet ends with IDOK, so cancelling writes nothing to the kernel.
 */
#include "dialogs/KTWorkspacePropDlg.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTWorkspacePropDataObject.h"

#include "platform/user/DialogTypes.h"

IMPLEMENT_DYNAMIC(CKTWorkspacePropDlg, CVNPropertySheet)

CKTWorkspacePropDlg::CKTWorkspacePropDlg()
    : CVNPropertySheet(LoadDialogText(IDS_WORKSPACE_PROPERTIES).c_str()) {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(&m_general);
    AddPage(&m_calendar);
}

void CKTWorkspacePropDlg::SetDataObject(CKTBaseDlgDataObject* dataObject) {
    // A data object of another type gives null here, which the pages' transfer methods check for.
    auto* data = dynamic_cast<CKTWorkspacePropDataObject*>(dataObject);
    m_general.SetDataObject(data);
    m_calendar.SetDataObject(data);
    CKTDialogManipulator::SetDataObject(dataObject);
}

void CKTWorkspacePropDlg::Show() {
    SetActivePage(0);
    if (DoModal() == IDOK)
        Commit();
}
