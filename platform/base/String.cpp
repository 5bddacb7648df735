/*
 * Implements the string on top of std::wstring, adding tolerance for null pointers and
 * out-of-range numbers. Pointer arguments pass through View, which turns null into empty text, and
 * most counts and positions pass through Clamp, so the standard calls below receive values within
 * the text. Editing methods change m_text in place, while extracting ones such as Mid and Tokenize
 * return new strings. Between GetBuffer and ReleaseBuffer the caller writes directly into m_text,
 * and its length is settled only by ReleaseBuffer.
 */
#include "platform/base/String.h"

#include "platform/base/Resources.h"
#include "platform/base/TextEncoding.h"
#include "platform/base/UpperCase.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace {

// Gives a view that does not own the text, so it must be used before the pointed-to string changes
// or goes away.
std::wstring_view View(LPCWSTR psz) {
    return psz ? std::wstring_view(psz) : std::wstring_view();
}

wchar_t Lower(wchar_t ch) {
    return platform::ToLowerInvariant(ch);
}

wchar_t Upper(wchar_t ch) {
    return platform::ToUpperInvariant(ch);
}

// Follows the C library's current locale, unlike Lower and Upper.
bool IsSpace(wchar_t ch) {
    return std::iswspace(static_cast<wint_t>(ch)) != 0;
}

// Brings a signed count or position into 0 to limit: with limit 5, -3 becomes 0, 4 stays 4 and 9
// becomes 5.
std::size_t Clamp(int value, std::size_t limit) {
    return value <= 0 ? 0 : std::min(static_cast<std::size_t>(value), limit);
}

} // namespace

CString::CString(LPCWSTR psz) : m_text(View(psz)) {}

CString::CString(LPCWSTR pch, int nLength) {
    if (pch && nLength > 0) {
        m_text.assign(pch, static_cast<std::size_t>(nLength));
    }
}

CString::CString(const char* psz) {
    if (psz) {
        m_text = platform::Utf8ToWide(psz);
    }
}

// nLength counts bytes, not characters, so the result can be shorter than nLength: the two UTF-8
// bytes of an accented letter become one character.
CString::CString(const char* pch, int nLength) {
    if (pch && nLength > 0) {
        m_text = platform::Utf8ToWide(std::string_view(pch, static_cast<std::size_t>(nLength)));
    }
}

CString::CString(wchar_t ch, int nRepeat) {
    if (nRepeat > 0) {
        m_text.assign(static_cast<std::size_t>(nRepeat), ch);
    }
}

CString& CString::operator=(LPCWSTR psz) {
    m_text = View(psz);
    return *this;
}

CString& CString::operator=(const char* psz) {
    m_text = psz ? platform::Utf8ToWide(psz) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    m_text.assign(1, ch);
    return *this;
}

wchar_t CString::GetAt(int nIndex) const {
    return (nIndex >= 0 && nIndex < GetLength()) ? m_text[static_cast<std::size_t>(nIndex)] : 0;
}

void CString::SetAt(int nIndex, wchar_t ch) {
    if (nIndex >= 0 && nIndex < GetLength()) {
        m_text[static_cast<std::size_t>(nIndex)] = ch;
    }
}

LPWSTR CString::GetBuffer() {
    return m_text.data();
}

// Enlarging pads with zeros and changes the length at once: after GetBuffer(10) on "abc",
// GetLength gives 10 until ReleaseBuffer finds the first zero and restores 3. The pointer is valid
// until the string is next changed.
LPWSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > GetLength()) {
        m_text.resize(static_cast<std::size_t>(nMinBufLength), L'\0');
    }
    return m_text.data();
}

LPWSTR CString::GetBufferSetLength(int nNewLength) {
    m_text.resize(static_cast<std::size_t>(std::max(nNewLength, 0)), L'\0');
    return m_text.data();
}

// Can shorten the text but not lengthen it: after GetBuffer(10) on a shorter string,
// ReleaseBuffer(20) leaves 10 characters.
void CString::ReleaseBuffer(int nNewLength) {
    // The buffer always ends with the string's own terminator, so the search stays inside it.
    const std::size_t length =
        nNewLength < 0 ? std::wcslen(m_text.c_str()) : Clamp(nNewLength, m_text.size());
    m_text.resize(length);
}

CString& CString::operator+=(const CString& str) {
    m_text += str.m_text;
    return *this;
}

CString& CString::operator+=(LPCWSTR psz) {
    m_text += View(psz);
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.m_text + b.m_text);
}

CString operator+(const CString& a, LPCWSTR b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(LPCWSTR a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, wchar_t b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(wchar_t a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

// The library's result may be any negative or positive number; callers get exactly -1, 0 or 1.
int CString::Compare(LPCWSTR psz) const {
    const int order = std::wstring_view(m_text).compare(View(psz));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Compares the lower-case forms up to the shorter length, and the first difference decides. If
// there is none, the shorter text sorts first: "ABC" against "abd" gives -1, and so does "ab"
// against "ABC".
int CString::CompareNoCase(LPCWSTR psz) const {
    const std::wstring_view other = View(psz);
    const std::size_t common = std::min(m_text.size(), other.size());
    for (std::size_t i = 0; i < common; ++i) {
        const wchar_t a = Lower(m_text[i]);
        const wchar_t b = Lower(other[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return m_text.size() == other.size() ? 0 : (m_text.size() < other.size() ? -1 : 1);
}

CString CString::Mid(int iFirst) const {
    return Mid(iFirst, GetLength());
}

// The start is clamped first, then the count to what remains after it: on "hello", Mid(3, 10)
// gives "lo" and Mid(9, 2) gives an empty string. The clamped start also keeps substr from
// throwing.
CString CString::Mid(int iFirst, int nCount) const {
    const std::size_t first = Clamp(iFirst, m_text.size());
    return CString(m_text.substr(first, Clamp(nCount, m_text.size() - first)));
}

CString CString::Left(int nCount) const {
    return CString(m_text.substr(0, Clamp(nCount, m_text.size())));
}

CString CString::Right(int nCount) const {
    const std::size_t count = Clamp(nCount, m_text.size());
    return CString(m_text.substr(m_text.size() - count));
}

// When every character is in the set, the search gives npos, and substr then takes the whole text.
// An empty set gives an empty result.
CString CString::SpanIncluding(LPCWSTR pszCharSet) const {
    const std::size_t end = m_text.find_first_not_of(View(pszCharSet));
    return CString(m_text.substr(0, end));
}

// With an empty set nothing stops the span, so the whole text is returned.
CString CString::SpanExcluding(LPCWSTR pszCharSet) const {
    const std::size_t end = m_text.find_first_of(View(pszCharSet));
    return CString(m_text.substr(0, end));
}

// A start equal to the length is accepted and simply finds nothing; only positions beyond it are
// refused outright.
int CString::Find(wchar_t ch, int iStart) const {
    if (iStart < 0 || iStart > GetLength()) {
        return -1;
    }
    const std::size_t found = m_text.find(ch, static_cast<std::size_t>(iStart));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::Find(LPCWSTR pszSub, int iStart) const {
    if (iStart < 0 || iStart > GetLength()) {
        return -1;
    }
    const std::size_t found = m_text.find(View(pszSub), static_cast<std::size_t>(iStart));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(wchar_t ch) const {
    const std::size_t found = m_text.rfind(ch);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::FindOneOf(LPCWSTR pszCharSet) const {
    const std::wstring_view set = View(pszCharSet);
    if (set.empty()) {
        return -1;
    }
    const std::size_t found = m_text.find_first_of(set);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::Replace(wchar_t chOld, wchar_t chNew) {
    int count = 0;
    for (wchar_t& ch : m_text) {
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    }
    return count;
}

// Builds the result separately, copying the stretch before each match and then the new text.
// Inserted text is not searched again: replacing "aa" with "a" in "aaa" makes one replacement and
// gives "aa".
int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew) {
    const std::wstring_view from = View(pszOld);
    const std::wstring_view to = View(pszNew);
    // An empty search text would match at every position without advancing, and the loop would not
    // end.
    if (from.empty()) {
        return 0;
    }
    std::wstring result;
    int count = 0;
    std::size_t pos = 0;
    for (std::size_t found; (found = m_text.find(from, pos)) != std::wstring::npos;) {
        result.append(m_text, pos, found - pos);
        result.append(to);
        pos = found + from.size();
        ++count;
    }
    result.append(m_text, pos);
    // m_text is untouched up to this point, so both arguments may point into this same string.
    m_text = std::move(result);
    return count;
}

int CString::Remove(wchar_t ch) {
    const auto removed = std::erase(m_text, ch);
    return static_cast<int>(removed);
}

int CString::Insert(int iIndex, wchar_t ch) {
    m_text.insert(Clamp(iIndex, m_text.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int iIndex, LPCWSTR psz) {
    m_text.insert(Clamp(iIndex, m_text.size()), View(psz));
    return GetLength();
}

// A count reaching past the end removes only what is there: Delete(3, 10) on "hello" leaves "hel".
int CString::Delete(int iIndex, int nCount) {
    const std::size_t first = Clamp(iIndex, m_text.size());
    m_text.erase(first, Clamp(nCount, m_text.size() - first));
    return GetLength();
}

CString& CString::MakeUpper() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), Upper);
    return *this;
}

CString& CString::MakeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), Lower);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

// Trimming the right end first leaves fewer characters to move when the left end is erased.
CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t chTarget) {
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCWSTR pszTargets) {
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft() {
    const auto first = std::find_if_not(m_text.begin(), m_text.end(), IsSpace);
    m_text.erase(m_text.begin(), first);
    return *this;
}

// If the text consists solely of chTarget, first is npos, and erasing that many characters empties
// the string.
CString& CString::TrimLeft(wchar_t chTarget) {
    const std::size_t first = m_text.find_first_not_of(chTarget);
    m_text.erase(0, first);
    return *this;
}

CString& CString::TrimLeft(LPCWSTR pszTargets) {
    const std::size_t first = m_text.find_first_not_of(View(pszTargets));
    m_text.erase(0, first);
    return *this;
}

CString& CString::TrimRight() {
    const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), IsSpace);
    // base() of the reverse iterator points just after the last character that is not white space,
    // which is where the erasing starts. For blank text it is the beginning, so everything goes.
    m_text.erase(last.base(), m_text.end());
    return *this;
}

CString& CString::TrimRight(wchar_t chTarget) {
    const std::size_t last = m_text.find_last_not_of(chTarget);
    // Keeps the last character that is not a target; npos means there is none, so the whole text
    // is erased.
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(LPCWSTR pszTargets) {
    const std::size_t last = m_text.find_last_not_of(View(pszTargets));
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

// Skips leading delimiters, so empty tokens are not reported. On "a,,b" with "," the first call
// returns "a" and sets iStart to 2, the second returns "b" and sets it to 4, and the third sets it
// to -1. Callers start with 0 and pass the same variable back each time.
CString CString::Tokenize(LPCWSTR pszTokens, int& iStart) const {
    if (iStart < 0 || iStart > GetLength()) {
        iStart = -1;
        return CString();
    }
    const std::wstring_view delimiters = View(pszTokens);
    const std::size_t first =
        m_text.find_first_not_of(delimiters, static_cast<std::size_t>(iStart));
    if (first == std::wstring::npos) {
        iStart = -1;
        return CString();
    }
    std::size_t end = m_text.find_first_of(delimiters, first);
    if (end == std::wstring::npos) {
        end = m_text.size();
    }
    // Steps over the one delimiter that ended the token. At the end of the text there is none to
    // skip, and iStart stays within the range the next call accepts.
    iStart = static_cast<int>(end == m_text.size() ? end : end + 1);
    return CString(m_text.substr(first, end - first));
}

BOOL CString::LoadString(UINT nID) {
    LPCWSTR text = nullptr;
    // A buffer length of 0 makes the call store a pointer to the resource's own text in `text`, so
    // a string of any length loads without a guessed buffer size. The returned length, not a
    // terminator, marks where the text ends.
    const int length = LoadStringW(nullptr, nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return FALSE;
    m_text.assign(text, static_cast<std::size_t>(length));
    return TRUE;
}
