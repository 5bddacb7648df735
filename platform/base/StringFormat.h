#pragma once
// printf-style formatting of wide text with the conventions of the wide printf family the
// program's code was written for: in a wide format %s and %c take wide text and characters,
// %S, %hs and %hc narrow ones (narrow text is "ANSI", see TextEncoding.h); %ls, %lc, %ws the
// same as %s and %c. The arguments carry their types, so a mismatch never reads stray memory:
// a text conversion given a number (or the reverse) prints nothing, and a conversion without
// an argument prints nothing. Numbers never depend on the C library's locale.
// Conversions: d i u o x X c C s S f F e E g G p %, with flags - + space # 0, width and
// precision (also as *), and the length prefixes hh h l ll L w j z t I I32 I64; %n prints
// nothing and writes nothing. A value exactly halfway between two results rounds to the even
// one.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Wide, Narrow, Pointer };

    template <class T>
    FormatArg(const T& value) { // NOLINT: converting on purpose, one per argument
        using U = std::decay_t<T>;
        if constexpr (std::is_enum_v<U>) {
            Set(static_cast<std::underlying_type_t<U>>(value));
        } else if constexpr (std::is_arithmetic_v<U>) {
            Set(value);
        } else if constexpr (std::is_convertible_v<const T&, const wchar_t*>) {
            m_kind = Kind::Wide;
            m_wide = static_cast<const wchar_t*>(value);
        } else if constexpr (std::is_convertible_v<const T&, const char*>) {
            m_kind = Kind::Narrow;
            m_narrow = static_cast<const char*>(value);
        } else if constexpr (std::is_same_v<U, std::wstring>) {
            m_kind = Kind::Wide;
            m_wide = value.c_str();
        } else if constexpr (std::is_same_v<U, std::string>) {
            m_kind = Kind::Narrow;
            m_narrow = value.c_str();
        } else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
            m_kind = Kind::Pointer;
            m_pointer = reinterpret_cast<std::uintptr_t>(static_cast<const void*>(value));
        } else {
            static_assert(std::is_pointer_v<U>, "this type cannot be formatted");
        }
    }

    Kind GetKind() const { return m_kind; }
    std::int64_t Signed() const { return m_signed; }
    std::uint64_t Unsigned() const { return m_unsigned; }
    double Real() const { return m_real; }
    const wchar_t* Wide() const { return m_wide; }
    const char* Narrow() const { return m_narrow; }
    std::uintptr_t Pointer() const { return m_pointer; }

private:
    template <class N> void Set(N value) {
        if constexpr (std::is_floating_point_v<N>) {
            m_kind = Kind::Real;
            m_real = static_cast<double>(value);
        } else if constexpr (std::is_signed_v<N> && !std::is_same_v<N, wchar_t>) {
            m_kind = Kind::Signed;
            m_signed = value;
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = static_cast<std::uint64_t>(value);
        }
    }

    Kind m_kind = Kind::Signed;
    union {
        std::int64_t m_signed = 0;
        std::uint64_t m_unsigned;
        double m_real;
        const wchar_t* m_wide;
        const char* m_narrow;
        std::uintptr_t m_pointer;
    };
};

std::wstring FormatText(std::wstring_view format, std::span<const FormatArg> args);

} // namespace platform
