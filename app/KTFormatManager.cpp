/*
 * Converts numbers to display text and typed text back to numbers, and keeps the workspace's
 * currency settings. Formatting runs through Fixed or Printf, with the unit name or currency
 * symbol added around the digits; parsing goes the other way, removing a symbol or per cent sign
 * first and handing the rest to TakeNumber, which splits a leading number from what follows it.
 * FormatCost and ParseCost share the currency fields, so a change of symbol affects both at once.
 * The setters go through Change and Notify, which tell the listeners at once or, between
 * BeginUpdate and EndUpdate, once at the end.
 */
#include "app/KTFormatManager.h"

#include "app/KTCurrencyFormat.h"
#include "app/KTSerializationStream.h"
#include "app/KTStrings.h"
#include "kernel/DateTimeParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

// No text this program formats comes near this many characters.
constexpr std::size_t kLargestText = std::size_t{1} << 28;

// A number as "%.*f" writes it. Reports write tens of thousands of costs and durations, and
// the narrow formatter costs a fraction of the wide one; the program keeps the C library's
// default numeric locale, so its text is ASCII and widens character by character.
std::wstring Fixed(double value, int decimals) {
    char digits[64];
    const int length = std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
    // The length comes from snprintf and excludes the terminator; a negative one reports an error.
    // Both refusals give an empty text.
    if (length < 0 || static_cast<std::size_t>(length) >= kLargestText) {
        return {};
    }
    // Strictly below 64, because the terminator needs a place too: 63 characters fit, 64 would
    // have been cut. A value such as 1e100 with two decimals takes 104 characters and goes to the
    // heap buffer below.
    if (static_cast<std::size_t>(length) < sizeof digits) {
        return std::wstring(digits, digits + length);
    }
    std::string large(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(large.data(), large.size(), "%.*f", decimals, value);
    // The extra character was room for the terminator snprintf writes; it must not stay in the
    // text.
    large.resize(static_cast<std::size_t>(length));
    return std::wstring(large.begin(), large.end());
}

// The formatted text, however long: swprintf tells only that a buffer was too small, so the
// buffer grows until the text fits. Texts come from files (a currency symbol of any length),
// so none is cut or lost; the growth stops only at a size no text of this program reaches.
std::wstring Printf(const wchar_t* format, auto... values) {
    std::wstring text(512, L'\0');
    while (true) {
        const int length = std::swprintf(text.data(), text.size(), format, values...);
        if (length >= 0) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        // Starting from 512, nineteen doublings reach this limit. The limit also ends the loop
        // when swprintf fails for a reason that more room cannot cure.
        if (text.size() >= kLargestText) {
            return std::wstring();
        }
        text.resize(text.size() * 2);
    }
}

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && std::iswspace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::iswspace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The sizes are compared first because std::equal reads as many characters of b as a has.
bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return std::towlower(x) == std::towlower(y);
           });
}

// The longest decimal number at the start of the text: its value and the rest after it.
bool TakeNumber(std::wstring_view text, double& value, std::wstring_view& rest) {
    text = Trim(text);
    // wcstod needs a terminated string, which a view does not promise.
    const std::wstring copy(text);
    if (copy.empty() ||
        !(std::iswdigit(copy[0]) || copy[0] == L'-' || copy[0] == L'+' || copy[0] == L'.')) {
        return false;
    }
    wchar_t* end = nullptr;
    const double number = std::wcstod(copy.c_str(), &end);
    // Rejects a sign or point without digits, an overflow such as "1e400", and "-inf", which
    // passes the first-character test above.
    if (end == copy.c_str() || !std::isfinite(number)) {
        return false;
    }
    // Only plain decimals: no hexadecimal, infinity or NaN spellings.
    const std::wstring_view taken(copy.c_str(), static_cast<std::size_t>(end - copy.c_str()));
    // wcstod reads "0x1F" as 31; the x among the characters it took gives it away. Exponents pass,
    // so "1e3" is 1000.
    if (taken.find_first_of(L"xXiInN") != std::wstring_view::npos) {
        return false;
    }
    value = number;
    // Cut from the caller's text and not from the local copy, so the rest outlives this call. "5
    // days" gives 5 and "days".
    rest = Trim(text.substr(taken.size()));
    return true;
}

} // namespace

CKTFormatManager::CKTFormatManager(IKTSerializationManager* manager)
    : IKTSerializationItem(manager) {
    for (std::size_t unit = 0; unit < m_shortUnitNames.size(); ++unit) {
        m_shortUnitNames[unit] = ktstr::kShortUnitNames[unit];
        m_longUnitNames[unit] = ktstr::kLongUnitNames[unit];
    }
}

CKTFormatManager::~CKTFormatManager() = default;

// A unit outside the table gives an empty name, so the formatters that append it still return
// their number.
std::wstring CKTFormatManager::GetUnitName(int unit, bool shortName) const {
    if (unit < 0 || unit >= static_cast<int>(m_shortUnitNames.size())) {
        return {};
    }
    return shortName ? m_shortUnitNames[static_cast<std::size_t>(unit)]
                     : m_longUnitNames[static_cast<std::size_t>(unit)];
}

std::wstring CKTFormatManager::FormatDuration(double value, int unit) const {
    std::wstring text = Fixed(value, 1);
    text += L' ';
    text += GetUnitName(unit, true);
    return text;
}

std::wstring FormatCurrency(double value, const std::wstring& symbol, int position, int decimals) {
    const std::wstring number = Fixed(value, decimals);
    switch (position) {
    case 0:
        return symbol + number;
    case 1:
        return number + symbol;
    case 2:
        return symbol + L' ' + number;
    case 3:
        return number + L' ' + symbol;
    default:
        return {};
    }
}

std::wstring CKTFormatManager::FormatCost(double value) const {
    return FormatCurrency(value, m_currencySymbol, static_cast<int>(m_currencyPosition),
                          static_cast<int>(m_currencyDecimals));
}

std::wstring CKTFormatManager::FormatRate(double value, int unit) const {
    return FormatCost(value) + L"/" + GetUnitName(unit, false);
}

// The value is already in per cent: 50 gives "50 %", and 0.5 is half a per cent.
std::wstring CKTFormatManager::FormatPercent(double value) const {
    return Printf(L"%.0f %%", value);
}

std::wstring CKTFormatManager::FormatNumber(double value, int decimals) const {
    return Printf(L"%.*f", decimals, value);
}

std::wstring CKTFormatManager::FormatResourceType(int type) const {
    switch (type) {
    case 0:
        return ktstr::kMaterial;
    case 1:
        return ktstr::kWorker;
    default:
        return {};
    }
}

std::wstring CKTFormatManager::FormatLinkType(int type) const {
    switch (type) {
    case 0:
        return ktstr::kStartToStart;
    case 1:
        return ktstr::kStartToFinish;
    case 2:
        return ktstr::kFinishToStart;
    case 3:
        return ktstr::kFinishToFinish;
    default:
        return {};
    }
}

std::wstring CKTFormatManager::FormatDate(double date) const {
    std::wstring text;
    FormatOleDate(text, 1, date);
    return text;
}

bool CKTFormatManager::ParseDuration(std::wstring_view text, int defaultUnit, double& value,
                                     int& unit) const {
    double number = 0.0;
    std::wstring_view rest;
    if (!TakeNumber(text, number, rest)) {
        return false;
    }
    // -1 means that a unit was typed but not yet recognised. With nothing after the number the
    // default is taken as it is, without a range check, and the search is skipped.
    int found = rest.empty() ? defaultUnit : -1;
    for (int candidate = 0; found < 0 && candidate < 5; ++candidate) {
        const std::wstring longName = GetUnitName(candidate, false);
        if (EqualNoCase(rest, GetUnitName(candidate, true)) || EqualNoCase(rest, longName) ||
            EqualNoCase(rest, longName + L"s")) {
            found = candidate;
        }
    }
    if (found < 0) {
        return false;
    }
    // Both outputs are written only here, once number and unit are known to be good.
    value = number;
    unit = found;
    return true;
}

bool CKTFormatManager::ParseCost(std::wstring_view text, double& value) const {
    text = Trim(text);
    const std::wstring_view symbol = m_currencySymbol;
    // The symbol goes first because TakeNumber wants a digit, sign or point at the start. Only one
    // is removed, and its case must match: "$ 12.50" leaves " 12.50", whose blank ParseNumber
    // trims, while "$5$" leaves "5$" and is refused.
    if (!symbol.empty() && text.starts_with(symbol)) {
        text.remove_prefix(symbol.size());
    } else if (!symbol.empty() && text.ends_with(symbol)) {
        text.remove_suffix(symbol.size());
    }
    return ParseNumber(text, value);
}

bool CKTFormatManager::ParsePercent(std::wstring_view text, double& value) const {
    text = Trim(text);
    if (text.ends_with(L'%')) {
        text.remove_suffix(1);
    }
    return ParseNumber(text, value);
}

bool CKTFormatManager::ParseNumber(std::wstring_view text, double& value) const {
    double number = 0.0;
    std::wstring_view rest;
    // TakeNumber may succeed with text left over, as in "12 abc"; the local number keeps the
    // caller's value untouched in that case.
    if (!TakeNumber(text, number, rest) || !rest.empty()) {
        return false;
    }
    value = number;
    return true;
}

bool CKTFormatManager::ParseLinkType(std::wstring_view text, int& type) const {
    text = Trim(text);
    // Comparing with FormatLinkType keeps both directions on the same names; a further link type
    // needs this bound raised as well.
    for (int candidate = 0; candidate < 4; ++candidate) {
        if (EqualNoCase(text, FormatLinkType(candidate))) {
            type = candidate;
            return true;
        }
    }
    return false;
}

void CKTFormatManager::AddListener(CKTFormatManagerListener* listener) {
    m_listeners.Add(listener);
}

void CKTFormatManager::RemoveListener(CKTFormatManagerListener* listener) {
    m_listeners.Remove(listener);
}

// A flag and not a counter, so updates must not be nested: a second call forgets the changes noted
// since the first, and the first EndUpdate ends the batch.
void CKTFormatManager::BeginUpdate() {
    m_inUpdate = true;
    m_changed = false;
}

void CKTFormatManager::EndUpdate() {
    m_inUpdate = false;
    Notify();
}

void CKTFormatManager::Notify() {
    if (m_inUpdate || !m_changed) {
        return;
    }
    m_listeners.ForEach([](CKTFormatManagerListener& listener) { listener.OnFormatChanged(); });
    m_changed = false;
}

// The new value is stored before Notify, so listeners that read the settings back see it. Setting
// an equal value outside an update tells nobody; within one, m_changed stays up until EndUpdate,
// even if a later call restores the old value.
template <class T> void CKTFormatManager::Change(T& field, const T& value) {
    if (field != value) {
        m_changed = true;
    }
    field = value;
    Notify();
}

void CKTFormatManager::SetCurrencyPosition(LONG position) {
    Change(m_currencyPosition, position);
}

// The count is used as a precision and saved as given; callers keep it between 0 and
// kMaxCurrencyDecimals, since Serialize fails a file with any other count.
void CKTFormatManager::SetCurrencyDecimals(LONG count) {
    Change(m_currencyDecimals, count);
}

void CKTFormatManager::SetCurrencySymbol(const std::wstring& symbol) {
    Change(m_currencySymbol, symbol);
}

// Reading must follow the order of writing: position, decimals, symbol. Loading fills the fields
// directly and not through Change, so listeners are not told from here.
void CKTFormatManager::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        stream.WriteInt32(m_currencyPosition)
            .WriteInt32(m_currencyDecimals)
            .WriteString(m_currencySymbol);
        return;
    }
    m_currencyPosition = 0;
    stream.ReadInt32(&m_currencyPosition)
        .ReadInt32(&m_currencyDecimals)
        .ReadString(&m_currencySymbol);
    // The count becomes a printf precision: outside what the workspace properties offer it
    // can only be damage, and a huge one would ask for gigabytes to show a cost.
    if (m_currencyDecimals < 0 || m_currencyDecimals > kMaxCurrencyDecimals) {
        stream.SetFailed();
    }
}
