#pragma once
// The scroll bars of WS_HSCROLL and WS_VSCROLL windows: their state (a range of 0 to 100
// until set), their drawing in the window's frame and the mouse on them. A press follows
// the mouse in a loop of its own until the button is released, telling the window
// WM_HSCROLL or WM_VSCROLL (lParam 0) as a scroll bar control tells its parent.
//
// Setting a range or page shows the bar when there is something to scroll and hides it
// when there is not, unless SIF_DISABLENOSCROLL asks to keep it, disabled.

#include "platform/controls/ScrollBarModel.h"
#include "platform/user/NonClient.h"

#include <map>
#include <memory>

namespace platform::controls {

class WindowScrollBars : public user::nonclient::ScrollBarHandler {
public:
    // The one instance; the window system draws and tracks through it from the first use.
    static WindowScrollBars& Instance();

    // The bar of a window (SB_HORZ or SB_VERT); null when the window has neither the bar's
    // style nor a state set for it.
    ScrollBarModel* Find(HWND hwnd, int bar);
    int SetInfo(HWND hwnd, int bar, const SCROLLINFO& info, bool redraw);
    void Show(HWND hwnd, int bar, bool show);
    void EnableArrows(HWND hwnd, int bar, UINT arrows);

    void Paint(HWND hwnd, HDC windowDc) override;
    void Track(HWND hwnd, int bar, POINT screen) override;

private:
    struct Bars {
        std::unique_ptr<ScrollBarModel> bar[2];
    };
    ScrollBarModel& Get(HWND hwnd, int bar);
    // The bar's band in window coordinates.
    CRect Band(HWND hwnd, int bar) const;
    void PaintBar(HWND hwnd, HDC windowDc, int bar);
    void RedrawBar(HWND hwnd, int bar);
    void ForgetDeadWindows();

    std::map<HWND, Bars> m_windows;
    std::size_t m_sweepAt = 64;
    // The bar a press is held on.
    HWND m_trackWindow = nullptr;
    int m_trackBar = 0;
    ScrollBarModel::Part m_pressed = ScrollBarModel::Part::None;
};

} // namespace platform::controls
