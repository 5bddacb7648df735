/*
 * Supplies tick counts and local time from one shared clock that runs in real or virtual mode. In
 * real mode ticks come from the system's monotonic clock and the date from its wall clock; in
 * virtual mode both come from stored values that only Advance moves on. The global functions at
 * the end read the same instance, so a change of mode reaches their callers too.
 */
#include "platform/base/ProcessClock.h"

#include "platform/base/FileTime.h"

#include <ctime>

namespace platform {

namespace {

std::int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

ProcessClock& ProcessClock::Instance() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* clock = new ProcessClock;
    return *clock;
}

ProcessClock::ProcessClock() : m_realStartNs(MonotonicNs()) {}

std::uint64_t ProcessClock::TickMs() const {
    if (IsVirtual()) {
        return m_virtualTick.load(std::memory_order_relaxed);
    }
    // Ticks count from the clock's construction, which happens at the first call of Instance.
    return static_cast<std::uint64_t>((MonotonicNs() - m_realStartNs) / 1000000);
}

SYSTEMTIME ProcessClock::LocalTime() const {
    if (IsVirtual()) {
        return UnixMsToSystemTime(m_virtualLocalMs.load(std::memory_order_relaxed));
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    SYSTEMTIME t{};
    // tm counts years from 1900 and months from 0, so 2027 arrives as 127 and January as 0.
    t.wYear = static_cast<WORD>(local.tm_year + 1900);
    t.wMonth = static_cast<WORD>(local.tm_mon + 1);
    t.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    t.wDay = static_cast<WORD>(local.tm_mday);
    t.wHour = static_cast<WORD>(local.tm_hour);
    t.wMinute = static_cast<WORD>(local.tm_min);
    t.wSecond = static_cast<WORD>(local.tm_sec);
    t.wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
    return t;
}

void ProcessClock::UseVirtual(const SYSTEMTIME& localNow) {
    // The tick carries on from its current reading, so it does not jump on entering virtual mode.
    // It has to be read before m_virtual is set, or TickMs would return the old stored value.
    m_virtualTick.store(TickMs(), std::memory_order_relaxed);
    // Wall-clock fields carry no zone here: they are packed as if they were UTC, which makes
    // the arithmetic on them plain calendar arithmetic.
    m_virtualLocalMs.store(SystemTimeToUnixMs(localNow), std::memory_order_relaxed);
    m_virtual.store(true, std::memory_order_relaxed);
}

void ProcessClock::UseReal() {
    m_virtual.store(false, std::memory_order_relaxed);
}

void ProcessClock::Advance(std::uint64_t ms) {
    if (!IsVirtual()) {
        return;
    }
    m_virtualTick.fetch_add(ms, std::memory_order_relaxed);
    m_virtualLocalMs.fetch_add(static_cast<std::int64_t>(ms), std::memory_order_relaxed);
}

} // namespace platform

DWORD GetTickCount() {
    // The cast keeps the low 32 bits, so this count wraps to 0 after about 49.7 days.
    return static_cast<DWORD>(platform::ProcessClock::Instance().TickMs());
}

ULONGLONG GetTickCount64() {
    return platform::ProcessClock::Instance().TickMs();
}

void GetLocalTime(SYSTEMTIME* time) {
    if (time) {
        *time = platform::ProcessClock::Instance().LocalTime();
    }
}
