/*
 * Updates a key table one press or release at a time, carrying a sided modifier over to its
 * generic key, so that MouseKeyFlags need only test VK_SHIFT and VK_CONTROL in the thread's table.
 */
#include "platform/user/InputState.h"

namespace platform::user {

void InputState::SetKey(std::array<BYTE, 256>& state, UINT vk, bool down) {
    if (vk > 0xFF)
        return;
    auto update = [&state, down](UINT key) {
        BYTE& value = state[key];
        if (down) {
            // A repeated press finds 0x80 set and leaves the toggle alone: from 0x00 a press gives
            // 0x81, its release 0x01, the next press 0x80.
            if (!(value & 0x80))
                value ^= 0x01;
            value |= 0x80;
        } else {
            value &= static_cast<BYTE>(~0x80);
        }
    };
    update(vk);
    // The sided keys keep their generic key in step.
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        // With both sides held, releasing one leaves VK_SHIFT down; only the last release clears
        // it.
        if (down || !(state[VK_LSHIFT == vk ? VK_RSHIFT : VK_LSHIFT] & 0x80))
            update(VK_SHIFT);
        break;
    case VK_LCONTROL:
    case VK_RCONTROL:
        if (down || !(state[VK_LCONTROL == vk ? VK_RCONTROL : VK_LCONTROL] & 0x80))
            update(VK_CONTROL);
        break;
    case VK_LMENU:
    case VK_RMENU:
        if (down || !(state[VK_LMENU == vk ? VK_RMENU : VK_LMENU] & 0x80))
            update(VK_MENU);
        break;
    default:
        break;
    }
}

WPARAM InputState::MouseKeyFlags() const {
    WPARAM flags = 0;
    if (IsDown(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (IsDown(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (IsDown(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (IsDown(VK_SHIFT))
        flags |= MK_SHIFT;
    if (IsDown(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

} // namespace platform::user
