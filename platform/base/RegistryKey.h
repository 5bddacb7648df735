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
    // Longest key name the registry accepts, in characters.
    static constexpr std::size_t kMaxNameLength = 255;

    RegistryKey(std::wstring name, RegistryKey* parent, std::uint64_t serial);

    const std::wstring& Name() const { return m_name; }
    RegistryKey* Parent() const { return m_parent; }
    // Unique for the life of the store: a key deleted and created again gets a new serial,
    // so a handle to the old key never reaches the new one.
    std::uint64_t Serial() const { return m_serial; }

    const std::vector<std::unique_ptr<RegistryKey>>& SubKeys() const { return m_subKeys; }
    RegistryKey* FindSubKey(std::wstring_view name) const;
    RegistryKey& AddSubKey(std::wstring name, std::uint64_t serial);
    std::unique_ptr<RegistryKey> DetachSubKey(std::wstring_view name);

    const std::vector<RegistryValue>& Values() const { return m_values; }
    const RegistryValue* FindValue(std::wstring_view name) const;
    void SetValue(std::wstring_view name, DWORD type, std::vector<std::uint8_t> data);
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
    std::vector<RegistryValue> m_values;
};

} // namespace platform
