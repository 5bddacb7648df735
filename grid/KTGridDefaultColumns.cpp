/*
 * Gives a grid its starting row height, columns and behaviour through its own setters.
 */
#include "grid/KTGridDefaultColumns.h"

#include "grid/KTGridCross.h"

#include <string>

void SetupDefaultGridColumns(CKTGridCross& grid) {
    grid.SetDefaultRowHeight(20);
    for (int column = 1; column <= 5; ++column)
        grid.AppendColumn(80, L"Column " + std::to_wstring(column));
    // Comes after the loop because it reads the count back: five columns give one fixed.
    grid.SetFixedColumnCount(grid.GetColumnCount() < 2 ? grid.GetColumnCount() : 1);
    grid.SetRowResizing(true);
    grid.SetHighlightCurrentRow(false);
    grid.SetHighlightCurrentColumn(false);
}
