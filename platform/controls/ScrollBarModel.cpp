/*
 * Turns a scroll bar's range, page and position into rectangles, and points back into parts and
 * positions. Set takes new numbers and ends in Clamp, so the position stays within what the range
 * and page allow. Arrange works out the layout afresh on each call, and hit testing, dragging and
 * drawing all start from it, so what is drawn and what can be hit agree. During a drag the thumb
 * follows a separate track position, while the real one waits for Set.
 */
#include "platform/controls/ScrollBarModel.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"

#include <algorithm>

namespace platform::controls {

namespace {

// A thumb is never shorter than this, so it can still be caught.
constexpr int kMinimumThumb = 8;

int Along(POINT point, bool vertical) {
    return vertical ? point.y : point.x;
}

} // namespace

// The page is cut to the number of positions: range 0 to 99 with page 150 gives page 100, which
// leaves 0 as the only position. The count is taken in 64 bits because 0 to INT_MAX already has
// one position more than an int holds.
void ScrollBarModel::Clamp() {
    const long long range = static_cast<long long>(m_max) - m_min + 1;
    if (range <= 0)
        m_page = 0;
    else if (m_page > range)
        m_page = static_cast<UINT>(range);
    m_pos = std::clamp(m_pos, m_min, std::max(m_min, LastPosition()));
}

// A page of 0 counts as 1, so the last position is then the maximum. Range 0 to 99 with page 10
// gives 90.
int ScrollBarModel::LastPosition() const {
    return m_max - static_cast<int>(std::max<UINT>(m_page, 1)) + 1;
}

// With range 0 to 99, page 99 still scrolls between 0 and 1, page 100 does not.
bool ScrollBarModel::IsScrollable() const {
    return m_max > m_min &&
           (m_page == 0 || static_cast<long long>(m_page) <= static_cast<long long>(m_max) - m_min);
}

int ScrollBarModel::Set(const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        m_min = info.nMin;
        m_max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        m_page = info.nPage;
    if (info.fMask & SIF_POS)
        m_pos = info.nPos;
    // Limits are applied once all fields are in, so a position sent along with a larger range is
    // not cut to the old one. A smaller range can move the position even without SIF_POS.
    Clamp();
    return m_pos;
}

void ScrollBarModel::Get(SCROLLINFO& info) const {
    if (info.fMask & SIF_RANGE) {
        info.nMin = m_min;
        info.nMax = m_max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = m_page;
    if (info.fMask & SIF_POS)
        info.nPos = m_pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = TrackPosition();
}

void ScrollBarModel::BeginTracking() {
    m_tracking = true;
    m_trackPos = m_pos;
}

// Leaves m_pos alone, so after EndTracking the thumb goes back to it unless Set has moved it.
void ScrollBarModel::TrackTo(int position) {
    m_trackPos = std::clamp(position, m_min, std::max(m_min, LastPosition()));
}

// A vertical bar 16 wide and 216 tall has arrows of 16 and a track of 184. With range 0 to 99 and
// page 25 the thumb is 184 * 25 / 100 = 46 long; at position 30 it lies 138 * 30 / 75 = 55 pixels
// down the track, from 71 to 117.
ScrollBarModel::Layout ScrollBarModel::Arrange(const RECT& area, bool vertical) const {
    const CRect bar(area);
    const int length = vertical ? bar.Height() : bar.Width();
    const int thickness = vertical ? bar.Width() : bar.Height();
    // Arrows are square unless the bar is too short for two of them.
    const int arrow = std::min(thickness, length / 2);
    Layout layout;
    if (vertical) {
        layout.up = CRect(bar.left, bar.top, bar.right, bar.top + arrow);
        layout.down = CRect(bar.left, bar.bottom - arrow, bar.right, bar.bottom);
        layout.track = CRect(bar.left, layout.up.bottom, bar.right, layout.down.top);
    } else {
        layout.up = CRect(bar.left, bar.top, bar.left + arrow, bar.bottom);
        layout.down = CRect(bar.right - arrow, bar.top, bar.right, bar.bottom);
        layout.track = CRect(layout.up.right, bar.top, layout.down.left, bar.bottom);
    }
    const int trackLength = std::max(0, length - 2 * arrow);
    // An empty thumb tells HitTest, PositionAt and Paint that nothing can be dragged or paged.
    if (!IsScrollable() || m_disabledArrows == ESB_DISABLE_BOTH)
        return layout;
    int thumb = thickness;
    if (m_page > 0) {
        const long long range = static_cast<long long>(m_max) - m_min + 1;
        thumb = static_cast<int>(static_cast<long long>(trackLength) * m_page / range);
        thumb = std::max(thumb, kMinimumThumb);
    }
    if (thumb > trackLength)
        return layout;
    const int span = LastPosition() - m_min;
    const int offset = span > 0 ? static_cast<int>(static_cast<long long>(trackLength - thumb) *
                                                   (TrackPosition() - m_min) / span)
                                : 0;
    const int start = (vertical ? layout.track.top : layout.track.left) + offset;
    layout.thumb = vertical ? CRect(bar.left, start, bar.right, start + thumb)
                            : CRect(start, bar.top, start + thumb, bar.bottom);
    return layout;
}

ScrollBarModel::Part ScrollBarModel::HitTest(const RECT& area, bool vertical, POINT point) const {
    const Layout layout = Arrange(area, vertical);
    if (layout.up.PtInRect(point))
        return Part::LineUp;
    if (layout.down.PtInRect(point))
        return Part::LineDown;
    if (!layout.track.PtInRect(point) || layout.thumb.IsRectEmpty())
        return Part::None;
    if (layout.thumb.PtInRect(point))
        return Part::Thumb;
    const int at = Along(point, vertical);
    return at < Along(layout.thumb.TopLeft(), vertical) ? Part::PageUp : Part::PageDown;
}

// Reverses the offset made in Arrange. `thumbStart` shares the coordinates of `area`, so the start
// of the track is taken off first.
int ScrollBarModel::PositionAt(const RECT& area, bool vertical, int thumbStart) const {
    const Layout layout = Arrange(area, vertical);
    if (layout.thumb.IsRectEmpty())
        return m_pos;
    const int trackStart = Along(layout.track.TopLeft(), vertical);
    const int room = (vertical ? layout.track.Height() : layout.track.Width()) -
                     (vertical ? layout.thumb.Height() : layout.thumb.Width());
    if (room <= 0)
        return m_min;
    const int offset = std::clamp(thumbStart - trackStart, 0, room);
    const long long span = static_cast<long long>(LastPosition()) - m_min;
    // Half of `room` is added to round to the nearest position. In the example at Arrange, thumb
    // start 71 gives (55 * 75 + 69) / 138 = 30; without it the division would give 29, and a thumb
    // put back in place would slip by one.
    return m_min + static_cast<int>((offset * span + room / 2) / room);
}

bool ScrollBarModel::RepeatsAt(const RECT& area, bool vertical, Part part, POINT point) const {
    if (part == Part::None || part == Part::Thumb)
        return false;
    const Layout layout = Arrange(area, vertical);
    if (part == Part::LineUp)
        return layout.up.PtInRect(point) != FALSE;
    if (part == Part::LineDown)
        return layout.down.PtInRect(point) != FALSE;
    // Paging stops once the thumb lies under the pointer, since the hit is then Thumb.
    return HitTest(area, vertical, point) == part;
}

WORD ScrollBarModel::CodeOf(Part part) {
    switch (part) {
    case Part::LineUp:
        return SB_LINEUP;
    case Part::PageUp:
        return SB_PAGEUP;
    case Part::PageDown:
        return SB_PAGEDOWN;
    case Part::LineDown:
        return SB_LINEDOWN;
    case Part::Thumb:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}

void ScrollBarModel::Paint(HDC dc, const RECT& area, bool vertical, bool enabled, Part pressed,
                           HBRUSH track) const {
    const Layout layout = Arrange(area, vertical);
    const bool active = enabled && IsScrollable();
    auto arrow = [&](CRect rect, UINT glyph, bool disabled, bool down) {
        if (rect.IsRectEmpty())
            return;
        DrawFrameControl(dc, rect, DFC_SCROLL,
                         glyph | (down ? DFCS_PUSHED | DFCS_FLAT : 0) |
                             (!active || disabled ? DFCS_INACTIVE : 0));
    };
    arrow(layout.up, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT,
          (m_disabledArrows & ESB_DISABLE_LTUP) != 0, pressed == Part::LineUp);
    arrow(layout.down, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT,
          (m_disabledArrows & ESB_DISABLE_RTDN) != 0, pressed == Part::LineDown);
    if (layout.track.IsRectEmpty())
        return;
    FillRect(dc, layout.track, track);
    if (layout.thumb.IsRectEmpty())
        return;
    // While the track is held, the stretch between the thumb and the arrow on that side is
    // darkened.
    if (pressed == Part::PageUp || pressed == Part::PageDown) {
        CRect page = layout.track;
        if (pressed == Part::PageUp)
            (vertical ? page.bottom : page.right) = vertical ? layout.thumb.top : layout.thumb.left;
        else
            (vertical ? page.top : page.left) = vertical ? layout.thumb.bottom : layout.thumb.right;
        FillRect(dc, page, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    RECT thumb = layout.thumb;
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

} // namespace platform::controls
