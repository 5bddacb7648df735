/*
 * Does date arithmetic by turning a date into a count of days and back. DayNumber and SetDay are
 * each other's inverse; adding days, comparing dates and finding the weekday go through that
 * count, while AddMonths counts in months. No state is kept, and apart from IsValid the functions
 * expect real dates.
 */
#include "platform/controls/CalendarDate.h"

#include <algorithm>

namespace platform::controls {

bool CalendarDate::IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarDate::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

int CalendarDate::DayOfWeek(int year, int month, int day) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    // 1 January 1970 was a Thursday.
    const long long days = DayNumber(time);
    // The remainder is negative before 1970, hence the added 7. Day -1 gives (-1 + 7 + 4) % 7 = 3,
    // a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

bool CalendarDate::IsValid(const SYSTEMTIME& time) {
    return time.wYear >= 1601 && time.wYear <= 30827 && time.wMonth >= 1 && time.wMonth <= 12 &&
           time.wDay >= 1 && time.wDay <= DaysInMonth(time.wYear, time.wMonth) && time.wHour < 24 &&
           time.wMinute < 60 && time.wSecond < 60;
}

long long CalendarDate::DayNumber(const SYSTEMTIME& time) {
    // Days from the civil date, counting years from March so that the leap day comes last.
    const long long month = time.wMonth;
    // January and February count as the end of the year before.
    const long long year = static_cast<long long>(time.wYear) - (month <= 2 ? 1 : 0);
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 = 31.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + time.wDay - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1 January
    // 1970, which thus becomes 0.
    return era * 146097 + dayOfEra - 719468;
}

void CalendarDate::SetDay(SYSTEMTIME& time, long long dayNumber) {
    const long long shifted = dayNumber + 719468;
    // Rounds down for negative values too, so dayOfEra stays within 0..146096.
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfEra = shifted - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives whole years.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wDayOfWeek = static_cast<WORD>(DayOfWeek(time.wYear, time.wMonth, time.wDay));
}

void CalendarDate::AddDays(SYSTEMTIME& time, long long days) {
    SetDay(time, DayNumber(time) + days);
}

void CalendarDate::AddMonths(SYSTEMTIME& time, int months) {
    // Counts months from zero: 31 January 2023 plus one month is 24277, which is year 2023, month
    // 2.
    long long index = static_cast<long long>(time.wYear) * 12 + (time.wMonth - 1) + months;
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    // The 31st becomes 28 February here, and going back a month gives 28 January.
    time.wDay = static_cast<WORD>(std::min<int>(time.wDay, DaysInMonth(year, month)));
    time.wDayOfWeek = static_cast<WORD>(DayOfWeek(year, month, time.wDay));
}

int CalendarDate::CompareDates(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    const long long difference = DayNumber(a) - DayNumber(b);
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

int CalendarDate::Compare(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    if (const int dates = CompareDates(a, b))
        return dates;
    // Milliseconds are not compared.
    const int left = a.wHour * 3600 + a.wMinute * 60 + a.wSecond;
    const int right = b.wHour * 3600 + b.wMinute * 60 + b.wSecond;
    return left < right ? -1 : left > right ? 1 : 0;
}

} // namespace platform::controls
