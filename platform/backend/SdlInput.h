#pragma once
// The keyboard of an SDL display as the window system's input. Virtual keys come from the key
// symbols of the keyboard's layout (a German Z key is 'Z'); typed characters come from SDL's
// text input, each once, so what is typed is what the layout prints on the key.

#include "platform/backend/DisplayBackend.h"

#include <SDL2/SDL_events.h>

#include <optional>
#include <vector>

namespace platform::backend {

class SdlInput {
public:
    // Every event of the display, before it is translated. SDL tells the modifier keys that
    // are already down when a window of ours takes the keyboard as presses of its own making,
    // straight after the focus event and before the next event of the window system.
    void Observe(const SDL_Event& event);
    // A key pressed or released; nothing for a key the window system has no virtual key for.
    // A modifier SDL found down on taking the keyboard comes as held rather than pressed.
    std::optional<InputEvent> Key(const SDL_KeyboardEvent& key);
    // Typed text, one Character event for each character. Nothing while the left Alt key is
    // down: Alt with a letter chooses a menu by its mnemonic, which the key itself gives.
    void Text(const char* utf8, std::vector<InputEvent>& events) const;

private:
    bool m_leftAlt = false;
    bool m_keyboardJustTaken = false;
};

} // namespace platform::backend
