#include "exchange/PropT.h"

#include "framework/TextConversion.h"
#include "kernel/DateTimeParts.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Narrow(const std::wstring& text) {
    // Numbers and dates are ASCII, which the narrow code page keeps as it is.
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c > 0 && c < 0x80; })) {
        return std::string(text.begin(), text.end());
    }
    return ToConversionCodePage(text.c_str());
}

// hours, minutes, seconds with one separator each, as a fraction of a day.
double ScanTime(const char* text) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    char first[2];
    char second[2];
    if (std::sscanf(text, "%d%1s%d%1s%d", &hours, first, &minutes, second, &seconds) != 5) {
        throw 9;
    }
    return hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
}

// "yyyy-mm-ddThh:mm:ss" with any one non-blank, non-digit character between the fields, read
// as the scan below would read it, without the C library's scanner (the dearest step of an
// import's dates); false for any other layout, which the scan then reads.
bool ReadFixedDate(const std::string& text, DateTimeParts& parts) {
    constexpr std::size_t kLength = 19;
    constexpr bool kDigit[kLength] = {true,  true, true,  true,  false, true, true,
                                      false, true, true,  false, true,  true, false,
                                      true,  true, false, true,  true};
    if (text.size() < kLength) {
        return false;
    }
    for (std::size_t i = 0; i < kLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool digit = c >= '0' && c <= '9';
        if (digit != kDigit[i] || (!digit && (c == '\0' || std::isspace(c)))) {
            return false;
        }
    }
    const auto field = [&text](std::size_t at, std::size_t width) {
        int value = 0;
        for (std::size_t i = at; i < at + width; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    parts.year = field(0, 4);
    parts.month = field(5, 2);
    parts.day = field(8, 2);
    parts.hour = field(11, 2);
    parts.minute = field(14, 2);
    parts.second = field(17, 2);
    return true;
}

} // namespace

int CPropInt::Convert(const std::wstring& text) {
    const long value = std::strtol(Narrow(text).c_str(), nullptr, 10);
    return static_cast<int>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
}

double CPropDouble::Convert(const std::wstring& text) {
    const double value = std::strtod(Narrow(text).c_str(), nullptr);
    if (!std::isfinite(value)) {
        throw 9;
    }
    return value;
}

double CPropDate::Convert(const std::wstring& text) {
    DateTimeParts parts;
    char separators[5][2];
    const std::string narrow = Narrow(text);
    if (!ReadFixedDate(narrow, parts) &&
        std::sscanf(narrow.c_str(), "%4d%1s%2d%1s%2d%1s%2d%1s%2d%1s%2d", &parts.year, separators[0],
                    &parts.month, separators[1], &parts.day, separators[2], &parts.hour,
                    separators[3], &parts.minute, separators[4], &parts.second) != 11) {
        throw 9;
    }
    // Out-of-range fields would roll into other dates; a damaged value is no value.
    if (parts.year < 100 || parts.month < 1 || parts.month > 12 || parts.day < 1 ||
        parts.day > 31 || parts.hour < 0 || parts.hour > 24 || parts.minute < 0 ||
        parts.minute > 59 || parts.second < 0 || parts.second > 59) {
        throw 9;
    }
    return parts.ToOleDate();
}

double CPropTime::Convert(const std::wstring& text) {
    return ScanTime(Narrow(text).c_str());
}

double CPropDuration::Convert(const std::wstring& text) {
    if (text.compare(0, 2, L"PT") != 0) {
        return 0.0;
    }
    return ScanTime(Narrow(text.substr(2)).c_str());
}
