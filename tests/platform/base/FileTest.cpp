/*
 * Checks file access through the CFile class and through the handle functions beneath it: reading,
 * seeking, resizing, creating, renaming and reporting errors. Each test works in a scratch folder,
 * where ProgramPath gives the path handed to the code under test and NativePath the one for the
 * standard library, so results are confirmed by a second route. Several tests are sequences in
 * which each open depends on the file the previous one left. Error codes are read right after the
 * call that sets them, as a later call may replace them.
 */
#include "ScratchFolder.h"

#include "platform/base/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using FileTest = ScratchFolderTest;

namespace {

// Reads through the standard library, so a mistake in CFile's own reading cannot hide one in its
// writing.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(FileTest, WritesReadsSeeksAndSizes) {
    const CString path = ProgramPath("plan.bin");
    {
        // The block closes the file before its contents are read from outside.
        CFile file(path, CFile::modeCreate | CFile::modeReadWrite);
        file.Write("abcdef", 6);
        EXPECT_EQ(file.GetLength(), 6u);
        // Two back from the end of six bytes is position 4. The read then takes "ef" and reaches
        // the end, where a further read returns 0 and is not an error.
        EXPECT_EQ(file.Seek(-2, CFile::end), 4u);
        char two[2] = {};
        EXPECT_EQ(file.Read(two, 2), 2u);
        EXPECT_EQ(std::string(two, 2), "ef");
        EXPECT_EQ(file.Read(two, 2), 0u);
        file.SetLength(3);
        // The position was 6, beyond the new end, and shortening the file brings it to 3.
        EXPECT_EQ(file.GetPosition(), 3u);
        EXPECT_EQ(file.GetFileName(), L"plan.bin");
        EXPECT_EQ(file.GetFileTitle(), L"plan");
    }
    EXPECT_EQ(Contents(NativePath("plan.bin")), "abc");

    // With modeNoTruncate an existing file keeps its bytes; without it, it starts empty.
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::modeNoTruncate);
        EXPECT_EQ(file.GetLength(), 3u);
    }
    {
        // This relies on the three bytes that the previous block kept; they must be gone after
        // this open.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 0u);
    }
}

// Open reports failure by returning false and filling the exception object it was given, while the
// constructor throws. Both must name the same cause for a missing file.
TEST_F(FileTest, OpenFailuresTellTheCause) {
    struct Case {
        CString path;
        UINT flags;
        int cause;
    };
    std::filesystem::create_directory(NativePath("folder"));
    // The second case differs from the first in that the folder itself is missing, so even
    // modeCreate cannot help. The third names something that exists but is no file.
    const Case cases[] = {
        {ProgramPath("missing.bin"), CFile::modeRead, CFileException::fileNotFound},
        {ProgramPath("no/such/folder.bin"), CFile::modeCreate | CFile::modeWrite,
         CFileException::badPath},
        {ProgramPath("folder"), CFile::modeRead, CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_strFileName, c.path);
    }
    try {
        CFile file(ProgramPath("missing.bin"), CFile::modeRead);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
    }
}

TEST_F(FileTest, AFileOnAHandleStaysOpenUntilTheHandleIsClosed) {
    const HANDLE handle =
        CreateFileW(ProgramPath("state.tmp"), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // Deleted on close: the name is gone already, the data is not.
    EXPECT_FALSE(std::filesystem::exists(NativePath("state.tmp")));
    {
        // A CFile built on an existing handle does not own it: its destructor leaves the handle
        // open, which is what lets the next block use it again.
        CFile file(handle);
        file.Write("menu", 4);
    }
    {
        CFile file(handle);
        // The position belongs to the handle, not to the CFile, so it is still at 4 after the
        // write, and a read without this would return nothing.
        file.SeekToBegin();
        char read[4] = {};
        EXPECT_EQ(file.Read(read, 4), 4u);
        EXPECT_EQ(std::string(read, 4), "menu");
    }
    EXPECT_TRUE(CloseHandle(handle));
    // A closed handle is recognised and refused, both here and in the read below.
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DWORD done = 0;
    char byte = 0;
    EXPECT_FALSE(ReadFile(handle, &byte, 1, &done, nullptr));
}

TEST_F(FileTest, CreationDispositionsFollowTheirRules) {
    const CString path = ProgramPath("d.bin");
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // CREATE_NEW succeeds only while the name is free, so the same call fails further down, once
    // the file exists.
    h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(h, "xyz", 3, &written, nullptr));
    EXPECT_EQ(written, 3u);
    CloseHandle(h);

    EXPECT_EQ(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));

    h = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    // OPEN_ALWAYS succeeds here and still sets an error code, which is how the caller learns that
    // the file was there before. CREATE_ALWAYS does the same below, but empties the file.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileSize(h, nullptr), 3u);
    // Opened for reading only: writing is refused.
    EXPECT_FALSE(WriteFile(h, "a", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    FILETIME written_at{};
    EXPECT_TRUE(GetFileTime(h, nullptr, nullptr, &written_at));
    SYSTEMTIME when{};
    EXPECT_TRUE(FileTimeToSystemTime(&written_at, &when));
    // A zero FILETIME converts to the year 1601, so this bound shows that a real time was filled
    // in.
    EXPECT_GE(when.wYear, 2024);
    CloseHandle(h);

    h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileSize(h, nullptr), 0u);
    CloseHandle(h);
}

TEST_F(FileTest, AttributesRemoveAndRename) {
    const CString path = ProgramPath("a.txt");
    EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    std::ofstream(NativePath("a.txt")) << "x";
    EXPECT_EQ(GetFileAttributesW(path), FILE_ATTRIBUTE_NORMAL);
    // Replaces all permission bits, leaving read access for the owner and no write access for
    // anyone.
    std::filesystem::permissions(NativePath("a.txt"), std::filesystem::perms::owner_read);
    if (::access(NativePath("a.txt").c_str(), W_OK) != 0) { // not when running as root
        EXPECT_EQ(GetFileAttributesW(path), FILE_ATTRIBUTE_READONLY);
    }
    EXPECT_EQ(GetFileAttributesW(CString(m_folder.c_str())), FILE_ATTRIBUTE_DIRECTORY);

    CFile::Rename(path, ProgramPath("b.txt"));
    EXPECT_TRUE(std::filesystem::exists(NativePath("b.txt")));
    CFile::Remove(ProgramPath("b.txt"));
    EXPECT_FALSE(std::filesystem::exists(NativePath("b.txt")));
    // Removing a name that is already gone throws; it is not quietly accepted.
    EXPECT_THROW(CFile::Remove(ProgramPath("b.txt")), CFileException);
}

TEST_F(FileTest, MoveWithReplaceTakesTheNameOfAFileButNotOfAFolder) {
    std::ofstream(NativePath("new.txt")) << "new";
    std::ofstream(NativePath("old.txt")) << "old";
    // Without the replace flag an existing target is a failure, and both files must survive it for
    // the next call to work.
    EXPECT_FALSE(MoveFileW(ProgramPath("new.txt"), ProgramPath("old.txt")));
    EXPECT_TRUE(MoveFileExW(ProgramPath("new.txt"), ProgramPath("old.txt"),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(Contents(NativePath("old.txt")), "new");
    EXPECT_FALSE(std::filesystem::exists(NativePath("new.txt")));

    std::filesystem::create_directory(NativePath("folder"));
    EXPECT_FALSE(
        MoveFileExW(ProgramPath("old.txt"), ProgramPath("folder"), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The target name is free, so the refusal comes from the flag value alone, and the source file
    // keeps its name and content.
    EXPECT_FALSE(MoveFileExW(ProgramPath("old.txt"), ProgramPath("other.txt"), 0x4));
    EXPECT_EQ(Contents(NativePath("old.txt")), "new");
}
