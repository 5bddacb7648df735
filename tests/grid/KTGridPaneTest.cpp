// The grid pane in a window as a user drives it: clicks, keys, the wheel and drags through
// the window system, and the window's own pixels.

#include "ScreenPixels.h"

#include "tests/platform/afx/AfxFixture.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossInplaceEdit.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTGridPane.h"

#include "platform/afx/WinApp.h"
#include "platform/gdi/Gdi.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

constexpr UINT kPlaceholderId = 1000;

// Puts a pane into a real window and fills its grid with 30 rows. With rows 20 high and columns 80
// wide, client point (x, y) hits row y / 20 and column x / 80 while nothing is scrolled; the click
// positions below are chosen that way.
class KTGridPaneTest : public AfxTest {
protected:
    void SetUp() override {
        // The dialog is visible from the start because the tests send input through the window
        // system and read the window's pixels back.
        dialog = windowClass.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 560, 400});
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 10, 400, 220, dialog,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPlaceholderId)), nullptr,
                          nullptr);
        // Create finds the placeholder child by its id in the dialog. The returned grid is used by
        // the tests but not deleted by them.
        grid = pane.Create(CWnd::FromHandle(dialog), kPlaceholderId);
        ASSERT_NE(grid, nullptr);
        // Columns come before rows, so the loop below sees five columns and gives each cell a text
        // such as 1.0 for row 1, column 0. Row 0 is the header and keeps its captions.
        pane.SetupDefaultColumns();
        for (int i = 0; i < 30; ++i) {
            const int row = grid->AppendRow();
            for (int column = 0; column < grid->GetColumnCount(); ++column)
                grid->GetCell(row, column)
                    ->SetText(std::to_wstring(row) + L"." + std::to_wstring(column));
        }
        RunPending();
    }
    void TearDown() override {
        // The pane goes before the dialog that is its parent; destroying the dialog first would
        // take the child window with it.
        pane.DestroyWindow();
        ::DestroyWindow(dialog);
    }

    HWND Pane() const { return pane.GetSafeHwnd(); }
    POINT Screen(int x, int y) const { return Harness::ScreenPoint(Pane(), POINT{x, y}); }
    // Takes client coordinates and presses the left button. Pending messages are run afterwards,
    // so the grid has handled the click by the time the caller looks at it.
    void Click(int x, int y, UINT modifiers = 0) {
        harness.Click(Screen(x, y), 0, modifiers);
        RunPending();
    }
    COLORREF Pixel(int x, int y) const { return harness.ClientPixel(Pane(), POINT{x, y}); }
    std::vector<std::uint32_t> Pixels() const { return ClientPixels(harness, Pane()); }
    std::string Difference(const std::vector<std::uint32_t>& a,
                           const std::vector<std::uint32_t>& b) const {
        RECT client;
        ::GetClientRect(Pane(), &client);
        // The client rectangle starts at 0, so its right edge is the length of one row in the flat
        // pixel list.
        return FirstDifference(a, b, client.right);
    }
    // Collects the ranges by value, so a test can compare them as plain data.
    std::vector<CKTGridCrossRange> Ranges() const {
        std::vector<CKTGridCrossRange> out;
        for (int i = 0; i < grid->GetSelectManager()->GetRangeCount(); ++i)
            out.push_back(grid->GetSelectManager()->GetRange(i));
        return out;
    }

    CWinApp app{L"GridPane"};
    // Must stay above windowClass, which is constructed with it: members are initialised in the
    // order they are declared.
    platform::testing::MessageLog log;
    platform::testing::TestWindowClass windowClass{L"GridDialog", log};
    HWND dialog = nullptr;
    CKTGridPane pane;
    CKTGridCross* grid = nullptr;
};

TEST_F(KTGridPaneTest, CreateReplacesThePlaceholderWithDefaultColumns) {
    RECT rect;
    ::GetWindowRect(Pane(), &rect);
    const POINT origin = Harness::ScreenPoint(dialog, POINT{10, 10});
    EXPECT_EQ(rect.left, origin.x);
    EXPECT_EQ(rect.top, origin.y);
    // The pane takes over the placeholder's id as well as its place, so code that looks the
    // control up by id in the dialog still finds it.
    EXPECT_EQ(::GetDlgCtrlID(Pane()), static_cast<int>(kPlaceholderId));
    ASSERT_EQ(grid->GetColumnCount(), 5);
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(grid->GetColumn(column)->GetText(), L"Column " + std::to_wstring(column + 1));
    EXPECT_EQ(grid->GetFixedColumnCount(), 1);
    // Without this answer a dialog keeps the arrow keys for moving between its controls, and they
    // would not reach the grid.
    EXPECT_EQ(::SendMessageW(Pane(), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

TEST_F(KTGridPaneTest, ClicksKeysAndCharactersReachTheGrid) {
    Click(100, 30); // row 1, column 1
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    EXPECT_EQ(::GetFocus(), Pane());
    // Shift extends from the first click, so one range runs from (1, 1) to (3, 2). The Ctrl click
    // below hits row 4 and adds a second range instead.
    Click(180, 70, platform::testing::kShift); // row 3, column 2
    ASSERT_EQ(Ranges().size(), 1u);
    EXPECT_EQ(Ranges()[0], (CKTGridCrossRange{1, 1, 3, 2}));
    Click(180, 90, platform::testing::kCtrl);
    EXPECT_EQ(Ranges().size(), 2u);

    harness.Key(VK_DOWN);
    RunPending();
    EXPECT_EQ(grid->GetCurrentRow(), 5) << "Down moves from the clicked cell";

    // An editor with no window of its own: it only remembers the character that started the edit.
    // Typing into the current cell must open it.
    struct CharLog : CKTGridCrossInplaceEdit {
        void BeginEdit(const DoubleRect&, int, int, unsigned character) override {
            typed = character;
        }
        void Hide() override {}
        void LoadValue() override {}
        void SaveValue() override {}
        unsigned typed = 0;
    } editor;
    grid->GetColumn(2)->SetEditor(&editor);
    // The Ctrl click made (4, 2) the current cell and Down moved it to (5, 2), so this is the cell
    // that gets the typed character. It has to be writable for the edit to begin.
    grid->GetCell(5, 2)->SetReadOnly(false);
    harness.TypeText(L"a");
    RunPending();
    EXPECT_EQ(editor.typed, static_cast<unsigned>('a'));
    // The editor is a local object and the grid outlives the test body, so the edit is ended first
    // and the column's pointer to it removed before it goes out of scope.
    grid->CancelEdit();
    grid->GetColumn(2)->SetEditor(nullptr);
}

TEST_F(KTGridPaneTest, DragSelectsAndRightClickKeepsTheSelection) {
    // From (1, 1) to x 260, y 90, which is row 4, column 3.
    harness.Drag(Screen(100, 30), Screen(260, 90));
    RunPending();
    ASSERT_EQ(Ranges().size(), 1u);
    EXPECT_EQ(Ranges()[0], (CKTGridCrossRange{1, 1, 4, 3}));
    // Button 1 is the right one. The point lies in row 2, column 2, inside the selection, which
    // must stay as it was.
    harness.Click(Screen(180, 50), 1);
    RunPending();
    EXPECT_EQ(Ranges()[0], (CKTGridCrossRange{1, 1, 4, 3}));
}

TEST_F(KTGridPaneTest, WheelScrollsByWholeNotches) {
    for (int column = 0; column < grid->GetColumnCount(); ++column)
        grid->GetColumn(column)->SetWidth(150);
    // Five columns of 150 make 750, more than the 400 of the placeholder's width, so there is
    // something to scroll sideways. Setting widths directly does not bring the scroll range up to
    // date, hence this call.
    grid->UpdateScrollBars();
    Click(200, 110); // the wheel goes to the window with the focus
    ASSERT_GE(grid->GetVertScrollMax(), 2);
    ASSERT_GE(grid->GetHorzScrollMax(), 2);
    ASSERT_EQ(::GetFocus(), Pane());
    // A wheel notch is 120, so -240 is two notches down and moves two rows. The 60 sent next is
    // half a notch, and the Shift turn after it still moves two full columns.
    harness.Wheel(-240);
    RunPending();
    EXPECT_EQ(grid->GetVertScrollPos(), 2);
    harness.Wheel(60);
    RunPending();
    EXPECT_EQ(grid->GetVertScrollPos(), 2) << "less than a notch scrolls nothing";
    harness.KeyDown(VK_SHIFT);
    harness.Wheel(-240);
    harness.KeyUp(VK_SHIFT);
    RunPending();
    EXPECT_EQ(grid->GetHorzScrollPos(), 2) << "with Shift the wheel scrolls columns";
}

TEST_F(KTGridPaneTest, ColumnDividerDragLeavesNoInvertedBand) {
    // Taken before the mouse goes near the divider, as the picture that the later comparisons must
    // return to.
    const std::vector<std::uint32_t> before = Pixels();
    // The divider between columns 1 and 2 lies at x = 160 in the header row.
    harness.MoveTo(Screen(160, 10));
    RunPending();
    // The drag moves 40 to the right, so the width goes from 80 to 120; the way back takes the
    // same 40 off again. Comparing the whole client finds any band left behind by the drag.
    harness.Drag(Screen(160, 10), Screen(200, 10));
    RunPending();
    EXPECT_DOUBLE_EQ(grid->GetColumn(1)->GetWidth(), 120);
    EXPECT_NE(Pixels(), before) << "the wider column shows";
    harness.Drag(Screen(200, 10), Screen(160, 10));
    RunPending();
    EXPECT_DOUBLE_EQ(grid->GetColumn(1)->GetWidth(), 80);
    EXPECT_EQ(Pixels(), before) << "dragged back, the window looks as it did";

    // A press and release on a divider changes nothing.
    harness.MoveTo(Screen(160, 10));
    RunPending();
    harness.Click(Screen(160, 10));
    RunPending();
    EXPECT_DOUBLE_EQ(grid->GetColumn(1)->GetWidth(), 80);
    EXPECT_EQ(Pixels(), before);
}

TEST_F(KTGridPaneTest, ScrolledPixelsEqualAFreshPaint) {
    // One column of 80 and four of 110 make 520, wider than the pane, so the steps to the left and
    // right can move something too.
    for (int column = 1; column < grid->GetColumnCount(); ++column)
        grid->GetColumn(column)->SetWidth(110);
    grid->UpdateScrollBars();
    grid->InvalidateRect(nullptr); // widths set directly redraw nothing themselves
    grid->SetCurrentCell(2, 1, true);
    RunPending();
    // The order matters: down steps come before up steps and right before left, so each step has
    // room to move. The check against previous would fail for a step made at the end of its range.
    struct Step {
        const char* name;
        void (*scroll)(CKTGridCross&);
    } steps[] = {
        {"line down", [](CKTGridCross& g) { g.LineDown(0); }},
        {"page down", [](CKTGridCross& g) { g.PageDown(0); }},
        {"line up", [](CKTGridCross& g) { g.LineUp(0); }},
        {"page up", [](CKTGridCross& g) { g.PageUp(0); }},
        {"line right", [](CKTGridCross& g) { g.LineRight(0); }},
        {"page right", [](CKTGridCross& g) { g.PageRight(0); }},
        {"line left", [](CKTGridCross& g) { g.LineLeft(0); }},
        {"page left", [](CKTGridCross& g) { g.PageLeft(0); }},
    };
    std::vector<std::uint32_t> previous = Pixels();
    for (const Step& step : steps) {
        step.scroll(*grid);
        RunPending();
        const std::vector<std::uint32_t> scrolled = Pixels();
        ::InvalidateRect(Pane(), nullptr, FALSE);
        ::UpdateWindow(Pane());
        // The picture after scrolling is compared with one painted anew in full at the same
        // position. A difference means the scroll moved old pixels to a wrong place or left an
        // uncovered strip unpainted.
        EXPECT_EQ(Difference(scrolled, Pixels()), "") << step.name;
        EXPECT_NE(scrolled, previous) << step.name << " moved something";
        previous = scrolled;
    }
}

TEST_F(KTGridPaneTest, PixelProbes) {
    grid->SetHighlightCurrentRow(true);
    grid->SetCurrentCell(2, 2, true);
    // Row 4 is selected apart from the current row 2, so that band and selection can be probed
    // without overlapping.
    grid->GetSelectManager()->AddRange(CKTGridCrossRange{4, 2, 4, 3});
    grid->GetSelectManager()->Notify(true);
    RunPending();
    // The colours are read from the system at run time, so the probes follow the active colour
    // scheme instead of fixed values.
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const COLORREF frame = ::GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF band = ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    const COLORREF selection = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF line = ::GetSysColor(COLOR_GRAYTEXT);
    // Cell (2, 2) spans x 160..239, y 40..59.
    EXPECT_EQ(Pixel(162, 50), frame) << "the current cell's frame";
    EXPECT_EQ(Pixel(200, 42), frame);
    // Fails only when the pixel has the band's colour and that differs from the window colour: the
    // band must not run through the current cell.
    EXPECT_EQ(Pixel(200, 50) == window || Pixel(200, 50) != band, true)
        << "inside the current cell";
    EXPECT_EQ(Pixel(300, 55), band) << "the current row's band";
    EXPECT_EQ(Pixel(300, 95), selection) << "the selection";
    EXPECT_EQ(Pixel(150, 3), face) << "a header cell";
    // Column 2 ends at 240 and row 6 at 140, so their lines are probed at 239 and 139, away from
    // the selection and the current row.
    EXPECT_EQ(Pixel(239, 130), line) << "a vertical grid line at end - 1";
    EXPECT_EQ(Pixel(120, 139), line) << "a horizontal grid line at end - 1";
    EXPECT_EQ(Pixel(300, 150), window) << "plain background";
    // The band's text is drawn over the band inside cell (2, 3).
    const int bandPixels = harness.CountClientPixels(Pane(), RECT{242, 42, 318, 58}, band);
    EXPECT_GT(bandPixels, 0);
    EXPECT_LT(bandPixels, 76 * 16);
    EXPECT_EQ(
        harness.CountClientPixels(Pane(), RECT{2, 42, 78, 58}, ::GetSysColor(COLOR_HIGHLIGHTTEXT)),
        0)
        << "the fixed cell of the current row keeps its plain text";
    // For a person to look at.
    EXPECT_TRUE(harness.WriteWindowPng(Pane(), PELLMARK_PICTURE_DIR "/grid-pane.png"));
}

} // namespace
