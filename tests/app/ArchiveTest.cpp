/*
 * These tests pin the byte format of stored strings and what an archive does at the limits of its
 * memory or file. Most write with a storing archive, take the bytes through Written or
 * ReadFileBytes, and compare them with literals or a list built alongside. Loading archives then
 * run over such bytes, some cut short on purpose, to fix what a short read returns and leaves
 * behind.
 */
#include "DocumentFixture.h"

#include <gmock/gmock.h>

namespace apptest {
namespace {

TEST(ArchiveTest, StringsAreAByteCountAndUtf16Units) {
    struct Case {
        std::wstring text;
        Bytes bytes;
        std::wstring readBack;
    };
    // The leading count is in bytes, low byte first. The third text has five characters but is
    // stored only up to its null, hence 4. In the last, U+1F600 less 0x10000 is 0xF600, which
    // splits into the pair D83D DE00, so three units make 6 bytes.
    const Case cases[] = {
        {L"", {0, 0, 0, 0}, L""},
        {L"abc", {6, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0}, L"abc"},
        {std::wstring(L"ab\0cd", 5), {4, 0, 0, 0, 'a', 0, 'b', 0}, L"ab"},
        {L"\u00e9\U0001F600", {6, 0, 0, 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}, L"\u00e9\U0001F600"},
    };
    for (const Case& c : cases) {
        Archive out(nullptr, 0, Archive::kStoring);
        out.WriteString(c.text);
        const Bytes bytes = Written(out);
        EXPECT_EQ(bytes, c.bytes);
        Bytes copy = bytes;
        Archive in(copy.data(), copy.size(), Archive::kLoading);
        // Starts filled so that the empty case shows ReadString clearing its target.
        std::wstring read = L"x";
        EXPECT_TRUE(in.ReadString(read));
        EXPECT_EQ(read, c.readBack);
    }
}

TEST(ArchiveTest, ReadsPastTheEndAreShortAndRemembered) {
    Bytes data = {1, 2, 3, 4, 5, 6};
    Archive in(data.data(), data.size(), Archive::kLoading);
    BYTE buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(in.Read(buffer, 8), 6u);
    EXPECT_EQ(buffer[5], 6);
    EXPECT_EQ(buffer[6], 9);
    EXPECT_TRUE(in.IsReadShort());
    EXPECT_EQ(in.Read(buffer, 1), 0u);
    EXPECT_EQ(in.GetByte(), -1);

    // A count that promises more than is there gives what is there, not a huge allocation.
    Bytes promise = {0xFE, 0xFF, 0xFF, 0x7F, 'h', 0, 'i', 0, '!'};
    // The count claims 0x7FFFFFFE bytes but five follow: two whole units give "hi", and the odd
    // last byte makes no character.
    Archive strings(promise.data(), promise.size(), Archive::kLoading);
    std::wstring text;
    EXPECT_FALSE(strings.ReadString(text));
    EXPECT_EQ(text, L"hi");
}

TEST(ArchiveTest, MemoryBlocksGrowOrStopAtTheirEnd) {
    Archive growing(nullptr, 0, Archive::kStoring);
    Bytes expected;
    for (int i = 0; i < 5000; ++i) {
        growing.PutByte(static_cast<BYTE>(i));
        expected.push_back(static_cast<std::uint8_t>(i));
    }
    EXPECT_EQ(Written(growing), expected);
    EXPECT_FALSE(growing.HasFailed());

    BYTE block[4] = {};
    Archive fixed(block, sizeof block, Archive::kStoring);
    const BYTE six[6] = {1, 2, 3, 4, 5, 6};
    fixed.Write(six, sizeof six);
    // The four bytes that fit are kept, and the failure stays set until Close reports it.
    EXPECT_EQ(Written(fixed), (Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(fixed.HasFailed());
    EXPECT_FALSE(fixed.Close());
}

TEST(ArchiveTest, FileArchivesOpenWhatExistsAndWriteOnDestruction) {
    CTestFolder folder;
    const std::wstring path = CTestFolder::Wide(folder.Path("a.bin"));
    // Must run before the storing archive below creates the file.
    EXPECT_FALSE(Archive(path, Archive::kLoading).IsOpen());
    EXPECT_FALSE(
        Archive(CTestFolder::Wide(folder.Path("no/such/b.bin")), Archive::kStoring).IsOpen());
    Bytes expected;
    {
        Archive out(path, Archive::kStoring);
        ASSERT_TRUE(out.IsOpen());
        const BYTE* block = nullptr;
        std::size_t size = 0;
        EXPECT_FALSE(out.GetMemoryBlock(block, size));
        for (int i = 0; i < 20000; ++i) {
            out.PutByte(static_cast<BYTE>(i * 7));
            expected.push_back(static_cast<std::uint8_t>(i * 7));
        }
    }
    EXPECT_EQ(ReadFileBytes(folder.Path("a.bin")), expected);
    Archive in(path, Archive::kLoading);
    EXPECT_EQ(in.GetBytesLeft(), expected.size());
    // Three bytes more than the file holds, so Read has to stop at the end by itself.
    Bytes read(expected.size() + 3);
    EXPECT_EQ(in.Read(read.data(), read.size()), expected.size());
    read.resize(expected.size());
    EXPECT_EQ(read, expected);
}

TEST(ArchiveTest, FlushHandsEverythingStoredToTheFileBeforeClosing) {
    CTestFolder folder;
    Archive out(CTestFolder::Wide(folder.Path("c.bin")), Archive::kStoring);
    ASSERT_TRUE(out.IsOpen());
    out.WriteString(L"kept");
    EXPECT_TRUE(out.Flush());
    // The archive is still open here, so the bytes can only have arrived through Flush.
    EXPECT_EQ(ReadFileBytes(folder.Path("c.bin")),
              (Bytes{8, 0, 0, 0, 'k', 0, 'e', 0, 'p', 0, 't', 0}));
    EXPECT_TRUE(out.Close());
}

TEST(ArchiveTest, TypedReadsLeaveTheDestinationWhenShort) {
    Bytes data = {0x11, 0x22};
    Archive in(data.data(), data.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&in);
    LONG value = 0x55667788;
    stream.ReadInt32(&value);
    EXPECT_EQ(value, 0x55667788);
    EXPECT_TRUE(stream.IsFailed());
    BYTE byte = 0;
    stream.ReadByte(&byte);
    // Unlike the 32-bit read, a failed byte read does write: 0xFF. The two bytes in the data are
    // not handed out after the failed read.
    EXPECT_EQ(byte, 0xFF);
}

} // namespace
} // namespace apptest
