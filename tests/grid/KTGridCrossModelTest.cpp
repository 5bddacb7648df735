/*
 * Drives the grid model by direct calls and compares what it reports: row and column operations,
 * pending rows, current cell and host link. GridFixture f(3, 2) gives a header row at index 0 plus
 * three rows, so the row count is 4, and its cells read like r2c1 for row 2, column 1. Listeners
 * are declared after the fixture and so destroyed before it, which is why a test takes its
 * listener off the grid before it ends. Where a test builds a bare grid, it attaches a
 * RecordingHost and calls DestroyContents itself.
 */
#include "RecordingHost.h"

#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossFactoryObject.h"
#include "grid/KTGridCrossProp.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTGridCrossUnit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Collects the rows announced for deletion and counts height notices. Tests look only at the size
// of deleted: its pointers name rows that are being destroyed, so they must not be followed
// afterwards.
struct DeletionLog : CKTGridCrossEventsListener {
    void OnDeletingRow(CKTGridCross*, CKTGridCrossRow* row) override { deleted.push_back(row); }
    void OnRowHeightChanged(CKTGridCross*, CKTGridCrossRow*) override { ++heightChanges; }
    std::vector<CKTGridCrossRow*> deleted;
    int heightChanges = 0;
};

// After Attach the grid holds one row, which is both header and fixed, although it has no column
// yet. The column appended next gets index 0, and its caption is at once in cell (0, 0).
TEST(KTGridCrossModel, AttachHostLeavesOneCentredHeaderRowThatTakesCaptions) {
    RecordingHost host;
    CKTGridCross grid;
    host.Attach(grid);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetEventsListener(), nullptr);
    EXPECT_TRUE(host.m_attached);
    EXPECT_EQ(grid.AppendColumn(80, L"Name"), 0);
    CKTGridCrossCell* caption = grid.GetCell(0, 0);
    EXPECT_EQ(caption->GetText(), L"Name");
    EXPECT_TRUE(caption->IsReadOnly());
    EXPECT_EQ(caption->GetFlags() & (kGCellHorzMask | kGCellVertMask),
              kGCellHorzCenter | kGCellVertCenter);
    // A caption changed later shows after the next refresh.
    grid.GetColumn(0)->SetText(L"Title");
    // The header cell holds a text of its own: changing the column's text leaves it at the old
    // caption until RefreshHeaderRow carries the new one over.
    EXPECT_EQ(caption->GetText(), L"Name");
    grid.RefreshHeaderRow();
    EXPECT_EQ(grid.GetCell(0, 0)->GetText(), L"Title");
    grid.DetachHost();
    grid.DestroyContents();
}

TEST(KTGridCrossModel, NewObjectsGetTheirDefaultsAndLimits) {
    GridFixture f(1, 1);
    CKTGridCrossRow* row = f.grid.GetRow(1);
    EXPECT_DOUBLE_EQ(row->GetHeight(), 20.0);
    EXPECT_TRUE(row->IsVisible());
    CKTGridCrossCell* cell = f.grid.GetCell(1, 0);
    EXPECT_TRUE(cell->IsReadOnly());
    EXPECT_EQ(cell->GetFlags() & (kGCellHorzMask | kGCellVertMask), 1u | kGCellVertCenter);

    // Heights below 6 are raised to 6, so 3 gives 6. The listener is set only after this call, so
    // its count starts from a row already 6 high.
    row->SetHeight(3, true);
    EXPECT_DOUBLE_EQ(row->GetHeight(), 6.0);
    DeletionLog log;
    f.grid.SetEventsListener(&log);
    row->SetHeight(6.0 + 1e-7, true);
    EXPECT_EQ(log.heightChanges, 0) << "a change below 1e-6 is no change";
    row->SetHeight(30, true);
    EXPECT_EQ(log.heightChanges, 1);

    CKTGridCrossColumnHeader* column = f.grid.GetColumn(0);
    // Widths have a floor of 20 and lose their fraction: 5 becomes 20 and 55.7 becomes 55, cut
    // rather than rounded. A width of 10000 is kept as it is.
    column->SetWidth(5);
    EXPECT_DOUBLE_EQ(column->GetWidth(), 20.0);
    column->SetWidth(10000);
    EXPECT_DOUBLE_EQ(column->GetWidth(), 10000.0);
    column->SetWidth(55.7);
    EXPECT_DOUBLE_EQ(column->GetWidth(), 55.0);

    // The default height has a lower floor than a row's own height: 2 becomes 5 here, while
    // SetHeight stops at 6.
    f.grid.SetDefaultRowHeight(2);
    EXPECT_DOUBLE_EQ(f.grid.GetDefaultRowHeight(), 5.0);
    f.grid.SetEventsListener(nullptr);
}

TEST(KTGridCrossModel, RowOperationsFollowTheirIndexRules) {
    GridFixture f(3, 2);
    EXPECT_EQ(f.grid.GetRowCount(), 4);
    // A row made by hand comes from the grid's own factory and is given its grid through Init
    // before it goes in. InsertRowObject returns the index where it landed: 4 here, as 0 to 3 were
    // taken.
    CKTGridCrossRow* extra = f.grid.GetFactory()->NewRow();
    extra->Init(&f.grid);
    EXPECT_EQ(f.grid.InsertRowObject(99, extra), 4) << "past the end appends";
    CKTGridCrossRow* first = f.grid.GetFactory()->NewRow();
    first->Init(&f.grid);
    EXPECT_EQ(f.grid.InsertRowObject(-3, first), 0) << "a negative index counts as 0";
    EXPECT_EQ(f.grid.FindRow(first), 0);

    // Two insertions have brought the count from 4 to 6, so a negative value fixes all 6 rows. The
    // count is set back to 1 before the deletion below.
    f.grid.SetFixedRowCount(-1);
    EXPECT_EQ(f.grid.GetFixedRowCount(), f.grid.GetRowCount()) << "negative fixes all";
    f.grid.SetFixedRowCount(1);

    DeletionLog log;
    f.grid.SetEventsListener(&log);
    f.grid.DeleteAllRows();
    f.grid.SetEventsListener(nullptr);
    // The header row moved to index 1 when `first` went in front of it; it stays either way.
    ASSERT_EQ(f.grid.GetRowCount(), 1);
    EXPECT_TRUE(f.grid.GetRow(0)->IsHeader());
    // Five notices: the fixture's three rows, extra and first. The header is the sixth row and
    // gets none, since it is not deleted. With one row left, index 5 is out of range and GetRow
    // throws.
    EXPECT_EQ(log.deleted.size(), 5u);
    EXPECT_THROW(f.grid.GetRow(5), std::out_of_range);
}

TEST(KTGridCrossModel, SwapAndDeleteRefuseHeaderRows) {
    GridFixture f(3, 2);
    CKTGridCrossRow* one = f.grid.GetRow(1);
    CKTGridCrossRow* three = f.grid.GetRow(3);
    // The row objects themselves change places, so pointers taken earlier stay good and only their
    // indexes differ. A swap that names the header row 0, or row 9 of a grid that ends at 3,
    // returns false.
    EXPECT_TRUE(f.grid.SwapRows(1, 3));
    EXPECT_EQ(f.grid.GetRow(1), three);
    EXPECT_EQ(f.grid.GetRow(3), one);
    EXPECT_FALSE(f.grid.SwapRows(0, 2));
    EXPECT_FALSE(f.grid.SwapRows(1, 9));
    // Asking to delete the header is quietly ignored: the count stays 4 and row 0 is still the
    // header.
    f.grid.DeleteRow(0);
    EXPECT_TRUE(f.grid.GetRow(0)->IsHeader());
    EXPECT_EQ(f.grid.GetRowCount(), 4);
}

TEST(KTGridCrossModel, ColumnIdsAndMoves) {
    GridFixture f(2, 4);
    f.grid.GetColumn(1)->SetId(7);
    f.grid.GetColumn(3)->SetId(7);
    // Ids need not be unique: columns 1 and 3 both carry 7, and the search answers with the later
    // one.
    EXPECT_EQ(f.grid.FindColumnById(7), 3);
    EXPECT_EQ(f.grid.GetColumnById(8), nullptr);
    // A column that is not found is reported as the column count, 4 here, and not as -1, so a
    // caller must compare with GetColumnCount.
    EXPECT_EQ(f.grid.FindColumn(nullptr), 4);

    f.grid.SetFixedColumnCount(1);
    CKTGridCrossColumnHeader* two = f.grid.GetColumn(2);
    const std::wstring cellText = f.grid.GetCell(1, 2)->GetText();
    // Calling the columns by their first indexes, the order 0 1 2 3 becomes 2 0 1 3. The cells
    // travel with their column, so row 1 now shows its old column 2 text at column 0.
    f.grid.MoveColumn(2, 0);
    EXPECT_EQ(f.grid.GetColumn(0), two) << "a target among the fixed columns is allowed";
    EXPECT_EQ(f.grid.GetCell(1, 0)->GetText(), cellText);
    CKTGridCrossColumnHeader* zero = f.grid.GetColumn(0);
    f.grid.MoveColumn(0, 2);
    EXPECT_EQ(f.grid.GetColumn(0), zero) << "a fixed source moves nothing";
    // Moving right: the column lands in front of the target's old occupant.
    CKTGridCrossColumnHeader* one = f.grid.GetColumn(1);
    // The order is 2 0 1 3 and the column first numbered 0 stands at index 1. Going in front of
    // the one at index 3 gives 2 1 0 3, so it ends at index 2, one less than the target.
    one->MoveTo(3);
    EXPECT_EQ(f.grid.GetColumn(2), one);
}

TEST(KTGridCrossModel, InsertColumnAddsACellToEveryRow) {
    GridFixture f(2, 2);
    // The new column's caption goes to the header cell and the other rows get an empty cell. What
    // stood at column 1 moves to column 2, hence r2c1 is read from (2, 2).
    f.grid.InsertColumn(1, 60, L"Mid");
    EXPECT_EQ(f.grid.GetRow(2)->GetCellCount(), 3);
    EXPECT_EQ(f.grid.GetCell(0, 1)->GetText(), L"Mid");
    EXPECT_EQ(f.grid.GetCell(2, 1)->GetText(), L"");
    EXPECT_EQ(f.grid.GetCell(2, 2)->GetText(), L"r2c1");
}

TEST(KTGridCrossModel, ValidityChecks) {
    GridFixture f(2, 2);
    // Ranges are written first row, first column, last row, last column. With rows 0 to 2 and
    // columns 0 to 1, the header row and a single cell are valid; reversed rows, row 3, column -1
    // and column 2 are not.
    struct Case {
        CKTGridCrossRange range;
        bool valid;
    } cases[] = {
        {{0, 0, 2, 1}, true},  {{1, 1, 1, 1}, true},   {{2, 0, 1, 0}, false},
        {{0, 0, 3, 0}, false}, {{0, -1, 0, 0}, false}, {{0, 0, 0, 2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.grid.IsValidRange(c.range), c.valid)
            << c.range.firstRow << "," << c.range.firstColumn << "-" << c.range.lastRow << ","
            << c.range.lastColumn;
    EXPECT_EQ(f.grid.FindFirstNonHeaderRow(), 1);
}

TEST(KTGridCrossModel, FactorySubclassMakesEveryObject) {
    struct CountingFactory : CKTGridCrossFactoryObject {
        CKTGridCrossCell* NewCell() override {
            ++cells;
            return CKTGridCrossFactoryObject::NewCell();
        }
        void DeleteCell(CKTGridCrossCell* cell) override {
            --cells;
            CKTGridCrossFactoryObject::DeleteCell(cell);
        }
        int cells = 0;
    };
    // The grid reaches its factory through a virtual call, so overriding GetFactory is enough to
    // route the creation and deletion of cells through the counter.
    struct CountingGrid : CKTGridCross {
        CKTGridCrossFactoryObject* GetFactory() override { return &factory; }
        CountingFactory factory;
    };
    RecordingHost host;
    {
        CountingGrid grid;
        host.Attach(grid);
        grid.AppendColumn(50, L"A");
        grid.AppendColumn(50, L"B");
        grid.AppendRow();
        grid.AppendRow();
        // Header plus two rows, times two columns, makes 6 cells; deleting row 2 gives back its 2.
        EXPECT_EQ(grid.factory.cells, 6);
        grid.DeleteRow(2);
        EXPECT_EQ(grid.factory.cells, 4);
        grid.DetachHost();
        // The contents must go while the CountingGrid is still whole. By the time the base
        // destructor runs, the factory member is destroyed and GetFactory no longer reaches the
        // override.
        grid.DestroyContents();
        EXPECT_EQ(grid.factory.cells, 0);
    }
}

// Fills a pending row with its own values as they are when a cell is first read.
struct RowFiller : CKTGridCrossEventsListener {
    // The row's cells already exist when this is called, one for each column of that moment. The
    // index is looked up here, so the text shows where the row stands when it is read and not
    // where it was appended.
    void OnFillRow(CKTGridCross* grid, CKTGridCrossRow* row) override {
        ++fills;
        const int index = grid->FindRow(row);
        for (int column = 0; column < row->GetCellCount(); ++column) {
            row->GetCell(column)->SetText(prefix + std::to_wstring(index) + L"c" +
                                          std::to_wstring(column));
            row->GetCell(column)->SetReadOnly(false);
        }
    }
    std::wstring prefix = L"r";
    int fills = 0;
};

TEST(KTGridCrossModel, APendingRowIsMadeAndFilledWhenACellIsFirstRead) {
    GridFixture f(1, 2);
    RowFiller filler;
    f.grid.SetEventsListener(&filler);
    const int row = f.grid.AppendRow(true);
    const int next = f.grid.AppendRow(true);
    EXPECT_TRUE(f.grid.GetRow(row)->HasNoCellsYet());
    EXPECT_EQ(filler.fills, 0);
    // Columns added and moved while rows wait: the rows are made with the columns of the
    // moment they are read.
    f.grid.InsertColumn(1, 60, L"Mid");
    // The grid has three columns by now, and neither the insertion nor the move has filled the
    // rows. Changing the prefix next proves that the text dates from the read.
    f.grid.MoveColumn(2, 1);
    filler.prefix = L"now r";
    EXPECT_EQ(f.grid.GetCell(row, 2)->GetText(), L"now r2c2");
    EXPECT_FALSE(f.grid.GetCell(row, 0)->IsReadOnly());
    EXPECT_EQ(f.grid.GetRow(row)->GetCellCount(), 3);
    EXPECT_EQ(filler.fills, 1) << "filled once";
    EXPECT_TRUE(f.grid.GetRow(next)->IsContentPending()) << "a row nobody read stays pending";
    // A row filled goes on like any other; a column added now reaches it.
    f.grid.InsertColumn(0, 60, L"First");
    EXPECT_EQ(f.grid.GetCell(row, 3)->GetText(), L"now r2c2");
    // Row 2 was filled with three cells, so the new first column pushes its c2 text to column 3.
    // Row 3 is filled only by this read, with four columns present, so its text there says c3.
    EXPECT_EQ(f.grid.GetCell(next, 3)->GetText(), L"now r3c3");
    EXPECT_EQ(filler.fills, 2);
    f.grid.SetEventsListener(nullptr);
}

// The grid lists the rows whose pending content was filled, and only while they are its rows
// and filled: a row left pending again is filled again, from what it shows then, when next read.
TEST(KTGridCrossModel, TheFilledRowsAreThoseReadUntilLeftPendingOrDeleted) {
    GridFixture f(1, 2);
    RowFiller filler;
    f.grid.SetEventsListener(&filler);
    f.grid.AppendRows(6, true);
    // Turns the grid's set of row pointers into sorted indexes. It uses GetRow and not GetCell,
    // because reading a cell would fill a pending row and change the very list being checked.
    const auto listed = [&f] {
        std::vector<int> rows;
        for (int row = 0; row < f.grid.GetRowCount(); ++row)
            if (f.grid.GetFilledRows().count(f.grid.GetRow(row)) != 0)
                rows.push_back(row);
        EXPECT_EQ(rows.size(), f.grid.GetFilledRows().size()) << "no row of another grid";
        return rows;
    };
    EXPECT_TRUE(listed().empty()) << "made filled, or pending and never read";
    for (const int row : {2, 4, 5, 6})
        f.grid.GetCell(row, 0);
    EXPECT_EQ(listed(), (std::vector<int>{2, 4, 5, 6}));
    // The set follows row objects and not indexes: once row 4 is gone, the filled rows 5 and 6 are
    // listed as 4 and 5.
    f.grid.DeleteRow(4);
    EXPECT_EQ(listed(), (std::vector<int>{2, 4, 5}));
    filler.prefix = L"again r";
    f.grid.GetRow(2)->SetContentPending(true);
    EXPECT_EQ(listed(), (std::vector<int>{4, 5}));
    EXPECT_EQ(f.grid.GetCell(2, 1)->GetText(), L"again r2c1");
    EXPECT_EQ(listed(), (std::vector<int>{2, 4, 5}));
    f.grid.DeleteAllRows();
    EXPECT_TRUE(f.grid.GetFilledRows().empty());
    f.grid.SetEventsListener(nullptr);
}

// Rows appended in one step are the rows appended one by one: the same count, pending state,
// cells, scroll range and visible rows; the grid's part from the first new row down is
// painted again when it shows.
TEST(KTGridCrossModel, RowsAppendedInOneStepAreRowsAppendedOneByOne) {
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "pending" : "made");
        GridFixture single(2, 2);
        GridFixture bulk(2, 2);
        for (int i = 0; i < 7; ++i)
            single.grid.AppendRow(pending);
        bulk.grid.AppendRows(7, pending);
        // Appending no rows must leave no trace. It comes last on purpose of the check below,
        // where the newest invalidation must still be that of the seven rows.
        bulk.grid.AppendRows(0, pending);
        ASSERT_EQ(bulk.grid.GetRowCount(), single.grid.GetRowCount());
        for (int row = 0; row < bulk.grid.GetRowCount(); ++row) {
            EXPECT_EQ(bulk.grid.GetRow(row)->IsContentPending(),
                      single.grid.GetRow(row)->IsContentPending());
            EXPECT_EQ(bulk.grid.GetRow(row)->GetCellCount(),
                      single.grid.GetRow(row)->GetCellCount());
        }
        EXPECT_EQ(bulk.host.vertScroll.maximum, single.host.vertScroll.maximum);
        EXPECT_EQ(bulk.host.vertScroll.position, single.host.vertScroll.position);
        CKTGridCrossRange shown;
        CKTGridCrossRange shownSingle;
        bulk.grid.GetVisibleRange(shown);
        single.grid.GetVisibleRange(shownSingle);
        EXPECT_EQ(shown.lastRow, shownSingle.lastRow);
        // The client shows the header and four rows: the two old ones and the first new ones.
        ASSERT_FALSE(bulk.host.invalidated.empty());
        DoubleRect firstNew;
        // Header and two old rows take 60 units, so the first new row, index 3, starts at 60 and
        // the invalid part runs from there to the client's bottom at 100.
        ASSERT_TRUE(bulk.grid.GetRowRect(3, firstNew));
        EXPECT_DOUBLE_EQ(bulk.host.invalidated.back().top, firstNew.top);
        EXPECT_DOUBLE_EQ(bulk.host.invalidated.back().bottom, 100.0);
    }
}

TEST(KTGridCrossModel, APaintFillsOnlyThePendingRowsItShows) {
    // A 100-pixel client shows the header and four rows of twenty.
    GridFixture f(0, 2);
    RowFiller filler;
    f.grid.SetEventsListener(&filler);
    for (int row = 0; row < 50; ++row)
        f.grid.AppendRow(true);
    f.grid.Paint();
    EXPECT_FALSE(f.grid.GetRow(1)->IsContentPending());
    EXPECT_TRUE(f.grid.GetRow(10)->IsContentPending());
    // Four rows fit whole; the limit of 5 leaves room for one more at the lower edge.
    EXPECT_LE(filler.fills, 5);
    bool shown = false;
    for (const auto& text : f.host.texts)
        shown = shown || text.text == L"r1c1";
    EXPECT_TRUE(shown);
    f.grid.SetEventsListener(nullptr);
}

TEST(KTGridCrossModel, UnitGridSnapsToWholeDevicePixels) {
    CKTGridCrossUnit grid(1.5, 2.0);
    // The first argument scales x, the second y. 10.4 * 1.5 = 15.6 rounds to pixel 16, and 16 /
    // 1.5 is the snapped position; the negative value mirrors it.
    EXPECT_DOUBLE_EQ(grid.SnapX(10.4), 16 / 1.5);
    EXPECT_DOUBLE_EQ(grid.SnapX(-10.4), -16 / 1.5);
    EXPECT_DOUBLE_EQ(grid.SnapY(10.2), 10.0);
    // 10.25 * 2 = 20.5 is a tie and goes up to 21, giving 10.5, whereas 10.2 * 2 = 20.4 goes down
    // to 20.
    EXPECT_DOUBLE_EQ(grid.SnapY(10.25), 10.5);
}

TEST(KTGridCrossModel, HidingTheCurrentRowMovesTheCurrentCell) {
    struct Case {
        std::vector<int> hidden; // hidden before the current row goes
        int current;
        int expected;
    } cases[] = {
        {{}, 2, 3},        // the next visible row below
        {{4}, 3, 2},       // none below: the nearest above
        {{2, 3, 4}, 1, -1} // nothing left but the header
    };
    for (const Case& c : cases) {
        GridFixture f(4, 2);
        for (int row : c.hidden)
            f.grid.GetRow(row)->SetVisible(false);
        // The other rows are hidden before the current cell is set, so hiding the current row is
        // the only step that can move it.
        f.grid.SetCurrentCell(c.current, 1, true);
        f.grid.GetRow(c.current)->SetVisible(false);
        EXPECT_EQ(f.grid.GetCurrentRow(), c.expected) << "current " << c.current;
    }
}

} // namespace

namespace {

TEST(KTGridCrossModel, AHostThatGoesFirstLeavesTheGridWithoutHost) {
    // The grid is declared outside the block so that it outlives its host, which is destroyed
    // without a DetachHost call.
    CKTGridCross grid;
    {
        RecordingHost host;
        host.Attach(grid);
        grid.AppendColumn(50, L"A");
        EXPECT_EQ(host.IKTGScrollBroadcaster::GetListenerCount(), 1u);
    }
    EXPECT_EQ(grid.GetDrawHost(), nullptr);
    EXPECT_EQ(static_cast<IKTGScrollListener&>(grid).GetBroadcaster(), nullptr);
    // Painting and appending must work with no host to draw on or scroll. The row count becomes 2:
    // the header row stayed and one row was added.
    grid.Paint();
    grid.AppendRow();
    EXPECT_EQ(grid.GetRowCount(), 2);
    grid.DestroyContents();
}

} // namespace
