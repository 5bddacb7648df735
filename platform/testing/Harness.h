#pragma once
// The headless desktop of a test: a fresh virtual screen (1280 × 1024, 32 bits unless asked
// otherwise), the virtual clock, a temporary configuration folder, input that goes through
// the window system's own routing, pumping, virtual time with timers fired in order, window
// finders, and scripts that run when a window opens — so that code with modal loops runs in a
// test. Input is queued, not delivered: Pump() (or a modal loop of the code under test)
// delivers it, which lets a test queue a whole drag before the loop that handles it starts.

#include "platform/backend/DisplayBackend.h"
#include "platform/base/Rect.h"
#include "platform/testing/MessageLog.h"
#include "platform/testing/Printers.h"
#include "platform/user/UserTypes.h"

#include <cairo.h>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

struct DesktopOptions {
    int width = 1280;
    int height = 1024;
    int bitsPerPixel = 32;
    // The screen's resolution in dots per inch, as screen contexts report it.
    int dpi = 96;
    // Empty: one monitor of width × height whose work area is the whole screen.
    std::vector<backend::MonitorArea> monitors;
    // Characters typed come apart from their keys, in the keyboard's own layout, as a real
    // display gives them (see backend::SdlInput).
    bool typesCharacters = false;
    // The local time the virtual clock starts at.
    SYSTEMTIME start{2024, 3, 1, 4, 9, 0, 0, 0};
};

// Modifier keys held around a click or key press.
enum Modifier : UINT { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

class Harness {
public:
    explicit Harness(DesktopOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // ---- Input (queued; delivered by Pump or by the code's own message loop)
    void MoveTo(POINT screen);
    // A point in a window's client area.
    void MoveTo(HWND hwnd, POINT client);
    void Press(UINT button = 0);
    void Release(UINT button = 0);
    void Click(POINT screen, UINT button = 0, UINT modifiers = kNone);
    void DoubleClick(POINT screen, UINT button = 0);
    // Press at `from`, move there in `steps` even steps, release at `to`.
    void Drag(POINT from, POINT to, int steps = 4, UINT button = 0);
    void Wheel(int delta);
    void KeyDown(UINT vk);
    void KeyUp(UINT vk);
    // Press and release a key with modifiers held around it.
    void Key(UINT vk, UINT modifiers = kNone);
    // Types each character with the key (and Shift) that gives it, or as a character event.
    void TypeText(std::wstring_view text);
    void HoldModifiers(UINT modifiers);
    void ReleaseModifiers(UINT modifiers);
    static POINT ScreenPoint(HWND hwnd, POINT client);

    // ---- Running
    // Delivers what is pending (messages, input, paint, due timers, window scripts) until
    // nothing is left; answers how many messages were dispatched.
    int Pump();
    // Moves the virtual clock forward, firing every timer that falls due in order and
    // pumping after each.
    void Advance(std::uint64_t ms);
    // Whether the code posted WM_QUIT, and its code.
    bool QuitPosted() const { return m_quitPosted; }
    int QuitCode() const { return m_quitCode; }

    // ---- Finding windows (anywhere on the desktop, top-level windows in z-order, parents
    // before children)
    HWND FindByClass(const wchar_t* className) const;
    HWND FindByText(const wchar_t* text) const;
    HWND FindById(HWND parent, int id) const;
    std::vector<HWND> AllWindows() const;
    std::wstring Text(HWND hwnd) const;
    CRect ScreenRect(HWND hwnd) const;
    CRect ClientRect(HWND hwnd) const;

    // ---- Scripts: when a window that `match` accepts is created, shown or activated,
    // `action` runs once, at the next moment the program waits for input (inside its modal
    // loop, or at the end of Pump).
    void WhenWindowOpens(std::function<bool(HWND)> match, std::function<void(HWND)> action);
    void WhenCaption(std::wstring caption, std::function<void(HWND)> action);
    // Scripts registered but never run.
    int PendingScripts() const { return static_cast<int>(m_scripts.size()); }

    // ---- Pixels
    // The screen as it shows now: every visible window over the desktop, with the caret and
    // what was drawn on the screen itself. Owned by the desktop; valid until the next call.
    cairo_surface_t* Screen() const;
    COLORREF ScreenPixel(POINT screen) const;
    // A pixel of a window's client area as the window drew it (covered or not).
    COLORREF ClientPixel(HWND hwnd, POINT client) const;
    // How many pixels of a client rectangle have the colour, as the window drew them.
    int CountClientPixels(HWND hwnd, const RECT& client, COLORREF color) const;
    // PNG files for a person to look at.
    bool WriteScreenPng(const char* path) const;
    bool WriteWindowPng(HWND hwnd, const char* path) const;

    MessageLog& Log() { return m_log; }
    int Beeps() const;

private:
    struct Script {
        std::function<bool(HWND)> match;
        std::function<void(HWND)> action;
    };
    void OnWindowEvent(HWND hwnd);
    bool RunReadyActions();

    MessageLog m_log;
    std::vector<Script> m_scripts;
    std::deque<std::pair<HWND, std::function<void(HWND)>>> m_ready;
    int m_observer = 0;
    bool m_quitPosted = false;
    int m_quitCode = 0;
    std::string m_configDir;
    std::string m_savedConfigDir;
    bool m_hadConfigDir = false;
};

} // namespace platform::testing
