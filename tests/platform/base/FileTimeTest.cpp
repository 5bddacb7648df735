/*
 * Checks the conversions between SYSTEMTIME and FILETIME in both directions. Known dates are
 * turned into ticks and back again, and a second test feeds in fields and a tick count outside the
 * allowed range, which must be refused.
 */
#include "platform/base/FileTime.h"

#include <gtest/gtest.h>

namespace {

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

TEST(FileTime, CountsHundredNanosecondsFrom1601) {
    struct Case {
        SYSTEMTIME time;
        std::uint64_t ticks;
    };
    // One millisecond is 10000 ticks, so the 250 ms of the 2024 row show as its last digits,
    // 2500000.
    const Case cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000},
        {{2024, 2, 4, 29, 13, 45, 30, 250}, 133536879302500000},
        {{1899, 12, 6, 30, 0, 0, 0, 1}, 94353120000010000},
    };
    for (const Case& c : cases) {
        FILETIME fileTime{};
        ASSERT_TRUE(SystemTimeToFileTime(&c.time, &fileTime));
        EXPECT_EQ(Ticks(fileTime), c.ticks);
        SYSTEMTIME back{};
        ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back));
        EXPECT_EQ(back.wYear, c.time.wYear);
        EXPECT_EQ(back.wMonth, c.time.wMonth);
        EXPECT_EQ(back.wDay, c.time.wDay);
        EXPECT_EQ(back.wDayOfWeek, c.time.wDayOfWeek);
        EXPECT_EQ(back.wHour, c.time.wHour);
        EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
    }
}

TEST(FileTime, InvalidFieldsAndTimesAreRefused) {
    FILETIME fileTime{};
    for (const SYSTEMTIME& bad :
         {SYSTEMTIME{2023, 2, 0, 29, 0, 0, 0, 0}, SYSTEMTIME{1600, 12, 0, 31, 0, 0, 0, 0},
          SYSTEMTIME{2024, 13, 0, 1, 0, 0, 0, 0}, SYSTEMTIME{2024, 1, 0, 1, 24, 0, 0, 0},
          SYSTEMTIME{2024, 1, 0, 1, 0, 0, 0, 1000}}) {
        EXPECT_FALSE(SystemTimeToFileTime(&bad, &fileTime));
    }
    // The low half comes first in FILETIME, so this sets bit 63 of the tick count.
    const FILETIME tooLate{0, 0x80000000};
    SYSTEMTIME time{};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &time));
}
