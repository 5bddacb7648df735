#pragma once
// Day arithmetic on SYSTEMTIME dates (proleptic Gregorian calendar) for the date picker and
// its month calendar.

#include "platform/base/WinTypes.h"

namespace platform::controls {

class CalendarDate {
public:
    static bool IsLeap(int year);
    static int DaysInMonth(int year, int month);
    // 0 = Sunday.
    static int DayOfWeek(int year, int month, int day);
    // Whether year, month, day, hour, minute and second make a real moment.
    static bool IsValid(const SYSTEMTIME& time);
    // Days since 1 January 1970 (negative before).
    static long long DayNumber(const SYSTEMTIME& time);
    // The date of a day number; the time of day is left as it is, the weekday filled in.
    static void SetDay(SYSTEMTIME& time, long long dayNumber);
    static void AddDays(SYSTEMTIME& time, long long days);
    // Moves by whole months, keeping the day where the month allows it.
    static void AddMonths(SYSTEMTIME& time, int months);
    // Compares the date only, or date and time to the second: <0, 0, >0.
    static int CompareDates(const SYSTEMTIME& a, const SYSTEMTIME& b);
    static int Compare(const SYSTEMTIME& a, const SYSTEMTIME& b);
};

} // namespace platform::controls
