/*
 * Computes a popup's rectangle without touching any window. The wanted place is first pulled into
 * the work area, then the right, left and bottom edges are handled in turn, each step working on
 * the rectangle the one before left. The opener kind decides whether the menu flips to the other
 * side or just slides. Two last checks keep the top visible and cut the height to what remains.
 */
#include "toolkit/bars/RXKMPopupMenuPlacement.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>

CRect RXKMWorkAreaAt(CPoint point) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (HMONITOR monitor = ::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
        monitor != nullptr && ::GetMonitorInfoW(monitor, &info)) {
        return CRect(info.rcWork);
    }
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

RXKMPopupPlacement RXKMPlacePopupMenu(CPoint location, CSize size, int direction,
                                      const CRect& workArea, RXKMPopupOpener kind,
                                      const CRect& opener, const CRect& bar, int rowHeight) {
    RXKMPopupPlacement placement;
    placement.direction = direction;
    // std::clamp needs its upper bound not below the lower one, so std::max guards against an
    // inverted work area.
    location.x = std::clamp(location.x, workArea.left, std::max(workArea.left, workArea.right));
    location.y = std::clamp(location.y, workArea.top, std::max(workArea.top, workArea.bottom));
    CRect& rect = placement.rect;
    rect = CRect(location, size);

    // With a work area ending at 1920, a submenu 200 wide asked for at 1800 would end at 2000; if
    // its parent starts at 1700 it goes to 1500 with direction 4.
    if (rect.right > workArea.right) {
        placement.growFromRight = TRUE;
        if (kind == RXKMPopupOpener::SubMenu) {
            rect.MoveToX(opener.left - size.cx);
            placement.direction = 4;
        } else if (kind == RXKMPopupOpener::VerticalMenuBar) {
            rect.MoveToX(bar.left - size.cx);
            placement.direction = 4;
        } else {
            rect.MoveToX(workArea.right - size.cx - 1);
            placement.direction = 0;
        }
    }
    // Runs after the flip, which can overshoot: a parent at 100 and a width of 200 give -100,
    // moved back to a left edge of 0.
    if (rect.left < workArea.left) {
        rect.MoveToX(workArea.left);
        placement.direction = 0;
    }

    if (rect.bottom > workArea.bottom) {
        placement.growFromBottom = TRUE;
        if (kind == RXKMPopupOpener::Button || kind == RXKMPopupOpener::VerticalMenuBar) {
            // Above the button when it fits there: measured against the work area, so monitors
            // above the primary one and task bars at the top count.
            if (opener.top - size.cy >= workArea.top) {
                rect = CRect(CPoint(rect.left, opener.top - size.cy), size);
                placement.direction = 2;
            } else if (opener.top - workArea.top > workArea.bottom - opener.top) {
                // Neither side holds the full height, so the larger one is used. In a work area
                // from 0 to 1000, a button at 700 and a height of 800 give a scrollable menu from
                // 0 to 700.
                rect = CRect(rect.left, workArea.top, rect.right, opener.top);
                placement.scrollable = TRUE;
            } else {
                placement.growFromBottom = FALSE;
                rect.bottom = workArea.bottom;
                placement.scrollable = TRUE;
            }
        } else {
            rect.OffsetRect(0, -size.cy);
            if (kind == RXKMPopupOpener::SubMenu) {
                // Its last item lines up with the item that opened it.
                rect.OffsetRect(0, rowHeight + 4);
            }
        }
    }
    if (rect.top < workArea.top) {
        rect.MoveToY(workArea.top);
    }
    // Checked after the top, because moving the menu down to the top edge can push its bottom out
    // again.
    if (rect.bottom > workArea.bottom) {
        rect.bottom = workArea.bottom;
        placement.scrollable = TRUE;
    }
    return placement;
}
