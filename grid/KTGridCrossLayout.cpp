// Where rows, columns and cells lie on the host's client area, scrolling by whole rows and
// columns, and the collection of areas to redraw.

#include "grid/KTGridCross.h"

#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTGridCrossProp.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTolerance = 1e-8;
// Rows between two of the sums ScrollOffsetAbove keeps.
constexpr int kOffsetMarkRows = 256;

bool Inside(const DoubleRect& rect, double x, double y) {
    return x >= rect.left - kTolerance && x <= rect.right + kTolerance &&
           y >= rect.top - kTolerance && y <= rect.bottom + kTolerance;
}
} // namespace

// The layout walks call these for every row or column they pass, with indices they checked:
// plain indexing, not the checked accessors.
double CKTGridCross::RowExtent(int row) {
    const CKTGridCrossRowProp* prop = GetProp()->rows[static_cast<std::size_t>(row)]->GetProp();
    return prop->visible ? prop->height : 0.0;
}

// Column widths enter every sum as whole numbers.
double CKTGridCross::ColumnExtent(int column) {
    const CKTGridCrossColumnHeaderProp* prop =
        GetProp()->columns[static_cast<std::size_t>(column)]->GetProp();
    return prop->visible ? std::trunc(prop->width) : 0.0;
}

bool CKTGridCross::GetClientRect(DoubleRect& rect) {
    if (m_drawHost == nullptr) {
        rect = DoubleRect{};
        return false;
    }
    return m_drawHost->GetClientRect(rect);
}

double CKTGridCross::GetFixedRowsHeight() {
    double sum = 0.0;
    const int fixed = std::min(GetFixedRowCount(), GetRowCount());
    for (int row = 0; row < fixed; ++row)
        sum += RowExtent(row);
    return sum;
}

double CKTGridCross::GetFixedColumnsWidth() {
    double sum = 0.0;
    const int fixed = std::min(GetFixedColumnCount(), GetColumnCount());
    for (int column = 0; column < fixed; ++column)
        sum += ColumnExtent(column);
    return sum;
}

void CKTGridCross::DropLayoutCache() {
    m_topRow.valid = false;
    m_leftColumn.valid = false;
    m_offsetMarks.clear();
}

// A mark sums the rows above it, so one at or above the index stays right.
void CKTGridCross::DropOffsetMarksFrom(int index) {
    const std::size_t kept = static_cast<std::size_t>(std::max(index, 0) / kOffsetMarkRows) + 1;
    if (m_offsetMarks.size() > kept)
        m_offsetMarks.resize(kept);
}

// The row the last walk ended on, found again for a row just inserted at the index rather than
// by walking every row above it: a paste or an undo far down a large plan, or above its screen,
// inserts row after row. A walk cut short by the last row ended on the last shown row, and
// rows after it are hidden.
void CKTGridCross::DropLayoutCacheForInsertedRow(int index, bool visible) {
    DropOffsetMarksFrom(index);
    CTopLeftCache& top = m_topRow;
    if (!top.valid)
        return;
    if (index <= GetFixedRowCount() || top.index <= GetFixedRowCount()) {
        top.valid = false;
        return;
    }
    const bool whole = TopRowWalkedWhole();
    if (index > top.index) {
        // Past the end of a whole walk nothing it passed changed; a cut one goes on to a shown
        // row after its end.
        if (!whole && visible) {
            top.index = index;
            top.steps += 1;
        }
        return;
    }
    top.index += 1;
    if (!visible)
        return;
    // One shown row more before the end: a whole walk ends one shown row earlier, a cut one
    // passes it too.
    if (whole)
        top.index = FindPrevVisibleRow(top.index - 1);
    else
        top.steps += 1;
    if (top.index <= GetFixedRowCount())
        top.valid = false;
}

// A walk cut short by the last row could go further after a change.
bool CKTGridCross::TopRowWalkedWhole() const {
    return m_topRow.valid && m_topRow.steps == m_topRow.position;
}

// The row the last walk ended on, found again for a row just deleted rather than by walking
// every row above it: deleting a whole plan from its end, scrolled there, walked the plan for
// each row. A walk cut short by the last row ended on the last shown row; any row after the
// row a walk ended on was passed by no walk, or is hidden.
void CKTGridCross::DropLayoutCacheForDeletedRow(int index, bool visible) {
    DropOffsetMarksFrom(index);
    CTopLeftCache& top = m_topRow;
    const int start = GetFixedRowCount();
    if (!top.valid || index > top.index)
        return;
    if (index <= start || top.index <= start) {
        top.valid = false;
        return;
    }
    const bool whole = TopRowWalkedWhole();
    if (index < top.index && !visible) {
        top.index -= 1;
        return;
    }
    // One shown row fewer before the end of the walk: a whole walk ends one shown row further
    // on; a cut one, or a whole one with no shown row left after, one shown row earlier.
    const int after = whole ? FindNextVisibleRow(index < top.index ? top.index : index) : -1;
    if (after >= 0) {
        top.index = after;
        return;
    }
    top.steps -= 1;
    if (index < top.index)
        top.index -= 1;
    else
        top.index = top.steps > 0 ? FindPrevVisibleRow(index - 1) : start;
    if (top.index < start)
        top.valid = false;
}

bool CKTGridCross::TopRowCachedAbove(int index) const {
    return TopRowWalkedWhole() && index > m_topRow.index;
}

int CKTGridCross::WalkFirstShown(bool rows, int& steps) {
    CTopLeftCache& cache = rows ? m_topRow : m_leftColumn;
    const int position = rows ? m_vertPos : m_horzPos;
    if (cache.valid && cache.position == position) {
        steps = cache.steps;
        return cache.index;
    }
    const int start = rows ? GetFixedRowCount() : GetFixedColumnCount();
    int index = start;
    steps = 0;
    // From the unit the last walk reached, not from the start: far down a large plan a scroll
    // by a page, or a row gone at its end, walks the units between, not every unit above them.
    // Each unit a walk counts is shown, so one counted back is found after the start.
    if (cache.valid && position > 0) {
        index = cache.index;
        steps = cache.steps;
        while (steps > position && index > start) {
            index = rows ? FindPrevVisibleRow(index - 1) : FindPrevVisibleColumn(index - 1);
            --steps;
        }
        if (index <= start) {
            index = start;
            steps = 0;
        }
    }
    for (; steps < position; ++steps) {
        const int next = rows ? FindNextVisibleRow(index + 1) : FindNextVisibleColumn(index + 1);
        if (next < 0)
            break;
        index = next;
    }
    cache = CTopLeftCache{true, position, index, steps};
    return index;
}

int CKTGridCross::FirstShownRow() {
    int steps = 0;
    return WalkFirstShown(true, steps);
}

int CKTGridCross::FirstShownColumn() {
    int steps = 0;
    return WalkFirstShown(false, steps);
}

void CKTGridCross::GetTopLeftCell(int& row, int& column) {
    row = FirstShownRow();
    column = FirstShownColumn();
}

bool CKTGridCross::GetVisibleRange(CKTGridCrossRange& range, DoubleRect* rect) {
    DoubleRect client;
    GetClientRect(client);
    const double fixedHeight = GetFixedRowsHeight();
    const double fixedWidth = GetFixedColumnsWidth();
    GetTopLeftCell(range.firstRow, range.firstColumn);
    // The last row is the one whose running sum exceeds the client height, even when only
    // partly shown.
    const int rowCount = GetRowCount();
    double sumY = fixedHeight;
    range.lastRow = rowCount - 1;
    for (int row = range.firstRow; row < rowCount; ++row) {
        sumY += RowExtent(row);
        if (sumY > client.Height()) {
            range.lastRow = row;
            break;
        }
    }
    const int columnCount = GetColumnCount();
    double sumX = fixedWidth;
    range.lastColumn = columnCount - 1;
    for (int column = range.firstColumn; column < columnCount; ++column) {
        sumX += ColumnExtent(column);
        if (sumX > client.Width()) {
            range.lastColumn = column;
            break;
        }
    }
    if (rect != nullptr)
        *rect = DoubleRect{client.left + fixedWidth, client.top + fixedHeight,
                           client.left + std::min(sumX, client.Width()),
                           client.top + std::min(sumY, client.Height())};
    return IsValidRange(range);
}

bool CKTGridCross::GetFullyVisibleRange(CKTGridCrossRange& range) {
    const bool valid = GetVisibleRange(range);
    DoubleRect client;
    GetClientRect(client);
    double x = 0.0;
    double y = 0.0;
    if (range.lastRow > 0 && range.lastRow < GetRowCount() && range.lastColumn >= 0 &&
        GetCellOrigin(range.lastRow, std::max(range.lastColumn, 0), x, y) &&
        y + RowExtent(range.lastRow) > client.bottom)
        --range.lastRow;
    if (range.lastColumn > 0 && range.lastColumn < GetColumnCount() && range.lastRow >= 0 &&
        GetCellOrigin(std::max(range.lastRow, 0), range.lastColumn, x, y) &&
        x + ColumnExtent(range.lastColumn) > client.right)
        --range.lastColumn;
    return valid && IsValidRange(range);
}

bool CKTGridCross::GetCellOrigin(int row, int column, double& x, double& y) {
    if (!IsValidCellIndex(row, column))
        return false;
    int firstRow = 0;
    int firstColumn = 0;
    GetTopLeftCell(firstRow, firstColumn);
    const int fixedRows = GetFixedRowCount();
    const int fixedColumns = GetFixedColumnCount();
    if ((row >= fixedRows && row < firstRow) || (column >= fixedColumns && column < firstColumn))
        return false;
    DoubleRect client;
    GetClientRect(client);
    x = client.left;
    if (column < fixedColumns) {
        for (int index = 0; index < column; ++index)
            x += ColumnExtent(index);
    } else {
        x += GetFixedColumnsWidth();
        for (int index = firstColumn; index < column; ++index)
            x += ColumnExtent(index);
    }
    y = client.top;
    if (row < fixedRows) {
        for (int index = 0; index < row; ++index)
            y += RowExtent(index);
    } else {
        y += GetFixedRowsHeight();
        // Below the client's bottom no later row comes back into it: the walk ends there rather
        // than crossing every row down to one far off screen, which made renumbering the rows
        // below an edit as slow as the square of their count.
        for (int index = firstRow; index < row && y <= client.bottom + kTolerance; ++index)
            y += RowExtent(index);
    }
    return Inside(client, x, y);
}

bool CKTGridCross::GetCellRect(int row, int column, DoubleRect& rect) {
    double x = 0.0;
    double y = 0.0;
    if (!GetCellOrigin(row, column, x, y))
        return false;
    rect = DoubleRect{x, y, x + std::trunc(GetColumn(column)->GetWidth()) - 1,
                      y + GetRow(row)->GetHeight() - 1};
    return true;
}

bool CKTGridCross::GetRangeRect(const CKTGridCrossRange& range, DoubleRect& rect) {
    const int topRow = std::min(range.firstRow, range.lastRow);
    const int bottomRow = std::max(range.firstRow, range.lastRow);
    const int leftColumn = std::min(range.firstColumn, range.lastColumn);
    const int rightColumn = std::max(range.firstColumn, range.lastColumn);
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    if (!GetCellOrigin(topRow, leftColumn, x1, y1) ||
        !GetCellOrigin(bottomRow, rightColumn, x2, y2))
        return false;
    rect = DoubleRect{x1, y1, x2 + ColumnExtent(rightColumn), y2 + RowExtent(bottomRow)};
    return true;
}

bool CKTGridCross::GetRowRect(int row, DoubleRect& rect) {
    if (GetColumnCount() < 1 || row < 0 || row >= GetRowCount() || !GetRow(row)->IsVisible())
        return false;
    DoubleRect client;
    GetClientRect(client);
    // The first shown column stands for the whole row; any column gives the same top.
    const int column = GetFixedColumnCount() > 0 ? 0 : FirstShownColumn();
    if (!GetRangeRect(CKTGridCrossRange{row, column, row, column}, rect))
        return false;
    rect.left = client.left;
    rect.right = client.right;
    return rect.Width() != 0.0 && rect.Height() != 0.0;
}

bool CKTGridCross::GetColumnRect(int column, DoubleRect& rect) {
    if (GetRowCount() < 1 || column < 0 || column >= GetColumnCount() ||
        !GetColumn(column)->IsVisible())
        return false;
    DoubleRect client;
    GetClientRect(client);
    const int row = GetFixedRowCount() > 0 ? 0 : FirstShownRow();
    if (!GetRangeRect(CKTGridCrossRange{row, column, row, column}, rect))
        return false;
    rect.top = client.top;
    rect.bottom = client.bottom;
    return rect.Width() != 0.0 && rect.Height() != 0.0;
}

bool CKTGridCross::GetRangeClipRect(const CKTGridCrossRange& range, DoubleRect& rect) {
    rect = DoubleRect{};
    if (!IsValidRange(range.Normalized()))
        return false;
    const CKTGridCrossRange normal = range.Normalized();
    CKTGridCrossRange visible;
    GetVisibleRange(visible);
    // The fixed rows and columns are always on screen.
    visible.firstRow = 0;
    visible.firstColumn = 0;
    if (visible.lastRow < normal.lastRow)
        ++visible.lastRow;
    if (visible.lastColumn < normal.lastColumn)
        ++visible.lastColumn;
    const CKTGridCrossRange shown{std::max(normal.firstRow, visible.firstRow),
                                  std::max(normal.firstColumn, visible.firstColumn),
                                  std::min(normal.lastRow, visible.lastRow),
                                  std::min(normal.lastColumn, visible.lastColumn)};
    if (shown.firstRow > shown.lastRow || shown.firstColumn > shown.lastColumn)
        return false;
    DoubleRect client;
    GetClientRect(client);
    // Cells scrolled out above or to the left start at the edge of the fixed area.
    int firstRow = 0;
    int firstColumn = 0;
    GetTopLeftCell(firstRow, firstColumn);
    const int fixedRows = GetFixedRowCount();
    const int fixedColumns = GetFixedColumnCount();
    const int fromRow =
        shown.firstRow >= fixedRows && shown.firstRow < firstRow ? firstRow : shown.firstRow;
    const int fromColumn = shown.firstColumn >= fixedColumns && shown.firstColumn < firstColumn
                               ? firstColumn
                               : shown.firstColumn;
    double x = 0.0;
    double y = 0.0;
    if (!GetCellOrigin(fromRow, fromColumn, x, y)) {
        x = client.left + GetFixedColumnsWidth();
        y = client.top + GetFixedRowsHeight();
    }
    DoubleRect area{x - 1, y - 1, x - 1, y - 1};
    for (int row = fromRow; row <= shown.lastRow; ++row)
        area.bottom += RowExtent(row);
    for (int column = fromColumn; column <= shown.lastColumn; ++column)
        area.right += ColumnExtent(column);
    area.right += 1;
    area.bottom += 1;
    return rect.Intersect(area, client);
}

void CKTGridCross::HitTest(double x, double y, bool includeFixed, int& row, int& column) {
    DoubleRect client;
    GetClientRect(client);
    const double offsetX = x - client.left;
    const double offsetY = y - client.top;
    const double fixedWidth = GetFixedColumnsWidth();
    const double fixedHeight = GetFixedRowsHeight();
    column = -1;
    if (offsetX >= 0 && (includeFixed || offsetX >= fixedWidth)) {
        if (offsetX < fixedWidth) {
            double sum = 0.0;
            column = GetFixedColumnCount();
            for (int index = 0; index < GetFixedColumnCount(); ++index) {
                sum += ColumnExtent(index);
                if (sum > offsetX) {
                    column = index;
                    break;
                }
            }
        } else {
            double sum = fixedWidth;
            for (int index = FirstShownColumn(); index < GetColumnCount(); ++index) {
                sum += ColumnExtent(index);
                if (sum > offsetX) {
                    column = index;
                    break;
                }
            }
        }
    }
    row = -1;
    if (offsetY >= 0 && (includeFixed || offsetY >= fixedHeight)) {
        if (offsetY < fixedHeight) {
            double sum = 0.0;
            row = GetFixedRowCount();
            for (int index = 0; index < GetFixedRowCount(); ++index) {
                sum += RowExtent(index);
                if (sum > offsetY) {
                    row = index;
                    break;
                }
            }
        } else {
            double sum = fixedHeight;
            for (int index = FirstShownRow(); index < GetRowCount(); ++index) {
                sum = std::trunc(sum + RowExtent(index));
                if (sum > offsetY) {
                    row = index;
                    break;
                }
            }
        }
    }
}

int CKTGridCross::FindPrevVisibleRow(int index) {
    for (int row = std::min(index, GetRowCount() - 1); row >= GetFixedRowCount(); --row)
        if (GetRow(row)->IsVisible())
            return row;
    return -1;
}

int CKTGridCross::FindNextVisibleRow(int index) {
    for (int row = std::max(index, 0); row < GetRowCount(); ++row)
        if (GetRow(row)->IsVisible())
            return row;
    return -1;
}

int CKTGridCross::FindNextVisibleColumn(int index) {
    for (int column = std::max(index, 0); column < GetColumnCount(); ++column)
        if (GetColumn(column)->IsVisible())
            return column;
    return -1;
}

int CKTGridCross::FindPrevVisibleColumn(int index) {
    for (int column = std::min(index, GetColumnCount() - 1); column >= GetFixedColumnCount();
         --column)
        if (GetColumn(column)->IsVisible())
            return column;
    return -1;
}

int CKTGridCross::VisibleColumnDistance(int a, int b) {
    const int from = std::max(std::min(a, b), 0);
    const int to = std::min(std::max(a, b), GetColumnCount());
    int count = 0;
    for (int column = from; column < to; ++column)
        if (GetColumn(column)->IsVisible())
            ++count;
    return a < b ? -count : count;
}

int CKTGridCross::VisibleRowDistance(int a, int b) {
    const int from = std::max(std::min(a, b), 0);
    const int to = std::min(std::max(a, b), GetRowCount());
    int count = 0;
    for (int row = from; row < to; ++row)
        if (GetRow(row)->IsVisible())
            ++count;
    return a < b ? -count : count;
}

int CKTGridCross::VisibleNonFixedRows() {
    int fixedVisible = 0;
    for (int row = 0; row < std::min(GetFixedRowCount(), GetRowCount()); ++row)
        if (GetRow(row)->IsVisible())
            ++fixedVisible;
    return m_visibleRowCount - fixedVisible;
}

int CKTGridCross::VisibleNonFixedColumns() {
    return VisibleColumnDistance(GetColumnCount(), GetFixedColumnCount());
}

// --- Scrolling

int CKTGridCross::LineLeft(int) {
    FlushScrollBars();
    SetHorzScrollPos(std::max(m_horzPos - 1, 0));
    return 0;
}

int CKTGridCross::LineRight(int) {
    FlushScrollBars();
    SetHorzScrollPos(std::min(m_horzPos + 1, m_horzMax));
    return 0;
}

int CKTGridCross::PageLeft(int) {
    FlushScrollBars();
    CKTGridCrossRange visible;
    GetVisibleRange(visible);
    const int page = VisibleColumnDistance(visible.lastColumn, visible.firstColumn);
    SetHorzScrollPos(std::max(m_horzPos - page, 0));
    return 0;
}

int CKTGridCross::PageRight(int) {
    FlushScrollBars();
    CKTGridCrossRange visible;
    GetVisibleRange(visible);
    const int page = VisibleColumnDistance(visible.lastColumn, visible.firstColumn);
    SetHorzScrollPos(std::min(m_horzPos + page, m_horzMax));
    return 0;
}

int CKTGridCross::ThumbHorz(int position) {
    FlushScrollBars();
    SetHorzScrollPos(std::clamp(position, 0, std::max(m_horzMax, 0)));
    return 0;
}

int CKTGridCross::LineUp(int) {
    FlushScrollBars();
    SetVertScrollPos(std::max(m_vertPos - 1, 0));
    return 0;
}

int CKTGridCross::LineDown(int) {
    FlushScrollBars();
    SetVertScrollPos(std::min(m_vertPos + 1, m_vertMax));
    return 0;
}

int CKTGridCross::PageUp(int) {
    FlushScrollBars();
    DoubleRect client;
    GetClientRect(client);
    const double scrollable = client.Height() - GetFixedRowsHeight();
    const int fixed = GetFixedRowCount();
    int target = fixed;
    double sum = 0.0;
    for (int row = FirstShownRow(); row >= fixed; --row) {
        if (row >= GetRowCount() || !GetRow(row)->IsVisible())
            continue;
        sum += RowExtent(row);
        if (sum >= scrollable) {
            target = row;
            break;
        }
    }
    SetVertScrollPos(VisibleRowDistance(target, fixed));
    return 0;
}

// The last (partly) shown row becomes the first shown one, so no row is skipped.
int CKTGridCross::PageDown(int) {
    FlushScrollBars();
    CKTGridCrossRange visible;
    if (!GetVisibleRange(visible))
        return 0;
    const int position = VisibleRowDistance(visible.lastRow, GetFixedRowCount());
    SetVertScrollPos(std::min(position, m_vertMax));
    return 0;
}

int CKTGridCross::ThumbVert(int position) {
    FlushScrollBars();
    SetVertScrollPos(std::clamp(position, 0, std::max(m_vertMax, 0)));
    return 0;
}

int CKTGridCross::ScrollHorzBy(int delta) {
    FlushScrollBars();
    SetHorzScrollPos(std::clamp(m_horzPos + delta, 0, std::max(m_horzMax, 0)));
    return 0;
}

int CKTGridCross::ScrollVertBy(int delta) {
    FlushScrollBars();
    SetVertScrollPos(std::clamp(m_vertPos + delta, 0, std::max(m_vertMax, 0)));
    return 0;
}

void CKTGridCross::SetHorzScrollPos(int position) {
    SetScrollPos(false, position);
}

void CKTGridCross::SetVertScrollPos(int position) {
    SetScrollPos(true, position);
}

// Goes on from the last mark at or above the first shown row, setting the marks it passes, so
// that a change far down a large plan adds up the rows between its mark and the screen only.
double CKTGridCross::ScrollOffsetAbove() {
    const int end = std::max(std::min(FirstShownRow(), GetRowCount()), 0);
    // The mark at row 0 is the empty sum.
    if (m_offsetMarks.empty())
        m_offsetMarks.push_back(0.0);
    const std::size_t mark =
        std::min(static_cast<std::size_t>(end / kOffsetMarkRows), m_offsetMarks.size() - 1);
    double offset = m_offsetMarks[mark];
    for (int row = std::max(static_cast<int>(mark) * kOffsetMarkRows, 1); row < end; ++row) {
        if (row % kOffsetMarkRows == 0 &&
            static_cast<std::size_t>(row / kOffsetMarkRows) == m_offsetMarks.size())
            m_offsetMarks.push_back(offset);
        offset += RowExtent(row);
    }
    return offset;
}

void CKTGridCross::SetScrollPos(bool rows, int position) {
    CancelEdit();
    int& current = rows ? m_vertPos : m_horzPos;
    if (position == current)
        return;
    DoubleRect client;
    GetClientRect(client);
    const double fixed = rows ? GetFixedRowsHeight() : GetFixedColumnsWidth();
    const double scrollable = rows ? client.Height() - fixed : client.Width() - fixed;
    const int fixedCount = rows ? GetFixedRowCount() : GetFixedColumnCount();
    const int count = rows ? GetRowCount() : GetColumnCount();
    auto visible = [&](int index) {
        return rows ? GetRow(index)->IsVisible() : GetColumn(index)->IsVisible();
    };
    auto extent = [&](int index) { return rows ? RowExtent(index) : ColumnExtent(index); };
    const int oldFirst = rows ? FirstShownRow() : FirstShownColumn();
    CKTGridCrossRange oldRange;
    GetVisibleRange(oldRange);
    const int oldLast = rows ? oldRange.lastRow : oldRange.lastColumn;
    const bool forward = position > current;
    // The extent of the rows (columns) that scroll out or in.
    double distance = 0.0;
    int steps = std::abs(position - current);
    if (forward) {
        for (int index = oldFirst; index < count && steps > 0; ++index)
            if (visible(index)) {
                distance += extent(index);
                --steps;
            }
    } else {
        for (int index = oldFirst - 1; index >= fixedCount && steps > 0; --index)
            if (visible(index)) {
                distance += extent(index);
                --steps;
            }
    }
    if (rows)
        distance = SnapY(distance);
    const DoubleRect area =
        rows ? DoubleRect{client.left, client.top + fixed, client.right, client.bottom}
             : DoubleRect{client.left + fixed, client.top, client.right, client.bottom};
    DoubleRect redraw = area;
    if (distance < scrollable) {
        const double move = forward ? -distance : distance;
        ScrollArea(rows ? 0.0 : move, rows ? move : 0.0, area);
        // The uncovered strip, and the partly drawn row (column) beside it.
        if (forward) {
            const double partial = oldLast >= 0 && oldLast < count ? extent(oldLast) : 0.0;
            const double from = (rows ? client.bottom : client.right) - distance - partial;
            if (rows)
                redraw.top = std::max(from, area.top);
            else
                redraw.left = std::max(from, area.left);
        } else {
            const double partial = oldFirst >= 0 && oldFirst < count ? extent(oldFirst) : 0.0;
            if (rows)
                redraw.bottom = std::min(area.top + distance + partial, area.bottom);
            else
                redraw.right = std::min(area.left + distance + partial, area.right);
        }
    }
    current = position;
    bool updateNow = true;
    if (rows) {
        if (m_scrollHost != nullptr)
            m_scrollHost->SetVertScroll(0, m_vertMax, m_vertPos);
        if (m_eventsListener != nullptr)
            m_eventsListener->OnVerticalScroll(this, ScrollOffsetAbove(), updateNow);
    }
    if (m_drawHost != nullptr) {
        if (m_immediateRedraw)
            m_drawHost->InvalidateRect(&redraw, updateNow);
        else
            InvalidateRect(&redraw);
    }
    if (!rows && m_scrollHost != nullptr)
        m_scrollHost->SetHorzScroll(0, m_horzMax, m_horzPos);
}

void CKTGridCross::EnsureVisible(int row, int column) {
    FlushScrollBars();
    if (!IsValidCellIndex(row, column))
        return;
    CKTGridCrossRange visible;
    GetVisibleRange(visible);
    if (column >= GetFixedColumnCount()) {
        if (column > visible.lastColumn)
            ScrollHorzBy(VisibleColumnDistance(column, visible.lastColumn));
        else if (column < visible.firstColumn)
            ScrollHorzBy(-VisibleColumnDistance(visible.firstColumn, column));
    }
    if (row >= GetFixedRowCount()) {
        if (row > visible.lastRow)
            ScrollVertBy(VisibleRowDistance(row, visible.lastRow));
        else if (row < visible.firstRow)
            ScrollVertBy(-VisibleRowDistance(visible.firstRow, row));
    }
    DoubleRect client;
    DoubleRect cell;
    if (!GetClientRect(client) || !GetCellRect(row, column, cell))
        return;
    if (column >= GetFixedColumnCount() && cell.right > client.right &&
        cell.Width() < client.Width() - GetFixedColumnsWidth())
        LineRight(0);
    if (row >= GetFixedRowCount() && GetCellRect(row, column, cell) &&
        cell.bottom > client.bottom && cell.Height() < client.Height() - GetFixedRowsHeight())
        LineDown(0);
}

void CKTGridCross::WidenColumn(int column, double width) {
    if (column < 0 || column >= GetColumnCount())
        return;
    CKTGridCrossColumnHeader* header = GetColumn(column);
    const double before = header->GetWidth();
    if (before >= std::trunc(width))
        return;
    header->SetWidth(width);
    if (header->GetWidth() == before)
        return;
    DropLayoutCache();
    UpdateScrollBars();
    // Every column after it moved.
    InvalidateRect(nullptr);
}

void CKTGridCross::UpdateScrollBars() {
    if (m_drawHost == nullptr)
        return;
    if (m_deferredDepth > 0) {
        // The edit ends now, as it would have.
        CancelEdit();
        m_scrollBarsPending = true;
        return;
    }
    RecomputeScrollBars();
}

void CKTGridCross::FlushScrollBars() {
    if (m_scrollBarsPending) {
        m_scrollBarsPending = false;
        RecomputeScrollBars();
    }
}

void CKTGridCross::RecomputeScrollBars() {
    m_scrollBarsPending = false;
    CKTGridCrossRange range;
    GetFullyVisibleRange(range);
    if (range.lastColumn < range.firstColumn)
        range.lastColumn = range.firstColumn;
    if (range.lastRow < range.firstRow)
        range.lastRow = range.firstRow;
    int horzBefore = 0;
    int vertBefore = 0;
    WalkFirstShown(false, horzBefore);
    WalkFirstShown(true, vertBefore);
    int refill = 0;
    if (IsValidRange(range)) {
        const int columnsThrough =
            VisibleColumnDistance(range.lastColumn + 1, GetFixedColumnCount());
        m_horzMax = horzBefore + VisibleNonFixedColumns() - columnsThrough;
        const int rowsThrough = vertBefore + VisibleRowDistance(range.lastRow + 1, range.firstRow);
        m_vertMax = vertBefore + VisibleNonFixedRows() - rowsThrough;
        // Rows gone at the end (a phase collapsed, rows deleted) leave room below the last
        // row: the rows above come back down into it instead of a blank below the grid's end.
        refill = std::min(RowsFittingBelowLast(range.firstRow), vertBefore);
        vertBefore -= refill;
        m_vertMax -= refill;
    } else {
        m_horzMax = 0;
        m_vertMax = 0;
    }
    m_horzMax = std::max(m_horzMax, 0);
    m_vertMax = std::max(m_vertMax, 0);
    m_horzPos = std::clamp(horzBefore, 0, m_horzMax);
    m_vertPos = std::clamp(vertBefore, 0, m_vertMax);
    // Both find nothing to move, but each ends an edit unsaved: the editor would otherwise
    // float over a cell that may have moved.
    SetHorzScrollPos(m_horzPos);
    SetVertScrollPos(m_vertPos);
    if (m_scrollHost != nullptr) {
        m_scrollHost->SetVertScroll(0, m_vertMax, m_vertPos);
        m_scrollHost->SetHorzScroll(0, m_horzMax, m_horzPos);
    }
    if (refill > 0) {
        // Every shown row moved down, the chart's rows with them.
        InvalidateRect(nullptr);
        NotifyVerticalScrollOffset();
    }
}

int CKTGridCross::RowsFittingBelowLast(int firstShown) {
    DoubleRect client;
    GetClientRect(client);
    double room = client.Height() - GetFixedRowsHeight();
    for (int row = firstShown; row < GetRowCount() && room > 0.0; ++row)
        room -= RowExtent(row);
    int count = 0;
    for (int row = FindPrevVisibleRow(firstShown - 1); row >= 0 && RowExtent(row) <= room;
         row = FindPrevVisibleRow(row - 1)) {
        room -= RowExtent(row);
        ++count;
    }
    return count;
}

// --- Redrawing

void CKTGridCross::InvalidateRect(const DoubleRect* rect) {
    if (m_immediateRedraw) {
        if (m_drawHost != nullptr)
            m_drawHost->InvalidateRect(rect, false);
        return;
    }
    m_pendingRedraw = true;
    if (m_pendingWhole)
        return;
    if (rect == nullptr) {
        m_pendingWhole = true;
        m_pendingRects.clear();
        return;
    }
    m_pendingRects.push_back(*rect);
}

void CKTGridCross::InvalidateCell(int row, int column) {
    DoubleRect rect;
    if (!GetCellRect(row, column, rect))
        rect = DoubleRect{};
    InvalidateRect(&rect);
}

bool CKTGridCross::IsRowOnScreen(int row) {
    if (row < 0 || row >= GetRowCount())
        return false;
    if (row < GetFixedRowCount())
        return true;
    CKTGridCrossRange visible;
    GetVisibleRange(visible);
    return row >= visible.firstRow && row <= visible.lastRow;
}

void CKTGridCross::InvalidateRow(int row) {
    if (RepaintsWhole())
        return;
    DoubleRect rect;
    if (IsRowOnScreen(row) && GetRowRect(row, rect))
        InvalidateRect(&rect);
}

void CKTGridCross::InvalidateColumn(int column) {
    DoubleRect rect;
    if (GetColumnRect(column, rect))
        InvalidateRect(&rect);
}

void CKTGridCross::ScrollArea(double dx, double dy, const DoubleRect& rect) {
    if (m_immediateRedraw) {
        if (m_scrollHost != nullptr)
            m_scrollHost->ScrollWindow(dx, dy, rect);
    } else {
        InvalidateRect(&rect);
    }
}

void CKTGridCross::BeginDeferredPaint() {
    if (m_deferredDepth++ == 0) {
        m_immediateRedraw = false;
        m_pendingRedraw = false;
        m_pendingWhole = false;
        m_pendingRects.clear();
    }
}

void CKTGridCross::EndDeferredPaint() {
    if (m_deferredDepth == 0 || --m_deferredDepth > 0)
        return;
    GetSelectManager()->Notify(true);
    m_immediateRedraw = true;
    FlushScrollBars();
    if (m_pendingRedraw) {
        m_pendingRedraw = false;
        std::vector<DoubleRect> pending;
        pending.swap(m_pendingRects);
        if (m_drawHost != nullptr) {
            if (m_pendingWhole)
                m_drawHost->InvalidateRect(nullptr, false);
            else
                for (const DoubleRect& rect : pending)
                    m_drawHost->InvalidateRect(&rect, false);
        }
        m_pendingWhole = false;
    }
    NotifyVerticalScrollOffset();
}

void CKTGridCross::NotifyVerticalScrollOffset() {
    // Inside a deferred-paint bracket the bracket's end tells it once: hiding the rows of a large
    // plan one by one had the chart scrolled and painted for each of them.
    if (m_eventsListener == nullptr || m_deferredDepth > 0)
        return;
    bool updateNow = true;
    m_eventsListener->OnVerticalScroll(this, ScrollOffsetAbove(), updateNow);
}

void CKTGridCross::SetFocus() {
    if (m_drawHost != nullptr)
        m_drawHost->SetFocus();
}
