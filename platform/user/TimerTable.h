#pragma once
// Timers on the process clock. A timer is due `period` milliseconds (at least 10) after it
// was set or last fired; a due timer gives one WM_TIMER however late it is. Setting the same
// window and id again replaces the timer, procedure included, and starts its period anew.
// Internal timers (caret blink, hover) run a function instead of giving a message.

#include "platform/user/UserTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform::user {

class TimerTable {
public:
    static constexpr UINT kMinimumPeriod = 10;

    // 0 when the window is not valid; otherwise the timer's id (a new one for hwnd null and
    // an id that names no timer of the thread).
    UINT_PTR Set(HWND hwnd, UINT_PTR id, UINT period, TIMERPROC proc);
    bool Kill(HWND hwnd, UINT_PTR id);
    void KillWindow(HWND hwnd);
    bool Exists(HWND hwnd, UINT_PTR id, TIMERPROC proc) const;

    // An internal timer; the function runs each time it falls due.
    int SetInternal(UINT period, std::function<void()> fire);
    void KillInternal(int cookie);

    // The earliest due timer whose window passes `accept`, as a WM_TIMER message; with
    // `remove` the timer's next period starts now. Internal timers that are due run first.
    std::optional<MSG> TakeDue(const std::function<bool(HWND)>& accept, bool remove);
    // Milliseconds until the next timer falls due (0 when one is due); empty without timers.
    std::optional<std::uint64_t> TimeToNext() const;
    bool Empty() const { return m_timers.empty(); }

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        UINT period;
        TIMERPROC proc;
        std::uint64_t due;
        std::uint64_t sequence; // ties at one due time go in the order the timers were set
        std::function<void()> internal;
        int cookie = 0;
    };
    void RunDueInternal();
    static std::uint64_t Now();

    std::vector<Timer> m_timers;
    std::uint64_t m_sequence = 0;
    UINT_PTR m_nextThreadId = 1;
    int m_nextCookie = 1;
};

} // namespace platform::user
