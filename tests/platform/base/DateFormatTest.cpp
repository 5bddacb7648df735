#include "platform/base/DateFormat.h"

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
