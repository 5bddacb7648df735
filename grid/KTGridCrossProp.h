#pragma once
// The grid's model: rows and column headers (the vectors, not their elements), the fixed
// counts, the flags, the default row height and the cell spacing.

#include "grid/KTGridRowList.h"

#include <vector>

class CKTGridCrossRow;
class CKTGridCrossColumnHeader;

struct CKTGridCrossProp {
    CKTGridRowList rows;
    std::vector<CKTGridCrossColumnHeader*> columns;
    int fixedRowCount = 0;
    int fixedColumnCount = 0;
    bool showHeaderRow = false;
    bool horzGridLines = true;
    bool vertGridLines = true;
    bool resizeColumns = true;
    bool resizeRows = false;
    bool highlightCurrentRow = true;
    bool highlightCurrentColumn = false;
    double defaultRowHeight = 20.0;
    double cellSpacing = -1.0; // ask the host
};
