#pragma once
// File times (100-nanosecond intervals since 1601-01-01 UTC) and the calendar arithmetic on
// SYSTEMTIME fields that the process clock shares.

#include "platform/base/WinTypes.h"

#include <cstdint>

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

// FALSE (ERROR_INVALID_PARAMETER) for a time beyond the year 30827 or invalid fields; the day
// of the week is computed, not read.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, SYSTEMTIME* lpSystemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, FILETIME* lpFileTime);

namespace platform {

// The fields taken as UTC, in milliseconds since 1970-01-01 (negative before), and back.
// The fields are not checked; out-of-range values carry into the next field.
std::int64_t SystemTimeToUnixMs(const SYSTEMTIME& time);
SYSTEMTIME UnixMsToSystemTime(std::int64_t ms);
FILETIME UnixTimeToFileTime(std::int64_t seconds, long nanoseconds);

} // namespace platform
