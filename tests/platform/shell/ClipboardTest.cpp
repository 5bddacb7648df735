/*
 * Exercises the clipboard functions on a headless backend whose text plays the part of the system
 * clipboard. A test opens the clipboard for a made-up window, empties it to become its owner,
 * hands over global memory blocks and closes it; it then reads the contents back through the same
 * functions or looks at the text the backend received. Text can also be put into the backend
 * directly, as another program would do it. Ownership of both the clipboard and the blocks is
 * checked along the way.
 */
#include "platform/shell/Clipboard.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/LastError.h"
#include "platform/user/Desktop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// No window is created: Window(1) is just the value 0x1001. The clipboard is expected to store and
// compare these handles, not to look them up.
HWND Window(int n) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1000 + n));
}

// The block is the caller's until SetClipboardData accepts it; after that the clipboard frees it.
HGLOBAL Block(const std::vector<std::uint8_t>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Takes the whole block, so comparing the result relies on GlobalSize giving exactly the size
// asked for. A size rounded up would add bytes at the end.
std::vector<std::uint8_t> Bytes(HANDLE block) {
    const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
    std::vector<std::uint8_t> bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// The zero at the end is part of the block: "ab" makes 3 * sizeof(wchar_t) bytes. Readers treat
// the locked block as a C string and need it.
HGLOBAL WideText(const std::wstring& text) {
    std::vector<std::uint8_t> bytes((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(bytes.data(), text.c_str(), bytes.size());
    return Block(bytes);
}

class ClipboardTest : public testing::Test {
protected:
    // The clipboard state belongs to the process, so it is cleared before each test. The plain
    // pointer is taken before the move; the desktop owns the backend from then on, and the pointer
    // is good until the next Reset.
    void SetUp() override {
        platform::shell::ResetClipboard();
        auto display = std::make_unique<platform::backend::HeadlessBackend>();
        backend = display.get();
        platform::user::Desktop::Reset(std::move(display));
    }
    platform::backend::HeadlessBackend* backend = nullptr;
};

TEST_F(ClipboardTest, RegisteredFormatRoundTripsItsBytes) {
    const UINT format = RegisterClipboardFormatW(L"Task Format");
    // Registered formats start at 0xC000, above the predefined ones such as CF_TEXT.
    ASSERT_GE(format, 0xC000u);
    // Names are compared without regard to case, but the spelling registered first is the one
    // returned. The length 11 leaves out the zero.
    EXPECT_EQ(RegisterClipboardFormatW(L"task format"), format);
    EXPECT_NE(RegisterClipboardFormatW(L"Other Format"), format);
    wchar_t name[32];
    EXPECT_EQ(GetClipboardFormatNameW(format, name, 32), 11);
    EXPECT_STREQ(name, L"Task Format");

    // The zero in the middle and the bytes above 0x7F show that the data is not handled as text;
    // stopping at the zero would leave two bytes of seven.
    const std::vector<std::uint8_t> payload = {0x50, 0x4d, 0, 1, 0xff, 0x80, 7};
    ASSERT_TRUE(OpenClipboard(Window(1)));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(format, Block(payload)), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(CountClipboardFormats(), 1);
    EXPECT_EQ(GetClipboardOwner(), Window(1));
    ASSERT_TRUE(OpenClipboard(Window(2)));
    HANDLE data = GetClipboardData(format);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data), payload);
    // 0 asks for the first format, and a format asks for the one after it. With a single entry the
    // second call already gives 0, the end.
    EXPECT_EQ(EnumClipboardFormats(0), format);
    EXPECT_EQ(EnumClipboardFormats(format), 0u);
    EXPECT_TRUE(CloseClipboard());
}

// Only CF_UNICODETEXT is set; CF_TEXT is derived from it as UTF-8. The character U+1F600 lies
// outside the 16-bit range and must come out as the four bytes F0 9F 98 80.
TEST_F(ClipboardTest, UnicodeTextRoundTripsAndReadsAsUtf8Text) {
    const std::wstring text = L"Tâche \U0001F600 one\ttwo";
    ASSERT_TRUE(OpenClipboard(Window(1)));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, WideText(text)), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_EQ(backend->ClipboardText(), text);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT))),
                 text.c_str());
    const std::string utf8 = "Tâche \xF0\x9F\x98\x80 one\ttwo";
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), utf8.c_str());
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, Utf8TextReadsAsUnicodeAndIsMirrored) {
    // C3 A9 is one character in UTF-8, so these five bytes must come back as four wide characters.
    // Converting byte by byte would give five.
    const std::string utf8 = "caf\xC3\xA9";
    ASSERT_TRUE(OpenClipboard(Window(1)));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_TEXT, Block({utf8.begin(), utf8.end() + 1}));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(backend->ClipboardText(), L"caf\u00e9");
    ASSERT_TRUE(OpenClipboard(Window(1)));
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT))),
                 L"caf\u00e9");
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, TextFromAnotherProgramReplacesTheContents) {
    const UINT format = RegisterClipboardFormatW(L"Task Format");
    ASSERT_TRUE(OpenClipboard(Window(1)));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(format, Block({1, 2, 3}));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(format));

    // Nothing announces this change. The next clipboard call has to notice the new text, drop the
    // private format and forget the owner, even though the clipboard is not open.
    backend->SetClipboardText(L"from elsewhere");
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    ASSERT_TRUE(OpenClipboard(Window(1)));
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT))),
                 L"from elsewhere");
    EXPECT_TRUE(CloseClipboard());
    // Seen once: our own contents are not replaced again by the same text.
    ASSERT_TRUE(OpenClipboard(Window(1)));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(format, Block({4}));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
}

TEST_F(ClipboardTest, SecondOpenFailsUntilClosed) {
    ASSERT_TRUE(OpenClipboard(Window(1)));
    EXPECT_FALSE(OpenClipboard(Window(2)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The window that already has it open is refused as well; openings do not nest.
    EXPECT_FALSE(OpenClipboard(Window(1)));
    EXPECT_EQ(GetOpenClipboardWindow(), Window(1));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(Window(2)));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, OnlyTheOwnerThatEmptiedMaySetData) {
    const UINT format = RegisterClipboardFormatW(L"Task Format");
    // Not open at all.
    EXPECT_EQ(SetClipboardData(format, nullptr), nullptr);
    EXPECT_EQ(GetClipboardData(format), nullptr);
    // Open without emptying.
    ASSERT_TRUE(OpenClipboard(Window(1)));
    // A refused block stays with the caller, so this one is offered again and again until the last
    // attempt succeeds and the clipboard takes it over.
    HGLOBAL refused = Block({9});
    EXPECT_EQ(SetClipboardData(format, refused), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Emptied by a null opener: nobody owns it.
    ASSERT_TRUE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(format, refused), nullptr);
    ASSERT_TRUE(CloseClipboard());
    // The owner may set again in a later opening; another window may not.
    ASSERT_TRUE(OpenClipboard(Window(1)));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    // Opening alone does not change the owner: Window(1) emptied the clipboard last and still owns
    // it while Window(2) has it open.
    ASSERT_TRUE(OpenClipboard(Window(2)));
    EXPECT_EQ(SetClipboardData(format, refused), nullptr);
    ASSERT_TRUE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(Window(1)));
    EXPECT_EQ(SetClipboardData(format, refused), refused);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
}

// A size of 0 is taken as the sign that a block is gone. The blocks hold one and two bytes, so a
// live one could not give 0.
TEST_F(ClipboardTest, EmptyingFreesTheBlocksAndReplacingFreesTheOldOne) {
    const UINT format = RegisterClipboardFormatW(L"Task Format");
    ASSERT_TRUE(OpenClipboard(Window(1)));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL first = Block({1});
    HGLOBAL second = Block({2, 2});
    SetClipboardData(format, first);
    SetClipboardData(format, second);
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_EQ(CountClipboardFormats(), 1);
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(CountClipboardFormats(), 0);
    ASSERT_TRUE(CloseClipboard());
}

} // namespace
