#include "platform/base/TextEncoding.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextEncoding, Utf16LEUsesSurrogatePairsAboveBmp) {
    const std::wstring text = L"A\u00e9\U0001F600";
    const auto bytes = WideToUtf16LE(text);
    const std::vector<std::uint8_t> expected = {0x41, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Utf16LEToWide(bytes.data(), bytes.size()), text);
}

TEST(TextEncoding, UnpairedSurrogateAndOddByteAreRecovered) {
    const std::uint8_t bytes[] = {0x00, 0xD8, 0x41, 0x00, 0x42};
    EXPECT_EQ(Utf16LEToWide(bytes, sizeof bytes), L"\uFFFDA");
}

// The forms that fill a caller's buffer replace what it held, whatever its length was.
TEST(TextEncoding, ConversionsIntoABufferReplaceItsContent) {
    std::vector<std::uint8_t> units(40, 0xAA);
    WideToUtf16LE(L"\U0001F600\xD800"
                  L"b",
                  units);
    EXPECT_EQ(units, (std::vector<std::uint8_t>{0x3D, 0xD8, 0x00, 0xDE, 0xFD, 0xFF, 'b', 0}));
    WideToUtf16LE(L"", units);
    EXPECT_TRUE(units.empty());

    std::wstring text(30, L'x');
    const std::uint8_t pair[] = {0x3D, 0xD8, 0x00, 0xDE, 'c', 0};
    Utf16LEToWide(pair, sizeof pair, text);
    EXPECT_EQ(text, L"\U0001F600c");
    Utf16LEToWide(pair, 1, text);
    EXPECT_EQ(text, L"");
}

TEST(TextEncoding, Utf8RoundTripAndInvalidBytesAsWindows1252) {
    const std::wstring text = L"Gr\u00fc\u00dfe \u20ac \U0001F600";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    // 0x80 is the euro sign and 0xE9 e-acute in Windows-1252; neither is valid UTF-8 here.
    EXPECT_EQ(Utf8ToWide("caf\xE9 \x80"), L"caf\u00e9 \u20ac");
    // A truncated sequence at the end and an overlong encoding are bytes, not characters.
    EXPECT_EQ(Utf8ToWide("\xC3"), L"\u00c3");
    EXPECT_EQ(Utf8ToWide("\xC0\xAF"), L"\u00c0\u00af");
}

TEST(TextEncoding, Utf8BytesOfEachLength) {
    const struct {
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {L"", ""},
        {L"A~\x7F", "A~\x7F"},
        {L"\u0080\u00fc\u07FF", "\xC2\x80\xC3\xBC\xDF\xBF"},
        {L"\u0800\u20ac\uFFFF", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
        {L"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // Surrogates and values beyond Unicode become the replacement character.
        {std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b', static_cast<wchar_t>(0x110000)},
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideToUtf8(c.text), c.bytes);
    }
}

// Long texts go through in blocks of plain ASCII; any other character at any place of a block
// comes out as it does on its own.
TEST(TextEncoding, Utf8OfLongTextsEqualsTheirCharactersOneByOne) {
    const wchar_t specials[] = {L'\u00fc',
                                L'\u20ac',
                                static_cast<wchar_t>(0x1F600),
                                static_cast<wchar_t>(0xDC00),
                                static_cast<wchar_t>(0x110000),
                                static_cast<wchar_t>(-1),
                                L'\x7F'};
    for (wchar_t special : specials) {
        for (std::size_t at = 0; at < 40; ++at) {
            std::wstring text = L"abcdefghijklmnopqrstuvwxyz0123456789ABCD";
            text[at] = special;
            std::string expected;
            for (wchar_t c : text) {
                expected += WideToUtf8(std::wstring(1, c));
            }
            std::string appended = "x";
            AppendUtf8(appended, text);
            EXPECT_EQ(appended, "x" + expected) << at;
        }
    }
}

// File names: a byte that is no part of valid UTF-8 is kept as its escape (U+DC80..U+DCFF),
// turns back into itself on the way out, and survives the UTF-16 of the registry and the
// native file; text written as plain UTF-8 shows the replacement character instead.
TEST(TextEncoding, FileNameBytesThatAreNotUtf8RoundTripAsEscapes) {
    const std::string names[] = {"plan\xFF", "\xC0\xAF", "a\xE2\x82", "\xED\xA0\x80",
                                 "B\xC3\xBC"
                                 "cherei " +
                                     std::string(40, 'x') + "\x80\xFE"};
    for (const std::string& bytes : names) {
        const std::wstring wide = Utf8ToWide(bytes, InvalidUtf8::Escape);
        EXPECT_EQ(WideToUtf8(wide, InvalidUtf8::Escape), bytes);
        const auto units = WideToUtf16LE(wide);
        EXPECT_EQ(Utf16LEToWide(units.data(), units.size()), wide);
    }
    const std::wstring escaped = Utf8ToWide("plan\xFF", InvalidUtf8::Escape);
    EXPECT_EQ(escaped, std::wstring(L"plan") + static_cast<wchar_t>(0xDCFF));
    EXPECT_EQ(WideToUtf8(escaped), "plan\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToWide("plan\xFF"), L"plan\u00ff") << "text still reads Windows-1252";
}
