#pragma once
// The keyboard layout (US): virtual keys, scan codes, the characters keys give with the
// modifier state, and key names.

#include "platform/user/UserTypes.h"

#include <string>

namespace platform::user {

struct KeyScan {
    UINT scanCode = 0;
    bool extended = false;
};

// The scan code of a virtual key; the navigation keys and the right-hand modifiers are
// extended. 0 for keys the keyboard does not have.
KeyScan ScanCodeOf(UINT vk);
// The virtual key of a scan code; `distinguishSides` gives VK_LSHIFT/VK_RSHIFT and the like.
UINT VirtualKeyOf(UINT scanCode, bool extended, bool distinguishSides);
// The character a key gives with the key state (256 bytes, high bit = down, low bit = toggled):
// 0 when it gives none.
wchar_t CharacterOf(UINT vk, const BYTE* keyState);
// The unshifted character of a key, letters in capitals.
wchar_t PlainCharacterOf(UINT vk);
// The key and shift state (1 Shift, 2 Ctrl, 4 Alt) that types a character; -1 when none does.
SHORT KeyForCharacter(wchar_t ch);
// The key's name for a scan code; the extended flag picks the navigation key over the keypad
// one, and `sided` names the right-hand Ctrl, Alt and Shift as such.
std::wstring KeyName(UINT scanCode, bool extended, bool sided);

} // namespace platform::user
