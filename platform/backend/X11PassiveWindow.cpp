#include "platform/backend/X11PassiveWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace platform::backend {

void X11PassiveWindow::Show(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_ShowWindow(window);
        return;
    }
    Display* display = info.info.x11.display;
    const ::Window x = info.info.x11.window;

    XWMHints* hints = XGetWMHints(display, x);
    XWMHints none{};
    XWMHints* target = hints ? hints : &none;
    target->flags |= InputHint;
    target->input = False;
    XSetWMHints(display, x, target);
    if (hints)
        XFree(hints);

    // Offered the focus, SDL would take it: a window with no input must not be asked.
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, x, &protocols, &count)) {
        const Atom takeFocus = XInternAtom(display, "WM_TAKE_FOCUS", False);
        std::vector<Atom> kept(protocols, protocols + count);
        kept.erase(std::remove(kept.begin(), kept.end(), takeFocus), kept.end());
        XSetWMProtocols(display, x, kept.data(), static_cast<int>(kept.size()));
        XFree(protocols);
    }

    // A user time of zero asks the window manager not to focus the window when it is mapped.
    const long userTime = 0;
    XChangeProperty(display, x, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&userTime), 1);

    // Mapped here rather than by SDL, which hands the keyboard to every window it shows when
    // no window manager runs; SDL learns of the window's showing from the map's event.
    XMapRaised(display, x);
    XFlush(display);
}

} // namespace platform::backend
