/*
 * Keeps the selected cell ranges and works out what to redraw when they change. Each change queues
 * the screen areas it touches and sets a flag; nothing reaches the screen or the grid's listener
 * until Notify flushes them. Ranges are stored normalized, while the area shown as selected may be
 * wider, because picking a fixed cell shows its whole row. Row queries turn the ranges and the
 * current row into sorted spans, which are walked so that overlapping ranges do not report a row
 * twice.
 */
#include "grid/KTGridCrossSelectManager.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossRow.h"

#include <algorithm>

CKTGridCrossSelectManagerProp* CKTGridCrossSelectManager::GetProp() {
    if (!m_prop)
        m_prop = std::make_unique<CKTGridCrossSelectManagerProp>();
    return m_prop.get();
}

CKTGridCrossSelectManager::~CKTGridCrossSelectManager() = default;

// Queues the area of the cells the range shows, not just those it holds, so that picking a row by
// its fixed cell redraws the whole row. A range the grid finds invalid, or for which it gives no
// clip rectangle, queues nothing.
void CKTGridCrossSelectManager::AddClip(const CKTGridCrossRange& range, double widenLeft) {
    CKTGridCross* grid = GetProp()->grid;
    DoubleRect clip;
    if (grid == nullptr || !grid->IsValidRange(range) ||
        !grid->GetRangeClipRect(GetShownRange(range), clip))
        return;
    clip.left -= widenLeft;
    GetProp()->pending.push_back(clip);
}

int CKTGridCrossSelectManager::AddRange(const CKTGridCrossRange& range) {
    CKTGridCrossSelectManagerProp* prop = GetProp();
    // Contains, ExtendLastRange and the span code compare first with last directly, so a range
    // dragged upwards or leftwards must be turned round before it is stored.
    const CKTGridCrossRange normal = range.Normalized();
    prop->ranges.push_back(normal);
    AddClip(normal, 1.0);
    prop->changed = true;
    return static_cast<int>(prop->ranges.size()) - 1;
}

int CKTGridCrossSelectManager::SelectCell(int row, int column) {
    CKTGridCross* grid = GetProp()->grid;
    if (grid == nullptr || !grid->IsValidCellIndex(row, column))
        return -1;
    return AddRange(CKTGridCrossRange{row, column, row, column});
}

void CKTGridCrossSelectManager::SelectRowsInColumn(std::vector<int> rows, int column) {
    CKTGridCross* grid = GetProp()->grid;
    if (grid == nullptr)
        return;
    std::erase_if(rows, [grid, column](int row) { return !grid->IsValidCellIndex(row, column); });
    // Sorting must come before unique, which removes only neighbouring repeats, and before the
    // search for runs. Rows 7, 3, 4, 4, 5 become 3, 4, 5, 7 and give two ranges, 3 to 5 and 7 to
    // 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Every cell painted asks each range whether it holds the cell: the rows of a whole plan
    // selected again one range a row made each paint, and each idle update, crawl.
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        AddRange(CKTGridCrossRange{rows[first], column, rows[last], column});
        first = last + 1;
    }
}

void CKTGridCrossSelectManager::ClearSelection() {
    CKTGridCrossSelectManagerProp* prop = GetProp();
    // The areas are queued while the ranges still exist; once they are cleared nothing would tell
    // which cells to repaint as unselected.
    for (const CKTGridCrossRange& range : prop->ranges)
        AddClip(range, 0.0);
    prop->ranges.clear();
    prop->changed = true;
}

void CKTGridCrossSelectManager::ExtendLastRange(const CKTGridCrossRange& range) {
    CKTGridCrossSelectManagerProp* prop = GetProp();
    if (prop->ranges.empty()) {
        AddRange(range);
        return;
    }
    const CKTGridCrossRange next = range.Normalized();
    if (prop->ranges.back() == next)
        return;
    const CKTGridCrossRange last = prop->ranges.back();
    // The cells in exactly one of the two: for each range, its parts outside the overlap, as
    // a band of whole rows and a band of whole columns beside the overlap.
    const CKTGridCrossRange overlap{
        std::max(last.firstRow, next.firstRow), std::max(last.firstColumn, next.firstColumn),
        std::min(last.lastRow, next.lastRow), std::min(last.lastColumn, next.lastColumn)};
    // Ranges that do not meet give an overlap whose first lies after its last; both are then
    // redrawn whole.
    const bool overlaps =
        overlap.firstRow <= overlap.lastRow && overlap.firstColumn <= overlap.lastColumn;
    for (const CKTGridCrossRange& side : {last, next}) {
        if (!overlaps) {
            AddClip(side, 0.0);
            continue;
        }
        if (side == overlap)
            continue;
        if (side.firstRow < overlap.firstRow)
            AddClip({side.firstRow, side.firstColumn, overlap.firstRow - 1, side.lastColumn}, 0.0);
        if (side.lastRow > overlap.lastRow)
            AddClip({overlap.lastRow + 1, side.firstColumn, side.lastRow, side.lastColumn}, 0.0);
        // The column bands keep to the overlap's rows, since the row bands above and below already
        // took in the corners.
        if (side.firstColumn < overlap.firstColumn)
            AddClip({overlap.firstRow, side.firstColumn, overlap.lastRow, overlap.firstColumn - 1},
                    0.0);
        if (side.lastColumn > overlap.lastColumn)
            AddClip({overlap.firstRow, overlap.lastColumn + 1, overlap.lastRow, side.lastColumn},
                    0.0);
    }
    prop->ranges.back() = next;
    prop->changed = true;
}

void CKTGridCrossSelectManager::SelectAllRows() {
    CKTGridCross* grid = GetProp()->grid;
    if (grid == nullptr)
        return;
    const int rows = grid->GetRowCount();
    // Fixed rows are left out, and a grid with no other rows or no columns gets no range. The new
    // range is added to those already there.
    if (rows > 0 && grid->GetFixedRowCount() < rows && grid->GetColumnCount() > 0)
        AddRange(
            CKTGridCrossRange{grid->GetFixedRowCount(), 0, rows - 1, grid->GetColumnCount() - 1});
}

bool CKTGridCrossSelectManager::IsSelected(int row, int column) {
    for (const CKTGridCrossRange& range : GetProp()->ranges)
        if (range.Contains(row, column))
            return true;
    return false;
}

CKTGridCrossRange CKTGridCrossSelectManager::GetShownRange(const CKTGridCrossRange& range) {
    CKTGridCross* grid = GetProp()->grid;
    if (grid == nullptr)
        return range;
    const CKTGridCrossRange normal = range.Normalized();
    // With one fixed row, one fixed column and six columns, a range over rows 3 to 4 in column 0
    // shows columns 0 to 5. A range that starts in a fixed row shows only itself.
    if (normal.firstColumn >= grid->GetFixedColumnCount() ||
        normal.firstRow < grid->GetFixedRowCount())
        return normal;
    return CKTGridCrossRange{normal.firstRow, 0, normal.lastRow, grid->GetColumnCount() - 1};
}

bool CKTGridCrossSelectManager::IsShownSelected(int row, int column) {
    for (const CKTGridCrossRange& range : GetProp()->ranges)
        if (GetShownRange(range).Contains(row, column))
            return true;
    return false;
}

bool CKTGridCrossSelectManager::IsRowSelected(int row) {
    CKTGridCross* grid = GetProp()->grid;
    if (grid == nullptr || row < 0 || row >= grid->GetRowCount())
        return false;
    for (const CKTGridCrossRange& range : GetProp()->ranges)
        if (row >= range.firstRow && row <= range.lastRow && range.lastColumn >= 0 &&
            range.firstColumn < grid->GetColumnCount())
            return true;
    return false;
}

bool CKTGridCrossSelectManager::GetSelectedRows(std::vector<int>& rows) {
    rows.clear();
    VisitSelectedRows([&rows](int row) {
        rows.push_back(row);
        return true;
    });
    return !rows.empty();
}

std::vector<std::pair<int, int>> CKTGridCrossSelectManager::SelectedSpans() {
    std::vector<std::pair<int, int>> spans;
    CKTGridCross* grid = GetProp()->grid;
    if (grid == nullptr)
        return spans;
    const int rowCount = grid->GetRowCount();
    for (const CKTGridCrossRange& range : GetProp()->ranges) {
        const int first = std::max(range.firstRow, 0);
        // Ranges are not checked against the row count when added, so they are cut here: rows 2 to
        // 40 in a grid of 10 rows give the span 2 to 9.
        const int last = std::min(range.lastRow, rowCount - 1);
        if (first <= last)
            spans.emplace_back(first, last);
    }
    // Ranges are mostly added top to bottom; the current row goes in its place.
    if (!std::is_sorted(spans.begin(), spans.end()))
        std::sort(spans.begin(), spans.end());
    if (const int current = grid->GetCurrentRow(); current >= 0 && current < rowCount) {
        const std::pair<int, int> own(current, current);
        // lower_bound needs the spans in order, hence the sort above. The current row may repeat a
        // row of another span; VisitSelectedRows steps over repeats.
        spans.insert(std::lower_bound(spans.begin(), spans.end(), own), own);
    }
    return spans;
}

// Uses the grid without a null check: its caller walks SelectedSpans, which is empty when there is
// no grid.
bool CKTGridCrossSelectManager::IsListedRow(int row) {
    CKTGridCrossRow* object = GetProp()->grid->GetRow(row);
    return object->IsVisible() && !object->IsHeader();
}

void CKTGridCrossSelectManager::Notify(bool redraw) {
    CKTGridCrossSelectManagerProp* prop = GetProp();
    if (!prop->changed)
        return;
    if (redraw) {
        std::vector<DoubleRect> pending;
        // The queue is emptied before the grid is called, so an area queued meanwhile waits for a
        // later flush. Without redraw the areas stay queued.
        pending.swap(prop->pending);
        for (const DoubleRect& rect : pending)
            prop->grid->InvalidateRect(&rect);
    }
    // Cleared before the listener is told, so that a selection change made in its handler sets the
    // flag again and is not lost.
    prop->changed = false;
    if (prop->grid != nullptr && prop->grid->GetEventsListener() != nullptr)
        prop->grid->GetEventsListener()->OnSelectionChanged(prop->grid);
}
