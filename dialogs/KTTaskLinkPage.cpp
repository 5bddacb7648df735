/*
 * Edits the task's predecessor links as grid rows, each owning a CKTLinkGridItem that is a working
 * copy of one link. DataToControls builds the rows from the data object, the cell editors and the
 * New and Delete buttons change only the copies, and ControlsToData merges them back into the data
 * object. The link id ties a row to its link. Cell texts are derived from the item, so FillRow has
 * to run after an item changes.
 */
#include "dialogs/KTTaskLinkPage.h"

#include "dialogs/DialogsRes.h"
#include "dialogs/KTDialogText.h"
#include "dialogs/KTTaskDlgDataObject.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridPane.h"
#include "grid/KTGridCrossSelectManager.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/afx/MessageMap.h"

#include <algorithm>
#include <functional>
#include <map>

IMPLEMENT_DYNAMIC(CKTTaskLinkPage, CKTTaskGridPage)

BEGIN_MESSAGE_MAP(CKTTaskLinkPage, CKTTaskGridPage)
ON_BN_CLICKED(IDC_LINK_NEW, &CKTTaskLinkPage::OnNew)
ON_BN_CLICKED(IDC_LINK_DELETE, &CKTTaskLinkPage::OnDelete)
END_MESSAGE_MAP()

namespace {

constexpr double kMaximumLag = 50000.0;
constexpr int kColTask = 0;
constexpr int kColType = 1;
constexpr int kColLag = 2;

CKTLinkGridItem* ItemOf(CKTGridCross* grid, int row) {
    return static_cast<CKTLinkGridItem*>(grid->GetRow(row)->GetItem());
}

} // namespace

CKTTaskLinkPage::CKTTaskLinkPage() : CKTTaskGridPage(IDD_TASK_LINKS, IDC_LINK_GRID) {}

// Must happen here and not in the base destructor: by then this class's OnDeletingRow and
// ReleaseEditors could no longer be reached through virtual calls.
CKTTaskLinkPage::~CKTTaskLinkPage() {
    ReleaseResources();
}

BOOL CKTTaskLinkPage::OnInitDialog() {
    // The buttons are attached before the base call, since it leads to DataToControls, which
    // enables or disables them.
    m_new.Attach(GetDlgItemHwnd(this, IDC_LINK_NEW));
    m_delete.Attach(GetDlgItemHwnd(this, IDC_LINK_DELETE));
    return CKTTaskGridPage::OnInitDialog();
}

// Columns are appended in the order of the kCol constants, which are used as their indices. The
// editors' lambdas change only the row's item; OnAfterCommitEdit then refreshes the cells.
void CKTTaskLinkPage::SetupGrid(CKTGridCross& grid) {
    grid.AppendColumn(185.0, LoadDialogText(IDS_COLUMN_TASK_FROM));
    grid.AppendColumn(90.0, LoadDialogText(IDS_COLUMN_LINK_TYPE));
    grid.AppendColumn(80.0, LoadDialogText(IDS_COLUMN_LAG));
    m_taskEdit = std::make_unique<CKTGridCrossComboEdit<CKTLinkGridItem>>(
        GetPane(), &grid, nullptr, [](const CKTLinkGridItem& item) { return item.taskIndex; },
        [](CKTLinkGridItem& item, int index) { item.taskIndex = index; });
    grid.GetColumn(kColTask)->SetEditor(m_taskEdit.get());
    m_typeEdit = std::make_unique<CKTGridCrossComboEdit<CKTLinkGridItem>>(
        GetPane(), &grid, nullptr,
        [](const CKTLinkGridItem& item) { return static_cast<int>(item.type); },
        [](CKTLinkGridItem& item, int index) { item.type = static_cast<EKTLinkType>(index); });
    grid.GetColumn(kColType)->SetEditor(m_typeEdit.get());
    // The list's index is the link type.
    if (CKTTaskDlgDataObject* data = Data()) {
        for (int type = StartToStart; type <= FinishToFinish; ++type)
            m_typeEdit->AddString(
                CString(data->GetLinkTypeText(static_cast<EKTLinkType>(type)).c_str()));
    }
    m_lagEdit = std::make_unique<CKTInplaceEditDurationControl<CKTLinkGridItem>>(
        GetPane(), &grid, nullptr,
        [](CKTLinkGridItem& item, double& value, int& unit) {
            value = item.lag;
            unit = item.lagUnit;
        },
        [](CKTLinkGridItem& item, double value, int unit) {
            item.lag = value;
            item.lagUnit = static_cast<EKTDurationUnit>(unit);
        });
    // Negative lags are allowed, down to -50000, so a link can express a lead as well as a delay.
    m_lagEdit->SetDurationRange(-kMaximumLag, kMaximumLag);
    grid.GetColumn(kColLag)->SetEditor(m_lagEdit.get());
}

void CKTTaskLinkPage::DetachControls() {
    m_new.Detach();
    m_delete.Detach();
}

void CKTTaskLinkPage::ReleaseEditors() {
    m_taskEdit.reset();
    m_typeEdit.reset();
    m_lagEdit.reset();
}

// Gives the row its item, which OnDeletingRow later deletes, and rewrites the cells from it. Both
// the grid and the data object must exist.
void CKTTaskLinkPage::FillRow(int row, CKTLinkGridItem* item) {
    CKTGridCross* grid = GetGrid();
    CKTTaskDlgDataObject* data = Data();
    grid->GetRow(row)->SetItem(item);
    for (const int column : {kColTask, kColType, kColLag})
        grid->GetCell(row, column)->SetReadOnly(false);
    grid->SetCellText(row, kColTask, item->name);
    grid->SetCellText(row, kColType, data->GetLinkTypeText(item->type));
    grid->GetCell(row, kColType)->SetHorzAlign(kGCellHorzCenter);
    grid->SetCellText(row, kColLag, data->FormatDuration(item->lag, item->lagUnit));
    grid->GetCell(row, kColLag)->SetHorzAlign(kGCellHorzRight);
    grid->InvalidateRow(row);
}

void CKTTaskLinkPage::DataToControls() {
    CKTTaskDlgDataObject* data = Data();
    CKTGridCross* grid = GetGrid();
    if (data == nullptr || grid == nullptr)
        return;
    // The candidates are listed in the order of GetTasks, because an item's taskIndex serves both
    // as the index in this list and as the index into GetTasks.
    m_taskEdit->ResetContent();
    for (const auto& task : data->GetTasks()) {
        const int index = m_taskEdit->AddString(CString(task->GetName().c_str()));
        m_taskEdit->SetItemData(index, static_cast<DWORD>(task->GetTaskId()));
    }
    const auto& tasks = data->GetTasks();
    grid->BeginDeferredPaint();
    DeleteRows();
    for (const auto& link : data->GetLinks()) {
        auto* item = new CKTLinkGridItem;
        item->taskIndex = data->FindTaskIndex(link->GetPredecessorId());
        item->predecessorId = link->GetPredecessorId();
        item->lag = link->GetLag();
        item->lagUnit = link->GetLagUnit();
        item->type = link->GetType();
        item->linkId = link->GetLinkId();
        // A negative index means the predecessor is not among the candidates, so the row shows the
        // name stored with the link.
        item->name =
            item->taskIndex >= 0 ? tasks[item->taskIndex]->GetName() : link->GetPredecessorName();
        FillRow(grid->AppendRow(), item);
    }
    if (grid->GetRowCount() > 1)
        grid->SetCurrentRow(1);
    grid->EndDeferredPaint();
    m_new.Enable(!tasks.empty());
    // Called directly so that Delete is set correctly even when the list is empty and no current
    // row was chosen.
    OnCurrentCellChanged(grid);
}

int CKTTaskLinkPage::PredecessorIdOf(const CKTLinkGridItem& item) const {
    // For example, a row with taskIndex -1 and predecessorId 17 yields 17, so a link whose
    // predecessor is no candidate survives unless the user picks another task.
    const auto& tasks = Data()->GetTasks();
    if (item.taskIndex >= 0 && item.taskIndex < static_cast<int>(tasks.size()))
        return tasks[item.taskIndex]->GetTaskId();
    return item.predecessorId;
}

void CKTTaskLinkPage::ControlsToData() {
    CKTTaskDlgDataObject* data = Data();
    CKTGridCross* grid = GetGrid();
    if (data == nullptr || grid == nullptr)
        return;
    // A cell still being edited is committed first, otherwise its value would be missing from the
    // item read below.
    grid->CommitEdit();
    std::map<int, const CKTLinkGridItem*> kept;
    std::vector<const CKTLinkGridItem*> added;
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        const CKTLinkGridItem* item = ItemOf(grid, row);
        if (item->linkId >= 0)
            kept[item->linkId] = item;
        else
            added.push_back(item);
    }
    const auto& links = data->GetLinks();
    // Runs backwards so that RemoveLinkAt does not shift links still to be visited. With links 5
    // and 7 and only row 5 left, 7 is removed at index 1, then 5 is updated at index 0. A link
    // with id -1 is never in the map, so one added by an earlier pass is removed and added afresh
    // below, not doubled.
    for (std::size_t i = links.size(); i-- > 0;) {
        CKTDataObjectItem_L& link = *links[i];
        const auto found = kept.find(link.GetLinkId());
        if (found == kept.end()) {
            data->RemoveLinkAt(i);
            continue;
        }
        link.SetLagUnit(found->second->lagUnit);
        link.SetLag(found->second->lag);
        link.SetType(found->second->type);
        link.SetPredecessorId(PredecessorIdOf(*found->second));
    }
    for (const CKTLinkGridItem* item : added)
        data->AddLink(PredecessorIdOf(*item), item->type, item->lag, item->lagUnit, -1);
}

void CKTTaskLinkPage::OnAfterCommitEdit(CKTGridCross* grid, int row, int) {
    CKTLinkGridItem* item = ItemOf(grid, row);
    const auto& tasks = Data()->GetTasks();
    // A row without a valid candidate index keeps its name, so editing only the lag or type does
    // not blank it.
    if (item->taskIndex >= 0 && item->taskIndex < static_cast<int>(tasks.size()))
        item->name = tasks[item->taskIndex]->GetName();
    FillRow(row, item);
}

void CKTTaskLinkPage::OnDeletingRow(CKTGridCross*, CKTGridCrossRow* row) {
    delete static_cast<CKTLinkGridItem*>(row->GetItem());
    // Clearing the pointer keeps the row from referring to the deleted item.
    row->SetItem(nullptr);
}

void CKTTaskLinkPage::OnCurrentCellChanged(CKTGridCross* grid) {
    // Row 0 is the header, so Delete needs a current row of at least 1.
    m_delete.Enable(grid->GetCurrentRow() > 0);
}

void CKTTaskLinkPage::OnNew() {
    CKTTaskDlgDataObject* data = Data();
    CKTGridCross* grid = GetGrid();
    if (data == nullptr || grid == nullptr || data->GetTasks().empty())
        return;
    auto* item = new CKTLinkGridItem;
    // A new row starts with the first candidate, which is why an empty candidate list is refused
    // above.
    item->taskIndex = 0;
    item->name = data->GetTasks().front()->GetName();
    FillRow(grid->AppendRow(), item);
}

void CKTTaskLinkPage::OnDelete() {
    CKTGridCross* grid = GetGrid();
    if (grid == nullptr)
        return;
    std::vector<int> rows;
    grid->GetSelectManager()->GetSelectedRows(rows);
    // From the last, so the rows still to go keep their indices.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    grid->BeginDeferredPaint();
    for (const int row : rows) {
        // Skips the header if it is selected. Only the row and its item go here; the link itself
        // stays in the data object until ControlsToData finds no row for it.
        if (row > 0)
            grid->DeleteRow(row);
    }
    grid->EndDeferredPaint();
    OnCurrentCellChanged(grid);
}
