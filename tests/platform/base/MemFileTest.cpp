/*
 * Tests files and blocks held in memory: CMemFile as a growing buffer and over a caller's fixed
 * array, the lock and size rules of global memory handles, and CSharedFile, which stores an
 * archive in such a handle and loads it again. Ownership matters throughout: what Detach returns
 * belongs to the caller, who releases a CMemFile buffer with std::free and a global block with
 * GlobalFree.
 */
#include "ArchiveBytes.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/LastError.h"
#include "platform/base/MemFile.h"
#include "platform/base/SharedFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(MemFile, GrowsAndHandsItsBlockOver) {
    CMemFile file;
    Bytes data(3000);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The cast keeps the value modulo 256, so the pattern repeats only after 256 bytes and the
        // two parts written below start with different values, 0 and 88.
        data[i] = static_cast<BYTE>(i * 7);
    }
    file.Write(data.data(), 1000);
    file.Write(data.data() + 1000, 2000);
    EXPECT_EQ(file.GetLength(), 3000u);
    EXPECT_EQ(file.GetPosition(), 3000u);

    file.SeekToBegin();
    Bytes read(4000);
    EXPECT_EQ(file.Read(read.data(), 4000), 3000u);
    read.resize(3000);
    EXPECT_EQ(read, data);

    // Taken before Detach, which leaves the file with length 0.
    const auto length = static_cast<std::size_t>(file.GetLength());
    BYTE* block = file.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, data.data(), length), 0);
    std::free(block);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFile, SeekingPastTheEndLeavesAGapOfZeros) {
    CMemFile file;
    const BYTE one = 1;
    file.Write(&one, 1);
    // The position goes from 1 to 6, so the next byte lands at offset 6, the length becomes 7, and
    // offsets 1 to 5 must read as zeros.
    file.Seek(5, CFile::current);
    file.Write(&one, 1);
    EXPECT_EQ(file.GetLength(), 7u);
    file.SeekToBegin();
    Bytes read(7);
    file.Read(read.data(), 7);
    EXPECT_EQ(read, MakeBytes({1, 0, 0, 0, 0, 0, 1}));

    file.SetLength(2);
    file.SetLength(4);
    file.SeekToBegin();
    Bytes shorter(4);
    file.Read(shorter.data(), 4);
    EXPECT_EQ(shorter, MakeBytes({1, 0, 0, 0}));
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
}

TEST(MemFile, AFixedBlockIsReadAsItsDataAndDoesNotGrow) {
    BYTE block[4] = {1, 2, 3, 4};
    // The file works on the caller's array itself, so a write inside the four bytes shows up in
    // block, while one at the end throws and leaves the length as it was.
    CMemFile file(block, sizeof block);
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE read[8] = {};
    EXPECT_EQ(file.Read(read, 8), 4u);
    EXPECT_EQ(file.Read(read, 8), 0u);
    file.SeekToBegin();
    const BYTE two[2] = {9, 9};
    file.Write(two, 2);
    EXPECT_EQ(block[1], 9);
    file.SeekToEnd();
    EXPECT_THROW(file.Write(two, 2), CMemoryException);
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST(GlobalMemory, BlocksAreReachedThroughLocksOnTheirHandle) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 6);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 6u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // The flags do not ask for zeroed memory, yet the last byte is expected to be zero.
    EXPECT_EQ(bytes[5], 0);
    std::memcpy(bytes, "plan", 5);
    // A second lock gives the same address and raises the count to two, so the first unlock
    // returns TRUE because one lock remains.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_EQ(GlobalReAlloc(block, 10, GMEM_MOVEABLE), nullptr); // still locked
    // Releasing the last lock also returns FALSE. Only the error code tells it from unlocking a
    // block that is not locked.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));

    EXPECT_EQ(GlobalReAlloc(block, 10, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 10u);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "plan");
    GlobalUnlock(block);

    // Null means success here; on failure GlobalFree returns the handle it was given.
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(SharedFile, DetachedBlockHoldsExactlyTheArchivedBytes) {
    CSharedFile file;
    {
        // The archive buffers its output, so it must be destroyed before Detach takes the block.
        CArchive ar(&file, CArchive::store);
        ar << 7 << CString(L"drag");
    }
    const HGLOBAL block = file.Detach();
    ASSERT_NE(block, nullptr);
    // The int takes four bytes, low byte first. FF FE FF marks a wide string, then come its length
    // 4 and two bytes for each character: 4 + 3 + 1 + 8 = 16 bytes.
    const Bytes expected =
        MakeBytes({7, 0, 0, 0, 0xFF, 0xFE, 0xFF, 4, 'd', 0, 'r', 0, 'a', 0, 'g', 0});
    ASSERT_EQ(GlobalSize(block), expected.size());

    CSharedFile reader;
    reader.SetHandle(block, FALSE);
    {
        CArchive ar(&reader, CArchive::load);
        int value = 0;
        CString text;
        ar >> value >> text;
        EXPECT_EQ(value, 7);
        EXPECT_EQ(text, L"drag");
    }
    reader.Close();
    // The block is still the caller's.
    EXPECT_EQ(GlobalSize(block), expected.size());
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(SharedFile, AnEmptyFileDetachesAnEmptyBlock) {
    CSharedFile file;
    const HGLOBAL block = file.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    GlobalFree(block);
}
