/*
 * Keeps the edges of one pane as doubles and answers its split manager in whole pixels. A hidden
 * pane keeps its edges but reports a zero size, so showing it again brings back the old place.
 * SetRect, SetWidth and SetHeight repaint the new bounds, while Resize goes through OffsetWindow,
 * which reuses pixels already on screen.
 */
#include "gantt/KTSplitItemObject.h"

#include <cmath>

namespace {
LONG RoundAway(double value) {
    return static_cast<LONG>(std::round(value));
}
} // namespace

CKTSplitItemObject::CKTSplitItemObject(IKTSplitItemWindowManipulator* manipulator, const RECT& rect)
    : m_left(rect.left), m_top(rect.top), m_right(rect.right), m_bottom(rect.bottom),
      m_manipulator(manipulator) {}

int CKTSplitItemObject::GetWidth() {
    return m_visible ? static_cast<int>(m_right - m_left) : 0;
}

int CKTSplitItemObject::GetHeight() {
    return m_visible ? static_cast<int>(m_bottom - m_top) : 0;
}

void CKTSplitItemObject::GetPosition(POINT& position) {
    position = POINT{static_cast<LONG>(m_left), static_cast<LONG>(m_top)};
}

void CKTSplitItemObject::GetClientRect(RECT& rect) {
    GetRect(rect);
    rect = RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

void CKTSplitItemObject::GetRect(RECT& rect) {
    // A hidden pane collapses to an empty rectangle at its top-left corner, so GetClientRect,
    // built on this, gives 0, 0, 0, 0.
    if (!m_visible) {
        rect = RECT{RoundAway(m_left), RoundAway(m_top), RoundAway(m_left), RoundAway(m_top)};
        return;
    }
    rect = RECT{RoundAway(m_left), RoundAway(m_top), RoundAway(m_right), RoundAway(m_bottom)};
}

void CKTSplitItemObject::SetRect(const RECT& rect) {
    m_left = rect.left;
    m_top = rect.top;
    m_right = rect.right;
    m_bottom = rect.bottom;
    Repaint();
}

void CKTSplitItemObject::Resize(int width, int height, int dx, int dy) {
    // The target size becomes a growth: a pane 100 wide that should be 80 passes dWidth -20.
    OffsetWindow(dx, dy, static_cast<int>(width - (m_right - m_left)),
                 static_cast<int>(height - (m_bottom - m_top)));
}

void CKTSplitItemObject::SetWidth(double width) {
    m_right = m_left + width;
    Repaint();
}

void CKTSplitItemObject::SetHeight(double height) {
    m_bottom = m_top + height;
    Repaint();
}

void CKTSplitItemObject::Repaint() {
    if (m_visible && m_manipulator != nullptr)
        m_manipulator->RepaintRect(GetBounds());
}

void CKTSplitItemObject::OffsetWindow(int dx, int dy, int dWidth, int dHeight) {
    if (dy != 0)
        return;
    const DoubleRect old = GetBounds();
    m_left += dx;
    m_right += dx + dWidth;
    m_bottom += dHeight;
    if (m_manipulator == nullptr)
        return;
    if (dx > 0 && dWidth < 0) {
        // A left edge going from 0 to 10 with dWidth -10 leaves the right edge alone: the old
        // picture shifts by 10 and the strip 0 to 10 is repainted.
        m_manipulator->ScrollRect(old, dx, 0);
        m_manipulator->RepaintRect({old.left, old.top, old.left + dx, old.bottom});
    } else if (dx < 0 && dWidth > 0) {
        // A left edge going from 50 to 40 with the right fixed at 200 scrolls 40 to 200 by -10 and
        // repaints 189 to 200, one pixel more than the shift.
        m_manipulator->ScrollRect({old.left + dx, old.top, old.right, old.bottom}, dx, 0);
        m_manipulator->RepaintRect({old.right + dx - 1, old.top, old.right, old.bottom});
    }
}
