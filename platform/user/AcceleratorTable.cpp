/*
 * Keeps the accelerator tables in one map keyed by generated handles, and matches key messages
 * against a table's entries. Add moves the entries into a table the map owns, and Find lends a
 * pointer that is good until Remove. Remove goes through Find, so an unknown handle sets the last
 * error there too. FromResource only decodes bytes; its result has to be given to Add to get a
 * handle.
 */
#include "platform/user/AcceleratorTable.h"

#include "platform/base/LastError.h"
#include "platform/base/TemplateReader.h"
#include "platform/user/User.h"

#include <map>
#include <memory>

namespace platform::user {

namespace {

struct Store {
    std::map<HACCEL, std::unique_ptr<AcceleratorTable>> tables;
    ULONG_PTR next = 0x20000;
};

Store& Tables() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* store = new Store;
    return *store;
}

constexpr WORD kLastEntry = 0x80;
// The bits kept from a resource entry. The end marker is not among them: flags 0x91 are stored as
// 0x11.
constexpr BYTE kEntryFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

bool IsDown(int vk) {
    // The high bit of the key state means the key is held; the low bit is only its toggle state.
    return (GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

const ACCEL* AcceleratorTable::Match(const MSG& msg) const {
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (!keyDown && !character)
        return nullptr;
    const bool shift = IsDown(VK_SHIFT);
    const bool control = IsDown(VK_CONTROL);
    const bool alt = IsDown(VK_MENU);
    for (const ACCEL& entry : entries) {
        if (entry.fVirt & FVIRTKEY) {
            // A virtual key needs exactly the modifiers the entry names.
            if (keyDown && entry.key == msg.wParam && shift == ((entry.fVirt & FSHIFT) != 0) &&
                control == ((entry.fVirt & FCONTROL) != 0) && alt == ((entry.fVirt & FALT) != 0))
                return &entry;
        } else if (character && entry.key == msg.wParam &&
                   (msg.message == WM_SYSCHAR) == ((entry.fVirt & FALT) != 0)) {
            // A character entry already carries Shift and Ctrl in the character itself.
            return &entry;
        }
    }
    return nullptr;
}

AcceleratorTable* AcceleratorTable::Find(HACCEL handle) {
    auto& tables = Tables().tables;
    auto it = tables.find(handle);
    if (it == tables.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

HACCEL AcceleratorTable::Add(std::vector<ACCEL> entries) {
    Store& store = Tables();
    const auto handle = reinterpret_cast<HACCEL>(store.next);
    // The counter only goes up (0x20000, 0x20004, ...), so a removed handle does not come to name
    // a later table.
    store.next += 4;
    auto table = std::make_unique<AcceleratorTable>();
    table->entries = std::move(entries);
    store.tables.emplace(handle, std::move(table));
    return handle;
}

bool AcceleratorTable::Remove(HACCEL handle) {
    if (!Find(handle))
        return false;
    Tables().tables.erase(handle);
    return true;
}

std::vector<ACCEL> AcceleratorTable::FromResource(std::span<const std::uint8_t> bytes) {
    std::vector<ACCEL> entries;
    TemplateReader reader(bytes);
    // A partial entry at the end is left unread: 20 bytes without an end marker give two entries.
    while (reader.Remaining() >= 8) {
        const WORD flags = reader.Word();
        ACCEL entry{};
        entry.fVirt = static_cast<BYTE>(flags & kEntryFlags);
        entry.key = reader.Word();
        entry.cmd = reader.Word();
        reader.Word();
        entries.push_back(entry);
        if (flags & kLastEntry)
            break;
    }
    return entries;
}

} // namespace platform::user
