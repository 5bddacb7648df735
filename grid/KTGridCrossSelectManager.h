#pragma once
// The grid's selection: cell ranges in the order added, with the areas to redraw when the
// selection is next flushed to the screen.

#include "grid/KTGridCrossRange.h"

#include "framework/DoubleRect.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

class CKTGridCross;

struct CKTGridCrossSelectManagerProp {
    CKTGridCross* grid = nullptr;
    std::vector<CKTGridCrossRange> ranges;
    bool changed = true; // so that the first flush always tells the owner
    std::vector<DoubleRect> pending;
    int reserved = 0;
};

class CKTGridCrossSelectManager {
public:
    virtual CKTGridCrossSelectManagerProp* GetProp();
    virtual ~CKTGridCrossSelectManager();

    void Init(CKTGridCross* grid) { GetProp()->grid = grid; }
    int AddRange(const CKTGridCrossRange& range);
    int SelectCell(int row, int column);
    // Selects the cell of each of the rows in the column, a run of neighbouring rows as one range.
    void SelectRowsInColumn(std::vector<int> rows, int column);
    void ClearSelection();
    // Replaces the last range, redrawing only the cells that changed.
    void ExtendLastRange(const CKTGridCrossRange& range);
    void SelectAllRows();
    bool IsSelected(int row, int column);
    // The cells a range shows selected: a range that takes in a row's fixed cell (the row
    // number a user clicks to pick the row) shows its whole rows, for the row is what was
    // picked; any other range shows itself.
    CKTGridCrossRange GetShownRange(const CKTGridCrossRange& range);
    // The cell lies in the shown range of some range.
    bool IsShownSelected(int row, int column);
    bool IsRowSelected(int row);
    // Visible non-header rows that hold a selected cell or are current, ascending.
    bool GetSelectedRows(std::vector<int>& rows);
    // Calls visit(row) for those rows in the same order, each once, until visit answers false.
    template <class Visit> void VisitSelectedRows(const Visit& visit);
    int GetRangeCount() { return static_cast<int>(GetProp()->ranges.size()); }
    const CKTGridCrossRange& GetRange(int index) { return GetProp()->ranges.at(index); }
    // Flushes a changed selection: the redraws (with `redraw`) and the owner's notice.
    void Notify(bool redraw);

private:
    void AddClip(const CKTGridCrossRange& range, double widenLeft);
    // The rows of the ranges and the current row, as spans of rows that exist, by first row.
    std::vector<std::pair<int, int>> SelectedSpans();
    bool IsListedRow(int row);
    std::unique_ptr<CKTGridCrossSelectManagerProp> m_prop;
};

template <class Visit> void CKTGridCrossSelectManager::VisitSelectedRows(const Visit& visit) {
    // Spans are walked, not listed: the menus and toolbars ask whether anything is selected
    // whenever the program is idle, and a selection can hold every row of a large plan.
    int next = 0;
    for (const auto& [first, last] : SelectedSpans()) {
        for (int row = std::max(first, next); row <= last; ++row)
            if (IsListedRow(row) && !visit(row))
                return;
        next = std::max(next, last + 1);
    }
}
