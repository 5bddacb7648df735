// Where popup menus go at the edges of the work area.

#include "toolkit/bars/RXKMPopupMenuPlacement.h"

#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

// The placement is computed from rectangles alone, so no window or screen is needed and any work
// area can be tried. Each case overflows an edge and checks the flip, shift or scrolling that
// follows.
TEST(PopupMenuPlacementTest, EdgesFlipMoveOrScrollTheMenu) {
    using Opener = RXKMPopupOpener;
    const CRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* name;
        CRect workArea;
        Opener kind;
        CRect opener;
        // The top left corner the menu would take if there were room.
        CPoint location;
        CSize size;
        // In these cases 1 opens downwards, 2 upwards, 3 to the right, 4 to the left, and 0
        // belongs to a free menu.
        int direction;
        CRect rect;
        // Changes to the opposite direction on a full flip. A menu that has to scroll above its
        // button keeps 1, so the fromBottom flag is what tells where it went.
        int placedDirection;
        BOOL scrollable;
        // TRUE when the menu was flipped to the left or pushed back from the right edge.
        BOOL fromRight;
        BOOL fromBottom;
    };
    const CRect noBar;
    // The first sub-menu would end at 1151 + 200 = 1351, past 1280, so it goes left of its opener:
    // 1000 - 200 = 800. For "larger side above" there are 600 rows above the button and 1024 - 619
    // = 405 below; 950 fits neither, so the menu is cut to the 600 and scrolls. Below a task bar
    // at 30, 500 - 30 = 470 rows are left for a height of 480, so it scrolls too.
    const Case cases[] = {
        {"sub-menu right",
         screen,
         Opener::SubMenu,
         {1000, 100, 1150, 400},
         {1151, 98},
         {200, 300},
         3,
         {800, 98, 1000, 398},
         4,
         FALSE,
         TRUE,
         FALSE},
        {"vertical bar right",
         screen,
         Opener::VerticalMenuBar,
         {1200, 100, 1280, 120},
         {1281, 100},
         {200, 300},
         3,
         {1000, 100, 1200, 400},
         4,
         FALSE,
         TRUE,
         FALSE},
        {"horizontal bar right",
         screen,
         Opener::Button,
         {1150, 0, 1200, 20},
         {1150, 19},
         {200, 300},
         1,
         {1079, 19, 1279, 319},
         0,
         FALSE,
         TRUE,
         FALSE},
        {"free right",
         screen,
         Opener::Free,
         noBar,
         {1200, 500},
         {200, 300},
         0,
         {1079, 500, 1279, 800},
         0,
         FALSE,
         TRUE,
         FALSE},
        {"above its button",
         screen,
         Opener::Button,
         {100, 900, 150, 920},
         {100, 919},
         {200, 300},
         1,
         {100, 600, 300, 900},
         2,
         FALSE,
         FALSE,
         TRUE},
        {"larger side above",
         screen,
         Opener::Button,
         {100, 600, 150, 620},
         {100, 619},
         {200, 950},
         1,
         {100, 0, 300, 600},
         1,
         TRUE,
         FALSE,
         TRUE},
        {"larger side below",
         screen,
         Opener::Button,
         {100, 300, 150, 320},
         {100, 319},
         {200, 950},
         1,
         {100, 319, 300, 1024},
         1,
         TRUE,
         FALSE,
         FALSE},
        {"sub-menu bottom",
         screen,
         Opener::SubMenu,
         {100, 700, 300, 1000},
         {301, 900},
         {200, 300},
         3,
         {301, 624, 501, 924},
         3,
         FALSE,
         FALSE,
         TRUE},
        {"free bottom",
         screen,
         Opener::Free,
         noBar,
         {100, 900},
         {200, 300},
         0,
         {100, 600, 300, 900},
         0,
         FALSE,
         FALSE,
         TRUE},
        {"monitor above the primary",
         {0, -768, 1024, 0},
         Opener::Button,
         {100, -30, 150, -10},
         {100, -11},
         {200, 300},
         1,
         {100, -330, 300, -30},
         2,
         FALSE,
         FALSE,
         TRUE},
        {"task bar at the top",
         {0, 30, 1280, 600},
         Opener::Button,
         {100, 500, 150, 520},
         {100, 519},
         {200, 480},
         1,
         {100, 30, 300, 500},
         1,
         TRUE,
         FALSE,
         TRUE},
        {"too tall for the screen",
         screen,
         Opener::Free,
         noBar,
         {100, 10},
         {200, 1100},
         0,
         {100, 0, 300, 1024},
         0,
         TRUE,
         FALSE,
         TRUE},
    };
    for (const Case& c : cases) {
        // The vertical menu bar covers the right 80 pixels; its menu must end at 1200 and leave
        // the bar uncovered. The other kinds pass an empty rectangle.
        const CRect bar = c.kind == Opener::VerticalMenuBar ? CRect(1200, 0, 1280, 1024) : noBar;
        const RXKMPopupPlacement placed = RXKMPlacePopupMenu(c.location, c.size, c.direction,
                                                             c.workArea, c.kind, c.opener, bar, 20);
        EXPECT_EQ(placed.rect, c.rect) << c.name;
        EXPECT_EQ(placed.direction, c.placedDirection) << c.name;
        EXPECT_EQ(placed.scrollable, c.scrollable) << c.name;
        EXPECT_EQ(placed.growFromRight, c.fromRight) << c.name;
        EXPECT_EQ(placed.growFromBottom, c.fromBottom) << c.name;
    }
}

TEST(PopupMenuPlacementTest, TheWorkAreaIsThatOfTheMonitorUnderThePoint) {
    // Unlike the test above, this one asks the platform for its monitors, so the harness has to be
    // alive during the call.
    platform::testing::Harness harness;
    const CRect work = RXKMWorkAreaAt(CPoint(10, 10));
    EXPECT_TRUE(work.PtInRect(CPoint(10, 10)));
    EXPECT_FALSE(work.IsRectEmpty());
}

} // namespace
