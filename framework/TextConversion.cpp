/*
 * Wraps the system's conversion calls for three kinds of result: a string object, a caller's
 * buffer and a malloc block. Where the result's size is not given, a first call measures and a
 * second converts. A negative count makes the system convert the terminator and count it, and much
 * of the code here evens out that difference.
 */
#include "framework/TextConversion.h"

#include "platform/base/CodePage.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

UINT GetStringConversionCodePage() {
    // Every system this runs on knows the thread's code page.
    static const UINT codePage = CP_THREAD_ACP;
    return codePage;
}

std::string ToConversionCodePage(const wchar_t* text) {
    const UINT codePage = GetStringConversionCodePage();
    // With -1 the size includes the terminator, 4 for "abc", so the buffer can be returned as a C
    // string.
    const int needed = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::vector<char> narrow(static_cast<std::size_t>(needed));
    WideCharToMultiByte(codePage, 0, text, -1, narrow.data(), needed, nullptr, nullptr);
    return narrow.data();
}

LCID GetUserLocale() {
    return GetUserDefaultLCID();
}

bool GetLocaleAnsiCodePage(LCID locale, UINT& codePage) {
    // Room for five digits and the terminator; the page number arrives as decimal text.
    wchar_t text[6] = {};
    if (GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE, text, 6) == 0)
        return false;
    codePage = static_cast<UINT>(std::wcstoul(text, nullptr, 10));
    return true;
}

void MultiByteToString(CString& out, const char* text, int count, UINT codePage) {
    if (text == nullptr || count == 0) {
        out.Empty();
        return;
    }
    const int needed = MultiByteToWideChar(codePage, 0, text, count, nullptr, 0);
    if (needed <= 0)
        return;
    std::vector<wchar_t> units(static_cast<std::size_t>(needed));
    const int converted = MultiByteToWideChar(codePage, 0, text, count, units.data(), needed);
    // Up to the terminator the count includes it; the string does not.
    int length = converted;
    // Drops every trailing zero unit, also under a positive count: "ab" with its terminator
    // converts to 3 units and gives a length of 2. Zeros inside the text stay.
    while (length > 0 && units[static_cast<std::size_t>(length) - 1] == L'\0')
        --length;
    out = CString(units.data(), length);
}

namespace {

// Terminates after the converted units; null when nothing was converted.
template <class Unit> Unit* Terminated(Unit* buffer, int converted) {
    // Under a negative count the source's terminator is already among the converted units and
    // another follows it, so "ab" needs a buffer of four units that way, but three with a count of
    // 2.
    if (converted <= 0)
        return nullptr;
    buffer[converted] = Unit{};
    return buffer;
}

} // namespace

char* ConvertWideToUtf8(char* buffer, const wchar_t* text, int count, int bufferSize) {
    if (buffer == nullptr || text == nullptr || bufferSize < 1)
        return nullptr;
    return Terminated(buffer, WideCharToMultiByte(CP_UTF8, 0, text, count, buffer, bufferSize - 1,
                                                  nullptr, nullptr));
}

wchar_t* ConvertUtf8ToWide(wchar_t* buffer, const char* text, int count, int bufferSize) {
    if (buffer == nullptr || text == nullptr || bufferSize < 1)
        return nullptr;
    return Terminated(buffer, MultiByteToWideChar(CP_UTF8, 0, text, count, buffer, bufferSize - 1));
}

char* ConvertMultiByteToUtf8(char* buffer, const char* text, int count, int bufferSize) {
    if (text == nullptr || count == 0)
        return nullptr;
    // The multibyte code page is this platform's "ANSI" one, never the C library's locale.
    CString wide;
    // Goes through wide text, since the system converts only to or from it. The string starts
    // empty, so a failed conversion is caught by the same test as empty text.
    MultiByteToString(wide, text, count, CP_ACP);
    if (wide.IsEmpty())
        return nullptr;
    return ConvertWideToUtf8(buffer, wide.GetString(), wide.GetLength(), bufferSize);
}

wchar_t* AllocUtf8ToWide(const char* text, int count, int* length) {
    const int needed = text != nullptr && count != 0
                           ? MultiByteToWideChar(CP_UTF8, 0, text, count, nullptr, 0)
                           : 0;
    // The extra unit holds the terminator when the count leaves it out, and makes a valid empty
    // string when nothing converts.
    auto* result = static_cast<wchar_t*>(std::malloc(sizeof(wchar_t) * (needed + 1)));
    if (result == nullptr) {
        if (length != nullptr)
            *length = 0;
        return nullptr;
    }
    int converted = needed > 0 ? MultiByteToWideChar(CP_UTF8, 0, text, count, result, needed) : 0;
    // Read up to the terminator, the count includes it.
    if (count < 0 && converted > 0)
        --converted;
    result[converted] = L'\0';
    if (length != nullptr)
        *length = converted + 1;
    return result;
}

// Follows the same steps as AllocUtf8ToWide. The reported length counts bytes, not characters: one
// character that takes two bytes in UTF-8 gives 3.
char* AllocWideToUtf8(const wchar_t* text, int count, int* length) {
    const int needed =
        text != nullptr && count != 0
            ? WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr)
            : 0;
    auto* result = static_cast<char*>(std::malloc(static_cast<std::size_t>(needed) + 1));
    if (result == nullptr) {
        if (length != nullptr)
            *length = 0;
        return nullptr;
    }
    int converted =
        needed > 0 ? WideCharToMultiByte(CP_UTF8, 0, text, count, result, needed, nullptr, nullptr)
                   : 0;
    if (count < 0 && converted > 0)
        --converted;
    result[converted] = '\0';
    if (length != nullptr)
        *length = converted + 1;
    return result;
}
