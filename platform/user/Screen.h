#pragma once
// The monitors of the desktop and their work areas, as the display reports them. The first
// monitor is the primary one.

#include "platform/backend/DisplayBackend.h"
#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

#include <vector>

namespace platform::user {

class Screen {
public:
    explicit Screen(std::vector<backend::MonitorArea> monitors);

    const std::vector<backend::MonitorArea>& Monitors() const { return m_monitors; }
    CRect Primary() const { return m_monitors.front().bounds; }
    CRect PrimaryWork() const { return m_monitors.front().work; }
    // The bounding rectangle of every monitor.
    CRect VirtualBounds() const;

    HMONITOR FromPoint(POINT point, DWORD flags) const;
    HMONITOR FromRect(const RECT& rect, DWORD flags) const;
    // Null for a handle that names no monitor.
    const backend::MonitorArea* Find(HMONITOR monitor) const;
    // The work area of the monitor nearest to the rectangle.
    CRect WorkAreaNear(const RECT& rect) const;
    // Takes the work areas of the monitors as reported now; a monitor whose bounds changed
    // (or went) keeps its own.
    void FollowWorkAreas(const std::vector<backend::MonitorArea>& now);

private:
    std::vector<backend::MonitorArea> m_monitors;
};

} // namespace platform::user
