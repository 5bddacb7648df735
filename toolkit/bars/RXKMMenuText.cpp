/*
 * Reads an item's text in two calls, one for its length and one for the characters, and scans a
 * text for its mnemonic.
 */
#include "toolkit/bars/RXKMMenuText.h"

#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"

#include <cwctype>
#include <string>

CString RXKMMenuItemText(HMENU hMenu, int position) {
    const int length =
        ::GetMenuStringW(hMenu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
    if (length <= 0) {
        return CString();
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetMenuStringW(hMenu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
    text.resize(static_cast<std::size_t>(length));
    return CString(text.c_str());
}

wchar_t RXKMMnemonicOf(const CString& text) {
    for (int i = 0; i + 1 < text.GetLength(); ++i) {
        if (text[i] != L'&') {
            continue;
        }
        // Steps over both characters of the pair: "A&&B&c" gives 'C'. A single "&" at the end is
        // never examined, having nothing after it.
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(std::towupper(text[i + 1]));
    }
    return 0;
}
