/*
 * Implements one key of the registry tree: its sub-keys, its values and the splitting of key
 * paths. Sub-keys sit in a vector sorted by upper-cased name and are found by binary search, so
 * case does not matter. Values stay in the order they were set, with a hash table of their
 * positions for lookup. Deleting a value only marks it; Compact later closes the gaps and rebuilds
 * the table, so a pointer to a value lasts only until the next change or call of Values().
 */
#include "platform/base/RegistryKey.h"

#include "platform/base/UpperCase.h"

#include <algorithm>

namespace platform {

RegistryKey::RegistryKey(std::wstring name, RegistryKey* parent, std::uint64_t serial)
    : m_name(std::move(name)), m_upperName(ToUpperInvariant(m_name)), m_parent(parent),
      m_serial(serial) {}

std::vector<std::unique_ptr<RegistryKey>>::const_iterator
RegistryKey::LowerBound(std::wstring_view upperName) const {
    return std::lower_bound(m_subKeys.begin(), m_subKeys.end(), upperName,
                            [](const std::unique_ptr<RegistryKey>& key, std::wstring_view name) {
                                return key->m_upperName < name;
                            });
}

RegistryKey* RegistryKey::FindSubKey(std::wstring_view name) const {
    const std::wstring upper = ToUpperInvariant(name);
    auto it = LowerBound(upper);
    if (it != m_subKeys.end() && (*it)->m_upperName == upper) {
        return it->get();
    }
    return nullptr;
}

RegistryKey& RegistryKey::AddSubKey(std::wstring name, std::uint64_t serial) {
    // Duplicates are not looked for, so the caller must know the name is new. Insertion moves only
    // the owning pointers; the addresses of existing keys stay valid.
    auto it = LowerBound(ToUpperInvariant(name));
    auto inserted =
        m_subKeys.insert(it, std::make_unique<RegistryKey>(std::move(name), this, serial));
    return **inserted;
}

std::unique_ptr<RegistryKey> RegistryKey::DetachSubKey(std::wstring_view name) {
    const std::wstring upper = ToUpperInvariant(name);
    auto it = LowerBound(upper);
    if (it == m_subKeys.end() || (*it)->m_upperName != upper) {
        return nullptr;
    }
    const auto index = it - m_subKeys.begin();
    std::unique_ptr<RegistryKey> key = std::move(m_subKeys[index]);
    m_subKeys.erase(m_subKeys.begin() + index);
    key->m_parent = nullptr;
    return key;
}

namespace {

// FNV-1a over the name's upper-cased characters: equal without regard to case, equal hash.
std::size_t NameHash(std::wstring_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : name) {
        hash ^= static_cast<std::uint32_t>(ToUpperInvariant(c));
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

} // namespace

std::size_t RegistryKey::SlotOf(std::wstring_view name) const {
    // The mask works because the table size is a power of two. An entry is 0 for a slot never
    // used, else the value's index plus one or the deleted mark, which is stepped over so that
    // names further along the chain are still found. The table must hold a 0 entry, or the search
    // might not end.
    const std::size_t mask = m_valueSlots.size() - 1;
    for (std::size_t slot = NameHash(name) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = m_valueSlots[slot];
        if (entry == 0 || (entry != kDeletedSlot && EqualsNoCase(m_values[entry - 1].name, name))) {
            return slot;
        }
    }
}

void RegistryKey::Compact() const {
    if (!m_deleted.empty()) {
        std::vector<bool> gone(m_values.size());
        for (std::uint32_t place : m_deleted) {
            gone[place] = true;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            if (!gone[i]) {
                if (kept != i) {
                    m_values[kept] = std::move(m_values[i]);
                }
                ++kept;
            }
        }
        m_values.resize(kept);
        m_deleted.clear();
    }
    // Leaves room for one more value at half load or less: 7 values need 2 * 8 = 16 slots and get
    // 16, 8 values need 18 and get 32.
    std::size_t size = 16;
    while (size < 2 * (m_values.size() + 1)) {
        size *= 2;
    }
    m_valueSlots.assign(size, 0);
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        m_valueSlots[SlotOf(m_values[i].name)] = static_cast<std::uint32_t>(i + 1);
    }
}

const std::vector<RegistryValue>& RegistryKey::Values() const {
    if (!m_deleted.empty()) {
        Compact();
    }
    return m_values;
}

const RegistryValue* RegistryKey::FindValue(std::wstring_view name) const {
    if (m_valueSlots.empty()) {
        return nullptr;
    }
    const std::uint32_t entry = m_valueSlots[SlotOf(name)];
    return entry == 0 ? nullptr : &m_values[entry - 1];
}

bool RegistryKey::SetValue(std::wstring_view name, DWORD type, std::vector<std::uint8_t> data) {
    // m_values still counts deleted entries, so their slots add to the load too. This must come
    // before `entry` is taken, because Compact rebuilds the table.
    if (2 * (m_values.size() + 1) > m_valueSlots.size()) {
        Compact();
    }
    std::uint32_t& entry = m_valueSlots[SlotOf(name)];
    if (entry != 0) {
        RegistryValue& value = m_values[entry - 1];
        value.type = type;
        value.data = std::move(data);
        return false;
    }
    m_values.push_back(RegistryValue{std::wstring(name), type, std::move(data)});
    entry = static_cast<std::uint32_t>(m_values.size());
    return true;
}

bool RegistryKey::DeleteValue(std::wstring_view name) {
    if (m_valueSlots.empty()) {
        return false;
    }
    std::uint32_t& entry = m_valueSlots[SlotOf(name)];
    if (entry == 0) {
        return false;
    }
    // The value keeps its place until Compact runs, so the positions held by other slots stay
    // right.
    m_deleted.push_back(entry - 1);
    RegistryValue& value = m_values[entry - 1];
    value.name.clear();
    value.data = {};
    entry = kDeletedSlot;
    return true;
}

RegistryKey::~RegistryKey() {
    // Descendants are moved to a list and destroyed one at a time with no sub-keys left, so a deep
    // tree does not recurse through destructors.
    std::vector<std::unique_ptr<RegistryKey>> doomed = std::move(m_subKeys);
    while (!doomed.empty()) {
        std::unique_ptr<RegistryKey> key = std::move(doomed.back());
        doomed.pop_back();
        for (auto& sub : key->m_subKeys) {
            doomed.push_back(std::move(sub));
        }
        key->m_subKeys.clear();
    }
}

std::size_t RegistryKey::Depth() const {
    std::size_t depth = 0;
    for (const RegistryKey* key = m_parent; key != nullptr; key = key->m_parent) {
        ++depth;
    }
    return depth;
}

LONG RegistryKey::SplitPath(std::wstring_view path, std::vector<std::wstring>& names) {
    names.clear();
    // One trailing backslash is accepted: "a\b\" gives a and b. A lone "\", a leading one or two
    // in a row give ERROR_BAD_PATHNAME; an empty path succeeds with no names. `names` is left
    // empty on every failure.
    if (!path.empty() && path.back() == L'\\') {
        path.remove_suffix(1);
        if (path.empty()) {
            return ERROR_BAD_PATHNAME;
        }
    }
    if (path.empty()) {
        return ERROR_SUCCESS;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find(L'\\', start);
        const std::wstring_view name = path.substr(
            start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
        if (name.empty()) {
            names.clear();
            return ERROR_BAD_PATHNAME;
        }
        if (name.size() > kMaxNameLength || name.find_first_of(L"\r\n") != name.npos) {
            names.clear();
            return ERROR_INVALID_PARAMETER;
        }
        names.emplace_back(name);
        if (end == std::wstring_view::npos) {
            return ERROR_SUCCESS;
        }
        start = end + 1;
    }
}

} // namespace platform
