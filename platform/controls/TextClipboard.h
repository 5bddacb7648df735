#pragma once
// The clipboard text the controls cut, copy and paste. The clipboard calls of the window
// system (OpenClipboard, SetClipboardData with CF_UNICODETEXT) do not exist yet; until they
// do, the controls keep their text here: on the display back end of the current desktop,
// which the SDL back end shares with the system clipboard and a test's headless desktop
// keeps for itself.

#include <optional>
#include <string>

namespace platform::controls {

class TextClipboard {
public:
    static void Set(const std::wstring& text);
    // Empty when the clipboard holds no text.
    static std::optional<std::wstring> Get();
};

} // namespace platform::controls
