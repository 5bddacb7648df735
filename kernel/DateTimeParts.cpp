/*
 * Splits OLE dates into calendar fields, joins them again, and steps or formats dates by way of
 * those fields. AddDateUnits splits the date with FromOleDate, zeroes the fields smaller than the
 * unit, moves by the count, and joins the result with ToOleDate. Units of a month or longer are
 * stepped in the fields, where their varying lengths do not matter; shorter ones are added to the
 * joined number. The caller's date is written only at the very end, so a refused step leaves it as
 * it was.
 */
#include "kernel/DateTimeParts.h"

#include "platform/base/DateFormat.h"
#include "platform/base/ProcessClock.h"

#include <climits>
#include <cmath>

namespace {

// The steps of one minute and one hour are the doubles nearest 1/1440 and 1/24, and the
// seconds of a time of day are scaled by this factor rather than an exact 1/86400, so that
// dates come out bit for bit as the program's files and exports expect them.
constexpr double kMinuteStep = 0.0006944444444444445;
constexpr double kHourStep = 0.041666666666666664;
constexpr double kSecondFactor = 1.157407407407e-05;

// Julian day number of day 0 plus the 32044 of the inverse's first step.
constexpr std::int64_t kInverseOffset = 2447063;
// One more than the inverse's offset, because ToOleDate adds a day of the month counted from 1,
// while the inverse works with days counted from 0.
constexpr std::int64_t kJulianDayOfEpochPlusOne = 2447064;

constexpr std::int32_t kMinYear = 100;
constexpr std::int32_t kMaxYear = 9999;

// Rounds towards minus infinity, where plain division rounds towards zero: month index -1 belongs
// to year -1, not year 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if (value % divisor != 0 && (value < 0) != (divisor < 0)) {
        --quotient;
    }
    return quotient;
}

std::int32_t ClampToInt32(std::int64_t value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<std::int32_t>(value);
}

bool IsSupportedYear(std::int64_t year) {
    return year >= kMinYear && year <= kMaxYear;
}

// Sets year and month from a zero-based month index counted from year 0.
bool SetMonthIndex(DateTimeParts& parts, std::int64_t monthIndex) {
    // Index 24001 gives year 2000 and leaves month 2, February.
    const std::int64_t year = FloorDiv(monthIndex, 12);
    // The callers have already changed the day and time by now, so after a false the parts are of
    // no use and AddDateUnits drops them.
    if (!IsSupportedYear(year)) {
        return false;
    }
    parts.year = static_cast<std::int32_t>(year);
    parts.month = static_cast<std::int32_t>(monthIndex - 12 * year + 1);
    return true;
}

// Months, quarters and half-years: day 1 of the month `firstMonth + count * length` months
// on, where `firstMonth` is the zero-based month of the period the date lies in.
bool StepMonths(DateTimeParts& parts, int length, int count) {
    const std::int64_t month = parts.month - 1;
    // For quarters, August has index 7 and goes back to 6, July; a count of 1 then gives October.
    const std::int64_t start = month - month % length;
    parts.day = 1;
    parts.hour = 0;
    parts.minute = 0;
    return SetMonthIndex(parts,
                         std::int64_t{parts.year} * 12 + start + std::int64_t{length} * count);
}

// Ten-day periods start on the 1st, 11th and 21st; the third runs to the month's end. They
// are counted as three per month so that any count steps in one go.
bool StepTenDays(DateTimeParts& parts, int count) {
    // Day 31 would divide to a fourth period, so the days from 21 on are put in the third. From 25
    // March a count of 1 carries into the next month and gives 1 April.
    const std::int64_t period = parts.day >= 21 ? 2 : (parts.day - 1) / 10;
    const std::int64_t index =
        (std::int64_t{parts.year} * 12 + parts.month - 1) * 3 + period + count;
    const std::int64_t monthIndex = FloorDiv(index, 3);
    parts.day = static_cast<std::int32_t>(1 + 10 * (index - 3 * monthIndex));
    parts.hour = 0;
    parts.minute = 0;
    return SetMonthIndex(parts, monthIndex);
}

} // namespace

void DateTimeParts::Clear() {
    *this = DateTimeParts{};
}

bool DateTimeParts::IsLeapYear() const {
    if (year % 400 == 0) {
        return true;
    }
    if (year % 100 == 0) {
        return false;
    }
    return year % 4 == 0;
}

void DateTimeParts::ComputeWeekday() {
    // January and February count as the last months of the year before, which puts the leap day at
    // the year's end. For 30 December 1899 the sum is 2414, which leaves 6, Saturday.
    const std::int64_t a = (14 - std::int64_t{month}) / 12;
    const std::int64_t y = year - a;
    const std::int64_t m = month + 12 * a - 2;
    const std::int64_t sum = day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12;
    weekday = static_cast<std::int32_t>(((sum % 7) + 7) % 7);
}

void DateTimeParts::FromOleDate(double date) {
    if (!IsSupportedOleDate(date)) {
        Clear();
        return;
    }
    const double whole = std::trunc(date);
    // The fraction is taken without its sign, since the time counts forward from midnight before
    // day 0 too.
    const double fraction = std::fabs(date - whole);
    hour = static_cast<std::int32_t>(fraction * 24);
    minute = static_cast<std::int32_t>(fraction * 1440 - hour * 60);
    second = static_cast<std::int32_t>(fraction * 86400 - hour * 3600 - minute * 60 + 0.5);
    // Only the seconds are rounded, so the carry runs upwards from them: 23:59:59.7 gives second
    // 60, then minute 60, then hour 24 on the same day.
    if (second == 60) {
        second = 0;
        ++minute;
    }
    if (minute == 60) {
        minute = 0;
        ++hour;
    }

    // Fliegel and Van Flandern's inverse of the Julian day number.
    const std::int64_t a = static_cast<std::int64_t>(whole) + kInverseOffset;
    // 146097 days make 400 years, 1461 make four, and 153 make five months counted from March. So
    // b is the century, e1 the year in it, e the day of a year starting in March, and m its month
    // from 0. The smallest supported date still makes a positive, so the truncating divisions
    // round down.
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - (146097 * b) / 4;
    const std::int64_t e1 = (4 * c + 3) / 1461;
    const std::int64_t e = c - (1461 * e1) / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    day = static_cast<std::int32_t>(e - (153 * m + 2) / 5 + 1);
    month = static_cast<std::int32_t>(m + 3 - 12 * (m / 10));
    year = static_cast<std::int32_t>(100 * b + e1 - 4800 + m / 10);
    ComputeWeekday();
}

double DateTimeParts::ToOleDate() const {
    const std::int64_t a = (14 - std::int64_t{month}) / 12;
    const std::int64_t y = std::int64_t{year} + 4800 - a;
    const std::int64_t mm = month + 12 * a - 3;
    // For 30 December 1899 the terms before the subtraction add up to 2447064, which gives day 0.
    const std::int64_t dayNumber =
        day + (153 * mm + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - kJulianDayOfEpochPlusOne;
    const double time =
        (static_cast<double>(hour) * 3600 + static_cast<double>(minute) * 60 + second) *
        kSecondFactor;
    const double days = static_cast<double>(dayNumber);
    // Before day 0 the time moves the number away from zero: 06:00 on day -1 is -1.25.
    return dayNumber < 0 ? days - time : days + time;
}

void DateTimeParts::FromTm(const std::tm& fields) {
    // Widened before the offset is added and clamped after it, so an extreme field cannot
    // overflow.
    year = ClampToInt32(std::int64_t{fields.tm_year} + 1900);
    month = ClampToInt32(std::int64_t{fields.tm_mon} + 1);
    day = fields.tm_mday;
    hour = fields.tm_hour;
    minute = fields.tm_min;
    second = fields.tm_sec;
    weekday = fields.tm_wday;
}

void DateTimeParts::ToTm(std::tm& fields) const {
    static const int daysBefore[2][12] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
                                          {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
    fields.tm_sec = second;
    fields.tm_min = minute;
    fields.tm_hour = hour;
    fields.tm_mday = day;
    fields.tm_mon = month - 1;
    fields.tm_wday = weekday;
    fields.tm_isdst = 0;
    // Years before 1900 are stored as themselves, not as a negative offset.
    fields.tm_year = year >= 1900 ? year - 1900 : year;
    // A month outside 1 to 12 must not index the table and counts as no days before. 1 March of a
    // leap year gives 60 + 1 - 1 = 60, as tm_yday counts from 0.
    const int before = month >= 1 && month <= 12 ? daysBefore[IsLeapYear() ? 1 : 0][month - 1] : 0;
    fields.tm_yday = ClampToInt32(std::int64_t{before} + day - 1);
}

void DateTimeParts::SetToday() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    Clear();
    year = now.wYear;
    month = now.wMonth;
    day = now.wDay;
    // The system's weekday also counts from Sunday as 0, so it needs no conversion.
    weekday = now.wDayOfWeek;
}

void AddDateUnits(DateStepUnit unit, int count, double& date, int firstWeekday) {
    if (unit < dsuYear || unit > dsuMinute || !IsSupportedOleDate(date)) {
        return;
    }
    DateTimeParts parts;
    parts.FromOleDate(date);
    // The minute is the finest unit, so the seconds are dropped whatever the unit.
    parts.second = 0;
    double result = date;
    switch (unit) {
    case dsuMinute:
        result = parts.ToOleDate() + count * kMinuteStep;
        break;
    case dsuHour:
        parts.minute = 0;
        result = parts.ToOleDate() + count * kHourStep;
        break;
    case dsuDay:
        parts.hour = 0;
        parts.minute = 0;
        result = parts.ToOleDate() + count;
        break;
    case dsuWeek: {
        parts.hour = 0;
        parts.minute = 0;
        // The days since the week began: with weeks from Monday (1), a Wednesday goes back 2, and
        // a Sunday gives -1, which becomes 6. The double modulo also brings a negative
        // firstWeekday into 0 to 6.
        int back = parts.weekday - ((firstWeekday % 7) + 7) % 7;
        if (back < 0) {
            back += 7;
        }
        // The product is formed as a double, so a large count cannot overflow an int.
        result = parts.ToOleDate() - back + 7.0 * count;
        break;
    }
    case dsuTenDays:
        if (!StepTenDays(parts, count)) {
            return;
        }
        result = parts.ToOleDate();
        break;
    case dsuMonth:
    case dsuQuarter:
    case dsuHalfYear: {
        const int length = unit == dsuMonth ? 1 : unit == dsuQuarter ? 3 : 6;
        if (!StepMonths(parts, length, count)) {
            return;
        }
        result = parts.ToOleDate();
        break;
    }
    case dsuYear: {
        const std::int64_t year = std::int64_t{parts.year} + count;
        if (!IsSupportedYear(year)) {
            return;
        }
        parts.year = static_cast<std::int32_t>(year);
        parts.month = 1;
        parts.day = 1;
        parts.hour = 0;
        parts.minute = 0;
        result = parts.ToOleDate();
        break;
    }
    }
    // The units from minute to week have had no range check yet, so a step past either end is
    // caught here.
    if (IsSupportedOleDate(result)) {
        date = result;
    }
}

void FormatOleDate(std::wstring& text, int style, double date) {
    // Cleared first, so every early return and a failed format leave the text empty.
    text.clear();
    if ((style != 0 && style != 1) || !IsSupportedOleDate(date)) {
        return;
    }
    DateTimeParts parts;
    parts.FromOleDate(date);
    SYSTEMTIME fields{};
    fields.wYear = static_cast<WORD>(parts.year);
    fields.wMonth = static_cast<WORD>(parts.month);
    fields.wDay = static_cast<WORD>(parts.day);
    wchar_t buffer[200];
    const int written = GetDateFormatW(0, style == 0 ? DATE_LONGDATE : DATE_SHORTDATE, &fields,
                                       nullptr, buffer, 200);
    if (written > 0) {
        // The returned length includes the terminating null, which the string must not hold.
        text.assign(buffer, static_cast<std::size_t>(written - 1));
    }
}
