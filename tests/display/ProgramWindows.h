#pragma once
// Where the X server shows a program's windows, as a user sees them: each visible window of
// the process (by the process id its windows carry), its names, what it is to a window
// manager and whose it is, and its area on the screen — the window's own pixels, inside
// whatever frame a window manager put around it.

#include <array>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pellmark::testing {

class ProgramWindows {
public:
    struct Window {
        unsigned long id = 0;
        std::string name;
        // What the window says it is to a window manager: the name of its
        // _NET_WM_WINDOW_TYPE ("_NET_WM_WINDOW_TYPE_NORMAL", "..._DIALOG",
        // "..._DROPDOWN_MENU"); empty when it says nothing.
        std::string type;
        // It asks to stay out of the taskbar (a dialog, not a main window or a splash screen).
        bool skipsTaskbar = false;
        // The window it belongs to (WM_TRANSIENT_FOR); 0 for none.
        unsigned long owner = 0;
        // It holds its owner's input (_NET_WM_STATE_MODAL).
        bool modal = false;
        // WM_NAME as a window manager that reads no UTF-8 name decodes it, and the encoding it
        // is in ("STRING", "COMPOUND_TEXT").
        std::string legacyName;
        std::string legacyEncoding;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int Right() const { return left + width; }
        int Bottom() const { return top + height; }
    };

    // The windows of the process on the display; none when it cannot be opened.
    static std::vector<Window> Of(const std::string& display, pid_t pid);

    // The work area a window manager announces (what its panels leave), as left, top, right
    // and bottom; none when it announces none or the display cannot be opened.
    static std::optional<std::array<long, 4>> WorkArea(const std::string& display);
};

} // namespace pellmark::testing
