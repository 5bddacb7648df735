/*
 * Moves values between the six parameter items and the controls of their pages. Each page names
 * its kind, and ItemAs turns that into the item of the expected class, or null, in which case
 * nothing is stored. Columns, projects and resources are grid rows whose data leads back to the
 * column or object; the interval and level pages use a radio button's position as the value; the
 * period page holds two date pickers. Loading happens when a page's window is created, storing
 * when the sheet calls PageToData.
 */
#include "dialogs/KTReportPropertyPages.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTReportParamDOItems.h"
#include "dialogs/ReportDialogsRes.h"

#include "reports/KTRParam.h"

#include "grid/KTGridCross.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/DialogTypes.h"
#include "platform/user/User.h"

// ---- Columns

CKTReportPropertyPageColumns::CKTReportPropertyPageColumns(CKTReportPropertyDlg* sheet)
    : CKTReportPropertyDlgGridPage(IDD_REPORT_COLUMNS, sheet) {}

int CKTReportPropertyPageColumns::GetKind() const {
    return kParamColums;
}

UINT CKTReportPropertyPageColumns::GetGridPlaceholderId() const {
    return IDC_REPORT_COLUMNS_GRID;
}

void CKTReportPropertyPageColumns::AttachControls() {
    CKTReportPropertyDlgGridPage::AttachControls();
    m_sort.Attach(GetDlgItemHwnd(this, IDC_REPORT_SORT));
}

void CKTReportPropertyPageColumns::DetachControls() {
    // Taken down in the reverse order of AttachControls.
    m_sort.Detach();
    CKTReportPropertyDlgGridPage::DetachControls();
}

void CKTReportPropertyPageColumns::DataToPage() {
    auto* item = ItemAs<CKTReportParamDOColumns>();
    if (item == nullptr || GetGrid() == nullptr)
        return;
    // Rows and sort entries of an earlier load go first, or a reload would list the columns twice.
    ClearRows();
    m_sort.ResetContent();
    // The dashes stand for no sort column and carry -1. They are selected up front, so they stay
    // selected when no sortable column matches the item's sort column.
    m_sort.SetItemData(m_sort.AddString(CString(L"-----")), static_cast<DWORD>(-1));
    m_sort.SetCurSel(0);
    const auto& columns = item->GetColumns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        // The row remembers the column's index, by which PageToData sets the visibility.
        AddRow(columns[i].visible, columns[i].name, i);
        if (!columns[i].sortable)
            continue;
        const int entry = m_sort.AddString(CString(columns[i].name.c_str()));
        // Columns that cannot be sorted are left out, so an entry's position is not the column's
        // index. With columns 0 and 2 sortable and 1 not, the entries after the dashes carry 0 and
        // 2.
        m_sort.SetItemData(entry, static_cast<DWORD>(i));
        if (i == item->GetSortColumn())
            m_sort.SetCurSel(entry);
    }
    CheckButton(IDC_REPORT_DESCENDING, item->IsDescending());
}

void CKTReportPropertyPageColumns::PageToData() {
    auto* item = ItemAs<CKTReportParamDOColumns>();
    CKTGridCross* grid = GetGrid();
    if (item == nullptr || grid == nullptr)
        return;
    for (int row = 1; row < grid->GetRowCount(); ++row)
        item->SetVisible(RowData(row), IsRowChecked(row));
    const int selected = m_sort.GetCurSel();
    // The entry's data gives the column, not its position. No selection is stored as -1, the same
    // as the dashes.
    item->SetSortColumn(selected >= 0 ? m_sort.GetItemData(selected) : -1);
    item->SetDescending(IsButtonChecked(IDC_REPORT_DESCENDING));
}

// ---- Projects and resources

IMPLEMENT_DYNAMIC(CKTReportPropertyObjectPage, CKTReportPropertyDlgGridPage)

BEGIN_MESSAGE_MAP(CKTReportPropertyObjectPage, CKTReportPropertyDlgGridPage)
ON_BN_CLICKED(IDC_REPORT_SELECT_ALL, &CKTReportPropertyObjectPage::OnSelectAll)
END_MESSAGE_MAP()

void CKTReportPropertyObjectPage::DataToPage() {
    auto* item = ItemAs<CKTReportParamDOObjSelectItem>();
    if (item == nullptr || GetGrid() == nullptr)
        return;
    ClearRows();
    // Rows carry the object's id, so the selection read back does not depend on row positions.
    for (const ReportObjectEntry& entry : item->GetEntries())
        AddRow(item->IsSelected(entry.id), entry.name, entry.id);
}

void CKTReportPropertyObjectPage::PageToData() {
    auto* item = ItemAs<CKTReportParamDOObjSelectItem>();
    CKTGridCross* grid = GetGrid();
    if (item == nullptr || grid == nullptr)
        return;
    // The selection is replaced as a whole: rows with ids 4, 7 and 9, of which the first and last
    // are checked, give 4 and 9.
    std::vector<int> selected;
    for (int row = 1; row < grid->GetRowCount(); ++row)
        if (IsRowChecked(row))
            selected.push_back(RowData(row));
    item->SetSelected(selected);
}

BOOL CKTReportPropertyObjectPage::OnSetActive() {
    // The grid refuses to clear the last check but cannot help a page that was loaded with none,
    // so that case is settled when the page is shown. The item itself changes only when PageToData
    // runs.
    if (CheckedCount() == 0)
        CheckAll();
    return CKTReportPropertyDlgGridPage::OnSetActive();
}

void CKTReportPropertyObjectPage::OnSelectAll() {
    CheckAll();
}

CKTReportPropertyPageProjects::CKTReportPropertyPageProjects(CKTReportPropertyDlg* sheet)
    : CKTReportPropertyObjectPage(IDD_REPORT_PROJECTS, sheet) {}

int CKTReportPropertyPageProjects::GetKind() const {
    return kParamProjects;
}

UINT CKTReportPropertyPageProjects::GetGridPlaceholderId() const {
    return IDC_REPORT_PROJECTS_GRID;
}

void CKTReportPropertyPageProjects::DataToPage() {
    CKTReportPropertyObjectPage::DataToPage();
    auto* item = ItemAs<CKTReportParamDOProjects>();
    // For a report that does not offer dividing, the check box is neither shown nor set here.
    if (item == nullptr || !item->IsDivideOffered())
        return;
    if (HWND divide = GetDlgItemHwnd(this, IDC_REPORT_DIVIDE))
        ::ShowWindow(divide, SW_SHOW);
    // The item keeps the opposite of what the box shows: undivided false checks the box, and
    // PageToData inverts it again.
    CheckButton(IDC_REPORT_DIVIDE, !item->IsUndivided());
}

void CKTReportPropertyPageProjects::PageToData() {
    CKTReportPropertyObjectPage::PageToData();
    auto* item = ItemAs<CKTReportParamDOProjects>();
    // The same test as in DataToPage; a box that was never set from the item must not overwrite
    // its flag.
    if (item != nullptr && item->IsDivideOffered())
        item->SetUndivided(!IsButtonChecked(IDC_REPORT_DIVIDE));
}

CKTReportPropertyPageResources::CKTReportPropertyPageResources(CKTReportPropertyDlg* sheet)
    : CKTReportPropertyObjectPage(IDD_REPORT_RESOURCES, sheet) {}

int CKTReportPropertyPageResources::GetKind() const {
    return kParamResources;
}

UINT CKTReportPropertyPageResources::GetGridPlaceholderId() const {
    return IDC_REPORT_RESOURCES_GRID;
}

// ---- Date period

CKTReportPropertyPageDatePeriod::CKTReportPropertyPageDatePeriod(CKTReportPropertyDlg* sheet)
    : CKTReportPropertyDlgPage(IDD_REPORT_PERIOD, sheet) {}

int CKTReportPropertyPageDatePeriod::GetKind() const {
    return kParamDatePeriod;
}

void CKTReportPropertyPageDatePeriod::AttachControls() {
    m_begin.Attach(GetDlgItemHwnd(this, IDC_REPORT_BEGIN));
    m_end.Attach(GetDlgItemHwnd(this, IDC_REPORT_END));
}

void CKTReportPropertyPageDatePeriod::DetachControls() {
    m_begin.Detach();
    m_end.Detach();
}

void CKTReportPropertyPageDatePeriod::DataToPage() {
    if (auto* item = ItemAs<CKTReportParamDODatePeriod>()) {
        m_begin.SetTime(item->GetStart());
        m_end.SetTime(item->GetFinish());
    }
}

void CKTReportPropertyPageDatePeriod::PageToData() {
    if (auto* item = ItemAs<CKTReportParamDODatePeriod>()) {
        // Both dates are copied as they stand; the rule about their order is kept by CheckPage.
        item->SetStart(m_begin.GetTime());
        item->SetFinish(m_end.GetTime());
    }
}

bool CKTReportPropertyPageDatePeriod::CheckPage() {
    // Equal values pass; only a begin later than the end is refused. Without a window there are no
    // pickers to compare, so the page agrees.
    if (!IsInitialised() || m_begin.GetTime() <= m_end.GetTime())
        return true;
    FrameworkMessageBox(LoadDialogText(IDS_START_BEFORE_FINISH).c_str(), MB_OK | MB_ICONEXCLAMATION,
                        nullptr, nullptr);
    // The begin picker gets the focus once the message is closed, so the user can correct it at
    // once. The false result stops both Next and Finish.
    m_begin.SetFocus();
    return false;
}

// ---- Radio pages

void CKTReportPropertyRadioPage::DataToPage() {
    // The value is a position in m_buttons: on the interval page 2 checks months and clears the
    // other five. A value outside the list leaves every button clear.
    const int value = GetValue();
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i)
        CheckButton(m_buttons[i], i == value);
}

void CKTReportPropertyRadioPage::PageToData() {
    // The loop stops before position 0, which NoneAbove decides. With weeks checked it passes
    // positions 5 to 2 and stores 1.
    for (int i = static_cast<int>(m_buttons.size()) - 1; i >= 1; --i)
        if (IsButtonChecked(m_buttons[i])) {
            SetValue(i);
            return;
        }
    // Reading the first button requires a list that is not empty; both derived pages pass a fixed
    // one.
    SetValue(NoneAbove(IsButtonChecked(m_buttons.front())));
}

// The order of the buttons defines the stored interval: days 0, weeks 1, months 2, quarters 3,
// half years 4, years 5. Moving or inserting a button changes what existing values mean.
CKTReportPropertyPageTimeInterval::CKTReportPropertyPageTimeInterval(CKTReportPropertyDlg* sheet)
    : CKTReportPropertyRadioPage(IDD_REPORT_INTERVAL, sheet,
                                 {IDC_REPORT_DAYS, IDC_REPORT_WEEKS, IDC_REPORT_MONTHS,
                                  IDC_REPORT_QUARTERS, IDC_REPORT_HALF_YEARS, IDC_REPORT_YEARS}) {}

int CKTReportPropertyPageTimeInterval::GetKind() const {
    return kParamTimeInterval;
}

int CKTReportPropertyPageTimeInterval::GetValue() const {
    auto* item = ItemAs<CKTReportParamDOTimeInterval>();
    // Without an item the page shows its first button.
    return item != nullptr ? item->GetInterval() : 0;
}

void CKTReportPropertyPageTimeInterval::SetValue(int value) {
    if (auto* item = ItemAs<CKTReportParamDOTimeInterval>())
        item->SetInterval(value);
}

int CKTReportPropertyPageTimeInterval::NoneAbove(bool firstChecked) const {
    // An interval of 7 matches no button, so the page shows none checked; storing then passes 7
    // back and does not turn it into days.
    return firstChecked ? 0 : GetValue();
}

// Positions are the stored levels here too: only projects 0, levels 1 to 3 as themselves, all
// levels 4. A further level placed before the last button would shift the value for all levels.
CKTReportPropertyPageLevelTasks::CKTReportPropertyPageLevelTasks(CKTReportPropertyDlg* sheet)
    : CKTReportPropertyRadioPage(IDD_REPORT_LEVEL, sheet,
                                 {IDC_REPORT_ONLY_PROJECTS, IDC_REPORT_LEVEL1, IDC_REPORT_LEVEL2,
                                  IDC_REPORT_LEVEL3, IDC_REPORT_ALL_LEVELS}) {}

int CKTReportPropertyPageLevelTasks::GetKind() const {
    return kParamLevelTasks;
}

int CKTReportPropertyPageLevelTasks::GetValue() const {
    auto* item = ItemAs<CKTReportParamDOLevelTask>();
    return item != nullptr ? item->GetLevel() : 0;
}

// Unlike the interval page, this one receives 0 when no button is checked, because its NoneAbove
// ignores the item's present level.
void CKTReportPropertyPageLevelTasks::SetValue(int value) {
    if (auto* item = ItemAs<CKTReportParamDOLevelTask>())
        item->SetLevel(value);
}
