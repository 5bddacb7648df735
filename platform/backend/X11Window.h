#pragma once
// What SDL does not say or do for a window on an X display: where the window really is and
// the frame a window manager put around it, asking a window manager to keep the window's own
// area in place, raising it without asking for the keyboard, and who has the keyboard. A
// window manager may reparent a window into a frame of its own (a title bar and borders, even
// when the window asked for none) without publishing the frame's size, and unless asked
// otherwise it places the frame, not the window, where the window asked to go.

#include "platform/backend/DisplayBackend.h"
#include "platform/base/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform::backend {

class X11Window {
public:
    // Null when the window is not on an X display or the server could not answer.
    static std::optional<X11Window> Of(SDL_Window* window);
    // Asks window managers to keep the window's own area, not their frame, where the window
    // asks to go (static gravity), before the window is first shown.
    static void KeepOwnArea(SDL_Window* window);
    // Tells window managers what the window is, before it is first shown: its type, the
    // window it belongs to (`owner`, none when null) and whether it is modal to that window.
    // Without them a tiling window manager gave every dialog a tile of its own.
    static void Declare(SDL_Window* window, WindowType type, SDL_Window* owner, bool modal);
    // The window's title as UTF-8 `_NET_WM_NAME`, and as `WM_NAME` in the encoding that
    // property names: Latin-1 STRING where every character fits, else COMPOUND_TEXT.
    static void SetTitle(SDL_Window* window, const std::wstring& title);
    // Where the window's own area begins on the screen, as the server has it now.
    static std::optional<POINT> Origin(SDL_Window* window);
    // Shows an ordinary window. SDL's own showing waits without end for the window to be
    // mapped, and a window manager that was starting when it was asked (or that restarts) may
    // never answer the request: the request is made again a few times, and the program goes on
    // regardless, learning of the map from its event when it comes. Answers whether the
    // window is shown.
    static bool Show(SDL_Window* window);
    // Shows a window that never takes the keyboard (a popup). SDL hands the keyboard to every
    // window it shows where no window manager speaks the extended hints (none, or twm), and a
    // popup taking it in the middle of a key's press (a menu opened by Alt+F) would be told
    // again of the keys held then.
    static void ShowWithoutKeyboard(SDL_Window* window);
    // Shows an ordinary window that never takes the keyboard (a splash screen). A window
    // manager gives the keyboard to every window it maps unless told the window takes no
    // input and wants no focus; keys typed while it had it went astray, and a modifier held
    // across the change was lost (Ctrl+Alt+G arrived as G).
    static void ShowPassive(SDL_Window* window);
    // Takes the window off the display at once, and returns once the server has done it: every
    // event the server had for the window is with the program by then, to be read while SDL
    // still knows the window.
    static void Withdraw(SDL_Window* window);
    // Brings the window to the top of the stack. SDL's own raise also asks the window manager
    // to give it the keyboard, and the window system gives the keyboard on its own.
    static void Raise(SDL_Window* window);
    // Whether a window of another program holds the keyboard: not none, not whatever window
    // the pointer is in, not one of `ours` nor a frame around one of them.
    static bool FocusElsewhere(const std::vector<SDL_Window*>& ours);
    // From now on an error the X server reports is written to the error output and the
    // program goes on. Xlib's own handling ends the program at once, with every unsaved
    // workspace: a request about a window that went a moment before (a popup closed while
    // the display library still had a message on the way to it) ended it so.
    static void OutliveServerErrors();

    RECT client{0, 0, 0, 0}; // the window's area, screen coordinates
    RECT reach{0, 0, 0, 0};  // how far the frame reaches beyond each side of it
    bool managed = false;    // a window manager reparented the window into a frame
};

} // namespace platform::backend
