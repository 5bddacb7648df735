// Painting the grid through its host, and the blocks of cells a printed page holds.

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
// Host spacings above this are taken for a mistake and replaced.
constexpr double kMaximumSpacing = 20.0;
// A host spacing of 24 would become 5, while exactly 20 is still accepted, as the test is strictly
// greater.
constexpr double kFallbackSpacing = 5.0;
// Text starts this far right of the cell's inner edge.
constexpr double kTextIndent = 2.0;

// The colour is asked from the host on every call, so nothing is cached here between paints. The
// host must not be null.
GraphicsPen MakePen(IKTGDraw* host, int kind, double width) {
    GraphicsPen pen;
    host->GetSysColor(pen.color, kind);
    pen.width = width;
    return pen;
}

// Only m_color1 is filled in; the rest of the brush keeps whatever its default construction gives.
CVNBrush MakeBrush(IKTGDraw* host, int kind) {
    CVNBrush brush;
    host->GetSysColor(brush.m_color1, kind);
    return brush;
}

// Pen and brush take the same colour kind, so the outline merges with the fill and adjoining areas
// show no frame.
void FillKind(IKTGDraw* host, const DoubleRect& rect, int kind) {
    host->FillRect(rect.left, rect.top, rect.right, rect.bottom, MakePen(host, kind, 1.0),
                   MakeBrush(host, kind));
}

// Turns a cell's alignment flags into the format bits DrawText takes. The two axes are independent
// and are combined by OR: right with bottom gives 0xA0000, centred both ways gives 0x50000. An
// alignment not listed adds no bit.
unsigned TextFormat(std::uint32_t flags) {
    unsigned format = 0;
    switch (flags & kGCellHorzMask) {
    case kGCellHorzRight:
        format |= 0x20000;
        break;
    case kGCellHorzCenter:
        format |= 0x10000;
        break;
    default:
        break;
    }
    switch (flags & kGCellVertMask) {
    case kGCellVertBottom:
        format |= 0x80000;
        break;
    case kGCellVertCenter:
        format |= 0x40000;
        break;
    default:
        break;
    }
    return format;
}

// Where each row or column of one axis starts on screen: the fixed ones from the client's
// edge, then the shown ones from the end of the fixed area up to the client's far edge.
struct CAxisLayout {
    // Runs parallel to starts: slot i holds a row or column index and its position, so both must
    // be pushed together.
    std::vector<int> indices;
    std::vector<double> starts;
    double fixedEnd = 0.0;
};
} // namespace

// Paints from back to front: background, current column and row bands, selection, then the cells
// with their grid lines. Each fill covers what lies below it, so the order decides what stays
// visible.
void CKTGridCross::Paint() {
    IKTGDraw* host = m_drawHost;
    DoubleRect client;
    if (host == nullptr || !GetClientRect(client) || !host->IsRectVisible(client))
        return;
    CKTGridCrossProp* prop = GetProp();
    // -1.0 marks a spacing not yet set. The host is asked then, and the result is stored in the
    // properties for later paints.
    if (prop->cellSpacing == -1.0) {
        const double spacing = host->GetDefaultSpacing();
        prop->cellSpacing = spacing > kMaximumSpacing ? kFallbackSpacing : spacing;
    }
    FillKind(host, client, kGColorBackground);

    const double fixedWidth = GetFixedColumnsWidth();
    const double fixedHeight = GetFixedRowsHeight();
    // The data area begins one unit past the fixed rows and columns. With client.left at 0 and
    // fixed columns 60 wide, it starts at 61. Bands and selection are cut to this rectangle, which
    // keeps them off the headers.
    DoubleRect data{client.left + fixedWidth + 1, client.top + fixedHeight + 1, client.right,
                    client.bottom};
    int firstRow = 0;
    int firstColumn = 0;
    GetTopLeftCell(firstRow, firstColumn);
    DoubleRect all;
    // In a grid without rows or columns the last index is -1, so the validity test below has to
    // come before the range is used.
    const CKTGridCrossRange rest{firstRow, firstColumn, GetRowCount() - 1, GetColumnCount() - 1};
    if (IsValidRange(rest) && GetRangeClipRect(rest, all)) {
        // At the end of the scroll range the cells may stop short of the client's edge. Ending the
        // data area with the last cell keeps the fills out of the empty space beyond.
        if (m_horzPos == m_horzMax)
            data.right = all.right;
        if (m_vertPos == m_vertMax)
            data.bottom = all.bottom;
    }

    DoubleRect rect;
    DoubleRect part;
    if (prop->highlightCurrentColumn && GetColumnRect(m_currentColumn, rect) &&
        host->IsRectVisible(rect)) {
        // The column rectangle is made to start at the end of the fixed rows, so the band does not
        // depend on where GetColumnRect puts its top.
        rect.top = client.top + fixedHeight;
        if (part.Intersect(rect, data))
            FillKind(host, part, kGColorBand);
    }
    if (prop->highlightCurrentRow && GetRowRect(m_currentRow, rect) && host->IsRectVisible(rect)) {
        rect.left = client.left + fixedWidth;
        if (part.Intersect(rect, data))
            FillKind(host, part, kGColorBand);
    }
    CKTGridCrossSelectManager* selection = GetSelectManager();
    const CKTGridCrossRange currentAlone{m_currentRow, m_currentColumn, m_currentRow,
                                         m_currentColumn};
    for (int index = 0; index < selection->GetRangeCount(); ++index) {
        const CKTGridCrossRange& range = selection->GetRange(index);
        // The shown range can differ from the stored one. A stored range of just the current cell
        // is skipped only if it is also shown as that one cell.
        const CKTGridCrossRange shown = selection->GetShownRange(range);
        // The current cell's frame marks it well enough; a picked row is marked by its fill.
        if ((range == currentAlone && shown == range) || !IsValidRange(shown))
            continue;
        if (GetRangeClipRect(shown, rect) && part.Intersect(rect, data) &&
            host->IsRectVisible(part))
            FillKind(host, part, kGColorSelection);
    }
    PaintCells(client);
}

// Lays out both axes once, then paints the cells in four passes over those slots and draws the
// grid lines last, so that cell fills cannot cover them.
void CKTGridCross::PaintCells(const DoubleRect& client) {
    IKTGDraw* host = m_drawHost;
    CKTGridCrossProp* prop = GetProp();
    const int rowCount = GetRowCount();
    const int columnCount = GetColumnCount();
    // The fixed count may exceed the number of rows, so it is capped before it is used as a loop
    // bound.
    const int fixedRows = std::min(GetFixedRowCount(), rowCount);
    const int fixedColumns = std::min(GetFixedColumnCount(), columnCount);
    int firstRow = 0;
    int firstColumn = 0;
    GetTopLeftCell(firstRow, firstColumn);

    // Positions are summed once per paint, so a paint costs what is on screen.
    CAxisLayout rows;
    double y = client.top;
    for (int row = 0; row < fixedRows; ++row) {
        rows.indices.push_back(row);
        rows.starts.push_back(y);
        y += RowExtent(row);
    }
    rows.fixedEnd = y;
    // Slots below this number are fixed, the others scrolled. The passes and the line loops split
    // the layout here.
    const std::size_t fixedRowSlots = rows.indices.size();
    // The loop goes on while a row still starts inside the client, so the last one may be cut off.
    // With a bottom of 100, fixed rows ending at 20 and rows 30 high, rows start at 20, 50 and 80,
    // and y stops at 110.
    for (int row = firstRow; row < rowCount && y <= client.bottom; ++row) {
        rows.indices.push_back(row);
        rows.starts.push_back(y);
        y += RowExtent(row);
    }
    const double rowsEnd = y;
    CAxisLayout columns;
    double x = client.left;
    for (int column = 0; column < fixedColumns; ++column) {
        columns.indices.push_back(column);
        columns.starts.push_back(x);
        x += ColumnExtent(column);
    }
    columns.fixedEnd = x;
    const std::size_t fixedColumnSlots = columns.indices.size();
    for (int column = firstColumn; column < columnCount && x <= client.right; ++column) {
        columns.indices.push_back(column);
        columns.starts.push_back(x);
        x += ColumnExtent(column);
    }
    const double columnsEnd = x;
    // Tells whether the layout reached the grid's last column, so that the space right of it is
    // really empty. A layout with no columns counts as complete.
    const bool allColumnsShown =
        columns.indices.empty() || columns.indices.back() == columnCount - 1;

    // Paints a block of slots, with both upper bounds exclusive. Hidden rows and columns are
    // passed over, and the host's visibility test spares cells outside the area being redrawn.
    auto paintPass = [&](std::size_t rowFrom, std::size_t rowTo, std::size_t columnFrom,
                         std::size_t columnTo) {
        for (std::size_t r = rowFrom; r < rowTo; ++r) {
            const int row = rows.indices[r];
            CKTGridCrossRow* object = GetRow(row);
            if (!object->IsVisible())
                continue;
            const double height = object->GetHeight();
            for (std::size_t c = columnFrom; c < columnTo; ++c) {
                const int column = columns.indices[c];
                CKTGridCrossColumnHeader* header = GetColumn(column);
                if (!header->IsVisible())
                    continue;
                // The far edges are one unit short of the next start. A column starting at 100
                // with width 50.7 is truncated to 50, so its cell ends at 149 and the next can
                // start at 150.
                const DoubleRect cell{columns.starts[c], rows.starts[r],
                                      columns.starts[c] + std::trunc(header->GetWidth()) - 1,
                                      rows.starts[r] + height - 1};
                if (host->IsRectVisible(cell))
                    PaintCell(host, row, column, cell, false);
            }
        }
    };
    // The corner comes first, then the fixed columns beside the data, then the fixed rows above
    // it.
    paintPass(0, fixedRowSlots, 0, fixedColumnSlots);
    paintPass(fixedRowSlots, rows.indices.size(), 0, fixedColumnSlots);
    paintPass(0, fixedRowSlots, fixedColumnSlots, columns.indices.size());
    // Carries the header face on from the last column to the client's right edge, so the fixed
    // rows do not break off in mid-air.
    if (allColumnsShown && columnsEnd < client.right) {
        for (std::size_t r = 0; r < fixedRowSlots; ++r) {
            CKTGridCrossRow* object = GetRow(rows.indices[r]);
            if (object->IsVisible() && object->GetHeight() > 0)
                host->DrawHeaderCell(columnsEnd, rows.starts[r], client.right,
                                     rows.starts[r] + object->GetHeight() - 1, false);
        }
    }
    paintPass(fixedRowSlots, rows.indices.size(), fixedColumnSlots, columns.indices.size());

    const GraphicsPen line = MakePen(host, kGColorGridLine, 1.0);
    // The layout can run past the client, so the lines are cut at whichever ends first, the cells
    // or the client.
    const double shownBottom = std::min(rowsEnd, client.bottom);
    const double shownRight = std::min(columnsEnd, client.right);
    if (prop->vertGridLines)
        for (std::size_t c = fixedColumnSlots; c < columns.indices.size(); ++c) {
            const double end = columns.starts[c] + ColumnExtent(columns.indices[c]);
            // A column without width would put its line at the same place as the one before it, so
            // it gets none. Otherwise the line lies on the column's last unit: a start of 100 and
            // an extent of 50 give 149.
            if (end > columns.starts[c])
                host->DrawLine(end - 1, rows.fixedEnd, end - 1, shownBottom, line);
        }
    if (prop->horzGridLines)
        for (std::size_t r = fixedRowSlots; r < rows.indices.size(); ++r) {
            const double end = rows.starts[r] + RowExtent(rows.indices[r]);
            if (end > rows.starts[r])
                host->DrawLine(columns.fixedEnd, end - 1, shownRight, end - 1, line);
        }
}

// Draws one cell for both screen and print. On paper the header face, the current cell's fill and
// the state colours are left out, and only content is drawn.
void CKTGridCross::PaintCell(IKTGDraw* host, int row, int column, const DoubleRect& cellRect,
                             bool printing) {
    // The index test must come before GetRow and GetColumn, which are called with these values
    // just below.
    if (host == nullptr || cellRect.Width() == 0.0 || cellRect.Height() == 0.0 ||
        !IsValidCellIndex(row, column))
        return;
    CKTGridCrossRow* object = GetRow(row);
    CKTGridCrossColumnHeader* header = GetColumn(column);
    if (!object->IsVisible() || !header->IsVisible())
        return;
    DoubleRect rect = cellRect;
    const int fixedRows = GetFixedRowCount();
    const int fixedColumns = GetFixedColumnCount();
    // The first row under the fixed ones starts one unit lower, matching the gap Paint leaves
    // above its data area.
    if (row == fixedRows && column >= fixedColumns)
        rect.top += 1;
    const bool current = row == m_currentRow && column == m_currentColumn;
    const bool fixed = row < fixedRows || column < fixedColumns;
    if (!fixed || printing) {
        if (current && !printing)
            host->FillRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1,
                           MakePen(host, kGColorCurrentFrame, 2.0),
                           MakeBrush(host, kGColorCurrentInside));
    } else {
        host->DrawHeaderCell(rect.left, rect.top, rect.right, rect.bottom, current);
    }
    rect.Deflate(1, 1);
    CKTGridCrossCell* cell = object->GetCell(column);
    // A check box column draws no text and returns before the listener is asked, so OnDrawCell is
    // not raised for these cells. Header rows go on and show their text.
    if (header->IsCheckBox() && !object->IsHeader()) {
        host->DrawCheckBox(rect, cell->IsChecked());
        return;
    }
    const unsigned format = TextFormat(cell->GetFlags());
    rect.left += kTextIndent;
    if (m_eventsListener != nullptr) {
        bool proceed = true;
        // The listener gets the rectangle already shrunk and indented. If it clears proceed, the
        // cell's own text is not drawn, but the face or fill painted above remains.
        m_eventsListener->OnDrawCell(this, row, column, rect, proceed, host, printing);
        if (!proceed)
            return;
    }
    int colour = kGColorText;
    // The band and the selection are painted over the data area only, so their text colours
    // apply there alone: a fixed cell keeps its text readable on its header face.
    if (!printing && !fixed) {
        // Later tests override earlier ones: the current cell wins over the band, and the band
        // over the selection. A selected cell in the current row therefore gets the band's text
        // colour.
        if (GetSelectManager()->IsShownSelected(row, column))
            colour = kGColorSelectionText;
        if (IsInCurrentRowOrColumn(row, column))
            colour = kGColorBandText;
        if (current)
            colour = kGColorCurrentText;
    }
    // The listener may leave this null, in which case the host's font is used.
    CVNFont* font = nullptr;
    if (m_eventsListener != nullptr)
        m_eventsListener->GetCellFont(this, row, column, font, printing);
    if (font == nullptr)
        font = host->GetFont();
    host->DrawText(cell->GetText(), rect, font, MakeBrush(host, colour), format, printing);
}

// Draws one printed block with its upper left corner at x, y. The fixed rows are repeated at the
// top of each block, followed by the requested rows, and the grid lines come last.
void CKTGridCross::PaintBlock(double x, double y, int firstRow, int lastRow, int firstColumn,
                              int lastColumn, double zoomX, double zoomY) {
    IKTGDraw* host = m_drawHost;
    if (host == nullptr)
        return;
    CKTGridCrossProp* prop = GetProp();
    // Both last indices are inclusive. In an empty grid they become -1, so the loops below do not
    // run.
    lastRow = std::min(lastRow, GetRowCount() - 1);
    lastColumn = std::min(lastColumn, GetColumnCount() - 1);
    firstColumn = std::max(firstColumn, 0);
    std::vector<int> printed;
    // Cells, vertical lines and the right edge all work from this one list, so a column left out
    // of print leaves no gap.
    for (int column = firstColumn; column <= lastColumn; ++column)
        if (GetColumn(column)->IsPrintable())
            printed.push_back(column);
    auto paintRow = [&](int row, double left, double top) {
        double cx = left;
        const double height = RowExtent(row);
        for (int column : printed) {
            const double width = ColumnExtent(column);
            if (width > 0 && height > 0)
                PaintCell(host, row, column, DoubleRect{cx, top, cx + width - 1, top + height - 1},
                          true);
            // The position advances even when the cell was not painted, so columns stay in step
            // with the vertical lines.
            cx += width;
        }
    };
    double cy = y;
    std::vector<double> rowEnds;
    const int fixedRows = std::min(GetFixedRowCount(), GetRowCount());
    for (int row = 0; row < fixedRows; ++row) {
        paintRow(row, x + zoomX, cy);
        cy += RowExtent(row);
        // Row ends are gathered while painting because the horizontal lines are drawn only after
        // all rows are done.
        rowEnds.push_back(cy);
    }
    // Starting no earlier than the first row after the fixed ones keeps those from printing twice:
    // with one fixed row, a block asked for from row 0 continues at row 1.
    for (int row = std::max(firstRow, GetFixedRowCount()); row <= lastRow; ++row) {
        paintRow(row, x, cy);
        cy += RowExtent(row);
        // A hidden row gets no line of its own.
        if (GetRow(row)->IsVisible())
            rowEnds.push_back(cy);
    }
    double right = x;
    for (int column : printed)
        right += ColumnExtent(column);
    // The thinner of the two scales sets the width for lines in both directions: zooms of 4 and 6
    // give a pen of 4.
    GraphicsPen pen = MakePen(host, kGColorText, std::min(zoomX, zoomY));
    if (prop->vertGridLines && !printed.empty()) {
        double lx = x;
        // The left border is drawn first, then one line at the right end of each printed column.
        // By now cy is the bottom of the last row.
        host->DrawLine(lx, y, lx, cy, pen);
        for (int column : printed) {
            lx += ColumnExtent(column);
            host->DrawLine(lx, y, lx, cy, pen);
        }
    }
    if (prop->horzGridLines) {
        // This is the top border; the loop then closes each recorded row at its lower edge.
        host->DrawLine(x, y, right, y, pen);
        for (double end : rowEnds)
            host->DrawLine(x, end, right, end, pen);
    }
}
