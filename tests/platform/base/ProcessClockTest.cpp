/*
 * Drives the process clock in virtual mode and checks that tick counts and local time follow it
 * exactly, then hands it back to real time.
 */
#include "platform/base/ProcessClock.h"

#include <gtest/gtest.h>

using platform::ProcessClock;

TEST(ProcessClock, VirtualTimeMovesOnlyWhenAdvanced) {
    auto& clock = ProcessClock::Instance();
    // The third field, the weekday, is 0; Friday (5) below shows it is derived from the date.
    const SYSTEMTIME start{2024, 2, 0, 28, 23, 59, 59, 500};
    clock.UseVirtual(start);
    const DWORD tick = GetTickCount();
    EXPECT_EQ(GetTickCount(), tick);

    clock.Advance(24 * 3600 * 1000 + 600);
    EXPECT_EQ(GetTickCount() - tick, 24u * 3600 * 1000 + 600);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // 2024 is a leap year: one day after Feb 28 23:59:59.5 plus 0.6 s is Mar 1 00:00:00.1.
    EXPECT_EQ(now.wYear, 2024);
    EXPECT_EQ(now.wMonth, 3);
    EXPECT_EQ(now.wDay, 1);
    EXPECT_EQ(now.wDayOfWeek, 5);
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wSecond, 0);
    EXPECT_EQ(now.wMilliseconds, 100);

    clock.UseReal();
    EXPECT_GE(GetTickCount64(), tick);
}
