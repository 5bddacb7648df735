/*
 * Finds the bounding box of the monitors and pushes a rectangle into it, each axis separately
 * through FitSpan.
 */
#include "toolkit/bars/RXKMFitToMonitors.h"

#include "platform/user/User.h"

#include <algorithm>

namespace {

BOOL AddMonitor(HMONITOR, HDC, LPRECT monitor, LPARAM data) {
    auto& area = *reinterpret_cast<CRect*>(data);
    // The first monitor sets the box and the later ones widen it; TRUE keeps the enumeration
    // going.
    if (area.IsRectEmpty()) {
        area = *monitor;
    } else {
        area.UnionRect(area, monitor);
    }
    return TRUE;
}

// The part of [origin, origin + extent) that fits [low, high), the extent kept where it fits.
void FitSpan(LONG& origin, LONG& end, LONG low, LONG high) {
    // Computed in 64 bits: stored values may be anything, and their difference overflows.
    const long long extent = std::clamp<long long>(static_cast<long long>(end) - origin, 0,
                                                   static_cast<long long>(high) - low);
    // The extent is already no larger than the room, so the upper limit cannot fall below the
    // lower. With an area of 0 to 1920, a span of 1800 to 2200 keeps its 400 and becomes 1520 to
    // 1920.
    const long long start = std::clamp<long long>(origin, low, high - extent);
    origin = static_cast<LONG>(start);
    end = static_cast<LONG>(start + extent);
}

} // namespace

CRect RXKMMonitorsArea() {
    CRect area;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&area));
    if (area.IsRectEmpty()) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
            area = info.rcMonitor;
        }
    }
    return area;
}

bool RXKMFitToMonitors(CRect& rect) {
    if (rect.right < rect.left || rect.bottom < rect.top) {
        return false;
    }
    const CRect area = RXKMMonitorsArea();
    // Without a known area there is nothing to fit to, and the rectangle passes unchanged.
    if (area.IsRectEmpty()) {
        return true;
    }
    FitSpan(rect.left, rect.right, area.left, area.right);
    FitSpan(rect.top, rect.bottom, area.top, area.bottom);
    return true;
}
