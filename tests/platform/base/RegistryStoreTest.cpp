/*
 * Takes registry content through its whole life on disk: set through the Windows-style calls or
 * the store's own methods, written to registry.reg, and loaded again. Tests using the calls share
 * the process-wide registry, which the fixture points at a temporary folder; a flush followed by a
 * reset onto the same folder stands in for a restart. Tests of loading and saving build a
 * RegistryStore on the same path, which lets them see the load result, the notes on damage and the
 * modified state. The remaining tests cover the choice of folder, very deep trees and the
 * registry's limits.
 */
#include "platform/base/RegistryStore.h"

#include "platform/base/Registry.h"
#include "platform/base/TextEncoding.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::RegistryStore;

namespace {

// The data is raw bytes and the type a plain number, so a case can hold what a typed interface
// would rule out: a text without terminator, a dword of two bytes, a type that has no name here.
struct TypedValue {
    std::wstring name;
    DWORD type;
    std::vector<std::uint8_t> data; // as the caller passes it
};

// Copies the characters as they lie in memory, in the machine's own width of wchar_t. That is the
// form the registry calls take, unlike the UTF-16 of the file.
std::vector<std::uint8_t> WideBytes(const std::wstring& text) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    return std::vector<std::uint8_t>(begin, begin + text.size() * sizeof(wchar_t));
}

// The size of a std::wstring leaves out its terminator, so one is appended as a counted character;
// L"" becomes a single zero character, not zero bytes.
std::vector<std::uint8_t> WithTerminator(std::wstring text) {
    text.push_back(L'\0');
    return WideBytes(text);
}

// Most of these are awkward to write as text. Quotes and backslashes need escapes; a string with a
// line break, or one lacking its terminator, does not survive as a plain quoted string; two bytes
// do not make a dword line. The order matters too, because the restart test compares by index and
// calls this function a second time for the expected values.
std::vector<TypedValue> AssortedValues() {
    std::vector<std::uint8_t> longBinary(300);
    for (std::size_t i = 0; i < longBinary.size(); ++i) {
        // The product is cut to a byte, so entry 37 (259) holds 3. As 7 is odd, the first 256
        // entries contain each byte value once.
        longBinary[i] = static_cast<std::uint8_t>(i * 7);
    }
    return {
        {L"", REG_SZ, WithTerminator(L"the default value")},
        {L"Quote \"and\" back\\slash", REG_SZ, WithTerminator(L"C:\\Program Files\\\"x\"")},
        {L"Empty", REG_SZ, WithTerminator(L"")},
        {L"Unicode", REG_SZ, WithTerminator(L"\u00e9\u4e2d\U0001F600")},
        {L"NoTerminator", REG_SZ, WideBytes(L"abc")},
        {L"LineBreak", REG_SZ, WithTerminator(L"two\r\nlines")},
        {L"Expand", REG_EXPAND_SZ, WithTerminator(L"%HOME%/x")},
        {L"Multi", REG_MULTI_SZ, WideBytes(std::wstring(L"one\0two\0\0", 9))},
        {L"Major", REG_DWORD, {6, 0, 0, 0}},
        {L"ShortDword", REG_DWORD, {1, 2}},
        {L"Blob", REG_BINARY, longBinary},
        {L"NoBytes", REG_BINARY, {}},
        {L"Quad", 11, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
}

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetRegistry(m_folder.Path()); }
    void TearDown() override { platform::ResetRegistry(); }

    // The name the store gives its file inside the folder, which lets tests plant a file before a
    // load or inspect it after a save.
    std::filesystem::path File() const { return m_folder.Path() / "registry.reg"; }

    // Uses EXPECT because the ASSERT macros only work in functions returning void; on failure the
    // key handed back may be null. The caller closes the key.
    static HKEY Create(HKEY root, const wchar_t* path) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyW(root, path, &key), ERROR_SUCCESS);
        return key;
    }

    TempFolder m_folder;
};

TEST_F(RegistryStoreTest, TypedValuesSurviveARestart) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Varnholt\\Pellmark\\Settings");
    for (const TypedValue& value : AssortedValues()) {
        ASSERT_EQ(RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                                 static_cast<DWORD>(value.data.size())),
                  ERROR_SUCCESS);
    }
    RegCloseKey(key);
    // A key without values has to be saved as well, or it would be gone after the restart.
    RegCloseKey(Create(HKEY_CURRENT_USER, L"Software\\Empty\\Leaf"));
    // Sets the default value of the subkey .PMK, creating the key on the way. It is opened as .pmk
    // further down, which shows that key names match without regard to case and keep doing so
    // after a load.
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, L".PMK", REG_SZ, L"Pellmark.Document", 0),
              ERROR_SUCCESS);
    ASSERT_TRUE(platform::FlushRegistry());

    // The flush above has put everything on disk; from here on the values come out of
    // registry.reg.
    platform::ResetRegistry(m_folder.Path());
    ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"Software\\Varnholt\\Pellmark\\Settings", &key),
              ERROR_SUCCESS);
    DWORD index = 0;
    // Values must come back in the order they were set, since the index simply counts up. The call
    // overwrites both lengths with the sizes it used, so they are set afresh in each round.
    for (const TypedValue& value : AssortedValues()) {
        wchar_t name[64];
        DWORD nameLength = 64;
        DWORD type = 0;
        std::vector<std::uint8_t> data(1024);
        DWORD size = static_cast<DWORD>(data.size());
        ASSERT_EQ(
            RegEnumValueW(key, index++, name, &nameLength, nullptr, &type, data.data(), &size),
            ERROR_SUCCESS);
        data.resize(size);
        EXPECT_EQ(name, value.name);
        EXPECT_EQ(type, value.type) << name;
        EXPECT_EQ(data, value.data) << name;
    }
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"Software\\Empty\\Leaf", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    wchar_t text[32];
    DWORD size = sizeof text;
    ASSERT_EQ(RegOpenKeyW(HKEY_CLASSES_ROOT, L".pmk", &key), ERROR_SUCCESS);
    EXPECT_EQ(
        RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_STREQ(text, L"Pellmark.Document");
    RegCloseKey(key);
}

TEST_F(RegistryStoreTest, FileIsRegistryEditorText) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Varnholt");
    const DWORD major = 6;
    RegSetValueExW(key, L"Major", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&major), 4);
    // The size passed with this text counts the terminator, yet the file below shows none: the
    // quoted form implies it.
    const std::wstring name = L"a \"b\" \\c";
    RegSetValueExW(key, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                   static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)));
    const BYTE blob[] = {0x0A, 0xFF};
    RegSetValueExW(key, L"Blob", 0, REG_BINARY, blob, 2);
    RegCloseKey(key);
    ASSERT_TRUE(platform::FlushRegistry());

    const std::vector<std::uint8_t> bytes = TempFolder::Read(File());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    // Skips the two bytes of the byte order mark. Software has a line of its own although it holds
    // no values, a dword is padded to eight digits, and the values stand in the order they were
    // set, not sorted by name. The root for file classes is empty and leaves no line at all.
    EXPECT_EQ(platform::Utf16LEToWide(bytes.data() + 2, bytes.size() - 2),
              L"Windows Registry Editor Version 5.00\r\n"
              L"\r\n"
              L"[HKEY_CURRENT_USER\\Software]\r\n"
              L"\r\n"
              L"[HKEY_CURRENT_USER\\Software\\Varnholt]\r\n"
              L"\"Major\"=dword:00000006\r\n"
              L"\"Name\"=\"a \\\"b\\\" \\\\c\"\r\n"
              L"\"Blob\"=hex:0a,ff\r\n"
              L"\r\n");
}

// Looking up a key that does not exist must not count as a change. The flush still reports
// success, because there is nothing to write.
TEST_F(RegistryStoreTest, NothingIsWrittenWhileNothingChanged) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"Software", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(platform::FlushRegistry());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(RegistryStoreTest, CrashBeforeTheRenameKeepsThePreviousFile) {
    {
        RegistryStore store(File());
        store.Load();
        store.SetValue(store.Root(platform::RegistryRoot::CurrentUser), L"Version", REG_DWORD,
                       {1, 0, 0, 0});
        ASSERT_TRUE(store.Save());
    }
    const std::vector<std::uint8_t> before = TempFolder::Read(File());

    // The statement runs in a child process, so ending it leaves the test alive. The hook fires
    // when the new content is ready but has not yet replaced the file, and _exit skips destructors
    // and exit handlers as a crash would. Exit code 3 also proves that the hook was reached.
    EXPECT_EXIT(
        {
            RegistryStore store(File());
            store.Load();
            store.SetValue(store.Root(platform::RegistryRoot::CurrentUser), L"Version", REG_DWORD,
                           {2, 0, 0, 0});
            store.SetBeforeReplace([] { ::_exit(3); });
            store.Save();
        },
        ::testing::ExitedWithCode(3), "");

    EXPECT_EQ(TempFolder::Read(File()), before);
    // Version still being 1 shows that the change made in the child never reached the real file.
    RegistryStore reloaded(File());
    EXPECT_EQ(reloaded.Load(), RegistryStore::LoadResult::Loaded);
    const platform::RegistryValue* value =
        reloaded.Root(platform::RegistryRoot::CurrentUser).FindValue(L"Version");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // The temporary file the crash left behind is cleared away by the next load.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
        EXPECT_EQ(entry.path().filename(), "registry.reg");
    }
}

TEST_F(RegistryStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'g'};
    // The file is planted after SetUp has already reset the registry. That works because the store
    // is loaded on first use, here by the RegOpenKeyW below.
    m_folder.Write("registry.reg", garbage);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"Software", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(platform::ProcessRegistry().SetAsidePath(), m_folder.Path() / "registry.reg.damaged");
    EXPECT_EQ(TempFolder::Read(m_folder.Path() / "registry.reg.damaged"), garbage);

    // Once the damaged file has been moved away the path is free again, so the fresh store can be
    // saved and survives a restart.
    RegCloseKey(Create(HKEY_CURRENT_USER, L"Software"));
    ASSERT_TRUE(platform::FlushRegistry());
    platform::ResetRegistry(m_folder.Path());
    EXPECT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, L"Software", &key), ERROR_SUCCESS);
    RegCloseKey(key);

    // A second damaged file does not replace the first one set aside.
    m_folder.Write("registry.reg", {'x'});
    RegistryStore store(File());
    EXPECT_EQ(store.Load(), RegistryStore::LoadResult::SetAside);
    EXPECT_EQ(store.SetAsidePath(), m_folder.Path() / "registry.reg.damaged-1");
    EXPECT_EQ(TempFolder::Read(m_folder.Path() / "registry.reg.damaged"), garbage);
}

// A settings file with one damaged line among good ones: the damaged value (or key, with the
// values under it) is left out and named by its line; everything else is read, and the next
// save writes the file without the damage.
TEST_F(RegistryStoreTest, ADamagedLineCostsOnlyItself) {
    std::string tenMegabytes = "\"Blob\"=hex:";
    for (std::size_t i = 0; i < 10 * 1024 * 1024; ++i) {
        tenMegabytes += (i + 1) % 25 == 0 ? "00,\\\r\n  " : "00,";
    }
    tenMegabytes += "00";
    const std::string tooDeep = [] {
        std::string key = "[HKEY_CURRENT_USER";
        for (int level = 0; level < 600; ++level) {
            key += "\\k";
        }
        return key + "]";
    }();
    // The key the damage sits in opens again after a damaged key.
    const std::string reopen = "\r\n[HKEY_CURRENT_USER\\Software\\Before]";
    // The expected notes count damaged lines, not damaged values. The string broken by a line
    // break gives two: its first half lacks the closing quote and its second half is a stray line
    // of its own. The control characters are legal text and give none.
    struct Case {
        const char* what;
        std::string damage; // starts on line 5
        std::size_t notes;
        const char* says; // in the first note
    } cases[] = {
        {"a string of 1 MiB", "\"Long\"=\"" + std::string(1 << 20, 'x') + "\"", 1,
         "line 5: the value holds more than 1048576 bytes; the value was left out"},
        {"a binary value of 10 MiB", tenMegabytes, 1,
         "line 5: the value holds more than 1048576 bytes; the value was left out"},
        {"a line break inside quotes", "\"Broken\"=\"one\r\ntwo\"", 2,
         "line 5: missing closing quote; the value was left out"},
        {"a byte that is no hexadecimal number", "\"Bad\"=hex:01,0g", 1,
         "line 5: invalid byte \"0g\" in hex data"},
        {"an unknown kind of data", "\"Wide\"=qword:1", 1, "line 5: unknown kind of value data"},
        {"a continued value at the end of the file", "\"Cut\"=hex:01,\\", 1,
         "the file ends inside a continued value"},
        {"a key deeper than the registry allows", tooDeep + "\r\n\"Lost\"=dword:1" + reopen, 1,
         "line 5: the key lies deeper than 512 levels; the key and its 1 value were left out"},
        {"a key of the machine",
         "[HKEY_LOCAL_MACHINE\\Software]\r\n\"A\"=dword:1\r\n\"B\"=\"b\"" + reopen, 1,
         "line 5: HKEY_LOCAL_MACHINE cannot be written; the key and its 2 values were left out"},
        {"control characters inside quotes, which are text", "\"Controls\"=\"a\x01\x1b\x7f\tb\"", 0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wording of the description decides whether good lines follow the damage. A case that
        // must end the file has to contain "end of the file", since lines appended after it would
        // change what it tests.
        const bool atEnd = std::string(c.what).find("end of the file") != std::string::npos;
        const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                                 "[HKEY_CURRENT_USER\\Software\\Before]\r\n"
                                 "\"Kept\"=dword:00000001\r\n" +
                                 c.damage +
                                 (atEnd ? std::string()
                                        : "\r\n\"AlsoKept\"=\"yes\"\r\n\r\n"
                                          "[HKEY_CURRENT_USER\\Software\\After]\r\n"
                                          "\"Kept\"=dword:00000002\r\n");
        m_folder.Write("registry.reg", std::vector<std::uint8_t>(text.begin(), text.end()));
        RegistryStore store(File());
        ASSERT_EQ(store.Load(), RegistryStore::LoadResult::Loaded);
        // Stops the test on a wrong count, so the access to the first note below cannot run past
        // the end.
        ASSERT_EQ(store.LoadNotes().size(), c.notes);
        if (c.notes > 0) {
            EXPECT_NE(store.LoadNotes()[0].find(c.says), std::string::npos) << store.LoadNotes()[0];
            // Searching backwards from position 0 can only match at the very start, so this checks
            // that the note begins with the file's path.
            EXPECT_EQ(store.LoadNotes()[0].rfind("the settings file " + File().string(), 0), 0u);
        }
        // Leaving something out makes the store differ from its file, so it counts as modified and
        // the next save has something to write.
        EXPECT_EQ(store.IsModified(), c.notes > 0);
        platform::RegistryKey& user = store.Root(platform::RegistryRoot::CurrentUser);
        const platform::RegistryKey* before = store.Find(user, {L"Software", L"Before"});
        ASSERT_NE(before, nullptr);
        EXPECT_NE(before->FindValue(L"Kept"), nullptr);
        if (!atEnd) {
            EXPECT_NE(before->FindValue(L"AlsoKept"), nullptr);
            const platform::RegistryKey* after = store.Find(user, {L"Software", L"After"});
            ASSERT_NE(after, nullptr);
            EXPECT_NE(after->FindValue(L"Kept"), nullptr);
        }
        // Kept is there in each case and AlsoKept unless the damage ends the file; the legal
        // control characters add a value of their own. That gives 1, 2 or 3, and shows that no
        // damaged value was stored in part.
        EXPECT_EQ(before->Values().size(), (atEnd ? 1u : 2u) + (c.notes == 0 ? 1u : 0u));

        ASSERT_TRUE(store.Save());
        RegistryStore next(File());
        EXPECT_EQ(next.Load(), RegistryStore::LoadResult::Loaded);
        // The saved file must load without notes and format to the same bytes, so the damage is
        // reported once and nothing else is lost with it.
        EXPECT_TRUE(next.LoadNotes().empty());
        EXPECT_EQ(platform::FormatRegFile(next.KeptRoots()),
                  platform::FormatRegFile(store.KeptRoots()));
    }
}

// A file of nothing but damaged lines names the first few and counts the rest.
TEST_F(RegistryStoreTest, ManyDamagedLinesAreCountedNotEachNamed) {
    // The header and the key are sound, so the file still loads; each of the 100,000 lines below
    // them is damaged.
    std::string text = "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\A]\r\n";
    for (int i = 0; i < 100000; ++i) {
        text += "\"v\"=nothing\r\n";
    }
    m_folder.Write("registry.reg", std::vector<std::uint8_t>(text.begin(), text.end()));
    RegistryStore store(File());
    ASSERT_EQ(store.Load(), RegistryStore::LoadResult::Loaded);
    // The one extra note, at the end, carries the count of the lines not named.
    ASSERT_EQ(store.LoadNotes().size(), platform::kNotedDamages + 1);
    EXPECT_NE(store.LoadNotes().back().find(std::to_string(100000 - platform::kNotedDamages) +
                                            " more damaged lines"),
              std::string::npos)
        << store.LoadNotes().back();
}

// Keys and values cost memory and time of their own however short the file's lines: a store
// with more than the registry holds is not saved (the previous file stays), and a file with
// more is set aside whole, as the next start would have to.
TEST_F(RegistryStoreTest, MoreKeysAndValuesThanTheRegistryHoldsAreRefusedWhole) {
    {
        RegistryStore store(File());
        store.Load();
        store.SetValue(store.Root(platform::RegistryRoot::CurrentUser), L"Kept", REG_DWORD,
                       {1, 0, 0, 0});
        ASSERT_TRUE(store.Save());
    }
    const std::vector<std::uint8_t> before = TempFolder::Read(File());
    RegistryStore store(File());
    store.Load();
    platform::RegistryKey& many =
        store.Create(store.Root(platform::RegistryRoot::CurrentUser), {L"Many"});
    // Each new value raises the entry count, and the count serves as the next name, so no name
    // repeats. A repeated name would only replace a value, the count would stand still and the
    // loop would not end. It stops with one entry more than is allowed.
    while (store.EntryCount() <= platform::kMaxRegistryEntries) {
        store.SetValue(many, std::to_wstring(store.EntryCount()), REG_BINARY, {});
    }
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(TempFolder::Read(File()), before);

    // Written past Save, which has just refused this content, to get a file on disk that is sound
    // line by line and too large only as a whole.
    m_folder.Write("registry.reg", platform::FormatRegFile(store.KeptRoots()));
    RegistryStore next(File());
    EXPECT_EQ(next.Load(), RegistryStore::LoadResult::SetAside);
    // What was read before the limit was hit is dropped again, so the program does not start with
    // half of its settings.
    EXPECT_EQ(next.EntryCount(), 0u);
    EXPECT_TRUE(next.Root(platform::RegistryRoot::CurrentUser).SubKeys().empty());
    ASSERT_EQ(next.LoadNotes().size(), 1u);
    EXPECT_NE(next.LoadNotes()[0].find("holds more than " +
                                       std::to_string(platform::kMaxRegistryEntries) +
                                       " keys and values) and was set aside as"),
              std::string::npos)
        << next.LoadNotes()[0];
}

// A FIFO at the settings path held every start in its open until someone wrote to it. The
// load must come back at once (the child is ended by an alarm otherwise), keep the FIFO and
// say why.
TEST_F(RegistryStoreTest, AFifoAtTheSettingsPathIsLeftAloneWithoutWaiting) {
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    // A failed EXPECT in the child would not reach this process, so the findings travel as the
    // exit code. Zero requires all three: the load says unreadable, the single note gives the
    // reason, and the save is refused. If the alarm ends the child, it has no exit code and the
    // check fails.
    EXPECT_EXIT(
        {
            ::alarm(20);
            RegistryStore store(File());
            const bool unreadable = store.Load() == RegistryStore::LoadResult::Unreadable;
            const bool said =
                store.LoadNotes().size() == 1 &&
                store.LoadNotes()[0].find("is not a regular file; the program "
                                          "starts with the default layout") != std::string::npos;
            store.SetValue(store.Root(platform::RegistryRoot::CurrentUser), L"V", REG_DWORD,
                           {1, 0, 0, 0});
            ::_exit(unreadable && said && !store.Save() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // lstat looks at the path itself. A save that had gone through would have put a regular file
    // in place of the FIFO.
    struct stat info {};
    ASSERT_EQ(::lstat(File().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(RegistryStoreTest, UnreadableFileIsLeftAloneAndNeverOverwritten) {
    // A directory cannot be read as a file even by root, whereas removed permission bits would not
    // stop root.
    std::filesystem::create_directory(File());
    RegistryStore store(File());
    EXPECT_EQ(store.Load(), RegistryStore::LoadResult::Unreadable);
    store.SetValue(store.Root(platform::RegistryRoot::CurrentUser), L"Value", REG_DWORD,
                   {1, 0, 0, 0});
    EXPECT_FALSE(store.Save());
    // A refused save must not clear the flag, as the change exists in memory only.
    EXPECT_TRUE(store.IsModified());
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(RegistryStoreTest, SaveCreatesTheFolder) {
    // Two levels of folders are missing here, so creating just the last one would not be enough.
    const std::filesystem::path nested = m_folder.Path() / "config" / "pellmark";
    platform::ResetRegistry(nested);
    RegCloseKey(Create(HKEY_CURRENT_USER, L"Software"));
    ASSERT_TRUE(platform::FlushRegistry());
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "registry.reg"));
}

TEST(RegistryFolder, ComesFromTheEnvironment) {
    struct Case {
        const char* configDir;
        const char* xdgConfigHome;
        const char* home;
        const char* expected;
    };
    // The program's own variable wins and is used as it stands; the other two get a subfolder
    // appended. An empty variable counts as unset, and a relative XDG_CONFIG_HOME is passed over
    // in favour of HOME.
    const Case cases[] = {
        {"/tmp/explicit", "/xdg", "/home/u", "/tmp/explicit"},
        {nullptr, "/xdg", "/home/u", "/xdg/pellmark"},
        {"", "/xdg", "/home/u", "/xdg/pellmark"},
        {nullptr, "relative/path", "/home/u", "/home/u/.config/pellmark"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/pellmark"},
    };
    for (const Case& c : cases) {
        // A null pointer removes the variable while "" sets it to an empty text, two cases the
        // table keeps apart. The 1 makes setenv replace what the previous case left.
        auto set = [](const char* name, const char* value) {
            value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
        };
        set("PELLMARK_CONFIG_DIR", c.configDir);
        set("XDG_CONFIG_HOME", c.xdgConfigHome);
        set("HOME", c.home);
        EXPECT_EQ(platform::RegistryFolderFromEnvironment(), std::filesystem::path(c.expected));
    }
}

} // namespace

namespace {

TEST(RegistryStoreDepth, TreesOfAnyDepthAreMeasuredDeletedAndFreedWithoutRecursion) {
    // Deeper than the registry allows, which only the store's own calls can make: the walks
    // must not lean on the call stack (100,000 levels overflowed it when the store was saved).
    RegistryStore store{std::filesystem::path()};
    platform::RegistryKey& user = store.Root(platform::RegistryRoot::CurrentUser);
    // The k at level n repeats a path of about 2n characters, so the file for this tree would take
    // some 20 GB. Its size has to be worked out without building the text.
    const std::vector<std::wstring> names(100000, L"k");
    platform::RegistryKey& deepest = store.Create(user, names);
    // Deleting the tree frees the key, which leaves the reference unusable. The serial number is
    // kept so that the key can still be asked for afterwards.
    const std::uint64_t serial = deepest.Serial();
    EXPECT_GT(platform::FormattedRegFileSize(store.KeptRoots(), platform::kMaxRegistryFileBytes),
              platform::kMaxRegistryFileBytes);
    EXPECT_FALSE(store.StaysLoadableWith({}));
    store.DeleteTree(*user.SubKeys().front());
    EXPECT_EQ(store.FindBySerial(serial), nullptr);
    // Builds the tree once more so that the store's destructor also has 100,000 levels to free
    // when the test ends.
    store.Create(user, names);
}

TEST(RegistryStoreDepth, FormattedSizeIsTheSizeOfTheFile) {
    RegistryStore store{std::filesystem::path()};
    platform::RegistryKey& user = store.Root(platform::RegistryRoot::CurrentUser);
    // The emoji takes two UTF-16 units but may be a single wchar_t, so a size counted in wchar_t
    // would come out two bytes short.
    store.SetValue(store.Create(user, {L"A", L"B\u00e9\U0001F600"}), L"n", REG_BINARY,
                   std::vector<std::uint8_t>(100, 1));
    store.Create(store.Root(platform::RegistryRoot::ClassesRoot), {L".pmk"});
    const auto bytes = platform::FormatRegFile(store.KeptRoots());
    // The limit of 1 MiB lies far above this small file, so it plays no part in the result.
    EXPECT_EQ(platform::FormattedRegFileSize(store.KeptRoots(), 1 << 20), bytes.size());
}

TEST_F(RegistryStoreTest, ProgramCannotGoBeyondTheRegistryLimits) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software");
    // Software is level 1 and this first k level 2. The loop appends 510 more, which puts the last
    // key at level 512, exactly the limit.
    std::wstring path = L"k";
    for (int level = 2; level < 512; ++level) {
        path += L"\\k";
    }
    HKEY deep = nullptr;
    EXPECT_EQ(RegCreateKeyW(key, path.c_str(), &deep), ERROR_SUCCESS);
    HKEY deeper = nullptr;
    // These would be levels 513 and 514. The call must fail, so there is no key to close.
    EXPECT_EQ(RegCreateKeyW(deep, L"one\\too", &deeper), ERROR_INVALID_PARAMETER);
    // One byte over the largest value allowed; the name below is likewise one character too long.
    const std::vector<std::uint8_t> big(platform::RegistryKey::kMaxValueSize + 1);
    EXPECT_EQ(
        RegSetValueExW(deep, L"big", 0, REG_BINARY, big.data(), static_cast<DWORD>(big.size())),
        ERROR_INVALID_PARAMETER);
    const std::wstring longName(platform::RegistryKey::kMaxValueNameLength + 1, L'n');
    const DWORD one = 1;
    EXPECT_EQ(RegSetValueExW(deep, longName.c_str(), 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&one), sizeof one),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(deep);
    RegCloseKey(key);
    // What the program could make, the next start reads.
    ASSERT_TRUE(platform::FlushRegistry());
    // Reads the file with a fresh store. Had the key at the limit been one the loader refuses, the
    // program could have written settings that it loses at the next start.
    RegistryStore next(File());
    EXPECT_EQ(next.Load(), RegistryStore::LoadResult::Loaded);
}

} // namespace
