/*
 * Drives a grid with key, character and mouse calls and reads back its current cell, selected
 * ranges, edits and redraws. Each test builds its own GridFixture, whose host records what the
 * grid asks of the window. Where the editor or the owner matters, EditLog and OwnerLog are
 * attached and note their calls in order. A listener is detached before its test ends, because it
 * is declared after the fixture and so destroyed before the grid.
 */
#include "RecordingHost.h"

#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTGridCrossState.h"

#include <gtest/gtest.h>

namespace {

// Windows virtual-key codes, for OnKeyDown and OnKey. OnChar takes character codes, another
// numbering: 40 is the Down key in one and '(' in the other.
constexpr unsigned kDown = 40;
constexpr unsigned kUp = 38;
constexpr unsigned kHome = 36;
constexpr unsigned kEnd = 35;
constexpr unsigned kPageDown = 34;
constexpr unsigned kPageUp = 33;
constexpr unsigned kSpace = 32;
constexpr unsigned kEnter = 13;
constexpr unsigned kEscape = 27;

std::vector<CKTGridCrossRange> Ranges(CKTGridCross& grid) {
    std::vector<CKTGridCrossRange> out;
    for (int i = 0; i < grid.GetSelectManager()->GetRangeCount(); ++i)
        out.push_back(grid.GetSelectManager()->GetRange(i));
    return out;
}

// Records the calls instead of showing anything. The character is written as a number, so an edit
// begun by typing 7 in cell (2, 1) reads "begin 2,1 55".
struct EditLog : CKTGridCrossInplaceEdit {
    void BeginEdit(const DoubleRect& rect, int row, int column, unsigned character) override {
        calls.push_back("begin " + std::to_string(row) + "," + std::to_string(column) + " " +
                        std::to_string(character));
        shownAt = rect;
    }
    void Hide() override { calls.push_back("hide"); }
    void LoadValue() override { calls.push_back("load"); }
    void SaveValue() override { calls.push_back("save"); }
    std::vector<std::string> calls;
    DoubleRect shownAt;
};

struct OwnerLog : CKTGridCrossEventsListener {
    void OnBeforeCommitEdit(CKTGridCross*, int, int) override { calls.push_back("before"); }
    void OnAfterCommitEdit(CKTGridCross*, int, int) override { calls.push_back("after"); }
    void OnSelectionChanged(CKTGridCross*) override { ++selectionChanges; }
    void OnCellCheckChanging(CKTGridCross*, int, int, bool old, bool& next) override {
        if (veto)
            next = old;
    }
    void OnColumnWidthChanged(CKTGridCross*, int) override { ++widthChanges; }
    std::vector<std::string> calls;
    int selectionChanges = 0;
    int widthChanges = 0;
    bool veto = false;
};

TEST(KTGridCrossKeys, KeyTable) {
    struct Case {
        const char* name;
        int startRow, startColumn;
        unsigned key;
        int modifiers;
        int row, column;
        bool handled;
    } cases[] = {
        {"down", 3, 2, kDown, 0, 4, 2, true},
        {"down on the last row", 10, 2, kDown, 0, 10, 2, false},
        {"up stops below the header", 1, 1, kUp, 0, 1, 1, false},
        {"home skips the fixed column", 3, 2, kHome, 0, 3, 1, true},
        {"end", 3, 1, kEnd, 0, 3, 3, true},
        {"ctrl+end keeps the column", 3, 2, kEnd, kGModCtrl, 10, 2, true},
        {"ctrl+home", 7, 2, kHome, kGModCtrl, 1, 2, true},
        {"ctrl+down moves nothing", 3, 2, kDown, kGModCtrl, 3, 2, false},
        {"page down moves with the screen", 2, 1, kPageDown, 0, 6, 1, true},
        {"page up at the top goes to the first row", 3, 1, kPageUp, 0, 1, 1, true},
    };
    // A fresh grid for each case, since the scroll position decides where a page key goes. Four
    // rows of 20 fit whole under the header, so Page Down takes row 2 to 6; with nothing scrolled,
    // Page Up goes to row 1. The result is 0 when the cell could not move, as on the last row.
    for (const Case& c : cases) {
        GridFixture f(10, 4);
        f.grid.SetFixedColumnCount(1);
        f.grid.SetCurrentCell(c.startRow, c.startColumn, true);
        const int handled = f.grid.OnKeyDown(c.key, c.modifiers);
        int row = 0;
        int column = 0;
        f.grid.GetCurrentCell(row, column);
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(column, c.column) << c.name;
        EXPECT_EQ(handled != 0, c.handled) << c.name;
    }
}

TEST(KTGridCrossKeys, ShiftExtendsFromTheAnchorAndAPlainMoveDropsIt) {
    GridFixture f(10, 4);
    f.grid.SetCurrentCell(3, 2, true);
    // Shift with an arrow moves the current cell and leaves the anchor, so 3 to 4 to 5 selects
    // rows 3 to 5. The plain Down further on therefore goes from row 5 to 6.
    f.grid.OnKeyDown(kDown, kGModShift);
    f.grid.OnKeyDown(kDown, kGModShift);
    int row = 0;
    int column = 0;
    f.grid.GetAnchor(row, column);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
    ASSERT_EQ(Ranges(f.grid).size(), 1u);
    EXPECT_EQ(Ranges(f.grid)[0], (CKTGridCrossRange{3, 2, 5, 2}));
    f.grid.OnKeyDown(kDown, 0);
    f.grid.GetAnchor(row, column);
    EXPECT_EQ(row, -1);
    ASSERT_EQ(Ranges(f.grid).size(), 1u) << "only the new current cell";
    EXPECT_EQ(Ranges(f.grid)[0], (CKTGridCrossRange{6, 2, 6, 2}));
}

TEST(KTGridCrossKeys, WithoutACurrentCellAKeyPicksTheFirstShownCell) {
    GridFixture f(10, 4);
    // The key is reported as not handled, yet it has an effect: it makes row 1 current.
    EXPECT_EQ(f.grid.OnKeyDown(kDown, 0), 0);
    EXPECT_EQ(f.grid.GetCurrentRow(), 1);
}

// Any character that prints opens the editor with itself as the value's first character;
// control characters (keys' work) and Ctrl combinations open nothing.
TEST(KTGridCrossEditing, EveryPrintableCharacterStartsTheValue) {
    struct Case {
        unsigned character;
        int modifiers;
        bool opens;
    };
    const Case cases[] = {
        {'.', 0, true},       {'(', 0, true},       {'#', 0, true},       {'-', 0, true},
        {L'\u00D1', 0, true}, {L'\u00E9', 0, true}, {L'\u56F3', 0, true}, {L'\u20AC', 0, true},
        {'@', 0, true},       {'a', 0, true},       {'7', 0, true},       {'\t', 0, false},
        {'\r', 0, false},     {0x1B, 0, false},     {0x08, 0, false},     {0x7F, 0, false},
        {0x85, 0, false},     {'a', 2, false},
    };
    // 0x7F and 0x85 lie above the space character and are still controls, so refusing codes below
    // 32 would not be enough. When the editor opens, the value is loaded before BeginEdit gets the
    // character, 46 for a full stop; when it does not, the editor must hear nothing at all.
    for (const Case& c : cases) {
        GridFixture f(5, 3);
        EditLog editor;
        editor.m_grid = &f.grid;
        f.grid.GetColumn(1)->SetEditor(&editor);
        f.grid.GetCell(2, 1)->SetReadOnly(false);
        f.grid.SetCurrentCell(2, 1, true);
        EXPECT_EQ(f.grid.OnChar(c.character, c.modifiers), c.opens ? 1 : 0) << c.character;
        const std::vector<std::string> opened{"load", "begin 2,1 " + std::to_string(c.character)};
        EXPECT_EQ(editor.calls, c.opens ? opened : std::vector<std::string>{}) << c.character;
    }
}

TEST(KTGridCrossEditing, CharactersSpaceEnterAndEscape) {
    GridFixture f(5, 3);
    EditLog editor;
    editor.m_grid = &f.grid;
    OwnerLog owner;
    f.grid.GetColumn(1)->SetEditor(&editor);
    f.grid.GetCell(2, 1)->SetReadOnly(false);
    f.grid.SetEventsListener(&owner);
    f.grid.SetCurrentCell(2, 1, true);

    EXPECT_EQ(f.grid.OnChar('7', 0), 1);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"load", "begin 2,1 55"}));
    // Cell (2, 1) starts right of column 0, 80 wide, and below the header and row 1, 20 + 20 = 40.
    EXPECT_DOUBLE_EQ(editor.shownAt.left, 80);
    EXPECT_DOUBLE_EQ(editor.shownAt.top, 40);

    // Enter commits through the editor's own key path; the owner hears before and after.
    const int focusBefore = f.host.focusCount;
    // The last two calls must be save and then hide. The focus count is compared with the one
    // taken before Enter, so the rise belongs to the commit.
    EXPECT_TRUE(editor.OnKey(kEnter));
    EXPECT_EQ(editor.calls.back(), "hide");
    EXPECT_EQ(editor.calls[editor.calls.size() - 2], "save");
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"before", "after"}));
    EXPECT_GT(f.host.focusCount, focusBefore);
    EXPECT_EQ(f.grid.GetActiveEditor(), nullptr);

    editor.calls.clear();
    // A space opens the editor, but BeginEdit gets 0 and not 32. The calls were cleared just
    // above, so the count of saves below covers this second edit alone.
    EXPECT_EQ(f.grid.OnChar(' ', 0), 1);
    EXPECT_EQ(editor.calls.back(), "begin 2,1 0");
    EXPECT_EQ(f.grid.OnKeyDown(kEscape, 0), 1);
    EXPECT_EQ(editor.calls.back(), "hide");
    EXPECT_EQ(std::count(editor.calls.begin(), editor.calls.end(), "save"), 0);
    EXPECT_EQ(owner.calls.size(), 2u) << "cancelling tells the owner nothing";
    f.grid.SetEventsListener(nullptr);
}

TEST(KTGridCrossEditing, EndsOfAnEdit) {
    struct Case {
        const char* name;
        void (*action)(CKTGridCross&);
        bool saved;
    } cases[] = {
        {"moving the current cell commits", [](CKTGridCross& g) { g.SetCurrentCell(3, 1, true); },
         true},
        {"a click commits", [](CKTGridCross& g) { g.OnLButtonDown(0, 200, 70); }, true},
        {"deleting a row cancels", [](CKTGridCross& g) { g.DeleteRow(4); }, false},
        {"recomputing the scroll bars cancels", [](CKTGridCross& g) { g.UpdateScrollBars(); },
         false},
        {"scrolling cancels", [](CKTGridCross& g) { g.LineDown(0); }, false},
    };
    // The click at (200, 70) falls in column 200 / 80 = 2 and, with the header's 20 taken off, in
    // row 3, so it lands on another cell than the edited (2, 1). Deleting row 4 cancels although
    // the edited row lies above it. A commit has to save exactly once.
    for (const Case& c : cases) {
        GridFixture f(10, 3);
        EditLog editor;
        f.grid.GetColumn(1)->SetEditor(&editor);
        f.grid.GetCell(2, 1)->SetReadOnly(false);
        f.grid.StartEdit(2, 1, 0);
        ASSERT_NE(f.grid.GetActiveEditor(), nullptr) << c.name;
        c.action(f.grid);
        EXPECT_EQ(f.grid.GetActiveEditor(), nullptr) << c.name;
        EXPECT_EQ(std::count(editor.calls.begin(), editor.calls.end(), "save") == 1, c.saved)
            << c.name;
    }
}

TEST(KTGridCrossEditing, StartEditRefusals) {
    GridFixture f(3, 3);
    EditLog editor;
    f.grid.GetColumn(1)->SetEditor(&editor);
    f.grid.GetCell(2, 1)->SetReadOnly(false);
    f.grid.StartEdit(1, 1, 0); // read-only
    f.grid.StartEdit(0, 1, 0); // header row
    f.grid.StartEdit(2, 2, 0); // no editor
    EXPECT_TRUE(editor.calls.empty());
}

TEST(KTGridCrossKeys, SpaceFlipsACheckBoxUnlessTheOwnerVetoes) {
    GridFixture f(3, 3);
    OwnerLog owner;
    f.grid.SetEventsListener(&owner);
    f.grid.GetColumn(2)->SetCheckBox(true);
    f.grid.SetCurrentCell(2, 2, true);
    f.host.ClearRecords();
    EXPECT_EQ(f.grid.OnKeyDown(kSpace, 0), 1);
    EXPECT_TRUE(f.grid.GetCell(2, 2)->IsChecked());
    EXPECT_FALSE(f.host.invalidated.empty());
    // Without the veto the second space would clear the box again, so a box still checked shows
    // the veto at work.
    owner.veto = true;
    f.grid.OnKeyDown(kSpace, 0);
    EXPECT_TRUE(f.grid.GetCell(2, 2)->IsChecked());
    f.grid.SetEventsListener(nullptr);
}

TEST(KTGridCrossMouse, ClicksWithModifiers) {
    // Rows are 20 high under a header of 20; columns 80 wide.
    GridFixture f(4, 3);
    f.grid.OnLButtonDown(0, 10, 10);
    f.grid.OnLButtonUp(0, 10, 10);
    EXPECT_EQ(f.grid.GetCurrentRow(), -1) << "the header row is never current";
    EXPECT_TRUE(Ranges(f.grid).empty());

    f.grid.OnLButtonDown(0, 90, 25); // (1, 1)
    f.grid.OnLButtonUp(0, 90, 25);
    // Row 3 spans 60 to 80 and column 2 spans 160 to 240. The range runs from the current cell to
    // the clicked one, and the current cell stays, where Shift with an arrow key moves it.
    f.grid.OnLButtonDown(kGModShift, 170, 65); // (3, 2)
    f.grid.OnLButtonUp(kGModShift, 170, 65);
    EXPECT_EQ(f.grid.GetCurrentRow(), 1) << "shift keeps the current cell";
    ASSERT_EQ(Ranges(f.grid).size(), 1u);
    EXPECT_EQ(Ranges(f.grid)[0], (CKTGridCrossRange{1, 1, 3, 2}));

    f.grid.OnLButtonDown(kGModCtrl, 10, 85); // (4, 0)
    f.grid.OnLButtonUp(kGModCtrl, 10, 85);
    EXPECT_EQ(Ranges(f.grid).size(), 2u) << "ctrl adds without clearing";
}

TEST(KTGridCrossMouse, RightClickKeepsASelectionItLandsOn) {
    GridFixture f(4, 3);
    f.grid.OnLButtonDown(0, 90, 25);
    f.grid.OnMouseMove(0, 170, 65); // drag-select to (3, 2)
    f.grid.OnLButtonUp(0, 170, 65);
    ASSERT_EQ(Ranges(f.grid).size(), 1u);
    EXPECT_EQ(Ranges(f.grid)[0], (CKTGridCrossRange{1, 1, 3, 2}));
    // Cell (2, 2) lies inside the dragged range, so range and current row stay. The press outside
    // it, further down, replaces both at once, before any release.
    f.grid.OnRButtonDown(0, 170, 45);
    f.grid.OnRButtonUp(0, 170, 45);
    EXPECT_EQ(Ranges(f.grid)[0], (CKTGridCrossRange{1, 1, 3, 2}));
    EXPECT_EQ(f.grid.GetCurrentRow(), 1);
    f.grid.OnRButtonDown(0, 10, 85); // (4, 0), unselected
    EXPECT_EQ(Ranges(f.grid), (std::vector<CKTGridCrossRange>{{4, 0, 4, 0}}));
    EXPECT_EQ(f.grid.GetCurrentRow(), 4);
}

TEST(KTGridCrossMouse, ARightClickInRowsPickedByTheirNumbersKeepsThem) {
    GridFixture f(4, 3);
    // Makes column 0 fixed, so that presses in it pick rows and not single cells.
    f.grid.SetFixedColumnCount(1);
    f.grid.OnLButtonDown(0, 40, 25); // (1, 0)
    f.grid.OnLButtonUp(0, 40, 25);
    f.grid.OnLButtonDown(kGModShift, 40, 65); // (3, 0)
    f.grid.OnLButtonUp(kGModShift, 40, 65);
    const std::vector<CKTGridCrossRange> picked = Ranges(f.grid);
    // A cell the pick shows selected, though no range names it.
    f.grid.OnRButtonDown(0, 170, 45); // (2, 2)
    f.grid.OnRButtonUp(0, 170, 45);
    EXPECT_EQ(Ranges(f.grid), picked);
    EXPECT_EQ(f.grid.GetCurrentRow(), 1);
}

TEST(KTGridCrossMouse, DividerDragsStopAtTheirMinimum) {
    struct Case {
        const char* name;
        double pressX, pressY, releaseX, releaseY;
        int state;
        double expected;
    } cases[] = {
        {"column shrunk below 20", 80, 10, 5, 10, kGStateColDivide, 20},
        {"column widened", 80, 10, 120, 10, kGStateColDivide, 120},
        {"row shrunk below 7", 10, 40, 10, 22, kGStateRowDivide, 7},
    };
    // The plain move before the press already sets the divider state. Column 0 ends at x = 80 and
    // row 1 at y = 40, so the presses land on their dividers. The new size is the release point
    // less the origin: 5 - 0 is raised to 20, 120 stands, and 22 - 20 = 2 is raised to 7.
    for (const Case& c : cases) {
        GridFixture f(4, 3);
        f.grid.SetRowResizing(true);
        f.grid.SetFixedColumnCount(1);
        f.grid.OnMouseMove(0, c.pressX, c.pressY);
        EXPECT_EQ(f.grid.GetMouseState(), c.state) << c.name;
        f.grid.OnLButtonDown(0, c.pressX, c.pressY);
        f.grid.OnMouseMove(0, c.releaseX, c.releaseY);
        f.grid.OnLButtonUp(0, c.releaseX, c.releaseY);
        EXPECT_EQ(f.grid.GetMouseState(), kGStateNothing) << c.name;
        const double size = c.state == kGStateColDivide ? f.grid.GetColumn(0)->GetWidth()
                                                        : f.grid.GetRow(1)->GetHeight();
        EXPECT_DOUBLE_EQ(size, c.expected) << c.name;
        // Every band drawn was drawn twice: nothing stays inverted.
        EXPECT_EQ(f.host.inverted.size() % 2, 0u) << c.name;
    }
}

TEST(KTGridCrossMouse, PressAndReleaseOnADividerChangesNothing) {
    GridFixture f(4, 3);
    OwnerLog owner;
    f.grid.SetEventsListener(&owner);
    f.grid.OnMouseMove(0, 80, 10);
    f.grid.OnLButtonDown(0, 80, 10);
    // Released where it was pressed, so the width is the same and the owner is told of no change.
    // The band is still drawn and erased, which makes two inversions.
    f.grid.OnLButtonUp(0, 80, 10);
    EXPECT_DOUBLE_EQ(f.grid.GetColumn(0)->GetWidth(), 80);
    EXPECT_EQ(owner.widthChanges, 0);
    EXPECT_EQ(f.host.inverted.size(), 2u);
    EXPECT_EQ(f.host.cursors.back(), kGCursorArrow);
    f.grid.SetEventsListener(nullptr);
}

TEST(KTGridCrossSelection, ExtendLastRangeRedrawsOnlyTheChangedStrips) {
    GridFixture f(10, 4);
    CKTGridCrossSelectManager* selection = f.grid.GetSelectManager();
    selection->AddRange(CKTGridCrossRange{1, 1, 2, 2});
    selection->Notify(true);
    f.host.ClearRecords();
    selection->ExtendLastRange(CKTGridCrossRange{1, 1, 3, 3});
    selection->Notify(true);
    // Row 3 across columns 1-3 and column 3 across rows 1-2: two strips.
    ASSERT_EQ(f.host.invalidated.size(), 2u);
    // Row 3 starts at 20 + 2 * 20 = 60 and column 3 at 3 * 80 = 240; each strip begins one unit
    // earlier, at 59 and 239.
    EXPECT_DOUBLE_EQ(f.host.invalidated[0].top, 59);
    EXPECT_DOUBLE_EQ(f.host.invalidated[1].left, 239);
    f.host.ClearRecords();
    // Swapped corners name the same cells, so the range counts as unchanged and Notify has nothing
    // to redraw.
    selection->ExtendLastRange(CKTGridCrossRange{3, 3, 1, 1});
    selection->Notify(true);
    EXPECT_TRUE(f.host.invalidated.empty()) << "the same range, reversed";
}

TEST(KTGridCrossSelection, SelectedRowsAndSelectAll) {
    GridFixture f(4, 3);
    OwnerLog owner;
    f.grid.SetEventsListener(&owner);
    f.grid.GetSelectManager()->Notify(true);
    EXPECT_EQ(owner.selectionChanges, 1) << "the first flush always tells";
    std::vector<int> rows;
    // Row 0 is the header, which cannot be current, so this leaves no current row. A row past the
    // end is limited to the last one, 99 to 4.
    f.grid.SetCurrentRow(0);
    EXPECT_EQ(f.grid.GetCurrentRow(), -1);
    f.grid.SetCurrentRow(99);
    EXPECT_EQ(f.grid.GetCurrentRow(), 4);
    f.grid.ClearSelectionAndNotify();
    EXPECT_TRUE(f.grid.GetSelectManager()->GetSelectedRows(rows));
    EXPECT_EQ(rows, (std::vector<int>{4})) << "the current row alone";
    f.grid.SelectAll();
    // The vector still holds 4 from the call above; the expected result shows that it is emptied
    // before being filled.
    f.grid.GetSelectManager()->GetSelectedRows(rows);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4}));
    // Ranges picked the lower first and overlapping, the current row apart from them: each row
    // once, in order.
    f.grid.SetCurrentRow(1);
    f.grid.GetSelectManager()->AddRange(CKTGridCrossRange{3, 0, 4, 1});
    f.grid.GetSelectManager()->AddRange(CKTGridCrossRange{2, 0, 3, 1});
    f.grid.GetSelectManager()->GetSelectedRows(rows);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4}));

    // The menus ask, whenever the program is idle, only whether one or two rows are selected:
    // a visit walks the same rows in the same order, and stops where it is told.
    f.grid.ClearSelectionAndNotify();
    f.grid.SetCurrentRow(4);
    f.grid.GetSelectManager()->AddRange(CKTGridCrossRange{3, 0, 3, 1});
    f.grid.GetSelectManager()->AddRange(CKTGridCrossRange{1, 0, 3, 1});
    // Hidden rows are left out even inside a range, so rows 1 to 3 give 1 and 3.
    f.grid.GetRow(2)->SetVisible(false);
    f.grid.GetSelectManager()->GetSelectedRows(rows);
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 4}));
    std::vector<int> visited;
    // The visitor's return value tells whether to go on. After rows 1 and 3 the size is 2, so it
    // returns false and row 4 is not visited.
    f.grid.GetSelectManager()->VisitSelectedRows([&visited](int row) {
        visited.push_back(row);
        return visited.size() < 2;
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 3}));
    f.grid.SetEventsListener(nullptr);

    GridFixture fixedOnly(2, 2);
    // With this fixed row count SelectAll finds no row to select and adds no range at all.
    fixedOnly.grid.SetFixedRowCount(-1);
    fixedOnly.grid.SelectAll();
    EXPECT_EQ(fixedOnly.grid.GetSelectManager()->GetRangeCount(), 0);
}

} // namespace
