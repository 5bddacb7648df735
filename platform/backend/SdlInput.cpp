/*
 * Turns SDL keyboard and text events into input for the window system. Each event is first shown
 * to Observe, which tracks whether the keyboard has only just arrived; Key then translates a press
 * or release through KeyOf, and Text turns typed UTF-8 into character inputs. KeyOf tries the
 * symbol the layout gives a key and falls back on the key's position. Key and Text share the state
 * of the two Alt keys: Key records it, and Text uses it to drop characters typed with Alt while
 * letting AltGr's through, so events must arrive in the order SDL gave them.
 */
#include "platform/backend/SdlInput.h"

#include "platform/base/TextEncoding.h"

#include <utility>

namespace platform::backend {

namespace {

// Virtual-key codes of the window system, as SDL's keys map onto them.
enum : UINT {
    kBack = 0x08,
    kTab = 0x09,
    kClear = 0x0C,
    kReturn = 0x0D,
    kShift = 0x10,
    kControl = 0x11,
    kMenu = 0x12,
    kPause = 0x13,
    kCapital = 0x14,
    kEscape = 0x1B,
    kSpace = 0x20,
    kPrior = 0x21,
    kNext = 0x22,
    kEnd = 0x23,
    kHome = 0x24,
    kLeft = 0x25,
    kUp = 0x26,
    kRight = 0x27,
    kDown = 0x28,
    kSnapshot = 0x2C,
    kInsert = 0x2D,
    kDelete = 0x2E,
    kLWin = 0x5B,
    kRWin = 0x5C,
    kApps = 0x5D,
    // Base of a run: the keypad table adds the digit, so 9 gives 0x69, just below kMultiply.
    kNumpad0 = 0x60,
    kMultiply = 0x6A,
    kAdd = 0x6B,
    kSubtract = 0x6D,
    kDecimal = 0x6E,
    kDivide = 0x6F,
    // Base of a run: KeyOf adds the distance from F1, so F12 gives 0x70 + 11 = 0x7B.
    kF1 = 0x70,
    kNumLock = 0x90,
    kScroll = 0x91,
    kOem1 = 0xBA,
    kOemPlus = 0xBB,
    kOemComma = 0xBC,
    kOemMinus = 0xBD,
    kOemPeriod = 0xBE,
    kOem2 = 0xBF,
    kOem3 = 0xC0,
    kOem4 = 0xDB,
    kOem5 = 0xDC,
    kOem6 = 0xDD,
    kOem7 = 0xDE,
    kOem102 = 0xE2,
};

// What KeyOf hands to Key. Two keys may share a virtual key; the scan code or the extended flag
// then tells them apart.
struct KeyCode {
    UINT vk;
    UINT scan; // 0: the window system takes the key's own
    bool extended;
};

// A key of the numeric keypad: its digit with Num Lock on, its navigation key without.
struct PadKey {
    SDL_Scancode sdl;
    UINT digit;
    UINT navigation;
    // The same in both readings, so a navigation key from the pad still differs from the dedicated
    // one, whose scan is left at 0.
    UINT scan;
};

constexpr PadKey kPad[] = {
    {SDL_SCANCODE_KP_0, kNumpad0 + 0, kInsert, 0x52},
    {SDL_SCANCODE_KP_1, kNumpad0 + 1, kEnd, 0x4F},
    {SDL_SCANCODE_KP_2, kNumpad0 + 2, kDown, 0x50},
    {SDL_SCANCODE_KP_3, kNumpad0 + 3, kNext, 0x51},
    {SDL_SCANCODE_KP_4, kNumpad0 + 4, kLeft, 0x4B},
    {SDL_SCANCODE_KP_5, kNumpad0 + 5, kClear, 0x4C},
    {SDL_SCANCODE_KP_6, kNumpad0 + 6, kRight, 0x4D},
    {SDL_SCANCODE_KP_7, kNumpad0 + 7, kHome, 0x47},
    {SDL_SCANCODE_KP_8, kNumpad0 + 8, kUp, 0x48},
    {SDL_SCANCODE_KP_9, kNumpad0 + 9, kPrior, 0x49},
    {SDL_SCANCODE_KP_PERIOD, kDecimal, kDelete, 0x53},
};

// The virtual key of a key that types a letter, digit or punctuation mark: the symbol the
// keyboard's layout gives the key, so a German Z key is 'Z' wherever it sits.
std::optional<UINT> SymbolKeyOf(SDL_Keycode symbol) {
    // Virtual keys of letters are the capitals' codes: 'z' gives 'A' + 25 = 'Z'. Shift plays no
    // part here.
    if (symbol >= 'a' && symbol <= 'z')
        return static_cast<UINT>('A' + (symbol - 'a'));
    if (symbol >= '0' && symbol <= '9')
        return static_cast<UINT>(symbol);
    switch (symbol) {
    case '-':
        return kOemMinus;
    case '=':
    case '+':
        return kOemPlus;
    case ',':
        return kOemComma;
    case '.':
        return kOemPeriod;
    case ';':
        return kOem1;
    case '/':
    case '#':
        return kOem2;
    case '`':
        return kOem3;
    case '[':
        return kOem4;
    case '\\':
        return kOem5;
    case ']':
        return kOem6;
    case '\'':
        return kOem7;
    case '<':
        return kOem102;
    default:
        // Not a failure: KeyOf goes on to the key's position.
        return std::nullopt;
    }
}

// Symbol first, position second, and the order matters: were the position tried first, a German Z
// key would come out as 'Y', the letter a US keyboard has there. Returns none for a key that
// neither step knows.
std::optional<KeyCode> KeyOf(const SDL_Keysym& key) {
    const SDL_Scancode code = key.scancode;
    // Keys of the main block type what the layout says; the keypad's symbols are its own.
    const bool keypad = code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PERIOD;
    // Keypad keys are settled by position alone, so the pad's divide key gives kDivide and not the
    // kOem2 of a main-block slash.
    if (!keypad) {
        if (const auto vk = SymbolKeyOf(key.sym))
            return KeyCode{*vk, 0, false};
    }
    // Otherwise the key's place on the keyboard (a letter of another script, a national
    // letter without a key of its own on a US keyboard, a function or navigation key).
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return KeyCode{static_cast<UINT>('A' + (code - SDL_SCANCODE_A)), 0, false};
    // Reached when the digit row types something else unshifted: the French key with '&' has no
    // symbol match and becomes '1' by its place. Zero is left to the switch because SDL numbers it
    // after 9, not before 1.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return KeyCode{static_cast<UINT>('1' + (code - SDL_SCANCODE_1)), 0, false};
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return KeyCode{static_cast<UINT>(kF1 + (code - SDL_SCANCODE_F1)), 0, false};
    for (const PadKey& pad : kPad) {
        // Num Lock alone chooses the reading: pad 7 is 0x67 with it on and kHome with it off, scan
        // 0x47 either way.
        if (pad.sdl == code)
            return (key.mod & KMOD_NUM) ? KeyCode{pad.digit, pad.scan, false}
                                        : KeyCode{pad.navigation, pad.scan, false};
    }
    switch (code) {
    case SDL_SCANCODE_0:
        return KeyCode{'0', 0, false};
    case SDL_SCANCODE_RETURN:
        return KeyCode{kReturn, 0, false};
    // Shares kReturn with the main Enter key; the extended flag marks it as the keypad's.
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode{kReturn, 0x1C, true};
    case SDL_SCANCODE_ESCAPE:
        return KeyCode{kEscape, 0, false};
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode{kBack, 0, false};
    case SDL_SCANCODE_TAB:
        return KeyCode{kTab, 0, false};
    case SDL_SCANCODE_SPACE:
        return KeyCode{kSpace, 0, false};
    // The punctuation places below serve layouts whose symbol there was not matched, such as a
    // German ö, which sits at the semicolon's place and gives kOem1.
    case SDL_SCANCODE_MINUS:
        return KeyCode{kOemMinus, 0, false};
    case SDL_SCANCODE_EQUALS:
        return KeyCode{kOemPlus, 0, false};
    case SDL_SCANCODE_LEFTBRACKET:
        return KeyCode{kOem4, 0, false};
    case SDL_SCANCODE_RIGHTBRACKET:
        return KeyCode{kOem6, 0, false};
    case SDL_SCANCODE_BACKSLASH:
        return KeyCode{kOem5, 0, false};
    case SDL_SCANCODE_SEMICOLON:
        return KeyCode{kOem1, 0, false};
    case SDL_SCANCODE_APOSTROPHE:
        return KeyCode{kOem7, 0, false};
    case SDL_SCANCODE_GRAVE:
        return KeyCode{kOem3, 0, false};
    case SDL_SCANCODE_COMMA:
        return KeyCode{kOemComma, 0, false};
    case SDL_SCANCODE_PERIOD:
        return KeyCode{kOemPeriod, 0, false};
    case SDL_SCANCODE_SLASH:
        return KeyCode{kOem2, 0, false};
    case SDL_SCANCODE_NONUSBACKSLASH:
        return KeyCode{kOem102, 0, false};
    case SDL_SCANCODE_CAPSLOCK:
        return KeyCode{kCapital, 0, false};
    case SDL_SCANCODE_PRINTSCREEN:
        return KeyCode{kSnapshot, 0, false};
    case SDL_SCANCODE_SCROLLLOCK:
        return KeyCode{kScroll, 0, false};
    case SDL_SCANCODE_PAUSE:
        return KeyCode{kPause, 0, false};
    case SDL_SCANCODE_INSERT:
        return KeyCode{kInsert, 0, false};
    case SDL_SCANCODE_HOME:
        return KeyCode{kHome, 0, false};
    case SDL_SCANCODE_PAGEUP:
        return KeyCode{kPrior, 0, false};
    case SDL_SCANCODE_DELETE:
        return KeyCode{kDelete, 0, false};
    case SDL_SCANCODE_END:
        return KeyCode{kEnd, 0, false};
    case SDL_SCANCODE_PAGEDOWN:
        return KeyCode{kNext, 0, false};
    case SDL_SCANCODE_RIGHT:
        return KeyCode{kRight, 0, false};
    case SDL_SCANCODE_LEFT:
        return KeyCode{kLeft, 0, false};
    case SDL_SCANCODE_DOWN:
        return KeyCode{kDown, 0, false};
    case SDL_SCANCODE_UP:
        return KeyCode{kUp, 0, false};
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return KeyCode{kNumLock, 0, false};
    case SDL_SCANCODE_KP_DIVIDE:
        return KeyCode{kDivide, 0, false};
    case SDL_SCANCODE_KP_MULTIPLY:
        return KeyCode{kMultiply, 0, false};
    case SDL_SCANCODE_KP_MINUS:
        return KeyCode{kSubtract, 0, false};
    case SDL_SCANCODE_KP_PLUS:
        return KeyCode{kAdd, 0, false};
    case SDL_SCANCODE_APPLICATION:
        return KeyCode{kApps, 0, false};
    // Left and right Ctrl, and likewise Alt, share a virtual key and a scan code, and differ only
    // in the extended flag.
    case SDL_SCANCODE_LCTRL:
        return KeyCode{kControl, 0x1D, false};
    case SDL_SCANCODE_RCTRL:
        return KeyCode{kControl, 0x1D, true};
    // The two Shift keys differ by scan code instead; neither is extended.
    case SDL_SCANCODE_LSHIFT:
        return KeyCode{kShift, 0x2A, false};
    case SDL_SCANCODE_RSHIFT:
        return KeyCode{kShift, 0x36, false};
    case SDL_SCANCODE_LALT:
        return KeyCode{kMenu, 0x38, false};
    case SDL_SCANCODE_RALT:
        return KeyCode{kMenu, 0x38, true};
    case SDL_SCANCODE_LGUI:
        return KeyCode{kLWin, 0, false};
    case SDL_SCANCODE_RGUI:
        return KeyCode{kRWin, 0, false};
    default:
        return std::nullopt;
    }
}

bool IsModifier(SDL_Scancode scancode) {
    // SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one unbroken run; the mode
    // key lies outside it. Caps Lock and Num Lock do not count as modifiers here.
    return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) ||
           scancode == SDL_SCANCODE_MODE;
}

} // namespace

SdlInput::SdlInput(AltGrQuestion rightAltIsAltGr) : m_rightAltIsAltGr(std::move(rightAltIsAltGr)) {}

// Must see an event before Key does, because Key copies the flag left here into the input. Seen
// afterwards, the first ordinary key after a focus change would still be marked as held.
void SdlInput::Observe(const SDL_Event& event) {
    const bool focusGained =
        event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    // Only a modifier's press keeps it: anything else, a release included, ends the run.
    const bool heldModifier = event.type == SDL_KEYDOWN && IsModifier(event.key.keysym.scancode);
    // Focus gained, Ctrl down, S down: the flag is true, true, then false, so Ctrl is reported as
    // held and S as a fresh press.
    m_keyboardJustTaken = focusGained || (m_keyboardJustTaken && heldModifier);
}

// Updates the Alt state before anything can return, since Text depends on it even when no input
// comes out. Returns none for AltGr and for keys KeyOf does not know.
std::optional<InputEvent> SdlInput::Key(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    if (key.keysym.scancode == SDL_SCANCODE_LALT)
        m_leftAlt = down;
    if (key.keysym.scancode == SDL_SCANCODE_RALT) {
        // Asked only on the first press: auto-repeat finds m_rightAlt already set, and the answer
        // stands until the next press. With no question supplied, the key is a plain Alt.
        if (down && !m_rightAlt)
            m_altGr = m_rightAltIsAltGr && m_rightAltIsAltGr(key);
        m_rightAlt = down;
        // Swallows the release as well as the press, as m_altGr outlives the release; otherwise
        // the window system would get a key-up without its key-down.
        if (m_altGr)
            return std::nullopt;
    }
    const auto code = KeyOf(key.keysym);
    if (!code)
        return std::nullopt;
    InputEvent input;
    input.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    input.vk = code->vk;
    input.scanCode = code->scan;
    input.extended = code->extended;
    input.held = m_keyboardJustTaken;
    return input;
}

// Appends one input per character, leaving what is already in the list.
void SdlInput::Text(const char* utf8, std::vector<InputEvent>& events) const {
    // With Alt held the key input alone is delivered. AltGr is exempt because it is how some
    // characters are typed, such as '@' on a German keyboard; a left Alt held with it still drops
    // them.
    if (m_leftAlt || (m_rightAlt && !m_altGr))
        return;
    for (wchar_t ch : Utf8ToWide(utf8)) {
        // Control characters come from their keys (Enter, Tab, Ctrl+letter).
        if (ch < 0x20 || ch == 0x7F)
            continue;
        InputEvent character;
        character.kind = InputEvent::Kind::Character;
        character.character = ch;
        events.push_back(character);
    }
}

} // namespace platform::backend
