#include "platform/base/StringFormat.h"

#include "platform/base/TextEncoding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <optional>

namespace platform {

namespace {

enum class Length { Default, Char, Short, Long, Wide, Narrow, Big };

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    std::optional<int> precision;
    Length length = Length::Default;
    wchar_t conversion = 0;
};

class Formatter {
public:
    Formatter(std::wstring_view format, std::span<const FormatArg> args)
        : m_format(format), m_args(args) {}

    std::wstring Run() {
        while (m_pos < m_format.size()) {
            const wchar_t c = m_format[m_pos];
            if (c != L'%') {
                m_out.push_back(c);
                ++m_pos;
                continue;
            }
            const std::size_t start = m_pos++;
            Spec spec;
            if (!ParseSpec(spec)) {
                // An incomplete or unknown conversion is text.
                m_out.append(m_format.substr(start, m_pos - start));
                continue;
            }
            Convert(spec);
        }
        return std::move(m_out);
    }

private:
    const FormatArg* NextArg() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }

    std::optional<std::int64_t> IntegerArg() {
        const FormatArg* arg = NextArg();
        if (!arg) {
            return std::nullopt;
        }
        switch (arg->GetKind()) {
        case FormatArg::Kind::Signed:
            return arg->Signed();
        case FormatArg::Kind::Unsigned:
            return static_cast<std::int64_t>(arg->Unsigned());
        case FormatArg::Kind::Pointer:
            return static_cast<std::int64_t>(arg->Pointer());
        case FormatArg::Kind::Real: {
            const double d = arg->Real();
            if (std::isnan(d)) {
                return 0;
            }
            if (d >= 9.2e18) {
                return std::numeric_limits<std::int64_t>::max();
            }
            if (d <= -9.2e18) {
                return std::numeric_limits<std::int64_t>::min();
            }
            return static_cast<std::int64_t>(d);
        }
        default:
            return std::nullopt;
        }
    }

    bool ParseSpec(Spec& spec) {
        for (; m_pos < m_format.size(); ++m_pos) {
            const wchar_t c = m_format[m_pos];
            if (c == L'-') {
                spec.left = true;
            } else if (c == L'+') {
                spec.plus = true;
            } else if (c == L' ') {
                spec.space = true;
            } else if (c == L'#') {
                spec.alternate = true;
            } else if (c == L'0') {
                spec.zero = true;
            } else {
                break;
            }
        }
        if (m_pos < m_format.size() && m_format[m_pos] == L'*') {
            ++m_pos;
            const std::int64_t width = IntegerArg().value_or(0);
            if (width < 0) {
                spec.left = true;
            }
            spec.width = static_cast<int>(std::min<std::int64_t>(std::llabs(width), kMaxWidth));
        } else {
            spec.width = ParseNumber();
        }
        if (m_pos < m_format.size() && m_format[m_pos] == L'.') {
            ++m_pos;
            if (m_pos < m_format.size() && m_format[m_pos] == L'*') {
                ++m_pos;
                const std::int64_t precision = IntegerArg().value_or(0);
                if (precision >= 0) {
                    spec.precision = static_cast<int>(std::min<std::int64_t>(precision, kMaxWidth));
                }
            } else {
                spec.precision = ParseNumber();
            }
        }
        ParseLength(spec);
        if (m_pos >= m_format.size()) {
            return false;
        }
        spec.conversion = m_format[m_pos++];
        return std::wcschr(L"diouxXcCsSfFeEgGpn%", spec.conversion) != nullptr;
    }

    int ParseNumber() {
        int value = 0;
        while (m_pos < m_format.size() && m_format[m_pos] >= L'0' && m_format[m_pos] <= L'9') {
            value = std::min(value * 10 + (m_format[m_pos] - L'0'), kMaxWidth);
            ++m_pos;
        }
        return value;
    }

    bool Take(std::wstring_view text) {
        if (m_format.substr(m_pos, text.size()) == text) {
            m_pos += text.size();
            return true;
        }
        return false;
    }

    void ParseLength(Spec& spec) {
        if (Take(L"hh")) {
            spec.length = Length::Char;
        } else if (Take(L"h")) {
            spec.length = Length::Short;
        } else if (Take(L"ll") || Take(L"I64") || Take(L"j") || Take(L"z") || Take(L"t")) {
            spec.length = Length::Big;
        } else if (Take(L"I32")) {
            spec.length = Length::Long;
        } else if (Take(L"I")) {
            spec.length = Length::Big; // pointer-sized
        } else if (Take(L"l") || Take(L"L")) {
            spec.length = Length::Long;
        } else if (Take(L"w")) {
            spec.length = Length::Wide;
        }
    }

    void Convert(const Spec& spec) {
        switch (spec.conversion) {
        case L'%':
            m_out.push_back(L'%');
            break;
        case L'd':
        case L'i':
            Signed(spec);
            break;
        case L'u':
        case L'o':
        case L'x':
        case L'X':
            Unsigned(spec);
            break;
        case L'p':
            Pointer(spec);
            break;
        case L'c':
        case L'C':
            Character(spec);
            break;
        case L's':
        case L'S':
            Text(spec);
            break;
        case L'n':
            NextArg();
            break;
        default:
            Real(spec);
            break;
        }
    }

    // The value cut to the width its length prefix names; int and long are 32 bits as on the
    // platform the formats were written for.
    static std::uint64_t Truncate(std::uint64_t bits, Length length) {
        switch (length) {
        case Length::Char:
            return bits & 0xFF;
        case Length::Short:
            return bits & 0xFFFF;
        case Length::Big:
            return bits;
        default:
            return bits & 0xFFFFFFFF;
        }
    }

    static std::int64_t SignExtend(std::uint64_t bits, Length length) {
        switch (length) {
        case Length::Char:
            return static_cast<std::int8_t>(bits);
        case Length::Short:
            return static_cast<std::int16_t>(bits);
        case Length::Big:
            return static_cast<std::int64_t>(bits);
        default:
            return static_cast<std::int32_t>(bits);
        }
    }

    void Signed(const Spec& spec) {
        const auto value = IntegerArg();
        if (!value) {
            return;
        }
        const std::int64_t v = SignExtend(static_cast<std::uint64_t>(*value), spec.length);
        const std::uint64_t magnitude =
            v < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(v)
                  : static_cast<std::uint64_t>(v);
        std::wstring sign;
        if (v < 0) {
            sign = L"-";
        } else if (spec.plus) {
            sign = L"+";
        } else if (spec.space) {
            sign = L" ";
        }
        Number(spec, sign, Digits(magnitude, 10, false, spec.precision));
    }

    void Unsigned(const Spec& spec) {
        const auto value = IntegerArg();
        if (!value) {
            return;
        }
        const std::uint64_t v = Truncate(static_cast<std::uint64_t>(*value), spec.length);
        const wchar_t c = spec.conversion;
        const unsigned base = c == L'o' ? 8 : (c == L'u' ? 10 : 16);
        std::wstring digits = Digits(v, base, c == L'X', spec.precision);
        std::wstring prefix;
        if (spec.alternate && v != 0 && base == 16) {
            prefix = c == L'X' ? L"0X" : L"0x";
        } else if (spec.alternate && base == 8 && (digits.empty() || digits[0] != L'0')) {
            digits.insert(digits.begin(), L'0');
        }
        Number(spec, prefix, digits);
    }

    void Pointer(const Spec& spec) {
        const auto value = IntegerArg();
        if (!value) {
            return;
        }
        Spec plain = spec;
        plain.precision = 2 * static_cast<int>(sizeof(void*));
        Number(plain, L"", Digits(static_cast<std::uint64_t>(*value), 16, true, plain.precision));
    }

    static std::wstring Digits(std::uint64_t value, unsigned base, bool upper,
                               std::optional<int> precision) {
        const wchar_t* symbols = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
        std::wstring digits;
        while (value != 0) {
            digits.insert(digits.begin(), symbols[value % base]);
            value /= base;
        }
        const std::size_t minimum = precision ? static_cast<std::size_t>(*precision) : 1;
        if (digits.size() < minimum) {
            digits.insert(0, minimum - digits.size(), L'0');
        }
        return digits;
    }

    // Integers: zero padding goes between sign or prefix and digits, unless a precision or
    // left alignment is given.
    void Number(const Spec& spec, const std::wstring& prefix, const std::wstring& digits) {
        const bool zeroPad = spec.zero && !spec.left && !spec.precision;
        Pad(spec, prefix, digits, zeroPad);
    }

    void Pad(const Spec& spec, const std::wstring& prefix, const std::wstring& body, bool zeroPad) {
        const std::size_t length = prefix.size() + body.size();
        const std::size_t width = static_cast<std::size_t>(spec.width);
        const std::size_t fill = width > length ? width - length : 0;
        if (spec.left) {
            m_out += prefix;
            m_out += body;
            m_out.append(fill, L' ');
        } else if (zeroPad) {
            m_out += prefix;
            m_out.append(fill, L'0');
            m_out += body;
        } else {
            m_out.append(fill, L' ');
            m_out += prefix;
            m_out += body;
        }
    }

    void Character(const Spec& spec) {
        const auto value = IntegerArg();
        if (!value) {
            return;
        }
        const bool narrow = spec.conversion == L'C' || spec.length == Length::Short;
        std::wstring text;
        if (narrow) {
            text = Utf8ToWide(std::string(1, static_cast<char>(*value & 0xFF)));
        } else {
            text.push_back(static_cast<wchar_t>(*value));
        }
        Pad(spec, L"", text, false);
    }

    void Text(const Spec& spec) {
        const FormatArg* arg = NextArg();
        if (!arg) {
            return;
        }
        std::wstring text;
        switch (arg->GetKind()) {
        case FormatArg::Kind::Wide:
            text = arg->Wide() ? arg->Wide() : L"(null)";
            break;
        case FormatArg::Kind::Narrow:
            text = arg->Narrow() ? Utf8ToWide(arg->Narrow()) : L"(null)";
            break;
        case FormatArg::Kind::Pointer:
            if (arg->Pointer() != 0) {
                return;
            }
            text = L"(null)";
            break;
        default:
            return;
        }
        if (spec.precision && text.size() > static_cast<std::size_t>(*spec.precision)) {
            text.resize(static_cast<std::size_t>(*spec.precision));
        }
        Pad(spec, L"", text, false);
    }

    void Real(const Spec& spec) {
        const FormatArg* arg = NextArg();
        if (!arg) {
            return;
        }
        double value = 0;
        switch (arg->GetKind()) {
        case FormatArg::Kind::Real:
            value = arg->Real();
            break;
        case FormatArg::Kind::Signed:
            value = static_cast<double>(arg->Signed());
            break;
        case FormatArg::Kind::Unsigned:
            value = static_cast<double>(arg->Unsigned());
            break;
        default:
            return;
        }
        const wchar_t c = spec.conversion;
        const bool upper = c == L'F' || c == L'E' || c == L'G';
        std::chars_format style = std::chars_format::general;
        if (c == L'f' || c == L'F') {
            style = std::chars_format::fixed;
        } else if (c == L'e' || c == L'E') {
            style = std::chars_format::scientific;
        }
        const int precision = spec.precision.value_or(6);
        std::string digits;
        if (std::isinf(value) || std::isnan(value)) {
            digits = std::isnan(value) ? "nan" : "inf";
        } else {
            // Fixed notation of a large value with a large precision needs room: 310 digits
            // before the point at most, plus the precision.
            digits.resize(static_cast<std::size_t>(precision) + 400);
            const auto result = std::to_chars(digits.data(), digits.data() + digits.size(),
                                              std::fabs(value), style, precision);
            digits.resize(static_cast<std::size_t>(result.ptr - digits.data()));
        }
        std::wstring body(digits.begin(), digits.end());
        if (upper) {
            for (wchar_t& ch : body) {
                if (ch >= L'a' && ch <= L'z') {
                    ch = static_cast<wchar_t>(ch - L'a' + L'A');
                }
            }
        }
        std::wstring sign;
        if (std::signbit(value) && !std::isnan(value)) {
            sign = L"-";
        } else if (spec.plus) {
            sign = L"+";
        } else if (spec.space) {
            sign = L" ";
        }
        const bool finite = std::isfinite(value);
        Pad(spec, sign, body, spec.zero && !spec.left && finite);
    }

    static constexpr int kMaxWidth = 1 << 16;

    std::wstring_view m_format;
    std::span<const FormatArg> m_args;
    std::size_t m_pos = 0;
    std::size_t m_next = 0;
    std::wstring m_out;
};

} // namespace

std::wstring FormatText(std::wstring_view format, std::span<const FormatArg> args) {
    return Formatter(format, args).Run();
}

} // namespace platform
