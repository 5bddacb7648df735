/*
 * Writes a tear-off id in front of a menu text and takes it out again: id 1200 and "File" travel
 * as mark, "1200", mark, "File".
 */
#include "toolkit/bars/RXKMTearOffId.h"

#include <cwchar>

namespace {

constexpr wchar_t kMark = L'\x01';

} // namespace

UINT RXKMExtractTearOffId(CString& str) {
    if (str.IsEmpty() || str[0] != kMark) {
        return 0;
    }
    // The number ends at the second mark, where wcstol stops.
    const UINT id = static_cast<UINT>(std::wcstol(str.Mid(1).GetString(), nullptr, 10));
    str = str.Mid(str.ReverseFind(kMark) + 1);
    return id;
}

void RXKMSetTearOffIdText(UINT uiTearOffId, CString& str) {
    CString text;
    text.Format(L"%c%d%c%s", kMark, static_cast<int>(uiTearOffId), kMark, str.GetString());
    str = text;
}
