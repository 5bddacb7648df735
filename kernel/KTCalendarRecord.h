#pragma once
// The data of one working-time calendar and all arithmetic on it: a name, a week of seven
// day entries (0 = Sunday ... 6 = Saturday) and exception days keyed by day number. The
// entry in force on a day is its exception when there is one, else its weekday's entry; a
// day's working time is the union of that entry's shifts when the entry is working, and
// nothing when it is not (the shifts of a non-working entry are kept but do not count).
//
// Working time is measured in days of 24 hours, the unit of stored durations: a shift from
// 08:00 to 12:00 holds 1/6. Every comparison of an instant with a shift boundary allows
// 1e-6 of a day (under 0.1 s), so that a date that is a boundary up to rounding counts as
// the boundary whatever the size of its day number: at a shift's end is still working time,
// at its start already is.
//
// Dates are OLE dates (see DateTimeParts.h). Before day 0 the fraction counts forward from
// midnight, so the arithmetic works on a continuous time line and turns results back into
// that convention. Dates outside kMinOleDate..kMaxOleDate, NaN and infinities are not
// dates: setters ignore them, predicates answer false, the arithmetic answers false, zero or
// the given date.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One working interval of a day, as fractions of the day: 0.5 is noon. from < to.
struct WorkShift {
    double from = 0;
    double to = 0;

    bool operator==(const WorkShift&) const = default;
};

// A weekday entry and an exception day have the same form: a working flag and the day's
// shifts, sorted by start, no two overlapping or touching.
struct DayEntry {
    bool working = false;
    std::vector<WorkShift> shifts;

    bool operator==(const DayEntry&) const = default;
};
using ExceptedDay = DayEntry;

class CKTCalendarRecord {
public:
    static constexpr double kTolerance = 1e-6;
    // The week a workspace calendar starts with: 08:00 to 12:00 and 13:00 to 17:00.
    static constexpr WorkShift kBuiltInMorning{0.3333333333333333, 0.5};
    static constexpr WorkShift kBuiltInAfternoon{0.5416666666666666, 0.7083333333333333};

    // A shift a list can take: both ends within [0, 1] and from < to.
    static bool IsShiftInRange(double from, double to);
    // 0 = Sunday ... 6 = Saturday.
    static bool IsWeekday(int weekday);

    const std::wstring& GetName() const { return m_name; }
    // The seven weekday entries, Sunday first.
    const std::array<DayEntry, 7>& GetWeek() const { return m_week; }

    // The setters answer whether the record changed. Out-of-range weekdays, dates that are
    // not dates and shifts outside [0, 1] change nothing.
    bool SetName(const std::wstring& name);
    bool SetWorkingDay(int weekday, bool working);
    bool IsWorkingDay(int weekday) const;
    bool ClearShifts(int weekday);
    // Refused when the shift overlaps or touches one of the weekday's shifts.
    bool AddShift(int weekday, double from, double to);
    int GetShiftCount(int weekday) const;
    // {0, 0} when the weekday or the index is out of range.
    WorkShift GetShift(int weekday, int index) const;

    bool IsExceptedDay(double date) const;
    // The date's exception, or null.
    const ExceptedDay* FindException(double date) const;
    // True adds a non-working exception without shifts unless the day has one; false
    // removes the day's exception.
    bool SetExceptedDay(double date, bool excepted);
    bool ClearExceptedDays();
    bool SetExceptedDayWorking(double date, bool working);
    bool IsExceptedDayWorking(double date) const;
    // The exception days by day number, ascending.
    const std::map<std::int32_t, ExceptedDay>& GetExceptedDayMap() const { return m_exceptedDays; }
    bool ClearExceptedDayShifts(double date);
    // Refused when the day has no exception, or as AddShift refuses.
    bool AddExceptedDayShift(double date, double from, double to);
    // 0 unless the day has a working exception.
    int GetExceptedDayShiftCount(double date) const;
    // {0, 0} when the day has no exception or the index is out of range.
    WorkShift GetExceptedDayShift(double date, int index) const;

    // The entry in force on the date's day.
    bool IsWorkingDate(double date) const;
    int GetDateShiftCount(double date) const;
    WorkShift GetDateShift(double date, int index) const;

    // The moment `work` days of working time after `date` (before it for negative work).
    // False, with `result` = `date`, when no weekday has working time (exception days alone
    // do not count), when an argument is not finite or not a date, or when the work would
    // run past the supported dates. Work of at most 1e-6 gives `date` itself.
    bool AddWork(double date, double work, double& result) const;
    // The moment `work` days of working time before `date`; the mirror of AddWork.
    bool SubtractWork(double date, double work, double& result) const;
    // The working time between two dates. False, with 0, when `from` lies after `to` by more
    // than 1e-6, when no weekday has working time or when a date is not a date.
    bool GetWorkBetween(double from, double to, double& work) const;
    // The first working moment at or after the date: the date itself when it lies in a shift
    // or at either end of one (a shift that runs to midnight ends where the next day starts),
    // else the start of the next shift. The date itself when there is none.
    double NextWorkingTime(double date) const;
    // The last working moment at or before the date: the mirror of NextWorkingTime.
    double PrevWorkingTime(double date) const;
    // The start of the first and the end of the last shift in force on the date's day, as
    // day fractions; 0 when the day is not working or has no shifts.
    double GetDayStart(double date) const;
    double GetDayFinish(double date) const;
    // The working time of the date's day, from `from` on when `clipFrom` is set and up to
    // `to` when `clipTo` is set (both dates).
    double GetWorkInDay(double date, double from, double to, bool clipFrom, bool clipTo) const;

    // At least one weekday is working and has a shift; exception days do not count.
    bool HasWorkingWeekday() const;

    // Monday to Friday working, Saturday and Sunday not; every weekday gets the built-in
    // shifts (through AddShift, so shifts already there may refuse them).
    void SetUpBuiltInWeek();

    bool operator==(const CKTCalendarRecord&) const = default;

private:
    // A run of consecutive exception days whose working time is the same: the arithmetic
    // crosses it in one step rather than a day at a time. The work of the whole days from the
    // first run's first day up to the run's first day and through its last day, and how many
    // of them have working time, let a walk cross any number of runs and the weeks between
    // them in one step too.
    struct ExceptionRun {
        std::int64_t first = 0;
        std::int64_t last = 0;
        double dayWork = 0;
        double workBefore = 0;
        double workThrough = 0;
        std::int64_t workingDaysBefore = 0;
        std::int64_t workingDaysThrough = 0;
    };
    // An answer of the arithmetic, by the bits of the arguments it was asked with.
    struct Answer {
        std::uint64_t date = 0;
        std::uint64_t work = 0;
        double result = 0;
        bool placed = false;
        bool known = false;
    };
    using Answers = std::array<Answer, 8>;
    // What the arithmetic derives from the week and the exception days, every time it runs:
    // found again after either changed. Copies and comparisons of a record leave it out,
    // since it only follows them.
    struct Derived {
        Derived() = default;
        Derived(const Derived&) {}
        Derived& operator=(const Derived&) {
            Forget();
            return *this;
        }
        bool operator==(const Derived&) const { return true; }
        void Forget() {
            runs.clear();
            runsCurrent = false;
            weekCurrent = false;
            next = {};
            previous = {};
            added = {};
            subtracted = {};
        }
        std::vector<ExceptionRun> runs;
        bool runsCurrent = false;
        bool weekCurrent = false;
        double weekWork = 0;
        bool workingWeekday = false;
        // Each weekday's work when no exception replaces it, Sunday first.
        std::array<double, 7> weekdayWork{};
        // The last answers of NextWorkingTime, PrevWorkingTime, AddWork and SubtractWork: a
        // recalculation of the whole plan asks the same few questions task after task (the
        // tasks after one predecessor start at its finish, from the same entered start, and
        // last alike), and each answer walks the shifts of the days it crosses.
        Answers next;
        Answers previous;
        Answers added;
        Answers subtracted;
    };

    // The shifts that count on a day: the entry in force's, or none when it is not working.
    const std::vector<WorkShift>& WorkingShifts(std::int64_t day) const;
    const DayEntry* FindEntry(double date) const;
    ExceptedDay* FindExceptionToChange(double date);
    // Working time of one whole week without exceptions.
    double WeekWork() const;
    // The week's derived facts, found again when the week changed.
    const Derived& WeekFacts() const;
    // The first exception day at or after `day`, or the last supported day. The week skips
    // stop there, so the last and first supported days are never skipped over.
    std::int64_t NextExceptionFrom(std::int64_t day) const;
    // The last exception day at or before `day`, or the first supported day.
    std::int64_t PrevExceptionFrom(std::int64_t day) const;
    // The run of exception days that holds the day, or null.
    const ExceptionRun* RunAt(std::int64_t day) const;
    // The runs in day order, found again after the week or the exception days changed.
    const std::vector<ExceptionRun>& Runs() const;
    bool AddPositiveWork(double date, double work, double& result) const;
    bool SubtractPositiveWork(double date, double work, double& result) const;
    // AddWork, SubtractWork, NextWorkingTime and PrevWorkingTime worked out without the
    // answers kept.
    bool FindAddedWork(double date, double work, double& result) const;
    bool FindSubtractedWork(double date, double work, double& result) const;
    double FindNextWorkingTime(double date) const;
    double FindPrevWorkingTime(double date) const;
    // The answer kept in `answers` for the arguments, else the one `find(result)` works out,
    // which is kept in its place.
    template <class Find>
    static bool Recall(Answers& answers, double date, double work, double& result,
                       const Find& find);
    // The same for a time found from the date alone by `find()`.
    template <class Find> static double RecallTime(Answers& answers, double date, const Find& find);

    std::wstring m_name;
    std::array<DayEntry, 7> m_week;
    std::map<std::int32_t, ExceptedDay> m_exceptedDays;
    mutable Derived m_derived;
};
