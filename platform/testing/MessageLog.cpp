/*
 * Answers questions about the recorded messages by scanning the whole log from oldest to newest,
 * so results keep arrival order and repeated messages stay repeated.
 */
#include "platform/testing/MessageLog.h"

#include <algorithm>

namespace platform::testing {

std::vector<UINT> MessageLog::Messages(HWND hwnd, std::initializer_list<UINT> only) const {
    std::vector<UINT> result;
    for (const LoggedMessage& entry : m_entries) {
        if (hwnd && entry.hwnd != hwnd)
            continue;
        if (only.size() && std::find(only.begin(), only.end(), entry.message) == only.end())
            continue;
        result.push_back(entry.message);
    }
    return result;
}

std::vector<LoggedMessage> MessageLog::Find(UINT message, HWND hwnd) const {
    std::vector<LoggedMessage> result;
    for (const LoggedMessage& entry : m_entries) {
        if (entry.message == message && (!hwnd || entry.hwnd == hwnd))
            result.push_back(entry);
    }
    return result;
}

int MessageLog::Count(UINT message, HWND hwnd) const {
    // Counts by building the list of copies in Find, so a null window counts the message across
    // all windows.
    return static_cast<int>(Find(message, hwnd).size());
}

} // namespace platform::testing
