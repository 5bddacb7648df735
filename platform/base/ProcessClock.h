#pragma once
// The process's one clock: tick counts, timers, double-click and hover delays and "today"
// all read it, so a test that switches it to virtual time controls every one of them.

#include "platform/base/WinTypes.h"

#include <atomic>
#include <cstdint>

namespace platform {

class ProcessClock {
public:
    static ProcessClock& Instance();

    // Milliseconds since the clock started; monotonic in both modes.
    std::uint64_t TickMs() const;
    // The local wall-clock time.
    SYSTEMTIME LocalTime() const;

    // From now on time stands still at `localNow` until Advance moves it.
    void UseVirtual(const SYSTEMTIME& localNow);
    void UseReal();
    bool IsVirtual() const { return m_virtual.load(std::memory_order_relaxed); }
    // Moves virtual time forward; ignored in real mode.
    void Advance(std::uint64_t ms);

private:
    ProcessClock();

    // Read on any thread (a workspace read ahead asks for today while the main thread's loop
    // moves virtual time on); each field is read whole, and none needs another in step.
    std::atomic<bool> m_virtual{false};
    std::atomic<std::uint64_t> m_virtualTick{0};
    // Local wall time as ms since 1970 (fields read as UTC).
    std::atomic<std::int64_t> m_virtualLocalMs{0};
    std::int64_t m_realStartNs = 0;
};

} // namespace platform

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void GetLocalTime(SYSTEMTIME* time);
