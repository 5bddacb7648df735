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

const RegistryValue* RegistryKey::FindValue(std::wstring_view name) const {
    for (const RegistryValue& value : m_values) {
        if (EqualsNoCase(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

void RegistryKey::SetValue(std::wstring_view name, DWORD type, std::vector<std::uint8_t> data) {
    for (RegistryValue& value : m_values) {
        if (EqualsNoCase(value.name, name)) {
            value.type = type;
            value.data = std::move(data);
            return;
        }
    }
    m_values.push_back(RegistryValue{std::wstring(name), type, std::move(data)});
}

bool RegistryKey::DeleteValue(std::wstring_view name) {
    auto it = std::find_if(m_values.begin(), m_values.end(), [name](const RegistryValue& value) {
        return EqualsNoCase(value.name, name);
    });
    if (it == m_values.end()) {
        return false;
    }
    m_values.erase(it);
    return true;
}

RegistryKey::~RegistryKey() {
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
