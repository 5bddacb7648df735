/*
 * Times walks over a working calendar: adding, subtracting and measuring work across five years,
 * plus one lookup of the next working time. Builder functions make the calendars, and the helpers
 * that take a state run the timed loops, so a plain and a holiday calendar go through the same
 * code. Calendars are built before the loop starts and are only read inside it, which keeps set-up
 * out of the timing.
 */
#include "kernel/KTCalendarRecord.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kMonday = 45299.0 + 1.0 / 3;         // 8 January 2024 08:00
// Work is counted in days of 24 hours, like the dates: 40 hours are 5/3, so 260 weeks come to
// about 433.33.
constexpr double kFiveYearsOfWork = 5 * 52 * 5 / 3.0; // 260 weeks of 40 hours
// The quarter day moves the far end from 08:00 to 14:00, inside a day rather than at its start.
constexpr double kFiveYears = 5 * 365.25;

CKTCalendarRecord WorkspaceCalendar() {
    CKTCalendarRecord calendar;
    calendar.SetUpBuiltInWeek();
    return calendar;
}

// The same week with a dozen public holidays a year, the kind of calendar a plan really has.
CKTCalendarRecord CalendarWithHolidays() {
    CKTCalendarRecord calendar = WorkspaceCalendar();
    // Gives 73 exceptions, the first on the starting Monday itself. Six years are covered because
    // days off push the end of five years' work past the fifth.
    for (double day = 45299.0; day < 45299.0 + 6 * 365; day += 30) {
        calendar.SetExceptedDay(day, true);
    }
    return calendar;
}

// A century in which every other day is an exception, working and not in turn: runs of one
// day, which a walk from run to run would cross one at a time.
CKTCalendarRecord CalendarWithAlternatingDays() {
    CKTCalendarRecord calendar = WorkspaceCalendar();
    for (int k = 0; k < 36000; ++k) {
        const double day = 45299.0 + 2 * k;
        calendar.SetExceptedDay(day, true);
        // Even k gives a working exception from 08:00 to 16:00, odd k a day off: 45299 works,
        // 45301 does not, and 45300 between them keeps the weekly pattern.
        if (k % 2 == 0) {
            calendar.SetExceptedDayWorking(day, true);
            calendar.AddExceptedDayShift(day, 1.0 / 3, 2.0 / 3);
        }
    }
    return calendar;
}

void AddWorkFiveYears(benchmark::State& state, const CKTCalendarRecord& calendar) {
    for (auto _ : state) {
        double result = 0;
        benchmark::DoNotOptimize(calendar.AddWork(kMonday, kFiveYearsOfWork, result));
        benchmark::DoNotOptimize(result);
    }
}

void GetWorkBetweenFiveYears(benchmark::State& state, const CKTCalendarRecord& calendar) {
    for (auto _ : state) {
        double work = 0;
        benchmark::DoNotOptimize(calendar.GetWorkBetween(kMonday, kMonday + kFiveYears, work));
        benchmark::DoNotOptimize(work);
    }
}

void SubtractWorkFiveYears(benchmark::State& state, const CKTCalendarRecord& calendar) {
    for (auto _ : state) {
        double result = 0;
        benchmark::DoNotOptimize(
            calendar.SubtractWork(kMonday + kFiveYears, kFiveYearsOfWork, result));
        benchmark::DoNotOptimize(result);
    }
}

void BM_AddWork_FiveYears(benchmark::State& state) {
    AddWorkFiveYears(state, WorkspaceCalendar());
}
void BM_AddWork_FiveYearsWithHolidays(benchmark::State& state) {
    AddWorkFiveYears(state, CalendarWithHolidays());
}
void BM_GetWorkBetween_FiveYears(benchmark::State& state) {
    GetWorkBetweenFiveYears(state, WorkspaceCalendar());
}
void BM_GetWorkBetween_FiveYearsWithHolidays(benchmark::State& state) {
    GetWorkBetweenFiveYears(state, CalendarWithHolidays());
}
void BM_SubtractWork_FiveYears(benchmark::State& state) {
    SubtractWorkFiveYears(state, WorkspaceCalendar());
}

void BM_AddWork_CenturyOfAlternatingDays(benchmark::State& state) {
    const CKTCalendarRecord calendar = CalendarWithAlternatingDays();
    for (auto _ : state) {
        double result = 0;
        // With five eight-hour weekdays, 28 days of this calendar hold 17 working days, or 136
        // hours, so 350,000 hours reach across about 72,000 days, the whole span of the
        // exceptions.
        benchmark::DoNotOptimize(calendar.AddWork(kMonday, 350000.0 / 24, result));
        benchmark::DoNotOptimize(result);
    }
}

void BM_NextWorkingTime(benchmark::State& state) {
    const CKTCalendarRecord calendar = WorkspaceCalendar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar.NextWorkingTime(45304.75)); // Saturday 18:00
    }
}

} // namespace

BENCHMARK(BM_AddWork_FiveYears)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddWork_FiveYearsWithHolidays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetWorkBetween_FiveYears)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetWorkBetween_FiveYearsWithHolidays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubtractWork_FiveYears)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddWork_CenturyOfAlternatingDays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextWorkingTime);

BENCHMARK_MAIN();
