#pragma once
// The state of keyboard and mouse. The asynchronous state follows the devices (injected or
// real input) at once; the thread's state follows the input messages as the thread takes
// them from its queue, as GetKeyState reports it.

#include "platform/base/Rect.h"
#include "platform/user/UserTypes.h"

#include <array>

// Posted by TranslateMessage for F1 and answered by DefWindowProc with WM_HELP, so that help is
// asked for from the window with the focus; no program sends it.
constexpr UINT WM_KEYF1 = 0x004D;

namespace platform::user {

class InputState {
public:
    std::array<BYTE, 256> keys{};      // the thread's state: 0x80 down, 0x01 toggled
    std::array<BYTE, 256> asyncKeys{}; // the devices' state
    CPoint cursor{0, 0};               // where the pointer is now, in screen coordinates

    // Records a key or button as pressed or released in one of the states; a press toggles.
    static void SetKey(std::array<BYTE, 256>& state, UINT vk, bool down);
    bool IsDown(UINT vk) const { return (keys[vk] & 0x80) != 0; }
    // The MK_* flags of the thread's state.
    WPARAM MouseKeyFlags() const;

    // The last button press, to tell a double click.
    struct Click {
        HWND hwnd = nullptr;
        UINT button = 0; // 0 left, 1 right, 2 middle
        bool nonClient = false;
        DWORD time = 0;
        CPoint point;
        bool valid = false;
    } lastClick;

    // Mouse tracking (TrackMouseEvent).
    struct Tracking {
        HWND hwnd = nullptr;
        DWORD flags = 0;
        DWORD hoverTime = 0;
        CRect hoverRect;
        int hoverTimer = 0;
    } tracking;

    // The window the pointer was last over.
    HWND lastMouseWindow = nullptr;
    // Another key went down while Alt was held: releasing Alt then is an ordinary key-up, and
    // only Alt pressed and released alone is the system key that opens the menu bar.
    bool altCombined = false;
    // On a display that sends typed characters apart from their keys: a key that types went
    // down and has not been translated. Its character follows it and is typed only once the key
    // is translated; a key a menu or an accelerator took types nothing, as where characters
    // come from translating the keys.
    bool typingKeyUntranslated = false;
};

} // namespace platform::user
