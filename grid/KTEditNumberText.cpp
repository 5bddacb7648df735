#include "grid/KTEditNumberText.h"

#include <charconv>
#include <cmath>
#include <cwctype>

bool ReadFiniteNumber(const std::wstring& text, std::size_t start, double& value) {
    std::size_t at = start;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    if (at < text.size() && text[at] == L'+')
        ++at;
    // Only the characters a number can hold, narrowed, so that no letter but an exponent's
    // reaches the conversion.
    std::string narrow;
    for (; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' ||
            c == L'E')
            narrow.push_back(static_cast<char>(c));
        else
            break;
    }
    double read = 0.0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), read);
    if (error != std::errc{} || end == narrow.data() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}
