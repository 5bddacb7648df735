#include "platform/base/UpperCase.h"

#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace platform {

namespace {

// The C library's Unicode tables through a fixed UTF-8 locale, never the user's.
locale_t CaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

} // namespace

wchar_t ToUpperInvariant(wchar_t c) {
    // ASCII, the letters of nearly every name compared, without the C library's tables.
    if (c < 0x80) {
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - (L'a' - L'A')) : c;
    }
    const locale_t locale = CaseLocale();
    return static_cast<wchar_t>(locale ? towupper_l(static_cast<wint_t>(c), locale)
                                       : std::towupper(static_cast<wint_t>(c)));
}

wchar_t ToLowerInvariant(wchar_t c) {
    const locale_t locale = CaseLocale();
    return static_cast<wchar_t>(locale ? towlower_l(static_cast<wint_t>(c), locale)
                                       : std::towlower(static_cast<wint_t>(c)));
}

std::wstring ToUpperInvariant(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) {
        c = ToUpperInvariant(c);
    }
    return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToUpperInvariant(a[i]) != ToUpperInvariant(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace platform
