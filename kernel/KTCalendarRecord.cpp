/*
 * Stores a week of shifts and a map of exception days, and works out from them where an amount of
 * work ends or begins, how much work lies between two dates and which working moment is nearest.
 * Public questions about adding, subtracting and nearest times go through a small cache to the
 * Find methods, which split a date into day and time, handle that day, then walk from day to day.
 * The walks are shortened by week totals and by running totals over runs of like exception days.
 * All of this derived data sits in m_derived and is built on demand, so whatever alters working
 * time must call Forget, as the setters do.
 */
#include "kernel/KTCalendarRecord.h"

#include "kernel/DateTimeParts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace {

// Measured in days, so 1e-6 is a little under a tenth of a second. Moments closer than this are
// treated as the same moment.
constexpr double kEps = CKTCalendarRecord::kTolerance;
constexpr std::int64_t kFirstDay = static_cast<std::int64_t>(kMinOleDate);
constexpr std::int64_t kLastDay = static_cast<std::int64_t>(kMaxOleDate) - 1;
// Times of day that lie before and after every shift: passed for days that count whole.
constexpr double kBeforeDay = -1.0;
constexpr double kAfterDay = 2.0;

// A shared empty list, so that WorkingShifts can return a reference for a day without work.
const std::vector<WorkShift> kNoShifts;

// OLE dates run backwards within a day before day 0 (-1.25 is 06:00 of day -1). The
// arithmetic works on a continuous line instead, on which day n covers [n, n + 1).
double ToLine(double date) {
    if (date >= 0) {
        return date;
    }
    // Mirrors the time of day about the day number: -1.25 gives 2 * -1 + 1.25 = -0.75, which lies
    // a quarter into day -1.
    const double day = std::trunc(date);
    return 2 * day - date;
}

double FromLine(double line) {
    if (line >= 0) {
        return line;
    }
    // The inverse of ToLine: -0.75 has day -1 and time 0.25, which gives back -1.25.
    const double day = std::floor(line);
    return day - (line - day);
}

// A supported date as its day and its time of day.
struct Instant {
    std::int64_t day;
    double time;
};

Instant Split(double date) {
    const double line = ToLine(date);
    const double day = std::floor(line);
    return {static_cast<std::int64_t>(day), line - day};
}

// A time of 1 is allowed and gives midnight of the next day. Adding on the continuous line keeps
// that right for days before day 0 too.
double Join(std::int64_t day, double time) {
    return FromLine(static_cast<double>(day) + time);
}

int WeekdayOf(std::int64_t day) {
    // Day 0 was a Saturday; days before it count back from there.
    const std::int64_t weekday = (day + 6) % 7;
    // The remainder of a negative number is negative in C++: day -7 gives -1, which becomes 6, a
    // Saturday like day 0.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

// Keeps the list ascending and free of overlaps, which the walks and the first and last shift
// lookups depend on. A refused shift leaves the list as it was.
bool InsertShift(std::vector<WorkShift>& shifts, double from, double to) {
    if (!CKTCalendarRecord::IsShiftInRange(from, to)) {
        return false;
    }
    // Compared without tolerance, and equal bounds count as a clash: 0.5 to 0.6 is refused beside
    // a shift that ends at 0.5.
    const bool clashes = std::any_of(shifts.begin(), shifts.end(), [&](const WorkShift& s) {
        return !(s.from > to) && !(s.to < from);
    });
    if (clashes) {
        return false;
    }
    // With clashes ruled out, the first shift that does not end before the new one starts lies
    // wholly after it, so inserting there keeps the order.
    const auto place = std::find_if(shifts.begin(), shifts.end(),
                                    [&](const WorkShift& s) { return !(s.to < from); });
    shifts.insert(place, WorkShift{from, to});
    return true;
}

WorkShift ShiftAt(const std::vector<WorkShift>& shifts, int index) {
    if (index < 0 || index >= static_cast<int>(shifts.size())) {
        return {};
    }
    return shifts[static_cast<std::size_t>(index)];
}

// Takes the work of one day's shifts from `time` on until `work` runs out. When it does,
// `end` is the moment it ran out: the shift's end plus the remainder, which lies between
// minus the shift's length and 1e-6.
bool ConsumeForward(const std::vector<WorkShift>& shifts, std::int64_t day, double time,
                    double& work, double& end) {
    // Example with shifts 08:00 to 12:00 and 13:00 to 17:00: 3 hours from 10:00 use 2 in the
    // morning; the afternoon takes the remaining hour to -3, and 17:00 minus 3 gives 14:00. When
    // the day is too short, `work` keeps the reduced amount for the caller's next day.
    for (const WorkShift& shift : shifts) {
        if (!(time < shift.to - kEps)) {
            continue;
        }
        const double start = time > shift.from + kEps ? time : shift.from;
        work -= shift.to - start;
        // Work that just fills a shift ends at the shift's end, not at the start of the next one,
        // even if rounding leaves a trace of it.
        if (work <= kEps) {
            end = Join(day, shift.to + work);
            return true;
        }
    }
    return false;
}

bool ConsumeBackward(const std::vector<WorkShift>& shifts, std::int64_t day, double time,
                     double& work, double& start) {
    // The mirror of ConsumeForward, from the last shift to the first. Three hours back from 14:00
    // use 1 in the afternoon; the morning takes the remaining 2 to -2, and 08:00 plus 2 gives
    // 10:00.
    for (auto shift = shifts.rbegin(); shift != shifts.rend(); ++shift) {
        if (!(time > shift->from + kEps)) {
            continue;
        }
        const double end = time < shift->to - kEps ? time : shift->to;
        work -= end - shift->from;
        if (work <= kEps) {
            start = Join(day, shift->from - work);
            return true;
        }
    }
    return false;
}

// Working time of one day's shifts between the times `from` and `to` (either may lie outside
// the day). A shift counts from `from` when that lies inside it and up to `to` likewise; one
// that ends by `from`, or whose counted start is not before `to`, counts nothing.
double WorkBetweenInDay(const std::vector<WorkShift>& shifts, double from, double to) {
    double work = 0;
    for (const WorkShift& shift : shifts) {
        if (shift.to <= from + kEps) {
            continue;
        }
        const double start = from > shift.from + kEps ? from : shift.from;
        if (to <= start + kEps) {
            continue;
        }
        work += (to < shift.to - kEps ? to : shift.to) - start;
    }
    return work;
}

// How many whole steps (weeks, or days of a run of like exception days) of `stepWork` can be
// taken from `work` while more than 1e-6 of it and at least one further step's worth remain,
// so that the day-by-day walk ends the same way.
std::int64_t StepsToSkip(double work, double stepWork, std::int64_t freeSteps) {
    if (freeSteps <= 0 || stepWork <= 0) {
        return 0;
    }
    // Holding one step back leaves the end to the ordinary walk. With 40-hour weeks, 100 hours
    // give 2 - 1 = 1 week to skip and leave 60 hours; exactly 80 hours give none.
    const double steps = std::floor((work - kEps) / stepWork) - 1;
    if (!(steps >= 1)) {
        return 0;
    }
    // The cap is applied before the cast, because a double too large for the integer type has no
    // defined conversion.
    return std::min(freeSteps, static_cast<std::int64_t>(std::min(steps, 1e15)));
}

double WorkOf(const std::vector<WorkShift>& shifts) {
    double work = 0;
    for (const WorkShift& shift : shifts) {
        work += shift.to - shift.from;
    }
    return work;
}

// A walk jumps over runs only while the work left stays this far above the tolerance, so that
// the sums' rounding cannot carry it past the moment the day-by-day walk would stop.
constexpr double kJumpMargin = 2 * kEps;

// A sum of many day works that keeps the rounding of every addition (Neumaier's summation):
// sums over centuries stay exact to far below the tolerance.
class CompensatedSum {
public:
    void Add(double value) {
        const double total = m_total + value;
        m_carry += std::abs(m_total) >= std::abs(value) ? (m_total - total) + value
                                                        : (value - total) + m_total;
        m_total = total;
    }
    double Value() const { return m_total + m_carry; }

private:
    double m_total = 0;
    double m_carry = 0;
};

// The last run from `from` on for which `holds` is true, when it is true for a leading part of
// those runs; `from` itself when it is not true for the next one.
template <class Run, class Holds>
const Run& LastRunWhere(const std::vector<Run>& runs, const Run& from, Holds holds) {
    // The position is worked out from the address, so `from` must be an element of `runs` itself
    // and not a copy.
    const auto start = runs.begin() + (&from - runs.data());
    // A binary search, valid because the totals the callers compare never decrease from one run to
    // the next.
    const auto end = std::partition_point(start + 1, runs.end(), holds);
    return *(end - 1);
}

// The first run up to `from` for which `holds` is true, when it is true for a trailing part of
// those runs; `from` itself when it is not true for the one before.
template <class Run, class Holds>
const Run& FirstRunWhere(const std::vector<Run>& runs, const Run& from, Holds holds) {
    const auto stop = runs.begin() + (&from - runs.data());
    // The condition is negated because partition_point expects the true part first. If no earlier
    // run satisfies it, the search ends on `from`.
    return *std::partition_point(runs.begin(), stop, [&](const Run& run) { return !holds(run); });
}

} // namespace

// An end of 1 is midnight, so work across midnight takes two shifts on two days. Empty shifts and
// NaN fail the comparisons; hence each accepted shift has positive length, and a day's work above
// 0 means that it has shifts.
bool CKTCalendarRecord::IsShiftInRange(double from, double to) {
    return from >= 0 && from <= 1 && to >= 0 && to <= 1 && from < to;
}

bool CKTCalendarRecord::IsWeekday(int weekday) {
    return weekday >= 0 && weekday <= 6;
}

// The name has no part in the arithmetic, so the derived data is left alone.
bool CKTCalendarRecord::SetName(const std::wstring& name) {
    if (m_name == name) {
        return false;
    }
    m_name = name;
    return true;
}

bool CKTCalendarRecord::SetWorkingDay(int weekday, bool working) {
    if (!IsWeekday(weekday) || m_week[weekday].working == working) {
        return false;
    }
    // The shifts stay stored while a weekday is not working and count again once it is.
    m_week[weekday].working = working;
    m_derived.Forget();
    return true;
}

bool CKTCalendarRecord::IsWorkingDay(int weekday) const {
    return IsWeekday(weekday) && m_week[weekday].working;
}

bool CKTCalendarRecord::ClearShifts(int weekday) {
    if (!IsWeekday(weekday) || m_week[weekday].shifts.empty()) {
        return false;
    }
    m_week[weekday].shifts.clear();
    m_derived.Forget();
    return true;
}

bool CKTCalendarRecord::AddShift(int weekday, double from, double to) {
    if (!IsWeekday(weekday) || !InsertShift(m_week[weekday].shifts, from, to)) {
        return false;
    }
    m_derived.Forget();
    return true;
}

int CKTCalendarRecord::GetShiftCount(int weekday) const {
    return IsWeekday(weekday) ? static_cast<int>(m_week[weekday].shifts.size()) : 0;
}

WorkShift CKTCalendarRecord::GetShift(int weekday, int index) const {
    return IsWeekday(weekday) ? ShiftAt(m_week[weekday].shifts, index) : WorkShift{};
}

bool CKTCalendarRecord::IsExceptedDay(double date) const {
    return FindException(date) != nullptr;
}

bool CKTCalendarRecord::SetExceptedDay(double date, bool excepted) {
    if (!IsSupportedOleDate(date)) {
        return false;
    }
    const auto day = static_cast<std::int32_t>(Split(date).day);
    // Forgotten even if nothing changes in the end, which costs a rebuild but never leaves stale
    // totals.
    m_derived.Forget();
    if (excepted) {
        // An existing exception keeps its shifts, since emplace does not replace an entry; the
        // answer is then false.
        return m_exceptedDays.emplace(day, ExceptedDay{}).second;
    }
    return m_exceptedDays.erase(day) != 0;
}

bool CKTCalendarRecord::ClearExceptedDays() {
    if (m_exceptedDays.empty()) {
        return false;
    }
    m_derived.Forget();
    m_exceptedDays.clear();
    return true;
}

bool CKTCalendarRecord::SetExceptedDayWorking(double date, bool working) {
    ExceptedDay* exception = FindExceptionToChange(date);
    if (!exception || exception->working == working) {
        return false;
    }
    exception->working = working;
    return true;
}

bool CKTCalendarRecord::IsExceptedDayWorking(double date) const {
    const ExceptedDay* exception = FindException(date);
    return exception && exception->working;
}

bool CKTCalendarRecord::ClearExceptedDayShifts(double date) {
    ExceptedDay* exception = FindExceptionToChange(date);
    if (!exception || exception->shifts.empty()) {
        return false;
    }
    exception->shifts.clear();
    return true;
}

bool CKTCalendarRecord::AddExceptedDayShift(double date, double from, double to) {
    ExceptedDay* exception = FindExceptionToChange(date);
    return exception && InsertShift(exception->shifts, from, to);
}

int CKTCalendarRecord::GetExceptedDayShiftCount(double date) const {
    const ExceptedDay* exception = FindException(date);
    return exception && exception->working ? static_cast<int>(exception->shifts.size()) : 0;
}

WorkShift CKTCalendarRecord::GetExceptedDayShift(double date, int index) const {
    const ExceptedDay* exception = FindException(date);
    return exception ? ShiftAt(exception->shifts, index) : WorkShift{};
}

bool CKTCalendarRecord::IsWorkingDate(double date) const {
    const DayEntry* entry = FindEntry(date);
    return entry && entry->working;
}

int CKTCalendarRecord::GetDateShiftCount(double date) const {
    const DayEntry* entry = FindEntry(date);
    return entry && entry->working ? static_cast<int>(entry->shifts.size()) : 0;
}

WorkShift CKTCalendarRecord::GetDateShift(double date, int index) const {
    const DayEntry* entry = FindEntry(date);
    return entry && entry->working ? ShiftAt(entry->shifts, index) : WorkShift{};
}

// Looks the question up among the kept answers and runs `find` only if it is not there. Failures
// are kept as well, with the result they left, so that an unanswerable question is not walked
// twice.
template <class Find>
bool CKTCalendarRecord::Recall(Answers& answers, double date, double work, double& result,
                               const Find& find) {
    const auto dateBits = std::bit_cast<std::uint64_t>(date);
    const auto workBits = std::bit_cast<std::uint64_t>(work);
    // The arguments' bits spread over the top three bits pick the answer's place.
    constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
    const std::uint64_t mixed = (dateBits ^ (workBits * kSpread)) * kSpread;
    // Three bits give an index from 0 to 7. Each place holds one answer, and a different question
    // that falls on it replaces that answer.
    Answer& kept = answers[mixed >> 61];
    // Bits are compared, not values: a NaN finds its own kept answer, while 0.0 and -0.0 are
    // separate questions.
    if (kept.known && kept.date == dateBits && kept.work == workBits) {
        result = kept.result;
        return kept.placed;
    }
    const bool placed = find(result);
    kept = {dateBits, workBits, result, placed, true};
    return placed;
}

bool CKTCalendarRecord::AddWork(double date, double work, double& result) const {
    return Recall(m_derived.added, date, work, result,
                  [&](double& found) { return FindAddedWork(date, work, found); });
}

bool CKTCalendarRecord::SubtractWork(double date, double work, double& result) const {
    return Recall(m_derived.subtracted, date, work, result,
                  [&](double& found) { return FindSubtractedWork(date, work, found); });
}

// Serves questions that have a date but no work, with 0.0 as the fixed second key. The two
// directions keep separate answers, as the same date gives different results.
template <class Find>
double CKTCalendarRecord::RecallTime(Answers& answers, double date, const Find& find) {
    double result = date;
    Recall(answers, date, 0.0, result, [&](double& found) {
        found = find();
        return true;
    });
    return result;
}

double CKTCalendarRecord::NextWorkingTime(double date) const {
    return RecallTime(m_derived.next, date, [&] { return FindNextWorkingTime(date); });
}

double CKTCalendarRecord::PrevWorkingTime(double date) const {
    return RecallTime(m_derived.previous, date, [&] { return FindPrevWorkingTime(date); });
}

bool CKTCalendarRecord::FindAddedWork(double date, double work, double& result) const {
    result = date;
    if (!IsSupportedOleDate(date) || !std::isfinite(work)) {
        return false;
    }
    // Negative work turns the direction round: adding -2 hours is subtracting 2. Both walks
    // therefore see only amounts of zero or more.
    if (work < 0) {
        return SubtractPositiveWork(date, -work, result);
    }
    return AddPositiveWork(date, work, result);
}

bool CKTCalendarRecord::FindSubtractedWork(double date, double work, double& result) const {
    result = date;
    if (!IsSupportedOleDate(date) || !std::isfinite(work)) {
        return false;
    }
    if (work < 0) {
        return AddPositiveWork(date, -work, result);
    }
    return SubtractPositiveWork(date, work, result);
}

// Uses up the first day from its time of day, then whole days. On the built-in week, Friday 16:00
// plus 2 hours takes 1 hour on Friday, nothing at the weekend and the last hour on Monday, ending
// at 09:00. On failure the result stays at the given date.
bool CKTCalendarRecord::AddPositiveWork(double date, double work, double& result) const {
    result = date;
    // Answered before the weekday test, so adding nothing succeeds even in a calendar without a
    // working weekday.
    if (work == 0) {
        return true;
    }
    // Working exception days alone are not enough: without a working weekday the calendar refuses
    // the question.
    if (!HasWorkingWeekday()) {
        return false;
    }
    if (work <= kEps) {
        return true;
    }
    const Instant start = Split(date);
    double end = date;
    if (ConsumeForward(WorkingShifts(start.day), start.day, start.time, work, end)) {
        result = end;
        return true;
    }
    // Only work going past its first day skips weeks.
    const double weekWork = WeekWork();
    for (std::int64_t day = start.day + 1; day <= kLastDay; ++day) {
        // Between exception days every week holds the same work: take whole weeks at once.
        const std::int64_t weeks = StepsToSkip(work, weekWork, (NextExceptionFrom(day) - day) / 7);
        // Any seven ordinary days in a row hold one week's work, whichever weekday they start on.
        // The jump lands at most on the next exception day, never beyond it.
        day += 7 * weeks;
        work -= static_cast<double>(weeks) * weekWork;
        // Likewise the days of a run of like exception days; a run without work is crossed
        // whole. From a run's first day, every later run whose first day the work outlasts is
        // reached at once, with the weeks between.
        if (const ExceptionRun* run = RunAt(day)) {
            // The running totals are taken at a run's first day. From the middle of a run, the
            // difference would include days already walked.
            if (day == run->first) {
                const ExceptionRun& ahead =
                    LastRunWhere(Runs(), *run, [&](const ExceptionRun& later) {
                        return later.workBefore - run->workBefore < work - kJumpMargin;
                    });
                work -= ahead.workBefore - run->workBefore;
                run = &ahead;
                day = run->first;
            }
            const std::int64_t free = run->last - day;
            // A run without work is handled apart because StepsToSkip answers 0 for it, which
            // would mean walking it day by day.
            const std::int64_t days =
                run->dayWork > 0 ? StepsToSkip(work, run->dayWork, free) : free;
            day += days;
            work -= static_cast<double>(days) * run->dayWork;
        }
        // The day reached by the jumps is still walked normally, so the end falls where a plain
        // walk would put it.
        if (ConsumeForward(WorkingShifts(day), day, kBeforeDay, work, end)) {
            result = end;
            return true;
        }
    }
    return false;
}

// The mirror of AddPositiveWork: Monday 09:00 minus 2 hours takes 1 hour on Monday and 1 on
// Friday, giving Friday 16:00.
bool CKTCalendarRecord::SubtractPositiveWork(double date, double work, double& result) const {
    result = date;
    if (work == 0) {
        return true;
    }
    if (!HasWorkingWeekday()) {
        return false;
    }
    if (work <= kEps) {
        return true;
    }
    const Instant finish = Split(date);
    double start = date;
    if (ConsumeBackward(WorkingShifts(finish.day), finish.day, finish.time, work, start)) {
        result = start;
        return true;
    }
    const double weekWork = WeekWork();
    for (std::int64_t day = finish.day - 1; day >= kFirstDay; --day) {
        const std::int64_t weeks = StepsToSkip(work, weekWork, (day - PrevExceptionFrom(day)) / 7);
        // The skipped days all lie after the nearest exception day at or before this one.
        day -= 7 * weeks;
        work -= static_cast<double>(weeks) * weekWork;
        if (const ExceptionRun* run = RunAt(day)) {
            // Going backwards, a run is entered at its last day, so the totals through the end of
            // each run are the ones to compare.
            if (day == run->last) {
                const ExceptionRun& behind =
                    FirstRunWhere(Runs(), *run, [&](const ExceptionRun& earlier) {
                        return run->workThrough - earlier.workThrough < work - kJumpMargin;
                    });
                work -= run->workThrough - behind.workThrough;
                run = &behind;
                day = run->last;
            }
            const std::int64_t free = day - run->first;
            const std::int64_t days =
                run->dayWork > 0 ? StepsToSkip(work, run->dayWork, free) : free;
            day -= days;
            work -= static_cast<double>(days) * run->dayWork;
        }
        if (ConsumeBackward(WorkingShifts(day), day, kAfterDay, work, start)) {
            result = start;
            return true;
        }
    }
    return false;
}

// Adds the rest of the first day, the whole days between and the last day up to its time. Friday
// 16:00 to Monday 09:00 on the built-in week gives 1 + 0 + 1 = 2 hours. Returns false with zero
// work when `to` precedes `from` by more than the tolerance.
bool CKTCalendarRecord::GetWorkBetween(double from, double to, double& work) const {
    work = 0;
    if (!IsSupportedOleDate(from) || !IsSupportedOleDate(to)) {
        return false;
    }
    const Instant first = Split(from);
    const Instant last = Split(to);
    const double span = (static_cast<double>(last.day - first.day) + last.time) - first.time;
    if (span < -kEps) {
        return false;
    }
    // Equal moments hold no work, and this is a success even without a working weekday.
    if (span <= kEps) {
        return true;
    }
    if (!HasWorkingWeekday()) {
        return false;
    }
    // If both dates fall on one day, this call covers the whole span and the loop below does not
    // run.
    double total = WorkBetweenInDay(WorkingShifts(first.day), first.time,
                                    first.day == last.day ? last.time : kAfterDay);
    const double weekWork = first.day < last.day ? WeekWork() : 0.0;
    for (std::int64_t day = first.day + 1; day <= last.day; ++day) {
        // Limited to the last day, which may count only in part and so must not be swallowed by a
        // whole week.
        const std::int64_t limit = std::min(NextExceptionFrom(day), last.day);
        const std::int64_t weeks = std::max<std::int64_t>(0, (limit - day) / 7);
        day += 7 * weeks;
        total += static_cast<double>(weeks) * weekWork;
        // The whole days of a run of like exception days before the last day, at once; from a
        // run's first day, with every later run that starts before the last day.
        if (const ExceptionRun* run = day < last.day ? RunAt(day) : nullptr) {
            if (day == run->first) {
                const ExceptionRun& ahead =
                    LastRunWhere(Runs(), *run,
                                 [&](const ExceptionRun& later) { return later.first < last.day; });
                total += ahead.workBefore - run->workBefore;
                run = &ahead;
                day = run->first;
            }
            // One day fewer than the stretch holds, because the line after the block counts the
            // day arrived at. For a run from 10 to 20 and last day 15, days 10 to 13 are added
            // here and day 14 there.
            const std::int64_t days = std::min(run->last, last.day - 1) - day;
            day += days;
            total += static_cast<double>(days) * run->dayWork;
        }
        total += WorkBetweenInDay(WorkingShifts(day), kBeforeDay,
                                  day == last.day ? last.time : kAfterDay);
    }
    work = total;
    return true;
}

// Both ends of a shift count as working time. On the built-in week 12:00 stays, 12:30 moves to
// 13:00 and Friday 18:00 to Monday 08:00. The date comes back unchanged if it is unsupported or
// nothing is found.
double CKTCalendarRecord::FindNextWorkingTime(double date) const {
    if (!IsSupportedOleDate(date) || !HasWorkingWeekday()) {
        return date;
    }
    const Instant at = Split(date);
    // Midnight is a boundary like any other: right after it, the end of a shift that runs to
    // midnight is as close as the day's own shifts.
    if (at.time <= kEps) {
        const std::vector<WorkShift>& before = WorkingShifts(at.day - 1);
        if (!before.empty() && before.back().to >= 1 + at.time - kEps) {
            return date;
        }
    }
    for (const WorkShift& shift : WorkingShifts(at.day)) {
        // The shifts are ascending, so the first one not yet over either contains the moment or is
        // the next to start.
        if (at.time <= shift.to + kEps) {
            return shift.from > at.time + kEps ? Join(at.day, shift.from) : date;
        }
    }
    for (std::int64_t day = at.day + 1; day <= kLastDay; ++day) {
        // A run without work goes on to the nearest run that works, or whose following days
        // have a working weekday.
        if (const ExceptionRun* run = RunAt(day); run != nullptr && run->dayWork <= 0) {
            const ExceptionRun& next = LastRunWhere(Runs(), *run, [&](const ExceptionRun& later) {
                return later.workingDaysBefore == run->workingDaysBefore;
            });
            // The loop adds a day afterwards: a working run is entered at its first day, and
            // otherwise the walk resumes on the day after the run.
            day = next.dayWork > 0 ? next.first - 1 : next.last;
            continue;
        }
        const std::vector<WorkShift>& shifts = WorkingShifts(day);
        if (!shifts.empty()) {
            const double ahead = static_cast<double>(day - at.day) + shifts.front().from - at.time;
            // Just before midnight, a shift starting at midnight can be within the tolerance; the
            // date then stays as it is.
            return ahead <= kEps ? date : Join(day, shifts.front().from);
        }
    }
    return date;
}

// The mirror of FindNextWorkingTime: 13:00 stays, 12:30 moves back to 12:00 and Monday 07:00 to
// Friday 17:00.
double CKTCalendarRecord::FindPrevWorkingTime(double date) const {
    if (!IsSupportedOleDate(date) || !HasWorkingWeekday()) {
        return date;
    }
    const Instant at = Split(date);
    if (at.time >= 1 - kEps) {
        // Within the tolerance of midnight, a shift that opens the next day is as near as this
        // day's own shifts.
        const std::vector<WorkShift>& after = WorkingShifts(at.day + 1);
        if (!after.empty() && after.front().from <= at.time - 1 + kEps) {
            return date;
        }
    }
    const std::vector<WorkShift>& today = WorkingShifts(at.day);
    for (auto shift = today.rbegin(); shift != today.rend(); ++shift) {
        if (at.time >= shift->from - kEps) {
            return shift->to < at.time - kEps ? Join(at.day, shift->to) : date;
        }
    }
    for (std::int64_t day = at.day - 1; day >= kFirstDay; --day) {
        if (const ExceptionRun* run = RunAt(day); run != nullptr && run->dayWork <= 0) {
            const ExceptionRun& previous =
                FirstRunWhere(Runs(), *run, [&](const ExceptionRun& earlier) {
                    return earlier.workingDaysThrough == run->workingDaysThrough;
                });
            // The loop takes a day off afterwards, so a working run is entered at its last day.
            day = previous.dayWork > 0 ? previous.last + 1 : previous.first;
            continue;
        }
        const std::vector<WorkShift>& shifts = WorkingShifts(day);
        if (!shifts.empty()) {
            const double behind = static_cast<double>(at.day - day) + at.time - shifts.back().to;
            return behind <= kEps ? date : Join(day, shifts.back().to);
        }
    }
    return date;
}

// An answer of 0 means either no working shift on the date or a first shift that starts at
// midnight.
double CKTCalendarRecord::GetDayStart(double date) const {
    const DayEntry* entry = FindEntry(date);
    return entry && entry->working && !entry->shifts.empty() ? entry->shifts.front().from : 0;
}

double CKTCalendarRecord::GetDayFinish(double date) const {
    const DayEntry* entry = FindEntry(date);
    return entry && entry->working && !entry->shifts.empty() ? entry->shifts.back().to : 0;
}

double CKTCalendarRecord::GetWorkInDay(double date, double from, double to, bool clipFrom,
                                       bool clipTo) const {
    if (!IsSupportedOleDate(date) || (clipFrom && !std::isfinite(from)) ||
        (clipTo && !std::isfinite(to))) {
        return 0;
    }
    const std::int64_t day = Split(date).day;
    // The bounds are full dates, turned into offsets from this day's midnight. A `from` of 18:00
    // the day before becomes -0.25, which lies before every shift and cuts nothing.
    const double lower = clipFrom ? ToLine(from) - static_cast<double>(day) : kBeforeDay;
    const double upper = clipTo ? ToLine(to) - static_cast<double>(day) : kAfterDay;
    return WorkBetweenInDay(WorkingShifts(day), lower, upper);
}

bool CKTCalendarRecord::HasWorkingWeekday() const {
    return WeekFacts().workingWeekday;
}

void CKTCalendarRecord::SetUpBuiltInWeek() {
    for (int weekday = 0; weekday < 7; ++weekday) {
        SetWorkingDay(weekday, weekday >= 1 && weekday <= 5);
        // Saturday and Sunday get the shifts too, so making one of them working later gives it
        // hours at once. On a weekday that already has these shifts the calls are refused and
        // change nothing.
        AddShift(weekday, kBuiltInMorning.from, kBuiltInMorning.to);
        AddShift(weekday, kBuiltInAfternoon.from, kBuiltInAfternoon.to);
    }
}

// An exception day replaces its weekday entirely; the two lists of shifts are never combined.
const std::vector<WorkShift>& CKTCalendarRecord::WorkingShifts(std::int64_t day) const {
    const auto found = m_exceptedDays.find(static_cast<std::int32_t>(day));
    const DayEntry& entry = found != m_exceptedDays.end() ? found->second : m_week[WeekdayOf(day)];
    return entry.working ? entry.shifts : kNoShifts;
}

const DayEntry* CKTCalendarRecord::FindEntry(double date) const {
    if (!IsSupportedOleDate(date)) {
        return nullptr;
    }
    const ExceptedDay* exception = FindException(date);
    return exception ? exception : &m_week[WeekdayOf(Split(date).day)];
}

const ExceptedDay* CKTCalendarRecord::FindException(double date) const {
    if (!IsSupportedOleDate(date)) {
        return nullptr;
    }
    const auto found = m_exceptedDays.find(static_cast<std::int32_t>(Split(date).day));
    return found != m_exceptedDays.end() ? &found->second : nullptr;
}

// Forgets before handing out the pointer, because the callers write through it directly. They must
// not ask for derived data before their change is made, or totals of the old state would be kept.
ExceptedDay* CKTCalendarRecord::FindExceptionToChange(double date) {
    m_derived.Forget();
    return const_cast<ExceptedDay*>(std::as_const(*this).FindException(date));
}

double CKTCalendarRecord::WeekWork() const {
    return WeekFacts().weekWork;
}

const CKTCalendarRecord::Derived& CKTCalendarRecord::WeekFacts() const {
    if (!m_derived.weekCurrent) {
        double work = 0;
        bool working = false;
        for (int weekday = 0; weekday < 7; ++weekday) {
            const DayEntry& entry = m_week[weekday];
            // A weekday that is not working counts 0 here even if it has shifts stored.
            m_derived.weekdayWork[weekday] = entry.working ? WorkOf(entry.shifts) : 0;
            work += m_derived.weekdayWork[weekday];
            working = working || (entry.working && !entry.shifts.empty());
        }
        m_derived.weekWork = work;
        m_derived.workingWeekday = working;
        m_derived.weekCurrent = true;
    }
    return m_derived;
}

// Groups the exception days into runs of consecutive days with equal working shifts and gives each
// run the work and working days before it and through its end. The totals start from 0 at the
// first run, so only differences between runs mean anything.
const std::vector<CKTCalendarRecord::ExceptionRun>& CKTCalendarRecord::Runs() const {
    std::vector<ExceptionRun>& runs = m_derived.runs;
    if (m_derived.runsCurrent) {
        return runs;
    }
    const Derived& week = WeekFacts();
    runs.clear();
    const std::vector<WorkShift>* previous = nullptr;
    for (const auto& [number, entry] : m_exceptedDays) {
        const std::vector<WorkShift>& shifts = entry.working ? entry.shifts : kNoShifts;
        // Effective shifts are compared, so a non-working exception with shifts stored joins a
        // neighbour that has none.
        if (previous != nullptr && runs.back().last + 1 == number && *previous == shifts) {
            runs.back().last = number;
        } else {
            runs.push_back({number, number, WorkOf(shifts)});
        }
        previous = &shifts;
    }
    int workingWeekdays = 0;
    for (const double work : week.weekdayWork) {
        workingWeekdays += work > 0 ? 1 : 0;
    }
    CompensatedSum work;
    std::int64_t workingDays = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        ExceptionRun& run = runs[i];
        if (i > 0) {
            // The ordinary days since the last run: whole weeks, then the days left.
            const std::int64_t gapStart = runs[i - 1].last + 1;
            const std::int64_t days = run.first - gapStart;
            // With runs ending on day 101 and starting on day 112, the 10 days between are one
            // week plus days 109 to 111, Wednesday to Friday. On the built-in week that adds 40 +
            // 24 = 64 hours and 5 + 3 = 8 working days.
            work.Add(static_cast<double>(days / 7) * week.weekWork);
            workingDays += days / 7 * workingWeekdays;
            for (std::int64_t day = gapStart + days / 7 * 7; day < run.first; ++day) {
                const double dayWork = week.weekdayWork[WeekdayOf(day)];
                work.Add(dayWork);
                workingDays += dayWork > 0 ? 1 : 0;
            }
        }
        run.workBefore = work.Value();
        run.workingDaysBefore = workingDays;
        const std::int64_t days = run.last - run.first + 1;
        work.Add(static_cast<double>(days) * run.dayWork);
        workingDays += run.dayWork > 0 ? days : 0;
        run.workThrough = work.Value();
        run.workingDaysThrough = workingDays;
    }
    m_derived.runsCurrent = true;
    return runs;
}

const CKTCalendarRecord::ExceptionRun* CKTCalendarRecord::RunAt(std::int64_t day) const {
    if (m_exceptedDays.empty()) {
        return nullptr;
    }
    const std::vector<ExceptionRun>& runs = Runs();
    // Runs are ascending and do not overlap, so only the last one that starts on or before the day
    // can contain it.
    const auto after = std::upper_bound(
        runs.begin(), runs.end(), day,
        [](std::int64_t number, const ExceptionRun& run) { return number < run.first; });
    if (after == runs.begin()) {
        return nullptr;
    }
    const ExceptionRun& run = *(after - 1);
    return day <= run.last ? &run : nullptr;
}

std::int64_t CKTCalendarRecord::NextExceptionFrom(std::int64_t day) const {
    const auto next = m_exceptedDays.lower_bound(static_cast<std::int32_t>(day));
    // Without a further exception the last supported day is the limit, so week jumps stay within
    // the supported dates.
    return next != m_exceptedDays.end() ? next->first : kLastDay;
}

std::int64_t CKTCalendarRecord::PrevExceptionFrom(std::int64_t day) const {
    // Finds the first exception after the day; the entry before it is the nearest one on or before
    // the day, if there is any.
    auto next = m_exceptedDays.upper_bound(static_cast<std::int32_t>(day));
    if (next == m_exceptedDays.begin()) {
        return kFirstDay;
    }
    return (--next)->first;
}
