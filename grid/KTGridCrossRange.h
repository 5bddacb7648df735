#pragma once
// A block of cells, inclusive at both ends.

#include <utility>

struct CKTGridCrossRange {
    int firstRow = -1;
    int firstColumn = -1;
    int lastRow = -1;
    int lastColumn = -1;

    // First not after last in both directions.
    CKTGridCrossRange Normalized() const {
        CKTGridCrossRange out = *this;
        if (out.firstRow > out.lastRow)
            std::swap(out.firstRow, out.lastRow);
        if (out.firstColumn > out.lastColumn)
            std::swap(out.firstColumn, out.lastColumn);
        return out;
    }
    bool Contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool operator==(const CKTGridCrossRange&) const = default;
};
