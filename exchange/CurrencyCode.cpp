/*
 * Works out a currency code from a symbol by trying one source after another and returning at the
 * first that fits. It keeps no state, but the result depends on the user's regional settings as
 * well as on the symbol.
 */
#include "exchange/CurrencyCode.h"

#include "platform/base/CodePage.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace {

// Three capital letters, as every ISO 4217 code is.
bool IsCode(std::wstring_view text) {
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'A' && c <= L'Z'; });
}

// Asks for the length first, which counts the closing null, then for the text. A size of 0 is a
// failure and 1 is an empty value; both give an empty string, which IsCode rejects.
std::wstring LocaleItem(DWORD type) {
    const int size = GetLocaleInfoW(GetUserDefaultLCID(), type, nullptr, 0);
    if (size <= 1) {
        return {};
    }
    std::wstring value(static_cast<std::size_t>(size), L'\0');
    GetLocaleInfoW(GetUserDefaultLCID(), type, value.data(), size);
    value.resize(static_cast<std::size_t>(size - 1));
    return value;
}

std::wstring Trimmed(const std::wstring& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), [](wchar_t c) {
        return std::iswspace(static_cast<wint_t>(c)) != 0;
    });
    const auto last = std::find_if_not(text.rbegin(), text.rend(), [](wchar_t c) {
                          return std::iswspace(static_cast<wint_t>(c)) != 0;
                      }).base();
    // For blank text the forward search stops at the end and the backward one at the beginning, so
    // first is not below last and the result is empty.
    return first < last ? std::wstring(first, last) : std::wstring();
}

// Symbols that name one currency wherever they are used; "$" is the United States' unless
// the locale says otherwise.
struct KnownSymbol {
    std::wstring_view symbol;
    const char* code;
};
constexpr KnownSymbol kKnownSymbols[] = {
    {L"$", "USD"},       {L"US$", "USD"},     {L"\u20ac", "EUR"}, {L"\u00a3", "GBP"},
    {L"\u00a5", "JPY"},  {L"\u20b9", "INR"},  {L"\u20bd", "RUB"}, {L"\u20a9", "KRW"},
    {L"\u20aa", "ILS"},  {L"\u20ba", "TRY"},  {L"\u20b4", "UAH"}, {L"\u20ab", "VND"},
    {L"z\u0142", "PLN"}, {L"K\u010d", "CZK"}, {L"Fr.", "CHF"},    {L"R$", "BRL"},
    {L"A$", "AUD"},      {L"C$", "CAD"},      {L"NZ$", "NZD"},    {L"HK$", "HKD"},
    {L"\u5143", "CNY"},  {L"Ft", "HUF"},      {L"lei", "RON"},    {L"\u0e3f", "THB"},
};

// Cutting each character down to a char loses nothing here, because the callers pass only text
// that IsCode has accepted.
std::string Narrow(std::wstring_view code) {
    return std::string(code.begin(), code.end());
}

} // namespace

std::string CurrencyCodeFor(const std::wstring& symbol) {
    const std::wstring own = Trimmed(symbol);
    if (IsCode(own)) {
        return Narrow(own);
    }
    const std::wstring localeCode = LocaleItem(LOCALE_SINTLSYMBOL);
    const bool localeHasCode = IsCode(localeCode);
    // Tried before the table, so that under a Canadian locale "$" gives CAD and not the table's
    // USD.
    if (localeHasCode && Trimmed(LocaleItem(LOCALE_SCURRENCY)) == own) {
        return Narrow(localeCode);
    }
    for (const KnownSymbol& known : kKnownSymbols) {
        if (known.symbol == own) {
            return known.code;
        }
    }
    return localeHasCode ? Narrow(localeCode) : "XXX";
}
