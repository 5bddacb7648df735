#include "platform/base/TextEncoding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 for 0x80..0x9F; the rest of the high half is Latin-1. The five undefined
// bytes map to the C1 controls of the same value, as the code page's best-fit table does.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t FromCp1252(std::uint8_t byte) {
    return (byte >= 0x80 && byte < 0xA0) ? kCp1252High[byte - 0x80] : byte;
}

bool IsValidScalar(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The escape of a byte of a file name that is no part of valid UTF-8: 0xDC00 + the byte,
// which is 0x80 or more.
constexpr char32_t kEscapeBase = 0xDC00;

bool IsEscape(char32_t c) {
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

} // namespace

std::vector<std::uint8_t> WideToUtf16LE(std::wstring_view text) {
    std::vector<std::uint8_t> out;
    WideToUtf16LE(text, out);
    return out;
}

void WideToUtf16LE(std::wstring_view text, std::vector<std::uint8_t>& out) {
    // Sized first, then filled: saving a plan converts one string per task and resource.
    std::size_t units = text.size();
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (IsValidScalar(c) && c >= 0x10000) {
            ++units;
        }
    }
    out.resize(units * 2);
    std::uint8_t* at = out.data();
    auto unit = [&at](std::uint32_t u) {
        at[0] = static_cast<std::uint8_t>(u & 0xFF);
        at[1] = static_cast<std::uint8_t>(u >> 8);
        at += 2;
    };
    for (wchar_t wc : text) {
        auto c = static_cast<char32_t>(wc);
        if (!IsValidScalar(c) && !IsEscape(c)) {
            c = kReplacement;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            unit(0xD800 + (c >> 10));
            unit(0xDC00 + (c & 0x3FF));
        } else {
            unit(c);
        }
    }
}

std::wstring Utf16LEToWide(const std::uint8_t* bytes, std::size_t count) {
    std::wstring out;
    Utf16LEToWide(bytes, count, out);
    return out;
}

void Utf16LEToWide(const std::uint8_t* bytes, std::size_t count, std::wstring& out) {
    const std::size_t units = count / 2;
    // Sized for one character a unit, then cut to what the pairs left.
    out.resize(units);
    wchar_t* at = out.data();
    for (std::size_t i = 0; i < units; ++i) {
        char32_t u = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            char32_t low = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                *at++ = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        *at++ =
            static_cast<wchar_t>((u >= 0xD800 && u <= 0xDFFF && !IsEscape(u)) ? kReplacement : u);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string WideToUtf8(std::wstring_view text, InvalidUtf8 invalid) {
    std::string out;
    AppendUtf8(out, text, invalid);
    return out;
}

namespace {

// Characters taken at a time where a text is plain ASCII, as most of any text is.
constexpr std::ptrdiff_t kAsciiRun = 16;

// Whether the run of kAsciiRun characters at `in` is all ASCII (a negative wchar_t is not).
bool IsAsciiRun(const wchar_t* in) {
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4);
    const auto* at = reinterpret_cast<const __m128i*>(in);
    const __m128i any =
        _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                     _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)));
    const __m128i high = _mm_and_si128(any, _mm_set1_epi32(~0x7F));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) == 0xFFFF;
#else
    char32_t any = 0;
    for (std::ptrdiff_t i = 0; i < kAsciiRun; ++i) {
        any |= static_cast<char32_t>(in[i]);
    }
    return any < 0x80;
#endif
}

// Narrows a run IsAsciiRun accepted.
void CopyAsciiRun(const wchar_t* in, char* out) {
#if defined(__SSE2__)
    const auto* at = reinterpret_cast<const __m128i*>(in);
    // Values below 0x80 pass both saturating packs unchanged.
    const __m128i low = _mm_packs_epi32(_mm_loadu_si128(at), _mm_loadu_si128(at + 1));
    const __m128i high = _mm_packs_epi32(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
#else
    for (std::ptrdiff_t i = 0; i < kAsciiRun; ++i) {
        out[i] = static_cast<char>(in[i]);
    }
#endif
}

// The UTF-8 bytes of one character beyond the first: 0 to 3; what is no scalar value becomes
// U+FFFD, 3 bytes.
std::size_t ExtraUtf8Bytes(wchar_t wc) {
    const auto c = static_cast<char32_t>(wc);
    return static_cast<std::size_t>(c >= 0x80) + static_cast<std::size_t>(c >= 0x800) +
           static_cast<std::size_t>(c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

void AppendUtf8(std::string& out, std::wstring_view text, InvalidUtf8 invalid) {
    // Sized in a first pass and filled through a pointer: appending byte by byte checked the
    // capacity for every byte, and whole files go through here.
    const wchar_t* const begin = text.data();
    const wchar_t* const end = begin + text.size();
    std::size_t size = text.size();
    for (const wchar_t* in = begin; in != end;) {
        if (end - in >= kAsciiRun && IsAsciiRun(in)) {
            in += kAsciiRun;
        } else {
            size += ExtraUtf8Bytes(*in++);
        }
    }
    const std::size_t start = out.size();
    out.resize(start + size);
    char* p = out.data() + start;
    for (const wchar_t* in = begin; in != end;) {
        if (end - in >= kAsciiRun && IsAsciiRun(in)) {
            CopyAsciiRun(in, p);
            in += kAsciiRun;
            p += kAsciiRun;
            continue;
        }
        auto c = static_cast<char32_t>(*in++);
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            continue;
        }
        if (!IsValidScalar(c)) {
            if (invalid == InvalidUtf8::Escape && IsEscape(c)) {
                *p++ = static_cast<char>(c - kEscapeBase);
                continue;
            }
            c = kReplacement;
        }
        if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
        } else {
            if (c < 0x10000) {
                *p++ = static_cast<char>(0xE0 | (c >> 12));
            } else {
                *p++ = static_cast<char>(0xF0 | (c >> 18));
                *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            }
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    // An escape was sized as the replacement it otherwise becomes, and took one byte.
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::wstring Utf8ToWide(std::string_view bytes, InvalidUtf8 invalid) {
    std::wstring out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        }
        bool valid = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (valid && c >= minimum && IsValidScalar(c)) {
            out.push_back(static_cast<wchar_t>(c));
            i += length;
        } else {
            out.push_back(static_cast<wchar_t>(invalid == InvalidUtf8::Escape ? kEscapeBase + lead
                                                                              : FromCp1252(lead)));
            ++i;
        }
    }
    return out;
}

} // namespace platform
