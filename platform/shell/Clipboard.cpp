// The process's clipboard (see Clipboard.h).

#include "platform/shell/Clipboard.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/LastError.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Desktop.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <optional>
#include <string>
#include <vector>

namespace {

// The first registered name gets 0xC000, and the range has room for 0x4000 names.
constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

// There is at most one entry for a format: SetClipboardData overwrites a match in place, and
// GetClipboardData adds one only after Find has failed.
struct Entry {
    UINT format;
    HANDLE data;
    bool synthesized; // made from the other text format on request
};

struct State {
    std::vector<Entry> entries;
    std::vector<std::wstring> registered; // index + kFirstRegistered
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    bool hasOwner = false;                  // emptied by a window that may set data
    bool changed = false;                   // emptied during this opening
    std::optional<std::wstring> systemText; // what the display's clipboard held when we last looked
};

State& Clip() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* state = new State;
    return *state;
}

bool IsText(UINT format) {
    return format == CF_TEXT || format == CF_UNICODETEXT;
}

// The format picks the release call, because a bitmap is a GDI object and not a memory block. The
// entry itself stays in the list, so the caller must remove or overwrite it.
void Free(const Entry& entry) {
    if (!entry.data)
        return;
    if (entry.format == CF_BITMAP)
        DeleteObject(entry.data);
    else
        GlobalFree(entry.data);
}

void FreeAll(State& state) {
    for (const Entry& entry : state.entries)
        Free(entry);
    state.entries.clear();
}

// The pointer leads into the vector and is good only until an entry is added or removed.
Entry* Find(State& state, UINT format) {
    auto it = std::find_if(state.entries.begin(), state.entries.end(),
                           [format](const Entry& e) { return e.format == format; });
    return it == state.entries.end() ? nullptr : &*it;
}

HGLOBAL BlockOf(const void* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// The extra unit takes in the terminator behind c_str(): L"ab" becomes a block of three units.
HGLOBAL WideBlock(const std::wstring& text) {
    return BlockOf(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

// The text of a text entry, up to its first terminator or the end of the block.
std::optional<std::wstring> TextOf(const Entry& entry) {
    // A size of zero skips the lock and gives no text at all, which callers tell apart from the
    // empty string of a block that begins with a terminator.
    const SIZE_T size = GlobalSize(entry.data);
    const void* bytes = size ? GlobalLock(entry.data) : nullptr;
    if (!bytes)
        return std::nullopt;
    std::wstring text;
    if (entry.format == CF_UNICODETEXT) {
        const auto* units = static_cast<const wchar_t*>(bytes);
        // The block size is in bytes but wcsnlen counts units, hence the division. The bound keeps
        // the scan inside a block that has no terminator.
        text.assign(units, wcsnlen(units, size / sizeof(wchar_t)));
    } else {
        const auto* chars = static_cast<const char*>(bytes);
        text = platform::Utf8ToWide(std::string_view(chars, strnlen(chars, size)));
    }
    GlobalUnlock(entry.data);
    return text;
}

// Synthesized entries are passed over, so text is derived only from what was really set.
// CF_UNICODETEXT is tried first and wins when a program set both formats.
std::optional<std::wstring> HeldText(State& state) {
    for (UINT format : {CF_UNICODETEXT, CF_TEXT})
        if (Entry* entry = Find(state, format); entry && !entry->synthesized && entry->data)
            return TextOf(*entry);
    return std::nullopt;
}

platform::backend::DisplayBackend* Display() {
    return platform::user::Desktop::Exists() ? &platform::user::Desktop::Get().Display() : nullptr;
}

// Text another program put on the display's clipboard since we last looked replaces ours:
// that program owns the clipboard now.
void TakeSystemText(State& state) {
    platform::backend::DisplayBackend* display = Display();
    // While the clipboard is open its entries must stay put, since a caller may hold handles from
    // GetClipboardData.
    if (!display || state.open)
        return;
    std::optional<std::wstring> text = display->ClipboardText();
    // Text equal to the last seen is either our own, recorded by GiveSystemText, or already taken.
    // Taking it again would throw away the other formats and the owner.
    if (!text || text == state.systemText)
        return;
    state.systemText = text;
    HGLOBAL block = WideBlock(*text);
    if (!block)
        return;
    // The old contents go only after the new block exists, so a failed allocation leaves them in
    // place.
    FreeAll(state);
    state.owner = nullptr;
    state.hasOwner = false;
    state.entries.push_back({CF_UNICODETEXT, block, false});
}

void GiveSystemText(State& state) {
    platform::backend::DisplayBackend* display = Display();
    if (!display)
        return;
    // Contents without text, such as a lone bitmap, send an empty string, so that older text on
    // the display does not outlive them. Recording what was sent keeps the next look from taking
    // it for another program's.
    std::wstring text = HeldText(state).value_or(std::wstring());
    display->SetClipboardText(text);
    state.systemText = text;
}

} // namespace

BOOL OpenClipboard(HWND hWndNewOwner) {
    State& state = Clip();
    if (state.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // This has to come before open is set, because TakeSystemText does nothing while the clipboard
    // is open.
    TakeSystemText(state);
    state.open = true;
    state.opener = hWndNewOwner;
    state.changed = false;
    return TRUE;
}

BOOL CloseClipboard() {
    State& state = Clip();
    if (!state.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    state.open = false;
    // Changes reach the display once for each opening, however many formats were set. An opening
    // that only read leaves the display alone.
    if (state.changed)
        GiveSystemText(state);
    state.changed = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    State& state = Clip();
    if (!state.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    FreeAll(state);
    state.owner = state.opener;
    state.hasOwner = state.opener != nullptr;
    state.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
    State& state = Clip();
    if (!state.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    // The hasOwner test is needed besides the comparison: after text was taken from the display
    // the owner is null, and a null opener would match it. On failure the handle still belongs to
    // the caller.
    if (!state.hasOwner || state.owner != state.opener || uFormat == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // A counterpart made from the old text would now be stale. Dropping it lets the next request
    // derive it from the new text; a counterpart the program set itself stays.
    if (IsText(uFormat)) {
        const UINT other = uFormat == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
        std::erase_if(state.entries, [&](const Entry& e) {
            if (e.format == other && e.synthesized) {
                Free(e);
                return true;
            }
            return false;
        });
    }
    if (Entry* entry = Find(state, uFormat)) {
        // Setting the same handle again must not free it, as the entry goes on using it.
        if (entry->data != hMem)
            Free(*entry);
        entry->data = hMem;
        // The format may have been made on request before; from now on it counts as a source for
        // HeldText.
        entry->synthesized = false;
    } else {
        state.entries.push_back({uFormat, hMem, false});
    }
    state.changed = true;
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
    State& state = Clip();
    if (!state.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (Entry* entry = Find(state, uFormat))
        return entry->data;
    if (!IsText(uFormat))
        return nullptr;
    std::optional<std::wstring> text = HeldText(state);
    if (!text)
        return nullptr;
    HGLOBAL block = nullptr;
    if (uFormat == CF_UNICODETEXT) {
        block = WideBlock(*text);
    } else {
        const std::string bytes = platform::WideToUtf8(*text);
        block = BlockOf(bytes.c_str(), bytes.size() + 1);
    }
    // Keeping the made block gives it an owner that frees it, and a second request returns the
    // same handle. It does not set changed, since reading alters nothing the display should see.
    if (block)
        state.entries.push_back({uFormat, block, true});
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    State& state = Clip();
    TakeSystemText(state);
    if (Find(state, format))
        return TRUE;
    return IsText(format) && HeldText(state) ? TRUE : FALSE;
}

UINT EnumClipboardFormats(UINT format) {
    State& state = Clip();
    if (!state.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return 0;
    }
    std::vector<UINT> formats;
    for (const Entry& entry : state.entries)
        formats.push_back(entry.format);
    // The missing text format goes last, which is also where GetClipboardData would append it, so
    // reading during an enumeration keeps the order. With CF_BITMAP and CF_TEXT set, the answers
    // are 2, 1, 13 and then 0.
    if (HeldText(state))
        for (UINT text : {CF_UNICODETEXT, CF_TEXT})
            if (std::find(formats.begin(), formats.end(), text) == formats.end())
                formats.push_back(text);
    SetLastError(ERROR_SUCCESS);
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    // An unknown format ends the enumeration just as the last one does.
    auto it = std::find(formats.begin(), formats.end(), format);
    return it == formats.end() || it + 1 == formats.end() ? 0 : *(it + 1);
}

int CountClipboardFormats() {
    State& state = Clip();
    TakeSystemText(state);
    int count = static_cast<int>(state.entries.size());
    // Counts the text format that could be made, to agree with EnumClipboardFormats: CF_TEXT and
    // CF_BITMAP alone give 3.
    if (HeldText(state))
        for (UINT text : {CF_UNICODETEXT, CF_TEXT})
            if (!Find(state, text))
                ++count;
    return count;
}

UINT RegisterClipboardFormatW(LPCWSTR lpszFormat) {
    if (!lpszFormat || !*lpszFormat) {
        SetLastError(ERROR_INVALID_CLIPBOARD_FORMAT_NAME);
        return 0;
    }
    auto lower = [](std::wstring text) {
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(std::towlower(c));
        return text;
    };
    State& state = Clip();
    const std::wstring key = lower(lpszFormat);
    // Names are compared in lower case but stored as first given, and that spelling is what
    // GetClipboardFormatNameW returns.
    for (std::size_t i = 0; i < state.registered.size(); ++i)
        if (lower(state.registered[i]) == key)
            return static_cast<UINT>(kFirstRegistered + i);
    // With 0x4000 names held the sum is 0x10000, past the last id, so the next new name is
    // refused.
    if (kFirstRegistered + state.registered.size() > kLastRegistered) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    state.registered.emplace_back(lpszFormat);
    return static_cast<UINT>(kFirstRegistered + state.registered.size() - 1);
}

int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount) {
    State& state = Clip();
    if (format < kFirstRegistered || format - kFirstRegistered >= state.registered.size() ||
        !lpszFormatName || cchMaxCount <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring& name = state.registered[format - kFirstRegistered];
    // One place is kept for the terminator: a buffer of 4 takes three characters of a longer name
    // and the answer is 3.
    const std::size_t count = std::min<std::size_t>(name.size(), cchMaxCount - 1);
    std::wmemcpy(lpszFormatName, name.c_str(), count);
    lpszFormatName[count] = L'\0';
    return static_cast<int>(count);
}

HWND GetClipboardOwner() {
    return Clip().owner;
}

HWND GetOpenClipboardWindow() {
    const State& state = Clip();
    // CloseClipboard leaves opener as it was, so the open flag has to decide. Null can also mean
    // that it was opened without a window.
    return state.open ? state.opener : nullptr;
}

void platform::shell::ResetClipboard() {
    State& state = Clip();
    // The handles must be freed first, because the assignment below only drops the entries. It
    // also forgets systemText, so the display's text counts as new at the next look.
    FreeAll(state);
    state = State();
}
