#pragma once
// The program's resources as the resource compiler emits them: tables of entries, each the
// compiled bytes of one resource, registered with the process at start-up. The compiler
// writes one table per resource script; tests may register tables of their own.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ResourceEntry {
    const wchar_t* typeName; // upper case; null when the type is a number
    WORD typeId;
    const wchar_t* name; // upper case; null when the name is a number
    WORD nameId;
    const std::uint8_t* data; // aligned to 4 bytes, as templates expect
    std::uint32_t size;
};

struct ResourceTable {
    const ResourceEntry* entries;
    std::size_t count;
};

// Adds a table to the program's resources for as long as it lives. Tables are searched in
// the order they were added; a type and name should appear in one table only.
class ResourceTableRegistration {
public:
    explicit ResourceTableRegistration(const ResourceTable& table);
    ~ResourceTableRegistration();
    ResourceTableRegistration(const ResourceTableRegistration&) = delete;
    ResourceTableRegistration& operator=(const ResourceTableRegistration&) = delete;

private:
    const ResourceTable* m_table;
};

const std::vector<const ResourceTable*>& RegisteredResourceTables();

// The handle of an entry of a registered table: the same one every time. A table's handles
// end with its registration and their values are never given out again.
HRSRC ResourceHandleOf(const ResourceEntry& entry);
const ResourceEntry* ResourceEntryOf(HRSRC handle);

// Wide text decoded from an entry, kept until the entry's table is unregistered, for the
// callers that are handed a pointer into the resource itself. `index` tells texts of one
// entry apart.
const std::wstring& KeptResourceText(const ResourceEntry& entry, std::size_t index,
                                     std::wstring text);

} // namespace platform
