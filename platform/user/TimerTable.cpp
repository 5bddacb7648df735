/*
 * Keeps program timers and internal timers in one vector and turns due ones into WM_TIMER messages
 * or function calls. An entry with a function in `internal` is an internal timer, found by cookie;
 * the others are found by window and id. TakeDue first runs the due internal functions, then picks
 * one program timer, so callers must look regularly for either kind to fire.
 */
#include "platform/user/TimerTable.h"

#include "platform/base/ProcessClock.h"

#include <algorithm>

namespace platform::user {

std::uint64_t TimerTable::Now() {
    return ProcessClock::Instance().TickMs();
}

UINT_PTR TimerTable::Set(HWND hwnd, UINT_PTR id, UINT period, TIMERPROC proc) {
    period = std::max(period, kMinimumPeriod);
    if (!hwnd) {
        // Thread timers: a known id is replaced, anything else gets a fresh id.
        auto known = std::find_if(m_timers.begin(), m_timers.end(), [id](const Timer& t) {
            return !t.hwnd && !t.internal && t.id == id;
        });
        // The first fresh id is 0x7FFF + 1 = 0x8000. An unknown id passed by the caller is
        // dropped, so the caller must keep the returned one.
        if (id == 0 || known == m_timers.end())
            id = 0x7FFF + m_nextThreadId++;
    }
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [hwnd, id](const Timer& t) {
        return !t.internal && t.hwnd == hwnd && t.id == id;
    });
    // A replaced timer also takes a new sequence number, so it goes behind others due at the same
    // time.
    Timer timer{hwnd, id, period, proc, Now() + period, ++m_sequence, {}, 0};
    if (it != m_timers.end())
        *it = std::move(timer);
    else
        m_timers.push_back(std::move(timer));
    // Zero would read as failure, so a window timer with id 0 reports 1. The entry itself keeps id
    // 0, and Kill must be given that.
    return hwnd && id == 0 ? 1 : id;
}

bool TimerTable::Kill(HWND hwnd, UINT_PTR id) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [hwnd, id](const Timer& t) {
        return !t.internal && t.hwnd == hwnd && t.id == id;
    });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

void TimerTable::KillWindow(HWND hwnd) {
    // Internal timers also have a null window; the extra test keeps them when hwnd is null.
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [hwnd](const Timer& t) { return !t.internal && t.hwnd == hwnd; }),
                   m_timers.end());
}

bool TimerTable::Exists(HWND hwnd, UINT_PTR id, TIMERPROC proc) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return !t.internal && t.hwnd == hwnd && t.id == id && t.proc == proc;
    });
}

int TimerTable::SetInternal(UINT period, std::function<void()> fire) {
    period = std::max(period, kMinimumPeriod);
    const int cookie = m_nextCookie++;
    m_timers.push_back(
        Timer{nullptr, 0, period, nullptr, Now() + period, ++m_sequence, std::move(fire), cookie});
    return cookie;
}

void TimerTable::KillInternal(int cookie) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [cookie](const Timer& t) { return t.cookie == cookie; }),
                   m_timers.end());
}

void TimerTable::RunDueInternal() {
    // Each due internal timer runs once per look; what it does may change the table.
    const std::uint64_t now = Now();
    // Cookies are collected first because a function that sets or kills timers would invalidate
    // iterators into the vector. A timer killed by an earlier function is no longer found and is
    // skipped.
    std::vector<int> due;
    for (const Timer& t : m_timers) {
        if (t.internal && t.due <= now)
            due.push_back(t.cookie);
    }
    for (int cookie : due) {
        auto it = std::find_if(m_timers.begin(), m_timers.end(),
                               [cookie](const Timer& t) { return t.cookie == cookie; });
        if (it == m_timers.end())
            continue;
        // The due time moves before the call, so a nested look does not run the same function
        // again at once. The function is copied because it may kill its own timer while running.
        it->due = now + it->period;
        auto fire = it->internal;
        fire();
    }
}

std::optional<MSG> TimerTable::TakeDue(const std::function<bool(HWND)>& accept, bool remove) {
    RunDueInternal();
    const std::uint64_t now = Now();
    Timer* best = nullptr;
    // `accept` must not change the table, since the loop and `best` point into the vector.
    for (Timer& t : m_timers) {
        if (t.internal || t.due > now || !accept(t.hwnd))
            continue;
        if (!best || t.due < best->due || (t.due == best->due && t.sequence < best->sequence))
            best = &t;
    }
    if (!best)
        return std::nullopt;
    MSG msg{};
    msg.hwnd = best->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = best->id;
    msg.lParam = reinterpret_cast<LPARAM>(best->proc);
    msg.time = static_cast<DWORD>(now);
    // Missed periods are dropped: with period 10, a timer due at 1000 and taken at 1035 is next
    // due at 1045. Without `remove` it stays due and the next look can return it again.
    if (remove)
        best->due = now + best->period;
    return msg;
}

std::optional<std::uint64_t> TimerTable::TimeToNext() const {
    if (m_timers.empty())
        return std::nullopt;
    const std::uint64_t now = Now();
    // Internal timers count too, so a waiting loop wakes for them. A timer due at 1200 gives 50
    // when the clock reads 1150.
    std::uint64_t next = UINT64_MAX;
    for (const Timer& t : m_timers)
        next = std::min(next, t.due);
    return next <= now ? 0 : next - now;
}

} // namespace platform::user
