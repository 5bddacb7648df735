/*
 * Gives the wizard's pages their common life cycle and the grid pages their list of checkable
 * rows. Creating a page's window attaches its controls, marks it initialised and loads its item;
 * destroying the window undoes the first two, so the sheet can tell which pages have controls to
 * read. Next checks just the current page, while Finish goes to the sheet, which checks every
 * initialised one. In the grid, row 0 is the header and the data rows start at 1.
 */
#include "dialogs/KTReportPropertyDlgPage.h"

#include "dialogs/KTCheckListGrid.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTReportPropertyDlg.h"
#include "dialogs/KTReportPropertyDlgDataObject.h"
#include "dialogs/ReportDialogsRes.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridPane.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/DialogApi.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CKTReportPropertyDlgPage, CVNPropertyPage)

BEGIN_MESSAGE_MAP(CKTReportPropertyDlgPage, CVNPropertyPage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKTReportPropertyDlgPage::CKTReportPropertyDlgPage(UINT templateId, CKTReportPropertyDlg* sheet)
    : CVNPropertyPage(templateId), m_sheet(sheet) {}

BOOL CKTReportPropertyDlgPage::OnInitDialog() {
    CVNPropertyPage::OnInitDialog();
    // DataToPage writes to the controls, so they must be attached first.
    AttachControls();
    m_initialised = true;
    DataToPage();
    return TRUE;
}

void CKTReportPropertyDlgPage::OnDestroy() {
    // Controls are released while the window is still being torn down, and clearing the flag makes
    // the sheet skip this page from then on.
    DetachControls();
    m_initialised = false;
    CVNPropertyPage::OnDestroy();
}

BOOL CKTReportPropertyDlgPage::OnSetActive() {
    CPropertySheet* sheet = GetParentSheet();
    if (sheet != nullptr) {
        const int index = sheet->GetPageIndex(this);
        // Of three pages, index 0 gets Next alone, index 1 Back and Next, index 2 Back and Finish.
        // A single page is first and last at once and gets Finish alone.
        const bool last = index == sheet->GetPageCount() - 1;
        sheet->SetWizardButtons((index > 0 ? PSWIZB_BACK : 0) |
                                (last ? PSWIZB_FINISH : PSWIZB_NEXT));
    }
    return CVNPropertyPage::OnSetActive();
}

LRESULT CKTReportPropertyDlgPage::OnWizardNext() {
    // -1 holds the wizard on this page; 0 lets it move to the next.
    return CheckPage() ? 0 : -1;
}

BOOL CKTReportPropertyDlgPage::OnWizardFinish() {
    return m_sheet->Finish() ? TRUE : FALSE;
}

CKTReportParamDOItem* CKTReportPropertyDlgPage::GetItem() const {
    // Looked up on each call and not kept, because a reload clears the items and would leave a
    // stored pointer dangling.
    return m_data != nullptr ? m_data->FindItem(GetKind()) : nullptr;
}

bool CKTReportPropertyDlgPage::IsButtonChecked(int id) {
    return ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED;
}

void CKTReportPropertyDlgPage::CheckButton(int id, bool checked) {
    ::CheckDlgButton(GetSafeHwnd(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// ---- Grid pages

IMPLEMENT_DYNAMIC(CKTReportPropertyDlgGridPage, CKTReportPropertyDlgPage)

CKTReportPropertyDlgGridPage::CKTReportPropertyDlgGridPage(UINT templateId,
                                                           CKTReportPropertyDlg* sheet)
    : CKTReportPropertyDlgPage(templateId, sheet) {}

// Defined here because deleting the pane through its unique_ptr needs the complete CKTGridPane,
// which the header only declares.
CKTReportPropertyDlgGridPage::~CKTReportPropertyDlgGridPage() = default;

CKTGridCross* CKTReportPropertyDlgGridPage::GetGrid() const {
    return m_pane != nullptr ? m_pane->GetGrid() : nullptr;
}

void CKTReportPropertyDlgGridPage::AttachControls() {
    m_pane = std::make_unique<CKTGridPane>();
    // A pane that could not be created is dropped, so GetGrid answers null and loading and storing
    // pass over the grid.
    if (m_pane->Create(this, GetGridPlaceholderId()) == nullptr) {
        m_pane.reset();
        return;
    }
    SetupGrid();
}

void CKTReportPropertyDlgGridPage::DetachControls() {
    // The page is the grid's listener, so it signs off before the pane goes and hears nothing
    // during the teardown.
    if (CKTGridCross* grid = GetGrid())
        grid->SetEventsListener(nullptr);
    m_pane.reset();
}

void CKTReportPropertyDlgGridPage::SetupGrid() {
    SetupCheckListGrid(*GetGrid(), L"", LoadDialogText(IDS_REPORT_NAME_COLUMN), this);
}

void CKTReportPropertyDlgGridPage::OnCellCheckChanging(CKTGridCross*, int, int column,
                                                       bool oldState, bool& newState) {
    // Setting newState back to true cancels the change. The row being cleared still counts as
    // checked here: with two checked rows the count is 2 and the change passes, with one it is 1
    // and is refused.
    if (column == GetCheckColumn() && oldState && !newState && CheckedCount() <= 1)
        newState = true;
}

void CKTReportPropertyDlgGridPage::ClearRows() {
    if (CKTGridCross* grid = GetGrid())
        while (grid->GetRowCount() > 1)
            grid->DeleteRow(grid->GetRowCount() - 1);
}

int CKTReportPropertyDlgGridPage::AddRow(bool checked, const std::wstring& name, int data) {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return -1;
    const int row = grid->AppendRow();
    grid->GetCell(row, GetCheckColumn())->SetChecked(checked);
    grid->SetCellText(row, 1, name);
    // The row's data is the value itself, not a pointer to it.
    grid->GetRow(row)->SetItem(reinterpret_cast<void*>(static_cast<std::intptr_t>(data)));
    return row;
}

bool CKTReportPropertyDlgGridPage::IsRowChecked(int row) const {
    // Needs an existing grid; callers test GetGrid first.
    return GetGrid()->GetCell(row, GetCheckColumn())->IsChecked();
}

int CKTReportPropertyDlgGridPage::RowData(int row) const {
    // Undoes the packing in AddRow: an id of 42 stored there as a pointer-sized value comes back
    // as 42. The slot must never be followed as a pointer.
    return static_cast<int>(reinterpret_cast<std::intptr_t>(GetGrid()->GetRow(row)->GetItem()));
}

int CKTReportPropertyDlgGridPage::CheckedCount() const {
    CKTGridCross* grid = GetGrid();
    int count = 0;
    // Without a grid the loop does not start and the count is 0.
    for (int row = 1; grid != nullptr && row < grid->GetRowCount(); ++row)
        count += IsRowChecked(row) ? 1 : 0;
    return count;
}

void CKTReportPropertyDlgGridPage::CheckAll() {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return;
    for (int row = 1; row < grid->GetRowCount(); ++row)
        grid->GetCell(row, GetCheckColumn())->SetChecked(true);
    grid->InvalidateRect(nullptr);
}
