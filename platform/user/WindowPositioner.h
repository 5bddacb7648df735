#pragma once
// Moving, sizing, stacking, showing and hiding windows with the messages that go with it,
// minimised and maximised states, the placement record and deferred positioning.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

#include <map>
#include <vector>

namespace platform::user {

class Window;

class WindowPositioner {
public:
    bool SetWindowPos(Window* window, HWND after, int x, int y, int cx, int cy, UINT flags);
    // Answers whether the window was visible before.
    bool Show(Window* window, int command);
    // `show` also makes a hidden window visible.
    void Minimize(Window* window, bool activate, bool show = true);
    void Maximize(Window* window, bool activate, bool show = true);
    void Restore(Window* window, bool activate, bool show = true);

    // Asks the window (WM_GETMINMAXINFO) after filling in the defaults.
    MINMAXINFO MinMaxInfo(Window* window);
    // The rectangle the window fills when maximised, from its MinMaxInfo.
    CRect MaximizedRect(const Window* window, const MINMAXINFO& info) const;
    // What the display shows of a top-level window (screen coordinates): all of it, but of a
    // maximised one only what lies in the work area it fills. Its own frame reaching beyond
    // is not on the screen either way, and a window manager that keeps windows inside the
    // screen moved such a window back by the frame's width, its far edges under a taskbar.
    CRect ShownRect(const Window* window) const;
    // Runs WM_NCCALCSIZE for a new window rectangle; answers the client rectangle.
    CRect CalcClient(Window* window, const RECT& newRect, WINDOWPOS* pos);

    bool GetPlacement(Window* window, WINDOWPLACEMENT* placement);
    bool SetPlacement(Window* window, const WINDOWPLACEMENT* placement);

    HDWP BeginDefer(int count);
    HDWP Defer(HDWP info, Window* window, HWND after, int x, int y, int cx, int cy, UINT flags);
    bool EndDefer(HDWP info);

private:
    // The part of its monitor a top-level window may fill: the work area, less what a window
    // manager's frame around the window takes.
    CRect WorkArea(const Window* window) const;
    // A normal place at the top of the work area would put the title bar of a frame that a
    // window manager added out of reach above the screen, where the window could no longer
    // be dragged: the place comes down by the frame's height.
    CRect CaptionInReach(const Window* window, CRect place) const;
    // The offset between workspace and screen coordinates for a window's placement.
    CPoint WorkspaceOffset(const Window* window) const;

    struct DeferList {
        HWND parent = nullptr;
        std::vector<WINDOWPOS> entries;
    };
    std::map<HDWP, DeferList> m_defer;
};

} // namespace platform::user
