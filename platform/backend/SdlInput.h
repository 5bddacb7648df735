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
    // A key pressed or released; nothing for a key the window system has no virtual key for.
    std::optional<InputEvent> Key(const SDL_KeyboardEvent& key);
    // Typed text, one Character event for each character. Nothing while the left Alt key is
    // down: Alt with a letter chooses a menu by its mnemonic, which the key itself gives.
    void Text(const char* utf8, std::vector<InputEvent>& events) const;

private:
    bool m_leftAlt = false;
};

} // namespace platform::backend
