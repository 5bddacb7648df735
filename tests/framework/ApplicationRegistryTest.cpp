/*
 * Checks three registry helpers against a registry kept in a temporary folder: the stack of open
 * keys, the import of the default settings, and the registration of the document type. The fixture
 * points the registry at a fresh folder before a test and deletes that folder afterwards, so state
 * is shared within a test but not between tests. The import and registration tests drive the code
 * through an application subclass that answers its questions from two fields. They then judge the
 * outcome by which keys exist, not by return values.
 */
#include "framework/ApplicationRegistry.h"
#include "framework/RegistryKeyStack.h"

#include "platform/base/Paths.h"
#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Relative to HKEY_CURRENT_USER. The tests append subkeys with a leading backslash, so this path
// must not end in one.
constexpr const wchar_t* kSettings = L"SOFTWARE\\Varnholt\\Pellmark\\Settings";

class RegistryFixture : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name go into the folder name, so that test programs
        // running at the same time do not write into one another's registry.
        m_folder = std::filesystem::temp_directory_path() /
                   ("pellmark-fwreg-" + std::to_string(getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        platform::ResetRegistry(m_folder);
    }
    void TearDown() override {
        // The registry is reset without the folder first, and the folder is deleted after that.
        platform::ResetRegistry();
        std::filesystem::remove_all(m_folder);
    }

    // Opens and never creates, so that asking for a key cannot bring it into being. A key that
    // fails to open for another reason also counts as absent.
    static bool KeyExists(HKEY root, const std::wstring& path) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    // RegCreateKeyW makes the missing parents too and opens a key that exists. A failed ASSERT
    // leaves just this helper; the calling test goes on.
    static void SetDword(const std::wstring& path, const wchar_t* name, DWORD value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, path.c_str(), &key), ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
        RegCloseKey(key);
    }

    // Also holds the subfolders that the looping tests use as separate registries, so one
    // remove_all clears them with it.
    std::filesystem::path m_folder;
};

using RegistryKeyStackTest = RegistryFixture;

TEST_F(RegistryKeyStackTest, OpensBelowTheCurrentKeyAndFallsBackToTheRoot) {
    RegistryKeyStack stack;
    // Without a root there is nothing to open below, even when the first argument asks for the key
    // to be created.
    EXPECT_FALSE(stack.OpenKey(true, L"Software"));
    stack.SetRoot(HKEY_CURRENT_USER);
    EXPECT_FALSE(stack.OpenKey(true, L""));
    // With false a missing key is an error and is not created.
    EXPECT_FALSE(stack.OpenKey(false, L"Software\\Missing"));
    ASSERT_TRUE(stack.OpenKey(true, L"Software\\Varnholt"));
    // The second open is relative to the first, so the value below lands in
    // Software\Varnholt\Pellmark, which the last OpenKey of this block reaches by its full path.
    ASSERT_TRUE(stack.OpenKey(true, L"Pellmark"));
    const DWORD value = 7;
    EXPECT_TRUE(stack.WriteValue(L"Count", REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4));
    EXPECT_TRUE(stack.IsChanged());
    stack.CloseKey();
    stack.CloseKey();
    // One close more than there were opens: the surplus call must leave the root as the current
    // key.
    stack.CloseKey();
    EXPECT_EQ(stack.GetCurrentKey(), HKEY_CURRENT_USER);
    EXPECT_TRUE(stack.OpenKey(false, L"Software\\Varnholt\\Pellmark"));

    DWORD type = 0;
    // The last four bytes are a guard. The reads state a size of 4, so 0xAA has to survive there.
    BYTE buffer[8] = {0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA};
    DWORD size = 4;
    EXPECT_EQ(stack.ReadValue(L"Count", type, buffer, size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(stack.ReadValue(L"Missing", type, buffer, size), ERROR_FILE_NOT_FOUND);
    const wchar_t text[] = L"longer than the buffer";
    EXPECT_TRUE(
        stack.WriteValue(L"Text", REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text));
    // The stored text needs far more than 4 bytes. The read has to report that and leave the guard
    // bytes alone, instead of writing a part of the text past the stated size.
    size = 4;
    EXPECT_EQ(stack.ReadValue(L"Text", type, buffer, size), ERROR_MORE_DATA);
    EXPECT_EQ(buffer[4], 0xAA);
    EXPECT_EQ(buffer[7], 0xAA);
}

// An application that answers the import's questions as the program does: Ctrl held, and
// the stored toolbar settings version compared by its major part with 0x20000.
class TestApplication : public CVNApplicationRegistry {
public:
    // Leaves the third answer as the caller set it.
    void GetDefaultSettingsRequest(bool& reset, UINT& resourceId, bool&) override {
        reset = ctrlHeld;
        resourceId = layoutId;
    }
    void IsToolBarLayoutCurrent(bool& current) override {
        HKEY key = nullptr;
        DWORD version = 0;
        DWORD size = sizeof version;
        if (RegOpenKeyW(HKEY_CURRENT_USER, kSettings, &key) == ERROR_SUCCESS) {
            RegQueryValueExW(key, L"ToolBars Settings Version", nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&version), &size);
            RegCloseKey(key);
        }
        // The high word is the major part: 0x20005 >> 16 is 2 and current, 0x10000 >> 16 is 1 and
        // not. A missing key or value leaves version at 0, so a first start counts as not current.
        current = (version >> 16) == 2;
    }
    // Describes one type, at index 0. False for a higher index ends the caller's enumeration.
    bool GetShellFileType(int index, CString& extension, CString& progId, CString& description,
                          DWORD& flags) override {
        if (index > 0)
            return false;
        extension = L".PMK";
        progId = L"Pellmark.Document";
        description = L"Pellmark Document";
        flags = 11;
        return true;
    }

    bool ctrlHeld = false;
    // The resource holding the layout to import. 2001 is one that imports; the damaged-layout test
    // puts other ids here.
    UINT layoutId = 2001;
};

class DefaultSettingsTest : public RegistryFixture {
protected:
    // A saved state three levels deep, with the given toolbar version.
    void SaveState(DWORD version, bool withBarVersion) {
        // Creating the deepest key creates Bar-1 and Buttons on the way.
        SetDword(std::wstring(kSettings) + L"\\Bar-1\\Buttons\\Item-3", L"Id", 57600);
        SetDword(std::wstring(kSettings) + L"\\Bar-1", L"Visible", 1);
        SetDword(kSettings, L"ToolBars Settings Version", version);
        if (withBarVersion)
            SetDword(std::wstring(kSettings) + L"\\RXKControlBarVersion", L"Major", 6);
    }
    // Looks for the deepest key, the one a reset has to recurse to.
    bool SavedStateKept() const {
        return KeyExists(HKEY_CURRENT_USER, std::wstring(kSettings) + L"\\Bar-1\\Buttons\\Item-3");
    }
    // SaveState never writes this key, so it can have come from the import alone.
    bool LayoutImported() const {
        return KeyExists(HKEY_CURRENT_USER, std::wstring(kSettings) + L"\\RXKMDockManager-128");
    }
};

TEST_F(DefaultSettingsTest, ResetsWhenAskedOrTheLayoutIsOldOrMissing) {
    // The last column is the expected outcome. Against the first row, each later row changes one
    // condition, so a wrong result points at that condition.
    const struct {
        const char* what;
        bool ctrl;
        DWORD version;
        bool barVersion;
        bool reset;
    } cases[] = {
        {"current", false, 0x20000, true, false},
        {"other minor", false, 0x20005, true, false},
        {"Ctrl held", true, 0x20000, true, true},
        {"other major", false, 0x10000, true, true},
        {"no bar version section", false, 0x20000, false, true},
    };
    for (const auto& c : cases) {
        // A separate registry for each case, or the keys left by one case would decide the next.
        platform::ResetRegistry(m_folder / c.what);
        SaveState(c.version, c.barVersion);
        TestApplication application;
        application.ctrlHeld = c.ctrl;
        application.ImportDefaultSettings();
        // The two checks are opposites: a reset removes the old state and brings the layout, and
        // without one the old state stays and nothing is imported.
        EXPECT_EQ(SavedStateKept(), !c.reset) << c.what;
        EXPECT_EQ(LayoutImported(), c.reset) << c.what;
    }
}

TEST_F(DefaultSettingsTest, ADamagedOrMissingLayoutImportsNothing) {
    for (UINT id : {2002u, 2003u, 2004u, 9999u}) {
        platform::ResetRegistry(m_folder / std::to_string(id));
        SaveState(0x20000, true);
        TestApplication application;
        // Forces the reset, as the saved state is current and would otherwise be kept.
        application.ctrlHeld = true;
        application.layoutId = id;
        application.ImportDefaultSettings();
        EXPECT_FALSE(SavedStateKept()) << id;
        EXPECT_FALSE(LayoutImported()) << id;
        // The old settings go even though no layout replaces them, and the failed import must
        // leave no partly filled settings key behind.
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kSettings)) << id;
    }
}

TEST_F(DefaultSettingsTest, AnImportedLayoutIsCurrentOnTheNextStartOnceItsVersionIsWritten) {
    TestApplication first;
    // The registry is empty here, so the version reads as 0 and the layout is imported without
    // Ctrl.
    first.ImportDefaultSettings();
    ASSERT_TRUE(LayoutImported());
    // The imported layout carries 0x10000; the run writes the program's own version at its end.
    SetDword(kSettings, L"ToolBars Settings Version", 0x20000);
    // A second import would delete this key, so finding it at the end shows that the second start
    // kept the settings.
    SetDword(std::wstring(kSettings) + L"\\Bar-1", L"Visible", 1);
    TestApplication second;
    second.ImportDefaultSettings();
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::wstring(kSettings) + L"\\Bar-1"));
}

using ShellRegistrationTest = RegistryFixture;

// Every key below a classes-root key with its default value.
void CollectKeys(HKEY parent, const std::wstring& path, std::map<std::wstring, std::wstring>& out) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    wchar_t value[512] = {};
    DWORD size = sizeof value;
    DWORD type = 0;
    if (RegQueryValueExW(key, L"", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
        ERROR_SUCCESS)
        out[path] = value;
    else
        out[path] = L"<none>";
    wchar_t name[256];
    // Recurses with the longer path from the same parent, so the map's keys are full paths below
    // the root. The enumeration ends at the first index that has no subkey.
    for (DWORD i = 0; RegEnumKeyW(key, i, name, 256) == ERROR_SUCCESS; ++i)
        CollectKeys(parent, path + L"\\" + name, out);
    RegCloseKey(key);
}

TEST_F(ShellRegistrationTest, WritesExactlyTheKeysOfTheDocumentType) {
    TestApplication application;
    application.RegisterShellFileTypes();
    wchar_t module[2048] = {};
    GetModuleFileNameW(nullptr, module, 2048);
    const std::wstring path = module;
    const std::wstring quoted = L"\"" + path + L"\"";
    // The file name after the last slash. Without a slash, rfind gives npos, and npos + 1 is 0,
    // which takes the whole path.
    const std::wstring name = path.substr(path.rfind(L'/') + 1);

    std::map<std::wstring, std::wstring> keys;
    CollectKeys(HKEY_CLASSES_ROOT, L".PMK", keys);
    CollectKeys(HKEY_CLASSES_ROOT, L"Pellmark.Document", keys);
    // Compared as a whole map, so a surplus key fails the test as surely as a missing one. The
    // module path is quoted in the commands, where arguments follow it, but not in DefaultIcon.
    const std::map<std::wstring, std::wstring> expected = {
        {L".PMK", L"Pellmark.Document"},
        {L".PMK\\ShellNew", L"<none>"},
        {L"Pellmark.Document", L"Pellmark Document"},
        {L"Pellmark.Document\\DefaultIcon", path + L",1"},
        {L"Pellmark.Document\\shell", L"<none>"},
        {L"Pellmark.Document\\shell\\open", L"<none>"},
        {L"Pellmark.Document\\shell\\open\\command", quoted + L" /dde"},
        {L"Pellmark.Document\\shell\\open\\ddeexec", L"[open(\"%1\")]"},
        {L"Pellmark.Document\\shell\\open\\ddeexec\\Application", name},
        {L"Pellmark.Document\\shell\\open\\ddeexec\\topic", L"system"},
        {L"Pellmark.Document\\shell\\printto", L"<none>"},
        {L"Pellmark.Document\\shell\\printto\\command",
         quoted + L" /pt \"%1\" \"%2\" \"%3\" \"%4\""},
        {L"Pellmark.Document\\shell\\printto\\ddeexec", L"[printto(\"%1\",\"%2\",\"%3\",\"%4\")]"},
    };
    EXPECT_EQ(keys, expected);

    HKEY shellNew = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_CLASSES_ROOT, L".PMK\\ShellNew", &shellNew), ERROR_SUCCESS);
    // Starts as "x", so that a query that stores nothing cannot pass for the empty text expected
    // below.
    wchar_t nullFile[4] = {L'x'};
    DWORD size = sizeof nullFile;
    EXPECT_EQ(RegQueryValueExW(shellNew, L"NullFile", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(nullFile), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(nullFile, L"");
    RegCloseKey(shellNew);
}

} // namespace
