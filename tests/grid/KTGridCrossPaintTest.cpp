/*
 * Paints grids into a RecordingHost, which keeps fills, texts, lines, headers and invalidated
 * rectangles as lists, and checks those lists instead of pixels. Records pile up from one paint to
 * the next, so a test that counts or searches them calls ClearRecords after its setup when earlier
 * calls may have left some. The expected positions rest on the fixture's layout: columns 80 wide
 * and rows 20 high, with the header at the top, so cell (2, 1) starts at x 80, y 40.
 */
#include "RecordingHost.h"

#include "grid/KTGridCrossProp.h"
#include "grid/KTGridCrossSelectManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts fills by what they stand for, the colour kind, so the tests do not depend on actual
// colours.
int CountFills(const RecordingHost& host, int kind) {
    return static_cast<int>(
        std::count_if(host.fills.begin(), host.fills.end(),
                      [kind](const RecordedFill& f) { return f.colourKind == kind; }));
}

// Returns the first match or null. The pointer leads into host.texts, so use it before the next
// Paint or ClearRecords changes that list.
const RecordedText* FindText(const RecordingHost& host, const std::wstring& text) {
    for (const RecordedText& t : host.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

TEST(KTGridCrossPaint, AGridWithoutRowsPaintsOnlyItsBackground) {
    RecordingHost host;
    CKTGridCross grid;
    host.Attach(grid);
    // The header is the only row of a freshly attached grid, so hiding it leaves nothing but the
    // background to paint.
    grid.SetShowHeaderRow(false);
    grid.Paint();
    ASSERT_EQ(host.fills.size(), 1u);
    EXPECT_EQ(host.fills[0].colourKind, kGColorBackground);
    EXPECT_TRUE(host.texts.empty());
    EXPECT_TRUE(host.lines.empty());
    grid.DetachHost();
    grid.DestroyContents();
}

TEST(KTGridCrossPaint, CurrentCellFrameBandAndTheirTextColours) {
    GridFixture f(5, 3);
    f.grid.SetCurrentCell(2, 1, true);
    f.host.ClearRecords();
    f.grid.Paint();
    EXPECT_EQ(CountFills(f.host, kGColorBand), 1);
    EXPECT_EQ(CountFills(f.host, kGColorSelection), 0) << "the current cell alone is no fill";
    auto frame =
        std::find_if(f.host.fills.begin(), f.host.fills.end(), [](const RecordedFill& fill) {
            return fill.colourKind == kGColorCurrentInside;
        });
    ASSERT_NE(frame, f.host.fills.end());
    EXPECT_DOUBLE_EQ(frame->penWidth, 2.0);
    // Column 0 takes 0 to 80, so cell (2, 1) starts at 80 and its frame lies one unit inside.
    EXPECT_DOUBLE_EQ(frame->rect.left, 81);
    // Three text colours side by side: the current cell, another cell of the current row, and a
    // cell of a row that is not current.
    EXPECT_EQ(FindText(f.host, L"r2c1")->colourKind, kGColorCurrentText);
    EXPECT_EQ(FindText(f.host, L"r2c0")->colourKind, kGColorBandText);
    EXPECT_EQ(FindText(f.host, L"r3c0")->colourKind, kGColorText);
    EXPECT_EQ(FindText(f.host, L"C1")->format, 0x50000u) << "captions are centred both ways";
}

TEST(KTGridCrossPaint, SelectionOfTwoCellsIsFilledAndKeepsTheFrame) {
    GridFixture f(5, 3);
    f.grid.SetCurrentCell(2, 1, true);
    // The range grows from the current cell to its right neighbour. Two selected cells give one
    // fill record, and the neighbour keeps the band's text colour because it lies in the current
    // row.
    f.grid.GetSelectManager()->ExtendLastRange(CKTGridCrossRange{2, 1, 2, 2});
    f.host.ClearRecords();
    f.grid.Paint();
    EXPECT_EQ(CountFills(f.host, kGColorSelection), 1);
    EXPECT_EQ(CountFills(f.host, kGColorCurrentInside), 1);
    EXPECT_EQ(FindText(f.host, L"r2c2")->colourKind, kGColorBandText);
}

// Rows picked by their fixed cell, as a user clicks the row numbers: each picked row is
// redrawn and filled with the selection across its cells, whether it is current or not, and
// the rows left out are not.
TEST(KTGridCrossPaint, RowsPickedByTheirFixedCellAreFilledAcrossTheirCells) {
    struct Click {
        int modifiers;
        int row;
    };
    const struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::vector<int> picked;
    } cases[] = {
        {"click", {{0, 2}}, {2}},
        {"ctrl-click", {{0, 1}, {kGModCtrl, 3}}, {1, 3}},
        {"shift-click", {{0, 1}, {kGModShift, 3}}, {1, 2, 3}},
        {"a plain click after them", {{0, 1}, {kGModShift, 3}, {0, 4}}, {4}},
    };
    for (const Case& c : cases) {
        // Rows 20 high under a header of 20; column 0 (x 0 to 79) is fixed.
        GridFixture f(4, 3);
        f.grid.SetFixedColumnCount(1);
        // Row 4 starts as the current row, so the cases also cover picking rows while the current
        // one is elsewhere, and the last case picks row 4 itself.
        f.grid.SetCurrentCell(4, 1, true);
        f.grid.Paint();
        f.host.ClearRecords();
        for (const Click& click : c.clicks) {
            // The middle of the clicked row, with x 40 in the middle of the fixed column: row 3
            // gives y = 70.
            const double y = 20.0 * click.row + 10;
            f.grid.OnLButtonDown(click.modifiers, 40, y);
            f.grid.OnLButtonUp(click.modifiers, 40, y);
        }
        // Copied before the records are cleared: these rectangles come from the clicks, while the
        // fills checked below come from the paint after them.
        const std::vector<DoubleRect> redrawn = f.host.invalidated;
        f.host.ClearRecords();
        f.grid.Paint();
        for (int row = 1; row <= 4; ++row) {
            const bool picked = std::find(c.picked.begin(), c.picked.end(), row) != c.picked.end();
            for (int column : {1, 2}) {
                // Row 2, column 1 gives (120, 50). Testing the centre leaves open whether a row is
                // filled in one piece or cell by cell.
                const DoublePoint centre{80.0 * column + 40, 20.0 * row + 10};
                const bool filled = std::any_of(
                    f.host.fills.begin(), f.host.fills.end(), [&](const RecordedFill& fill) {
                        return fill.colourKind == kGColorSelection && fill.rect.Contains(centre);
                    });
                EXPECT_EQ(filled, picked) << c.name << ": row " << row << " column " << column;
                const int text =
                    FindText(f.host, L"r" + std::to_wstring(row) + L"c" + std::to_wstring(column))
                        ->colourKind;
                if (picked) {
                    // Only a change from the plain colour is asked for, since a picked row may or
                    // may not be the current one and the two can differ in text colour.
                    EXPECT_NE(text, kGColorText) << c.name << ": row " << row;
                    const bool redrawnThere =
                        std::any_of(redrawn.begin(), redrawn.end(), [&](const DoubleRect& rect) {
                            // A rectangle with a negative left edge is taken as covering the whole
                            // client, so it counts as a redraw of this cell too.
                            return rect.left < 0 || rect.Contains(centre);
                        });
                    EXPECT_TRUE(redrawnThere) << c.name << ": row " << row << " column " << column;
                }
            }
        }
    }
}

TEST(KTGridCrossPaint, GridLinesLieAtTheLastUnitOutsideTheFixedArea) {
    GridFixture f(2, 2);
    f.grid.Paint();
    std::vector<double> xs;
    std::vector<double> ys;
    for (const RecordedLine& line : f.host.lines) {
        EXPECT_EQ(line.colourKind, kGColorGridLine);
        if (line.x1 == line.x2) {
            xs.push_back(line.x1);
            EXPECT_DOUBLE_EQ(line.y1, 20) << "from the bottom of the header row";
        } else {
            ys.push_back(line.y1);
        }
    }
    // Columns end at 80 and 160 and rows at 40 and 60; each line lies one unit before such an end.
    // There is none at 19, because the header row is fixed. The comparison is exact, so lines are
    // also expected once each and in ascending order.
    EXPECT_EQ(xs, (std::vector<double>{79, 159}));
    EXPECT_EQ(ys, (std::vector<double>{39, 59}));
    // The header cells and the rest of the header row right of the last column.
    EXPECT_EQ(f.host.headers.size(), 3u);
    EXPECT_DOUBLE_EQ(f.host.headers.back().left, 160);
}

TEST(KTGridCrossPaint, AlignmentBitsBecomeTheTextFormat) {
    GridFixture f(1, 1);
    struct Case {
        std::uint32_t flags;
        unsigned format;
    } cases[] = {
        {1 | kGCellVertCenter, 0x40000},
        {kGCellHorzRight, 0x20000},
        {kGCellHorzCenter | kGCellVertCenter, 0x50000},
        {kGCellVertBottom, 0x80000},
        {0, 0},
    };
    for (const Case& c : cases) {
        // The flags are written straight into the cell's properties, and the next paint has to
        // pick them up. Horizontal and vertical parts add up: centred both ways is 0x10000 +
        // 0x40000, while the horizontal value 1 adds nothing.
        f.grid.GetCell(1, 0)->GetProp()->flags = c.flags;
        f.host.ClearRecords();
        f.grid.Paint();
        EXPECT_EQ(FindText(f.host, L"r1c0")->format, c.format) << c.flags;
    }
}

TEST(KTGridCrossPaint, SpacingComesFromTheHostWithinReason) {
    GridFixture f(1, 1);
    // The paint takes over the host's spacing but limits it: 25 ends as 5 in the grid's
    // properties.
    f.host.spacing = 25;
    f.grid.Paint();
    EXPECT_DOUBLE_EQ(f.grid.GetProp()->cellSpacing, 5);
}

TEST(KTGridCrossPaint, PrintedBlockHasPlainHeadersAndSkipsUnprintableColumns) {
    GridFixture f(3, 3);
    // A current cell is set only to show that a printed block ignores it: no frame is filled and
    // r1c0 has the plain text colour.
    f.grid.SetCurrentCell(1, 0, true);
    f.grid.GetColumn(1)->SetPrintable(false);
    // The block starts at (10, 10) and covers rows 1 to 3 and columns 0 to 2; 0.5 is the line
    // width checked below. The records are not cleared first, so an ordinary Paint placed before
    // this call would upset the header and line counts.
    f.grid.PaintBlock(10, 10, 1, 3, 0, 2, 0.5, 0.8);
    EXPECT_TRUE(f.host.headers.empty()) << "no header look on paper";
    EXPECT_EQ(CountFills(f.host, kGColorCurrentInside), 0);
    EXPECT_EQ(FindText(f.host, L"C1"), nullptr);
    EXPECT_EQ(FindText(f.host, L"r2c1"), nullptr);
    ASSERT_NE(FindText(f.host, L"r2c2"), nullptr);
    // Only column 0's 80 units lie between the block's left edge and this cell. The unprintable
    // column 1 takes no room; otherwise the text would start 80 further right, not at 93.
    EXPECT_DOUBLE_EQ(FindText(f.host, L"r2c2")->rect.left, 10 + 80 + 1 + 2);
    EXPECT_EQ(FindText(f.host, L"r1c0")->colourKind, kGColorText);
    for (const RecordedLine& line : f.host.lines) {
        EXPECT_DOUBLE_EQ(line.width, 0.5);
        EXPECT_EQ(line.colourKind, kGColorText);
    }
    // Lines at the block's left and after both printed columns; top, below the header and
    // below three rows.
    EXPECT_EQ(f.host.lines.size(), 3u + 5u);
}

} // namespace
