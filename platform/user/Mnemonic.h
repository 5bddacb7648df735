#pragma once
// The mnemonic of a label: the character after a single '&' ("&&" is a literal ampersand),
// upper-cased so that it compares with what the user typed.

#include <string_view>

namespace platform::user {

// 0 when the label has none.
wchar_t MnemonicOf(std::wstring_view label);
// Whether a typed character selects a label's mnemonic.
bool MatchesMnemonic(std::wstring_view label, wchar_t typed);

} // namespace platform::user
