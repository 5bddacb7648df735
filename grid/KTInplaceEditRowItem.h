#pragma once
// Where an in-place editor finds the row item it loads from and saves to.

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossRow.h"

// The item of a data row of the grid; null for the header, a row out of range or no grid.
template <class TItem> TItem* InplaceRowItem(CKTGridCross* grid, int row) {
    if (grid == nullptr || row <= 0 || row >= grid->GetRowCount() || grid->GetRow(row)->IsHeader())
        return nullptr;
    return static_cast<TItem*>(grid->GetRow(row)->GetItem());
}

// The item of the grid's current row: what the spin editors work on.
template <class TItem> TItem* GetCurrentItem(CKTGridCross* grid) {
    return grid != nullptr ? InplaceRowItem<TItem>(grid, grid->GetCurrentRow()) : nullptr;
}

// The item of the cell being edited: what the text and date editors work on.
template <class TItem> TItem* GetEditItem(CKTGridCross* grid) {
    if (grid == nullptr)
        return nullptr;
    int row = -1;
    int column = -1;
    grid->GetEditCell(row, column);
    return InplaceRowItem<TItem>(grid, row);
}
