/*
 * Checks the conversion between date fields and OLE day numbers in both directions, then the
 * stepping and formatting of such dates. Parts, Ole and Split build the inputs and expected values
 * for tables of cases. Literal day numbers and a separate calendar counter anchor the conversion,
 * since expectations written with Ole rest on ToOleDate themselves. The clock test swaps the
 * process-wide clock and must put the real one back.
 */
#include "kernel/DateTimeParts.h"

#include "platform/base/ProcessClock.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

// The weekday comes last because it is computed from the date fields set above it.
DateTimeParts Parts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    parts.ComputeWeekday();
    return parts;
}

double Ole(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return Parts(year, month, day, hour, minute, second).ToOleDate();
}

// Starts from a zeroed record, so a date that is refused comes back as all zeros.
DateTimeParts Split(double date) {
    DateTimeParts parts;
    parts.FromOleDate(date);
    return parts;
}

} // namespace

// Kept outside the unnamed namespace so that GoogleTest's printer finds it by argument-dependent
// lookup. Noon on 29 February 2024 prints as "2024-2-29 12:0:0 wd4".
std::ostream& operator<<(std::ostream& out, const DateTimeParts& p) {
    return out << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':' << p.minute
               << ':' << p.second << " wd" << p.weekday;
}

// Day 0 is Saturday, 30 December 1899, with weekdays counted from Sunday as 0. Below zero the
// whole part picks the day and the size of the fraction gives the time, so -1.25 is 06:00 on 29
// December, not 18:00 on the 28th. Days 60 and 61 are 28 February and 1 March, as 1900 has no leap
// day.
TEST(DateTimeParts, SplitsKnownDates) {
    struct Case {
        double date;
        DateTimeParts expected;
    } cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0, 6}},
        {1.0, {1899, 12, 31, 0, 0, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0, 5}},
        {2.0, {1900, 1, 1, 0, 0, 0, 1}},
        {60.0, {1900, 2, 28, 0, 0, 0, 3}},
        {61.0, {1900, 3, 1, 0, 0, 0, 4}},
        {36526.0, {2000, 1, 1, 0, 0, 0, 6}},
        {45351.5, {2024, 2, 29, 12, 0, 0, 4}},
        {45299.75, {2024, 1, 8, 18, 0, 0, 1}},
        {2958465.0, {9999, 12, 31, 0, 0, 0, 5}},
        {-657434.0, {100, 1, 1, 0, 0, 0, 5}},
        // 23:59:59.6 rounds to hour 24 of the same day; the hour is not carried.
        {45301.0 + 86399.6 / 86400.0, {2024, 1, 10, 24, 0, 0, 3}},
        // 12:34:56.4 rounds down, 12:34:56.5 up.
        {45301.0 + 45296.4 / 86400.0, {2024, 1, 10, 12, 34, 56, 3}},
        {45301.0 + 45296.5 / 86400.0, {2024, 1, 10, 12, 34, 57, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.date), c.expected) << c.date;
    }
}

// Months outside 1 to 12 carry into the year: month -10 of 2024 lies ten months before December
// 2023, which is February 2023.
TEST(DateTimeParts, JoinsKnownDates) {
    struct Case {
        DateTimeParts parts;
        double expected;
    } cases[] = {
        {Parts(1899, 12, 30), 0.0},
        {Parts(1900, 2, 28), 60.0},
        {Parts(1900, 3, 1), 61.0},
        {Parts(2024, 2, 29, 12), 45351.5},
        {Parts(1899, 12, 29, 6), -1.25},
        // Month 0 is December of the year before, hour 24 the next day's midnight.
        {Parts(2024, 0, 15), Ole(2023, 12, 15)},
        {Parts(2024, -10, 3), Ole(2023, 2, 3)},
        {Parts(2024, 1, 10, 24), 45302.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.parts.ToOleDate(), c.expected, 1e-9) << c.parts;
    }
}

// Walks every day of the supported range with a plain calendar counter and a time of day
// that changes from day to day, and checks both directions of the conversion against it.
TEST(DateTimeParts, RoundTripsEveryDayOfTheSupportedRange) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 100, month = 1, day = 1;
    int failures = 0;
    // Stops after five failures, so one systematic error does not flood the output with millions
    // of lines.
    for (long n = static_cast<long>(kMinOleDate);
         n < static_cast<long>(kMaxOleDate) && failures < 5; ++n) {
        // The remainder of a negative number is negative in C++, hence the added 1440: day -1
        // gives minute 1439, or 23:59.
        const int minuteOfDay = static_cast<int>(((n % 1440) + 1440) % 1440);
        const double time = minuteOfDay / 1440.0;
        // Before day 0 the time is subtracted, since its size counts away from zero: 23:59 on day
        // -1 is about -1.9993.
        const double date = n >= 0 ? n + time : n - time;
        // The weekday is 6 on day 0, and the second remainder keeps it in 0 to 6 for negative
        // days: day -7 gives -1, then 6 again.
        const DateTimeParts expected{year,
                                     month,
                                     day,
                                     minuteOfDay / 60,
                                     minuteOfDay % 60,
                                     0,
                                     static_cast<int>(((n + 6) % 7 + 7) % 7)};
        const DateTimeParts split = Split(date);
        // The date is compared to within 1e-6 of a day, under a tenth of a second, because most
        // minutes have no exact binary fraction.
        if (!(split == expected) || std::fabs(expected.ToOleDate() - date) > 1e-6) {
            ADD_FAILURE() << "day " << n << ": " << split << " expected " << expected;
            ++failures;
        }
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        // The day after 28 February is the 29th in 2024, as 29 does not exceed 28 + 1, but 1 March
        // in 2023.
        if (++day > lengths[month - 1] + (month == 2 && leap ? 1 : 0)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The last step goes from 31 December 9999 to 1 January 10000, so a walk cut short by failures
    // fails here too.
    EXPECT_EQ(year, 10000);
}

TEST(DateTimeParts, LeapYearsAndTmFields) {
    EXPECT_TRUE(Parts(2000, 1, 1).IsLeapYear());
    EXPECT_FALSE(Parts(1900, 1, 1).IsLeapYear());
    EXPECT_TRUE(Parts(2024, 1, 1).IsLeapYear());
    EXPECT_FALSE(Parts(2023, 1, 1).IsLeapYear());

    std::tm fields{};
    Parts(1850, 3, 1, 7, 8, 9).ToTm(fields);
    EXPECT_EQ(fields.tm_year, 1850); // before 1900 the year itself
    // Counted from zero: January's 31 days and February's 28 precede 1 March. The leap year 2024
    // below gives 60.
    EXPECT_EQ(fields.tm_yday, 59);
    Parts(2024, 3, 1).ToTm(fields);
    EXPECT_EQ(fields.tm_year, 124);
    EXPECT_EQ(fields.tm_mon, 2);
    EXPECT_EQ(fields.tm_yday, 60);
    EXPECT_EQ(fields.tm_wday, 5);
    EXPECT_EQ(fields.tm_isdst, 0);
    Parts(2023, 12, 31, 23, 59, 58).ToTm(fields);
    EXPECT_EQ(fields.tm_yday, 364);
    EXPECT_EQ(fields.tm_hour, 23);
    EXPECT_EQ(fields.tm_min, 59);
    EXPECT_EQ(fields.tm_sec, 58);

    DateTimeParts back;
    // Reads the fields left by the last ToTm call, so the 123 in tm_year has to become 2023 again.
    back.FromTm(fields);
    EXPECT_EQ(back, Parts(2023, 12, 31, 23, 59, 58));

    // A month the tables do not cover leaves the day of the year to the day alone.
    DateTimeParts odd = Parts(2024, 13, 5);
    odd.ToTm(fields);
    // 5 less 1, with no days added for earlier months.
    EXPECT_EQ(fields.tm_yday, 4);
}

TEST(DateTimeParts, TodayComesFromTheProcessClock) {
    auto& clock = platform::ProcessClock::Instance();
    // SYSTEMTIME puts the weekday before the day, so 4 is Thursday and 29 the day of the month.
    clock.UseVirtual(SYSTEMTIME{2024, 2, 4, 29, 13, 45, 10, 500});
    DateTimeParts today;
    today.SetToday();
    // Restored before the checks, so later tests see real time whatever the outcome here.
    clock.UseReal();
    EXPECT_EQ(today, Parts(2024, 2, 29));
    // The clock's 13:45:10 is dropped, which leaves a whole day number.
    EXPECT_EQ(today.ToOleDate(), 45351.0);
}

TEST(DateTimeParts, NewAndClearedRecordsAreZero) {
    DateTimeParts parts = Parts(2024, 1, 8, 10);
    parts.Clear();
    EXPECT_EQ(parts, DateTimeParts{});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(DateTimeParts{}, (DateTimeParts{0, 0, 0, 0, 0, 0, 0}));
}

TEST(DateTimeParts, DatesThatAreNotDatesClearTheRecord) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The upper limit is itself refused while the lower one is valid: 2958465, the last day of
    // 9999, still splits in the test above.
    for (double date : {nan, inf, -inf, 1e300, -1e300, kMaxOleDate, kMinOleDate - 1}) {
        EXPECT_EQ(Split(date), DateTimeParts{}) << date;
    }
    // Fields far outside their ranges still join without overflow.
    const DateTimeParts wild{INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, 0};
    EXPECT_TRUE(std::isfinite(wild.ToOleDate()));
    DateTimeParts weekday = wild;
    weekday.ComputeWeekday();
    EXPECT_GE(weekday.weekday, 0);
    EXPECT_LE(weekday.weekday, 6);
}

// A step first moves back to the start of the unit and then counts from there, so a count of 0
// only aligns. The ten-day unit starts on the 1st, 11th and 21st, the last part running to the
// month's end. Seven back from 5 March 2024 therefore starts at 1 March and passes 21, 11 and 1
// February and 21, 11 and 1 January to reach 21 December 2023.
TEST(AddDateUnits, AlignsAndStepsEveryUnit) {
    struct Case {
        DateStepUnit unit;
        int count;
        double date;
        // Used for weeks, with 0 for Sunday, and taken modulo 7, so 8 and -6 both mean Monday.
        // With 4, Wednesday 10 January goes back six days to Thursday the 4th.
        int firstWeekday;
        double expected;
    } cases[] = {
        {dsuMonth, 1, Ole(2024, 1, 31, 15), 0, Ole(2024, 2, 1)},
        {dsuMonth, -1, Ole(2024, 1, 10), 0, Ole(2023, 12, 1)},
        {dsuMonth, 11, Ole(2024, 2, 15), 0, Ole(2025, 1, 1)},
        {dsuMonth, -25, Ole(2024, 1, 10), 0, Ole(2021, 12, 1)},
        {dsuMonth, 0, Ole(2024, 12, 31, 23), 0, Ole(2024, 12, 1)},
        {dsuQuarter, 0, Ole(2024, 5, 20), 0, Ole(2024, 4, 1)},
        {dsuQuarter, 1, Ole(2024, 11, 30), 0, Ole(2025, 1, 1)},
        {dsuQuarter, -1, Ole(2024, 2, 10), 0, Ole(2023, 10, 1)},
        {dsuHalfYear, 0, Ole(2024, 9, 9), 0, Ole(2024, 7, 1)},
        {dsuHalfYear, 1, Ole(2024, 8, 1), 0, Ole(2025, 1, 1)},
        {dsuHalfYear, -3, Ole(2024, 3, 3), 0, Ole(2022, 7, 1)},
        {dsuYear, 0, Ole(2024, 6, 15, 10), 0, Ole(2024, 1, 1)},
        {dsuYear, 1, Ole(2024, 12, 31, 23), 0, Ole(2025, 1, 1)},
        {dsuYear, -1, Ole(2024, 1, 1), 0, Ole(2023, 1, 1)},
        {dsuTenDays, 0, Ole(2024, 1, 31), 0, Ole(2024, 1, 21)},
        {dsuTenDays, 0, Ole(2024, 2, 29, 8), 0, Ole(2024, 2, 21)},
        {dsuTenDays, 0, Ole(2024, 1, 10), 0, Ole(2024, 1, 1)},
        {dsuTenDays, 0, Ole(2024, 1, 11), 0, Ole(2024, 1, 11)},
        {dsuTenDays, 1, Ole(2024, 12, 25), 0, Ole(2025, 1, 1)},
        {dsuTenDays, -1, Ole(2024, 1, 1), 0, Ole(2023, 12, 21)},
        {dsuTenDays, 3, Ole(2024, 1, 15), 0, Ole(2024, 2, 11)},
        {dsuTenDays, -4, Ole(2024, 3, 21), 0, Ole(2024, 2, 11)},
        {dsuTenDays, -7, Ole(2024, 3, 5), 0, Ole(2023, 12, 21)},
        // 10 January 2024 is a Wednesday.
        {dsuWeek, 0, Ole(2024, 1, 10, 9), 1, Ole(2024, 1, 8)},
        {dsuWeek, 0, Ole(2024, 1, 8, 15), 1, Ole(2024, 1, 8)},
        {dsuWeek, 0, Ole(2024, 1, 10), 0, Ole(2024, 1, 7)},
        {dsuWeek, 0, Ole(2024, 1, 10), 4, Ole(2024, 1, 4)},
        {dsuWeek, 2, Ole(2024, 1, 10), 1, Ole(2024, 1, 22)},
        {dsuWeek, -1, Ole(2024, 1, 10), 1, Ole(2024, 1, 1)},
        {dsuWeek, 0, Ole(2024, 1, 10), 8, Ole(2024, 1, 8)},
        {dsuWeek, 0, Ole(2024, 1, 10), -6, Ole(2024, 1, 8)},
        {dsuDay, 1, Ole(2024, 2, 28, 18, 30), 0, Ole(2024, 2, 29)},
        {dsuDay, 2, Ole(2024, 2, 28), 0, Ole(2024, 3, 1)},
        {dsuDay, 1, Ole(2023, 2, 28), 0, Ole(2023, 3, 1)},
        {dsuDay, -1, Ole(2024, 3, 1, 6), 0, Ole(2024, 2, 29)},
        {dsuDay, 1, Ole(2024, 12, 31, 23, 59), 0, Ole(2025, 1, 1)},
        {dsuHour, 1, Ole(2024, 1, 10, 23, 40, 30), 0, Ole(2024, 1, 11)},
        {dsuHour, -24, Ole(2024, 1, 10, 23, 40), 0, Ole(2024, 1, 9, 23)},
        {dsuMinute, 1, Ole(2024, 12, 31, 23, 59, 40), 0, Ole(2025, 1, 1)},
        {dsuMinute, -90, Ole(2024, 1, 1, 0, 30), 0, Ole(2023, 12, 31, 23)},
        {dsuMinute, 0, Ole(2024, 1, 1, 7, 15, 59), 0, Ole(2024, 1, 1, 7, 15)},
    };
    for (const auto& c : cases) {
        double date = c.date;
        AddDateUnits(c.unit, c.count, date, c.firstWeekday);
        // The tolerance is about a millisecond, as hours and minutes are not exact fractions of a
        // day.
        EXPECT_NEAR(date, c.expected, 1e-8)
            << "unit " << c.unit << " count " << c.count << " from " << Split(c.date) << " gave "
            << Split(date) << " expected " << Split(c.expected);
    }
}

// Each case has an unknown unit, a count that leads out of the supported range or a date outside
// it. The 0.3 in the start date would be lost if the date were aligned before the step was
// refused, so exact equality catches that as well.
TEST(AddDateUnits, LeavesTheDateAloneWhenItCannotStep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        DateStepUnit unit;
        int count;
        double date;
    } cases[] = {
        {static_cast<DateStepUnit>(9), 1, 45301.3},
        {static_cast<DateStepUnit>(-1), 1, 45301.3},
        {dsuYear, INT_MAX, 45301.3},
        {dsuYear, INT_MIN, 45301.3},
        {dsuMonth, INT_MAX, 45301.3},
        {dsuQuarter, INT_MIN, 45301.3},
        {dsuHalfYear, INT_MAX, 45301.3},
        {dsuTenDays, INT_MAX, 45301.3},
        {dsuWeek, INT_MIN, 45301.3},
        {dsuDay, INT_MAX, 45301.3},
        {dsuYear, 8000, 45301.3},
        {dsuDay, 1, 1e300},
        {dsuDay, 1, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        double date = c.date;
        AddDateUnits(c.unit, c.count, date, 1);
        EXPECT_EQ(date, c.date) << "unit " << c.unit << " count " << c.count;
    }
    // NaN needs its own check because it never equals itself.
    double date = nan;
    AddDateUnits(dsuDay, 1, date, 1);
    EXPECT_TRUE(std::isnan(date));
}

// Style 0 is the long form and 1 the short one. The 18:00 in 45299.75 does not appear, and the
// expected texts assume US English formats.
TEST(FormatOleDate, LongAndShortFormsThroughThePlatform) {
    std::wstring text;
    FormatOleDate(text, 0, 45299.75);
    EXPECT_EQ(text, L"Monday, January 8, 2024");
    FormatOleDate(text, 1, 45299.75);
    EXPECT_EQ(text, L"1/8/2024");
    FormatOleDate(text, 1, 36526.0);
    EXPECT_EQ(text, L"1/1/2000");
}

// The year 1500 converts to a day number but lies before 1601, where Windows date formatting
// begins.
TEST(FormatOleDate, GivesNoTextWhereNoDateCanBeFormatted) {
    struct Case {
        int style;
        double date;
    } cases[] = {{2, 45299.0},
                 {-1, 45299.0},
                 {1, Ole(1500, 6, 1)},
                 {0, std::numeric_limits<double>::quiet_NaN()},
                 {1, 1e12}};
    for (const auto& c : cases) {
        // Starts non-empty, so a call that merely left the text alone would fail.
        std::wstring text = L"stale";
        FormatOleDate(text, c.style, c.date);
        EXPECT_EQ(text, L"") << c.style << " " << c.date;
    }
}
