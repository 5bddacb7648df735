/*
 * Checks that text conversion treats the ANSI code pages as UTF-8 in both directions, in sizing
 * calls as well as real ones, and that refused conversions return 0 with a reason.
 */
#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <string>

TEST(CodePage, TheAnsiCodePageIsUtf8) {
    EXPECT_EQ(GetACP(), CP_UTF8);
    for (UINT codePage : {CP_ACP, CP_THREAD_ACP, CP_UTF8}) {
        wchar_t wide[8] = {};
        // Including the terminator: "Gr", U+00FC, "n" and 0.
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, "Gr\xC3\xBCn", -1, nullptr, 0), 5);
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, "Gr\xC3\xBCn", -1, wide, 8), 5);
        EXPECT_EQ(std::wstring(wide), L"Gr\u00fcn");
        char narrow[8] = {};
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, L"Gr\u00fcn", -1, nullptr, 0, nullptr, nullptr),
                  6);
        // Three characters are passed without a terminator, giving four bytes because U+00FC takes
        // two. The zeroed buffer supplies the end of the string.
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, L"Gr\u00fcn", 3, narrow, 8, nullptr, nullptr),
                  4);
        EXPECT_EQ(std::string(narrow), "Gr\xC3\xBC");
    }
}

TEST(CodePage, ConversionsRefuseWhatTheyCannotDo) {
    wchar_t wide[2] = {L'?', L'?'};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // A buffer too small for the result is left untouched, not partly filled.
    EXPECT_EQ(wide[0], L'?');
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, 3, wide, 2), 0);
    // Bytes that are not UTF-8 are still text: Windows-1252.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80", 1, wide, 2), 1);
    // A lone 0x80 cannot start a UTF-8 sequence; in Windows-1252 it is the euro sign.
    EXPECT_EQ(wide[0], L'\u20ac');
}
