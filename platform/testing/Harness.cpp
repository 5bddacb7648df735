/*
 * Builds a headless desktop for one test and drives it. Input methods hand events to the desktop's
 * router, Pump dispatches the queue, and Advance moves the virtual clock from timer to timer,
 * pumping at each stop. A window event that matches a waiting script moves its action to a ready
 * queue, which Pump or the desktop's idle handler runs later. Desktop, clock, colours, resolution
 * and the configuration variable are shared by the whole process, so two harnesses must not
 * overlap.
 */
#include "platform/testing/Harness.h"

#include "platform/backend/HeadlessBackend.h"
#include "platform/base/ProcessClock.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelProbe.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/gdi/SystemColorScheme.h"
#include "platform/gdi/TextRendering.h"
#include "platform/user/Compositor.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputRouter.h"
#include "platform/user/TimerTable.h"
#include "platform/user/User.h"
#include "platform/user/WindowSurfaces.h"
#include "platform/user/WindowTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace platform::testing {

namespace {

user::InputRouter& Router() {
    return user::Desktop::Get().Router();
}

// A message storm (a window that keeps invalidating itself, a timer of 0 ms posting to
// itself) would never let Pump end.
constexpr int kPumpLimit = 200000;

// mkdtemp creates the folder and writes its real name over the X characters in place. An empty
// result means it failed, and the destructor then removes nothing.
std::string MakeConfigDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pellmark-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace

Harness::Harness(DesktopOptions options) {
    m_configDir = MakeConfigDir();
    // The value is copied because the setenv below may invalidate the pointer. The flag tells a
    // variable set to nothing from one not set at all.
    if (const char* saved = std::getenv("PELLMARK_CONFIG_DIR")) {
        m_hadConfigDir = true;
        m_savedConfigDir = saved;
    }
    setenv("PELLMARK_CONFIG_DIR", m_configDir.c_str(), 1);

    ProcessClock::Instance().UseVirtual(options.start);
    std::vector<backend::MonitorArea> monitors = options.monitors;
    if (monitors.empty()) {
        const RECT screen{0, 0, options.width, options.height};
        monitors.push_back({screen, screen});
    }
    user::Desktop::Reset(std::make_unique<backend::HeadlessBackend>(
        std::move(monitors), options.bitsPerPixel, options.typesCharacters));
    // Text is drawn as on the screen, and the same way on every machine.
    platform::SetTextRendering(platform::TextRendering{});
    platform::ResetSystemColors();
    platform::SetDisplayLogPixels(options.dpi);
    user::Desktop& desktop = user::Desktop::Get();
    desktop.Settings() = user::DesktopSettings{};
    // The handler holds `this`, so the desktop must not outlive the harness; the destructor
    // replaces the desktop before anything else.
    desktop.SetIdleHandler([this] { return RunReadyActions(); });
    desktop.SetStallHandler([] {
        ADD_FAILURE() << "the program waits for input that the test never gives (a modal loop "
                         "with nothing scripted for it)";
    });
    m_observer = desktop.AddObserver([this](HWND hwnd, user::WindowEvent event) {
        if (event != user::WindowEvent::Destroyed)
            OnWindowEvent(hwnd);
    });
}

Harness::~Harness() {
    // The next test starts from a desktop of its own; this one's windows go without messages.
    user::Desktop::Reset(std::make_unique<backend::HeadlessBackend>());
    platform::SetDisplayLogPixels(96);
    // Restores the exact earlier state: a variable that was not set is removed, not left empty.
    if (m_hadConfigDir)
        setenv("PELLMARK_CONFIG_DIR", m_savedConfigDir.c_str(), 1);
    else
        unsetenv("PELLMARK_CONFIG_DIR");
    if (!m_configDir.empty()) {
        // With an error code, a failed removal is ignored instead of thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_configDir, ignored);
    }
}

// ---- Input

void Harness::MoveTo(POINT screen) {
    Router().MouseMove(screen);
}

POINT Harness::ScreenPoint(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

void Harness::MoveTo(HWND hwnd, POINT client) {
    MoveTo(ScreenPoint(hwnd, client));
}

void Harness::Press(UINT button) {
    Router().Button(button, true);
}

void Harness::Release(UINT button) {
    Router().Button(button, false);
}

void Harness::Click(POINT screen, UINT button, UINT modifiers) {
    HoldModifiers(modifiers);
    MoveTo(screen);
    Press(button);
    Release(button);
    ReleaseModifiers(modifiers);
}

// Nothing here moves the virtual clock between the two presses, so no time passes to part them.
void Harness::DoubleClick(POINT screen, UINT button) {
    MoveTo(screen);
    Press(button);
    Release(button);
    Press(button);
    Release(button);
}

void Harness::Drag(POINT from, POINT to, int steps, UINT button) {
    MoveTo(from);
    Press(button);
    // Zero or negative steps would skip the loop and release at `from`.
    steps = std::max(steps, 1);
    // Multiplying before dividing keeps rounding from adding up, and the last step lands exactly
    // on `to`: x from 10 to 20 in 4 steps gives 12, 15, 17, 20.
    for (int i = 1; i <= steps; ++i)
        MoveTo(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    Release(button);
}

void Harness::Wheel(int delta) {
    Router().Wheel(delta);
}

void Harness::KeyDown(UINT vk) {
    Router().Key(vk, true);
}

void Harness::KeyUp(UINT vk) {
    Router().Key(vk, false);
}

void Harness::HoldModifiers(UINT modifiers) {
    if (modifiers & kCtrl)
        KeyDown(VK_CONTROL);
    if (modifiers & kShift)
        KeyDown(VK_SHIFT);
    if (modifiers & kAlt)
        KeyDown(VK_MENU);
}

// Keys come up in the reverse of the order HoldModifiers presses them; pass the same mask, or a
// key stays down.
void Harness::ReleaseModifiers(UINT modifiers) {
    if (modifiers & kAlt)
        KeyUp(VK_MENU);
    if (modifiers & kShift)
        KeyUp(VK_SHIFT);
    if (modifiers & kCtrl)
        KeyUp(VK_CONTROL);
}

void Harness::Key(UINT vk, UINT modifiers) {
    HoldModifiers(modifiers);
    KeyDown(vk);
    KeyUp(vk);
    ReleaseModifiers(modifiers);
}

void Harness::TypeText(std::wstring_view text) {
    for (wchar_t ch : text) {
        // The low byte is the key and the bits above it the shift state: 0x141 is key 0x41 with
        // Shift. With -1 no key gives the character, so it goes in as a character event.
        const SHORT key = VkKeyScanW(ch);
        if (key == -1) {
            Router().Character(ch);
            continue;
        }
        const UINT shift = (key & 0x100) ? kShift : kNone;
        const UINT ctrl = (key & 0x200) ? kCtrl : kNone;
        Key(static_cast<UINT>(key & 0xFF), shift | ctrl);
    }
}

// ---- Running

int Harness::Pump() {
    int dispatched = 0;
    // An action may queue new messages, so the queue is drained again after each round of scripts;
    // normally the loop ends when a round had none to run.
    for (;;) {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is noted but neither dispatched nor counted, and pumping goes on, so
            // messages queued behind it are still delivered.
            if (msg.message == WM_QUIT) {
                m_quitPosted = true;
                m_quitCode = static_cast<int>(msg.wParam);
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            if (++dispatched > kPumpLimit) {
                ADD_FAILURE() << "the message queue never empties (last message 0x" << std::hex
                              << msg.message << ")";
                return dispatched;
            }
        }
        if (!RunReadyActions())
            return dispatched;
    }
}

void Harness::Advance(std::uint64_t ms) {
    auto& clock = ProcessClock::Instance();
    const std::uint64_t target = clock.TickMs() + ms;
    // Pending messages come first, since their handlers may set or kill timers and so change which
    // one is next.
    Pump();
    // The bound ends the loop even if a timer keeps falling due after 0 ms and the clock stands
    // still.
    for (int guard = 0; guard < kPumpLimit; ++guard) {
        const auto next = user::Desktop::Get().Timers().TimeToNext();
        // From tick 1000 with 50 ms to go, the target is 1050: a 30 ms timer is reached at 1030,
        // but its next turn at 1060 is left for a later call.
        if (!next || clock.TickMs() + *next > target)
            break;
        clock.Advance(*next);
        Pump();
    }
    // Covers the rest after the last timer, 20 ms in that example. The test keeps the unsigned
    // difference from wrapping if the clock is already past the target.
    if (clock.TickMs() < target)
        clock.Advance(target - clock.TickMs());
    Pump();
}

// ---- Finding windows

std::vector<HWND> Harness::AllWindows() const {
    std::vector<HWND> windows;
    // The lambda captures nothing, as a plain callback must, so the vector travels through the
    // LPARAM.
    EnumChildWindows(
        nullptr,
        [](HWND hwnd, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND Harness::FindByClass(const wchar_t* className) const {
    for (HWND hwnd : AllWindows()) {
        wchar_t name[256] = {};
        GetClassNameW(hwnd, name, 256);
        if (std::wstring_view(name) == className)
            return hwnd;
    }
    return nullptr;
}

HWND Harness::FindByText(const wchar_t* text) const {
    for (HWND hwnd : AllWindows()) {
        if (Text(hwnd) == text)
            return hwnd;
    }
    return nullptr;
}

HWND Harness::FindById(HWND parent, int id) const {
    for (HWND hwnd : AllWindows()) {
        // IsChild accepts descendants at any depth, so a control nested inside another is found
        // too; among equal ids the first listed wins.
        if (IsChild(parent, hwnd) && GetDlgCtrlID(hwnd) == id)
            return hwnd;
    }
    return nullptr;
}

std::wstring Harness::Text(HWND hwnd) const {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

CRect Harness::ScreenRect(HWND hwnd) const {
    CRect rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

CRect Harness::ClientRect(HWND hwnd) const {
    CRect rect;
    GetClientRect(hwnd, &rect);
    return rect;
}

// ---- Scripts

void Harness::WhenWindowOpens(std::function<bool(HWND)> match, std::function<void(HWND)> action) {
    m_scripts.push_back(Script{std::move(match), std::move(action)});
}

void Harness::WhenCaption(std::wstring caption, std::function<void(HWND)> action) {
    // The caption is read anew at each event, so a window that gets its text after creation can
    // still match later.
    WhenWindowOpens([this, caption](HWND hwnd) { return Text(hwnd) == caption; },
                    std::move(action));
}

// One event uses up at most one script, the earliest registered that matches. Two scripts for the
// same caption therefore serve two events in turn, even from the same window.
void Harness::OnWindowEvent(HWND hwnd) {
    for (auto it = m_scripts.begin(); it != m_scripts.end(); ++it) {
        if (it->match(hwnd)) {
            // The action is moved out before the erase destroys its entry. The return must follow,
            // as the erase makes the iterator invalid.
            m_ready.emplace_back(hwnd, std::move(it->action));
            m_scripts.erase(it);
            return;
        }
    }
}

bool Harness::RunReadyActions() {
    if (m_ready.empty())
        return false;
    while (!m_ready.empty()) {
        // The entry leaves the queue before its action runs: the action may enter a modal loop
        // whose idle handler calls this method again, and that call must find only the remaining
        // entries.
        auto [hwnd, action] = std::move(m_ready.front());
        m_ready.pop_front();
        // A window may be gone by now; its action is then dropped.
        if (IsWindow(hwnd))
            action(hwnd);
    }
    return true;
}

// ---- Pixels

cairo_surface_t* Harness::Screen() const {
    return user::Desktop::Get().Composition().Screen();
}

COLORREF Harness::ScreenPixel(POINT screen) const {
    cairo_surface_t* surface = Screen();
    const CPoint origin = user::Desktop::Get().Composition().ScreenOrigin();
    // The image begins at the desktop's origin, which need not be 0: with an origin of -1280,
    // screen x -1270 is column 10.
    const int x = screen.x - origin.x;
    const int y = screen.y - origin.y;
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return CLR_INVALID;
    // Cairo must finish pending drawing before the bytes are read directly.
    cairo_surface_flush(surface);
    // The stride is in bytes, so the row is found before the cast to 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    const std::uint32_t pixel = row[x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

COLORREF Harness::ClientPixel(HWND hwnd, POINT client) const {
    // A context of the whole window is not clipped by what covers it.
    const HDC dc = GetDCEx(hwnd, nullptr, DCX_WINDOW);
    if (!dc)
        return CLR_INVALID;
    // A window context counts from the window's outer corner, so the point is shifted by the
    // client area's offset: with the window at 100,100 and its client area at 104,130, client
    // point 5,5 is read at 9,35.
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const CRect window = ScreenRect(hwnd);
    const COLORREF color =
        GetPixel(dc, client.x + origin.x - window.left, client.y + origin.y - window.top);
    ReleaseDC(hwnd, dc);
    return color;
}

int Harness::CountClientPixels(HWND hwnd, const RECT& client, COLORREF color) const {
    const HDC dc = GetDCEx(hwnd, nullptr, DCX_WINDOW);
    if (!dc)
        return 0;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The same shift as in ClientPixel, applied to the whole rectangle.
    const CRect window = ScreenRect(hwnd);
    const int count = platform::CountPixels(
        dc, CRect(client) + CPoint(origin.x - window.left, origin.y - window.top), color);
    ReleaseDC(hwnd, dc);
    return count;
}

bool Harness::WriteScreenPng(const char* path) const {
    return platform::WritePng(Screen(), path);
}

bool Harness::WriteWindowPng(HWND hwnd, const char* path) const {
    user::Window* window = user::Desktop::Get().Tree().Find(hwnd);
    if (!window)
        return false;
    // Saves the window's own surface, not the composed screen; a handle not in the window tree
    // gives false.
    return platform::WritePng(user::Desktop::Get().Surfaces().SurfaceOf(window), path);
}

int Harness::Beeps() const {
    return user::Desktop::Get().Beeps();
}

} // namespace platform::testing
