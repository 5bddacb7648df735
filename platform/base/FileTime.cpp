/*
 * Converts between 100-nanosecond file times and calendar fields, with milliseconds since 1970 as
 * the meeting point of both directions. FileTimeToSystemTime joins the two halves, shifts the
 * epoch and splits the result into fields; SystemTimeToFileTime checks the fields first and then
 * goes the other way. Anything finer than a millisecond is lost on the way to SYSTEMTIME.
 * Divisions round down rather than toward zero, so that times before 1970 keep a fraction that is
 * not negative.
 */
#include "platform/base/FileTime.h"

#include "platform/base/LastError.h"

#include <ctime>

namespace {

// 1601-01-01 to 1970-01-01 in 100-nanosecond intervals.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000;
// Largest tick count that fits a signed 64-bit integer; FileTimeToSystemTime casts to signed
// before it subtracts the epoch.
constexpr std::uint64_t kMaxTicks = 0x7FFFFFFFFFFFFFFF;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, because it indexes the table directly.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Rounds toward negative infinity for a positive divisor. For -1 and 10000, plain division gives 0
// with remainder -1, so the result is corrected to -1; -20000 divides evenly and stays -2.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

namespace platform {

std::int64_t SystemTimeToUnixMs(const SYSTEMTIME& time) {
    tm fields{};
    // tm counts years from 1900 and months from 0. timegm reads the fields as UTC whatever the
    // local time zone, and it is what carries out-of-range values over.
    fields.tm_year = time.wYear - 1900;
    fields.tm_mon = time.wMonth - 1;
    fields.tm_mday = time.wDay;
    fields.tm_hour = time.wHour;
    fields.tm_min = time.wMinute;
    fields.tm_sec = time.wSecond;
    return static_cast<std::int64_t>(timegm(&fields)) * 1000 + time.wMilliseconds;
}

SYSTEMTIME UnixMsToSystemTime(std::int64_t ms) {
    std::int64_t seconds = ms / 1000;
    std::int64_t rest = ms % 1000;
    // The remainder takes the sign of ms, so a negative one borrows a second: -1 ms becomes second
    // -1 with 999 ms left, which is 1969-12-31 23:59:59.999.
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

FILETIME UnixTimeToFileTime(std::int64_t seconds, long nanoseconds) {
    // The epoch is added while the value is still signed, so seconds before 1970 work. Nanoseconds
    // below 100 are dropped.
    const auto ticks =
        static_cast<std::uint64_t>(seconds * 10000000 + nanoseconds / 100 + kUnixEpochTicks);
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

} // namespace platform

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, SYSTEMTIME* lpSystemTime) {
    if (!lpFileTime || !lpSystemTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(lpFileTime->dwHighDateTime) << 32) | lpFileTime->dwLowDateTime;
    if (ticks > kMaxTicks) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::int64_t ms = FloorDiv(static_cast<std::int64_t>(ticks) - kUnixEpochTicks, 10000);
    *lpSystemTime = platform::UnixMsToSystemTime(ms);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, FILETIME* lpFileTime) {
    if (!lpSystemTime || !lpFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SYSTEMTIME& t = *lpSystemTime;
    // The order matters: the month is checked before DaysInMonth uses it as an index. wDayOfWeek
    // is ignored, and a leap second (60) is refused.
    const bool valid = t.wYear >= 1601 && t.wYear <= 30827 && t.wMonth >= 1 && t.wMonth <= 12 &&
                       t.wDay >= 1 && t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 &&
                       t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
    if (!valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::int64_t ms = platform::SystemTimeToUnixMs(t);
    // Splits off a remainder of 0 to 999 ms even before 1970: -1500 ms gives second -2 and 500 ms,
    // passed on as 500000000 ns.
    const std::int64_t seconds = FloorDiv(ms, 1000);
    *lpFileTime =
        platform::UnixTimeToFileTime(seconds, static_cast<long>(ms - seconds * 1000) * 1000000);
    return TRUE;
}
