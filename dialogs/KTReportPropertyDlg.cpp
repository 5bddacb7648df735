/*
 * Creates one page per parameter kind up front and owns them all, while each load of data decides
 * which ones the sheet shows and in what order. SetDataObject gives the data to the pages,
 * DataToControls rebuilds the page list from the data's items, and Show runs the sheet modally if
 * it has a page. A page's Finish button comes back to Finish here, which checks the pages, marks
 * the data object and commits.
 */
#include "dialogs/KTReportPropertyDlg.h"

#include "dialogs/KTDialogText.h"
#include "dialogs/KTReportPropertyDlgDataObject.h"
#include "dialogs/KTReportPropertyPages.h"
#include "dialogs/ReportDialogsRes.h"

#include "reports/KTRParam.h"

IMPLEMENT_DYNAMIC(CKTReportPropertyDlg, CVNPropertySheet)

CKTReportPropertyDlg::CKTReportPropertyDlg(CWnd* parent)
    : CVNPropertySheet(LoadDialogText(IDS_REPORT_PROPERTY).c_str(), parent) {
    SetWizardMode();
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    m_pages[kParamDatePeriod] = std::make_unique<CKTReportPropertyPageDatePeriod>(this);
    m_pages[kParamProjects] = std::make_unique<CKTReportPropertyPageProjects>(this);
    m_pages[kParamResources] = std::make_unique<CKTReportPropertyPageResources>(this);
    m_pages[kParamColums] = std::make_unique<CKTReportPropertyPageColumns>(this);
    m_pages[kParamTimeInterval] = std::make_unique<CKTReportPropertyPageTimeInterval>(this);
    m_pages[kParamLevelTasks] = std::make_unique<CKTReportPropertyPageLevelTasks>(this);
}

CKTReportPropertyDlg::~CKTReportPropertyDlg() {
    // The pages belong to m_pages, which is destroyed before the base sheet, so the sheet must let
    // go of them while they still exist.
    while (GetPageCount() > 0)
        RemovePage(0);
}

CKTReportPropertyDlgPage* CKTReportPropertyDlg::GetPageOfKind(int kind) const {
    const auto found = m_pages.find(kind);
    return found != m_pages.end() ? found->second.get() : nullptr;
}

void CKTReportPropertyDlg::SetDataObject(CKTBaseDlgDataObject* dataObject) {
    for (auto& [kind, page] : m_pages)
        page->SetDataObject(static_cast<CKTReportPropertyDlgDataObject*>(dataObject));
    CKTDialogManipulator::SetDataObject(dataObject);
}

void CKTReportPropertyDlg::DataToControls() {
    // Emptying first keeps a second load from adding a page twice. With no data object the sheet
    // stays empty, and Show then opens nothing.
    while (CVNPropertySheet::GetPageCount() > 0)
        RemovePage(0);
    auto* data = static_cast<CKTReportPropertyDlgDataObject*>(GetDataObject());
    if (data == nullptr)
        return;
    // The item order sets the wizard order, not the key order of m_pages: items for projects, then
    // period, give those pages index 0 and 1.
    for (const auto& [kind, item] : data->GetItems())
        if (CKTReportPropertyDlgPage* page = GetPageOfKind(kind))
            AddPage(page);
}

void CKTReportPropertyDlg::ControlsToData() {
    // A page without a window has no controls to read, so its item keeps the loaded values.
    for (auto& [kind, page] : m_pages)
        if (page->IsInitialised())
            page->PageToData();
}

void CKTReportPropertyDlg::Show() {
    if (CVNPropertySheet::GetPageCount() == 0)
        return;
    SetActivePage(0);
    DoModal();
}

void CKTReportPropertyDlg::ReleaseResources() {
    for (auto& [kind, page] : m_pages)
        page->ReleaseHook();
}

bool CKTReportPropertyDlg::Finish() {
    // The checks all come before the data object is touched, so a refusal leaves it unmarked. They
    // run in the order of the kind numbers and stop at the first refusal.
    for (auto& [kind, page] : m_pages)
        if (page->IsInitialised() && !page->CheckPage())
            return false;
    if (auto* data = static_cast<CKTReportPropertyDlgDataObject*>(GetDataObject())) {
        data->SetAccepted(true);
        data->SetChanged();
    }
    Commit();
    return true;
}
