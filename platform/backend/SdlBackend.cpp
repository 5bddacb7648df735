#include "platform/backend/SdlBackend.h"

#include "platform/base/TextEncoding.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iterator>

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
    kNumpad0 = 0x60,
    kMultiply = 0x6A,
    kAdd = 0x6B,
    kSubtract = 0x6D,
    kDecimal = 0x6E,
    kDivide = 0x6F,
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

std::optional<KeyCode> KeyOf(const SDL_Keysym& key) {
    const SDL_Scancode code = key.scancode;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return KeyCode{static_cast<UINT>('A' + (code - SDL_SCANCODE_A)), 0, false};
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return KeyCode{static_cast<UINT>('1' + (code - SDL_SCANCODE_1)), 0, false};
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return KeyCode{static_cast<UINT>(kF1 + (code - SDL_SCANCODE_F1)), 0, false};
    for (const PadKey& pad : kPad) {
        if (pad.sdl == code)
            return (key.mod & KMOD_NUM) ? KeyCode{pad.digit, pad.scan, false}
                                        : KeyCode{pad.navigation, pad.scan, false};
    }
    switch (code) {
    case SDL_SCANCODE_0:
        return KeyCode{'0', 0, false};
    case SDL_SCANCODE_RETURN:
        return KeyCode{kReturn, 0, false};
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
    case SDL_SCANCODE_LCTRL:
        return KeyCode{kControl, 0x1D, false};
    case SDL_SCANCODE_RCTRL:
        return KeyCode{kControl, 0x1D, true};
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

SDL_SystemCursor SystemCursorOf(CursorShape shape) {
    switch (shape) {
    case CursorShape::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::SizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::SizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::No:
        return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::AppStarting:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// The drag-and-drop cursors, which no display has among its own: an arrow over a box,
// with a plus sign for a copy and a bent arrow for a link. 'X' is black, '.' white.
SDL_Cursor* CreateDragCursor(CursorShape shape) {
    constexpr int kSize = 32;
    static const char* const kArrowAndBox[] = {
        "X",
        "XX",
        "X.X",
        "X..X",
        "X...X",
        "X....X",
        "X.....X",
        "X......X",
        "X.......X",
        "X........X",
        "X.....XXXXX",
        "X..X..X",
        "X.X X..X",
        "XX  X..X",
        "X    X..X",
        "     X..X",
        "      XX",
        "",
        "      XXXXXXXXXXX",
        "      X.........X",
        "      X.........X",
        "      X.........X",
        "      X.........X",
        "      X.........X",
        "      X.........X",
        "      XXXXXXXXXXX",
    };
    static const char* const kPlus[] = {
        "XXXXXXXXX", "X.......X", "X...X...X", "X...X...X", "X.XXXXX.X",
        "X...X...X", "X...X...X", "X.......X", "XXXXXXXXX",
    };
    static const char* const kLink[] = {
        "XXXXXXXXX", "X.......X", "X..XXXX.X", "X....XX.X", "X...X.X.X",
        "X..X....X", "X.X.....X", "X.......X", "XXXXXXXXX",
    };
    Uint8 data[kSize * kSize / 8] = {};
    Uint8 mask[kSize * kSize / 8] = {};
    auto paint = [&](const char* const* rows, int count, int left, int top) {
        for (int y = 0; y < count; ++y)
            for (int x = 0; rows[y][x]; ++x) {
                const char c = rows[y][x];
                if (c == ' ')
                    continue;
                const int bit = (top + y) * kSize + left + x;
                const Uint8 flag = static_cast<Uint8>(0x80 >> (bit % 8));
                mask[bit / 8] |= flag;
                if (c == 'X')
                    data[bit / 8] |= flag;
                else
                    data[bit / 8] &= static_cast<Uint8>(~flag);
            }
    };
    paint(kArrowAndBox, static_cast<int>(std::size(kArrowAndBox)), 0, 0);
    if (shape == CursorShape::DragCopy)
        paint(kPlus, static_cast<int>(std::size(kPlus)), 18, 20);
    else if (shape == CursorShape::DragLink)
        paint(kLink, static_cast<int>(std::size(kLink)), 18, 20);
    return SDL_CreateCursor(data, mask, kSize, kSize, 0, 0);
}

RECT ToRect(const SDL_Rect& r) {
    return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open() {
    // The first click on a window that is not yet focused is a click like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    SDL_StartTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend());
}

SdlBackend::~SdlBackend() {
    for (auto& [id, window] : m_windows)
        SDL_DestroyWindow(window);
    for (auto& [shape, cursor] : m_cursors)
        SDL_FreeCursor(cursor);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<MonitorArea> SdlBackend::Monitors() const {
    std::vector<MonitorArea> monitors;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        SDL_Rect usable{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0)
            continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0)
            usable = bounds;
        monitors.push_back(MonitorArea{ToRect(bounds), ToRect(usable)});
    }
    return monitors;
}

void SdlBackend::PlaceWindow(std::uint64_t id, const RECT& rect, bool topmost) {
    const int width = std::max<int>(1, rect.right - rect.left);
    const int height = std::max<int>(1, rect.bottom - rect.top);
    auto it = m_windows.find(id);
    if (it == m_windows.end()) {
        const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                             (topmost ? SDL_WINDOW_ALWAYS_ON_TOP : 0);
        SDL_Window* window =
            SDL_CreateWindow("Pellmark", rect.left, rect.top, width, height, flags);
        if (!window)
            return;
        m_windows[id] = window;
        m_ids[SDL_GetWindowID(window)] = id;
        return;
    }
    SDL_SetWindowPosition(it->second, rect.left, rect.top);
    SDL_SetWindowSize(it->second, width, height);
    SDL_SetWindowAlwaysOnTop(it->second, topmost ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::RemoveWindow(std::uint64_t id) {
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        return;
    m_ids.erase(SDL_GetWindowID(it->second));
    SDL_DestroyWindow(it->second);
    m_windows.erase(it);
}

void SdlBackend::StackWindows(const std::vector<std::uint64_t>& topFirst) {
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
        auto window = m_windows.find(*it);
        if (window != m_windows.end())
            SDL_RaiseWindow(window->second);
    }
}

void SdlBackend::Present(std::uint64_t id, cairo_surface_t* pixels) {
    auto it = m_windows.find(id);
    if (it == m_windows.end() || !pixels)
        return;
    cairo_surface_flush(pixels);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(pixels), cairo_image_surface_get_width(pixels),
        cairo_image_surface_get_height(pixels), 32, cairo_image_surface_get_stride(pixels),
        SDL_PIXELFORMAT_RGB888);
    SDL_Surface* target = SDL_GetWindowSurface(it->second);
    if (source && target) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(it->second);
    }
    if (source)
        SDL_FreeSurface(source);
}

POINT SdlBackend::ToScreen(unsigned windowId, int x, int y) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int left = 0;
    int top = 0;
    if (window)
        SDL_GetWindowPosition(window, &left, &top);
    return POINT{left + x, top + y};
}

void SdlBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    InputEvent input;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        input.kind = InputEvent::Kind::MouseMove;
        input.point = ToScreen(event.motion.windowID, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            input.button = 0;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            input.button = 1;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            input.button = 2;
        else
            return;
        input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown
                                                       : InputEvent::Kind::ButtonUp;
        input.point = ToScreen(event.button.windowID, event.button.x, event.button.y);
        break;
    case SDL_MOUSEWHEEL:
        input.kind = InputEvent::Kind::Wheel;
        input.wheelDelta = event.wheel.y * 120;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto key = KeyOf(event.key.keysym);
        if (!key)
            return;
        input.kind =
            event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        input.vk = key->vk;
        input.scanCode = key->scan;
        input.extended = key->extended;
        break;
    }
    case SDL_TEXTINPUT: {
        // Keys already give the characters of the keyboard's own layout; what else is typed
        // (accented letters, composed characters) comes as characters.
        for (wchar_t ch : Utf8ToWide(event.text.text)) {
            if (ch < 0x7F)
                continue;
            InputEvent character;
            character.kind = InputEvent::Kind::Character;
            character.character = ch;
            events.push_back(character);
        }
        return;
    }
    default:
        return;
    }
    events.push_back(input);
}

DisplayBackend::WaitResult SdlBackend::Wait(int timeoutMs, std::vector<InputEvent>& events) {
    SDL_Event event;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (!got)
        return WaitResult::TimedOut;
    Translate(event, events);
    Poll(events);
    return WaitResult::Input;
}

void SdlBackend::Poll(std::vector<InputEvent>& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event, events);
}

void SdlBackend::SetCursorShape(CursorShape shape) {
    if (shape == CursorShape::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    SDL_Cursor*& cursor = m_cursors[shape];
    const bool drag = shape == CursorShape::DragMove || shape == CursorShape::DragCopy ||
                      shape == CursorShape::DragLink;
    if (!cursor)
        cursor = drag ? CreateDragCursor(shape) : SDL_CreateSystemCursor(SystemCursorOf(shape));
    if (cursor)
        SDL_SetCursor(cursor);
}

void SdlBackend::WarpPointer(POINT screen) {
    SDL_WarpMouseGlobal(screen.x, screen.y);
}

void SdlBackend::CaptureMouse(bool capture) {
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::SetClipboardText(const std::wstring& text) {
    SDL_SetClipboardText(WideToUtf8(text).c_str());
}

std::optional<std::wstring> SdlBackend::ClipboardText() {
    if (!SDL_HasClipboardText())
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::nullopt;
    std::wstring result = Utf8ToWide(text);
    SDL_free(text);
    return result;
}

} // namespace platform::backend
