#pragma once
// Where a popup menu goes on the screen: at the place its opener asks for, kept inside the work
// area of the monitor nearest to that place, flipped left of its parent or above its button at
// the edges, and made scrollable when it is too tall for either side.

#include "platform/base/Rect.h"

// Who opened the menu, which decides how it leaves an edge.
enum class RXKMPopupOpener {
    Free,            // a context menu at a point
    SubMenu,         // an item of a popup menu; the opener rectangle is that popup's window
    Button,          // a toolbar button or an item of a horizontal menu bar
    VerticalMenuBar, // an item of a vertical menu bar
};

struct RXKMPopupPlacement {
    CRect rect;
    // 1 below its button, 2 above it, 3 right of its opener, 4 left of it, 0 moved to fit.
    int direction = 0;
    BOOL scrollable = FALSE;
    // The unfold animation starts at the right or bottom edge instead of the left or top.
    BOOL growFromRight = FALSE;
    BOOL growFromBottom = FALSE;
};

// The work area of the monitor nearest to the point, else the system's work area.
CRect RXKMWorkAreaAt(CPoint point);

// `opener` is the button for Button and VerticalMenuBar and the parent popup for SubMenu;
// `bar` the vertical menu bar's window; `rowHeight` the parent popup's item height.
RXKMPopupPlacement RXKMPlacePopupMenu(CPoint location, CSize size, int direction,
                                      const CRect& workArea, RXKMPopupOpener kind,
                                      const CRect& opener, const CRect& bar, int rowHeight);
