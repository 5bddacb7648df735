/*
 * Answers the Win32 resource calls from the tables registered with the process. FindResourceW
 * turns a type and name into a handle, which LoadResource and SizeofResource turn back into the
 * entry's bytes and size; LockResource passes the pointer through. LoadStringW searches the tables
 * itself, and GetResourceBytes skips the handles. Except in GetResourceBytes, failures are
 * reported through SetLastError.
 */
#include "platform/base/Resources.h"

#include "platform/base/LastError.h"
#include "platform/base/ResourceTable.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/UpperCase.h"

#include <algorithm>
#include <cwchar>
#include <string>

using platform::ResourceEntry;

namespace {

// A resource type or name as FindResource takes it: a number or a name.
struct ResourceKey {
    // Selects the field that counts: `name` when true, `id` when false. `name` is a view of the
    // caller's string, so a key must not outlive it.
    bool named = false;
    WORD id = 0;
    std::wstring_view name;
};

ResourceKey KeyOf(LPCWSTR value) {
    ResourceKey key;
    // Must come before the string is looked at: a small number is passed in place of a pointer,
    // and reading through it would crash.
    if (IS_INTRESOURCE(value)) {
        key.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(value));
        return key;
    }
    const std::wstring_view text = value;
    // "#123" stands for the number 123.
    if (text.size() > 1 && text.size() <= 6 && text[0] == L'#' &&
        std::all_of(text.begin() + 1, text.end(),
                    [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        // wcstoul stops at the terminator, which is there because the view covers a whole
        // null-terminated string.
        const unsigned long number = std::wcstoul(text.data() + 1, nullptr, 10);
        // Five digits can exceed a WORD: "#65535" becomes a number, while "#65536" is looked up as
        // a name.
        if (number <= 0xFFFF) {
            key.id = static_cast<WORD>(number);
            return key;
        }
    }
    key.named = true;
    key.name = text;
    return key;
}

// A name and a number do not match each other: an entry whose name is null can be found by number
// only.
bool Matches(const wchar_t* entryName, WORD entryId, const ResourceKey& key) {
    if (key.named) {
        return entryName != nullptr && platform::EqualsNoCase(entryName, key.name);
    }
    return entryName == nullptr && entryId == key.id;
}

bool IsProgramModule(HMODULE module) {
    return module == nullptr || module == platform::ProgramInstance();
}

// The first entry of that type and name over every registered table. `typeSeen` tells a
// missing type from a missing name.
const ResourceEntry* FindEntry(const ResourceKey& type, const ResourceKey& name, bool& typeSeen) {
    typeSeen = false;
    for (const platform::ResourceTable* table : platform::RegisteredResourceTables()) {
        for (std::size_t i = 0; i < table->count; ++i) {
            const ResourceEntry& entry = table->entries[i];
            if (!Matches(entry.typeName, entry.typeId, type)) {
                continue;
            }
            // Set before the name is compared, so a type whose entries all have other names still
            // counts as seen.
            typeSeen = true;
            if (Matches(entry.name, entry.nameId, name)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

const ResourceEntry* FindEntry(LPCWSTR type, LPCWSTR name, LONG& error) {
    // The number 0 passed as a resource id is a null pointer too, so it is refused here.
    if (type == nullptr || name == nullptr) {
        error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    bool typeSeen = false;
    const ResourceEntry* entry = FindEntry(KeyOf(type), KeyOf(name), typeSeen);
    error = entry != nullptr ? ERROR_SUCCESS
            : typeSeen       ? ERROR_RESOURCE_NOT_FOUND
                             : ERROR_RESOURCE_TYPE_NOT_FOUND;
    return entry;
}

// String `index` of a string-table block: sixteen counted UTF-16 strings, one after the
// other. Empty when the block is too short to hold it.
std::wstring StringOfBlock(const ResourceEntry& block, unsigned index) {
    // Each string is a two-byte little-endian count of UTF-16 units, then the units without a
    // terminator. For the bytes 02 00 41 00 42 00 the count is 2, the text takes four bytes, and
    // the next string starts at offset 6. The loop ends even for a large index, since each round
    // moves on by at least two bytes and both reads are checked against the size.
    std::size_t offset = 0;
    for (unsigned i = 0;; ++i) {
        if (offset + 2 > block.size) {
            return {};
        }
        const std::size_t length = block.data[offset] | (block.data[offset + 1] << 8);
        offset += 2;
        if (offset + length * 2 > block.size) {
            return {};
        }
        if (i == index) {
            return platform::Utf16LEToWide(block.data + offset, length * 2);
        }
        offset += length * 2;
    }
}

} // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    if (!IsProgramModule(module)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    LONG error = ERROR_SUCCESS;
    // The API takes the name before the type; FindEntry takes the type first.
    const ResourceEntry* entry = FindEntry(type, name, error);
    if (entry == nullptr) {
        SetLastError(error);
        return nullptr;
    }
    return platform::ResourceHandleOf(*entry);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    const ResourceEntry* entry = platform::ResourceEntryOf(resource);
    if (!IsProgramModule(module) || entry == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Points straight into the table, so nothing is allocated and there is nothing to free. The
    // cast only suits the API's type; the bytes are constant and must not be written.
    return const_cast<std::uint8_t*>(entry->data);
}

// LoadResource already returns the address of the bytes, so there is nothing left to do.
void* LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    const ResourceEntry* entry = platform::ResourceEntryOf(resource);
    if (!IsProgramModule(module) || entry == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return entry->size;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferLength) {
    if (buffer == nullptr || bufferLength < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Leaves an empty string in the buffer. With a length of 0 the buffer stands for a pointer, so
    // it is left untouched.
    auto fail = [&](LONG error) {
        if (bufferLength > 0) {
            buffer[0] = L'\0';
        }
        SetLastError(error);
        return 0;
    };
    if (!IsProgramModule(instance)) {
        return fail(ERROR_RESOURCE_DATA_NOT_FOUND);
    }
    if (id > 0xFFFF) {
        return fail(ERROR_RESOURCE_NOT_FOUND);
    }
    // Strings live in blocks of sixteen: block id / 16 + 1 holds string id at id % 16. Every
    // table's block is searched, so tables that share a block each keep their own strings.
    const WORD blockId = static_cast<WORD>((id >> 4) + 1);
    // String 100 is in block 7 (100 / 16 + 1) at index 4. The largest id, 0xFFFF, gives block
    // 4096, which fits a WORD.
    const unsigned index = id & 15;
    for (const platform::ResourceTable* table : platform::RegisteredResourceTables()) {
        for (std::size_t i = 0; i < table->count; ++i) {
            const ResourceEntry& block = table->entries[i];
            if (block.typeName != nullptr || block.typeId != 6 || block.name != nullptr ||
                block.nameId != blockId) {
                continue;
            }
            std::wstring text = StringOfBlock(block, index);
            // An empty slot looks the same as a missing string, so the search goes on to later
            // entries and tables.
            if (text.empty()) {
                continue;
            }
            // Here `buffer` is really the address of a pointer, which receives the text in place
            // of a copy. The text is kept per block and index, so repeated calls give the same
            // pointer, good until the table is unregistered.
            if (bufferLength == 0) {
                const std::wstring& kept =
                    platform::KeptResourceText(block, index, std::move(text));
                *reinterpret_cast<const wchar_t**>(buffer) = kept.data();
                return static_cast<int>(kept.size());
            }
            // Room is kept for the terminator: five characters into a buffer of four copies three
            // and returns 3. A buffer of one gets just the terminator and returns 0.
            const std::size_t length =
                std::min(text.size(), static_cast<std::size_t>(bufferLength - 1));
            std::wmemcpy(buffer, text.data(), length);
            buffer[length] = L'\0';
            return static_cast<int>(length);
        }
    }
    return fail(ERROR_RESOURCE_NOT_FOUND);
}

namespace platform {

// A fixed, non-null value that the functions here compare but do not read through.
HINSTANCE ProgramInstance() {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
}

// The span borrows the table's bytes. A missing resource gives an empty span, and the reason is
// dropped without touching the last error.
std::span<const std::uint8_t> GetResourceBytes(LPCWSTR type, LPCWSTR name) {
    LONG error = ERROR_SUCCESS;
    const ResourceEntry* entry = FindEntry(type, name, error);
    if (entry == nullptr) {
        return {};
    }
    return {entry->data, entry->size};
}

} // namespace platform
