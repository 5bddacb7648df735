/*
 * Finds the character that a label marks with a single '&' and compares it with a typed one
 * regardless of case.
 */
#include "platform/user/Mnemonic.h"

#include "platform/base/UpperCase.h"

namespace platform::user {

wchar_t MnemonicOf(std::wstring_view label) {
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != L'&')
            continue;
        if (label[i + 1] != L'&')
            return ToUpperInvariant(label[i + 1]);
        // Steps over the second '&' of a pair, so in "A&&&B" the third one marks B.
        ++i;
    }
    return 0;
}

bool MatchesMnemonic(std::wstring_view label, wchar_t typed) {
    const wchar_t mnemonic = MnemonicOf(label);
    return mnemonic != 0 && mnemonic == ToUpperInvariant(typed);
}

} // namespace platform::user
