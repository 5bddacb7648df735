/*
 * Formats wide text in the manner of printf, from arguments that carry their own kind instead of a
 * raw variable argument list. Run copies plain text and, at each percent sign, has ParseDirective
 * read a directive that Convert passes to the routine for its conversion. Those routines draw
 * arguments in order through NextArg, build the digits or text, and let Pad apply the width.
 * Position, argument index and output are shared members, so the order of the calls decides which
 * argument goes where. A missing or unsuitable argument produces no output.
 */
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

// One parsed conversion. An absent precision differs from a precision of 0: for the value 0, "%d"
// prints "0" while "%.0d" prints no digit.
struct Directive {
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

// Good for a single Run, which moves the output away and leaves the position at the end of the
// format.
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
            // The position of the percent sign is kept so that a rejected directive can be copied
            // as it was written: "100%" ends with a directive of nothing but the sign and comes
            // out unchanged.
            const std::size_t start = m_pos++;
            Directive directive;
            if (!ParseDirective(directive)) {
                // An incomplete or unknown conversion is text.
                m_out.append(m_format.substr(start, m_pos - start));
                continue;
            }
            Convert(directive);
        }
        return std::move(m_out);
    }

private:
    // Null once the arguments are used up; a format asking for too many therefore never reads past
    // the list.
    const FormatArg* NextArg() { return m_next < m_args.size() ? &m_args[m_next++] : nullptr; }

    // Fetches the next argument as 64 bits, whatever numeric kind it has. Unsigned values keep
    // their bit pattern, and the caller cuts or reinterprets it later. Text yields nullopt, but it
    // has been consumed all the same, so later conversions stay in step.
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
            // Converting a double outside the 64-bit range is undefined in C++, so values near or
            // beyond the limits, about 9.22e18 either way, are replaced by the limits themselves.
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

    // Reads flags, width, precision, length prefix and conversion letter, in that order.
    // "%-08.3lf" gives left and zero, width 8, precision 3, Length::Long and the letter f. An
    // asterisk takes its number from the arguments, so width and precision are consumed before the
    // value itself.
    bool ParseDirective(Directive& directive) {
        for (; m_pos < m_format.size(); ++m_pos) {
            const wchar_t c = m_format[m_pos];
            if (c == L'-') {
                directive.left = true;
            } else if (c == L'+') {
                directive.plus = true;
            } else if (c == L' ') {
                directive.space = true;
            } else if (c == L'#') {
                directive.alternate = true;
            } else if (c == L'0') {
                directive.zero = true;
            } else {
                break;
            }
        }
        if (m_pos < m_format.size() && m_format[m_pos] == L'*') {
            ++m_pos;
            const std::int64_t width = IntegerArg().value_or(0);
            // A negative width argument means left alignment with its magnitude: -8 acts like "-8"
            // written in the format.
            if (width < 0) {
                directive.left = true;
            }
            directive.width =
                static_cast<int>(std::min<std::int64_t>(std::llabs(width), kMaxWidth));
        } else {
            directive.width = ParseNumber();
        }
        if (m_pos < m_format.size() && m_format[m_pos] == L'.') {
            ++m_pos;
            if (m_pos < m_format.size() && m_format[m_pos] == L'*') {
                ++m_pos;
                const std::int64_t precision = IntegerArg().value_or(0);
                // A negative precision argument counts as no precision at all, so the conversion's
                // default applies.
                if (precision >= 0) {
                    directive.precision =
                        static_cast<int>(std::min<std::int64_t>(precision, kMaxWidth));
                }
            } else {
                // A point without digits gives precision 0, because ParseNumber returns 0 when it
                // finds none.
                directive.precision = ParseNumber();
            }
        }
        ParseLength(directive);
        if (m_pos >= m_format.size()) {
            return false;
        }
        directive.conversion = m_format[m_pos++];
        return std::wcschr(L"diouxXcCsSfFeEgGpn%", directive.conversion) != nullptr;
    }

    int ParseNumber() {
        int value = 0;
        while (m_pos < m_format.size() && m_format[m_pos] >= L'0' && m_format[m_pos] <= L'9') {
            // Capping at each digit keeps the product small, so even a very long run of digits
            // cannot overflow the int.
            value = std::min(value * 10 + (m_format[m_pos] - L'0'), kMaxWidth);
            ++m_pos;
        }
        return value;
    }

    // Moves past `text` only if it comes next; otherwise the position stays put, so alternatives
    // can be tried one after another.
    bool Take(std::wstring_view text) {
        if (m_format.substr(m_pos, text.size()) == text) {
            m_pos += text.size();
            return true;
        }
        return false;
    }

    void ParseLength(Directive& directive) {
        // Longer prefixes must be tried before their own beginnings: "hh" before "h", "ll" before
        // "l", "I64" and "I32" before "I". Otherwise "hhd" would be read as "h" followed by an
        // unknown conversion.
        if (Take(L"hh")) {
            directive.length = Length::Char;
        } else if (Take(L"h")) {
            directive.length = Length::Short;
        } else if (Take(L"ll") || Take(L"I64") || Take(L"j") || Take(L"z") || Take(L"t")) {
            directive.length = Length::Big;
        } else if (Take(L"I32")) {
            directive.length = Length::Long;
        } else if (Take(L"I")) {
            directive.length = Length::Big; // pointer-sized
        } else if (Take(L"l") || Take(L"L")) {
            directive.length = Length::Long;
        } else if (Take(L"w")) {
            directive.length = Length::Wide;
        }
    }

    void Convert(const Directive& directive) {
        switch (directive.conversion) {
        case L'%':
            m_out.push_back(L'%');
            break;
        case L'd':
        case L'i':
            Signed(directive);
            break;
        case L'u':
        case L'o':
        case L'x':
        case L'X':
            Unsigned(directive);
            break;
        case L'p':
            Pointer(directive);
            break;
        case L'c':
        case L'C':
            Character(directive);
            break;
        case L's':
        case L'S':
            Text(directive);
            break;
        case L'n':
            // Nothing is written through the argument; it is only consumed, so that the following
            // conversions get the right ones.
            NextArg();
            break;
        default:
            // The floating-point letters f, e and g, in either case, arrive here.
            Real(directive);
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

    // Reads the low bits as a signed number of the named width: 255 with "%hhd" becomes -1, and
    // 4294967295 with "%d" becomes -1 as well.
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

    void Signed(const Directive& directive) {
        const auto value = IntegerArg();
        if (!value) {
            return;
        }
        const std::int64_t v = SignExtend(static_cast<std::uint64_t>(*value), directive.length);
        // Subtracting as unsigned also works for the lowest 64-bit value, whose magnitude does not
        // fit in a signed number.
        const std::uint64_t magnitude =
            v < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(v)
                  : static_cast<std::uint64_t>(v);
        std::wstring sign;
        if (v < 0) {
            sign = L"-";
        } else if (directive.plus) {
            sign = L"+";
        } else if (directive.space) {
            sign = L" ";
        }
        Number(directive, sign, Digits(magnitude, 10, false, directive.precision));
    }

    void Unsigned(const Directive& directive) {
        const auto value = IntegerArg();
        if (!value) {
            return;
        }
        // An argument of -1 arrives as 64 set bits; "%x" keeps 32 of them and prints ffffffff,
        // while "%hx" prints ffff.
        const std::uint64_t v = Truncate(static_cast<std::uint64_t>(*value), directive.length);
        const wchar_t c = directive.conversion;
        const unsigned base = c == L'o' ? 8 : (c == L'u' ? 10 : 16);
        std::wstring digits = Digits(v, base, c == L'X', directive.precision);
        std::wstring prefix;
        // Zero gets no 0x prefix, as in C.
        if (directive.alternate && v != 0 && base == 16) {
            prefix = c == L'X' ? L"0X" : L"0x";
        } else if (directive.alternate && base == 8 && (digits.empty() || digits[0] != L'0')) {
            digits.insert(digits.begin(), L'0');
        }
        Number(directive, prefix, digits);
    }

    void Pointer(const Directive& directive) {
        const auto value = IntegerArg();
        if (!value) {
            return;
        }
        Directive plain = directive;
        // Prints every digit of the address, 16 for 8-byte pointers, replacing any precision in
        // the format. Setting a precision also keeps Number from zero padding, so extra width is
        // filled with spaces.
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
        // The loop produces no digit for 0, so the default minimum of 1 supplies "0", while an
        // explicit precision of 0 leaves the result empty. A precision of 4 turns 42 into "0042".
        const std::size_t minimum = precision ? static_cast<std::size_t>(*precision) : 1;
        if (digits.size() < minimum) {
            digits.insert(0, minimum - digits.size(), L'0');
        }
        return digits;
    }

    // Integers: zero padding goes between sign or prefix and digits, unless a precision or
    // left alignment is given.
    void Number(const Directive& directive, const std::wstring& prefix,
                const std::wstring& digits) {
        // For -42, "%06d" gives "-00042", while "%06.3d" gives "-042" with two spaces in front.
        const bool zeroPad = directive.zero && !directive.left && !directive.precision;
        Pad(directive, prefix, digits, zeroPad);
    }

    // The width is a minimum: longer text is never cut. Zeros go after the prefix, so a sign or 0x
    // stays in front, whereas spaces go outside it.
    void Pad(const Directive& directive, const std::wstring& prefix, const std::wstring& body,
             bool zeroPad) {
        const std::size_t length = prefix.size() + body.size();
        const std::size_t width = static_cast<std::size_t>(directive.width);
        const std::size_t fill = width > length ? width - length : 0;
        if (directive.left) {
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

    void Character(const Directive& directive) {
        const auto value = IntegerArg();
        if (!value) {
            return;
        }
        // A narrow character is a single byte decoded as UTF-8, so ASCII values come through
        // unchanged. Otherwise the value is taken as a wide character directly.
        const bool narrow = directive.conversion == L'C' || directive.length == Length::Short;
        std::wstring text;
        if (narrow) {
            text = Utf8ToWide(std::string(1, static_cast<char>(*value & 0xFF)));
        } else {
            text.push_back(static_cast<wchar_t>(*value));
        }
        Pad(directive, L"", text, false);
    }

    // The argument's own kind, not the letter or length prefix, decides how the text is read, so
    // "%s" and "%S" both accept wide and narrow strings.
    void Text(const Directive& directive) {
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
            // An untyped pointer does not say what text it leads to, so only a null one is
            // printed; any other gives no output, not even padding.
            if (arg->Pointer() != 0) {
                return;
            }
            text = L"(null)";
            break;
        default:
            return;
        }
        if (directive.precision && text.size() > static_cast<std::size_t>(*directive.precision)) {
            text.resize(static_cast<std::size_t>(*directive.precision));
        }
        Pad(directive, L"", text, false);
    }

    // Accepts integers too, so "%.1f" with the integer 3 gives "3.0".
    void Real(const Directive& directive) {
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
        const wchar_t c = directive.conversion;
        const bool upper = c == L'F' || c == L'E' || c == L'G';
        std::chars_format style = std::chars_format::general;
        if (c == L'f' || c == L'F') {
            style = std::chars_format::fixed;
        } else if (c == L'e' || c == L'E') {
            style = std::chars_format::scientific;
        }
        const int precision = directive.precision.value_or(6);
        std::string digits;
        if (std::isinf(value) || std::isnan(value)) {
            digits = std::isnan(value) ? "nan" : "inf";
        } else {
            // Fixed notation of a large value with a large precision needs room: 310 digits
            // before the point at most, plus the precision.
            digits.resize(static_cast<std::size_t>(precision) + 400);
            // The absolute value is converted because the sign is added separately below, where
            // padding zeros can go between the two. to_chars ignores the locale, so the decimal
            // separator is a point.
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
        // signbit also catches negative zero, which "%f" prints as "-0.000000"; a comparison with
        // 0 would miss it. NaN never gets a minus.
        if (std::signbit(value) && !std::isnan(value)) {
            sign = L"-";
        } else if (directive.plus) {
            sign = L"+";
        } else if (directive.space) {
            sign = L" ";
        }
        const bool finite = std::isfinite(value);
        // Unlike for integers, a precision does not cancel zero padding: "%08.2f" of -3.14159
        // gives "-0003.14". Infinity and NaN are padded with spaces.
        Pad(directive, sign, body, directive.zero && !directive.left && finite);
    }

    // The upper limit for width and for precision, 65536, which bounds how much output a single
    // directive can demand for padding or digits.
    static constexpr int kMaxWidth = 1 << 16;

    // Format and arguments are only viewed, not copied, so both must outlive the Formatter.
    std::wstring_view m_format;
    std::span<const FormatArg> m_args;
    std::size_t m_pos = 0;
    // Index of the next unused argument, advanced by values and asterisks alike.
    std::size_t m_next = 0;
    std::wstring m_out;
};

} // namespace

// The Formatter lives only for this call, so the caller's format and arguments need to last no
// longer than that.
std::wstring FormatText(std::wstring_view format, std::span<const FormatArg> args) {
    return Formatter(format, args).Run();
}

} // namespace platform
