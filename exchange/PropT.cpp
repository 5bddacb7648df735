#include "exchange/PropT.h"

#include "framework/TextConversion.h"
#include "kernel/DateTimeParts.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The text in the narrow code page. ASCII, what numbers and dates are, stays as it is and,
// when short, is kept in place, so that a value is read without allocating.
class CNarrowText {
public:
    explicit CNarrowText(const std::wstring& text) {
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](wchar_t c) { return c > 0 && c < 0x80; });
        if (ascii && text.size() < sizeof m_buffer) {
            std::copy(text.begin(), text.end(), m_buffer);
            m_buffer[text.size()] = '\0';
            m_text = m_buffer;
            m_length = text.size();
            return;
        }
        m_spilled =
            ascii ? std::string(text.begin(), text.end()) : ToConversionCodePage(text.c_str());
        m_text = m_spilled.c_str();
        m_length = m_spilled.size();
    }
    CNarrowText(const CNarrowText&) = delete;
    CNarrowText& operator=(const CNarrowText&) = delete;

    const char* c_str() const { return m_text; }
    std::size_t size() const { return m_length; }

private:
    char m_buffer[64];
    std::string m_spilled;
    const char* m_text = nullptr;
    std::size_t m_length = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One to nine digits from `at`; false for none or more.
bool ReadDigits(const char*& at, int& value) {
    constexpr int kMaxDigits = 9;
    const char* start = at;
    value = 0;
    while (IsDigit(*at) && at - start < kMaxDigits) {
        value = value * 10 + (*at - '0');
        ++at;
    }
    return at != start && !IsDigit(*at);
}

// One character between two fields as the scan below reads it: not a digit, not blank.
bool ReadSeparator(const char*& at) {
    const auto c = static_cast<unsigned char>(*at);
    if (c == '\0' || IsDigit(static_cast<char>(c)) || std::isspace(c) || c == '+' || c == '-') {
        return false;
    }
    ++at;
    return true;
}

// hours, minutes, seconds with one separator each, as a fraction of a day.
double ScanTime(const char* text) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    // Plain digits and separators, what files hold, are read here; the C library's scanner,
    // the dearest step of reading a duration, reads anything else.
    const char* at = text;
    if (ReadDigits(at, hours) && ReadSeparator(at) && ReadDigits(at, minutes) &&
        ReadSeparator(at) && ReadDigits(at, seconds)) {
        return hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
    }
    char first[2];
    char second[2];
    if (std::sscanf(text, "%d%1s%d%1s%d", &hours, first, &minutes, second, &seconds) != 5) {
        throw 9;
    }
    return hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
}

// "yyyy-mm-ddThh:mm:ss" with any one non-blank, non-digit character between the fields, read
// as the scan below would read it, without the C library's scanner (the dearest step of an
// import's dates); false for any other layout, which the scan then reads. Read from the wide
// text itself: with ASCII in those places, its narrow copy would hold the same bytes.
bool ReadFixedDate(const std::wstring& text, DateTimeParts& parts) {
    constexpr std::size_t kLength = 19;
    constexpr bool kDigit[kLength] = {true,  true, true,  true,  false, true, true,
                                      false, true, true,  false, true,  true, false,
                                      true,  true, false, true,  true};
    if (text.size() < kLength) {
        return false;
    }
    for (std::size_t i = 0; i < kLength; ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        const bool digit = c >= '0' && c <= '9';
        if (digit != kDigit[i] ||
            (!digit && (c == '\0' || c >= 0x80 || std::isspace(static_cast<int>(c))))) {
            return false;
        }
    }
    const auto field = [&text](std::size_t at, std::size_t width) {
        int value = 0;
        for (std::size_t i = at; i < at + width; ++i) {
            value = value * 10 + static_cast<int>(text[i] - '0');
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

// A text of one to `maxDigits` plain digits and nothing else, read without the C library:
// what files hold most. False for any other text.
bool ReadPlainDigits(const std::wstring& text, std::size_t maxDigits, std::int64_t& value) {
    if (text.empty() || text.size() > maxDigits) {
        return false;
    }
    value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return false;
        }
        value = value * 10 + (c - L'0');
    }
    return true;
}

} // namespace

int CPropInt::Convert(const std::wstring& text) {
    // Plain digits, what files hold, are read here; the C library reads anything else (blanks,
    // signs, long numbers, trailing text).
    constexpr std::size_t kFitDigits = 9;
    if (std::int64_t plain = 0; ReadPlainDigits(text, kFitDigits, plain)) {
        return static_cast<int>(plain);
    }
    const long value = std::strtol(CNarrowText(text).c_str(), nullptr, 10);
    return static_cast<int>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
}

double CPropDouble::Convert(const std::wstring& text) {
    // Whole numbers in plain digits, what files hold most, are exact as they are read here.
    constexpr std::size_t kExactDigits = 15;
    if (std::int64_t whole = 0; ReadPlainDigits(text, kExactDigits, whole)) {
        return static_cast<double>(whole);
    }
    const double value = std::strtod(CNarrowText(text).c_str(), nullptr);
    if (!std::isfinite(value)) {
        throw 9;
    }
    return value;
}

double CPropDate::Convert(const std::wstring& text) {
    DateTimeParts parts;
    char separators[5][2];
    if (!ReadFixedDate(text, parts) &&
        std::sscanf(CNarrowText(text).c_str(), "%4d%1s%2d%1s%2d%1s%2d%1s%2d%1s%2d", &parts.year,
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
    return ScanTime(CNarrowText(text).c_str());
}

double CPropDuration::Convert(const std::wstring& text) {
    if (text.compare(0, 2, L"PT") != 0) {
        return 0.0;
    }
    // Converted whole: the two ASCII letters come out as two bytes.
    return ScanTime(CNarrowText(text).c_str() + 2);
}
