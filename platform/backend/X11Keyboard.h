#pragma once
// What SDL does not say about the keyboard of an X display: whether the key it reports as the
// right Alt key is Alt, or AltGr, the key that shifts the next one to its third level (German,
// French and most other European layouts: AltGr+Q types "@", AltGr+E "€"). SDL reports both
// as the right Alt key.

#include <SDL2/SDL_events.h>

namespace platform::backend {

class X11Keyboard {
public:
    // Whether the right Alt key of the keyboard that typed `key` is AltGr in its current layout;
    // false when its window is not on an X display.
    static bool RightAltIsAltGr(const SDL_KeyboardEvent& key);
};

} // namespace platform::backend
