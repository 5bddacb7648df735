/*
 * Lists the data object's assignments in the grid, one row each, and stores the check marks and
 * units back into them. Each row owns a CKTRAGridItem that holds the units as a number, and the
 * units cell only shows a formatted form of it. Check box and units are kept in step in both
 * directions: OnCellCheckChanging derives the units from the box, and OnAfterCommitEdit derives
 * the box from the units. Storing pairs rows with assignments by position alone, so the order made
 * by DataToControls must last until ControlsToData.
 */
#include "dialogs/KTTaskResourcePage.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTTaskDlgDataObject.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridPane.h"

IMPLEMENT_DYNAMIC(CKTTaskResourcePage, CKTTaskGridPage)

namespace {

// Units at or below this count as none, so OnAfterCommitEdit clears the box for a tiny remainder
// as well as for an exact 0.
constexpr double kNoUnits = 1e-6;
constexpr int kColAssigned = 0;
constexpr int kColName = 1;
constexpr int kColType = 2;
constexpr int kColUnits = 3;
constexpr int kWorker = 1;

CKTRAGridItem* ItemOf(CKTGridCross* grid, int row) {
    return static_cast<CKTRAGridItem*>(grid->GetRow(row)->GetItem());
}

} // namespace

CKTTaskResourcePage::CKTTaskResourcePage()
    : CKTTaskGridPage(IDD_TASK_RESOURCES, IDC_ASSIGNMENT_GRID) {}

// Called here because virtual calls made from the base class's destructor would no longer reach
// this class's ReleaseEditors and OnDeletingRow.
CKTTaskResourcePage::~CKTTaskResourcePage() {
    ReleaseResources();
}

void CKTTaskResourcePage::SetupGrid(CKTGridCross& grid) {
    grid.AppendColumn(30.0, std::wstring());
    grid.GetColumn(kColAssigned)->SetCheckBox(true);
    grid.GetColumn(kColAssigned)->SetResizable(false);
    grid.AppendColumn(170.0, LoadDialogText(IDS_COLUMN_NAME));
    grid.AppendColumn(60.0, LoadDialogText(IDS_COLUMN_RESOURCE_TYPE));
    grid.AppendColumn(60.0, LoadDialogText(IDS_COLUMN_UNITS));
    // The editor reads and writes the row's item, not the cell's text, so the text is stale after
    // an edit until OnAfterCommitEdit calls FillUnits.
    m_unitsEdit = std::make_unique<CKTInplaceEditNumericControl<CKTRAGridItem>>(
        GetPane(), &grid, nullptr, [](CKTRAGridItem& item) { return item.units; },
        [](CKTRAGridItem& item, double units) { item.units = units; });
    m_unitsEdit->SetMinimum(0.0);
    m_unitsEdit->SetMaximum(kMaximumUnits);
    m_unitsEdit->SetLimits(true, true);
    grid.GetColumn(kColUnits)->SetEditor(m_unitsEdit.get());
}

void CKTTaskResourcePage::FillUnits(int row, const CKTRAGridItem& item) {
    CKTGridCross* grid = GetGrid();
    CString text;
    if (item.type == kWorker)
        text = CString(Data()->FormatPercent(item.units).c_str());
    else
        text.Format(L"%.1f", item.units);
    grid->SetCellText(row, kColUnits, std::wstring(static_cast<const wchar_t*>(text)));
    grid->GetCell(row, kColUnits)->SetHorzAlign(kGCellHorzRight);
    grid->InvalidateRow(row);
}

void CKTTaskResourcePage::DataToControls() {
    CKTTaskDlgDataObject* data = Data();
    CKTGridCross* grid = GetGrid();
    if (data == nullptr || grid == nullptr)
        return;
    grid->BeginDeferredPaint();
    DeleteRows();
    for (const auto& assignment : data->GetAssignments()) {
        // The row takes this item over through SetItem, and OnDeletingRow frees it.
        auto* item = new CKTRAGridItem;
        item->units = assignment->GetUnits();
        item->resourceId = assignment->GetResourceId();
        item->type = assignment->GetResourceType();
        const int row = grid->AppendRow();
        grid->GetRow(row)->SetItem(item);
        grid->GetCell(row, kColAssigned)->SetChecked(assignment->IsAssigned());
        grid->GetCell(row, kColAssigned)->SetReadOnly(false);
        grid->GetCell(row, kColUnits)->SetReadOnly(false);
        grid->SetCellText(row, kColName, assignment->GetName());
        grid->SetCellText(row, kColType, assignment->GetTypeText());
        grid->GetCell(row, kColType)->SetHorzAlign(kGCellHorzCenter);
        FillUnits(row, *item);
    }
    grid->EndDeferredPaint();
}

void CKTTaskResourcePage::ControlsToData() {
    CKTTaskDlgDataObject* data = Data();
    CKTGridCross* grid = GetGrid();
    if (data == nullptr || grid == nullptr)
        return;
    // Ends an edit still open in a cell first, so that its number is in the item before the loop
    // reads it.
    grid->CommitEdit();
    const auto& assignments = data->GetAssignments();
    // Data rows start at 1: row 1 belongs to assignments[0], row 3 to assignments[2]. The check
    // inside the loop stops at the first row without an assignment.
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        if (static_cast<std::size_t>(row - 1) >= assignments.size())
            break;
        CKTDataObjectItem_RA& assignment = *assignments[row - 1];
        assignment.SetAssigned(grid->GetCell(row, kColAssigned)->IsChecked());
        assignment.SetUnits(ItemOf(grid, row)->units);
    }
}

void CKTTaskResourcePage::OnAfterCommitEdit(CKTGridCross* grid, int row, int column) {
    if (column != kColUnits)
        return;
    const CKTRAGridItem& item = *ItemOf(grid, row);
    grid->GetCell(row, kColAssigned)->SetChecked(item.units > kNoUnits);
    FillUnits(row, item);
}

// Frees what DataToControls allocated; the pointer is cleared so that the row never refers to a
// deleted item.
void CKTTaskResourcePage::OnDeletingRow(CKTGridCross*, CKTGridCrossRow* row) {
    delete static_cast<CKTRAGridItem*>(row->GetItem());
    row->SetItem(nullptr);
}

void CKTTaskResourcePage::OnCellCheckChanging(CKTGridCross* grid, int row, int, bool,
                                              bool& newState) {
    CKTRAGridItem& item = *ItemOf(grid, row);
    // newState is the state the box is about to take, and it is left as it is. Earlier units are
    // not remembered: a worker at 50 who is unchecked and checked again comes back at 100.
    item.units = !newState ? 0.0 : item.type == kWorker ? 100.0 : 1.0;
    FillUnits(row, item);
}
