#pragma once
// The "msctls_trackbar32" class: a slider whose thumb moves along a channel through a range
// (0 to 100 until set). Unlike a scroll bar it moves itself, then tells the parent with
// WM_HSCROLL (WM_VSCROLL with TBS_VERT) and the TB_* code: dragging the thumb reports
// TB_THUMBTRACK and TB_THUMBPOSITION, a click on the channel a page towards it, the arrow,
// page, Home and End keys their steps; each ends with TB_ENDTRACK.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

namespace platform::controls {

class Trackbar : public Control {
public:
    Trackbar(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    bool IsVertical() const { return (Style() & TBS_VERT) != 0; }
    CRect Channel() const;
    CRect Thumb() const;
    int PositionAt(int pixel) const;
    // Moves to a position (kept in the range); answers whether it changed.
    bool MoveTo(int position);
    void Tell(WORD code);

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_line = 1;
    int m_page = 20;
    bool m_dragging = false;
    int m_grab = 0;
};

} // namespace platform::controls
