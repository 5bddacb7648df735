/*
 * Checks the path functions that stand between the wide names the program uses and the byte names
 * on disk: temporary and user data folders, the executable's path, splitting a path, status calls
 * and folder creation. The fixture's NativePath gives a path in the scratch folder as bytes and
 * ProgramPath gives the same path as the program's functions take it, so a test can act through
 * one side and look through the other. TMPDIR, XDG_DATA_HOME and HOME steer the folder lookups and
 * must be set before the call that depends on them.
 */
#include "ForeignNames.h"
#include "ScratchFolder.h"

#include "platform/base/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/LastError.h"
#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

using PathsTest = ScratchFolderTest;

TEST_F(PathsTest, TheTemporaryFolderIsTmpDirWithASeparator) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, buffer);
    const std::wstring expected = platform::Utf8ToWide(m_folder) + L"/";
    EXPECT_EQ(std::wstring(buffer), expected);
    EXPECT_EQ(length, expected.size());

    wchar_t small[4] = {L'?', L'?', L'?', L'?'};
    // A buffer that is too small stays untouched, and the result then counts the terminating null,
    // which the length returned on success leaves out.
    EXPECT_EQ(GetTempPathW(4, small), expected.size() + 1); // the size it needs
    EXPECT_EQ(small[0], L'?');

    SetEnvironment("TMPDIR", nullptr);
    GetTempPathW(MAX_PATH, buffer);
    EXPECT_EQ(std::wstring(buffer), L"/tmp/");
}

TEST_F(PathsTest, TemporaryFilesAreCreatedInTheTemporaryFolder) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::vector<std::wstring> names;
    for (int i = 0; i < 3; ++i) {
        wchar_t name[MAX_PATH];
        // The number 0 asks for a fresh name and also creates the file. Only three letters of the
        // prefix are used, so RXKM becomes RXK.
        const UINT number = GetTempFileNameW(folder, L"RXKM", 0, name);
        ASSERT_NE(number, 0u);
        names.emplace_back(name);
        const std::wstring expectedStart = std::wstring(folder) + L"RXK";
        EXPECT_EQ(names.back().substr(0, expectedStart.size()), expectedStart);
        EXPECT_EQ(names.back().substr(names.back().size() - 4), L".TMP");
        // The qualified NativePath turns a whole wide path into bytes, unlike the fixture's, which
        // puts a name into the scratch folder.
        EXPECT_TRUE(std::filesystem::exists(platform::NativePath(name)));
    }
    // The files of earlier rounds still exist, so each round has to find another name.
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);

    // With a number of its own the name is only made up, and the folder gets a separator.
    wchar_t name[MAX_PATH];
    // The number is written in upper-case hexadecimal straight after the prefix, so 0x1A2B with ab
    // gives ab1A2B.
    EXPECT_EQ(GetTempFileNameW(L"C:\\work", L"ab", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::wstring(name), L"C:\\work/ab1A2B.TMP");

    // With the number 0 a file has to be created, so a folder that does not exist makes the call
    // fail.
    EXPECT_EQ(GetTempFileNameW(ProgramPath("missing"), L"RXK", 0, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(PathsTest, TheLocalDataFolderLivesUnderXdgDataHome) {
    SetEnvironment("XDG_DATA_HOME", NativePath("data").c_str());
    wchar_t path[MAX_PATH];
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::wstring(path), platform::Utf8ToWide(NativePath("data/pellmark")));
    // Without CSIDL_FLAG_CREATE the path is only reported. The call with the flag must make the
    // missing parent folder data as well as pellmark.
    EXPECT_FALSE(std::filesystem::exists(NativePath("data/pellmark")));
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path),
              S_OK);
    EXPECT_TRUE(std::filesystem::is_directory(NativePath("data/pellmark")));

    // With XDG_DATA_HOME removed the folder is derived from HOME, with .local/share in between.
    SetEnvironment("XDG_DATA_HOME", nullptr);
    SetEnvironment("HOME", NativePath("home").c_str());
    EXPECT_EQ(platform::UserDataFolder(),
              platform::Utf8ToWide(NativePath("home/.local/share/pellmark")));
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005, nullptr, 0, path), E_INVALIDARG);
}

TEST_F(PathsTest, TheProgramFileIsTheRunningExecutable) {
    wchar_t path[2048];
    const DWORD length = GetModuleFileNameW(nullptr, path, 2048);
    ASSERT_GT(length, 0u);
    // /proc/self/exe is a link to the running executable, and canonical resolves it to the real
    // path.
    EXPECT_EQ(std::wstring(path),
              platform::Utf8ToWide(std::filesystem::canonical("/proc/self/exe").string()));
    wchar_t small[5];
    // Five places hold four characters and the terminating null. A path that was cut returns the
    // buffer size, so a result equal to the size has to be taken as a failure.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(small), std::wstring(path).substr(0, 4));
}

// Every caller splits a path here: only the last name has an extension, so dotted folders,
// hidden files and names without one keep their whole name.
TEST(Paths, OnlyTheLastNameHasAnExtension) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* stem;
        const wchar_t* extension;
    };
    // The folder runs through the last slash, and the extension starts at the last dot after it.
    // The rows also fix when a dot starts none: at the front of .profile, in the name .., and
    // where a space follows later, so Version 2.0 plan stays whole. A lone dot at the end, as in
    // plan., does count as an extension.
    const Case cases[] = {
        // A backslash is a character of a name.
        {L"/home/u/a\\b.txt", L"/home/u/", L"a\\b", L".txt"},
        {L"/home/u/plan.tar.gz", L"/home/u/", L"plan.tar", L".gz"},
        {L"/home/u/.local/bin/pellmark", L"/home/u/.local/bin/", L"pellmark", L""},
        {L"/home/u/Plans.2027/plan.pmk", L"/home/u/Plans.2027/", L"plan", L".pmk"},
        {L"/home/u/Plans.2027/plan", L"/home/u/Plans.2027/", L"plan", L""},
        {L"/home/u/a.d\\b", L"/home/u/", L"a", L".d\\b"},
        {L"a.b.c.pmk", L"", L"a.b.c", L".pmk"},
        {L"noext", L"", L"noext", L""},
        {L"/home/u/.profile", L"/home/u/", L".profile", L""},
        {L"..", L"", L"..", L""},
        {L"/home/u/.plan.pmk", L"/home/u/", L".plan", L".pmk"},
        {L"plan.", L"", L"plan", L"."},
        {L"Version 2.0 plan", L"", L"Version 2.0 plan", L""},
        {L"Sprint 10:30.pmk", L"", L"Sprint 10:30", L".pmk"},
        {L"dir/", L"dir/", L"", L""},
        {L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.path));
        const platform::PathParts parts = platform::SplitFilePath(c.path);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.stem, c.stem);
        EXPECT_EQ(parts.extension, c.extension);
        // The parts must join up again without loss, so a caller can replace the extension or the
        // name and keep the rest of the path as it was.
        EXPECT_EQ(std::wstring(parts.folder) + std::wstring(parts.name), c.path);
        EXPECT_EQ(std::wstring(parts.stem) + std::wstring(parts.extension), parts.name);
        EXPECT_EQ(std::wstring(PathFindExtensionW(c.path)), c.extension);
    }
    // The name finder keeps a trailing separator with the last folder's name.
    EXPECT_EQ(std::wstring(PathFindFileNameW(L"/home/u/Plans.2027/plan.pmk")), L"plan.pmk");
    // SplitFilePath differs here: for dir/ it gives the folder dir/ and an empty name.
    EXPECT_EQ(std::wstring(PathFindFileNameW(L"dir/")), L"dir/");
}

TEST_F(PathsTest, StatusAndFolderCreationTakeProgramPaths) {
    struct _stat status {};
    EXPECT_EQ(_wmkdir(ProgramPath("Varnholt")), 0);
    EXPECT_EQ(_wmkdir(ProgramPath("Varnholt")), -1);
    EXPECT_EQ(errno, EEXIST);
    ASSERT_EQ(_wstat(ProgramPath("Varnholt"), &status), 0);
    // st_mode holds permission bits too, so the file type must be masked out before it is
    // compared.
    EXPECT_EQ(status.st_mode & _S_IFMT, _S_IFDIR);
    EXPECT_TRUE(PathFileExistsW(ProgramPath("Varnholt")));

    std::ofstream(NativePath("Varnholt/file.bin")) << "12345";
    ASSERT_EQ(_wstat(ProgramPath("Varnholt/file.bin"), &status), 0);
    EXPECT_EQ(status.st_mode & _S_IFMT, _S_IFREG);
    EXPECT_EQ(status.st_size, 5);
    EXPECT_EQ(_wstat(ProgramPath("nothing"), &status), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(PathFileExistsW(ProgramPath("nothing")));
}

// Every name of the table reaches the disk as its bytes through the program's file functions,
// and comes back from the system (here through $TMPDIR) as the same wide name. A name that is
// not UTF-8 names its own file, not the one its Windows-1252 reading would name.
TEST_F(PathsTest, ForeignNamesReachTheDiskAsTheirBytesAndComeBackTheSame) {
    // Reads a whole file through CFile, so opening by the program's path is tested along with the
    // content. The CFile is destroyed on return, which closes the file.
    const auto read = [](const CString& path) {
        CFile file(path, CFile::modeRead);
        std::string text(static_cast<std::size_t>(file.GetLength()), '\0');
        file.Read(text.data(), static_cast<UINT>(text.size()));
        return text;
    };
    for (const ForeignName& name : ForeignNames()) {
        SCOPED_TRACE(name.what);
        // The two conversions must undo each other exactly, also for a byte such as 0xFF that is
        // not valid UTF-8.
        const std::wstring wide = platform::WidePath(name.bytes);
        EXPECT_EQ(platform::NativePath(wide), name.bytes);
        const CString path = ProgramPath(name.bytes + ".pmk");
        EXPECT_EQ(std::wstring(PathFindFileNameW(path)), wide + L".pmk");
        EXPECT_EQ(platform::SplitFilePath(path.Str()).stem, wide);
        {
            // The content is the row's own label. The block closes the file before it is read back
            // below.
            CFile file(path, CFile::modeCreate | CFile::modeWrite);
            file.Write(name.what, static_cast<UINT>(std::strlen(name.what)));
        }
        // std::filesystem is given the raw bytes, so this check does not depend on the conversion
        // under test.
        EXPECT_TRUE(std::filesystem::is_regular_file(NativePath(name.bytes + ".pmk")));
        EXPECT_TRUE(PathFileExistsW(path));
        EXPECT_EQ(read(path), name.what);

        // The folder takes the bare name while the file has .pmk added, so the two can stand side
        // by side.
        ASSERT_TRUE(std::filesystem::create_directory(NativePath(name.bytes)));
        // Now the foreign name comes in from the environment as bytes, and the wide path made from
        // it must equal the one ProgramPath gives.
        SetEnvironment("TMPDIR", NativePath(name.bytes).c_str());
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        EXPECT_EQ(std::wstring(folder), ProgramPath(name.bytes + "/").Str());
        wchar_t temporary[MAX_PATH];
        ASSERT_NE(GetTempFileNameW(folder, L"pmk", 0, temporary), 0u);
        EXPECT_TRUE(std::filesystem::is_regular_file(platform::NativePath(temporary)));
        // With position 0, rfind can only match at the very start, so the result 0 means the path
        // begins with this folder and prefix.
        EXPECT_EQ(platform::NativePath(temporary).rfind(NativePath(name.bytes + "/pmk"), 0), 0u);
    }
    // Both files exist and hold different text. A lookup that took one name for the other would
    // still open a file without an error, and only the content would show it.
    std::ofstream(NativePath("plan\xC3\xBF.xml")) << "the other file";
    std::ofstream(NativePath("plan\xFF.xml")) << "this file";
    EXPECT_EQ(read(ProgramPath("plan\xFF.xml")), "this file");
}
