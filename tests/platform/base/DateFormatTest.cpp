#include "platform/base/DateFormat.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring Format(DWORD flags, WORD year, WORD month, WORD day, LPCWSTR picture = nullptr) {
    const SYSTEMTIME date{year, month, 0, day, 0, 0, 0, 0};
    wchar_t buffer[200];
    const int written = GetDateFormatW(0, flags, &date, picture, buffer, 200);
    return written > 0 ? std::wstring(buffer, written - 1) : L"<failed>";
}

} // namespace

// Tests run without setlocale, in the C library's default locale, which reads as US English.
TEST(DateFormat, ShortAndLongFormsOfTheDefaultLocale) {
    EXPECT_EQ(Format(DATE_SHORTDATE, 2024, 1, 8), L"1/8/2024");
    EXPECT_EQ(Format(DATE_LONGDATE, 2024, 1, 8), L"Monday, January 8, 2024");
    EXPECT_EQ(Format(DATE_LONGDATE, 2000, 2, 29), L"Tuesday, February 29, 2000");
    EXPECT_EQ(Format(DATE_SHORTDATE, 1999, 12, 31), L"12/31/1999");
}

TEST(DateFormat, PictureFields) {
    EXPECT_EQ(Format(0, 2024, 3, 5, L"dd.MM.yy 'and' ddd MMM yyyy"), L"05.03.24 and Tue Mar 2024");
}

TEST(DateFormat, InvalidDatesAndSmallBuffersFail) {
    EXPECT_EQ(Format(DATE_SHORTDATE, 1600, 1, 1), L"<failed>");
    EXPECT_EQ(Format(DATE_SHORTDATE, 2023, 2, 29), L"<failed>");
    const SYSTEMTIME date{2024, 1, 0, 8, 0, 0, 0, 0};
    wchar_t small[4];
    EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE, &date, nullptr, small, 4), 0);
    EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE, &date, nullptr, nullptr, 0), 9);
}

// A typed date is read in the order the short form shows it (month, day, year), with or
// without leading zeros and separators; anything else is refused and the date stays as it was.
TEST(DateFormat, ReadsTypedDatesInTheShortFormsOrderAndRefusesWhatIsNoDate) {
    struct Case {
        const wchar_t* text;
        WORD year; // all 0: refused
        WORD month;
        WORD day;
        WORD weekday;
    } cases[] = {
        {L"1/4/2027", 2027, 1, 4, 1},
        {L"01/04/2027", 2027, 1, 4, 1},
        {L"01042027", 2027, 1, 4, 1},
        {L"1-4-2027", 2027, 1, 4, 1},
        {L" 1. 4. 2027 ", 2027, 1, 4, 1},
        {L"01/4/2027", 2027, 1, 4, 1},
        {L"1/11/2027", 2027, 1, 11, 1},
        {L"11/1/2027", 2027, 11, 1, 1},
        {L"01112027", 2027, 1, 11, 1},
        {L"12/25/2027", 2027, 12, 25, 6},
        {L"2/29/2028", 2028, 2, 29, 2},
        {L"02292028", 2028, 2, 29, 2},
        {L"1/1/1601", 1601, 1, 1, 1},
        {L"12/31/9999", 9999, 12, 31, 5},
        // No day of the calendar.
        {L"2/29/2027", 0, 0, 0, 0},
        {L"2/30/2027", 0, 0, 0, 0},
        {L"02302027", 0, 0, 0, 0},
        {L"02/30/2027", 0, 0, 0, 0},
        {L"4/31/2027", 0, 0, 0, 0},
        {L"13/1/2027", 0, 0, 0, 0},
        {L"0/4/2027", 0, 0, 0, 0},
        {L"1/0/2027", 0, 0, 0, 0},
        {L"00/00/0000", 0, 0, 0, 0},
        {L"1/32/2027", 0, 0, 0, 0},
        // Years the short form cannot show, or a year cut short.
        {L"1/4/27", 0, 0, 0, 0},
        {L"12/31/1600", 0, 0, 0, 0},
        {L"1/1/10000", 0, 0, 0, 0},
        // Run together, only full widths divide unambiguously.
        {L"1042027", 0, 0, 0, 0},
        {L"010427", 0, 0, 0, 0},
        {L"0104202", 0, 0, 0, 0},
        {L"010420271", 0, 0, 0, 0},
        // Not three numbers, too many digits, or words.
        {L"001/4/2027", 0, 0, 0, 0},
        {L"1/4", 0, 0, 0, 0},
        {L"1/4/2027/5", 0, 0, 0, 0},
        {L"", 0, 0, 0, 0},
        {L"  ", 0, 0, 0, 0},
        {L"Jan 4 2027", 0, 0, 0, 0},
        {L"1/4/2027x", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const SYSTEMTIME before{2024, 3, 1, 4, 9, 30, 0, 0};
        SYSTEMTIME date = before;
        const bool read = platform::ReadShortDate(c.text, date);
        EXPECT_EQ(read, c.year != 0) << c.text;
        const SYSTEMTIME expected =
            read ? SYSTEMTIME{c.year, c.month, c.weekday, c.day, 0, 0, 0, 0} : before;
        EXPECT_EQ((std::array<WORD, 6>{date.wYear, date.wMonth, date.wDayOfWeek, date.wDay,
                                       date.wHour, date.wMinute}),
                  (std::array<WORD, 6>{expected.wYear, expected.wMonth, expected.wDayOfWeek,
                                       expected.wDay, expected.wHour, expected.wMinute}))
            << c.text;
    }
}
