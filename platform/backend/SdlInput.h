#pragma once
// The keyboard of an SDL display as the window system's input. Virtual keys come from the key
// symbols of the keyboard's layout (a German Z key is 'Z'); typed characters come from SDL's
// text input, each once, so what is typed is what the layout prints on the key.

#include "platform/backend/DisplayBackend.h"
#include "platform/backend/X11Keyboard.h"

#include <SDL2/SDL_events.h>

#include <functional>
#include <optional>
#include <vector>

namespace platform::backend {

class SdlInput {
public:
    // Whether the right Alt key of the keyboard that typed a key is AltGr; asked as it is
    // pressed (the user may switch layouts at any time).
    using AltGrQuestion = std::function<bool(const SDL_KeyboardEvent&)>;
    explicit SdlInput(AltGrQuestion rightAltIsAltGr = X11Keyboard::RightAltIsAltGr);

    // Every event of the display, before it is translated. SDL tells the modifier keys that
    // are already down when a window of ours takes the keyboard as presses of its own making,
    // straight after the focus event and before the next event of the window system.
    void Observe(const SDL_Event& event);
    // A key pressed or released; nothing for a key the window system has no virtual key for.
    // A modifier SDL found down on taking the keyboard comes as held rather than pressed.
    // AltGr is no key of the window system's: it only chooses what the next key types, which
    // comes as text, so it never opens a menu nor makes a key a menu's mnemonic.
    std::optional<InputEvent> Key(const SDL_KeyboardEvent& key);
    // Typed text, one Character event for each character. Nothing while an Alt key is down (not
    // AltGr): Alt with a letter chooses a menu by its mnemonic, which the key itself gives.
    void Text(const char* utf8, std::vector<InputEvent>& events) const;

private:
    AltGrQuestion m_rightAltIsAltGr;
    bool m_leftAlt = false;
    bool m_rightAlt = false; // the right Alt key is down
    bool m_altGr = false;    // ... and is AltGr
    bool m_keyboardJustTaken = false;
};

} // namespace platform::backend
