/*
 * Imports registry editor files into a registry kept in a temporary folder and reads the outcome
 * back through the Windows-style registry calls. The fixture points the process-wide registry at
 * the test's own folder; its helpers write the text to a file, import it and query the keys.
 * Resetting the registry onto the same folder stands in for a restart, so whatever is found
 * afterwards came from disk. The failure tests look at the reported line and message and also
 * check that good lines ahead of the bad one left no trace. The last test parses bytes directly
 * and touches no registry.
 */
#include "platform/base/RegFile.h"
#include "platform/base/Registry.h"
#include "platform/base/TextEncoding.h"

#include "TempFolder.h"
#include "tests/MemoryLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// FF FE is the byte order mark of little-endian UTF-16. The conversion adds none itself, so it is
// put in front here: L"A" becomes FF FE 41 00.
std::vector<std::uint8_t> Utf16WithBom(const std::wstring& text) {
    std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
    const auto body = platform::WideToUtf16LE(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Reserves the full length first, because some tests build texts of several million characters.
std::wstring Repeat(const std::wstring& text, std::size_t times) {
    std::wstring out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

std::vector<std::uint8_t> Utf8(const std::wstring& text) {
    const std::string body = platform::WideToUtf8(text);
    return std::vector<std::uint8_t>(body.begin(), body.end());
}

class RegistryImportTest : public ::testing::TestWithParam<bool> {
protected:
    // The store gets a subfolder, which keeps its registry.reg apart from the import files written
    // beside it.
    void SetUp() override { platform::ResetRegistry(m_folder.Path() / "config"); }
    void TearDown() override { platform::ResetRegistry(); }

    platform::RegistryImportResult Import(const std::wstring& text, bool utf16 = true) {
        const auto file = m_folder.Write("import.reg", utf16 ? Utf16WithBom(text) : Utf8(text));
        return platform::ImportRegistryFile(platform::Utf8ToWide(file.string()));
    }

    // Returns the raw bytes of a value, or none on failure. A value can itself be empty, so a
    // caller that has to tell the two apart passes result. The buffer holds 512 bytes; the test at
    // the size limit therefore asks for the size alone and does not come through here.
    static std::vector<std::uint8_t> Query(const wchar_t* path, const wchar_t* name,
                                           DWORD* type = nullptr, LONG* result = nullptr) {
        HKEY key = nullptr;
        LONG error = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
        std::vector<std::uint8_t> data(512);
        if (error == ERROR_SUCCESS) {
            DWORD size = static_cast<DWORD>(data.size());
            error = RegQueryValueExW(key, name, nullptr, type, data.data(), &size);
            data.resize(error == ERROR_SUCCESS ? size : 0);
            RegCloseKey(key);
        } else {
            data.clear();
        }
        if (result != nullptr) {
            *result = error;
        }
        return data;
    }

    // The terminating zero is stored data and stays in the returned string. Expected texts are
    // therefore built with an explicit length that counts it: "%H" is compared as 3 characters.
    static std::wstring QueryText(const wchar_t* path, const wchar_t* name) {
        const auto data = Query(path, name);
        return std::wstring(reinterpret_cast<const wchar_t*>(data.data()),
                            data.size() / sizeof(wchar_t));
    }

    static bool KeyExists(const wchar_t* path) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    TempFolder m_folder;
};

// Covers the forms a line can take: a key deletion, a dword with fewer than eight digits, the
// default value written as @, escaped quotes and backslashes, hex data continued over three lines,
// blanks around the equals sign, a value deletion and a value without bytes.
const wchar_t* const kLayout =
    L"Windows Registry Editor Version 5.00\r\n"
    L"\r\n"
    L"; the layout the program ships with\r\n"
    L"[-HKEY_CURRENT_USER\\Software\\Varnholt\\Pellmark\\Old]\r\n"
    L"\r\n"
    L"[HKEY_CURRENT_USER\\Software\\Varnholt\\Pellmark\\Settings\\RXKControlBarVersion]\r\n"
    L"\"Major\"=dword:00000006\r\n"
    L"\"Minor\"=dword:3\r\n"
    L"\r\n"
    L"[HKEY_CURRENT_USER\\Software\\Varnholt\\Pellmark\\Settings\\RXKToolBar-59392]\r\n"
    L"@=\"default \\\"quoted\\\" C:\\\\path\"\r\n"
    L"\"Buttons\"=hex:01,02,03,\\\r\n"
    L"  04,05,\\\r\n"
    L"  ff\r\n"
    L"\"Name\" = \"Main Toolbar \u00e9\"\r\n"
    L"\"Expand\"=hex(2):25,00,48,00,00,00\r\n"
    L"\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
    L"\"Gone\"=-\r\n"
    L"\"Empty\"=hex:\r\n";

TEST_P(RegistryImportTest, ImportsKeysValuesAndDeletions) {
    // What the file deletes exists beforehand.
    HKEY key = nullptr;
    // Old gets a subkey, so the deletion line has a tree to remove and not just a leaf.
    ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\Varnholt\\Pellmark\\Old\\Deep", &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER,
                            L"Software\\Varnholt\\Pellmark\\Settings\\RXKToolBar-59392", &key),
              ERROR_SUCCESS);
    const DWORD one = 1;
    RegSetValueExW(key, L"Gone", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    RegCloseKey(key);

    const platform::RegistryImportResult result = Import(kLayout, GetParam());
    ASSERT_TRUE(result.ok) << result.line << ": " << platform::WideToUtf8(result.message);

    EXPECT_FALSE(KeyExists(L"Software\\Varnholt\\Pellmark\\Old"));
    EXPECT_TRUE(KeyExists(L"Software\\Varnholt\\Pellmark"));
    const wchar_t* version = L"Software\\Varnholt\\Pellmark\\Settings\\RXKControlBarVersion";
    DWORD type = 0;
    // A dword is kept as four bytes, lowest first, so 00000006 reads back as 6, 0, 0, 0. The short
    // form dword:3 fills the missing digits with zeros.
    EXPECT_EQ(Query(version, L"Major", &type), (std::vector<std::uint8_t>{6, 0, 0, 0}));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(Query(version, L"Minor"), (std::vector<std::uint8_t>{3, 0, 0, 0}));

    const wchar_t* bar = L"Software\\Varnholt\\Pellmark\\Settings\\RXKToolBar-59392";
    EXPECT_EQ(QueryText(bar, nullptr), std::wstring(L"default \"quoted\" C:\\path\0", 25));
    EXPECT_EQ(Query(bar, L"Buttons", &type), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 0xFF}));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(QueryText(bar, L"Name"), std::wstring(L"Main Toolbar \u00e9\0", 15));
    // The hex bytes in the file are UTF-16, two per character: 25 00, 48 00, 00 00. The registry
    // hands out wchar_t, so the test counts characters and not the file's bytes.
    EXPECT_EQ(QueryText(bar, L"Expand"), std::wstring(L"%H\0", 3));
    EXPECT_EQ(QueryText(bar, L"Multi"), std::wstring(L"a\0b\0\0", 5));
    Query(bar, L"Multi", &type);
    EXPECT_EQ(type, REG_MULTI_SZ);
    // Gone and Empty both come back without bytes; only the error code tells a deleted value from
    // an empty one.
    LONG error = 0;
    Query(bar, L"Gone", nullptr, &error);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(Query(bar, L"Empty", nullptr, &error).empty());
    EXPECT_EQ(error, ERROR_SUCCESS);

    // As after the registry editor ran, the store is already on disk.
    platform::ResetRegistry(m_folder.Path() / "config");
    EXPECT_EQ(Query(version, L"Major"), (std::vector<std::uint8_t>{6, 0, 0, 0}));
}

// Runs the test once per encoding and ends its name in the encoding instead of an index.
INSTANTIATE_TEST_SUITE_P(Encodings, RegistryImportTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Utf16WithBom" : "Utf8";
                         });

// These tests use TEST_F and so run once, without a parameter; they must not call GetParam. Import
// falls back to UTF-16 for them.
class RegistryImportErrorTest : public RegistryImportTest {};

TEST_F(RegistryImportErrorTest, MalformedFileImportsNothingAndNamesTheLine) {
    const std::wstring header = L"Windows Registry Editor Version 5.00\r\n\r\n";
    const std::wstring good = L"[HKEY_CURRENT_USER\\Imported]\r\n\"A\"=dword:1\r\n";
    struct Case {
        std::wstring text;
        int line;
    };
    const Case cases[] = {
        {L"REGEDIT4\r\n" + good, 1},
        {L"", 1},
        {header + good + L"\"B\"=dword:123456789\r\n", 5},
        {header + good + L"\"B\"=dword:\r\n", 5},
        {header + good + L"\"B\"=hex:01,2g\r\n", 5},
        {header + good + L"\"B\"=hex:01,,02\r\n", 5},
        {header + good + L"\"B\"=hex:01,\\\r\n\"C\"=dword:1\r\n", 5},
        {header + good + L"\"B\"=hex:01,\\", 5},
        {header + good + L"\"B\"=\"unterminated\r\n", 5},
        {header + good + L"\"B\"=\"bad \\n escape\"\r\n", 5},
        {header + good + L"\"B\"=\"x\" trailing\r\n", 5},
        {header + good + L"\"B\"=qword:1\r\n", 5},
        {header + good + L"\"B\" \"C\"\r\n", 5},
        {header + good + L"[HKEY_LOCAL_MACHINE\\Software]\r\n", 5},
        {header + good + L"[HKEY_USERS\\x]\r\n", 5},
        {header + good + L"[HKEY_CURRENT_USER\\a\\\\b]\r\n", 5},
        {header + good + L"[HKEY_CURRENT_USER\\unclosed\r\n", 5},
        {header + good + L"[-HKEY_CURRENT_USER]\r\n", 5},
        {header + good + L"[-HKEY_CURRENT_USER\\Imported]\r\n\"A\"=dword:2\r\n", 6},
        {header + L"\"A\"=dword:1\r\n", 3},
        {header + good + L"stray text\r\n", 5},
        // Beyond the registry's limits: 512 levels, value names of 16383 characters, values
        // of a megabyte.
        {header + good + L"[HKEY_CURRENT_USER" + Repeat(L"\\k", 513) + L"]\r\n", 5},
        {header + good + L"\"" + std::wstring(16384, L'n') + L"\"=dword:1\r\n", 5},
        {header + good + L"\"B\"=hex:" + Repeat(L"00,", 1024 * 1024) + L"00\r\n", 5},
    };
    for (const Case& c : cases) {
        const platform::RegistryImportResult result = Import(c.text);
        EXPECT_FALSE(result.ok) << platform::WideToUtf8(c.text);
        EXPECT_EQ(result.line, c.line) << platform::WideToUtf8(c.text);
        EXPECT_FALSE(result.message.empty());
        // The key stands before the error in most cases, so finding it would mean the import was
        // applied line by line.
        EXPECT_FALSE(KeyExists(L"Imported")) << platform::WideToUtf8(c.text);
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "config" / "registry.reg"));
}

TEST_F(RegistryImportErrorTest, KeysValuesAndNamesAtTheLimitsImportAndSurviveARestart) {
    // Deep is the first level and the 511 others bring it to 512, the deepest the registry takes.
    const std::wstring deep = L"Deep" + Repeat(L"\\k", 511);
    const std::wstring longName(platform::RegistryKey::kMaxNameLength, L'n');
    const std::wstring longValueName(platform::RegistryKey::kMaxValueNameLength, L'v');
    const platform::RegistryImportResult result =
        Import(L"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\" + deep + L"]\r\n" +
               L"[HKEY_CURRENT_USER\\" + longName + L"]\r\n\"" + longValueName + L"\"=hex:" +
               Repeat(L"07,", platform::RegistryKey::kMaxValueSize - 1) + L"07\r\n");
    ASSERT_TRUE(result.ok) << platform::WideToUtf8(result.message);
    platform::ResetRegistry(m_folder.Path() / "config");
    EXPECT_TRUE(KeyExists(deep.c_str()));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, longName.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD size = 0;
    // Without a data buffer the call reports only the size, so the megabyte need not be copied
    // out.
    EXPECT_EQ(RegQueryValueExW(key, longValueName.c_str(), nullptr, nullptr, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, platform::RegistryKey::kMaxValueSize);
    RegCloseKey(key);
}

TEST_F(RegistryImportErrorTest, DeepKeysAreRefusedInBoundedMemory) {
    // 6000 levels once imported into a store of 72 MB that the next start set aside.
    const std::wstring text = L"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER" +
                              Repeat(L"\\level", 6000) + L"]\r\n\"A\"=dword:1\r\n";
    EXPECT_TRUE(RunsWithinMemory(256 << 20, [&] {
        const platform::RegistryImportResult result = Import(text);
        return !result.ok && result.line == 2 && !KeyExists(L"level");
    }));
}

TEST_F(RegistryImportErrorTest, ImportThatWouldOutgrowTheStoreImportsNothing) {
    // Each key's line repeats the whole path: 512 levels of 255-character names would write
    // 67 MB for one key, more than the next start reads.
    const std::wstring name(platform::RegistryKey::kMaxNameLength, L'x');
    // Every name and the depth are within their limits; only the total is too much. Level n writes
    // about 256 * n characters, and summed over 512 levels that is 33.6 million characters of two
    // bytes. Kept comes first in the file, so a partial import would leave it behind.
    const platform::RegistryImportResult result =
        Import(L"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Kept]\r\n"
               L"[HKEY_CURRENT_USER" +
               Repeat(L"\\" + name, platform::RegistryKey::kMaxDepth) + L"]\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_FALSE(KeyExists(L"Kept"));
    EXPECT_FALSE(KeyExists(name.c_str()));
}

TEST_F(RegistryImportErrorTest, FileLargerThanTheStoreCanKeepIsNotRead) {
    const auto file = m_folder.Path() / "huge.reg";
    // Growing an empty file reaches the size, one byte over the limit, without building the
    // content in memory.
    std::filesystem::resize_file(m_folder.Write("huge.reg", {}),
                                 platform::kMaxRegistryFileBytes + 1);
    const platform::RegistryImportResult result =
        platform::ImportRegistryFile(platform::Utf8ToWide(file.string()));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 0);
    EXPECT_FALSE(result.message.empty());
}

TEST_F(RegistryImportErrorTest, MissingFileIsReportedWithoutALine) {
    const platform::RegistryImportResult result =
        platform::ImportRegistryFile(platform::Utf8ToWide((m_folder.Path() / "none.reg").string()));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 0);
    EXPECT_FALSE(result.message.empty());
}

TEST(RegFile, Utf16WithoutByteOrderMarkIsRecognised) {
    const auto bytes =
        platform::WideToUtf16LE(L"Windows Registry Editor Version "
                                L"5.00\n[HKEY_CLASSES_ROOT\\.PMK]\n@=\"Pellmark.Document\"\n");
    const platform::RegFileContent content = platform::ParseRegFile(bytes);
    ASSERT_TRUE(content.ok) << platform::WideToUtf8(content.error);
    // The key line and the value line each make an edit, so the value is the second one and
    // carries the path of its key.
    ASSERT_EQ(content.edits.size(), 2u);
    EXPECT_EQ(content.edits[1].root, platform::RegistryRoot::ClassesRoot);
    EXPECT_EQ(content.edits[1].path, std::vector<std::wstring>{L".PMK"});
    EXPECT_EQ(content.edits[1].type, REG_SZ);
}

} // namespace
