/*
 * Checks CString's formatting, searching, editing, trimming, comparison, buffer access and
 * construction from narrow text against literal results. The tests share no state, but within one
 * test the order of statements matters wherever an edit changes the string that later checks read.
 * Format cases form a table: a variadic helper computes each row's text while the array is built,
 * and one loop then compares the rows. When a check fails, googletest prints a CString through
 * PrintTo, which converts it to UTF-8.
 */
#include "platform/base/String.h"
#include "platform/base/TextEncoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// googletest finds this by argument-dependent lookup, which would not see it inside the unnamed
// namespace below.
void PrintTo(const CString& text, std::ostream* os) {
    *os << '"' << platform::WideToUtf8(text.Str()) << '"';
}

namespace {

// A scoped enum has no implicit conversion to int, so passing Kind::Task to %d checks that Format
// itself accepts enums and prints 3.
enum class Kind { Task = 3 };

struct FormatCase {
    const wchar_t* expected;
    CString actual;
};

// The arguments keep their static types on the way to Format: a literal arrives as an array,
// Kind::Task as an enum.
template <class... Args> CString Formatted(const wchar_t* format, const Args&... args) {
    CString text;
    text.Format(format, args...);
    return text;
}

} // namespace

// The specifier, not the argument's type, decides how an integer is read: 0xFFFFFFFFu under %d
// gives -1, and -1 under %u gives 4294967295. %hd keeps the low 16 bits, so 32768 comes out as
// -32768. %s also accepts a narrow literal, as the "ab-12c" row shows.
TEST(String, FormatFollowsTheWidePrintfConventions) {
    const CString name(L"Gantt");
    const FormatCase cases[] = {
        {L"42", Formatted(L"%d", 42)},
        {L"-7|+7| 7", Formatted(L"%d|%+d|% d", -7, 7, 7)},
        // int and long are 32 bits in these formats, long long 64.
        {L"-1|4294967295", Formatted(L"%d|%u", 0xFFFFFFFFu, -1)},
        {L"-1", Formatted(L"%ld", DWORD{0xFFFFFFFF})},
        {L"4294967296", Formatted(L"%lld", 4294967296LL)},
        {L"4294967296", Formatted(L"%I64d", 4294967296LL)},
        {L"-32768", Formatted(L"%hd", 32768)},
        {L"00042|42   |   42", Formatted(L"%05d|%-5d|%5d", 42, 42, 42)},
        {L"-0042", Formatted(L"%05d", -42)},
        {L"ff|FF|0xff|0377|7b", Formatted(L"%x|%X|%#x|%#o|%lx", 255, 255, 255, 255, 123)},
        {L"1A2B3C4D", Formatted(L"%08X", 0x1A2B3C4D)},
        {L"000C", Formatted(L"%.4X", 12)},
        // %s takes wide text in a wide format; %S and %hs narrow (ANSI) text.
        {L"Gantt|Gantt|caf\u00e9|abc",
         Formatted(L"%s|%ls|%S|%hs", name, L"Gantt", "caf\xC3\xA9", "abc")},
        {L"[  ab][ab  ][a]", Formatted(L"[%4s][%-4s][%.1s]", L"ab", L"ab", L"ab")},
        {L"(null)", Formatted(L"%s", static_cast<const wchar_t*>(nullptr))},
        {L"x\u00e9Z", Formatted(L"%c%C%c", L'x', static_cast<char>(0xE9), L'Z')},
        {L"\U0001F600", Formatted(L"%c", L'\U0001F600')},
        {L"2.500000|2.50|3|1e+03", Formatted(L"%f|%.2f|%.0f|%.0e", 2.5, 2.5, 2.6, 1000.0)},
        // Halfway cases that are exact in binary round to even, as the C library does.
        {L"2|0.12", Formatted(L"%.0f|%.2f", 2.5, 0.125)},
        {L"3.14", Formatted(L"%.*f", 2, 3.14159)},
        {L"12.3 $|045.7|  1.5", Formatted(L"%.1f $|%05.1f|%5.1f", 12.34, 45.67, 1.5)},
        {L"-0.5|+0.5", Formatted(L"%.1f|%+.1f", -0.5, 0.5)},
        {L"0.0001|1e+10|100", Formatted(L"%g|%g|%g", 0.0001, 1e10, 100.0)},
        {L"1.2E+03", Formatted(L"%.1E", 1234.0)},
        {L"50%", Formatted(L"%d%%", 50)},
        {L"inf", Formatted(L"%f", 1.0 / 0.0)},
        {L"Task 3 of 3", Formatted(L"%s %d of %u", L"Task", Kind::Task, 3u)},
        {L"%sRXKToolBar-128", Formatted(L"%%sRXKToolBar-%d", 128)},
        {L"ab-12c", Formatted(L"%s-%d%s", "ab", 12, L"c")},
        {L"0000000000001000", Formatted(L"%p", reinterpret_cast<void*>(0x1000))},
        // Mismatches and missing arguments print nothing instead of reading stray memory.
        {L"[][]", Formatted(L"[%s][%d]", 5, L"text")},
        {L"1 ", Formatted(L"%d %d", 1)},
        {L"%y %", Formatted(L"%y %")},
    };
    for (const FormatCase& c : cases) {
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(c.actual.Str(), std::wstring(c.expected));
    }
}

TEST(String, AppendFormatAddsToTheText) {
    CString text(L"Row ");
    text.AppendFormat(L"%d/%d", 3, 9);
    EXPECT_EQ(text, L"Row 3/9");
}

// The text has 12 characters, at positions 0 to 11. Counts and starts beyond that range are cut to
// fit, and a failed search gives -1.
TEST(String, PartsAndSearchesClampOutOfRangePositions) {
    const CString text(L"Project plan");
    EXPECT_EQ(text.Left(7), L"Project");
    EXPECT_EQ(text.Left(99), L"Project plan");
    EXPECT_EQ(text.Left(-1), L"");
    EXPECT_EQ(text.Right(4), L"plan");
    EXPECT_EQ(text.Right(99), L"Project plan");
    EXPECT_EQ(text.Mid(8), L"plan");
    EXPECT_EQ(text.Mid(8, 2), L"pl");
    // A negative start becomes 0 while the count stays 3; the three positions before the text are
    // not deducted from it.
    EXPECT_EQ(text.Mid(-3, 3), L"Pro");
    EXPECT_EQ(text.Mid(50), L"");
    EXPECT_EQ(text.Find(L'p'), 8);
    EXPECT_EQ(text.Find(L"plan"), 8);
    // The start position is itself searched: the only "o" is at 2, so starting at 2 finds it and
    // starting at 3 does not.
    EXPECT_EQ(text.Find(L"o", 2), 2);
    EXPECT_EQ(text.Find(L"o", 3), -1);
    EXPECT_EQ(text.Find(L""), 0);
    EXPECT_EQ(text.Find(L'x'), -1);
    EXPECT_EQ(text.Find(L'P', 50), -1);
    EXPECT_EQ(text.ReverseFind(L'a'), 10);
    EXPECT_EQ(text.FindOneOf(L"jx"), 3);
    EXPECT_EQ(text.GetAt(0), L'P');
    EXPECT_EQ(text.GetAt(12), L'\0');
    // The index is given as size_t, long and int, so operator[] has to compile with each of them.
    EXPECT_EQ(text[std::size_t{11}], L'n');
    EXPECT_EQ(text[99L], L'\0');
    EXPECT_EQ(text[-1], L'\0');
    EXPECT_EQ(text.SpanIncluding(L"Pro"), L"Pro");
    EXPECT_EQ(text.SpanExcluding(L" "), L"Project");
}

// Replace and Remove return the number of changes, while Insert returns the new length: 5
// characters plus "bc" give 7.
TEST(String, EditsReportWhatTheyChanged) {
    CString text(L"a-b-c");
    EXPECT_EQ(text.Replace(L'-', L'+'), 2);
    EXPECT_EQ(text, L"a+b+c");
    EXPECT_EQ(text.Replace(L"+", L" + "), 2);
    EXPECT_EQ(text, L"a + b + c");
    // An empty search text matches nowhere here, although Find reports it at 0.
    EXPECT_EQ(text.Replace(L"", L"x"), 0);
    EXPECT_EQ(text.Remove(L' '), 4);
    EXPECT_EQ(text, L"a+b+c");
    EXPECT_EQ(text.Insert(1, L"bc"), 7);
    // A position past the end appends.
    EXPECT_EQ(text.Insert(99, L'!'), 8);
    EXPECT_EQ(text, L"abc+b+c!");
    EXPECT_EQ(text.Delete(3, 4), 4);
    EXPECT_EQ(text, L"abc!");
    // The count stops at the end of the text: two characters of "abc!" go and two stay.
    EXPECT_EQ(text.Delete(2, 99), 2);
    EXPECT_EQ(text, L"ab");
}

TEST(String, TrimmingAndTokens) {
    CString text(L"  \t task \n");
    // Each call trims a temporary copy, so the next line starts from the untrimmed text again.
    EXPECT_EQ(CString(text).Trim(), L"task");
    EXPECT_EQ(CString(text).TrimLeft(), L"task \n");
    EXPECT_EQ(CString(text).TrimRight(), L"  \t task");
    EXPECT_EQ(CString(L"xxaxx").Trim(L'x'), L"a");
    // The argument is a set of characters, not a substring to match.
    EXPECT_EQ(CString(L"[a]").Trim(L"[]"), L"a");
    EXPECT_EQ(CString(L"xxxx").TrimRight(L'x'), L"");

    const CString list(L";a;;bc;");
    int position = 0;
    // Tokenize resumes from position, so the same variable must go into each call. Leading and
    // doubled separators are skipped, which is why no empty token appears between "a" and "bc".
    EXPECT_EQ(list.Tokenize(L";", position), L"a");
    EXPECT_EQ(list.Tokenize(L";", position), L"bc");
    EXPECT_EQ(list.Tokenize(L";", position), L"");
    // The empty result alone would be ambiguous; -1 marks the end.
    EXPECT_EQ(position, -1);
}

TEST(String, CaseMappingAndComparisonCoverMoreThanAscii) {
    // Mapping is one character to one, so sharp s stays as it is instead of growing to "SS".
    EXPECT_EQ(CString(L"\u00c4rger Stra\u00dfe").MakeUpper(), L"\u00c4RGER STRA\u00dfE");
    EXPECT_EQ(CString(L"\u00c4RGER \u0391").MakeLower(), L"\u00e4rger \u03b1");
    EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
    EXPECT_EQ(CString(L"\u00e4bc").CompareNoCase(L"\u00c4BC"), 0);
    EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
    EXPECT_GT(CString(L"abcd").CompareNoCase(L"ABC"), 0);
    EXPECT_LT(CString(L"B").Compare(L"a"), 0); // ordinal: capitals first
    EXPECT_EQ(CString(L"").Compare(nullptr), 0);
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
    EXPECT_TRUE(CString(L"a") == L"a");
    EXPECT_TRUE(L"a" != CString(L"b"));
}

TEST(String, BufferEditsEndAtTheTerminatorOrTheGivenLength) {
    CString text(L"abc");
    // The text is 3 long, so room must be requested before writing at index 3 and beyond.
    wchar_t* buffer = text.GetBuffer(10);
    EXPECT_EQ(std::wstring(buffer), L"abc");
    buffer[3] = L'd';
    buffer[4] = L'\0';
    // Without a length the text ends at the first terminator, written at index 4.
    text.ReleaseBuffer();
    EXPECT_EQ(text, L"abcd");
    EXPECT_EQ(text.GetLength(), 4);

    // The pointer is fetched again because resizing may move the storage.
    buffer = text.GetBufferSetLength(6);
    buffer[4] = L'e';
    buffer[5] = L'f';
    // The explicit length makes a terminator written by the caller unnecessary.
    text.ReleaseBuffer(6);
    EXPECT_EQ(text, L"abcdef");
    text.GetBuffer();
    text.ReleaseBuffer(2);
    EXPECT_EQ(text, L"ab");
}

TEST(String, NarrowTextIsReadAsAnsi) {
    // The literal is split because "e" is a hex digit and would otherwise join the \x9F escape.
    EXPECT_EQ(CString("Gr\xC3\xBC\xC3\x9F"
                      "e"),
              L"Gr\u00fc\u00dfe");
    EXPECT_EQ(CString("caf\xE9"), L"caf\u00e9"); // not UTF-8: Windows-1252
    EXPECT_EQ(CString("abcdef", 3), L"abc");
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), L"");
    EXPECT_EQ(CString(L'-', 3), L"---");
}
