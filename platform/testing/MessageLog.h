#pragma once
// Messages as windows received them, in order, for tests to check sequences and parameters.

#include "platform/user/UserTypes.h"

#include <initializer_list>
#include <vector>

namespace platform::testing {

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageLog {
public:
    void Add(const LoggedMessage& entry) { m_entries.push_back(entry); }
    void Clear() { m_entries.clear(); }
    const std::vector<LoggedMessage>& Entries() const { return m_entries; }

    // The messages one window received (all windows for null), in order, keeping only those
    // of `only` when it is not empty.
    std::vector<UINT> Messages(HWND hwnd = nullptr, std::initializer_list<UINT> only = {}) const;
    // The entries of one message (for one window, or all for null).
    std::vector<LoggedMessage> Find(UINT message, HWND hwnd = nullptr) const;
    int Count(UINT message, HWND hwnd = nullptr) const;

private:
    std::vector<LoggedMessage> m_entries;
};

} // namespace platform::testing
