#pragma once
// Accelerator tables by handle, and matching a key message against one. A table is the
// program's list of (flags, key, command) entries; the first entry that matches wins.

#include "platform/user/MenuTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform::user {

class AcceleratorTable {
public:
    std::vector<ACCEL> entries;

    // The entry a key message stands for with the modifiers held now; null when none does.
    const ACCEL* Match(const MSG& msg) const;

    // The table of a handle; null (ERROR_INVALID_HANDLE) for a handle that names none.
    static AcceleratorTable* Find(HACCEL handle);
    static HACCEL Add(std::vector<ACCEL> entries);
    static bool Remove(HACCEL handle);
    // The entries of a resource: eight bytes each (flags, key, command, padding); 0x80 in the
    // flags marks the last.
    static std::vector<ACCEL> FromResource(std::span<const std::uint8_t> bytes);
};

} // namespace platform::user
