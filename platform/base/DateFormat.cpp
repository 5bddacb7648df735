/*
 * Turns dates into text and typed text back into dates, in the form that the C library's LC_TIME
 * locale prescribes. TimeLocale translates the locale's date format into a picture such as
 * M/d/yyyy, and Expand walks a picture and fills in the fields of one date. GetDateFormatW joins
 * the two behind a check of the date and the buffer. ReadShortDate goes the other way and takes
 * its order of month, day and year from the same short picture, so that both directions agree. The
 * locale is looked up afresh on each call and nothing is cached, so a change of locale takes
 * effect at once.
 */
#include "platform/base/DateFormat.h"

#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstring>
#include <cwctype>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The month must already be known to lie in 1 to 12, because it indexes the table directly; both
// callers test the range first in the same condition. Century years are leap only when 400 divides
// them: February has 29 days in 2000 but 28 in 1900.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Day of week 0 = Sunday, by Zeller's rule on the proleptic Gregorian calendar.
int DayOfWeek(int year, int month, int day) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day is added only for dates
    // after it. For January 8, 2024 the sum is 2023 + 505 - 20 + 5 + 0 + 8 = 2521, which leaves 1
    // when divided by 7: a Monday.
    if (month < 3) {
        --year;
    }
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

// The LC_TIME locale currently in force, as a locale object the nl_langinfo_l calls can use.
class TimeLocale {
public:
    TimeLocale() {
        // With a null name setlocale only reports the locale in force and changes nothing.
        const char* name = std::setlocale(LC_TIME, nullptr);
        m_locale = newlocale(LC_TIME_MASK, name ? name : "C", static_cast<locale_t>(nullptr));
        // A locale name the system cannot load falls back to "C", so that the calls below have a
        // locale object to work with.
        if (!m_locale) {
            m_locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
        }
    }
    ~TimeLocale() { freelocale(m_locale); }
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;

    std::wstring Item(nl_item item) const {
        return platform::Utf8ToWide(nl_langinfo_l(item, m_locale));
    }

    // The locale's numeric date as a picture: each field without leading zeros, the year in
    // four digits, the locale's separators kept.
    std::wstring ShortPicture() const {
        const std::string format = nl_langinfo_l(D_FMT, m_locale);
        std::wstring picture;
        for (std::size_t i = 0; i < format.size(); ++i) {
            // Text outside a conversion is kept as a separator, and so is a percent sign that ends
            // the format, as no field letter follows it.
            if (format[i] != '%' || i + 1 == format.size()) {
                picture.push_back(static_cast<unsigned char>(format[i]));
                continue;
            }
            char field = format[++i];
            // A modifier stands between the percent sign and the field letter and is stepped over,
            // so %-d and %Od both become d.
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
            // Two-digit and four-digit years both become yyyy: the "C" locale's %m/%d/%y gives
            // M/d/yyyy.
            case 'y':
            case 'Y':
                picture += L"yyyy";
                break;
            case 'b':
            case 'h':
                picture += L"MMM";
                break;
            // Any other conversion adds nothing to the picture, while the separators around it
            // stay.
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
        // A part missing from the picture is found at npos, the largest position, and so compares
        // as coming last. With no part at all both tests fail and the month-first form is used.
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

// Pads with zeros on the left and never cuts: 5 in width 2 gives "05", 2024 in width 2 stays
// "2024".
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
    static const nl_item shortMonths[] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                          ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    // The weekday is worked out from the date itself; the caller's wDayOfWeek is not read, so it
    // may be unset or stale.
    const int weekday = DayOfWeek(date.wYear, date.wMonth, date.wDay);
    std::wstring text;
    for (std::size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            const auto close = picture.find(L'\'', i + 1);
            // A quote that is never closed takes the rest of the picture as plain text. The index
            // then moves past the end, which the loop condition allows for.
            const auto end = close == std::wstring::npos ? picture.size() : close;
            text += picture.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // The length of a run of equal letters picks the form of the field, so the whole run has
        // to be measured before anything is written.
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) {
            ++run;
        }
        // For the 8th, a Monday, in an English locale: d gives 8, dd gives 08, ddd gives Mon, and
        // four or more give Monday.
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
            // For 2005, y gives 5, yy gives 05, and three or more letters give 2005.
            text += run <= 2 ? Number(date.wYear % 100, run) : Number(date.wYear, 4);
        } else {
            // Characters that are no field are copied as often as they occur, so doubled
            // separators and spaces survive.
            text.append(run, c);
        }
        i += run;
    }
    return text;
}

enum class DatePart { Month, Day, Year };

// The order the short form writes the parts in; month, day, year when its picture lacks one.
std::array<DatePart, 3> ShortDateOrder() {
    const std::wstring picture = TimeLocale().ShortPicture();
    std::array<std::pair<std::size_t, DatePart>, 3> places{{{picture.find(L'M'), DatePart::Month},
                                                            {picture.find(L'd'), DatePart::Day},
                                                            {picture.find(L'y'), DatePart::Year}}};
    std::array<DatePart, 3> order{DatePart::Month, DatePart::Day, DatePart::Year};
    // One missing part makes the positions useless as an order, so the default stands as a whole.
    if (std::any_of(places.begin(), places.end(),
                    [](const auto& place) { return place.first == std::wstring::npos; })) {
        return order;
    }
    // Pairs sort by position first, and no two positions are equal because different letters are
    // searched for. In d.M.yyyy the day is at 0, the month at 2 and the year at 4, which gives
    // day, month, year.
    std::sort(places.begin(), places.end());
    for (std::size_t i = 0; i < places.size(); ++i) {
        order[i] = places[i].second;
    }
    return order;
}

} // namespace

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer,
                   int capacity) {
    // The month is tested before DaysInMonth is called, since the call indexes a table with it.
    // The locale identifier is ignored; LC_TIME decides.
    if (!date || date->wYear < 1601 || date->wYear > 30827 || date->wMonth < 1 ||
        date->wMonth > 12 || date->wDay < 1 ||
        date->wDay > DaysInMonth(date->wYear, date->wMonth) || capacity < 0) {
        return 0;
    }
    const TimeLocale locale;
    // A given picture wins over the flags, even an empty one, and without DATE_LONGDATE the short
    // form is used.
    const std::wstring pattern = picture                        ? std::wstring(picture)
                                 : (flags & DATE_LONGDATE) != 0 ? locale.LongPicture()
                                                                : locale.ShortPicture();
    const std::wstring text = Expand(pattern, *date, locale);
    const int needed = static_cast<int>(text.size()) + 1;
    if (capacity == 0) {
        return needed;
    }
    // The buffer is left untouched when the text does not fit whole; it is never cut short.
    if (!buffer || capacity < needed) {
        return 0;
    }
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return needed;
}

std::wstring platform::ShortDatePicture() {
    return TimeLocale().ShortPicture();
}

bool platform::ReadShortDate(const std::wstring& text, SYSTEMTIME& date) {
    std::vector<std::wstring> numbers;
    bool inNumber = false;
    for (const wchar_t c : text) {
        // Only the ASCII digits count, which keeps every collected number readable by stoi below.
        if (c >= L'0' && c <= L'9') {
            if (!inNumber) {
                numbers.emplace_back();
            }
            numbers.back() += c;
            inNumber = true;
        } else if (std::iswalpha(static_cast<std::wint_t>(c))) {
            return false;
        } else {
            // Any run of other characters merely ends the number, so ". " separates as well as "/"
            // does.
            inNumber = false;
        }
    }
    const std::array<DatePart, 3> order = ShortDateOrder();
    auto widest = [](DatePart part) { return part == DatePart::Year ? 4u : 2u; };
    std::array<std::wstring, 3> parts;
    if (numbers.size() == 3) {
        std::copy(numbers.begin(), numbers.end(), parts.begin());
    } else if (numbers.size() == 1 && numbers[0].size() == 8) {
        // Written together, each part takes its full width, so that the order alone divides
        // them: "1112027" could be January 11 or November 1, "01112027" only the first.
        std::size_t at = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // With month, day, year the eight digits "01042027" divide into "01", "04" and "2027";
            // a locale with the year first cuts four digits, then two and two.
            parts[i] = numbers[0].substr(at, widest(order[i]));
            at += parts[i].size();
        }
    } else {
        return false;
    }
    int month = 0;
    int day = 0;
    int year = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The width is checked before the conversion, so stoi sees one to four digits and cannot
        // overflow and throw. A year typed as "27" passes here but is refused below as earlier
        // than 1601.
        if (parts[i].size() > widest(order[i])) {
            return false;
        }
        const int value = std::stoi(parts[i]);
        (order[i] == DatePart::Month ? month : order[i] == DatePart::Day ? day : year) = value;
    }
    // Four digits of year at most; the first year shown is the first the formatting writes.
    if (year < 1601 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return false;
    }
    // Written only once every check has passed; clearing the whole structure first sets the time
    // fields to zero.
    date = SYSTEMTIME{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    date.wDayOfWeek = static_cast<WORD>(DayOfWeek(year, month, day));
    return true;
}
