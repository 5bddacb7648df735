#include "platform/backend/SdlBackend.h"

#include "platform/backend/SdlInput.h"
#include "platform/backend/X11Pointer.h"
#include "platform/backend/X11SyncChannel.h"
#include "platform/backend/X11Window.h"

#include "platform/base/TextEncoding.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace platform::backend {

namespace {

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

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// How far a window manager may shift a window it shows without a frame, as if to make room
// for a title bar and borders it does not draw.
constexpr int kFrameWorth = 40;

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open() {
    // The first click on a window that is not yet focused is a click like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The program paints every pixel itself and only copies them to the display. A renderer
    // behind the window's surface would make SDL create each window anew on its first
    // showing: the main window flashed up twice at start, and a window shown without the
    // keyboard came back as a plain one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing a window is the program's decision (its main window may ask to save first), and
    // SIGTERM asks the program to end the way a log-out does: both come as events.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    // Where no display answers, SDL goes on to drivers that show nothing: windows there would
    // be where nobody sees them.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    X11Window::OutliveServerErrors();
    SDL_StartTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend());
}

SdlBackend::SdlBackend()
    : m_input(std::make_unique<SdlInput>()), m_sync(std::make_unique<X11SyncChannel>()),
      m_pointerReports(std::make_unique<X11Pointer>()) {}

SdlBackend::~SdlBackend() {
    for (auto& [id, placed] : m_windows) {
        if (placed.shown)
            SDL_FreeSurface(placed.shown);
        SDL_DestroyWindow(placed.window);
    }
    DestroyRetired();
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

void SdlBackend::PlaceWindow(std::uint64_t id, const RECT& rect, const WindowKind& kind) {
    const WindowRole role = kind.role;
    const bool topmost = kind.topmost;
    const int width = std::max<int>(1, rect.right - rect.left);
    const int height = std::max<int>(1, rect.bottom - rect.top);
    auto it = m_windows.find(id);
    if (it == m_windows.end()) {
        // Resizable: the window system gives every size, and SDL sizes a fixed-size window by
        // asking for its place again too, which a window manager's frame would shift. Hidden
        // until a window manager has been asked to keep the window's own area where it asks
        // to go.
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE |
                       (topmost ? SDL_WINDOW_ALWAYS_ON_TOP : 0);
        if (role != WindowRole::Main)
            flags |= SDL_WINDOW_SKIP_TASKBAR;
        if (role == WindowRole::Popup)
            flags |= SDL_WINDOW_POPUP_MENU;
        SDL_Window* window = SDL_CreateWindow("", rect.left, rect.top, width, height, flags);
        if (!window)
            return;
        X11Window::KeepOwnArea(window);
        const auto owner = m_windows.find(kind.owner);
        X11Window::Declare(window, kind.type,
                           owner != m_windows.end() ? owner->second.window : nullptr, kind.modal);
        if (role == WindowRole::Popup)
            X11Window::ShowWithoutKeyboard(window);
        else if (role == WindowRole::Passive)
            X11Window::ShowPassive(window);
        else if (X11Window::Show(window))
            KeepAsked(window, rect);
        Placed& placed = m_windows[id];
        placed.window = window;
        placed.followed = role == WindowRole::Main || role == WindowRole::Secondary;
        placed.known = RECT{rect.left, rect.top, rect.left + width, rect.top + height};
        m_ids[SDL_GetWindowID(window)] = id;
        m_sync->Listen(window);
        return;
    }
    Placed& placed = it->second;
    if (placed.minimized) {
        // SDL's restore waits, as its showing does, for a map that may never come.
        if (X11Window::Show(placed.window))
            SDL_RestoreWindow(placed.window);
        placed.minimized = false;
    }
    const RECT wanted{rect.left, rect.top, rect.left + width, rect.top + height};
    // A place of the window system's own ends a window manager's maximised state.
    if (placed.maximized && !(wanted == placed.known)) {
        SDL_RestoreWindow(placed.window);
        placed.maximized = false;
    }
    Move(placed, wanted);
    placed.known = wanted;
    placed.changed = true;
    SDL_SetWindowAlwaysOnTop(placed.window, topmost ? SDL_TRUE : SDL_FALSE);
}

SdlBackend::Shown SdlBackend::Where(SDL_Window* window) const {
    if (const auto frame = X11Window::Of(window))
        return Shown{frame->client, frame->reach, frame->managed};
    Shown shown;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    shown.client = RECT{x, y, x + w, y + h};
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
        shown.reach = RECT{left, top, right, bottom};
        shown.managed = top || left || bottom || right;
    }
    return shown;
}

void SdlBackend::KeepAsked(SDL_Window* window, const RECT& rect) {
    const Shown shown = Where(window);
    const int dx = shown.client.left - rect.left;
    const int dy = shown.client.top - rect.top;
    if (!shown.managed || !(shown.reach == RECT{0, 0, 0, 0}) || (!dx && !dy) ||
        std::abs(dx) > kFrameWorth || std::abs(dy) > kFrameWorth)
        return;
    // A window asking for a place its monitor's work area holds gives a window manager no
    // reason of its own to put it elsewhere (off a panel, back onto the screen).
    const std::vector<MonitorArea> monitors = Monitors();
    if (std::none_of(monitors.begin(), monitors.end(),
                     [&](const MonitorArea& monitor) { return Inside(rect, monitor.work); }))
        return;
    MoveOrigin(window, rect, shown);
}

void SdlBackend::Move(Placed& placed, const RECT& rect) {
    placed.origin.reset();
    const Shown before = Where(placed.window);
    if (rect.left != before.client.left || rect.top != before.client.top)
        MoveOrigin(placed.window, rect, before);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width != before.client.right - before.client.left ||
        height != before.client.bottom - before.client.top)
        SDL_SetWindowSize(placed.window, width, height);
}

void SdlBackend::MoveOrigin(SDL_Window* window, const RECT& rect, const Shown& before) {
    // The window asks for its own area's place (SDL takes off a frame a window manager
    // publishes, as if the frame were to go there), and what a window manager does otherwise
    // (one that puts its frame there after all) is learnt from where the window went.
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = 0;
    const POINT asked{rect.left + left + m_moveCorrection.x, rect.top + top + m_moveCorrection.y};
    SDL_SetWindowPosition(window, asked.x, asked.y);
    const Shown after = Where(window);
    const int dx = after.client.left - rect.left;
    const int dy = after.client.top - rect.top;
    const bool moved =
        after.client.left != before.client.left || after.client.top != before.client.top;
    // Only a frame's worth: a window manager that keeps the window elsewhere teaches nothing.
    if (moved && (dx || dy) && std::abs(dx) <= std::max(after.reach.left, after.reach.right) &&
        std::abs(dy) <= std::max(after.reach.top, after.reach.bottom)) {
        m_moveCorrection.x -= dx;
        m_moveCorrection.y -= dy;
        SDL_SetWindowPosition(window, asked.x - dx, asked.y - dy);
    }
}

void SdlBackend::DescribeWindow(std::uint64_t id, const std::wstring& title,
                                const WindowIcon& icon) {
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        return;
    X11Window::SetTitle(it->second.window, title);
    if (icon.pixels.empty())
        return;
    std::vector<std::uint32_t> pixels = icon.pixels;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!image)
        return;
    SDL_SetWindowIcon(it->second.window, image);
    SDL_FreeSurface(image);
}

void SdlBackend::FocusWindow(std::uint64_t id) {
    auto it = m_windows.find(id);
    if (it != m_windows.end())
        X11Window::Focus(it->second.window);
    m_focus = it != m_windows.end() ? id : 0;
}

void SdlBackend::MinimizeWindow(std::uint64_t id) {
    auto it = m_windows.find(id);
    if (it == m_windows.end() || it->second.minimized)
        return;
    Placed& placed = it->second;
    placed.minimized = true;
    placed.changed = true;
    // Without a window manager nothing would take the window away: it is hidden instead.
    if (Where(placed.window).managed)
        SDL_MinimizeWindow(placed.window);
    else
        SDL_HideWindow(placed.window);
}

void SdlBackend::RemoveWindow(std::uint64_t id) {
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        return;
    m_ids.erase(SDL_GetWindowID(it->second.window));
    if (it->second.shown)
        SDL_FreeSurface(it->second.shown);
    X11Window::Withdraw(it->second.window);
    m_retired.push_back(it->second.window);
    m_windows.erase(it);
    if (m_focus == id)
        m_focus = 0;
    if (m_focusSeen == id)
        m_focusSeen = 0;
}

void SdlBackend::StackWindows(const std::vector<std::uint64_t>& topFirst) {
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
        auto window = m_windows.find(*it);
        if (window != m_windows.end())
            X11Window::Raise(window->second.window);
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
    if (!source)
        return;
    Placed& placed = it->second;
    if (placed.shown)
        SDL_FreeSurface(placed.shown);
    placed.shown = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(source);
    ShowAgain(placed);
}

void SdlBackend::ShowAgain(Placed& placed) {
    SDL_Surface* target = SDL_GetWindowSurface(placed.window);
    if (!placed.shown || !target)
        return;
    SDL_BlitSurface(placed.shown, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(placed.window);
}

POINT SdlBackend::ToScreen(unsigned windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    Placed* placed = PlacedOf(windowId);
    if (placed && placed->origin)
        return POINT{placed->origin->x + x, placed->origin->y + y};
    // Where the server has the window: SDL's own idea of it stays where the window asked to
    // go when a window manager puts its frame elsewhere (a tiling one), and every click then
    // missed what it was aimed at.
    std::optional<POINT> origin = X11Window::Origin(window);
    if (!origin) {
        int left = 0;
        int top = 0;
        if (window)
            SDL_GetWindowPosition(window, &left, &top);
        origin = POINT{left, top};
    }
    if (placed)
        placed->origin = origin;
    return POINT{origin->x + x, origin->y + y};
}

void SdlBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    m_input->Observe(event);
    InputEvent input;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // The X server's own report of the motion is taken instead.
        if (m_pointerFromServer)
            return;
        input.kind = InputEvent::Kind::MouseMove;
        input.point = ToScreen(event.motion.windowID, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A press is where the window is now, whatever was learnt of its place before.
        if (event.type == SDL_MOUSEBUTTONDOWN)
            Unplace(event.button.windowID);
        if (m_pointerFromServer)
            return;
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
        const auto key = m_input->Key(event.key);
        if (!key)
            return;
        input = *key;
        break;
    }
    case SDL_TEXTINPUT:
        m_input->Text(event.text.text, events);
        return;
    case SDL_WINDOWEVENT: {
        auto it = m_ids.find(event.window.windowID);
        if (it == m_ids.end())
            return;
        if (event.window.event != SDL_WINDOWEVENT_CLOSE) {
            Note(event.window, it->second);
            return;
        }
        input.kind = InputEvent::Kind::Close;
        input.window = it->second;
        break;
    }
    case SDL_QUIT:
        input.kind = InputEvent::Kind::Quit;
        break;
    case SDL_SYSWMEVENT: {
        if (const auto report = X11Pointer::Of(event)) {
            Pointer(*report, events);
            return;
        }
        const auto sync = m_sync->Request(event);
        if (!sync)
            return;
        input.kind = InputEvent::Kind::Sync;
        input.sync = *sync;
        break;
    }
    default:
        return;
    }
    events.push_back(input);
}

void SdlBackend::Pointer(const X11Pointer::Report& report, std::vector<InputEvent>& events) {
    const bool moved =
        !m_pointerFromServer || report.screen.x != m_pointer.x || report.screen.y != m_pointer.y;
    m_pointerFromServer = true;
    m_pointer = report.screen;
    InputEvent input;
    input.point = report.screen;
    if (report.kind == X11Pointer::Kind::Moved) {
        if (!moved)
            return;
        input.kind = InputEvent::Kind::MouseMove;
        events.push_back(input);
        return;
    }
    // The server's buttons 1, 2 and 3 are the left, middle and right one; the wheel's come as
    // SDL's wheel events.
    constexpr int kButtons[] = {0, 2, 1};
    if (report.button < 1 || report.button > 3)
        return;
    input.kind = report.kind == X11Pointer::Kind::Pressed ? InputEvent::Kind::ButtonDown
                                                          : InputEvent::Kind::ButtonUp;
    input.button = kButtons[report.button - 1];
    events.push_back(input);
}

DisplayBackend::WaitResult SdlBackend::Wait(int timeoutMs, std::vector<InputEvent>& events) {
    // SIGTERM may be taken by any of the program's threads, and then nothing wakes a wait on
    // the display: SDL turns the signal into its quit event only when it next looks. So no
    // wait lasts longer than a moment, and the program ends when the session asks it to.
    constexpr int kLongestWaitMs = 250;
    SDL_Event event;
    const int got = SDL_WaitEventTimeout(
        &event, timeoutMs < 0 ? kLongestWaitMs : std::min(timeoutMs, kLongestWaitMs));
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
    DestroyRetired();
    Follow(events);
}

void SdlBackend::DestroyRetired() {
    for (SDL_Window* window : m_retired)
        SDL_DestroyWindow(window);
    m_retired.clear();
}

SdlBackend::Placed* SdlBackend::PlacedOf(unsigned windowId) {
    const auto id = m_ids.find(windowId);
    if (id == m_ids.end())
        return nullptr;
    const auto placed = m_windows.find(id->second);
    return placed != m_windows.end() ? &placed->second : nullptr;
}

void SdlBackend::Unplace(unsigned windowId) {
    if (Placed* placed = PlacedOf(windowId))
        placed->origin.reset();
}

void SdlBackend::Note(const SDL_WindowEvent& event, std::uint64_t id) {
    Placed& placed = m_windows[id];
    // Moved, resized, entered by the pointer: its place on the screen is asked again.
    placed.origin.reset();
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Whatever covered the window (a popup that closed, another program) took its pixels
        // off the display, or a window manager's resize took the window's surface: the last
        // pixels show again until the window system has new ones.
        ShowAgain(placed);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focusChanged = true;
        break;
    default:
        break;
    }
    placed.changed = true;
}

void SdlBackend::Follow(std::vector<InputEvent>& events) {
    for (auto& [id, placed] : m_windows) {
        // No window manager places, sizes or focuses a popup, and a passive window (a splash
        // screen) is only shown: both are the program's alone. Both are mapped by the program
        // rather than SDL, which says they are hidden until it learns they were shown; taken
        // for minimised and then restored, a splash screen became the active window and took
        // the keys meant for the dialog over it.
        if (!placed.changed || !placed.followed)
            continue;
        placed.changed = false;
        const Uint32 flags = SDL_GetWindowFlags(placed.window);
        const bool minimized = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
        const bool maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        InputEvent event;
        event.window = id;
        if (minimized != placed.minimized) {
            placed.minimized = minimized;
            event.kind = minimized ? InputEvent::Kind::Minimized : InputEvent::Kind::Restored;
            events.push_back(event);
        }
        if (minimized)
            continue;
        if (maximized != placed.maximized) {
            placed.maximized = maximized;
            event.kind = maximized ? InputEvent::Kind::Maximized : InputEvent::Kind::Restored;
            events.push_back(event);
        }
        const Shown shown = Where(placed.window);
        placed.origin = POINT{shown.client.left, shown.client.top};
        if (shown.client == placed.known && shown.reach == placed.reach)
            continue;
        placed.known = shown.client;
        placed.reach = shown.reach;
        event.kind = InputEvent::Kind::Placed;
        event.place = shown.client;
        event.frame = shown.reach;
        events.push_back(event);
    }
    FollowFocus(events);
}

void SdlBackend::FollowFocus(std::vector<InputEvent>& events) {
    if (!m_focusChanged)
        return;
    m_focusChanged = false;
    SDL_Window* window = SDL_GetKeyboardFocus();
    auto it = window ? m_ids.find(SDL_GetWindowID(window)) : m_ids.end();
    const std::uint64_t now = it != m_ids.end() ? it->second : 0;
    // Only a change the display made counts: the window the window system asked for taking
    // the keyboard late is no news.
    if (now == m_focusSeen)
        return;
    m_focusSeen = now;
    InputEvent event;
    if (now && now != m_focus) {
        event.kind = InputEvent::Kind::Focused;
        event.window = now;
        m_focus = now;
        events.push_back(event);
        return;
    }
    if (now || !m_focus)
        return;
    // The keyboard with nobody (a window that had it went away, the pointer left every window
    // of a window manager that follows it) leaves the program as it was.
    std::vector<SDL_Window*> ours;
    for (const auto& [id, placed] : m_windows)
        ours.push_back(placed.window);
    if (!X11Window::FocusElsewhere(ours))
        return;
    event.kind = InputEvent::Kind::Unfocused;
    m_focus = 0;
    events.push_back(event);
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

bool SdlBackend::AnswerSync(std::uint64_t sync) {
    constexpr int kMostHeld = 20;
    if (m_syncsHeld < kMostHeld &&
        (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || !m_sync->Settled())) {
        ++m_syncsHeld;
        return false;
    }
    m_syncsHeld = 0;
    m_sync->Answer(sync);
    return true;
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
