// The application object: settings in the registry, the recent-file list, the command line
// and the program's names.

#include "AfxFixture.h"

#include "platform/afx/CommandLineInfo.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/WinApp.h"
#include "platform/base/Paths.h"
#include "platform/base/Registry.h"
#include "tests/platform/base/ForeignNames.h"

#include <filesystem>

namespace platform::afx::testing {
namespace {

// Gives each test an application that has a program path and a registry key. The file name is in
// small letters and the title has a capital, so a test can tell which of the two a name was taken
// from.
class WinAppTest : public AfxTest {
protected:
    WinAppTest() {
        char program[] = "/opt/pellmark/bin/pellmark";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        // The profile calls need this key: without one, writing fails and reading gives the
        // default.
        app.SetRegistryKey(L"Varnholt");
    }

    CWinApp app{L"Pellmark"};
};

TEST_F(WinAppTest, ProfileValuesRoundTripThroughTheApplicationsKey) {
    EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"Count", -7));
    EXPECT_TRUE(app.WriteProfileString(L"Settings", L"Name", L"Grüße"));
    // A zero at the front and 0xFF inside show that the length decides how much is stored, not a
    // terminator or a text conversion.
    const BYTE bytes[] = {0, 1, 0xFF, 7};
    EXPECT_TRUE(app.WriteProfileBinary(L"Settings\\Bars", L"State", bytes, sizeof(bytes)));

    // GetProfileInt returns an unsigned number, so -7 comes back as 0xFFFFFFF9 and is cast before
    // the comparison.
    EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"Settings", L"Count", 3)), -7);
    EXPECT_EQ(app.GetProfileString(L"Settings", L"Name"), L"Grüße");
    BYTE* data = nullptr;
    UINT size = 0;
    // On success the caller owns the buffer and must release it with delete[]. The assertion stops
    // the test before a null pointer could be read.
    ASSERT_TRUE(app.GetProfileBinary(L"Settings\\Bars", L"State", &data, &size));
    EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(bytes, bytes + 4));
    delete[] data;

    // Where they are: HKEY_CURRENT_USER\Software\<key>\<profile>\<section>.
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Varnholt\\Pellmark\\Settings", 0,
                              KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD type = 0;
    DWORD value = 0;
    // The size goes both ways: it must hold the room in value before the call and holds the bytes
    // written afterwards.
    DWORD valueSize = sizeof(value);
    EXPECT_EQ(::RegQueryValueExW(key, L"Count", nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                 &valueSize),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, static_cast<DWORD>(-7));
    ::RegCloseKey(key);
}

TEST_F(WinAppTest, MissingOrMistypedValuesGiveTheDefault) {
    app.WriteProfileString(L"Settings", L"Text", L"12");
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"Absent", 5), 5u);
    // The entry exists but is a string. Its "12" is not turned into a number; the caller gets 5.
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"Text", 5), 5u);
    EXPECT_EQ(app.GetProfileString(L"Settings", L"Absent", L"fallback"), L"fallback");
    EXPECT_EQ(app.GetProfileString(L"Nowhere", L"Absent"), L"");
    // Both start with values that are plainly wrong, so the checks below show that a failed read
    // resets them.
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT size = 9;
    EXPECT_FALSE(app.GetProfileBinary(L"Settings", L"Text", &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(WinAppTest, NullValueRemovesTheEntryAndNullEntryTheSection) {
    app.WriteProfileString(L"Gone", L"A", L"1");
    app.WriteProfileString(L"Gone", L"B", L"2");
    // Removing A must leave its neighbour B alone; the null entry name further down takes the
    // whole section. The default "none" tells a missing entry from an empty one.
    EXPECT_TRUE(app.WriteProfileString(L"Gone", L"A", nullptr));
    EXPECT_EQ(app.GetProfileString(L"Gone", L"A", L"none"), L"none");
    EXPECT_EQ(app.GetProfileString(L"Gone", L"B"), L"2");
    EXPECT_TRUE(app.WriteProfileString(L"Gone", nullptr, nullptr));
    EXPECT_EQ(app.GetProfileString(L"Gone", L"B", L"none"), L"none");
}

TEST_F(WinAppTest, WithoutARegistryKeyNothingIsStored) {
    // The string is released with free and the pointer cleared at once, so nothing reads the
    // released memory and the application counts as having no key.
    free(const_cast<wchar_t*>(app.m_pszRegistryKey));
    app.m_pszRegistryKey = nullptr;
    EXPECT_FALSE(app.WriteProfileInt(L"Settings", L"Count", 1));
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"Count", 4), 4u);
}

TEST_F(WinAppTest, NamesComeFromTheProgramFile) {
    // Of "/opt/pellmark/bin/pellmark" the last part is kept. The other two names are the title
    // given to the constructor.
    EXPECT_STREQ(app.m_pszExeName, L"pellmark");
    EXPECT_STREQ(app.m_pszAppName, L"Pellmark");
    EXPECT_STREQ(app.m_pszProfileName, L"Pellmark");
}

TEST_F(WinAppTest, RecentFilesKeepTheNewestFirstAndSurviveInTheProfile) {
    app.LoadStdProfileSettings(3);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    CRecentFileList& list = *app.m_pRecentFileList;
    // With room for three, a, b and c give c, b, a. Adding a again moves it up instead of doubling
    // it: a, c, b. The last path is reduced to /work/d.pmk, goes in front and pushes b out, which
    // leaves d, a, c.
    for (LPCWSTR path :
         {L"/work/a.pmk", L"/work/b.pmk", L"/work/c.pmk", L"/work/a.pmk", L"/work/sub/../d.pmk"})
        app.AddToRecentFileList(path);
    EXPECT_EQ(list[0], L"/work/d.pmk");
    EXPECT_EQ(list[1], L"/work/a.pmk");
    EXPECT_EQ(list[2], L"/work/c.pmk");
    // The entries behind the removed one move up, and the freed last place reads as an empty
    // string.
    list.Remove(1);
    EXPECT_EQ(list[1], L"/work/c.pmk");
    EXPECT_EQ(list[2], L"");

    app.SaveStdProfileSettings();
    // Stored names count from 1, so index 0 is File1. The empty third place leaves no File3
    // behind.
    EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File1"), L"/work/d.pmk");
    EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File3", L"none"), L"none");
    // The same title and key lead to the same settings, so this second application stands for the
    // next run of the program.
    CWinApp other(L"Pellmark");
    other.SetRegistryKey(L"Varnholt");
    other.LoadStdProfileSettings(3);
    EXPECT_EQ((*other.m_pRecentFileList)[1], L"/work/c.pmk");
}

// The list goes through the settings' file and comes back with every name as its bytes.
TEST_F(WinAppTest, RecentFilesKeepEveryNameAsItsBytes) {
    // The store of this test's own settings folder, written and read again from its file.
    platform::ResetRegistry();
    // The list gets as many places as there are names, so none is pushed out.
    const auto count = static_cast<UINT>(ForeignNames().size());
    app.LoadStdProfileSettings(count);
    for (const ForeignName& name : ForeignNames())
        app.AddToRecentFileList(platform::WidePath("/work/" + name.bytes + ".pmk").c_str());
    app.SaveStdProfileSettings();
    // The flush must come before the reset: the next application is meant to read the list from
    // the file, which has to hold it by then.
    ASSERT_TRUE(platform::FlushRegistry());
    platform::ResetRegistry();
    CWinApp other(L"Pellmark");
    other.SetRegistryKey(L"Varnholt");
    other.LoadStdProfileSettings(count);
    for (UINT i = 0; i < count; ++i) {
        // The list runs from newest to oldest, so the names are met backwards: with three of them,
        // i = 0 is matched with name 2 and i = 2 with name 0.
        const ForeignName& name = ForeignNames()[count - 1 - i];
        EXPECT_EQ(platform::NativePath((*other.m_pRecentFileList)[static_cast<int>(i)].Str()),
                  "/work/" + name.bytes + ".pmk")
            << name.what;
    }
}

TEST_F(WinAppTest, DisplayNamesAreShortenedAroundTheMiddle) {
    // Four places, and display names of at most 30 characters. The last path added has index 0, so
    // large-plan is at 2.
    CRecentFileList list(0, L"Recent", L"File%d", 4, 30);
    list.Add(L"/home/user/projects/2024/large-plan.pmk");
    list.Add(L"/home/user/plans/short.pmk");
    list.Add(L"/home/user/very-long-file-name-of-a-plan-in-a-folder.pmk");
    CString name;
    // The full path has 39 characters. Dropping "user" and "projects" from the middle gives 29,
    // which fits, while keeping "user" would give 34.
    EXPECT_TRUE(list.GetDisplayName(name, 2, nullptr, 0));
    EXPECT_EQ(name, L"/home/.../2024/large-plan.pmk");
    EXPECT_TRUE(list.GetDisplayName(name, 1, nullptr, 0));
    EXPECT_EQ(name, L"/home/user/plans/short.pmk");
    // The file lies in the folder passed in, whose length is 16, so its name alone is enough.
    EXPECT_TRUE(list.GetDisplayName(name, 1, L"/home/user/plans", 16));
    EXPECT_EQ(name, L"short.pmk");
    // The bare file name has 45 characters, more than the limit, yet it is given whole. With FALSE
    // as the last argument, the next call must not produce it.
    EXPECT_TRUE(list.GetDisplayName(name, 0, nullptr, 0));
    EXPECT_EQ(name, L"very-long-file-name-of-a-plan-in-a-folder.pmk");
    EXPECT_FALSE(list.GetDisplayName(name, 0, nullptr, 0, FALSE) && !name.IsEmpty());
    // Index 3 is within the four places but was never filled.
    EXPECT_FALSE(list.GetDisplayName(name, 3, nullptr, 0));
}

TEST(CommandLineTest, ArgumentsBecomeAShellCommand) {
    struct Case {
        std::vector<const char*> arguments;
        CCommandLineInfo::ShellCommand command;
        const wchar_t* file;
        BOOL splash;
    };
    // Switches are accepted with a slash or a dash. A slash also begins a path, so
    // "/home/user/plan.pmk" and "/plan.pmk", which match no switch, have to come out as files to
    // open.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, L"", TRUE},
        {{"/home/user/plan.pmk"}, CCommandLineInfo::FileOpen, L"/home/user/plan.pmk", TRUE},
        {{"/p", "plan.pmk"}, CCommandLineInfo::FilePrint, L"plan.pmk", TRUE},
        {{"-pt", "plan.pmk", "PDF", "driver", "port"},
         CCommandLineInfo::FilePrintTo,
         L"plan.pmk",
         TRUE},
        {{"/Embedding"}, CCommandLineInfo::FileNew, L"", FALSE},
        {{"-Unregserver"}, CCommandLineInfo::AppUnregister, L"", TRUE},
        {{"/dde"}, CCommandLineInfo::FileDDE, L"", TRUE},
        {{"/plan.pmk"}, CCommandLineInfo::FileOpen, L"/plan.pmk", TRUE},
    };
    for (const Case& c : cases) {
        // A new harness and application for each row keep one command line from affecting the
        // next.
        Harness harness;
        CWinApp app(L"Test");
        std::vector<std::string> storage = {"program"};
        for (const char* argument : c.arguments)
            storage.emplace_back(argument);
        // The pointers are collected after storage is complete. Taken earlier, they could dangle,
        // since a growing vector moves its strings.
        std::vector<char*> argv;
        for (std::string& argument : storage)
            argv.push_back(argument.data());
        AfxWinInit(static_cast<int>(argv.size()), argv.data());
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << storage.size();
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_bShowSplash, c.splash);
        // The words after the file are printer, driver and port, in that order.
        if (c.command == CCommandLineInfo::FilePrintTo) {
            EXPECT_EQ(info.m_strPrinterName, L"PDF");
            EXPECT_EQ(info.m_strPortName, L"port");
        }
    }
}

} // namespace
} // namespace platform::afx::testing
