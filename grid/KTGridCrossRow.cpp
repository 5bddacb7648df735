/*
 * Carries out a row's life in the grid: making its cells, filling them late, and passing height
 * and visibility changes on to the grid. Reads of cells go through Content(), which makes and
 * fills a pending row on first use and puts it on the grid's list of filled rows; marking the row
 * pending again, or deleting it, takes it off that list. Height and visibility changes also
 * correct state kept in the grid, such as its offset marks, its scroll position and the current
 * row.
 */
#include "grid/KTGridCrossRow.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossFactoryObject.h"

#include <algorithm>
#include <cmath>

CKTGridCrossRow::~CKTGridCrossRow() {
    // The row leaves the grid's list before it dies, or the list would keep a pointer to a deleted
    // row.
    ListFilled(false);
    for (CKTGridCrossCell* cell : m_prop.cells) {
        // Cells came from the grid's factory and go back to it; plain delete serves only a row
        // with no grid.
        if (m_prop.grid != nullptr)
            m_prop.grid->GetFactory()->DeleteCell(cell);
        else
            delete cell;
    }
}

void CKTGridCrossRow::Init(CKTGridCross* grid, bool contentPending) {
    CKTGridCrossRowProp* prop = GetProp();
    prop->grid = grid;
    prop->item = nullptr;
    prop->height = grid->SnapY(grid->GetDefaultRowHeight());
    prop->header = false;
    prop->visible = true;
    prop->resizable = true;
    prop->minimumHeight = 6.0;
    prop->maximumHeight = -1.0;
    prop->contentPending = contentPending;
    if (!contentPending)
        MakeCells(prop);
}

// Appends to the cells without clearing them, so it must run on a row that has none; Content()
// checks for that first.
void CKTGridCrossRow::MakeCells(CKTGridCrossRowProp* prop) {
    const int columns = prop->grid->GetColumnCount();
    prop->cells.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column) {
        CKTGridCrossCell* cell = prop->grid->GetFactory()->NewCell();
        cell->Init(this);
        prop->cells.push_back(cell);
    }
}

CKTGridCrossRowProp* CKTGridCrossRow::Content() {
    CKTGridCrossRowProp* prop = GetProp();
    if (prop->contentPending) {
        // Cleared before the listener runs: a GetCell inside OnFillRow comes back here and would
        // otherwise ask for the fill again without end.
        prop->contentPending = false;
        if (prop->grid != nullptr) {
            ListFilled(true);
            // A row filled before and set pending again still has its cells, so they are reused
            // and only filled anew.
            if (prop->cells.empty())
                MakeCells(prop);
            if (prop->grid->GetEventsListener() != nullptr)
                prop->grid->GetEventsListener()->OnFillRow(prop->grid, this);
        }
    }
    return prop;
}

void CKTGridCrossRow::SetContentPending(bool pending) {
    GetProp()->contentPending = pending;
    if (pending)
        ListFilled(false);
}

void CKTGridCrossRow::ListFilled(bool filled) {
    CKTGridCrossRowProp* prop = GetProp();
    if (prop->filled == filled || prop->grid == nullptr)
        return;
    prop->filled = filled;
    if (filled)
        prop->grid->m_filledRows.insert(this);
    else
        prop->grid->m_filledRows.erase(this);
}

CKTGridCrossCell* CKTGridCrossRow::GetCell(int column) {
    return Content()->cells.at(static_cast<std::size_t>(column));
}

int CKTGridCrossRow::FindCell(const CKTGridCrossCell* cell) {
    const auto& cells = GetProp()->cells;
    auto found = std::find(cells.begin(), cells.end(), cell);
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
}

void CKTGridCrossRow::SetHeight(double height, bool notify) {
    CKTGridCrossRowProp* prop = GetProp();
    CKTGridCross* grid = prop->grid;
    if (grid != nullptr)
        grid->BeginUpdate();
    // A limit of -1 means no limit. With the minimum of 6 set by Init, a height of 2 becomes 6;
    // snapping to the grid's units comes after the limits.
    if (prop->minimumHeight > -1.0 && height < prop->minimumHeight)
        height = prop->minimumHeight;
    if (prop->maximumHeight > -1.0 && height > prop->maximumHeight)
        height = prop->maximumHeight;
    if (std::fabs(height - prop->height) > 1e-6) {
        prop->height = grid != nullptr ? grid->SnapY(height) : height;
        // Where the row lies is not known here: the heights kept of the rows above any row go.
        if (grid != nullptr)
            grid->DropOffsetMarksFrom(0);
        if (notify && grid != nullptr && grid->GetEventsListener() != nullptr)
            grid->GetEventsListener()->OnRowHeightChanged(grid, this);
    }
    if (grid != nullptr)
        grid->EndUpdate();
}

void CKTGridCrossRow::SetHeader(bool header) {
    CKTGridCrossRowProp* prop = GetProp();
    CKTGridCross* grid = prop->grid;
    if (grid != nullptr)
        grid->BeginUpdate();
    prop->header = header;
    if (header && grid != nullptr) {
        // GetCellCount makes and fills a pending row first, so the cells can then be read
        // directly. The smaller of the two counts keeps both the cell and the column index in
        // range.
        const int count = std::min(GetCellCount(), grid->GetColumnCount());
        for (int column = 0; column < count; ++column) {
            CKTGridCrossCell* cell = prop->cells[column];
            cell->Init(this);
            cell->GetProp()->flags = kGCellReadOnly | kGCellHorzCenter | kGCellVertCenter;
            cell->SetText(grid->GetColumn(column)->GetText());
        }
    }
    if (grid != nullptr)
        grid->EndUpdate();
}

void CKTGridCrossRow::SetVisible(bool visible) {
    // No index: the row is searched out only when its visibility changes.
    SetVisibleAt(visible, -1);
}

void CKTGridCrossRow::SetVisibleAt(bool visible, int index) {
    CKTGridCrossRowProp* prop = GetProp();
    if (prop->visible == visible)
        return;
    CKTGridCross* grid = prop->grid;
    if (grid == nullptr) {
        prop->visible = visible;
        return;
    }
    // The index is only a hint: if it is out of range or names another row, the row is searched
    // for.
    if (index < 0 || index >= grid->GetRowCount() || grid->GetRow(index) != this)
        index = grid->FindRow(this);
    bool positionMoved = false;
    int topRow = -1;
    int topColumn = -1;
    grid->GetTopLeftCell(topRow, topColumn);
    // Keep the same rows on screen: a row shown or hidden above them moves the position.
    if (grid->IsValidCellIndex(topRow, topColumn)) {
        grid->m_vertMax += visible ? 1 : -1;
        // With row 10 at the top, hiding row 4 takes 1 from m_vertPos and showing it again adds 1.
        // Fixed rows and rows from the top one down leave the position alone.
        if (index >= grid->GetFixedRowCount() && index < topRow) {
            grid->m_vertPos += visible ? 1 : -1;
            positionMoved = true;
        }
    }
    prop->visible = visible;
    grid->RowVisibilityChanged(visible, index, positionMoved);
    // A hidden current row hands over to the next visible row below, then to the nearest above.
    // Row 0 found on the way up, or a header row, is not accepted, and the grid is left with no
    // current cell.
    if (!visible && index == grid->m_currentRow) {
        int next = grid->FindNextVisibleRow(index + 1);
        if (next < 0) {
            next = grid->FindPrevVisibleRow(index - 1);
            if (next == 0)
                next = -1;
        }
        if (next >= 0 && !grid->GetRow(next)->IsHeader()) {
            grid->SetCurrentRow(next);
        } else {
            grid->SetCurrentCell(-1, -1, true);
        }
    }
    grid->InvalidateRect(nullptr);
    if (positionMoved)
        grid->NotifyVerticalScrollOffset();
}
