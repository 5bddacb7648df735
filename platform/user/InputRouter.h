#pragma once
// Input from the devices (the display back end or the test harness) and its way to the
// windows: the pointer and keys are recorded at once, queued, and turned into window
// messages at the head of the queue — hit testing, capture, mouse activation, double clicks,
// the cursor, mouse-leave and hover tracking, and the key message parameters.

#include "platform/backend/DisplayBackend.h"
#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

namespace platform::user {

class Window;
struct RawInput;

class InputRouter {
public:
    // ---- What the devices did
    void MouseMove(POINT screen);
    // At the pointer's position; button 0 left, 1 right, 2 middle.
    void Button(UINT button, bool down);
    void Wheel(int delta);
    // `scanCode` 0 takes the key's own; VK_SHIFT, VK_CONTROL and VK_MENU mean the left key
    // unless the scan code or the extended flag says otherwise. A `held` key was down already
    // when the program took the keyboard: it changes the key state and gives no message.
    void Key(UINT vk, bool down, UINT scanCode = 0, bool extended = false, bool held = false);
    // A character that no key types (sent as VK_PACKET).
    void Character(wchar_t ch);
    // What a device did, or what the display did to a window on its own.
    void Inject(const backend::InputEvent& event);
    // The display asks to close a top-level window (its window manager's close button).
    void Close(HWND hwnd);
    // The session asks the program to end (SIGTERM, a log-out).
    void Quit();

    // ---- Turning queued input into a message; false when it gives none (eaten by a hook or
    // by mouse activation, or over no window).
    bool Cook(const RawInput& input, MSG& msg);

    // The window under a screen point as mouse input finds it: the deepest visible child,
    // asked WM_NCHITTEST (HTTRANSPARENT passes the point on to what lies beneath).
    Window* HitTest(POINT screen, LRESULT* hit);
    // The deepest visible, enabled window under the point, without messages.
    Window* WindowAt(POINT screen, const Window* skip = nullptr) const;

    // TrackMouseEvent and its end when the pointer leaves.
    bool Track(const TRACKMOUSEEVENT& request);
    void CheckMouseLeave();

private:
    bool CookMouse(const RawInput& input, MSG& msg);
    bool CookKey(const RawInput& input, MSG& msg);
    void UpdateTracking(Window* under, LRESULT hit, POINT screen);
    void StartHover();
};

} // namespace platform::user
