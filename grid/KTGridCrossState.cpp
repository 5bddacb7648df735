/*
 * Turns mouse input on the grid into selection, check marks, editing and resizing, with one state
 * object for each mode of the pointer. The resting state moves to a divider state when the pointer
 * nears a row or column edge; a press there starts sizing, and the release applies the new size
 * and returns to rest. A press on an ordinary cell starts a drag that extends the selection until
 * release. The states share the press point, press cell and last point through the factory, so
 * each handler must leave these right for the next.
 */
#include "grid/KTGridCrossState.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossProp.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"

#include <algorithm>
#include <cmath>

namespace {
// How near a divider the pointer must be.
constexpr double kDividerTolerance = 3.0;
// The smallest row height and column width a drag leaves.
constexpr double kMinimumDragHeight = 7.0;
constexpr double kMinimumDragWidth = 10.0;

bool InClient(CKTGridCross* grid, double x, double y) {
    DoubleRect client;
    grid->GetClientRect(client);
    return client.Contains(DoublePoint{x, y});
}

// The band that follows the pointer while a divider is dragged.
void InvertRowBand(CKTGridCross* grid, double y) {
    // Inverting the same band twice restores the pixels, so each band drawn must be inverted once
    // more at exactly the same place to remove it.
    DoubleRect client;
    if (grid->GetDrawHost() == nullptr || !grid->GetClientRect(client))
        return;
    grid->GetDrawHost()->InvertRect(DoubleRect{client.left, y, client.right, y + 2});
}

void InvertColumnBand(CKTGridCross* grid, double x) {
    DoubleRect client;
    if (grid->GetDrawHost() == nullptr || !grid->GetClientRect(client))
        return;
    grid->GetDrawHost()->InvertRect(DoubleRect{x, client.top, x + 2, client.bottom});
}

// A move while a divider is dragged: the band leaves the last point for the new one.
void FollowDrag(CKTGridCross* grid, bool rows, double x, double y) {
    // The last point must be where the band was last drawn: the first inversion removes it there,
    // the second draws it at the new place, and only then is the point moved on.
    CKTGridCrossStateFactory* drag = grid->GetStateFactory();
    grid->CommitEdit();
    if (rows) {
        InvertRowBand(grid, drag->lastPoint.y);
        InvertRowBand(grid, y);
    } else {
        InvertColumnBand(grid, drag->lastPoint.x);
        InvertColumnBand(grid, x);
    }
    drag->lastPoint = DoublePoint{x, y};
}

void SetCursor(CKTGridCross* grid, int kind) {
    if (grid->GetDrawHost() != nullptr)
        grid->GetDrawHost()->SetCursor(kind);
}
} // namespace

// States are made on first request and kept, so a state is the same object each time it is
// entered. A number out of range gives null; a number in range without its own case gets the
// cell-selecting state.
CKTGridCrossState* CKTGridCrossStateFactory::GetState(int number) {
    if (number < 0 || number >= kGStateCount)
        return nullptr;
    std::unique_ptr<CKTGridCrossState>& state = m_states[number];
    if (!state) {
        switch (number) {
        case kGStateNothing:
            state = std::make_unique<CKTGridCrossStateNothing>(m_grid);
            break;
        case kGStateRowDivide:
            state = std::make_unique<CKTGridCrossStateRowDivide>(m_grid);
            break;
        case kGStateRowSizing:
            state = std::make_unique<CKTGridCrossStateRowSizing>(m_grid);
            break;
        case kGStateColDivide:
            state = std::make_unique<CKTGridCrossStateColDivide>(m_grid);
            break;
        case kGStateColSizing:
            state = std::make_unique<CKTGridCrossStateColSizing>(m_grid);
            break;
        default:
            state = std::make_unique<CKTGridCrossStateSelectCell>(m_grid);
            break;
        }
    }
    return state.get();
}

// --- Resting

void CKTGridCrossStateNothing::Press(double x, double y) {
    // Records the point and cell that later handlers read from the factory. The press may lie on
    // no cell, so callers check the row and column with IsValidCellIndex before using them.
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    drag->pressPoint = DoublePoint{x, y};
    m_grid->HitTest(x, y, true, drag->pressRow, drag->pressColumn);
    m_grid->CommitEdit();
}

void CKTGridCrossStateNothing::FlipChecked() {
    // Works on the cell recorded by Press and needs it to be valid. Header rows are left alone,
    // and the listener is consulted only for check box columns.
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    const int row = drag->pressRow;
    const int column = drag->pressColumn;
    if (m_grid->GetRow(row)->IsHeader())
        return;
    CKTGridCrossCell* cell = m_grid->GetCell(row, column);
    const bool old = cell->IsChecked();
    bool next = !old;
    if (m_grid->GetColumn(column)->IsCheckBox() && m_grid->GetEventsListener() != nullptr)
        m_grid->GetEventsListener()->OnCellCheckChanging(m_grid, row, column, old, next);
    cell->SetChecked(next);
}

int CKTGridCrossStateNothing::OnMouseMove(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    // Outside the client area or while an editor is open the pointer cannot reach a divider state,
    // and the last point stays as it was.
    if (!InClient(m_grid, x, y) || m_grid->GetActiveEditor() != nullptr)
        return 0;
    DoubleRect client;
    m_grid->GetClientRect(client);
    CKTGridCrossProp* prop = m_grid->GetProp();
    const bool overFixedRows = y < client.top + m_grid->GetFixedRowsHeight();
    const bool overFixedColumns = x < client.left + m_grid->GetFixedColumnsWidth();
    int row = -1;
    int column = -1;
    double originX = 0.0;
    double originY = 0.0;
    // Columns are tried first: in the corner where fixed rows and fixed columns meet, the pointer
    // looks for a column divider as long as columns can be resized.
    if (overFixedRows && prop->resizeColumns) {
        m_grid->HitTest(x, y, true, row, column);
        if (!m_grid->GetCellOrigin(row, column, originX, originY))
            return 0;
        const double width = std::trunc(m_grid->GetColumn(column)->GetVisibleWidth());
        // Column 0 has no divider on its left. For a column at 100 that is 50 wide, the left zone
        // reaches to 103 and the right one begins at 147.
        const bool nearLeft = x - originX <= kDividerTolerance && column != 0;
        const bool nearRight = originX + width - x <= kDividerTolerance;
        if ((nearLeft || nearRight) && column > 0 && m_grid->GetColumn(column - 1)->IsResizable())
            m_grid->SetMouseState(kGStateColDivide);
    } else if (overFixedColumns && prop->resizeRows) {
        m_grid->HitTest(x, y, true, row, column);
        if (!m_grid->GetCellOrigin(row, column, originX, originY))
            return 0;
        double boundary = 0.0;
        // A divider belongs to the row above it. For a row at 40 that is 20 high, y = 42 means the
        // previous visible row with its boundary at 40, while y = 58 means this row with its
        // boundary at 60. At y = 50 the boundary is 10 away and the test below fails.
        if (y - originY <= kDividerTolerance) {
            row = m_grid->FindPrevVisibleRow(row - 1);
            boundary = originY;
        } else {
            boundary = originY + m_grid->GetRow(row)->GetVisibleHeight();
        }
        int firstRow = 0;
        int firstColumn = 0;
        m_grid->GetTopLeftCell(firstRow, firstColumn);
        // Guards against there being no visible row above (-1), against header rows, and against a
        // row scrolled off above the top one, whose lower edge is not where the pointer is.
        if (row >= 0 && row >= m_grid->FindFirstNonHeaderRow() && row >= firstRow &&
            std::fabs(boundary - y) <= kDividerTolerance)
            m_grid->SetMouseState(kGStateRowDivide);
    }
    drag->lastPoint = DoublePoint{x, y};
    return 0;
}

int CKTGridCrossStateNothing::OnLButtonDown(int modifiers, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    // Painting is held back so that the changes below show together. Each way out of the handler
    // must end it, including the early one taken when the owner keeps the press.
    m_grid->BeginDeferredPaint();
    m_grid->SetFocus();
    int previousRow = -1;
    int previousColumn = -1;
    // Read before the press can move the current cell: it is the anchor of a Shift selection and
    // shows whether the press landed on a new cell.
    m_grid->GetCurrentCell(previousRow, previousColumn);
    Press(x, y);
    CKTGridCrossSelectManager* selection = m_grid->GetSelectManager();
    const int row = drag->pressRow;
    const int column = drag->pressColumn;
    // The owner is asked first: a press it takes for itself (an outline's expand box) leaves
    // the current cell and the selection as they were.
    bool proceed = true;
    DoubleRect cellRect;
    // The owner is asked only about a valid cell that has a rectangle; otherwise the press goes
    // ahead.
    if (m_grid->IsValidCellIndex(row, column) && m_grid->GetEventsListener() != nullptr &&
        m_grid->GetCellRect(row, column, cellRect))
        m_grid->GetEventsListener()->OnCellMouseDown(m_grid, modifiers, x, y, cellRect, proceed);
    if (!proceed) {
        m_grid->EndDeferredPaint();
        drag->lastPoint = DoublePoint{x, y};
        return 0;
    }
    // Only Ctrl keeps the earlier ranges. A Shift press without Ctrl therefore starts from an
    // empty selection and adds the one block from the current cell.
    if ((modifiers & kGModCtrl) == 0)
        selection->ClearSelection();
    if (m_grid->IsValidCellIndex(row, column)) {
        FlipChecked();
        const bool isCurrent = row == previousRow && column == previousColumn;
        if (!isCurrent && (modifiers & kGModShift) == 0) {
            m_grid->SetCurrentCell(row, column, false);
            SetCursor(m_grid, GetCursorKind());
        }
        // With the current cell at row 2, column 1, a Shift press on row 5, column 3 selects rows
        // 2 to 5 in columns 1 to 3. The current cell does not move, so a further Shift press
        // measures from the same anchor.
        if ((modifiers & kGModShift) != 0 && previousRow >= 0 && !isCurrent) {
            selection->AddRange(CKTGridCrossRange{previousRow, previousColumn, row, column});
        } else if (row >= m_grid->GetFixedRowCount() && column >= m_grid->GetFixedColumnCount()) {
            // Making the cell current selected it already; a second range would be a copy.
            if (!selection->IsSelected(row, column))
                selection->AddRange(CKTGridCrossRange{row, column, row, column});
            // Only a press outside the fixed rows and columns starts a drag; the pressed cell
            // stays its anchor until release.
            m_grid->SetMouseState(kGStateSelectCell);
        }
    } else {
        m_grid->SetCurrentCell(-1, -1, false);
    }
    // Flushed before the deferred paint ends, so the selection's redraws fall within the same
    // held-back paint.
    selection->Notify(true);
    m_grid->EndDeferredPaint();
    drag->lastPoint = DoublePoint{x, y};
    return 0;
}

int CKTGridCrossStateNothing::OnRButtonDown(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    m_grid->BeginDeferredPaint();
    m_grid->SetFocus();
    Press(x, y);
    CKTGridCrossSelectManager* selection = m_grid->GetSelectManager();
    const int row = drag->pressRow;
    const int column = drag->pressColumn;
    // A press on the selection keeps it, so that a context menu acts on all of it.
    if (!m_grid->IsValidCellIndex(row, column) || !selection->IsShownSelected(row, column)) {
        selection->ClearSelection();
        if (m_grid->IsValidCellIndex(row, column)) {
            FlipChecked();
            selection->AddRange(CKTGridCrossRange{row, column, row, column});
            if (row != m_grid->m_currentRow || column != m_grid->m_currentColumn) {
                m_grid->SetCurrentCell(row, column, false);
                SetCursor(m_grid, GetCursorKind());
            }
        } else {
            m_grid->SetCurrentCell(-1, -1, false);
        }
    }
    selection->Notify(true);
    m_grid->EndDeferredPaint();
    drag->lastPoint = DoublePoint{x, y};
    return 0;
}

int CKTGridCrossStateNothing::OnLButtonDblClk(int modifiers, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    drag->lastPoint = DoublePoint{x, y};
    Press(x, y);
    int row = drag->pressRow;
    int column = drag->pressColumn;
    const bool valid = m_grid->IsValidCellIndex(row, column);
    // As with a press, the owner may take the double click for itself before anything changes.
    bool proceed = true;
    DoubleRect cellRect;
    // The owner hears of a double click only when no modifier is held; with one, the code goes
    // straight on to the selection.
    if (valid && modifiers == 0 && m_grid->GetEventsListener() != nullptr &&
        m_grid->GetCellRect(row, column, cellRect))
        m_grid->GetEventsListener()->OnCellDoubleClick(m_grid, modifiers, x, y, cellRect, row,
                                                       column, proceed);
    // Leaving here needs no matching end, because the deferred paint begins only below.
    if (!proceed)
        return 0;
    m_grid->BeginDeferredPaint();
    CKTGridCrossSelectManager* selection = m_grid->GetSelectManager();
    if ((modifiers & kGModCtrl) == 0)
        selection->ClearSelection();
    // Off the cells both become -1, so the call below leaves the grid with no current cell.
    if (!valid)
        row = column = -1;
    if ((row != m_grid->m_currentRow || column != m_grid->m_currentColumn) && modifiers == 0) {
        m_grid->SetCurrentCell(row, column, false);
        SetCursor(m_grid, GetCursorKind());
    }
    selection->Notify(true);
    m_grid->EndDeferredPaint();
    // Editing begins after the deferred paint has ended and the selection has been flushed, and
    // only for a plain double click on a valid cell.
    if (valid && modifiers == 0)
        m_grid->StartEdit(row, column, 0);
    return 0;
}

int CKTGridCrossStateNothing::OnLButtonUp(int, double x, double y) {
    m_grid->GetStateFactory()->lastPoint = DoublePoint{x, y};
    return 0;
}

int CKTGridCrossStateNothing::OnRButtonUp(int modifiers, double x, double y) {
    return OnLButtonUp(modifiers, x, y);
}

// --- Over a row divider

int CKTGridCrossStateRowDivide::OnMouseMove(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    drag->lastPoint = DoublePoint{x, y};
    DoubleRect client;
    m_grid->GetClientRect(client);
    const bool overFixedColumns = x < client.left + m_grid->GetFixedColumnsWidth();
    // The state is left as soon as the pointer moves off the fixed columns or row sizing is
    // switched off; the next move is then judged by the resting state.
    if (!overFixedColumns || !m_grid->GetProp()->resizeRows) {
        m_grid->SetMouseState(kGStateNothing);
        return 0;
    }
    int row = -1;
    int column = -1;
    m_grid->HitTest(x, y, true, row, column);
    if (row < 0 && column >= 0) {
        // Below the last row: its bottom divider still counts.
        const int last = m_grid->FindPrevVisibleRow(m_grid->GetRowCount() - 1);
        DoubleRect rect;
        // With the last row's bottom at 200, y = 202 keeps the state and y = 204 ends it.
        if (last >= 0 && m_grid->GetRow(last)->IsResizable() &&
            m_grid->GetCellRect(last, column, rect) && y - rect.bottom <= kDividerTolerance)
            return 0;
        m_grid->SetMouseState(kGStateNothing);
        return 0;
    }
    double originX = 0.0;
    double originY = 0.0;
    if (!m_grid->GetCellOrigin(row, column, originX, originY))
        return 0;
    const double height = m_grid->GetRow(row)->GetVisibleHeight();
    // The same tolerance as in the resting state, at either edge. The top of row 0 does not count,
    // as no row lies above it.
    if ((y - originY <= kDividerTolerance && row != 0) || originY + height - y <= kDividerTolerance)
        return 0;
    m_grid->SetMouseState(kGStateNothing);
    return 0;
}

int CKTGridCrossStateRowDivide::OnLButtonDown(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    drag->pressPoint = DoublePoint{x, y};
    m_grid->HitTest(x, y, true, drag->pressRow, drag->pressColumn);
    if (!m_grid->IsValidCellIndex(drag->pressRow, drag->pressColumn))
        return 0;
    double originX = 0.0;
    double originY = 0.0;
    if (m_grid->GetCellOrigin(drag->pressRow, drag->pressColumn, originX, originY)) {
        // Draws the first band at the point stored below as the last one, so that the first drag
        // move removes it from the right place.
        InvertRowBand(m_grid, y);
        // From here on the pressed row is the one whose lower edge is dragged: a press 2 below the
        // top of row 7 sizes row 6, if that is visible. When no visible row lies above, it becomes
        // -1 and the release changes nothing.
        if (y - originY <= kDividerTolerance)
            drag->pressRow = m_grid->FindPrevVisibleRow(drag->pressRow - 1);
    }
    drag->lastPoint = DoublePoint{x, y};
    m_grid->SetMouseState(kGStateRowSizing);
    return 0;
}

// --- Dragging a row divider

int CKTGridCrossStateRowSizing::OnMouseMove(int, double x, double y) {
    FollowDrag(m_grid, true, x, y);
    return 0;
}

int CKTGridCrossStateRowSizing::OnLButtonUp(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    // The last inversion takes the band off the screen, before any scrolling could carry its
    // pixels elsewhere.
    InvertRowBand(m_grid, drag->lastPoint.y);
    const int row = drag->pressRow;
    double originX = 0.0;
    double originY = 0.0;
    DoubleRect client;
    // A release exactly at the press point is a plain click and leaves the height as it was. The
    // row is checked again, since the press may have set it to -1.
    if ((x != drag->pressPoint.x || y != drag->pressPoint.y) && row >= 0 &&
        row < m_grid->GetRowCount() && m_grid->GetClientRect(client) &&
        m_grid->GetCellOrigin(row, std::max(drag->pressColumn, 0), originX, originY)) {
        CKTGridCrossRow* object = m_grid->GetRow(row);
        const double oldHeight = object->GetHeight();
        // The height is the distance from the row's top to the pointer, at least 7. SetHeight may
        // limit or snap it, so the result is read back before the change is worked out. It is told
        // not to notify, because the listener is called below, after the scroll.
        object->SetHeight(std::max(kMinimumDragHeight, y - originY), false);
        const double newHeight = object->GetHeight();
        const double change = newHeight - oldHeight;
        // For a row at 100 that is 20 high, a release at 135 gives a change of 15 if no limit or
        // snapping alters it, and everything from 120 down moves by 15. A release at 110 gives -10
        // and scrolls from 109.
        const double from = change > 0 ? originY + oldHeight : originY + newHeight - 1;
        m_grid->ScrollArea(0, change, DoubleRect{client.left, from, client.right, client.bottom});
        if (m_grid->GetEventsListener() != nullptr)
            m_grid->GetEventsListener()->OnRowHeightChanged(m_grid, object);
        if (change < 0) {
            // After shrinking, the scroll uncovers a strip at the bottom of the client area as
            // high as the change, which must be painted anew.
            const DoubleRect strip{client.left, client.bottom + change, client.right,
                                   client.bottom};
            m_grid->InvalidateRect(&strip);
        }
        m_grid->DropLayoutCache();
        m_grid->InvalidateRow(row);
        m_grid->UpdateScrollBars();
    }
    drag->lastPoint = DoublePoint{x, y};
    m_grid->SetMouseState(kGStateNothing);
    return 0;
}

// --- Over a column divider

int CKTGridCrossStateColDivide::OnMouseMove(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    drag->lastPoint = DoublePoint{x, y};
    DoubleRect client;
    m_grid->GetClientRect(client);
    const bool overFixedRows = y < client.top + m_grid->GetFixedRowsHeight();
    if (!overFixedRows || !m_grid->GetProp()->resizeColumns) {
        m_grid->SetMouseState(kGStateNothing);
        return 0;
    }
    int row = -1;
    int column = -1;
    m_grid->HitTest(x, y, true, row, column);
    double originX = 0.0;
    double originY = 0.0;
    if (!m_grid->GetCellOrigin(row, column, originX, originY))
        return 0;
    // Truncated just as in the resting state, so both agree on where the right edge lies;
    // otherwise the pointer could flicker between the two states.
    const double width = std::trunc(m_grid->GetColumn(column)->GetVisibleWidth());
    if ((x - originX <= kDividerTolerance && column != 0) ||
        originX + width - x <= kDividerTolerance)
        return 0;
    m_grid->SetMouseState(kGStateNothing);
    return 0;
}

int CKTGridCrossStateColDivide::OnLButtonDown(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    drag->pressPoint = DoublePoint{x, y};
    m_grid->HitTest(x, y, true, drag->pressRow, drag->pressColumn);
    if (!m_grid->IsValidCellIndex(drag->pressRow, drag->pressColumn))
        return 0;
    m_grid->CommitEdit();
    double originX = 0.0;
    double originY = 0.0;
    // Only the horizontal origin matters here, so row 0 serves for any pressed row.
    if (m_grid->GetCellOrigin(0, drag->pressColumn, originX, originY)) {
        InvertColumnBand(m_grid, x);
        // A press just right of a divider sizes the column before it, by plain index and not by
        // visibility as for rows. On the left edge of column 0 this gives -1, which the release
        // ignores.
        if (x - originX <= kDividerTolerance)
            drag->pressColumn = drag->pressColumn - 1;
    }
    drag->lastPoint = DoublePoint{x, y};
    m_grid->SetMouseState(kGStateColSizing);
    return 0;
}

// --- Dragging a column divider

int CKTGridCrossStateColSizing::OnMouseMove(int, double x, double y) {
    FollowDrag(m_grid, false, x, y);
    return 0;
}

int CKTGridCrossStateColSizing::OnLButtonUp(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    InvertColumnBand(m_grid, drag->lastPoint.x);
    const int column = drag->pressColumn;
    double originX = 0.0;
    double originY = 0.0;
    DoubleRect client;
    // As with rows, a release at the press point or a column of -1 changes nothing but the band
    // and the state.
    if ((x != drag->pressPoint.x || y != drag->pressPoint.y) && column >= 0 &&
        column < m_grid->GetColumnCount() && m_grid->GetClientRect(client) &&
        m_grid->GetCellOrigin(std::max(drag->pressRow, 0), column, originX, originY)) {
        CKTGridCrossColumnHeader* header = m_grid->GetColumn(column);
        const double oldWidth = std::trunc(header->GetWidth());
        // Widths are kept to whole units. For a column at 100 that is 80 wide, a release at 150.6
        // asks for 50; if the header takes it, the change is -30, the scroll starts at 149 and a
        // strip 30 wide is repainted at the right.
        header->SetWidth(std::trunc(std::max(kMinimumDragWidth, x - originX)));
        const double newWidth = std::trunc(header->GetWidth());
        const double change = newWidth - oldWidth;
        const double from = change > 0 ? originX + oldWidth : originX + newWidth - 1;
        m_grid->ScrollArea(change, 0, DoubleRect{from, client.top, client.right, client.bottom});
        if (change < 0) {
            const DoubleRect strip{client.right + change, client.top, client.right, client.bottom};
            m_grid->InvalidateRect(&strip);
        }
        // With no rows beyond the fixed ones the whole grid is repainted instead of the single
        // column.
        if (m_grid->GetRowCount() <= m_grid->GetFixedRowCount())
            m_grid->InvalidateRect(nullptr);
        else
            m_grid->InvalidateColumn(column);
        // Unlike a row's release, which always tells the listener, this one stays silent when the
        // width came out the same.
        if (change != 0 && m_grid->GetEventsListener() != nullptr)
            m_grid->GetEventsListener()->OnColumnWidthChanged(m_grid, column);
        m_grid->UpdateScrollBars();
    }
    drag->lastPoint = DoublePoint{x, y};
    m_grid->SetMouseState(kGStateNothing);
    return 0;
}

int CKTGridCrossStateColSizing::OnLButtonDown(int, double x, double y) {
    m_grid->GetStateFactory()->lastPoint = DoublePoint{x, y};
    return 0;
}

// --- Extending a selection

int CKTGridCrossStateSelectCell::OnMouseMove(int, double x, double y) {
    CKTGridCrossStateFactory* drag = m_grid->GetStateFactory();
    if (InClient(m_grid, x, y)) {
        int row = -1;
        int column = -1;
        m_grid->HitTest(x, y, false, row, column);
        if (m_grid->IsValidCellIndex(row, column)) {
            m_grid->BeginDeferredPaint();
            // The range always runs from the pressed cell, so each move replaces the last one and
            // the block can shrink as well as grow. After a press on row 2, column 1, moving to
            // row 5, column 3 and back to row 4, column 2 leaves rows 2 to 4 in columns 1 to 2.
            // Off the cells or outside the client area the last range stands.
            m_grid->GetSelectManager()->ExtendLastRange(
                CKTGridCrossRange{drag->pressRow, drag->pressColumn, row, column});
            m_grid->GetSelectManager()->Notify(true);
            m_grid->EndDeferredPaint();
        }
    }
    drag->lastPoint = DoublePoint{x, y};
    return 0;
}

int CKTGridCrossStateSelectCell::OnLButtonUp(int, double x, double y) {
    m_grid->GetStateFactory()->lastPoint = DoublePoint{x, y};
    // Only the state ends here; the range dragged out has been flushed move by move and stays
    // selected.
    m_grid->SetMouseState(kGStateNothing);
    return 0;
}

int CKTGridCrossStateSelectCell::OnLButtonDown(int, double x, double y) {
    m_grid->GetStateFactory()->lastPoint = DoublePoint{x, y};
    return 0;
}
