#include "exchange/PropT.h"

#include "framework/TextConversion.h"
#include "kernel/DateTimeParts.h"

#include <algorithm>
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
    if (std::sscanf(Narrow(text).c_str(), "%4d%1s%2d%1s%2d%1s%2d%1s%2d%1s%2d", &parts.year,
                    separators[0], &parts.month, separators[1], &parts.day, separators[2],
                    &parts.hour, separators[3], &parts.minute, separators[4],
                    &parts.second) != 11) {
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
