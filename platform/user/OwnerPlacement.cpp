/*
 * Works out where a window of a given size opens relative to its owner. Centring starts from the
 * owner's window rectangle or its monitor's work area, and the result then passes through the same
 * clamping that callers can use by itself, so an owner near a screen edge still gets a whole
 * window where the size fits.
 */
#include "platform/user/OwnerPlacement.h"

#include "platform/user/User.h"

#include <algorithm>

namespace platform::user {

namespace {

HWND TopLevel(HWND owner) {
    return owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
}

} // namespace

CRect OwnerWorkArea(HWND owner) {
    const HWND top = TopLevel(owner);
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(
        MonitorFromWindow(top, top ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTOPRIMARY),
        &monitor);
    return CRect(monitor.rcWork);
}

// The outer max has the last word: with a work area from 0 to 1040, a window 1200 high wanted at
// 100 gives min(100, -160) = -160, then max(-160, 0) = 0.
CPoint KeptOnWorkArea(HWND owner, CPoint position, CSize size) {
    const CRect work = OwnerWorkArea(owner);
    // Larger than the work area, its top-left corner stays on it.
    position.x = std::max(std::min<int>(position.x, work.right - size.cx), work.left);
    position.y = std::max(std::min<int>(position.y, work.bottom - size.cy), work.top);
    return position;
}

CPoint CentredOnOwner(HWND owner, CSize size) {
    const HWND top = TopLevel(owner);
    CRect around = OwnerWorkArea(owner);
    if (top && IsWindowVisible(top) && !IsIconic(top))
        GetWindowRect(top, &around);
    return KeptOnWorkArea(owner,
                          CPoint(around.left + (around.Width() - size.cx) / 2,
                                 around.top + (around.Height() - size.cy) / 2),
                          size);
}

} // namespace platform::user
