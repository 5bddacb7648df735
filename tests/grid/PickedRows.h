#pragma once
// Rows picked as a user picks them in a view's grid, by clicking their numbers in the fixed
// column with and without Ctrl and Shift, and the rows the view then shows in the selection
// colour, read from its pixels.

#include "grid/KTGridCross.h"
#include "grid/KTGridCrossSelectManager.h"

#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <vector>

struct RowNumberClick {
    UINT modifiers;
    int row;
};

struct RowPickCase {
    const char* name;
    std::vector<RowNumberClick> clicks;
    std::vector<int> picked;
};

// Rows 1 to 4 at least must exist.
inline std::vector<RowPickCase> RowPickCases() {
    using platform::testing::kCtrl;
    using platform::testing::kNone;
    using platform::testing::kShift;
    return {
        {"click", {{kNone, 2}}, {2}},
        {"ctrl-click", {{kNone, 2}, {kCtrl, 4}}, {2, 4}},
        {"shift-click", {{kNone, 2}, {kShift, 4}}, {2, 3, 4}},
        {"shift-click upwards after a ctrl-click",
         {{kNone, 4}, {kCtrl, 1}, {kShift, 3}},
         {1, 2, 3}},
    };
}

// A click in the middle of the row's number; the grid's units are the window's pixels.
inline void ClickRowNumber(platform::testing::Harness& harness, HWND window, CKTGridCross& grid,
                           const RowNumberClick& click) {
    DoubleRect cell;
    if (!grid.GetCellRect(click.row, 0, cell))
        return;
    const POINT centre{static_cast<LONG>((cell.left + cell.right) / 2),
                       static_cast<LONG>((cell.top + cell.bottom) / 2)};
    harness.Click(platform::testing::Harness::ScreenPoint(window, centre), 0, click.modifiers);
}

// The rows from 1 to `last` whose first two cells after the row number are mostly in the
// selection colour, as the window painted them.
inline std::vector<int> RowsShownSelected(const platform::testing::Harness& harness, HWND window,
                                          CKTGridCross& grid, int last) {
    std::vector<int> shown;
    const COLORREF selection = ::GetSysColor(COLOR_HIGHLIGHT);
    for (int row = 1; row <= last; ++row) {
        int marked = 0;
        int area = 0;
        for (int column : {1, 2}) {
            DoubleRect cell;
            if (!grid.GetCellRect(row, column, cell))
                continue;
            // Inside the grid lines.
            const RECT inside{static_cast<LONG>(cell.left) + 2, static_cast<LONG>(cell.top) + 2,
                              static_cast<LONG>(cell.right) - 1,
                              static_cast<LONG>(cell.bottom) - 1};
            area += (inside.right - inside.left) * (inside.bottom - inside.top);
            marked += harness.CountClientPixels(window, inside, selection);
        }
        if (area > 0 && marked * 2 > area)
            shown.push_back(row);
    }
    return shown;
}

// Every case from a fresh plain click on the row `restart`: the rows the grid takes as picked
// (what the view's commands act on) and the rows 1 to `last` it shows in the selection colour.
template <typename RunPending>
void CheckRowPickCases(platform::testing::Harness& harness, HWND window, CKTGridCross& grid,
                       int restart, int last, RunPending runPending) {
    for (const RowPickCase& c : RowPickCases()) {
        ClickRowNumber(harness, window, grid, RowNumberClick{platform::testing::kNone, restart});
        runPending();
        for (const RowNumberClick& click : c.clicks)
            ClickRowNumber(harness, window, grid, click);
        runPending();
        std::vector<int> rows;
        grid.GetSelectManager()->GetSelectedRows(rows);
        EXPECT_EQ(rows, c.picked) << c.name << ": what commands act on";
        EXPECT_EQ(RowsShownSelected(harness, window, grid, last), c.picked) << c.name;
    }
}
