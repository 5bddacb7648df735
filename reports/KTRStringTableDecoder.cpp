/*
 * Reads report texts from the program's own string resources.
 */
#include "reports/KTRStringTableDecoder.h"

#include "platform/base/Resources.h"

std::wstring CKTRStringTableDecoder::GetString(int id) {
    const wchar_t* text = nullptr;
    // A buffer size of 0 makes LoadStringW store a pointer to the resource itself in text; that
    // text need not end in a null, so the length returned has to bound the copy.
    const int length =
        LoadStringW(nullptr, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}
