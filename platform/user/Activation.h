#pragma once
// The active top-level window, the keyboard focus and the mouse capture, with the messages
// that go with their changes.

#include "platform/user/UserTypes.h"

namespace platform::user {

class Window;

class Activation {
public:
    HWND Active() const { return m_active; }
    HWND Focus() const { return m_focus; }
    HWND Capture() const { return m_capture; }

    // Makes the top-level window of `window` active (null: none); `how` is WA_ACTIVE or
    // WA_CLICKACTIVE. Answers the window that was active, or null when a hook refused.
    HWND SetActive(Window* window, WORD how, bool bringToTop);
    // Answers the window that had the focus; null when a hook refused.
    HWND SetFocus(Window* window);
    HWND SetCapture(Window* window);
    bool ReleaseCapture();

    // The window is being hidden, minimised, disabled or destroyed: activation, focus and
    // capture inside it move elsewhere (a disabled top-level window's control keeps the focus
    // until the window is deactivated).
    void WindowLeaving(Window* window, bool keepActivation);
    // Activates the window that should follow `leaving`: its owner, else the topmost visible
    // and enabled top-level window; null when there is none.
    void ActivateNext(Window* leaving);
    Window* NextToActivate(Window* leaving);
    // The window that takes over for a disabled top-level window that is asked to be active (a
    // modal dialog for its owner): its last active popup when that is enabled and visible,
    // else null.
    Window* StandIn(Window* top);

private:
    HWND m_active = nullptr;
    HWND m_focus = nullptr;
    HWND m_capture = nullptr;
};

} // namespace platform::user
