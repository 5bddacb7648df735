/*
 * Translates between virtual keys, scan codes, characters and key names by searching constant
 * tables from the top, so where entries share a value their order decides the answer. One key
 * table serves both directions between virtual keys and scan codes and also supplies the names of
 * letters and digits. Typing a character and finding the key for one read the same symbol and
 * shifted-digit tables in opposite directions. No state is kept here: modifier and toggle bits
 * come in with the caller's key array.
 */
#include "platform/user/KeyMap.h"

namespace platform::user {

namespace {

// The extended flag separates keys that share a scan code: 0x35 is VK_OEM_2 without it and
// VK_DIVIDE with it.
struct KeyEntry {
    UINT vk;
    UINT scan;
    bool extended;
};

// Keys in the order a reverse look-up prefers them: the plain key of a scan code before its
// extended or keypad twin.
constexpr KeyEntry kKeys[] = {
    {VK_ESCAPE, 0x01, false},
    {'1', 0x02, false},
    {'2', 0x03, false},
    {'3', 0x04, false},
    {'4', 0x05, false},
    {'5', 0x06, false},
    {'6', 0x07, false},
    {'7', 0x08, false},
    {'8', 0x09, false},
    {'9', 0x0A, false},
    {'0', 0x0B, false},
    {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PLUS, 0x0D, false},
    {VK_BACK, 0x0E, false},
    {VK_TAB, 0x0F, false},
    {'Q', 0x10, false},
    {'W', 0x11, false},
    {'E', 0x12, false},
    {'R', 0x13, false},
    {'T', 0x14, false},
    {'Y', 0x15, false},
    {'U', 0x16, false},
    {'I', 0x17, false},
    {'O', 0x18, false},
    {'P', 0x19, false},
    {VK_OEM_4, 0x1A, false},
    {VK_OEM_6, 0x1B, false},
    {VK_RETURN, 0x1C, false},
    {VK_CONTROL, 0x1D, false},
    {'A', 0x1E, false},
    {'S', 0x1F, false},
    {'D', 0x20, false},
    {'F', 0x21, false},
    {'G', 0x22, false},
    {'H', 0x23, false},
    {'J', 0x24, false},
    {'K', 0x25, false},
    {'L', 0x26, false},
    {VK_OEM_1, 0x27, false},
    {VK_OEM_7, 0x28, false},
    {VK_OEM_3, 0x29, false},
    {VK_SHIFT, 0x2A, false},
    {VK_OEM_5, 0x2B, false},
    {'Z', 0x2C, false},
    {'X', 0x2D, false},
    {'C', 0x2E, false},
    {'V', 0x2F, false},
    {'B', 0x30, false},
    {'N', 0x31, false},
    {'M', 0x32, false},
    {VK_OEM_COMMA, 0x33, false},
    {VK_OEM_PERIOD, 0x34, false},
    {VK_OEM_2, 0x35, false},
    {VK_MULTIPLY, 0x37, false},
    {VK_MENU, 0x38, false},
    {VK_SPACE, 0x39, false},
    {VK_CAPITAL, 0x3A, false},
    {VK_F1, 0x3B, false},
    {VK_F1 + 1, 0x3C, false},
    {VK_F1 + 2, 0x3D, false},
    {VK_F1 + 3, 0x3E, false},
    {VK_F1 + 4, 0x3F, false},
    {VK_F1 + 5, 0x40, false},
    {VK_F1 + 6, 0x41, false},
    {VK_F1 + 7, 0x42, false},
    {VK_F1 + 8, 0x43, false},
    {VK_F1 + 9, 0x44, false},
    {VK_NUMLOCK, 0x45, true},
    {VK_PAUSE, 0x45, false},
    {VK_SCROLL, 0x46, false},
    {VK_HOME, 0x47, true},
    {VK_UP, 0x48, true},
    {VK_PRIOR, 0x49, true},
    {VK_SUBTRACT, 0x4A, false},
    {VK_LEFT, 0x4B, true},
    {VK_CLEAR, 0x4C, false},
    {VK_RIGHT, 0x4D, true},
    {VK_ADD, 0x4E, false},
    {VK_END, 0x4F, true},
    {VK_DOWN, 0x50, true},
    {VK_NEXT, 0x51, true},
    {VK_INSERT, 0x52, true},
    {VK_DELETE, 0x53, true},
    {VK_OEM_102, 0x56, false},
    {VK_F11, 0x57, false},
    {VK_F12, 0x58, false},
    {VK_LWIN, 0x5B, true},
    {VK_RWIN, 0x5C, true},
    {VK_APPS, 0x5D, true},
    {VK_DIVIDE, 0x35, true},
    {VK_SNAPSHOT, 0x37, true},
    {VK_NUMPAD0 + 7, 0x47, false},
    {VK_NUMPAD0 + 8, 0x48, false},
    {VK_NUMPAD0 + 9, 0x49, false},
    {VK_NUMPAD0 + 4, 0x4B, false},
    {VK_NUMPAD0 + 5, 0x4C, false},
    {VK_NUMPAD0 + 6, 0x4D, false},
    {VK_NUMPAD0 + 1, 0x4F, false},
    {VK_NUMPAD0 + 2, 0x50, false},
    {VK_NUMPAD0 + 3, 0x51, false},
    {VK_NUMPAD0, 0x52, false},
    {VK_DECIMAL, 0x53, false},
    {VK_LSHIFT, 0x2A, false},
    {VK_RSHIFT, 0x36, false},
    {VK_LCONTROL, 0x1D, false},
    {VK_RCONTROL, 0x1D, true},
    {VK_LMENU, 0x38, false},
    {VK_RMENU, 0x38, true},
};

struct NamedKey {
    UINT scan;
    bool extended;
    const wchar_t* name;
};

// F1 to F10, the letters and the digits have no entry, because KeyName works those out itself.
constexpr NamedKey kNames[] = {
    {0x01, false, L"Esc"},         {0x0C, false, L"-"},
    {0x0D, false, L"="},           {0x0E, false, L"Backspace"},
    {0x0F, false, L"Tab"},         {0x1A, false, L"["},
    {0x1B, false, L"]"},           {0x1C, false, L"Enter"},
    {0x1C, true, L"Num Enter"},    {0x1D, false, L"Ctrl"},
    {0x1D, true, L"Right Ctrl"},   {0x27, false, L";"},
    {0x28, false, L"'"},           {0x29, false, L"`"},
    {0x2A, false, L"Shift"},       {0x2B, false, L"\\"},
    {0x33, false, L","},           {0x34, false, L"."},
    {0x35, false, L"/"},           {0x35, true, L"Num /"},
    {0x36, false, L"Right Shift"}, {0x37, false, L"Num *"},
    {0x37, true, L"Prnt Scrn"},    {0x38, false, L"Alt"},
    {0x38, true, L"Right Alt"},    {0x39, false, L"Space"},
    {0x3A, false, L"Caps Lock"},   {0x45, false, L"Pause"},
    {0x45, true, L"Num Lock"},     {0x46, false, L"Scroll Lock"},
    {0x47, false, L"Num 7"},       {0x47, true, L"Home"},
    {0x48, false, L"Num 8"},       {0x48, true, L"Up"},
    {0x49, false, L"Num 9"},       {0x49, true, L"Page Up"},
    {0x4A, false, L"Num -"},       {0x4B, false, L"Num 4"},
    {0x4B, true, L"Left"},         {0x4C, false, L"Num 5"},
    {0x4D, false, L"Num 6"},       {0x4D, true, L"Right"},
    {0x4E, false, L"Num +"},       {0x4F, false, L"Num 1"},
    {0x4F, true, L"End"},          {0x50, false, L"Num 2"},
    {0x50, true, L"Down"},         {0x51, false, L"Num 3"},
    {0x51, true, L"Page Down"},    {0x52, false, L"Num 0"},
    {0x52, true, L"Insert"},       {0x53, false, L"Num Del"},
    {0x53, true, L"Delete"},       {0x56, false, L"\\"},
    {0x57, false, L"F11"},         {0x58, false, L"F12"},
    {0x5B, true, L"Left Windows"}, {0x5C, true, L"Right Windows"},
    {0x5D, true, L"Application"},
};

// Characters of the symbol keys: unshifted, shifted.
struct SymbolKey {
    UINT vk;
    wchar_t plain;
    wchar_t shifted;
};

// The backslash and the bar stand under both VK_OEM_5 and VK_OEM_102; KeyForCharacter takes the
// first match, so VK_OEM_5 must stay ahead.
constexpr SymbolKey kSymbols[] = {
    {VK_OEM_1, L';', L':'},     {VK_OEM_PLUS, L'=', L'+'},   {VK_OEM_COMMA, L',', L'<'},
    {VK_OEM_MINUS, L'-', L'_'}, {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'},
    {VK_OEM_3, L'`', L'~'},     {VK_OEM_4, L'[', L'{'},      {VK_OEM_5, L'\\', L'|'},
    {VK_OEM_6, L']', L'}'},     {VK_OEM_7, L'\'', L'"'},     {VK_OEM_102, L'\\', L'|'},
    {VK_SPACE, L' ', L' '},
};

// Indexed by the digit's value, so the character of Shift+0 comes first: '2' reads index 2, which
// is '@'.
constexpr const wchar_t* kShiftedDigits = L")!@#$%^&*(";

bool Down(const BYTE* state, UINT vk) {
    return (state[vk] & 0x80) != 0;
}
bool Toggled(const BYTE* state, UINT vk) {
    return (state[vk] & 0x01) != 0;
}

} // namespace

// Generic and sided modifiers have entries of their own: VK_SHIFT and VK_LSHIFT both give 0x2A,
// VK_RSHIFT gives 0x36.
KeyScan ScanCodeOf(UINT vk) {
    for (const KeyEntry& key : kKeys) {
        if (key.vk == vk)
            return {key.scan, key.extended};
    }
    return {};
}

// Modifiers are settled first; then the table is searched for the code with its extended flag, and
// after that for the code alone. 0 means that no key matched.
UINT VirtualKeyOf(UINT scanCode, bool extended, bool distinguishSides) {
    if (distinguishSides) {
        if (scanCode == 0x2A)
            return VK_LSHIFT;
        if (scanCode == 0x36)
            return VK_RSHIFT;
        if (scanCode == 0x1D)
            return extended ? VK_RCONTROL : VK_LCONTROL;
        if (scanCode == 0x38)
            return extended ? VK_RMENU : VK_LMENU;
    } else if (scanCode == 0x36) {
        // The table holds 0x36 only as VK_RSHIFT, which the filter below rejects, so without this
        // branch the right Shift would come out as 0.
        return VK_SHIFT;
    }
    // Without the extended flag a keypad scan code means the key as it works with Num Lock
    // off; keypad digits and the sided modifiers are only ever asked for by their own code.
    auto generic = [](UINT vk) {
        return !(vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) && vk != VK_DECIMAL &&
               !(vk >= VK_LSHIFT && vk <= VK_RMENU);
    };
    for (const KeyEntry& key : kKeys) {
        if (key.scan == scanCode && key.extended == extended && generic(key.vk))
            return key.vk;
    }
    // The flag is ignored in this second pass. Code 0x47 without it matched only keypad 7 above,
    // which the filter refuses, and now gives VK_HOME; keypad Enter, 0x1C with the flag, gives
    // VK_RETURN.
    for (const KeyEntry& key : kKeys) {
        if (key.scan == scanCode && generic(key.vk))
            return key.vk;
    }
    return 0;
}

wchar_t PlainCharacterOf(UINT vk) {
    // These virtual keys have the values of the ASCII capitals and digits, so the key code is the
    // character.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<wchar_t>(vk);
    for (const SymbolKey& key : kSymbols) {
        if (key.vk == vk)
            return key.plain;
    }
    switch (vk) {
    case VK_RETURN:
        return L'\r';
    case VK_TAB:
        return L'\t';
    case VK_BACK:
        return L'\b';
    case VK_ESCAPE:
        return 0x1B;
    case VK_MULTIPLY:
        return L'*';
    case VK_ADD:
        return L'+';
    case VK_SUBTRACT:
        return L'-';
    case VK_DECIMAL:
        return L'.';
    case VK_DIVIDE:
        return L'/';
    default:
        // Num Lock plays no part here, since no key state is passed in; CharacterOf has to check
        // it before it falls back on this function.
        if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
            return static_cast<wchar_t>(L'0' + (vk - VK_NUMPAD0));
        return 0;
    }
}

// The order of the tests matters: Ctrl+Alt first, then letters, then all other keys with Ctrl, and
// only then digits, symbols and the keypad, which can therefore assume that Ctrl is up.
wchar_t CharacterOf(UINT vk, const BYTE* state) {
    const bool shift = Down(state, VK_SHIFT);
    const bool ctrl = Down(state, VK_CONTROL);
    const bool alt = Down(state, VK_MENU);
    if (ctrl && alt)
        return 0; // no characters on the right-Alt level of this layout
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl+A gives 1 and Ctrl+Z gives 26, whatever Shift and Caps Lock are doing.
        if (ctrl)
            return static_cast<wchar_t>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: the A key gives 'A' with either one and 'a' with
        // both or neither.
        const bool upper = shift != Toggled(state, VK_CAPITAL);
        return static_cast<wchar_t>(upper ? vk : vk - 'A' + 'a');
    }
    // Each case returns, so a digit, a comma or a keypad key held with Ctrl types nothing instead
    // of reaching the tables below.
    if (ctrl) {
        switch (vk) {
        case VK_OEM_4:
            return 0x1B;
        case VK_OEM_5:
            return 0x1C;
        case VK_OEM_6:
            return 0x1D;
        case VK_RETURN:
            return 0x0A;
        case VK_BACK:
            return 0x7F;
        case VK_SPACE:
            return L' ';
        case VK_ESCAPE:
            return 0x1B;
        default:
            return 0;
        }
    }
    // Only Shift counts for digits and symbols; Caps Lock is not looked at.
    if (vk >= '0' && vk <= '9')
        return shift ? kShiftedDigits[vk - '0'] : static_cast<wchar_t>(vk);
    for (const SymbolKey& key : kSymbols) {
        if (key.vk == vk)
            return shift ? key.shifted : key.plain;
    }
    // With Num Lock off the keypad digits and the decimal key must return 0 here, because
    // PlainCharacterOf would give their character regardless.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return Toggled(state, VK_NUMLOCK) ? static_cast<wchar_t>(L'0' + (vk - VK_NUMPAD0)) : 0;
    if (vk == VK_DECIMAL)
        return Toggled(state, VK_NUMLOCK) ? L'.' : 0;
    // Enter, Tab, Backspace, Escape and the keypad operators end up here and give the same
    // character with or without Shift.
    return PlainCharacterOf(vk);
}

// The low byte is the virtual key and the high byte the shift state: 'a' gives 0x41, 'A' gives
// 0x141 and '!' gives 0x131.
SHORT KeyForCharacter(wchar_t ch) {
    if (ch >= L'a' && ch <= L'z')
        return static_cast<SHORT>(ch - L'a' + 'A');
    if (ch >= L'A' && ch <= L'Z')
        return static_cast<SHORT>(0x100 | ch);
    if (ch >= L'0' && ch <= L'9')
        return static_cast<SHORT>(ch);
    // A character on the digit row is found as Shift plus its digit: '*' sits at index 8 and gives
    // 0x138, not the keypad's VK_MULTIPLY.
    for (int digit = 0; digit < 10; ++digit) {
        if (kShiftedDigits[digit] == ch)
            return static_cast<SHORT>(0x100 | ('0' + digit));
    }
    for (const SymbolKey& key : kSymbols) {
        if (key.plain == ch)
            return static_cast<SHORT>(key.vk);
        if (key.shifted == ch)
            return static_cast<SHORT>(0x100 | key.vk);
    }
    switch (ch) {
    case L'\r':
        return VK_RETURN;
    case L'\n':
        // Ctrl+Enter, the counterpart of CharacterOf, which gives 0x0A for VK_RETURN while Ctrl is
        // down.
        return static_cast<SHORT>(0x200 | VK_RETURN);
    case L'\t':
        return VK_TAB;
    case L'\b':
        return VK_BACK;
    case 0x1B:
        return VK_ESCAPE;
    default:
        return -1;
    }
}

std::wstring KeyName(UINT scanCode, bool extended, bool sided) {
    // Without sides the right-hand modifiers are folded onto the left-hand codes before the
    // look-up, so 0x36 reads "Shift" and the extended 0x1D reads "Ctrl".
    if (!sided) {
        if (scanCode == 0x36)
            scanCode = 0x2A;
        if (scanCode == 0x1D || scanCode == 0x38)
            extended = false;
    }
    for (const NamedKey& key : kNames) {
        if (key.scan == scanCode && key.extended == extended)
            return key.name;
    }
    // F1 to F10 have consecutive codes, so 0x3B gives "F1" and 0x44 gives "F10"; F11 and F12 lie
    // apart and were found in the table above.
    if (scanCode >= 0x3B && scanCode <= 0x44)
        return L"F" + std::to_wstring(scanCode - 0x3B + 1);
    // Letter and digit keys are named by their character.
    for (const KeyEntry& key : kKeys) {
        // An extended code is not named after the letter or digit that shares its number; it falls
        // through to the empty string.
        if (key.scan == scanCode && !key.extended &&
            ((key.vk >= 'A' && key.vk <= 'Z') || (key.vk >= '0' && key.vk <= '9')))
            return std::wstring(1, static_cast<wchar_t>(key.vk));
    }
    return {};
}

} // namespace platform::user
