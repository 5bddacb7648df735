/*
 * Checks the working-time arithmetic of a calendar record, its week and exception-day setters, and
 * its answers to dates that are out of range or not numbers. Small tables hold answers worked out
 * by hand, while the sweeps compare the record with an oracle: a minute counter built from the
 * same description, or a walk over single days that asks the record for each day's shifts. Dates
 * are OLE dates, with whole days before the point and the time as a fraction, and work uses the
 * same unit, so eight hours are 1/3. Since the record keeps results between calls, some tests set
 * a used record against a fresh one or a copy.
 */
#include "kernel/KTCalendarRecord.h"

#include "kernel/DateTimeParts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr double kMonday1980 = 29227.0; // 7 January 1980
// The two Mondays lie on either side of 32768, where the spacing of doubles grows from about
// 3.6e-12 to 7.3e-12 of a day, so the same times of day round differently.
constexpr double kMonday2024 = 45299.0; // 8 January 2024
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// `day` days after the Monday at hh:mm, joined as the rest of the program joins dates: the
// time goes through DateTimeParts, whose seconds factor is a hair off 1/86400, so the
// result is a shift boundary only up to rounding.
double At(double monday, int day, int hour, int minute = 0) {
    DateTimeParts parts;
    parts.FromOleDate(monday + day);
    parts.hour = hour;
    parts.minute = minute;
    parts.second = 0;
    return parts.ToOleDate();
}

// Counts from the Monday in 2024. A negative day goes back from it: At(-3, 16) is the Friday
// before at 16:00.
double At(int day, int hour, int minute = 0) {
    return At(kMonday2024, day, hour, minute);
}

CKTCalendarRecord Workspace() {
    CKTCalendarRecord calendar;
    calendar.SetUpBuiltInWeek();
    return calendar;
}

// A calendar described in whole minutes, from which both the record under test and the
// independent minute counter below are built.
using Minutes = std::vector<std::pair<int, int>>; // [from, to) in minutes of the day
// Shifts may be present while `working` is false. They are then stored in the record but hold no
// working time.
struct Entry {
    bool working = false;
    Minutes shifts;
};
// An exception replaces the entry of its weekday as a whole, shifts included.
struct Shape {
    std::array<Entry, 7> week;       // 0 = Sunday
    std::map<int, Entry> exceptions; // by day offset from the base Monday
};

// Turns minutes into fractions of a day. The shifts are added under EXPECT_TRUE because a refused
// one would leave the record different from the oracle built from the same shape.
CKTCalendarRecord Build(const Shape& shape, double monday) {
    CKTCalendarRecord calendar;
    for (int weekday = 0; weekday < 7; ++weekday) {
        // The result is not checked: the setter returns false when the flag already has that
        // value, which is no failure here.
        calendar.SetWorkingDay(weekday, shape.week[weekday].working);
        for (const auto& [from, to] : shape.week[weekday].shifts) {
            EXPECT_TRUE(calendar.AddShift(weekday, from / 1440.0, to / 1440.0));
        }
    }
    for (const auto& [offset, entry] : shape.exceptions) {
        const double date = monday + offset;
        // The day has to be an exception before it can take shifts, so this call comes before
        // AddExceptedDayShift.
        EXPECT_TRUE(calendar.SetExceptedDay(date, true));
        calendar.SetExceptedDayWorking(date, entry.working);
        for (const auto& [from, to] : entry.shifts) {
            EXPECT_TRUE(calendar.AddExceptedDayShift(date, from / 1440.0, to / 1440.0));
        }
    }
    return calendar;
}

// Monday to Friday 08:00-12:00 and 13:00-17:00; the weekend carries the same shifts but does
// not work. Exceptions: a free Wednesday, a working Saturday morning, a Tuesday with odd
// shifts and a free Thursday that keeps its shifts.
Shape OfficeShape() {
    const Minutes office{{480, 720}, {780, 1020}};
    Shape shape;
    for (int weekday = 0; weekday < 7; ++weekday) {
        shape.week[weekday] = {weekday >= 1 && weekday <= 5, office};
    }
    // Offsets count from a Monday, so 3 is the Thursday of the first week, 9 the Wednesday and 12
    // the Saturday of the second, and 15 the Tuesday of the third.
    shape.exceptions[3] = {false, {{480, 720}}};
    shape.exceptions[9] = {false, {}};
    shape.exceptions[12] = {true, {{540, 720}}};
    shape.exceptions[15] = {true, {{600, 690}, {840, 1110}}};
    return shape;
}

// Shifts that end and start at midnight: Monday to Friday 00:00-06:00 and 22:00-24:00,
// Saturday 00:00-02:00. A free Thursday, and a Sunday that works from 23:00 into Monday.
Shape NightShape() {
    Shape shape;
    for (int weekday = 1; weekday <= 5; ++weekday) {
        shape.week[weekday] = {true, {{0, 360}, {1320, 1440}}};
    }
    shape.week[6] = {true, {{0, 120}}};
    // Offset 10 is the Thursday of the second week, so Wednesday's late shift ends where a free
    // day begins. Offset 13 is the Sunday after it, whose 23:00 shift meets Monday's 00:00 shift
    // at midnight without a gap.
    shape.exceptions[10] = {false, {}};
    shape.exceptions[13] = {true, {{1380, 1440}}};
    return shape;
}

// Counts working time minute by minute over a span of days: the oracle for the arithmetic.
// Instants are minutes from the base Monday 00:00.
class MinuteCounter {
public:
    // Lays out one flag for each minute of firstDay to lastDay, both included, then sums the flags
    // so that m_before[i] holds the working minutes ahead of index i. The sums have one element
    // more than the flags, which makes the end of the last day a valid instant.
    MinuteCounter(const Shape& shape, int firstDay, int lastDay)
        : m_first(static_cast<long>(firstDay) * 1440) {
        for (int day = firstDay; day <= lastDay; ++day) {
            const auto exception = shape.exceptions.find(day);
            // Day 0 is a Monday, weekday 1, hence day + 1. Adding 7 mends the negative remainder
            // of earlier days: day -3 gives -2, then 5, a Friday.
            const Entry& entry = exception != shape.exceptions.end()
                                     ? exception->second
                                     : shape.week[((day + 1) % 7 + 7) % 7];
            std::vector<bool> minutes(1440, false);
            for (const auto& [from, to] : entry.shifts) {
                // Fills with the entry's flag rather than with true, so the shifts of a free day
                // count nothing.
                std::fill(minutes.begin() + from, minutes.begin() + to, entry.working);
            }
            m_working.insert(m_working.end(), minutes.begin(), minutes.end());
        }
        m_before.assign(m_working.size() + 1, 0);
        for (std::size_t i = 0; i < m_working.size(); ++i) {
            m_before[i + 1] = m_before[i] + (m_working[i] ? 1 : 0);
        }
    }

    // Answers for the minute that starts at m. An instant outside the horizon makes at() throw
    // instead of giving a wrong answer.
    bool Working(long m) const { return m_working.at(static_cast<std::size_t>(m - m_first)); }
    long Between(long a, long b) const { return Before(b) - Before(a); }
    // Finds the earliest instant by which the work is done. Work that fills a shift therefore ends
    // at that shift's end: 240 minutes from 08:00 on an office day give 12:00, although the sum is
    // still the same at 13:00.
    long Add(long a, long work) const {
        // Without this the search would go back to the end of the last work done whenever `a` lies
        // in free time.
        if (work == 0) {
            return a;
        }
        const long target = Before(a) + work;
        const auto end = std::lower_bound(m_before.begin(), m_before.end(), target);
        EXPECT_NE(end, m_before.end()) << "horizon too short";
        return m_first + (end - m_before.begin());
    }
    // Finds the latest instant from which the work still fits before `a`, the mirror of Add: 240
    // minutes back from 17:00 give 13:00, not 12:00.
    long Subtract(long a, long work) const {
        if (work == 0) {
            return a;
        }
        const long target = Before(a) - work;
        EXPECT_GE(target, 0) << "horizon too short";
        // The sums start at 0, so for a target of 0 or more upper_bound lies past the first
        // element and the step back stays inside the vector.
        const auto start = std::upper_bound(m_before.begin(), m_before.end(), target) - 1;
        return m_first + (start - m_before.begin());
    }
    // In a shift or at either end of one, else the next shift's start.
    long Next(long x) const {
        // An instant touches a shift when the minute after it or the minute before it is worked.
        // At 12:00, minute 720, the minute 719 is worked, so noon is its own answer and the walk
        // does not go on to 13:00.
        while (!Working(x) && !Working(x - 1)) {
            ++x;
        }
        return x;
    }
    // The same test, walking backward: 12:30 goes back to 12:00, where the minute before is
    // worked.
    long Prev(long x) const {
        while (!Working(x) && !Working(x - 1)) {
            --x;
        }
        return x;
    }

private:
    long Before(long m) const { return m_before.at(static_cast<std::size_t>(m - m_first)); }

    // The instant at index 0, negative when the horizon begins before the base Monday. It is taken
    // off each instant before indexing and added back to each result.
    long m_first;
    std::vector<bool> m_working;
    // Never decreases, which the binary searches in Add and Subtract rely on.
    std::vector<long> m_before;
};

// Reports the first few mismatches of a sweep and counts the rest.
class Mismatches {
public:
    // `describe` runs only for a mismatch that gets reported.
    template <typename Describe> void Check(bool ok, Describe describe) {
        // The count goes up for each failed check, but just the first twelve add a failure of
        // their own, so a broken sweep does not flood the output.
        if (!ok && ++m_count <= 12) {
            ADD_FAILURE() << describe();
        }
    }
    // Runs when the object goes out of scope, so the scope it is declared in decides which checks
    // are totalled together.
    ~Mismatches() { EXPECT_EQ(m_count, 0) << "mismatches in all"; }

private:
    int m_count = 0;
};

// 1e-9 of a day is less than a tenth of a millisecond.
bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-9;
}

// Work read back in minutes carries the rounding of dates near 45000 (about 1e-8 minutes).
bool NearMinutes(double work, long minutes) {
    return std::fabs(work - static_cast<double>(minutes)) <= 1e-6;
}

std::string Describe(double monday, long minute) {
    return "day " + std::to_string(minute / 1440 + (minute < 0 ? -1 : 0)) + " minute " +
           std::to_string(((minute % 1440) + 1440) % 1440) + " base " + std::to_string(monday);
}

} // namespace

TEST(KTCalendarRecord, BuiltInWeekWorksMondayToFridayInTwoShifts) {
    const CKTCalendarRecord calendar = Workspace();
    for (int weekday = 0; weekday < 7; ++weekday) {
        EXPECT_EQ(calendar.IsWorkingDay(weekday), weekday >= 1 && weekday <= 5) << weekday;
        ASSERT_EQ(calendar.GetShiftCount(weekday), 2) << weekday;
        // Fractions of a day: 08:00 to 12:00, and below it 13:00 to 17:00. The weekend has the
        // same shifts, and its flag alone keeps it free.
        EXPECT_EQ(calendar.GetShift(weekday, 0), (WorkShift{0.3333333333333333, 0.5}));
        EXPECT_EQ(calendar.GetShift(weekday, 1),
                  (WorkShift{0.5416666666666666, 0.7083333333333333}));
    }
    EXPECT_TRUE(calendar.HasWorkingWeekday());
    EXPECT_TRUE(calendar.GetExceptedDayMap().empty());
    EXPECT_EQ(calendar.GetName(), L"");
    EXPECT_FALSE(CKTCalendarRecord{}.HasWorkingWeekday());
}

TEST(KTCalendarRecord, AddsAndSubtractsWorkOnTheWorkspaceWeek) {
    // Two hours from Friday 16:00 use the hour up to 17:00 and one more from Monday 08:00, which
    // gives At(7, 9). 5/3 is the forty hours of a whole week, so Monday 10:00 becomes the next
    // Monday 10:00. Negative work moves back, and zero work returns the date even on a Saturday.
    struct Case {
        double from;
        double work;
        double expected;
    } adds[] = {
        {At(0, 8), 1.0 / 3, At(0, 17)},
        {At(0, 8), 1.0 / 6, At(0, 12)}, // the morning's end, not the afternoon's start
        {At(4, 16), 1.0 / 12, At(7, 9)},
        {At(5, 10), 1.0 / 24, At(7, 9)},
        {At(0, 9), -1.0 / 24, At(0, 8)},
        {At(0, 12, 30), 1.0 / 24, At(0, 14)},
        {At(0, 10), 5.0 / 3, At(7, 10)},
        {At(0, 10), 0.0, At(0, 10)},
        {At(5, 10), 0.0, At(5, 10)},
        {At(0, 10), 5e-7, At(0, 10)}, // at most 1e-6 of work moves nothing
    };
    const CKTCalendarRecord calendar = Workspace();
    for (const auto& c : adds) {
        double result = 0;
        EXPECT_TRUE(calendar.AddWork(c.from, c.work, result));
        EXPECT_NEAR(result, c.expected, 1e-9) << c.from << " + " << c.work;
    }
    // An hour back from Monday 08:00 is found on the Friday before, at 16:00. From 13:00 it ends
    // at 11:00, as the lunch hour holds no work. Negative work moves forward.
    const Case subtracts[] = {
        {At(0, 17), 1.0 / 3, At(0, 8)},   {At(0, 8), 1.0 / 24, At(-3, 16)},
        {At(0, 13), 1.0 / 24, At(0, 11)}, {At(7, 9), 1.0 / 12, At(4, 16)},
        {At(0, 8), -1.0 / 24, At(0, 9)},
    };
    for (const auto& c : subtracts) {
        double result = 0;
        EXPECT_TRUE(calendar.SubtractWork(c.from, c.work, result));
        EXPECT_NEAR(result, c.expected, 1e-9) << c.from << " - " << c.work;
    }
}

TEST(KTCalendarRecord, FindsTheNextAndPreviousWorkingTime) {
    // Both ends of a shift count as working time in both directions, so 12:00 and 17:00 are their
    // own answers. One minute past 17:00 the next working time is Tuesday 08:00 and the previous
    // one is 17:00.
    struct Case {
        double date;
        double next;
        double prev;
    } cases[] = {
        {At(0, 12), At(0, 12), At(0, 12)},   {At(0, 12, 30), At(0, 13), At(0, 12)},
        {At(5, 10), At(7, 8), At(4, 17)},    {At(0, 7), At(0, 8), At(-3, 17)},
        {At(0, 8), At(0, 8), At(0, 8)},      {At(0, 17), At(0, 17), At(0, 17)},
        {At(0, 17, 1), At(1, 8), At(0, 17)}, {At(0, 10), At(0, 10), At(0, 10)},
        {At(0, 0), At(0, 8), At(-3, 17)},
    };
    const CKTCalendarRecord calendar = Workspace();
    for (const auto& c : cases) {
        EXPECT_NEAR(calendar.NextWorkingTime(c.date), c.next, 1e-9) << c.date;
        EXPECT_NEAR(calendar.PrevWorkingTime(c.date), c.prev, 1e-9) << c.date;
    }
}

TEST(KTCalendarRecord, MeasuresWorkBetweenDates) {
    // Monday 10:00 to Tuesday 10:00 holds two morning and four afternoon hours on Monday and two
    // hours on Tuesday, eight in all, or 1/3.
    struct Case {
        double from;
        double to;
        double expected;
    } cases[] = {
        {At(0, 10), At(1, 10), 1.0 / 3}, {At(0, 10), At(0, 10), 0.0},
        {At(0, 0), At(7, 0), 5.0 / 3},   {At(0, 11), At(0, 14), 1.0 / 12},
        {At(4, 16), At(7, 9), 1.0 / 12}, {At(5, 0), At(7, 0), 0.0},
        {At(0, 12), At(0, 13), 0.0},
    };
    const CKTCalendarRecord calendar = Workspace();
    for (const auto& c : cases) {
        double work = -1;
        EXPECT_TRUE(calendar.GetWorkBetween(c.from, c.to, work));
        EXPECT_NEAR(work, c.expected, 1e-9) << c.from << " .. " << c.to;
    }
    // Starts at -1 so that the check below can tell a written 0 from an untouched output: dates in
    // the wrong order are refused and still set the work to 0.
    double work = -1;
    EXPECT_FALSE(calendar.GetWorkBetween(At(1, 10), At(0, 10), work));
    EXPECT_EQ(work, 0.0);
}

TEST(KTCalendarRecord, DayStartFinishAndWorkInDay) {
    const CKTCalendarRecord calendar = Workspace();
    // These two return a time of day as a fraction, not a date, and 0 for a day that does not
    // work.
    EXPECT_DOUBLE_EQ(calendar.GetDayStart(At(0, 15)), 1.0 / 3);
    EXPECT_DOUBLE_EQ(calendar.GetDayFinish(At(0, 15)), 17.0 / 24);
    EXPECT_EQ(calendar.GetDayStart(At(5, 15)), 0.0);
    EXPECT_EQ(calendar.GetDayFinish(At(6, 15)), 0.0);

    // The date picks the day, and from and to are full dates that matter when their clip flag is
    // set. Clipping at 10:00 leaves two morning and four afternoon hours, 6/24. Bounds on the days
    // before and after cut nothing off.
    struct Case {
        double date;
        double from;
        double to;
        bool clipFrom;
        bool clipTo;
        double expected;
    } cases[] = {
        {At(0, 15), 0, 0, false, false, 1.0 / 3},
        {At(0, 15), At(0, 10), 0, true, false, 6.0 / 24},
        {At(0, 15), 0, At(0, 14), false, true, 5.0 / 24},
        {At(0, 15), At(0, 10), At(0, 14), true, true, 3.0 / 24},
        {At(0, 15), At(0, 12, 30), 0, true, false, 4.0 / 24},
        {At(0, 15), 0, At(0, 12, 30), false, true, 4.0 / 24},
        {At(0, 15), At(0, 17), 0, true, false, 0.0},
        {At(0, 15), 0, At(0, 8), false, true, 0.0},
        {At(0, 15), At(-1, 10), At(1, 10), true, true, 1.0 / 3}, // bounds on other days
        {At(5, 15), 0, 0, false, false, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(calendar.GetWorkInDay(c.date, c.from, c.to, c.clipFrom, c.clipTo), c.expected,
                    1e-9)
            << c.from << " .. " << c.to << " clip " << c.clipFrom << c.clipTo;
    }
}

TEST(KTCalendarRecord, AddShiftKeepsListsSortedAndRefusesClashes) {
    // `position` is the index at which an added shift must turn up. A shift has to lie within 0 to
    // 1, end after it starts and leave a gap to its neighbours: 0.51 to 0.53 fits into the lunch
    // break at index 1, while 0.5 to 0.52 touches the morning and is refused.
    struct Case {
        int weekday;
        double from;
        double to;
        bool added;
        int position;
    } cases[] = {
        {1, 0.5, 0.52, false, -1}, // touches the shift ending at 0.5
        {1, 0.51, 0.53, true, 1},
        {1, 0.2, 0.3, true, 0},
        {1, 0.0, 0.2, true, 0},
        {1, 0.75, 1.0, true, 2},
        {1, 0.3, 0.4, false, -1},
        {1, 0.2, 0.8, false, -1},
        {1, 0.4, 0.45, false, -1}, // inside a shift
        {1, 0.2, 0.3333333333333333, false, -1},
        {7, 0.1, 0.2, false, -1},
        {-1, 0.1, 0.2, false, -1},
        {1, 0.6, 0.6, false, -1},
        {1, 0.8, 0.75, false, -1},
        {1, -0.1, 0.2, false, -1},
        {1, 0.9, 1.1, false, -1},
        {1, kNaN, 0.2, false, -1},
        {1, 0.1, kNaN, false, -1},
    };
    for (const auto& c : cases) {
        // Each case starts from a new week, so no case depends on the one before it. The copy
        // shows that a refused shift left the record as it was.
        CKTCalendarRecord calendar = Workspace();
        const CKTCalendarRecord before = calendar;
        EXPECT_EQ(calendar.AddShift(c.weekday, c.from, c.to), c.added)
            << c.weekday << " " << c.from << " " << c.to;
        if (!c.added) {
            EXPECT_EQ(calendar, before);
            continue;
        }
        EXPECT_EQ(calendar.GetShiftCount(c.weekday), 3);
        EXPECT_EQ(calendar.GetShift(c.weekday, c.position), (WorkShift{c.from, c.to}));
        for (int i = 1; i < calendar.GetShiftCount(c.weekday); ++i) {
            // Strictly less: two shifts that touch would fail here.
            EXPECT_LT(calendar.GetShift(c.weekday, i - 1).to, calendar.GetShift(c.weekday, i).from);
        }
    }
}

TEST(KTCalendarRecord, WeekdaySettersReportChangesAndIgnoreBadWeekdays) {
    CKTCalendarRecord calendar = Workspace();
    // The setters return whether the record changed, so setting a flag to the value it has gives
    // false, as does a weekday outside 0 to 6.
    EXPECT_FALSE(calendar.SetWorkingDay(1, true));
    EXPECT_TRUE(calendar.SetWorkingDay(6, true));
    EXPECT_TRUE(calendar.IsWorkingDate(At(5, 10)));
    EXPECT_FALSE(calendar.SetWorkingDay(7, true));
    EXPECT_FALSE(calendar.SetWorkingDay(-1, true));
    EXPECT_FALSE(calendar.IsWorkingDay(7));
    EXPECT_EQ(calendar.GetShiftCount(7), 0);
    // An index or weekday out of range gives an empty shift instead of failing.
    EXPECT_EQ(calendar.GetShift(1, 2), WorkShift{});
    EXPECT_EQ(calendar.GetShift(1, -1), WorkShift{});
    EXPECT_EQ(calendar.GetShift(9, 0), WorkShift{});
    EXPECT_TRUE(calendar.ClearShifts(1));
    EXPECT_FALSE(calendar.ClearShifts(1));
    EXPECT_FALSE(calendar.ClearShifts(8));
    // A working day without shifts holds no working time.
    EXPECT_TRUE(calendar.IsWorkingDate(At(0, 10)));
    EXPECT_EQ(calendar.GetDateShiftCount(At(0, 10)), 0);
    // Monday still has its working flag but no shifts left, so the search passes over it to
    // Tuesday 08:00.
    EXPECT_NEAR(calendar.NextWorkingTime(At(0, 10)), At(1, 8), 1e-9);
    EXPECT_TRUE(calendar.SetName(L"Night shift"));
    EXPECT_FALSE(calendar.SetName(L"Night shift"));
    EXPECT_EQ(calendar.GetName(), L"Night shift");
}

// The arithmetic keeps what it learns of the week (its work, whether any day works) between
// calls: each way of changing a week, made after a long span was measured, must give the
// answers of a record changed the same way before any arithmetic ran on it.
TEST(KTCalendarRecord, ArithmeticFollowsEveryChangeOfTheWeek) {
    using Change = void (*)(CKTCalendarRecord&);
    const std::vector<std::pair<const char*, Change>> changes = {
        {"Saturday works", [](CKTCalendarRecord& c) { c.SetWorkingDay(6, true); }},
        {"Monday rests", [](CKTCalendarRecord& c) { c.SetWorkingDay(1, false); }},
        {"Tuesday loses its shifts", [](CKTCalendarRecord& c) { c.ClearShifts(2); }},
        {"Friday evening shift", [](CKTCalendarRecord& c) { c.AddShift(5, 0.75, 0.875); }},
        {"no day works",
         [](CKTCalendarRecord& c) {
             for (int weekday = 0; weekday < 7; ++weekday) {
                 c.SetWorkingDay(weekday, false);
             }
         }},
        {"assigned a two-day week",
         [](CKTCalendarRecord& c) {
             // Assignment swaps the whole week at once, so whatever was kept for the old week must
             // not survive it.
             CKTCalendarRecord other;
             other.SetWorkingDay(3, true);
             other.SetWorkingDay(4, true);
             other.AddShift(3, 0.25, 0.5);
             other.AddShift(4, 0.25, 0.5);
             c = other;
         }},
    };
    const double from = At(0, 10);
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        CKTCalendarRecord used = Workspace();
        double ignored = 0;
        // These calls make the record work out and keep its facts about the old week before the
        // change. Their results do not matter. Forty days of work are 24 weeks of 5/3, so the span
        // runs over many whole weeks.
        used.AddWork(from, 40.0, ignored);
        used.SubtractWork(from, 40.0, ignored);
        used.GetWorkBetween(from, from + 300, ignored);
        change(used);
        // Changed before any arithmetic ran on it.
        CKTCalendarRecord fresh = Workspace();
        change(fresh);
        EXPECT_EQ(used.HasWorkingWeekday(), fresh.HasWorkingWeekday());
        for (const double work : {0.2, 3.0, 40.0}) {
            double expected = 0;
            double actual = 0;
            EXPECT_EQ(used.AddWork(from, work, actual), fresh.AddWork(from, work, expected));
            // Exact equality on purpose: both records hold the same data, so not even the last bit
            // of the answer may depend on what one of them was asked before.
            EXPECT_EQ(actual, expected);
            EXPECT_EQ(used.SubtractWork(from, work, actual),
                      fresh.SubtractWork(from, work, expected));
            EXPECT_EQ(actual, expected);
        }
        double expected = 0;
        double actual = 0;
        EXPECT_EQ(used.GetWorkBetween(from, from + 300, actual),
                  fresh.GetWorkBetween(from, from + 300, expected));
        EXPECT_EQ(actual, expected);
        // Asks from Saturday 18:00, so the answer depends on which weekdays work after the change.
        EXPECT_EQ(used.NextWorkingTime(At(5, 18)), fresh.NextWorkingTime(At(5, 18)));
    }
}

TEST(KTCalendarRecord, ExceptionDaysReplaceTheirWeekday) {
    CKTCalendarRecord calendar = Workspace();
    const double wednesday = At(2, 15);
    EXPECT_TRUE(calendar.SetExceptedDay(wednesday, true));
    // An exception belongs to the day, whatever the time: 15:00 and 08:00 on Wednesday name the
    // same one, so the second call changes nothing.
    EXPECT_FALSE(calendar.SetExceptedDay(At(2, 8), true)); // the same day
    EXPECT_TRUE(calendar.IsExceptedDay(At(2, 23, 59)));
    // A new exception starts out as not working, which takes Wednesday's usual eight hours away.
    EXPECT_FALSE(calendar.IsWorkingDate(wednesday));
    EXPECT_EQ(calendar.GetWorkInDay(wednesday, 0, 0, false, false), 0.0);
    double result = 0;
    // Two hours from Tuesday 16:00: one up to 17:00, none on the free Wednesday, and the other on
    // Thursday from 08:00 to 09:00.
    ASSERT_TRUE(calendar.AddWork(At(1, 16), 1.0 / 12, result));
    EXPECT_NEAR(result, At(3, 9), 1e-9);

    // A shift may be added while the exception does not work; it counts once it does.
    EXPECT_TRUE(calendar.AddExceptedDayShift(wednesday, 0.375, 0.5));
    // While the exception does not work its shift count reads 0, yet the stored shift can still be
    // read by index.
    EXPECT_EQ(calendar.GetExceptedDayShiftCount(wednesday), 0);
    EXPECT_EQ(calendar.GetExceptedDayShift(wednesday, 0), (WorkShift{0.375, 0.5}));
    EXPECT_EQ(calendar.GetDateShiftCount(wednesday), 0);
    EXPECT_TRUE(calendar.SetExceptedDayWorking(wednesday, true));
    EXPECT_FALSE(calendar.SetExceptedDayWorking(wednesday, true));
    EXPECT_TRUE(calendar.IsExceptedDayWorking(wednesday));
    EXPECT_EQ(calendar.GetExceptedDayShiftCount(wednesday), 1);
    EXPECT_EQ(calendar.GetDateShift(wednesday, 0), (WorkShift{0.375, 0.5}));
    EXPECT_DOUBLE_EQ(calendar.GetDayStart(wednesday), 0.375);
    EXPECT_DOUBLE_EQ(calendar.GetDayFinish(wednesday), 0.5);
    EXPECT_NEAR(calendar.GetWorkInDay(wednesday, 0, 0, false, false), 0.125, 1e-12);
    EXPECT_FALSE(calendar.AddExceptedDayShift(wednesday, 0.5, 0.6)); // touches
    EXPECT_FALSE(calendar.AddExceptedDayShift(wednesday, 0.6, 1.5));
    EXPECT_FALSE(calendar.AddExceptedDayShift(At(3, 10), 0.1, 0.2)); // no exception there
    EXPECT_EQ(calendar.GetExceptedDayShift(At(3, 10), 0), WorkShift{});
    EXPECT_EQ(calendar.GetExceptedDayShift(wednesday, 1), WorkShift{});

    // A Saturday made an exception with a shift works.
    const double saturday = At(5, 12);
    EXPECT_TRUE(calendar.SetExceptedDay(saturday, true));
    EXPECT_TRUE(calendar.SetExceptedDayWorking(saturday, true));
    EXPECT_TRUE(calendar.AddExceptedDayShift(saturday, 0.375, 0.5));
    // 0.375 is 09:00, so from Friday 18:00 the Saturday shift now comes before Monday's.
    EXPECT_NEAR(calendar.NextWorkingTime(At(4, 18)), At(5, 9), 1e-9);

    EXPECT_TRUE(calendar.ClearExceptedDayShifts(saturday));
    EXPECT_FALSE(calendar.ClearExceptedDayShifts(saturday));
    EXPECT_TRUE(calendar.IsWorkingDate(saturday)); // working, but no time left in it
    EXPECT_NEAR(calendar.NextWorkingTime(At(4, 18)), At(7, 8), 1e-9);

    EXPECT_TRUE(calendar.SetExceptedDay(saturday, false));
    EXPECT_FALSE(calendar.SetExceptedDay(saturday, false));
    // The Wednesday exception is still there to be cleared, so the first call reports a change and
    // the second does not.
    EXPECT_TRUE(calendar.ClearExceptedDays());
    EXPECT_FALSE(calendar.ClearExceptedDays());
    EXPECT_EQ(calendar, Workspace());
}

TEST(KTCalendarRecord, ExceptionDaysAreKeptInDayOrder) {
    CKTCalendarRecord calendar;
    // The key is the whole part of the date, cut toward zero: 45305.9 becomes 45305 and -3.25
    // becomes -3, not -4. The dates go in unsorted to show that the map puts them in order.
    for (double date : {45310.5, 45300.0, 45305.9, -3.25}) {
        calendar.SetExceptedDay(date, true);
    }
    std::vector<std::int32_t> days;
    for (const auto& exception : calendar.GetExceptedDayMap()) {
        days.push_back(exception.first);
    }
    EXPECT_EQ(days, (std::vector<std::int32_t>{-3, 45300, 45305, 45310}));
}

TEST(KTCalendarRecord, RecordsCompareAndCopyAllTheirData) {
    CKTCalendarRecord original = Workspace();
    original.SetName(L"Workspace Calendar");
    original.SetExceptedDay(At(2, 0), true);
    original.SetExceptedDayWorking(At(2, 0), true);
    original.AddExceptedDayShift(At(2, 0), 0.25, 0.5);

    CKTCalendarRecord copy = original;
    EXPECT_EQ(copy, original);
    // The copy must have exception shifts of its own. If the two shared them, the original would
    // report two shifts below.
    copy.AddExceptedDayShift(At(2, 0), 0.6, 0.7);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.GetExceptedDayShiftCount(At(2, 0)), 1);

    // Each round starts again from an equal copy and changes one thing, so each inequality shows
    // that the comparison takes in that thing.
    copy = original;
    copy.SetExceptedDayWorking(At(2, 0), false);
    EXPECT_NE(copy, original);
    copy = original;
    copy.SetName(L"Other");
    EXPECT_NE(copy, original);
    copy = original;
    copy.SetWorkingDay(0, true);
    EXPECT_NE(copy, original);
    copy = original;
    copy.SetExceptedDay(At(3, 0), true);
    EXPECT_NE(copy, original);
}

// Every operation against the minute counter, on a grid of instants over three weeks that
// takes in every shift start and end, the minutes beside them and each half hour.
TEST(KTCalendarRecord, ArithmeticMatchesAMinuteCounter) {
    // 479, 480 and 481 lie around the 480 minutes of a full office day, and 2400 is a full office
    // week. The longest span, 4337 minutes, is three days and 17 minutes.
    const long works[] = {0, 1, 30, 240, 479, 480, 481, 1000, 2400};
    const long spans[] = {0, 1, 45, 600, 4337};
    for (const Shape& shape : {OfficeShape(), NightShape()}) {
        std::set<int> minutes;
        auto addBoundaries = [&](const Entry& entry) {
            for (const auto& [from, to] : entry.shifts) {
                for (int m : {from - 1, from, from + 1, to - 1, to, to + 1}) {
                    // The neighbours of a shift that starts or ends at midnight can fall outside
                    // the day, so they are clamped to 0 to 1439. Midnight at a day's end is met as
                    // minute 0 of the next day.
                    minutes.insert(std::clamp(m, 0, 1439));
                }
            }
        };
        for (const Entry& entry : shape.week) {
            addBoundaries(entry);
        }
        for (const auto& exception : shape.exceptions) {
            addBoundaries(exception.second);
        }
        for (int m = 0; m < 1440; m += 30) {
            minutes.insert(m);
        }
        // The sweep covers days 0 to 20. The two weeks before and four after give the largest work
        // and span room in both directions, and the counter reports a horizon that is too short.
        const MinuteCounter counter(shape, -14, 48);
        for (double monday : {kMonday1980, kMonday2024}) {
            // The shape is given relative to a Monday, so one counter serves both base years and
            // just the record is built anew.
            const CKTCalendarRecord calendar = Build(shape, monday);
            auto date = [&](long m) { return monday + m / 1440.0; };
            Mismatches mismatches;
            for (int day = 0; day < 21; ++day) {
                for (int minute : minutes) {
                    const long x = day * 1440L + minute;
                    auto at = [&](const char* what, long amount, double answer, double expected) {
                        // Returns a closure that copies its values, so the text is put together
                        // only if Mismatches::Check decides to report it.
                        return [=] {
                            return std::string(what) + " " + std::to_string(amount) + " at " +
                                   Describe(monday, x) + ": " + std::to_string(answer) + " for " +
                                   std::to_string(expected);
                        };
                    };
                    for (long work : works) {
                        const double w = work / 1440.0;
                        const double later = date(counter.Add(x, work));
                        const double earlier = date(counter.Subtract(x, work));
                        double r = 0;
                        bool ok = calendar.AddWork(date(x), w, r);
                        mismatches.Check(ok && Near(r, later), at("AddWork", work, r, later));
                        ok = calendar.SubtractWork(date(x), w, r);
                        mismatches.Check(ok && Near(r, earlier),
                                         at("SubtractWork", work, r, earlier));
                        // Negative work must give the answer of the opposite operation, so the
                        // expected values change places here and in the SubtractWork call below.
                        ok = calendar.AddWork(date(x), -w, r);
                        mismatches.Check(ok && Near(r, earlier), at("AddWork", -work, r, earlier));
                        ok = calendar.SubtractWork(date(x), -w, r);
                        mismatches.Check(ok && Near(r, later), at("SubtractWork", -work, r, later));
                    }
                    const double next = calendar.NextWorkingTime(date(x));
                    const double nextExpected = date(counter.Next(x));
                    mismatches.Check(Near(next, nextExpected),
                                     at("NextWorkingTime", 0, next, nextExpected));
                    const double prev = calendar.PrevWorkingTime(date(x));
                    const double prevExpected = date(counter.Prev(x));
                    mismatches.Check(Near(prev, prevExpected),
                                     at("PrevWorkingTime", 0, prev, prevExpected));

                    // GetWorkInDay never counts beyond the day of its date, so the oracle's
                    // interval is cut to the same midnight limits.
                    const long dayStart = day * 1440L;
                    const long dayEnd = dayStart + 1440;
                    for (long span : spans) {
                        double work = -1;
                        const bool ok = calendar.GetWorkBetween(date(x), date(x + span), work);
                        const long between = counter.Between(x, x + span);
                        mismatches.Check(ok && NearMinutes(work * 1440, between),
                                         at("GetWorkBetween", span, work * 1440, between));
                        const double around = calendar.GetWorkInDay(date(x), date(x - span),
                                                                    date(x + span), true, true);
                        const long aroundExpected = counter.Between(std::max(x - span, dayStart),
                                                                    std::min(x + span, dayEnd));
                        mismatches.Check(
                            NearMinutes(around * 1440, aroundExpected),
                            at("GetWorkInDay around", span, around * 1440, aroundExpected));
                        const double rest =
                            calendar.GetWorkInDay(date(x), date(x + span), 0, true, false);
                        // When the clip date lies past the end of the day, the interval shrinks to
                        // nothing and no work is expected.
                        const long restExpected =
                            counter.Between(std::min(x + span, dayEnd), dayEnd);
                        mismatches.Check(NearMinutes(rest * 1440, restExpected),
                                         at("GetWorkInDay from", span, rest * 1440, restExpected));
                    }
                }
            }
        }
    }
}

// Instants that are shift boundaries up to rounding, or lie within 1e-6 of a day beside them,
// count as the boundary; 2e-6 away they do not. The answers, measured from the Monday, are
// the same for a week in 1980 and one in 2024.
TEST(KTCalendarRecord, BoundaryTableGivesTheSameAnswersIn1980And2024) {
    enum class Op { Next, Prev, Add, Subtract };
    // Unscoped so that its values can index the array of calendars further down, which must list
    // the office calendar first.
    enum Cal { Office, Night };
    // With `self` set, the answer must be the given instant with its nudge, not the shift boundary
    // close to it. Otherwise the answer is the stated time plus `nudge`.
    struct Expect {
        bool self; // the answer is the given instant itself
        int day, hour, minute;
        double nudge;
    };
    const auto Self = [] { return Expect{true, 0, 0, 0, 0}; };
    const auto To = [](int day, int hour, int minute, double nudge = 0) {
        return Expect{false, day, hour, minute, nudge};
    };
    // Half and twice the tolerance of 1e-6 of a day, or about 0.04 and 0.17 seconds.
    constexpr double kIn = 5e-7;
    constexpr double kOut = 2e-6;
    // An hour added 2e-6 before noon uses up that sliver first and ends 2e-6 before 14:00. At 5e-7
    // before noon the start counts as noon, so the end is 14:00 itself. In the same way, four
    // hours from 08:00 plus 2e-6 run over the morning's end by 2e-6 and finish just after 13:00.
    struct Case {
        Cal cal;
        Op op;
        int day, hour, minute;
        double nudge;
        double work;
        Expect expected;
    } cases[] = {
        {Office, Op::Next, 0, 12, 0, -kOut, 0, Self()},
        {Office, Op::Next, 0, 12, 0, -kIn, 0, Self()},
        {Office, Op::Next, 0, 12, 0, 0, 0, Self()},
        {Office, Op::Next, 0, 12, 0, kIn, 0, Self()},
        {Office, Op::Next, 0, 12, 0, kOut, 0, To(0, 13, 0)},
        {Office, Op::Next, 0, 13, 0, -kOut, 0, To(0, 13, 0)},
        {Office, Op::Next, 0, 13, 0, -kIn, 0, Self()},
        {Office, Op::Next, 0, 8, 0, -kOut, 0, To(0, 8, 0)},
        {Office, Op::Next, 0, 8, 0, -kIn, 0, Self()},
        {Office, Op::Next, 0, 17, 0, kIn, 0, Self()},
        {Office, Op::Next, 0, 17, 0, kOut, 0, To(1, 8, 0)},
        {Office, Op::Next, 4, 17, 0, kOut, 0, To(7, 8, 0)},
        {Office, Op::Prev, 0, 13, 0, kOut, 0, Self()},
        {Office, Op::Prev, 0, 13, 0, kIn, 0, Self()},
        {Office, Op::Prev, 0, 13, 0, -kIn, 0, Self()},
        {Office, Op::Prev, 0, 13, 0, -kOut, 0, To(0, 12, 0)},
        {Office, Op::Prev, 0, 12, 0, kIn, 0, Self()},
        {Office, Op::Prev, 0, 12, 0, kOut, 0, To(0, 12, 0)},
        {Office, Op::Prev, 0, 8, 0, -kIn, 0, Self()},
        {Office, Op::Prev, 0, 8, 0, -kOut, 0, To(-3, 17, 0)},
        {Office, Op::Prev, 0, 17, 0, kOut, 0, To(0, 17, 0)},
        {Office, Op::Add, 0, 12, 0, -kOut, 1.0 / 24, To(0, 14, 0, -kOut)},
        {Office, Op::Add, 0, 12, 0, -kIn, 1.0 / 24, To(0, 14, 0)},
        {Office, Op::Add, 0, 12, 0, 0, 1.0 / 24, To(0, 14, 0)},
        {Office, Op::Add, 0, 12, 0, kIn, 1.0 / 24, To(0, 14, 0)},
        {Office, Op::Add, 0, 13, 0, -kIn, 1.0 / 24, To(0, 14, 0)},
        {Office, Op::Add, 0, 13, 0, kIn, 1.0 / 24, To(0, 14, 0)},
        {Office, Op::Add, 0, 13, 0, kOut, 1.0 / 24, To(0, 14, 0, kOut)},
        {Office, Op::Add, 0, 17, 0, -kIn, 1.0 / 24, To(1, 9, 0)},
        {Office, Op::Add, 0, 17, 0, kIn, 1.0 / 24, To(1, 9, 0)},
        {Office, Op::Add, 0, 8, 0, 0, 1.0 / 6, To(0, 12, 0)},
        {Office, Op::Add, 0, 8, 0, kIn, 1.0 / 6, To(0, 12, 0)},
        {Office, Op::Add, 0, 8, 0, kOut, 1.0 / 6, To(0, 13, 0, kOut)},
        {Office, Op::Subtract, 0, 13, 0, -kIn, 1.0 / 24, To(0, 11, 0)},
        {Office, Op::Subtract, 0, 13, 0, kIn, 1.0 / 24, To(0, 11, 0)},
        {Office, Op::Subtract, 0, 13, 0, kOut, 1.0 / 24, To(0, 11, 0, kOut)},
        {Office, Op::Subtract, 0, 12, 0, kIn, 1.0 / 24, To(0, 11, 0)},
        {Office, Op::Subtract, 0, 8, 0, -kIn, 1.0 / 24, To(-3, 16, 0)},
        {Office, Op::Subtract, 0, 8, 0, kIn, 1.0 / 24, To(-3, 16, 0)},
        // Midnight: Friday's 22:00-24:00 ends where Saturday (free here) begins, and Monday's
        // 00:00-06:00 starts where Sunday ends.
        {Night, Op::Next, 5, 0, 0, -kIn, 0, Self()},
        {Night, Op::Next, 5, 0, 0, 0, 0, Self()},
        {Night, Op::Next, 5, 0, 0, kIn, 0, Self()},
        {Night, Op::Next, 5, 0, 0, kOut, 0, To(7, 0, 0)},
        {Night, Op::Next, 7, 0, 0, -kIn, 0, Self()},
        {Night, Op::Next, 7, 0, 0, -kOut, 0, To(7, 0, 0)},
        {Night, Op::Prev, 7, 0, 0, -kIn, 0, Self()},
        {Night, Op::Prev, 7, 0, 0, 0, 0, Self()},
        {Night, Op::Prev, 7, 0, 0, kIn, 0, Self()},
        {Night, Op::Prev, 7, 0, 0, -kOut, 0, To(5, 0, 0)},
        {Night, Op::Prev, 5, 0, 0, kIn, 0, Self()},
        {Night, Op::Prev, 5, 0, 0, kOut, 0, To(5, 0, 0)},
        {Night, Op::Add, 4, 23, 0, 0, 1.0 / 24, To(5, 0, 0)},
        {Night, Op::Add, 4, 23, 0, 0, 61.0 / 1440, To(7, 0, 1)},
        {Night, Op::Subtract, 7, 1, 0, 0, 1.0 / 24, To(7, 0, 0)},
        {Night, Op::Subtract, 7, 1, 0, 0, 61.0 / 1440, To(4, 23, 59)},
    };
    Shape office;
    for (int weekday = 1; weekday <= 5; ++weekday) {
        // The weekend gets no shifts at all here, unlike in OfficeShape, and there are no
        // exceptions.
        office.week[weekday] = {true, {{480, 720}, {780, 1020}}};
    }
    Shape night = NightShape();
    // Without Saturday's shift and the exceptions, the time from Friday's midnight to Monday 00:00
    // is free, which the midnight cases above count on.
    night.week[6] = {};
    night.exceptions.clear();
    for (double monday : {kMonday1980, kMonday2024}) {
        const CKTCalendarRecord calendars[] = {Build(office, monday), Build(night, monday)};
        for (const auto& c : cases) {
            const CKTCalendarRecord& calendar = calendars[c.cal];
            const double x = At(monday, c.day, c.hour, c.minute) + c.nudge;
            double answer = 0;
            switch (c.op) {
            case Op::Next:
                answer = calendar.NextWorkingTime(x);
                break;
            case Op::Prev:
                answer = calendar.PrevWorkingTime(x);
                break;
            case Op::Add:
                EXPECT_TRUE(calendar.AddWork(x, c.work, answer));
                break;
            case Op::Subtract:
                EXPECT_TRUE(calendar.SubtractWork(x, c.work, answer));
                break;
            }
            const Expect& e = c.expected;
            // For a `self` case the nudge is already part of x, so the answer is held against the
            // very instant that was passed in.
            const double expected = e.self ? x : At(monday, e.day, e.hour, e.minute) + e.nudge;
            EXPECT_NEAR(answer - monday, expected - monday, 1e-9)
                << "base " << monday << " op " << static_cast<int>(c.op) << " at day " << c.day
                << " " << c.hour << ":" << c.minute << " nudge " << c.nudge;
        }

        // From 12:00 less 2e-6 to 13:00 plus 2e-6 there are two slivers of work, 4e-6 together.
        // With nudges of 5e-7 both ends count as the boundary and the work is 0. Friday 23:00 to
        // Monday 01:00 holds one hour on each side of the weekend.
        struct Between {
            Cal cal;
            int fromDay, fromHour;
            double fromNudge;
            int toDay, toHour;
            double toNudge;
            double expected;
        } betweens[] = {
            {Office, 0, 8, -kIn, 0, 12, kIn, 1.0 / 6},     {Office, 0, 12, -kIn, 0, 13, kIn, 0.0},
            {Office, 0, 12, -kOut, 0, 13, kOut, 2 * kOut}, {Office, 0, 8, 0, 0, 17, 0, 1.0 / 3},
            {Office, 4, 17, kIn, 7, 8, -kIn, 0.0},         {Night, 4, 23, 0, 7, 1, 0, 2.0 / 24},
            {Night, 4, 24, -kIn, 7, 0, kIn, 0.0},
        };
        for (const auto& b : betweens) {
            double work = -1;
            EXPECT_TRUE(
                calendars[b.cal].GetWorkBetween(At(monday, b.fromDay, b.fromHour) + b.fromNudge,
                                                At(monday, b.toDay, b.toHour) + b.toNudge, work));
            EXPECT_NEAR(work, b.expected, 1e-9)
                << "base " << monday << " from day " << b.fromDay << " " << b.fromHour;
        }
    }
}

// Five years of work with holidays scattered through them: the whole-week steps must land
// exactly where the minute counter does, in both directions.
TEST(KTCalendarRecord, LongSpansHonourEveryExceptionDay) {
    Shape shape = OfficeShape();
    // 37 is five weeks and two days, so the free days move on through the weekdays.
    for (int day = 20; day < 6 * 365; day += 37) {
        shape.exceptions[day] = {false, {}};
    }
    for (int day = 47; day < 6 * 365; day += 91) {
        // Assignment replaces an earlier entry: day 1685 is reached by both loops, as 20 + 45 * 37
        // and 47 + 18 * 91, and ends up working.
        shape.exceptions[day] = {true, {{600, 780}}}; // working Saturdays, Sundays, weekdays
    }
    // More than a year to spare at each end, since the work may start as late as day 300 and
    // holidays push its finish further out.
    const MinuteCounter counter(shape, -400, 6 * 365 + 400);
    const CKTCalendarRecord calendar = Build(shape, kMonday2024);
    auto date = [&](long m) { return kMonday2024 + m / 1440.0; };
    // Five years of 52 weeks with five days of 480 minutes come to 624,000 minutes.
    const long fiveYears = 5 * 52 * 5 * 480L; // minutes of work
    // Among the starts are 11:40 on day 9, a free Wednesday, and 09:59 on day 47, one minute
    // before that exception's shift begins.
    for (long start : {0L, 610L, 1440L * 9 + 700, 1440L * 47 + 599, 1440L * 300 + 1020}) {
        for (long work : {fiveYears, fiveYears + 17, 123457L}) {
            double result = 0;
            ASSERT_TRUE(calendar.AddWork(date(start), work / 1440.0, result));
            EXPECT_NEAR(result, date(counter.Add(start, work)), 1e-9) << start << " " << work;
            double back = 0;
            ASSERT_TRUE(calendar.SubtractWork(result, work / 1440.0, back));
            // Going back need not return to the start. From a start at midnight the work begins at
            // 08:00, and that is where the subtraction stops, so the expectation comes from the
            // counter.
            EXPECT_NEAR(back, date(counter.Subtract(counter.Add(start, work), work)), 1e-9);
            double between = 0;
            ASSERT_TRUE(calendar.GetWorkBetween(date(start), result, between));
            EXPECT_NEAR(between * 1440, static_cast<double>(work), 1e-6);
        }
        // An end that does not come from AddWork, so that GetWorkBetween and SubtractWork are also
        // tried on an instant unrelated to any finish.
        const long end = start + 1440L * 5 * 365 + 333;
        double between = 0;
        ASSERT_TRUE(calendar.GetWorkBetween(date(start), date(end), between));
        EXPECT_NEAR(between * 1440, static_cast<double>(counter.Between(start, end)), 1e-6);
        double result = 0;
        ASSERT_TRUE(calendar.SubtractWork(date(end), fiveYears / 1440.0, result));
        EXPECT_NEAR(result, date(counter.Subtract(end, fiveYears)), 1e-9);
    }
}

// Before day 0 an OLE date's fraction counts forward from midnight: -1.5 is Friday
// 29 December 1899 at noon. The arithmetic follows the days, not the sign.
TEST(KTCalendarRecord, DatesBeforeDayZeroFollowTheOleConvention) {
    CKTCalendarRecord calendar = Workspace();
    EXPECT_TRUE(calendar.IsWorkingDate(-1.5));  // Friday
    EXPECT_FALSE(calendar.IsWorkingDate(0.5));  // Saturday
    EXPECT_FALSE(calendar.IsWorkingDate(-0.5)); // also day 0
    // The whole part names the day and the fraction is taken away from it: -1 - 8/24 is Friday at
    // 08:00, and the later 16:00 is the smaller number.
    const double friday8 = -1 - 8.0 / 24;
    const double friday16 = -1 - 16.0 / 24;
    // Day 0 is a Saturday, so Monday is day 2.
    const double monday9 = 2 + 9.0 / 24;
    EXPECT_NEAR(calendar.NextWorkingTime(-1.25), friday8, 1e-12);
    // 2.3 is Monday 07:12, before the first shift, so the answer is Friday 17:00.
    EXPECT_NEAR(calendar.PrevWorkingTime(2.3), -1 - 17.0 / 24, 1e-12);
    double result = 0;
    ASSERT_TRUE(calendar.AddWork(-1.5, 1.0 / 24, result));
    // The hour starts at noon, skips lunch and ends at 14:00, which is written as -1 - 14/24.
    EXPECT_NEAR(result, -1 - 14.0 / 24, 1e-12);
    ASSERT_TRUE(calendar.AddWork(friday16, 1.0 / 12, result));
    EXPECT_NEAR(result, monday9, 1e-12);
    ASSERT_TRUE(calendar.SubtractWork(monday9, 1.0 / 12, result));
    EXPECT_NEAR(result, friday16, 1e-12);
    double work = 0;
    ASSERT_TRUE(calendar.GetWorkBetween(friday8, monday9, work));
    // Eight hours on Friday and one on Monday. Taking one date from the other would not give the
    // time that passed, as the sign of the fraction changes between them.
    EXPECT_NEAR(work, 9.0 / 24, 1e-12);
    EXPECT_NEAR(calendar.GetWorkInDay(-1.5, friday16, 0, true, false), 1.0 / 24, 1e-12);

    EXPECT_TRUE(calendar.SetExceptedDay(-1.5, true));
    // -1.5 and -1.9 are two times on the same day, whose key is -1.
    EXPECT_TRUE(calendar.IsExceptedDay(-1.9));
    EXPECT_FALSE(calendar.IsWorkingDate(-1.5));
    EXPECT_EQ(calendar.GetExceptedDayMap().begin()->first, -1);
    EXPECT_NEAR(calendar.NextWorkingTime(-1.25), 2 + 8.0 / 24, 1e-12);
}

TEST(KTCalendarRecord, DatesAndWorkThatAreNotNumbersChangeNothing) {
    CKTCalendarRecord calendar = Workspace();
    const double monday = At(0, 10);
    // kMaxOleDate is itself out of range, being the first instant after the last supported day.
    // kMinOleDate is within it, so one more day is taken off to leave the range.
    for (double bad : {kNaN, kInf, -kInf, 1e300, -1e300, kMaxOleDate, kMinOleDate - 1}) {
        double result = 0;
        EXPECT_FALSE(calendar.AddWork(bad, 0.1, result));
        // A refused call hands the date back unchanged. NaN is not equal to itself, so it needs a
        // test of its own here and below.
        EXPECT_TRUE(result == bad || (std::isnan(bad) && std::isnan(result)));
        EXPECT_FALSE(calendar.SubtractWork(bad, 0.1, result));
        double work = -1;
        EXPECT_FALSE(calendar.GetWorkBetween(bad, monday, work));
        EXPECT_EQ(work, 0.0);
        EXPECT_FALSE(calendar.GetWorkBetween(monday, bad, work));
        const double next = calendar.NextWorkingTime(bad);
        EXPECT_TRUE(next == bad || (std::isnan(bad) && std::isnan(next)));
        const double prev = calendar.PrevWorkingTime(bad);
        EXPECT_TRUE(prev == bad || (std::isnan(bad) && std::isnan(prev)));
        EXPECT_EQ(calendar.GetWorkInDay(bad, 0, 0, false, false), 0.0);
        EXPECT_EQ(calendar.GetDayStart(bad), 0.0);
        EXPECT_FALSE(calendar.IsWorkingDate(bad));
        EXPECT_FALSE(calendar.SetExceptedDay(bad, true));
        EXPECT_FALSE(calendar.IsExceptedDay(bad));
        EXPECT_EQ(calendar.GetDateShift(bad, 0), WorkShift{});
    }
    // None of the refused calls may have left an exception day behind.
    EXPECT_EQ(calendar, Workspace());
    for (double bad : {kNaN, kInf, -kInf}) {
        // A clip bound that is not a finite number gives no work at all, rather than the work of
        // the unclipped day.
        EXPECT_EQ(calendar.GetWorkInDay(monday, bad, 0, true, false), 0.0);
        EXPECT_EQ(calendar.GetWorkInDay(monday, 0, bad, false, true), 0.0);
        double result = 0;
        EXPECT_FALSE(calendar.AddWork(monday, bad, result));
        EXPECT_EQ(result, monday);
        EXPECT_FALSE(calendar.SubtractWork(monday, bad, result));
        EXPECT_EQ(result, monday);
    }
}

// Nothing may loop without end: a week without working time answers at once, and work that
// cannot be done before the last supported date is refused.
TEST(KTCalendarRecord, CalendarsWithoutEnoughWorkingTimeRefuseInsteadOfLooping) {
    const double monday = At(0, 10);
    CKTCalendarRecord empty;
    CKTCalendarRecord exceptionsOnly;
    // This record has twelve hours of work on the very Monday asked about, but no working weekday.
    // The arithmetic treats it like a calendar without working time.
    exceptionsOnly.SetExceptedDay(monday, true);
    exceptionsOnly.SetExceptedDayWorking(monday, true);
    exceptionsOnly.AddExceptedDayShift(monday, 0.25, 0.75);
    CKTCalendarRecord shiftsButNoWorkingDay = Workspace();
    for (int weekday = 0; weekday < 7; ++weekday) {
        shiftsButNoWorkingDay.SetWorkingDay(weekday, false);
    }
    for (const CKTCalendarRecord* calendar : {&empty, &exceptionsOnly, &shiftsButNoWorkingDay}) {
        double result = 0;
        EXPECT_FALSE(calendar->AddWork(monday, 0.1, result));
        EXPECT_EQ(result, monday);
        // Even work below the tolerance is refused when no weekday works, while a work of exactly
        // 0 succeeds and returns the date.
        EXPECT_FALSE(calendar->AddWork(monday, 5e-7, result));
        EXPECT_FALSE(calendar->SubtractWork(monday, 0.1, result));
        EXPECT_TRUE(calendar->AddWork(monday, 0.0, result));
        EXPECT_EQ(result, monday);
        double work = -1;
        EXPECT_FALSE(calendar->GetWorkBetween(monday, monday + 3, work));
        EXPECT_EQ(work, 0.0);
        // With nothing to find, the searches return the date they were given.
        EXPECT_EQ(calendar->NextWorkingTime(monday), monday);
        EXPECT_EQ(calendar->PrevWorkingTime(monday), monday);
    }

    // A working week of a trillionth of a day cannot hold a day's work before year 10000.
    CKTCalendarRecord tiny;
    tiny.SetWorkingDay(1, true);
    ASSERT_TRUE(tiny.AddShift(1, 0.5, 0.5 + 1e-12));
    double result = 0;
    EXPECT_FALSE(tiny.AddWork(monday, 1.0, result));
    EXPECT_EQ(result, monday);
    EXPECT_FALSE(tiny.SubtractWork(monday, 1.0, result));
    double work = 0;
    // Measuring across nearly the whole supported range must come to an end and still pick up the
    // tiny shifts.
    EXPECT_TRUE(tiny.GetWorkBetween(kMinOleDate, kMaxOleDate - 1, work));
    EXPECT_GT(work, 0.0);

    const CKTCalendarRecord calendar = Workspace();
    EXPECT_FALSE(calendar.AddWork(monday, 1e9, result));
    EXPECT_EQ(result, monday);
    EXPECT_FALSE(calendar.SubtractWork(monday, 1e9, result));
    // Starts at 16:00 on the last supported day, where one working hour is left for a full 24
    // hours of work.
    EXPECT_FALSE(calendar.AddWork(kMaxOleDate - 1 + 16.0 / 24, 1.0, result));
    // 500,000 days of work at 5/3 a week take 300,000 weeks, or 2.1 million days, which still ends
    // inside the supported range.
    ASSERT_TRUE(calendar.AddWork(monday, 500000.0, result));
    EXPECT_TRUE(calendar.GetWorkBetween(monday, result, work));
    EXPECT_NEAR(work, 500000.0, 1e-6);
    // The last supported day is Friday 31 December 9999.
    EXPECT_EQ(calendar.NextWorkingTime(kMaxOleDate - 0.25), kMaxOleDate - 0.25);
    // Noon ends the morning shift and is its own answer. The 18:00 above comes back unchanged
    // because no shift follows it within the range.
    EXPECT_EQ(calendar.NextWorkingTime(kMaxOleDate - 0.5), kMaxOleDate - 0.5);
}

namespace {

// The arithmetic as it was first written: a walk over every day, one shift at a time, with the
// record's own answer for each day's shifts. The record takes whole runs at once; both must
// agree.
struct DayByDay {
    // Held by reference, so the calendar must outlive the walker.
    const CKTCalendarRecord& calendar;

    std::vector<WorkShift> Shifts(double day) const {
        std::vector<WorkShift> shifts;
        for (int i = 0; i < calendar.GetDateShiftCount(day); ++i) {
            shifts.push_back(calendar.GetDateShift(day, i));
        }
        return shifts;
    }
    // Takes the work off shift by shift. Later days start with a time of -1, before any shift, so
    // their shifts count in full. The loop has no other way out than finishing the work, so the
    // calendar must hold enough of it.
    double Add(double date, double work) const {
        const double eps = CKTCalendarRecord::kTolerance;
        double day = std::floor(date);
        double time = date - day;
        for (;; day += 1, time = -1) {
            for (const WorkShift& shift : Shifts(day)) {
                if (!(time < shift.to - eps)) {
                    continue;
                }
                work -= shift.to - (time > shift.from + eps ? time : shift.from);
                if (work <= eps) {
                    // The work left over is negative by the unused part of the shift, so adding it
                    // steps back from the shift's end. One hour from 08:00 leaves 1/24 - 4/24 =
                    // -3/24, and 12:00 less three hours is 09:00.
                    return day + shift.to + work;
                }
            }
        }
    }
    // The mirror of Add, with the shifts taken from last to first. A time of 2 on earlier days
    // lies after any shift, so those shifts count in full.
    double Subtract(double date, double work) const {
        const double eps = CKTCalendarRecord::kTolerance;
        double day = std::floor(date);
        double time = date - day;
        for (;; day -= 1, time = 2) {
            const std::vector<WorkShift> shifts = Shifts(day);
            for (auto shift = shifts.rbegin(); shift != shifts.rend(); ++shift) {
                if (!(time > shift->from + eps)) {
                    continue;
                }
                work -= (time < shift->to - eps ? time : shift->to) - shift->from;
                if (work <= eps) {
                    // Taking away the negative rest moves forward from the shift's start: one hour
                    // back from 17:00 leaves -3/24, and 13:00 plus three hours is 16:00.
                    return day + shift->from - work;
                }
            }
        }
    }
    // The first day is clipped at `from` and the last at `to`. If both fall on one day, the first
    // call clips at both ends and the loop does not run.
    double Between(double from, double to) const {
        double work =
            calendar.GetWorkInDay(from, from, to, true, std::floor(from) == std::floor(to));
        for (double day = std::floor(from) + 1; day <= std::floor(to); day += 1) {
            work += calendar.GetWorkInDay(day, 0, to, false, day == std::floor(to));
        }
        return work;
    }
    double Next(double date) const {
        const double eps = CKTCalendarRecord::kTolerance;
        const double day = std::floor(date);
        for (const WorkShift& shift : Shifts(day)) {
            // The first shift that has not ended by more than the tolerance decides: the date is
            // its own answer unless that shift starts later by more than the tolerance.
            if (date - day <= shift.to + eps) {
                return shift.from > date - day + eps ? day + shift.from : date;
            }
        }
        for (double later = day + 1;; later += 1) {
            if (const std::vector<WorkShift> shifts = Shifts(later); !shifts.empty()) {
                return later + shifts.front().from;
            }
        }
    }
    double Previous(double date) const {
        const double eps = CKTCalendarRecord::kTolerance;
        const double day = std::floor(date);
        const std::vector<WorkShift> today = Shifts(day);
        for (auto shift = today.rbegin(); shift != today.rend(); ++shift) {
            // Reads the shifts backward with the comparisons of Next turned round, so a date
            // within the tolerance of a shift's start still belongs to it.
            if (date - day >= shift->from - eps) {
                return shift->to < date - day - eps ? day + shift->to : date;
            }
        }
        for (double earlier = day - 1;; earlier -= 1) {
            if (const std::vector<WorkShift> shifts = Shifts(earlier); !shifts.empty()) {
                return earlier + shifts.back().to;
            }
        }
    }
};

// Covers `first` to `last` with both ends included, so equal bounds make a single exception day.
void AddExceptions(CKTCalendarRecord& calendar, double first, double last, bool working,
                   std::vector<WorkShift> shifts) {
    for (double day = first; day <= last; day += 1) {
        calendar.SetExceptedDay(day, true);
        calendar.SetExceptedDayWorking(day, working);
        for (const WorkShift& shift : shifts) {
            calendar.AddExceptedDayShift(day, shift.from, shift.to);
        }
    }
}

} // namespace

TEST(KTCalendarRecord, RunsOfExceptionDaysGiveTheDayByDayAnswers) {
    // 08:00 to 16:00, which overlaps the built-in shifts but matches neither. The night shift
    // below runs from 21:00 to midnight.
    const WorkShift eightToFour{1.0 / 3, 2.0 / 3};
    const WorkShift night{0.875, 1.0};
    const WorkShift morning = CKTCalendarRecord::kBuiltInMorning;
    std::vector<CKTCalendarRecord> calendars(6, Workspace());
    // A hundred years of working exception days, the import's case.
    AddExceptions(calendars[0], kMonday2024 - 3, kMonday2024 + 36600, true, {eightToFour});
    // A long holiday, a few single ones and a run of working weekends with other shifts.
    AddExceptions(calendars[1], kMonday2024 + 10, kMonday2024 + 410, false, {});
    AddExceptions(calendars[1], kMonday2024 + 500, kMonday2024 + 500, false, {});
    AddExceptions(calendars[1], kMonday2024 + 530, kMonday2024 + 531, false, {});
    AddExceptions(calendars[1], kMonday2024 + 600, kMonday2024 + 1300, true, {morning, night});
    // Runs that change every ten days, next to each other; a working day without shifts.
    for (int block = 0; block < 60; ++block) {
        // Block k covers days 20 + 10k to 29 + 10k, so the blocks adjoin. Every third block is
        // free although it stores shifts, and the shift lists alternate from block to block.
        const double first = kMonday2024 + 20 + block * 10;
        AddExceptions(calendars[2], first, first + 9, block % 3 != 2,
                      block % 2 == 0 ? std::vector<WorkShift>{eightToFour}
                                     : std::vector<WorkShift>{morning, night});
    }
    AddExceptions(calendars[2], kMonday2024 + 700, kMonday2024 + 700, true, {});
    // Non-working for three years on end around the dates asked.
    AddExceptions(calendars[3], kMonday2024 - 400, kMonday2024 + 700, false, {});
    // Runs of one day: every other day an exception, working and not in turn.
    for (int k = 0; k < 1500; ++k) {
        // Steps of two days take the exceptions through all weekdays. Even k work, with the
        // morning shift when k is divisible by 4 and the night shift otherwise.
        const double day = kMonday2024 - 300 + 2 * k;
        AddExceptions(calendars[4], day, day, k % 2 == 0,
                      k % 4 == 0 ? std::vector<WorkShift>{morning} : std::vector<WorkShift>{night});
    }
    // The same three years without work, as a run of exceptions each working week with the
    // weekends between them.
    for (double monday = kMonday2024 - 399; monday < kMonday2024 + 700; monday += 7) {
        // 399 days are 57 weeks, so the loop starts on a Monday and each run goes from Monday to
        // Friday.
        AddExceptions(calendars[5], monday, monday + 4, false, {});
    }

    // Chosen to fall before, inside and just after the runs: day 640 at 23:30 is within a night
    // shift of the second calendar, and day 701 follows the last day of the long closure in the
    // fourth.
    const double dates[] = {At(0, 9, 30),   At(2, 3),        At(15, 22),
                            At(25, 12, 30), At(640, 23, 30), At(701, 10)};
    // The longest stays after day 0, where the walk above would need the OLE convention.
    const double works[] = {0.1, 1.0, 7.5, 61.25, 400.0, 5000.0};
    for (std::size_t c = 0; c < calendars.size(); ++c) {
        const CKTCalendarRecord& calendar = calendars[c];
        const DayByDay walk{calendar};
        for (const double date : dates) {
            SCOPED_TRACE(testing::Message() << "calendar " << c << " date " << date);
            EXPECT_NEAR(calendar.NextWorkingTime(date), walk.Next(date), 1e-9);
            EXPECT_NEAR(calendar.PrevWorkingTime(date), walk.Previous(date), 1e-9);
            for (const double work : works) {
                SCOPED_TRACE(testing::Message() << "work " << work);
                double added = 0;
                double subtracted = 0;
                // Asserted rather than expected, because the walk below would not end if the
                // calendar could not hold the work.
                ASSERT_TRUE(calendar.AddWork(date, work, added));
                ASSERT_TRUE(calendar.SubtractWork(date, work, subtracted));
                // The walk takes off one shift after another, thousands of them for the longest
                // work, and its rounding adds up, so the margin is wider than for the searches
                // above.
                EXPECT_NEAR(added, walk.Add(date, work), 1e-7);
                EXPECT_NEAR(subtracted, walk.Subtract(date, work), 1e-7);
                double between = 0;
                ASSERT_TRUE(calendar.GetWorkBetween(date, added, between));
                EXPECT_NEAR(between, walk.Between(date, added), 1e-7);
            }
        }
    }
}

TEST(KTCalendarRecord, ACenturyOfExceptionDaysIsCrossedQuickly) {
    CKTCalendarRecord calendar = Workspace();
    AddExceptions(calendar, kMonday2024, kMonday2024 + 36600, true, {{1.0 / 3, 2.0 / 3}});
    // 350,000 hours of work across the century, two thousand times over: a walk of every day
    // took seconds.
    const auto start = std::chrono::steady_clock::now();
    double end = 0;
    for (int i = 0; i < 2000; ++i) {
        // Each round starts a little later, so no answer kept from an earlier round can stand in
        // for the calculation.
        ASSERT_TRUE(calendar.AddWork(kMonday2024 + i * 0.001, 350000.0 / 24, end));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // The century holds 36,601 days of eight hours; the rest is worked in ordinary weeks.
    EXPECT_GT(end, kMonday2024 + 36601);
}

// A calendar asked the same questions again and again while it changes now and then: each
// answer is, to the bit, the one a copy of the calendar (which keeps no answers) works out.
// The dates come from a small pool so that questions repeat, among them dates at and around
// shift boundaries, before day 0, on exception days and not dates at all.
TEST(KTCalendarRecord, AnswersAskedAgainAreTheOnesWorkedOutAnew) {
    // A fixed seed gives the same sequence on each run, so a failing step can be repeated.
    std::mt19937 random(11);
    CKTCalendarRecord calendar = Workspace();
    AddExceptions(calendar, kMonday2024 + 3, kMonday2024 + 5, false, {});
    std::vector<double> dates = {At(0, 8),    At(0, 12),   At(0, 13),  At(1, 17),
                                 At(4, 17),   At(5, 10),   At(3, 0),   At(-7, 9),
                                 -1.25,       -0.0,        0.0,        kNaN,
                                 kMinOleDate, kMaxOleDate, At(30, 11), At(-20000, 9)};
    for (int k = 0; k < 16; ++k) {
        // Sixteen times within twenty days of the Monday, in steps of a thousandth of a day, next
        // to the hand-picked dates above.
        dates.push_back(kMonday2024 + static_cast<double>(random() % 20000) / 1000.0);
    }
    const double works[] = {0.0, 1e-7, 1.0 / 6, 1.0 / 3, 1.5, 12.25, -1.0 / 3, kInf};
    auto pick = [&random](const auto& pool) {
        return pool[static_cast<std::size_t>(random()) % std::size(pool)];
    };
    // Compares the bytes, so a NaN handed back unchanged matches and 0.0 differs from -0.0, where
    // == would say the opposite in both cases.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int step = 0; step < 20000; ++step) {
        const double date = pick(dates);
        const double work = pick(works);
        // Copied at each step, so on a step that asks questions it holds the same data as the
        // calendar without its kept answers.
        const CKTCalendarRecord anew = calendar;
        SCOPED_TRACE(testing::Message() << "step " << step << " date " << date << " work " << work);
        // Four of the twelve outcomes change the calendar and go on to the next step. The other
        // eight ask both records the same questions.
        switch (random() % 12) {
        case 0:
            calendar.SetExceptedDay(date, random() % 2 == 0);
            continue;
        case 1:
            calendar.SetExceptedDayWorking(date, random() % 2 == 0);
            // Refused without effect when the date is no exception day or already has this shift,
            // so the step may change only part of what it tries.
            calendar.AddExceptedDayShift(date, 0.75, 0.875);
            continue;
        case 2:
            // Sets the flag to working three times out of four, so that the week seldom runs out
            // of working days.
            calendar.SetWorkingDay(static_cast<int>(random() % 7), random() % 4 != 0);
            continue;
        case 3:
            // A weekday takes this shift once at most, since a second attempt clashes with the
            // first and is refused.
            calendar.AddShift(static_cast<int>(random() % 7), 0.0, 0.25);
            continue;
        default:
            break;
        }
        ASSERT_TRUE(same(calendar.NextWorkingTime(date), anew.NextWorkingTime(date)));
        ASSERT_TRUE(same(calendar.PrevWorkingTime(date), anew.PrevWorkingTime(date)));
        double kept = 0;
        double found = 0;
        // The return values are compared as well, as the pools hold dates and work that are
        // refused, and the outputs must match on refusal too.
        ASSERT_EQ(calendar.AddWork(date, work, kept), anew.AddWork(date, work, found));
        ASSERT_TRUE(same(kept, found));
        ASSERT_EQ(calendar.SubtractWork(date, work, kept), anew.SubtractWork(date, work, found));
        ASSERT_TRUE(same(kept, found));
    }
}
