#pragma once
// Text on the clipboard as the controls cut, copy and paste it: CF_UNICODETEXT through the
// clipboard calls, with the window that copies as the clipboard's owner.

#include "platform/base/WinTypes.h"

#include <optional>
#include <string>

namespace platform::controls {

class TextClipboard {
public:
    // Replaces the clipboard's contents with the text; false when the clipboard is busy.
    static bool Set(HWND owner, const std::wstring& text);
    // Empty when the clipboard holds no text.
    static std::optional<std::wstring> Get();
};

} // namespace platform::controls
