#pragma once
// One scroll bar, whether a scroll bar control or a window's own: its range, page and
// position, the parts it shows in a rectangle (arrows, track and thumb), which part lies
// under a point, and how it is drawn in the classic look.
//
// The position runs from the minimum to the maximum less the page plus one, so that the
// thumb reaches the end of the track when the last page shows.

#include "platform/base/Rect.h"
#include "platform/controls/ControlTypes.h"

namespace platform::controls {

class ScrollBarModel {
public:
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };
    struct Layout {
        CRect up;
        CRect down;
        CRect track;
        CRect thumb; // empty when the bar has no thumb
    };

    ScrollBarModel(int minimum, int maximum) : m_min(minimum), m_max(maximum) {}

    // Applies the parts of `info` its mask names; answers the position after it.
    int Set(const SCROLLINFO& info);
    // Fills the parts of `info` its mask names.
    void Get(SCROLLINFO& info) const;
    int Position() const { return m_pos; }
    int Minimum() const { return m_min; }
    int Maximum() const { return m_max; }
    int TrackPosition() const { return m_tracking ? m_trackPos : m_pos; }
    // The largest position the range and page allow.
    int LastPosition() const;
    // Whether there is anything to scroll: the range is larger than the page.
    bool IsScrollable() const;

    // Thumb tracking: the position the thumb shows while it is dragged.
    void BeginTracking();
    void TrackTo(int position);
    void EndTracking() { m_tracking = false; }

    void DisableArrows(UINT arrows) { m_disabledArrows = arrows & ESB_DISABLE_BOTH; }

    Layout Arrange(const RECT& area, bool vertical) const;
    Part HitTest(const RECT& area, bool vertical, POINT point) const;
    // The position that puts the thumb's leading edge `thumbStart` pixels along the bar.
    int PositionAt(const RECT& area, bool vertical, int thumbStart) const;
    // Whether a press held on `part` repeats with the pointer at `point`: over the arrow it
    // began on, or over the track on that side of the thumb.
    bool RepeatsAt(const RECT& area, bool vertical, Part part, POINT point) const;
    // The SB_* code a press on the part sends.
    static WORD CodeOf(Part part);

    void Paint(HDC dc, const RECT& area, bool vertical, bool enabled, Part pressed,
               HBRUSH track) const;

private:
    void Clamp();

    int m_min;
    int m_max;
    UINT m_page = 0;
    int m_pos = 0;
    int m_trackPos = 0;
    bool m_tracking = false;
    UINT m_disabledArrows = 0;
};

} // namespace platform::controls
