/*
 * Takes a text with a minus sign before its first digit as zero and leaves the rest to the base
 * parser.
 */
#include "dialogs/KTResourceCostEdit.h"

#include <algorithm>
#include <cwctype>
#include <string>

bool CKTResourceCostEdit::ParseText() {
    const std::wstring text = ReadText().GetString();
    const auto digit =
        std::find_if(text.begin(), text.end(), [](wchar_t c) { return std::iswdigit(c); });
    // "-5" becomes 0, while "5-3" goes to the base class.
    if (digit != text.end() && std::find(text.begin(), digit, L'-') != digit) {
        SetCostValue(0.0);
        return true;
    }
    return CKTEditCostControl::ParseText();
}
