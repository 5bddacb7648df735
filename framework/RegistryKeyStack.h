#pragma once
// The application's stack of open registry keys below one root: reads and writes go to the
// innermost open key, or to the root when none is open. Destroying the stack closes them all.

#include "platform/base/Registry.h"
#include "platform/base/WinTypes.h"

#include <deque>

class RegistryKeyStack {
public:
    RegistryKeyStack() = default;
    RegistryKeyStack(const RegistryKeyStack&) = delete;
    RegistryKeyStack& operator=(const RegistryKeyStack&) = delete;
    ~RegistryKeyStack();

    // Closes every open key, then takes the new root.
    void SetRoot(HKEY root);
    // Opens (or creates) the path below the current key and makes it current; false, with the
    // stack unchanged, without a root or a path or when the key cannot be opened.
    bool OpenKey(bool create, const wchar_t* subKeyPath);
    void CloseKey();
    void CloseAll();
    // The platform's result code; nothing is written past `size` bytes of the buffer.
    LONG ReadValue(const wchar_t* name, DWORD& type, BYTE* buffer, DWORD& size);
    bool WriteValue(const wchar_t* name, DWORD type, const BYTE* data, DWORD size);

    HKEY GetCurrentKey() const { return m_keys.empty() ? m_root : m_keys.back(); }
    bool IsChanged() const { return m_changed; }

private:
    HKEY m_root = nullptr;
    std::deque<HKEY> m_keys;
    bool m_changed = false;
};
