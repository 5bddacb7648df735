#pragma once
// Names are ordered by their UTF-16 code units, as the program does everywhere, although
// wchar_t holds whole code points here: a character above U+FFFF sorts as its surrogate pair,
// before U+E000..U+FFFF.

#include <string>

namespace reports {

// Negative, 0 or positive as a sorts before, with or after b.
int CompareUtf16(const std::wstring& a, const std::wstring& b);
inline bool LessUtf16(const std::wstring& a, const std::wstring& b) {
    return CompareUtf16(a, b) < 0;
}

} // namespace reports
