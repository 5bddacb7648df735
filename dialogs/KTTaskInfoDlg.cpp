/*
 * Owns the four pages and runs them as one modal sheet. SetDataObject has to come before Show,
 * which picks the start page from the data object. While DoModal runs, the pages fill their
 * controls and, on OK, write them back; Show then commits the result.
 */
#include "dialogs/KTTaskInfoDlg.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTTaskDlgDataObject.h"
#include "dialogs/KTTaskGeneralPage.h"
#include "dialogs/KTTaskLinkPage.h"
#include "dialogs/KTTaskNotePage.h"
#include "dialogs/KTTaskResourcePage.h"

#include "platform/user/DialogTypes.h"

IMPLEMENT_DYNAMIC(CKTTaskInfoDlg, CVNPropertySheet)

CKTTaskInfoDlg::CKTTaskInfoDlg(IKTFormatManager* formatManager)
    : CVNPropertySheet(LoadDialogText(IDS_TASK_INFORMATION).c_str()),
      m_pages{new CKTTaskGeneralPage(formatManager), new CKTTaskResourcePage, new CKTTaskLinkPage,
              new CKTTaskNotePage} {
    // Removes the Apply button, so values are stored only by confirming the sheet.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    for (CKTTaskInfoDlgPage* page : m_pages)
        AddPage(page);
}

CKTTaskInfoDlg::~CKTTaskInfoDlg() {
    for (CKTTaskInfoDlgPage* page : m_pages)
        delete page;
}

void CKTTaskInfoDlg::SetDataObject(CKTBaseDlgDataObject* dataObject) {
    // If the object is of another type the cast gives null, and the pages then get null.
    auto* data = dynamic_cast<CKTTaskDlgDataObject*>(dataObject);
    for (CKTTaskInfoDlgPage* page : m_pages)
        page->SetDataObject(data);
    CKTDialogManipulator::SetDataObject(dataObject);
}

void CKTTaskInfoDlg::Show() {
    if (auto* data = dynamic_cast<CKTTaskDlgDataObject*>(GetDataObject()))
        SetActivePage(data->GetStartPage());
    const INT_PTR result = DoModal();
    for (CKTTaskInfoDlgPage* page : m_pages)
        page->DetachControls();
    // Any result other than IDOK skips the commit.
    if (result == IDOK)
        Commit();
}

void CKTTaskInfoDlg::ReleaseResources() {
    for (const TaskInfoPage page : {tipGeneral, tipResources, tipNotes, tipPredecessors})
        m_pages[page]->ReleaseResources();
}
