#pragma once
// OLE Automation dates and their broken-down form. A date is a double counting days since
// 30 December 1899 00:00; the integer part, truncated toward zero, is the day number and the
// fraction is the time of day. Before day 0 the fraction still counts forward from
// midnight: -1.25 is 29 December 1899 06:00.

#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

// The dates the program works with: 1 January 100 up to, not including, 1 January 10000.
// Outside them the helpers below refuse to split or step a date rather than run their
// integer arithmetic past what it can hold.
constexpr double kMinOleDate = -657434.0;
constexpr double kMaxOleDate = 2958466.0;

// True for a finite date whose day number lies in the range above. Inline: every step of
// the working-time arithmetic asks.
inline bool IsSupportedOleDate(double date) {
    return std::isfinite(date) && std::trunc(date) >= kMinOleDate && date < kMaxOleDate;
}

struct DateTimeParts {
    std::int32_t year = 0;
    std::int32_t month = 0;   // 1 to 12
    std::int32_t day = 0;     // 1 to 31
    std::int32_t hour = 0;    // 0 to 23; 24 only when FromOleDate rounds up to midnight
    std::int32_t minute = 0;  // 0 to 59
    std::int32_t second = 0;  // 0 to 59
    std::int32_t weekday = 0; // 0 = Sunday ... 6 = Saturday

    void Clear();
    // Gregorian rule on `year`.
    bool IsLeapYear() const;
    // Sets `weekday` from year, month and day.
    void ComputeWeekday();
    // Splits `date`, rounding to the nearest second without carrying an hour of 24 into the
    // date. A date that is not supported clears the record.
    void FromOleDate(double date);
    // Joins year..second (weekday ignored). Months 0 down to -10 count into the previous
    // year and an hour of 24 into the next day.
    double ToOleDate() const;
    void FromTm(const std::tm& fields);
    void ToTm(std::tm& fields) const;
    // Today's local date through the process clock, time of day zero.
    void SetToday();

    bool operator==(const DateTimeParts&) const = default;
};

enum DateStepUnit : int {
    dsuYear = 0,
    dsuHalfYear = 1,
    dsuQuarter = 2,
    dsuMonth = 3,
    dsuTenDays = 4,
    dsuWeek = 5,
    dsuDay = 6,
    dsuHour = 7,
    dsuMinute = 8,
};

// Aligns `date` to the start of its `unit` period (weeks start on `firstWeekday`, 0 =
// Sunday, taken modulo 7) and moves it by `count` such periods; a count of 0 only aligns.
// An unknown unit, an unsupported date or a step that would leave the supported range
// leaves the date unchanged.
void AddDateUnits(DateStepUnit unit, int count, double& date, int firstWeekday);

// The date in the user's long (style 0) or short (style 1) date form. The text is empty for
// any other style and for dates the platform cannot format (before 1601, unsupported).
void FormatOleDate(std::wstring& text, int style, double date);
