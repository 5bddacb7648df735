/*
 * Answers Windows-style code page and locale queries and converts between wide and multibyte text.
 * Both conversion functions check their arguments, build the whole result as a temporary string
 * and pass it to Deliver, which handles size queries and short buffers. GetLocaleInfoW builds its
 * value first, then applies similar rules itself with the terminator counted. Failures answer 0
 * and set the last error.
 */
#include "platform/base/CodePage.h"

#include "platform/base/DateFormat.h"
#include "platform/base/LastError.h"
#include "platform/base/TextEncoding.h"

#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace {

bool IsUtf8(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

// Copies the converted units when they fit; answers as the conversion functions do.
template <class Unit> int Deliver(const std::basic_string<Unit>& units, Unit* out, int capacity) {
    const auto count = static_cast<int>(units.size());
    if (capacity == 0) {
        return count;
    }
    if (count > capacity) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The count is in units but memcpy takes bytes: three wchar_t of four bytes each copy 12
    // bytes.
    std::memcpy(out, units.data(), units.size() * sizeof(Unit));
    return count;
}

// An item of the environment's monetary locale, read without changing the program's own
// locale. The international symbol loses the separator the C library puts after the code.
std::wstring MonetaryItem(nl_item item) {
    // When the environment names a locale that is not installed, newlocale fails and the item is
    // empty; GetLocaleInfoW then counts 1, the terminator alone.
    locale_t locale = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return {};
    }
    // The returned text may belong to the locale object, so it is converted before freelocale.
    std::wstring value = platform::Utf8ToWide(nl_langinfo_l(item, locale));
    freelocale(locale);
    if (item == INT_CURR_SYMBOL && value.size() > 3) {
        value.resize(3);
    }
    return value;
}

} // namespace

UINT GetACP() {
    return CP_UTF8;
}

LCID GetUserDefaultLCID() {
    return 0x0409;
}

int GetLocaleInfoW(LCID, DWORD type, LPWSTR data, int capacity) {
    std::wstring value;
    if (type == LOCALE_IDEFAULTANSICODEPAGE) {
        value = L"65001";
    } else if (type == LOCALE_SCURRENCY || type == LOCALE_SINTLSYMBOL) {
        value = MonetaryItem(type == LOCALE_SCURRENCY ? CURRENCY_SYMBOL : INT_CURR_SYMBOL);
    } else if (type == LOCALE_SSHORTDATE) {
        value = platform::ShortDatePicture();
    } else {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // "EUR" needs 4, so a capacity of 3 fails. The size query comes before the buffer check, which
    // lets callers pass a null buffer with capacity 0.
    const int needed = static_cast<int>(value.size()) + 1;
    if (capacity == 0)
        return needed;
    if (data == nullptr || capacity < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(data, value.c_str(), static_cast<std::size_t>(needed));
    return needed;
}

int MultiByteToWideChar(UINT CodePage, DWORD, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    if (!IsUtf8(CodePage) || !lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 ||
        cchWideChar < 0 || (cchWideChar > 0 && !lpWideCharStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // For "abc", -1 gives a length of 4 with the terminator; an explicit 3 converts just the
    // letters, and no terminator is added to the output.
    const std::size_t length =
        cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
    const std::wstring wide = platform::Utf8ToWide(std::string_view(lpMultiByteStr, length));
    return Deliver(wide, lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR, BOOL* lpUsedDefaultChar) {
    if (!IsUtf8(CodePage) || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 ||
        cbMultiByte < 0 || (cbMultiByte > 0 && !lpMultiByteStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Set before the conversion, so it is FALSE even when the buffer proves too small; rejected
    // arguments leave it untouched.
    if (lpUsedDefaultChar) {
        *lpUsedDefaultChar = FALSE;
    }
    const std::size_t length =
        cchWideChar == -1 ? std::wcslen(lpWideCharStr) + 1 : static_cast<std::size_t>(cchWideChar);
    const std::string bytes = platform::WideToUtf8(std::wstring_view(lpWideCharStr, length));
    return Deliver(bytes, lpMultiByteStr, cbMultiByte);
}
