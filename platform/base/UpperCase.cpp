#include "platform/base/UpperCase.h"

namespace platform {

wchar_t ToUpperInvariant(wchar_t c) {
    const auto u = static_cast<char32_t>(c);
    if (u >= U'a' && u <= U'z') {
        return static_cast<wchar_t>(u - 0x20);
    }
    if (u < 0xE0) {
        return c;
    }
    if (u <= 0xFE) {
        return u == 0xF7 ? c : static_cast<wchar_t>(u - 0x20);
    }
    if (u == 0xFF) {
        return static_cast<wchar_t>(0x178);
    }
    if (u >= 0x100 && u <= 0x17F) {
        // Pairs of capital then small letter, except the two runs that start on an odd code.
        const bool oddRun = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
        if (u == 0x131 || u == 0x138 || u == 0x149 || u == 0x17F) {
            return c;
        }
        if (oddRun) {
            return (u % 2 == 0) ? static_cast<wchar_t>(u - 1) : c;
        }
        return (u % 2 == 1) ? static_cast<wchar_t>(u - 1) : c;
    }
    if (u >= 0x3B1 && u <= 0x3C9 && u != 0x3C2) {
        return static_cast<wchar_t>(u - 0x20);
    }
    if (u >= 0x430 && u <= 0x44F) {
        return static_cast<wchar_t>(u - 0x20);
    }
    if (u >= 0x450 && u <= 0x45F) {
        return static_cast<wchar_t>(u - 0x50);
    }
    return c;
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
