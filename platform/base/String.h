#pragma once
// The program's string: wide text (wchar_t, one element per character) over std::wstring.
// Narrow text given to it is "ANSI" (UTF-8, see TextEncoding.h). Positions and lengths count
// characters; out-of-range positions are clamped instead of failing. Case-insensitive
// comparison and case mapping use Unicode's simple case mapping, whatever the process locale.

#include "platform/base/StringFormat.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <compare>
#include <concepts>
#include <string>
#include <string_view>
#include <utility>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR psz); // NOLINT: text converts implicitly, as callers expect
    CString(LPCWSTR pch, int nLength);
    CString(const char* psz); // NOLINT
    CString(const char* pch, int nLength);
    explicit CString(wchar_t ch, int nRepeat = 1);
    explicit CString(std::wstring text) : m_text(std::move(text)) {}
    explicit CString(std::wstring_view text) : m_text(text) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR psz);
    CString& operator=(const char* psz);
    CString& operator=(wchar_t ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // The character at the index; 0 outside the string.
    wchar_t GetAt(int nIndex) const;
    // Any integer index, so that the conversion to a pointer never competes with it.
    template <std::integral I> wchar_t operator[](I nIndex) const {
        return std::cmp_greater_equal(nIndex, 0) && std::cmp_less(nIndex, m_text.size())
                   ? m_text[static_cast<std::size_t>(nIndex)]
                   : L'\0';
    }
    // Ignored outside the string.
    void SetAt(int nIndex, wchar_t ch);
    LPCWSTR GetString() const { return m_text.c_str(); }
    operator LPCWSTR() const { return m_text.c_str(); } // NOLINT
    const std::wstring& Str() const { return m_text; }

    // A writable buffer of at least nMinBufLength characters plus a terminator, holding the
    // current text; ReleaseBuffer ends the text at nNewLength or, with -1, at the first 0.
    LPWSTR GetBuffer();
    LPWSTR GetBuffer(int nMinBufLength);
    LPWSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    CString& operator+=(const CString& str);
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, wchar_t b);
    friend CString operator+(wchar_t a, const CString& b);

    // Ordinal comparisons by character value; a null pointer compares as the empty string.
    int Compare(LPCWSTR psz) const;
    int CompareNoCase(LPCWSTR psz) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.Compare(b) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& a, LPCWSTR b) {
        return a.Compare(b) <=> 0;
    }

    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    // The leading characters that are in (or not in) the set.
    CString SpanIncluding(LPCWSTR pszCharSet) const;
    CString SpanExcluding(LPCWSTR pszCharSet) const;

    // Index of the first match at or after iStart, or -1; an empty text matches at iStart.
    int Find(wchar_t ch, int iStart = 0) const;
    int Find(LPCWSTR pszSub, int iStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCWSTR pszCharSet) const;

    // Each returns the number of replacements or removals.
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
    int Remove(wchar_t ch);
    // Each returns the new length.
    int Insert(int iIndex, wchar_t ch);
    int Insert(int iIndex, LPCWSTR psz);
    int Delete(int iIndex, int nCount = 1);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    // Without an argument white space is trimmed.
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(LPCWSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(LPCWSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(LPCWSTR pszTargets);
    // The next token at or after iStart delimited by any of the characters; iStart moves past
    // it, and becomes -1 (with an empty result) when no token is left.
    CString Tokenize(LPCWSTR pszTokens, int& iStart) const;

    // The string resource `nID` of the program; FALSE (and the text unchanged) without one.
    BOOL LoadString(UINT nID);

    // printf-style formatting; see StringFormat.h for the conversions.
    template <class... Args> void Format(LPCWSTR pszFormat, const Args&... args) {
        const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
        m_text = platform::FormatText(pszFormat ? pszFormat : L"", list);
    }
    template <class... Args> void AppendFormat(LPCWSTR pszFormat, const Args&... args) {
        const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
        m_text += platform::FormatText(pszFormat ? pszFormat : L"", list);
    }

private:
    std::wstring m_text;
};
