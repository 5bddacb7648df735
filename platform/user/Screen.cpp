/*
 * Finds the monitor that holds, overlaps or lies nearest to a point or rectangle. A monitor's
 * handle is its index in the list plus one, which leaves null free for no monitor; Find reverses
 * this. The list is never empty and keeps its length and order after construction, so handles stay
 * valid and the first entry can be read without a check.
 */
#include "platform/user/Screen.h"

#include <algorithm>
#include <climits>

namespace platform::user {

namespace {

HMONITOR HandleOf(std::size_t index) {
    return reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(index + 1));
}

// Squared distance from a point to a rectangle (0 inside).
long long DistanceSquared(const RECT& rect, POINT point) {
    // The right and bottom edges are outside the rectangle: with right at 1280, x = 1280 is at
    // distance 1. The squares are computed in 64 bits so that far points do not overflow.
    const long long dx = point.x < rect.left     ? rect.left - point.x
                         : point.x >= rect.right ? point.x - rect.right + 1
                                                 : 0;
    const long long dy = point.y < rect.top       ? rect.top - point.y
                         : point.y >= rect.bottom ? point.y - rect.bottom + 1
                                                  : 0;
    return dx * dx + dy * dy;
}

} // namespace

Screen::Screen(std::vector<backend::MonitorArea> monitors) : m_monitors(std::move(monitors)) {
    // Other methods read the first monitor unchecked, so an empty list gets one default entry.
    if (m_monitors.empty())
        m_monitors.push_back({RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 1024}});
}

CRect Screen::VirtualBounds() const {
    CRect bounds = m_monitors.front().bounds;
    for (const auto& monitor : m_monitors)
        bounds |= monitor.bounds;
    return bounds;
}

HMONITOR Screen::FromPoint(POINT point, DWORD flags) const {
    std::size_t nearest = 0;
    long long best = LLONG_MAX;
    for (std::size_t i = 0; i < m_monitors.size(); ++i) {
        const long long d = DistanceSquared(m_monitors[i].bounds, point);
        if (d == 0)
            return HandleOf(i);
        // On equal distances the earlier monitor stays.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    switch (flags) {
    case MONITOR_DEFAULTTONEAREST:
        return HandleOf(nearest);
    case MONITOR_DEFAULTTOPRIMARY:
        return HandleOf(0);
    default:
        return nullptr;
    }
}

HMONITOR Screen::FromRect(const RECT& rect, DWORD flags) const {
    long long bestArea = 0;
    HMONITOR best = nullptr;
    for (std::size_t i = 0; i < m_monitors.size(); ++i) {
        CRect overlap;
        if (overlap.IntersectRect(&m_monitors[i].bounds, &rect)) {
            const long long area = static_cast<long long>(overlap.Width()) * overlap.Height();
            if (area > bestArea) {
                bestArea = area;
                best = HandleOf(i);
            }
        }
    }
    // The flags matter only when nothing overlaps, as with an empty rectangle; then the centre
    // point decides.
    if (best)
        return best;
    const CRect r(rect);
    return FromPoint(r.CenterPoint(), flags);
}

const backend::MonitorArea* Screen::Find(HMONITOR monitor) const {
    const auto index = reinterpret_cast<ULONG_PTR>(monitor);
    if (index == 0 || index > m_monitors.size())
        return nullptr;
    return &m_monitors[index - 1];
}

void Screen::FollowWorkAreas(const std::vector<backend::MonitorArea>& now) {
    for (backend::MonitorArea& monitor : m_monitors) {
        for (const backend::MonitorArea& reported : now) {
            // Monitors are matched by bounds, not by position in the list, so the reported order
            // may differ.
            if (CRect(reported.bounds) == CRect(monitor.bounds))
                monitor.work = reported.work;
        }
    }
}

CRect Screen::WorkAreaNear(const RECT& rect) const {
    // The nearest-monitor flag always yields a handle here, so Find does not answer null.
    return Find(FromRect(rect, MONITOR_DEFAULTTONEAREST))->work;
}

} // namespace platform::user
