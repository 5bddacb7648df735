/*
 * Puts text on the clipboard and reads it back through global memory blocks, closing the clipboard
 * again on every path after a successful open.
 */
#include "platform/controls/TextClipboard.h"

#include "platform/base/GlobalMemory.h"
#include "platform/shell/Clipboard.h"

#include <cstring>
#include <cwchar>

namespace platform::controls {

bool TextClipboard::Set(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    // Counts the terminating null, which CF_UNICODETEXT requires.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block) {
        std::memcpy(GlobalLock(block), text.c_str(), bytes);
        GlobalUnlock(block);
        // Once accepted, the block belongs to the system; only a refused one is freed here.
        if (!SetClipboardData(CF_UNICODETEXT, block))
            GlobalFree(block);
    }
    CloseClipboard();
    return block != nullptr;
}

std::optional<std::wstring> TextClipboard::Get() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        const auto* units = static_cast<const wchar_t*>(GlobalLock(block));
        // The block's size bounds the search, in case the text has no terminator.
        if (units)
            text = std::wstring(units, wcsnlen(units, GlobalSize(block) / sizeof(wchar_t)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

} // namespace platform::controls
