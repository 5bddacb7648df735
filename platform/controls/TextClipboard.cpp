#include "platform/controls/TextClipboard.h"

#include "platform/user/Desktop.h"

namespace platform::controls {

void TextClipboard::Set(const std::wstring& text) {
    user::Desktop::Get().Display().SetClipboardText(text);
}

std::optional<std::wstring> TextClipboard::Get() {
    return user::Desktop::Get().Display().ClipboardText();
}

} // namespace platform::controls
