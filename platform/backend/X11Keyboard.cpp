/*
 * Finds out from the X server's keyboard map whether the key named RALT yields a level-shift
 * symbol in the active layout. The event's window leads to its display, and the display to the
 * map, the key names and the current group; a failure at any of these steps answers false.
 */
#include "platform/backend/X11Keyboard.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstring>

namespace platform::backend {

bool X11Keyboard::RightAltIsAltGr(const SDL_KeyboardEvent& key) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetWindowFromID(key.windowID);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    // Asked at each press, not kept: the user may switch layouts at any time.
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!keyboard)
        return false;
    XkbStateRec state{};
    bool altGr = false;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names &&
        keyboard->names->keys && XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
        // The key by its place on the keyboard, whatever code the server gives it.
        for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
            // Key names fill four bytes and need not end in a null, so the comparison is bounded.
            if (std::strncmp(keyboard->names->keys[code].name, "RALT", XkbKeyNameLength) != 0)
                continue;
            const int groups = XkbKeyNumGroups(keyboard, code);
            if (groups > 0) {
                // A key may have fewer groups than the keyboard: with group 1 active and one group
                // on the key, group 0 is read.
                const KeySym symbol =
                    XkbKeySymEntry(keyboard, code, 0, state.group < groups ? state.group : 0);
                altGr = symbol == XK_ISO_Level3_Shift || symbol == XK_Mode_switch;
            }
            break;
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return altGr;
}

} // namespace platform::backend
