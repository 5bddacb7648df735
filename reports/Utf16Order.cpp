#include "reports/Utf16Order.h"

#include <algorithm>
#include <cstdint>

namespace reports {

namespace {

// The character's first code unit in the high half and its second (if any) in the low half,
// so that comparing keys compares code units.
std::uint32_t UnitKey(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x10000 || code > 0x10FFFF) {
        return code << 16;
    }
    const std::uint32_t offset = code - 0x10000;
    return ((0xD800 + (offset >> 10)) << 16) | (0xDC00 + (offset & 0x3FF));
}

} // namespace

int CompareUtf16(const std::wstring& a, const std::wstring& b) {
    const std::size_t count = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return UnitKey(a[i]) < UnitKey(b[i]) ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace reports
