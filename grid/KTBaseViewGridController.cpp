/*
 * Connects a list view's grid to its controller: it gives the columns their ids, moves the column
 * layout between the grid and a layout record, and keeps the row numbers current. The ids carry
 * the rest, since layout records and cell texts are looked up by id and so still find a column
 * after the user has moved it. Layout is applied once both grid and record are present, and later
 * width changes from the grid are written back to the record. Rows are matched to kernel objects
 * through an id stored in the row's item pointer.
 */
#include "grid/KTBaseViewGridController.h"

#include "grid/KTViewDialogs.h"

#include "grid/KTBaseView.h"
#include "grid/KTFontDataSrc.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"

#include "app/KTDocumentCore.h"
#include "app/KTDskStore_GridViewBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <string>

CKTBaseViewGridController::CKTBaseViewGridController(CSUUndoManager* undoManager)
    : CKTBaseViewController(undoManager) {}

// The order matters: the layout finds columns by id, so ids come first, and the grid gets its
// listener last, so widths set while the layout is applied are not reported here as the user's
// changes.
CKTGridCrossEventsListener* CKTBaseViewGridController::AttachGrid(CKTGridCross* grid) {
    m_grid = grid;
    AssignColumnIds();
    AttachEditors();
    ApplyLayout();
    if (grid != nullptr)
        grid->SetEventsListener(this);
    return this;
}

int CKTBaseViewGridController::FindColumnById(int id) {
    return m_grid != nullptr ? m_grid->FindColumnById(id) : -1;
}

void CKTBaseViewGridController::AssignColumnIds() {
    if (m_grid == nullptr)
        return;
    std::vector<int> ids;
    GetColumnIds(ids);
    // Ids are given only when there is exactly one per column; otherwise the columns keep the ids
    // they have, and indexing by column below stays in range.
    if (static_cast<int>(ids.size()) != m_grid->GetColumnCount())
        return;
    for (int column = 0; column < m_grid->GetColumnCount(); ++column)
        m_grid->GetColumn(column)->SetId(ids[column]);
}

void CKTBaseViewGridController::SetFormatManager(CKTFormatManager* formatManager) {
    m_formatManager = formatManager;
    if (formatManager != nullptr)
        formatManager->AddListener(this);
}

void CKTBaseViewGridController::SetLayoutStore(CKTDskStore_GridViewBase* record) {
    m_layoutStore = record;
    ApplyLayout();
}

// The columns a view starts with are recorded, not saved: opening a workspace is no change to
// it, so nothing asks to save one that was only opened and looked at.
void CKTBaseViewGridController::ApplyLayout() {
    // Both AttachGrid and SetLayoutStore lead here, so grid and record may arrive in either order;
    // until both are present nothing is recorded or restored.
    if (m_layoutStore == nullptr)
        return;
    if (m_layoutStore->IsDefault()) {
        RecordColumnLayout();
        return;
    }
    // A stored layout for another set of columns is replaced by the current one.
    if (m_layoutStore->GetColumnCount() > 0 && m_grid != nullptr &&
        m_layoutStore->GetColumnCount() != m_grid->GetColumnCount())
        RecordColumnLayout();
    else
        RestoreColumnLayout();
}

void CKTBaseViewGridController::CustomizeColumns() {
    IKTViewDialogs* dialogs = GetViewDialogs();
    if (dialogs == nullptr || m_document == nullptr || m_grid == nullptr)
        return;
    if (dialogs->CustomizeColumns(*m_document, *m_grid))
        SaveColumnLayout();
}

void CKTBaseViewGridController::SaveColumnLayout() {
    if (RecordColumnLayout() && m_document != nullptr)
        m_document->SetModifiedFlag(true);
}

// Position is the column's present index, while the record is chosen by id, so a moved column
// updates its own record.
bool CKTBaseViewGridController::RecordColumnLayout() {
    if (m_layoutStore == nullptr || m_grid == nullptr)
        return false;
    for (int column = 0; column < m_grid->GetColumnCount(); ++column) {
        CKTGridCrossColumnHeader* header = m_grid->GetColumn(column);
        CKTDskStore_GridColumn* record = m_layoutStore->GetColumn(header->GetId());
        record->columnId = header->GetId();
        record->position = column;
        record->shown = header->IsVisible();
        // The fraction is dropped: a width of 80.7 is recorded as 80.
        record->width = std::trunc(header->GetWidth());
    }
    // From now on ApplyLayout restores this record instead of recording over it.
    m_layoutStore->SetDefault(false);
    return true;
}

void CKTBaseViewGridController::RestoreColumnLayout() {
    if (m_layoutStore == nullptr || m_grid == nullptr || m_layoutStore->IsDefault())
        return;
    // While this is set, OnColumnWidthChanged does not save. Without it, a width set below could
    // write the half-restored columns over the records still to be read and mark the document
    // modified.
    m_restoringLayout = true;
    std::list<CKTDskStore_GridColumn*> records;
    m_layoutStore->GetSortedColumns(records);
    for (CKTDskStore_GridColumn* record : records) {
        CKTGridCrossColumnHeader* header = m_grid->GetColumnById(record->columnId);
        // A record whose id no column carries is passed over.
        if (header == nullptr)
            continue;
        header->MoveTo(record->position);
        header->SetVisible(record->shown);
        header->SetWidth(record->width);
    }
    m_restoringLayout = false;
    m_grid->UpdateScrollBars();
    m_grid->InvalidateRect(nullptr);
}

void CKTBaseViewGridController::OnColumnWidthChanged(CKTGridCross*, int) {
    if (!m_restoringLayout)
        SaveColumnLayout();
}

void CKTBaseViewGridController::FitNumberColumn() {
    CKTBaseView* view = GetView();
    const int column = FindColumnById(kNumberColumnId);
    // FindColumnById gives -1 without a grid, so the column test must stay ahead of the use of
    // m_grid. Row 0 carries no number, so at least two rows are needed.
    if (view == nullptr || m_fonts == nullptr || column < 0 || m_grid->GetRowCount() < 2)
        return;
    const std::wstring widest = std::to_wstring(m_grid->GetRowCount() - 1);
    // Bold is the widest face a row is drawn in. A cell's text keeps clear of its frame by a
    // pixel on either side and of its left edge by two more.
    constexpr double kTextMargins = 5.0;
    const double text =
        view->MeasureText(widest.c_str(), static_cast<int>(widest.size()), m_fonts->GetBoldFont())
            .x;
    // A measured width of 20.3 asks for 21 + 5 = 26. A width of zero, as when nothing could be
    // measured, leaves the column alone.
    if (text > 0.0)
        m_grid->WidenColumn(column, std::ceil(text) + kTextMargins);
}

// The id itself is stored as the pointer's value, so the item must never be dereferenced. IdOfRow
// reverses the cast.
void* CKTBaseViewGridController::ItemOfId(LONG id) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
}

// Needs an attached grid and a valid row; neither is checked here.
LONG CKTBaseViewGridController::IdOfRow(int row) {
    return static_cast<LONG>(reinterpret_cast<std::intptr_t>(m_grid->GetRow(row)->GetItem()));
}

int CKTBaseViewGridController::FindRowOfId(LONG id) {
    if (m_grid == nullptr)
        return -1;
    void* item = ItemOfId(id);
    for (int row = 0; row < m_grid->GetRowCount(); ++row)
        if (m_grid->GetRow(row)->GetItem() == item && !m_grid->GetRow(row)->IsHeader())
            return row;
    return -1;
}

void CKTBaseViewGridController::SetColumnText(int row, int columnId, const std::wstring& text) {
    const int column = FindColumnById(columnId);
    if (column >= 0)
        m_grid->GetCell(row, column)->SetText(text);
}

void CKTBaseViewGridController::RenumberRows(int fromRow, int endRow) {
    if (m_grid == nullptr)
        return;
    // Row 0 is left out, and the end is limited to the row count: from 0 to 4 in a grid of ten
    // rows numbers rows 1, 2 and 3.
    for (int row = std::max(fromRow, 1); row < std::min(endRow, m_grid->GetRowCount()); ++row) {
        // A row still to be filled takes its number then; it has never been shown.
        if (m_grid->GetRow(row)->IsContentPending())
            continue;
        SetColumnText(row, kNumberColumnId, std::to_wstring(row));
        m_grid->InvalidateCell(row, 0);
    }
}

void CKTBaseViewGridController::RenumberFilledRows(int fromRow) {
    if (m_grid == nullptr)
        return;
    CKTGridCrossRange shown;
    m_grid->GetVisibleRange(shown);
    const int first = std::max(shown.firstRow, 0);
    // The last visible row is inclusive, so one is added: with rows 5 to 20 shown and a change
    // from row 8 on, rows 8 to 20 are renumbered.
    const int end = std::min(shown.lastRow + 1, m_grid->GetRowCount());
    std::vector<CKTGridCrossRow*> onScreen;
    for (int row = first; row < end; ++row)
        onScreen.push_back(m_grid->GetRow(row));
    // Sorted by address, not by row order, because the binary search below looks rows up by
    // pointer.
    std::sort(onScreen.begin(), onScreen.end());
    std::vector<CKTGridCrossRow*> offScreen;
    for (CKTGridCrossRow* row : m_grid->GetFilledRows())
        if (!std::binary_search(onScreen.begin(), onScreen.end(), row))
            offScreen.push_back(row);
    // Marked in a second pass, so that the filled rows are not being walked while their state
    // changes. Rows above fromRow are marked as well.
    for (CKTGridCrossRow* row : offScreen)
        row->SetContentPending(true);
    RenumberRows(std::max(fromRow, first), end);
}
