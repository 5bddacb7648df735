#pragma once
// Date text in the user's locale. The locale is the C library's LC_TIME (the program sets it
// from the environment at start-up); the short form follows the locale's numeric date order
// without leading zeros, the long form spells weekday and month the way that order reads.
// A process that never set a locale formats as US English: "1/8/2024",
// "Monday, January 8, 2024".

#include "platform/base/WinTypes.h"

#include <string>

constexpr DWORD DATE_SHORTDATE = 0x00000001;
constexpr DWORD DATE_LONGDATE = 0x00000002;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

// Formats the year, month and day of `date` (with `picture` when given: d dd ddd dddd M MM
// MMM MMMM y yy yyyy and 'quoted text'). Returns the characters written including the
// terminator, the size needed when `capacity` is 0, or 0 when the date is invalid or the
// buffer is too small.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer,
                   int capacity);

namespace platform {

// The picture of the short form ("M/d/yyyy" in US English, "d.M.yyyy" in German): the order,
// separators and widths every date of the program is written in.
std::wstring ShortDatePicture();

// A date the user typed, read in the order the short form shows it (month, day, year in US
// English): three numbers apart, each with or without its leading zero, set off by anything
// but letters ("1/4/2027", "01-04-2027", "1. 4. 2027"), or all in one run with two digits for
// the month and the day and four for the year ("01042027"). Every place a date is typed reads
// it here. False, with `date` untouched, for text that is no date, a day its month has not
// ("2/30/2027") or a year the short form cannot show (before 1601, after 9999); otherwise
// `date` holds that day (weekday included) at midnight.
bool ReadShortDate(const std::wstring& text, SYSTEMTIME& date);

} // namespace platform
