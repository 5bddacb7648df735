#include "platform/base/DateFormat.h"

#include "platform/base/TextEncoding.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace {

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Day of week 0 = Sunday, by Zeller's rule on the proleptic Gregorian calendar.
int DayOfWeek(int year, int month, int day) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) {
        --year;
    }
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

// The LC_TIME locale currently in force, as a locale object the nl_langinfo_l calls can use.
class TimeLocale {
public:
    TimeLocale() {
        const char* name = std::setlocale(LC_TIME, nullptr);
        m_locale = newlocale(LC_TIME_MASK, name ? name : "C", static_cast<locale_t>(nullptr));
        if (!m_locale) {
            m_locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
        }
    }
    ~TimeLocale() { freelocale(m_locale); }
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;

    std::wstring Item(nl_item item) const { return platform::Utf8ToWide(nl_langinfo_l(item, m_locale)); }

    // The locale's numeric date as a picture: each field without leading zeros, the year in
    // four digits, the locale's separators kept.
    std::wstring ShortPicture() const {
        const std::string format = nl_langinfo_l(D_FMT, m_locale);
        std::wstring picture;
        for (std::size_t i = 0; i < format.size(); ++i) {
            if (format[i] != '%' || i + 1 == format.size()) {
                picture.push_back(static_cast<unsigned char>(format[i]));
                continue;
            }
            char field = format[++i];
            if ((field == 'E' || field == 'O' || field == '-') && i + 1 < format.size()) {
                field = format[++i];
            }
            switch (field) {
            case 'd':
            case 'e':
                picture += L"d";
                break;
            case 'm':
                picture += L"M";
                break;
            case 'y':
            case 'Y':
                picture += L"yyyy";
                break;
            case 'b':
            case 'h':
                picture += L"MMM";
                break;
            default:
                break;
            }
        }
        return picture;
    }

    // The long form orders its parts like the short one: month first reads
    // "Monday, January 8, 2024", day first "Monday, 8 January 2024", year first
    // "2024 January 8, Monday".
    std::wstring LongPicture() const {
        const std::wstring shortPicture = ShortPicture();
        const auto day = shortPicture.find(L'd');
        const auto month = shortPicture.find(L'M');
        const auto year = shortPicture.find(L'y');
        if (year < month && year < day) {
            return L"yyyy MMMM d, dddd";
        }
        if (day < month) {
            return L"dddd, d MMMM yyyy";
        }
        return L"dddd, MMMM d, yyyy";
    }

private:
    locale_t m_locale;
};

std::wstring Number(int value, std::size_t width) {
    std::wstring text = std::to_wstring(value);
    while (text.size() < width) {
        text.insert(text.begin(), L'0');
    }
    return text;
}

std::wstring Expand(const std::wstring& picture, const SYSTEMTIME& date, const TimeLocale& locale) {
    static const nl_item days[] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    static const nl_item shortDays[] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4,
                                        ABDAY_5, ABDAY_6, ABDAY_7};
    static const nl_item months[] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                     MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static const nl_item shortMonths[] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,
                                          ABMON_5, ABMON_6, ABMON_7, ABMON_8,
                                          ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    const int weekday = DayOfWeek(date.wYear, date.wMonth, date.wDay);
    std::wstring text;
    for (std::size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            const auto close = picture.find(L'\'', i + 1);
            const auto end = close == std::wstring::npos ? picture.size() : close;
            text += picture.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) {
            ++run;
        }
        if (c == L'd') {
            text += run == 1   ? Number(date.wDay, 1)
                    : run == 2 ? Number(date.wDay, 2)
                    : run == 3 ? locale.Item(shortDays[weekday])
                               : locale.Item(days[weekday]);
        } else if (c == L'M') {
            text += run == 1   ? Number(date.wMonth, 1)
                    : run == 2 ? Number(date.wMonth, 2)
                    : run == 3 ? locale.Item(shortMonths[date.wMonth - 1])
                               : locale.Item(months[date.wMonth - 1]);
        } else if (c == L'y') {
            text += run <= 2 ? Number(date.wYear % 100, run) : Number(date.wYear, 4);
        } else {
            text.append(run, c);
        }
        i += run;
    }
    return text;
}

} // namespace

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer,
                   int capacity) {
    if (!date || date->wYear < 1601 || date->wYear > 30827 || date->wMonth < 1 ||
        date->wMonth > 12 || date->wDay < 1 ||
        date->wDay > DaysInMonth(date->wYear, date->wMonth) || capacity < 0) {
        return 0;
    }
    const TimeLocale locale;
    const std::wstring pattern = picture                       ? std::wstring(picture)
                                 : (flags & DATE_LONGDATE) != 0 ? locale.LongPicture()
                                                                : locale.ShortPicture();
    const std::wstring text = Expand(pattern, *date, locale);
    const int needed = static_cast<int>(text.size()) + 1;
    if (capacity == 0) {
        return needed;
    }
    if (!buffer || capacity < needed) {
        return 0;
    }
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return needed;
}
