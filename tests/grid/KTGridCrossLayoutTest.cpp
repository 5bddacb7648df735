#include "RecordingHost.h"

#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossFactoryObject.h"
#include "grid/KTGridCrossRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

int FirstShownRow(CKTGridCross& grid) {
    int row = 0;
    int column = 0;
    grid.GetTopLeftCell(row, column);
    return row;
}

// The first shown row as a walk from the top finds it, past every cached answer.
int WalkedFirstShownRow(CKTGridCross& grid) {
    grid.DropLayoutCache();
    return FirstShownRow(grid);
}

TEST(KTGridCrossLayout, VisibleRangesEndAtTheRowThatCrossesTheBottom) {
    // Ten rows of 20 under a header of 20 in a client 100 high.
    GridFixture f(10, 3);
    CKTGridCrossRange range;
    ASSERT_TRUE(f.grid.GetVisibleRange(range));
    EXPECT_EQ(range.firstRow, 1);
    EXPECT_EQ(range.lastRow, 5);
    EXPECT_EQ(range.lastColumn, 2);
    ASSERT_TRUE(f.grid.GetFullyVisibleRange(range));
    EXPECT_EQ(range.lastRow, 4);
    EXPECT_EQ(f.grid.GetVertScrollMax(), 6);
    EXPECT_EQ(f.host.vertScroll.maximum, 6);
}

TEST(KTGridCrossLayout, AllRowsFitMeansNoVerticalRange) {
    GridFixture f(3, 3);
    EXPECT_EQ(f.grid.GetVertScrollMax(), 0);
    f.grid.LineDown(0);
    EXPECT_EQ(f.grid.GetVertScrollPos(), 0);
    EXPECT_EQ(f.host.vertScroll.maximum, 0);
}

TEST(KTGridCrossLayout, FirstShownCellKeepsAHiddenFirstColumnAtPositionZero) {
    GridFixture f(2, 3);
    f.grid.SetFixedColumnCount(1);
    f.grid.GetColumn(1)->SetVisible(false);
    int row = 0;
    int column = 0;
    f.grid.GetTopLeftCell(row, column);
    EXPECT_EQ(column, 1);
}

TEST(KTGridCrossLayout, HitTestEdges) {
    GridFixture f(3, 3);
    struct Case {
        double x, y;
        bool includeFixed;
        int row, column;
    } cases[] = {
        {10, 10, false, -1, 0},  // over the header row without fixed cells
        {10, 10, true, 0, 0},    // with them
        {79, 25, false, 1, 0},   // the last unit of column 0
        {80, 25, false, 1, 1},   // x = origin + width is the next column
        {10, 40, false, 2, 0},   // y = origin + height is the next row
        {10, 95, false, -1, 0},  // below the last row
        {250, 25, false, 1, -1}, // right of the last column
        {-1, 25, true, 1, -1},   // left of the client
    };
    for (const Case& c : cases) {
        int row = 9;
        int column = 9;
        f.grid.HitTest(c.x, c.y, c.includeFixed, row, column);
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    }
}

TEST(KTGridCrossLayout, CellRectanglesFollowTheScrollPosition) {
    GridFixture f(10, 3);
    DoubleRect rect;
    ASSERT_TRUE(f.grid.GetCellRect(2, 1, rect));
    EXPECT_DOUBLE_EQ(rect.left, 80);
    EXPECT_DOUBLE_EQ(rect.top, 40);
    EXPECT_DOUBLE_EQ(rect.right, 159);
    EXPECT_DOUBLE_EQ(rect.bottom, 59);
    f.grid.LineDown(0);
    ASSERT_TRUE(f.grid.GetCellRect(2, 1, rect));
    EXPECT_DOUBLE_EQ(rect.top, 20);
    EXPECT_FALSE(f.grid.GetCellRect(1, 1, rect)) << "scrolled out above";
    ASSERT_TRUE(f.grid.GetCellRect(0, 1, rect)) << "the header row never scrolls";
    EXPECT_DOUBLE_EQ(rect.top, 0);
}

TEST(KTGridCrossLayout, ScrollOperationsStayInRange) {
    GridFixture f(10, 8, 80); // 640 wide in 400: columns scroll too
    struct Case {
        int start;
        int (CKTGridCross::*operation)(int);
        int value;
        int expected;
    } vertical[] = {
        {1, &CKTGridCross::ScrollVertBy, -3, 0}, {0, &CKTGridCross::LineUp, 0, 0},
        {5, &CKTGridCross::LineDown, 0, 6},      {6, &CKTGridCross::LineDown, 0, 6},
        {0, &CKTGridCross::ThumbVert, 4, 4},     {0, &CKTGridCross::PageDown, 0, 4},
        {4, &CKTGridCross::PageDown, 0, 6},      {6, &CKTGridCross::PageUp, 0, 3},
        {2, &CKTGridCross::PageUp, 0, 0},
    };
    for (const Case& c : vertical) {
        f.grid.SetVertScrollPos(c.start);
        (f.grid.*c.operation)(c.value);
        EXPECT_EQ(f.grid.GetVertScrollPos(), c.expected) << "from " << c.start;
        EXPECT_EQ(f.host.vertScroll.position, c.expected);
    }
    EXPECT_EQ(f.grid.GetHorzScrollMax(), 3);
    Case horizontal[] = {
        {0, &CKTGridCross::ThumbHorz, -5, 0},   {0, &CKTGridCross::ThumbHorz, 9, 3},
        {3, &CKTGridCross::LineRight, 0, 3},    {1, &CKTGridCross::LineLeft, 0, 0},
        {0, &CKTGridCross::PageRight, 0, 3},    {3, &CKTGridCross::PageLeft, 0, 0},
        {0, &CKTGridCross::ScrollHorzBy, 2, 2},
    };
    for (const Case& c : horizontal) {
        f.grid.SetHorzScrollPos(c.start);
        (f.grid.*c.operation)(c.value);
        EXPECT_EQ(f.grid.GetHorzScrollPos(), c.expected) << "from " << c.start;
    }
}

TEST(KTGridCrossLayout, LineScrollMovesPixelsAndRedrawsOnlyTheUncoveredStrip) {
    GridFixture f(10, 3);
    f.grid.LineDown(0);
    ASSERT_EQ(f.host.scrolls.size(), 1u);
    EXPECT_DOUBLE_EQ(f.host.scrolls[0].dy, -20);
    EXPECT_DOUBLE_EQ(f.host.scrolls[0].rect.top, 20) << "the header row stays";
    ASSERT_EQ(f.host.invalidated.size(), 1u);
    EXPECT_GE(f.host.invalidated[0].top, 20);
    EXPECT_LT(f.host.invalidated[0].top, 80);
    EXPECT_TRUE(f.host.updateNowFlags[0]);
}

TEST(KTGridCrossLayout, EnsureVisibleScrollsByWholeRowsAndColumns) {
    GridFixture f(10, 8, 80);
    f.grid.EnsureVisible(9, 7);
    CKTGridCrossRange range;
    ASSERT_TRUE(f.grid.GetFullyVisibleRange(range));
    EXPECT_GE(range.lastRow, 9);
    EXPECT_GE(range.lastColumn, 7);
    f.grid.EnsureVisible(1, 0);
    EXPECT_EQ(f.grid.GetVertScrollPos(), 0);
    EXPECT_EQ(f.grid.GetHorzScrollPos(), 0);
}

TEST(KTGridCrossLayout, DeferredRedrawsReachTheHostOnceAtTheOutermostEnd) {
    GridFixture f(10, 3);
    DoubleRect a{0, 0, 10, 10};
    DoubleRect b{5, 5, 20, 20};
    f.grid.BeginDeferredPaint();
    f.grid.BeginDeferredPaint();
    f.grid.InvalidateRect(&a);
    f.grid.InvalidateRect(&b);
    f.grid.EndDeferredPaint();
    EXPECT_TRUE(f.host.invalidated.empty());
    f.grid.EndDeferredPaint();
    EXPECT_EQ(f.host.invalidated.size(), 2u);

    // A whole-client redraw absorbs the others.
    f.host.ClearRecords();
    f.grid.BeginDeferredPaint();
    f.grid.InvalidateRect(&a);
    f.grid.InvalidateRect(nullptr);
    f.grid.InvalidateRect(&b);
    f.grid.EndDeferredPaint();
    ASSERT_EQ(f.host.invalidated.size(), 1u);
    EXPECT_DOUBLE_EQ(f.host.invalidated[0].left, -1);
}

TEST(KTGridCrossLayout, HidingARowAboveTheScreenKeepsTheSameRowsShown) {
    GridFixture f(10, 3);
    f.grid.SetVertScrollPos(3);
    int top = 0;
    int column = 0;
    f.grid.GetTopLeftCell(top, column);
    EXPECT_EQ(top, 4);
    f.grid.GetRow(2)->SetVisible(false);
    f.grid.GetTopLeftCell(top, column);
    EXPECT_EQ(top, 4);
    EXPECT_EQ(f.grid.GetVertScrollPos(), 2);
    f.grid.UpdateScrollBars();
    EXPECT_EQ(f.grid.GetVertScrollMax(), 5);
}

// The first shown row is kept while rows come and go below it (a paste far down a large plan
// inserts row after row there) and found again when they come or go above it: either way the
// answer is the one a walk from the top gives.
TEST(KTGridCrossLayout, TheFirstShownRowFollowsRowsInsertedAndDeletedAboveAndBelowIt) {
    GridFixture f(60, 2);
    f.grid.GetRow(3)->SetVisible(false);
    f.grid.SetVertScrollPos(30);
    const auto top = [&f] { return FirstShownRow(f.grid); };
    const auto walked = [&f] { return WalkedFirstShownRow(f.grid); };
    const int first = top();
    EXPECT_EQ(first, 32) << "thirty visible rows on from the header, one hidden among them";
    const struct {
        const char* name;
        bool insert;
        int at;
    } cases[] = {
        {"inserted below", true, 40},         {"deleted below", false, 41},
        {"inserted just below", true, 33},    {"inserted above", true, 10},
        {"deleted above", false, 10},         {"the first shown deleted", false, 32},
        {"the hidden one deleted", false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.insert)
            f.grid.InsertRow(c.at);
        else
            f.grid.DeleteRow(c.at);
        const int kept = top();
        EXPECT_EQ(kept, walked());
    }
    // The first shown row deleted with a hidden row after it: the next shown row is further on.
    const int before = top();
    f.grid.GetRow(before + 1)->SetVisible(false);
    EXPECT_EQ(top(), before);
    f.grid.DeleteRow(before);
    const int kept = top();
    EXPECT_EQ(kept, walked());
    // Rows hidden and shown above and below it, the first row under the header among them:
    // the same rows stay shown, as the walk finds them.
    for (const int row : {1, 5, 6, 40, 5, 1, 6}) {
        SCOPED_TRACE(row);
        const int shownBefore = top();
        f.grid.GetRow(row)->SetVisible(!f.grid.GetRow(row)->IsVisible());
        const int shown = top();
        EXPECT_EQ(shown, walked());
        if (row != 1) {
            EXPECT_EQ(shown, shownBefore);
        }
    }
}

// Rows deleted and inserted anywhere, hidden ones among them, the scroll bars recomputed after
// each change or only once at the end of a deferred paint (the position then lies past the last
// row for a while), and scrolls up and down between: the first shown row is always the one a
// walk from the top finds.
TEST(KTGridCrossLayout, TheFirstShownRowFollowsEveryChangeOfRowsAsAWalkFindsIt) {
    GridFixture f(400, 2);
    std::mt19937 random(7);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    for (int row = 1; row < f.grid.GetRowCount(); ++row)
        if (pick(0, 3) == 0)
            f.grid.GetRow(row)->SetVisible(false);
    const auto top = [&f] { return FirstShownRow(f.grid); };
    const auto walked = [&f] { return WalkedFirstShownRow(f.grid); };
    f.grid.SetVertScrollPos(f.grid.GetVertScrollMax());
    // Deletions outnumber insertions until the grid is down to its header and one row.
    for (int step = 0; f.grid.GetRowCount() > 2; ++step) {
        SCOPED_TRACE(step);
        const bool deferred = step % 50 < 25;
        if (deferred)
            f.grid.BeginDeferredPaint();
        // Enough changes in a deferred paint to take the walk past the last row and back.
        const int changes = deferred ? 12 : 5;
        for (int change = 0; change < changes && f.grid.GetRowCount() > 2; ++change) {
            const int first = top();
            const int last = f.grid.GetRowCount() - 1;
            // Mostly near the first shown row, where the walk's end moves.
            const int row =
                pick(0, 2) == 0 ? pick(1, last) : std::clamp(first + pick(-3, 3), 1, last);
            const bool insert = pick(0, 9) < 4;
            if (insert) {
                // A row made hidden before it is inserted, or hidden once it is in.
                CKTGridCrossRow* made = f.grid.GetFactory()->NewRow();
                made->Init(&f.grid, true);
                const bool hidden = pick(0, 3) == 0;
                if (hidden && pick(0, 1) == 0)
                    made->GetProp()->visible = false;
                const int at = f.grid.InsertRowObject(row + pick(0, 1), made);
                if (hidden)
                    f.grid.GetRow(at)->SetVisible(false);
            } else {
                f.grid.DeleteRow(row);
            }
            const int kept = top();
            ASSERT_EQ(kept, walked()) << (insert ? "inserted at " : "deleted ") << row;
        }
        if (deferred)
            f.grid.EndDeferredPaint();
        if (step % 7 == 0) {
            const int most = f.grid.GetVertScrollMax();
            f.grid.SetVertScrollPos(pick(0, 1) == 0 ? most : pick(0, most));
        }
        const int kept = top();
        ASSERT_EQ(kept, walked());
    }
}

TEST(KTGridCrossLayout, VerticalScrollTellsTheOwnerTheHeightAbove) {
    struct Listener : CKTGridCrossEventsListener {
        void OnVerticalScroll(CKTGridCross*, double offset, bool& updateNow) override {
            offsets.push_back(offset);
            updateNow = false;
        }
        std::vector<double> offsets;
    } listener;
    GridFixture f(10, 3);
    f.grid.SetEventsListener(&listener);
    f.grid.SetVertScrollPos(2);
    ASSERT_FALSE(listener.offsets.empty());
    EXPECT_DOUBLE_EQ(listener.offsets.back(), 40);
    EXPECT_FALSE(f.host.updateNowFlags.back()) << "the owner may defer the repaint";
    f.grid.SetEventsListener(nullptr);
}

// Rows inserted, deleted, hidden, shown and resized above, at and below the screen of a long
// grid, with scrolls between, some inside a deferred paint: the height above the screen the
// owner hears is always the sum of the rows above the first shown one, added from the top, to
// the last bit (the heights are not whole numbers, so an answer added up in another order
// would differ).
TEST(KTGridCrossLayout, TheHeightAboveTheScreenIsTheSumOfTheRowsAboveItAfterEveryChange) {
    struct Listener : CKTGridCrossEventsListener {
        void OnVerticalScroll(CKTGridCross*, double offset, bool&) override { heard = offset; }
        double heard = -1.0;
    } listener;
    GridFixture f(1500, 2);
    f.grid.SetEventsListener(&listener);
    std::mt19937 random(11);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const auto height = [&pick] { return 15.0 + pick(0, 40) * 0.1; };
    for (int row = 1; row < f.grid.GetRowCount(); ++row)
        f.grid.GetRow(row)->SetHeight(height(), false);
    const auto summed = [&f] {
        const int first = FirstShownRow(f.grid);
        double sum = 0.0;
        for (int row = 1; row < first && row < f.grid.GetRowCount(); ++row)
            sum += f.grid.GetRow(row)->GetVisibleHeight();
        return sum;
    };
    const auto heard = [&f, &listener] {
        f.grid.NotifyVerticalScrollOffset();
        return listener.heard;
    };
    f.grid.SetVertScrollPos(900);
    ASSERT_EQ(heard(), summed());
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const bool deferred = step % 40 < 10;
        if (deferred)
            f.grid.BeginDeferredPaint();
        const int first = FirstShownRow(f.grid);
        const int last = f.grid.GetRowCount() - 1;
        // Mostly near the first shown row, above it, or far above it.
        const int row =
            pick(0, 2) == 0 ? pick(1, last) : std::clamp(first + pick(-300, 5), 1, last);
        switch (pick(0, 5)) {
        case 0: {
            // At the grid's height, or at a height of its own.
            const int at = f.grid.InsertRow(row, true);
            if (pick(0, 1) == 0)
                f.grid.GetRow(at)->SetHeight(height(), false);
            break;
        }
        case 1:
            f.grid.DeleteRow(row);
            break;
        case 2:
            f.grid.GetRow(row)->SetVisible(!f.grid.GetRow(row)->IsVisible());
            break;
        case 3:
            f.grid.GetRow(row)->SetHeight(height(), false);
            break;
        case 4:
            f.grid.SetVertScrollPos(std::clamp(f.grid.GetVertScrollPos() + pick(-400, 400), 0,
                                               std::max(f.grid.GetVertScrollMax(), 0)));
            break;
        default:
            // A block of rows deleted or inserted in one paint, as a phase deleted or restored.
            f.grid.BeginDeferredPaint();
            if (pick(0, 1) == 0)
                for (int deleted = 0; deleted < 20 && row < f.grid.GetRowCount() - 1; ++deleted)
                    f.grid.DeleteRow(row);
            else
                for (int inserted = 0; inserted < 20; ++inserted)
                    f.grid.InsertRow(row, true);
            f.grid.EndDeferredPaint();
            break;
        }
        if (deferred)
            f.grid.EndDeferredPaint();
        ASSERT_EQ(heard(), summed());
    }
    f.grid.SetEventsListener(nullptr);
}

// Scrolled to the end, the last rows hidden at once (a phase collapsed): the rows above come
// down, so that the rows end at the client's bottom, and the owner hears the new height above.
TEST(KTGridCrossLayout, RowsHiddenAtTheEndLeaveNoBlankBelowTheLastRow) {
    struct Listener : CKTGridCrossEventsListener {
        void OnVerticalScroll(CKTGridCross*, double offset, bool&) override {
            offsets.push_back(offset);
        }
        std::vector<double> offsets;
    } listener;
    GridFixture f(10, 3);
    f.grid.SetEventsListener(&listener);
    f.grid.SetVertScrollPos(f.grid.GetVertScrollMax());
    ASSERT_EQ(FirstShownRow(f.grid), 7);
    f.grid.BeginDeferredPaint();
    for (int row = 8; row <= 10; ++row)
        f.grid.GetRow(row)->SetVisible(false);
    f.grid.UpdateScrollBars();
    f.grid.EndDeferredPaint();
    EXPECT_EQ(FirstShownRow(f.grid), 4) << "rows 4 to 7 fill the client";
    EXPECT_EQ(f.grid.GetVertScrollPos(), 3);
    EXPECT_EQ(f.grid.GetVertScrollMax(), 3);
    EXPECT_EQ(f.host.vertScroll.position, 3);
    ASSERT_FALSE(listener.offsets.empty());
    EXPECT_DOUBLE_EQ(listener.offsets.back(), 60);

    // With every row fitting, the first row is the top one again.
    for (int row = 5; row <= 7; ++row)
        f.grid.GetRow(row)->SetVisible(false);
    f.grid.UpdateScrollBars();
    EXPECT_EQ(FirstShownRow(f.grid), 1);
    EXPECT_EQ(f.grid.GetVertScrollMax(), 0);
    f.grid.SetEventsListener(nullptr);
}

TEST(KTGridCrossLayout, RangeClipRectangleStartsOneUnitUpAndLeft) {
    GridFixture f(10, 3);
    DoubleRect rect;
    ASSERT_TRUE(f.grid.GetRangeClipRect(CKTGridCrossRange{2, 1, 3, 2}, rect));
    EXPECT_DOUBLE_EQ(rect.left, 79);
    EXPECT_DOUBLE_EQ(rect.top, 39);
    EXPECT_DOUBLE_EQ(rect.right, 240);
    EXPECT_DOUBLE_EQ(rect.bottom, 80);
    EXPECT_FALSE(f.grid.GetRangeClipRect(CKTGridCrossRange{8, 0, 9, 0}, rect)) << "off screen";
}

} // namespace
