/*
 * Keeps a stack of opened registry keys and sends value reads and writes to the innermost one.
 * Each open is relative to the current key, so opening A and then B reaches A\B. The root is not
 * pushed on the stack, so closing the keys leaves it open.
 */
#include "framework/RegistryKeyStack.h"

RegistryKeyStack::~RegistryKeyStack() {
    CloseAll();
}

void RegistryKeyStack::SetRoot(HKEY root) {
    CloseAll();
    m_root = root;
}

bool RegistryKeyStack::OpenKey(bool create, const wchar_t* subKeyPath) {
    // An empty path would make the registry hand back the current key itself, which would then be
    // stacked and closed twice.
    if (m_root == nullptr || subKeyPath == nullptr || *subKeyPath == L'\0')
        return false;
    HKEY key = nullptr;
    const LONG result = create ? RegCreateKeyW(GetCurrentKey(), subKeyPath, &key)
                               : RegOpenKeyW(GetCurrentKey(), subKeyPath, &key);
    if (result != ERROR_SUCCESS)
        return false;
    m_keys.push_back(key);
    return true;
}

void RegistryKeyStack::CloseKey() {
    if (m_keys.empty())
        return;
    RegCloseKey(m_keys.back());
    m_keys.pop_back();
}

void RegistryKeyStack::CloseAll() {
    while (!m_keys.empty())
        CloseKey();
}

LONG RegistryKeyStack::ReadValue(const wchar_t* name, DWORD& type, BYTE* buffer, DWORD& size) {
    return RegQueryValueExW(GetCurrentKey(), name, nullptr, &type, buffer, &size);
}

bool RegistryKeyStack::WriteValue(const wchar_t* name, DWORD type, const BYTE* data, DWORD size) {
    if (RegSetValueExW(GetCurrentKey(), name, 0, type, data, size) != ERROR_SUCCESS)
        return false;
    // Stays set after the keys are closed or the root changes.
    m_changed = true;
    return true;
}
