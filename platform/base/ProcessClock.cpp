#include "platform/base/ProcessClock.h"

#include <ctime>

namespace platform {

namespace {

std::int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Wall-clock fields carry no zone here: they are packed and unpacked as if they were UTC,
// which makes the arithmetic on them plain calendar arithmetic.
std::int64_t FieldsToMs(const SYSTEMTIME& t) {
    tm fields{};
    fields.tm_year = t.wYear - 1900;
    fields.tm_mon = t.wMonth - 1;
    fields.tm_mday = t.wDay;
    fields.tm_hour = t.wHour;
    fields.tm_min = t.wMinute;
    fields.tm_sec = t.wSecond;
    return static_cast<std::int64_t>(timegm(&fields)) * 1000 + t.wMilliseconds;
}

SYSTEMTIME MsToFields(std::int64_t ms) {
    std::int64_t seconds = ms / 1000;
    std::int64_t rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    const time_t secs = static_cast<time_t>(seconds);
    tm fields{};
    gmtime_r(&secs, &fields);
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(fields.tm_year + 1900);
    t.wMonth = static_cast<WORD>(fields.tm_mon + 1);
    t.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    t.wDay = static_cast<WORD>(fields.tm_mday);
    t.wHour = static_cast<WORD>(fields.tm_hour);
    t.wMinute = static_cast<WORD>(fields.tm_min);
    t.wSecond = static_cast<WORD>(fields.tm_sec);
    t.wMilliseconds = static_cast<WORD>(rest);
    return t;
}

} // namespace

ProcessClock& ProcessClock::Instance() {
    static ProcessClock clock;
    return clock;
}

ProcessClock::ProcessClock() : m_realStartNs(MonotonicNs()) {}

std::uint64_t ProcessClock::TickMs() const {
    if (m_virtual) {
        return m_virtualTick;
    }
    return static_cast<std::uint64_t>((MonotonicNs() - m_realStartNs) / 1000000);
}

SYSTEMTIME ProcessClock::LocalTime() const {
    if (m_virtual) {
        return MsToFields(m_virtualLocalMs);
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    SYSTEMTIME t{};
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
    m_virtualTick = TickMs();
    m_virtualLocalMs = FieldsToMs(localNow);
    m_virtual = true;
}

void ProcessClock::UseReal() { m_virtual = false; }

void ProcessClock::Advance(std::uint64_t ms) {
    if (!m_virtual) {
        return;
    }
    m_virtualTick += ms;
    m_virtualLocalMs += static_cast<std::int64_t>(ms);
}

} // namespace platform

DWORD GetTickCount() { return static_cast<DWORD>(platform::ProcessClock::Instance().TickMs()); }

ULONGLONG GetTickCount64() { return platform::ProcessClock::Instance().TickMs(); }

void GetLocalTime(SYSTEMTIME* time) {
    if (time) {
        *time = platform::ProcessClock::Instance().LocalTime();
    }
}
