#pragma once
// One key of the registry tree: its sub-keys in the order enumeration reports them (names
// compared without regard to case) and its values in the order they were first set.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegistryValue {
    std::wstring name; // empty: the key's default value
    DWORD type = 0;
    std::vector<std::uint8_t> data; // as stored: the string types in UTF-16LE
};

class RegistryKey {
public:
    // The registry's documented limits: a key name in characters, the levels of keys below a
    // root, a value name in characters and a value's data in bytes (as kept, so strings count
    // their UTF-16 bytes).
    static constexpr std::size_t kMaxNameLength = 255;
    static constexpr std::size_t kMaxDepth = 512;
    static constexpr std::size_t kMaxValueNameLength = 16383;
    static constexpr std::size_t kMaxValueSize = 1024 * 1024;

    RegistryKey(std::wstring name, RegistryKey* parent, std::uint64_t serial);
    // Frees the keys below without recursion, however deep the tree.
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    const std::wstring& Name() const { return m_name; }
    RegistryKey* Parent() const { return m_parent; }
    // Levels below the root: 0 for a root, 1 for its sub-keys.
    std::size_t Depth() const;
    // Unique for the life of the store: a key deleted and created again gets a new serial,
    // so a handle to the old key never reaches the new one.
    std::uint64_t Serial() const { return m_serial; }

    const std::vector<std::unique_ptr<RegistryKey>>& SubKeys() const { return m_subKeys; }
    RegistryKey* FindSubKey(std::wstring_view name) const;
    RegistryKey& AddSubKey(std::wstring name, std::uint64_t serial);
    std::unique_ptr<RegistryKey> DetachSubKey(std::wstring_view name);

    const std::vector<RegistryValue>& Values() const;
    const RegistryValue* FindValue(std::wstring_view name) const;
    // True when the value is new, false when one of that name was replaced.
    bool SetValue(std::wstring_view name, DWORD type, std::vector<std::uint8_t> data);
    bool DeleteValue(std::wstring_view name);

    // Splits "A\B\C" into its names. One trailing backslash is ignored; an empty name
    // elsewhere is ERROR_BAD_PATHNAME, a name longer than kMaxNameLength
    // ERROR_INVALID_PARAMETER, and so is a name with a line break, which the registry file
    // could not keep. An empty path gives no names.
    static LONG SplitPath(std::wstring_view path, std::vector<std::wstring>& names);

private:
    std::vector<std::unique_ptr<RegistryKey>>::const_iterator
    LowerBound(std::wstring_view upperName) const;

    std::wstring m_name;
    std::wstring m_upperName;
    RegistryKey* m_parent;
    std::uint64_t m_serial;
    std::vector<std::unique_ptr<RegistryKey>> m_subKeys; // sorted by upper-cased name
    // The slot of m_valueSlots that holds the value of this name, or the empty slot where it
    // would go.
    std::size_t SlotOf(std::wstring_view name) const;
    // Drops the deleted values from m_values and indexes the rest anew.
    void Compact() const;

    // Each value's place in m_values (plus one; 0 is an empty slot, kDeletedSlot a deleted
    // value's), found by a hash of its upper-cased name with linear probing, so that setting,
    // finding and deleting a value take the same time however many values the key holds. At
    // most half full, counting the deleted values still in m_values; a power of two long.
    static constexpr std::uint32_t kDeletedSlot = 0xFFFFFFFF;
    mutable std::vector<RegistryValue> m_values;
    mutable std::vector<std::uint32_t> m_valueSlots;
    // Places in m_values of deleted values, which go at the next Compact: a value deleted in
    // place would move every value after it.
    mutable std::vector<std::uint32_t> m_deleted;
};

} // namespace platform
