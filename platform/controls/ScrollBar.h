#pragma once
// The "ScrollBar" class: a scroll bar control, horizontal or vertical (SBS_VERT), or a size
// grip (SBS_SIZEGRIP, SBS_SIZEBOX). It never moves itself: a press on an arrow or the track
// tells the parent WM_HSCROLL or WM_VSCROLL with the SB_* code, again and again while it is
// held over that part; dragging the thumb reports SB_THUMBTRACK with the position it shows
// and SB_THUMBPOSITION where it was let go; every press ends with SB_ENDSCROLL. The parent
// sets the new position.

#include "platform/controls/Control.h"
#include "platform/controls/ScrollBarModel.h"

namespace platform::controls {

class ScrollBar : public Control {
public:
    ScrollBar(HWND hwnd, const CREATESTRUCTW& create);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    using Part = ScrollBarModel::Part;

    bool IsVertical() const { return (Style() & SBS_VERT) != 0; }
    bool IsGrip() const { return (Style() & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }
    void Tell(WORD code, int position = 0);
    void Press(POINT point);
    void Finish();

    ScrollBarModel m_model{0, 0};
    Part m_pressed = Part::None;
    bool m_over = false;
    int m_grab = 0; // where along the thumb the press caught it
};

} // namespace platform::controls
