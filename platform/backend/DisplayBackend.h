#pragma once
// What the window system needs of a display: the monitors, a place to show each visible
// top-level window's pixels, the user's input, the cursor shape and the text clipboard.
// Two implementations: headless (a virtual screen, input injected by the test harness) and
// SDL2 (each visible top-level window is a borderless window of the real display).

#include "platform/base/WinTypes.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::backend {

struct MonitorArea {
    RECT bounds;
    RECT work;
};

struct InputEvent {
    // Close: the display asks to close one window (its title-bar button, Alt+F4 of a window
    // manager). Quit: the session asks the program to end (log-out, SIGTERM). Sync: a program
    // driving this one through the display asks to be told, with `sync`, once everything it
    // sent before has been handled and shown.
    // What the display did to a placed window on its own (a window manager has the last word
    // on where a top-level window goes): Placed, it shows the window at `place`, with a frame
    // of the window manager's reaching `frame` beyond it; Minimized, Maximized, Restored, its
    // state changed; Focused, the window took the keyboard; Unfocused, another program's
    // window took it.
    enum class Kind {
        MouseMove,
        ButtonDown,
        ButtonUp,
        Wheel,
        KeyDown,
        KeyUp,
        Character,
        Close,
        Quit,
        Sync,
        Placed,
        Minimized,
        Maximized,
        Restored,
        Focused,
        Unfocused
    };
    Kind kind = Kind::MouseMove;
    POINT point{0, 0}; // screen coordinates of the pointer
    int button = 0;    // 0 left, 1 right, 2 middle
    int wheelDelta = 0;
    UINT vk = 0;
    UINT scanCode = 0;
    bool extended = false;
    // KeyDown: the key was already down when a window of the program took the keyboard. It
    // is held, not pressed: a window sees no keystroke, only the key's state.
    bool held = false;
    wchar_t character = 0;
    std::uint64_t window = 0; // the window a Close or what the display did is for
    std::uint64_t sync = 0;   // the number a Sync is answered with
    RECT place{0, 0, 0, 0};   // screen coordinates
    RECT frame{0, 0, 0, 0};   // how far the frame reaches beyond each side of `place`
};

// A window's icon: 0xAARRGGBB pixels with straight alpha, rows top first.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// What a top-level window is to the display. Only a main window is listed in the taskbar;
// a popup (a menu, a drop-down list or calendar, a tooltip) is never managed by a window
// manager and never takes the keyboard; a passive window (a splash screen) is managed but
// never takes the keyboard either.
enum class WindowRole { Main, Secondary, Popup, Passive };

// What a window manager makes of a top-level window: a tiling one gives an ordinary window a
// tile of its own but floats a dialog, a utility window (a floating toolbar) or a splash screen
// over the window it belongs to; menus, drop-down lists and tooltips are shown as what they
// are.
enum class WindowType {
    Normal,
    Dialog,
    Utility,
    Splash,
    DropdownMenu, // dropped from a menu bar or a toolbar's button
    PopupMenu,    // a context menu or a submenu
    Tooltip,
    Combo // the list or calendar a drop-down box opens
};

// Everything the display is told about a top-level window besides its place and pixels.
struct WindowKind {
    WindowRole role = WindowRole::Main;
    WindowType type = WindowType::Normal;
    // The placed window it belongs to (a dialog's main window, a menu's frame); 0 for none.
    std::uint64_t owner = 0;
    // Its owner takes no input while it is up (a modal dialog, a message box).
    bool modal = false;
    // It stays above every other window.
    bool topmost = false;
    bool operator==(const WindowKind&) const = default;
};

// The shapes a back end can show; the window system maps its cursors onto them.
enum class CursorShape {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    AppStarting,
    Help,
    // The drag-and-drop cursors: an arrow with a box, plus a plus sign for a copy and a link
    // arrow for a link.
    DragMove,
    DragCopy,
    DragLink,
    Hidden
};

class DisplayBackend {
public:
    enum class WaitResult { Input, TimedOut, Stalled };

    virtual ~DisplayBackend() = default;

    virtual bool IsHeadless() const = 0;
    virtual std::vector<MonitorArea> Monitors() const = 0;
    virtual int BitsPerPixel() const = 0;

    // A top-level window was shown, moved, resized or restacked: `id` names it for its life.
    // Its kind is what it was first placed with, but for being topmost.
    virtual void PlaceWindow(std::uint64_t id, const RECT& screenRect, const WindowKind& kind) = 0;
    // The title and icon (none when empty) the display shows for a placed window.
    virtual void DescribeWindow(std::uint64_t id, const std::wstring& title,
                                const WindowIcon& icon) = 0;
    // The placed window that takes the keyboard: the active one; 0 when none is active (the
    // keyboard stays where the display has it).
    virtual void FocusWindow(std::uint64_t id) = 0;
    // A placed window was minimised: it goes to its window manager's icon, or out of sight
    // where none manages it. Placing it again brings it back.
    virtual void MinimizeWindow(std::uint64_t id) = 0;
    virtual void RemoveWindow(std::uint64_t id) = 0;
    // Top-level windows in z-order, topmost first.
    virtual void StackWindows(const std::vector<std::uint64_t>& topFirst) = 0;
    // New pixels for a placed window: an image surface of the window's size.
    virtual void Present(std::uint64_t id, cairo_surface_t* pixels) = 0;

    // Collects the input that arrived, and what the display did to placed windows that the
    // window system did not ask for; waits up to `timeoutMs` (negative: without limit) when
    // none is there. Stalled: nothing can ever arrive (a headless screen with nobody typing).
    virtual WaitResult Wait(int timeoutMs, std::vector<InputEvent>& events) = 0;
    // Input that is there now, without waiting.
    virtual void Poll(std::vector<InputEvent>& events) = 0;

    virtual void SetCursorShape(CursorShape shape) = 0;
    virtual void WarpPointer(POINT screen) = 0;
    // While a window holds the mouse capture, the pointer is followed outside every window.
    virtual void CaptureMouse(bool capture) = 0;

    // Whether typed characters come as Character events in the keyboard's own layout, so
    // keys give none of their own but control characters.
    virtual bool TypesCharacters() const = 0;

    virtual void SetClipboardText(const std::wstring& text) = 0;
    virtual std::optional<std::wstring> ClipboardText() = 0;

    // The answer to a Sync: the window system gives it once it has handled the input that
    // came before the request and presented what that painted. False when the display still
    // has events for the program (a window uncovered by one the program closed, to be shown
    // again): the window system handles them and asks again at its next wait.
    virtual bool AnswerSync(std::uint64_t sync) = 0;
};

// The back end PELLMARK_DISPLAY asks for ("headless" or "sdl"); without it SDL2 when a
// display can be opened, else headless. A display that cannot be opened gives headless.
std::unique_ptr<DisplayBackend> CreateDisplayBackend();

} // namespace platform::backend
