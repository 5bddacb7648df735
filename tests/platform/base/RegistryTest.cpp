/*
 * Runs the registry functions against a store kept in a temporary folder, calling them by their
 * Win32 names and checking result codes, sizes, ordering and access rights. The fixture points the
 * store at its folder before a test and resets it without a path afterwards, so tests share no
 * keys. Static helpers create keys and set or read values, while the tests call the functions
 * directly where exact arguments matter. Several checks, such as looking up the first key by index
 * 0, depend on starting from an empty store.
 */
#include "platform/base/Registry.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Googletest builds a new fixture object for each test, so m_folder exists before SetUp uses its
// path and is destroyed only after TearDown has run.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetRegistry(m_folder.Path()); }
    // Resetting here, not in a destructor, detaches the store while the folder object is still
    // alive.
    void TearDown() override { platform::ResetRegistry(); }

    // The caller owns the returned handle and closes it. EXPECT is used because ASSERT cannot
    // appear in a function that returns a value; after a failed creation the test therefore goes
    // on with whatever key holds.
    static HKEY Create(HKEY parent, const wchar_t* path, REGSAM access = KEY_ALL_ACCESS) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }

    // The size is in bytes and includes the terminator: "abcdef" is passed as 7 * sizeof(wchar_t).
    // The result code goes back unchecked, so that tests can also use the helper where they expect
    // a refusal.
    static LONG SetString(HKEY key, const wchar_t* name, const std::wstring& text) {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

    // Returns the result code unchecked, since several tests call it to provoke an error.
    static LONG SetDword(HKEY key, const wchar_t* name, DWORD value) {
        return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof value);
    }

    // Works for texts of up to 255 characters; a longer one no longer fits with its terminator and
    // fails the first check. The capacity handed over is in bytes, not characters.
    static std::wstring QueryString(HKEY key, const wchar_t* name) {
        wchar_t buffer[256] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        EXPECT_EQ(
            RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        return buffer;
    }

    TempFolder m_folder;
};

TEST_F(RegistryTest, ValuesReadBackWithTheirTypeAndCallerSizes) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Varnholt\\Pellmark");
    // 19 plain characters and one above U+FFFF make 20, so the size expected below is 21 *
    // sizeof(wchar_t).
    const std::wstring text = L"Custom string pref \U0001F600";
    ASSERT_EQ(SetString(key, L"TemplFileName", text), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, L"UsingTempl", 77), ERROR_SUCCESS);
    // Zero bytes in the middle would cut the data short if it were handled as text.
    const BYTE blob[] = {1, 0, 0, 0, 0xFF, 0x7F};
    ASSERT_EQ(RegSetValueExW(key, L"Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);

    // String sizes count wchar_t bytes with the terminator, the character above U+FFFF once.
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExW(key, L"TemplFileName", nullptr, &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, (text.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(QueryString(key, L"TemplFileName"), text);

    DWORD number = 0;
    // The size is both input and output: it still holds the string's byte count here and must be
    // set to the new buffer's capacity before the next query.
    size = sizeof number;
    ASSERT_EQ(RegQueryValueExW(key, L"UsingTempl", nullptr, &type, reinterpret_cast<BYTE*>(&number),
                               &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 77u);

    BYTE read[16] = {};
    size = sizeof read;
    ASSERT_EQ(RegQueryValueExW(key, L"Blob", nullptr, &type, read, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    // The capacity of 16 has to come back as the stored 6 bytes. It is asserted before the
    // comparison, which covers exactly that many.
    ASSERT_EQ(size, sizeof blob);
    EXPECT_EQ(std::memcmp(read, blob, sizeof blob), 0);
    RegCloseKey(key);
}

TEST_F(RegistryTest, QuerySizingFollowsTheBufferRules) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Sizing");
    ASSERT_EQ(SetString(key, L"Name", L"abcdef"), ERROR_SUCCESS);
    // Six letters and the terminator.
    const DWORD needed = 7 * sizeof(wchar_t);

    // Three characters of room where seven are needed. The query fails, but still reports the type
    // and the full size, so a caller can allocate and try again.
    wchar_t small[3] = {L'x', L'x', L'x'};
    DWORD size = sizeof small;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, &type, reinterpret_cast<BYTE*>(small), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(type, REG_SZ);

    // Without a data buffer the call is a pure size query: it succeeds even though the size passed
    // in is 0.
    size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, needed);
    // With neither buffer nor size the call only tells whether the value exists.
    EXPECT_EQ(RegQueryValueExW(key, L"Name", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // A buffer without a size is refused, as its capacity would be unknown.
    EXPECT_EQ(
        RegQueryValueExW(key, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), nullptr),
        ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);

    // The default value has no name; a null name and an empty name are the same value.
    ASSERT_EQ(SetString(key, nullptr, L"default"), ERROR_SUCCESS);
    EXPECT_EQ(QueryString(key, L""), L"default");
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseButKeepTheirSpelling) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Software\\Varnholt");
    ASSERT_EQ(SetDword(key, L"Major", 6), ERROR_SUCCESS);
    // Overwrites the value set above instead of adding a second one. The first spelling stays and
    // the later number wins, which the enumeration below confirms with "Major" and 7.
    ASSERT_EQ(SetDword(key, L"MAJOR", 7), ERROR_SUCCESS);
    RegCloseKey(key);

    HKEY again = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\varnholt", 0, KEY_READ, &again),
              ERROR_SUCCESS);
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKeyW(again, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                               nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(values, 1u);
    wchar_t name[16];
    // Counted in characters with room for the terminator, unlike the data size, which is in bytes.
    DWORD nameLength = 16;
    DWORD number = 0;
    DWORD size = sizeof number;
    ASSERT_EQ(RegEnumValueW(again, 0, name, &nameLength, nullptr, nullptr,
                            reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, L"Major");
    EXPECT_EQ(number, 7u);
    RegCloseKey(again);

    wchar_t keyName[16];
    // The key was opened as "SOFTWARE" in between, but keeps the spelling it was created with.
    // Index 0 is right because it is the only key directly under this root.
    ASSERT_EQ(RegEnumKeyW(HKEY_CURRENT_USER, 0, keyName, 16), ERROR_SUCCESS);
    EXPECT_STREQ(keyName, L"Software");
    // Case folding reaches beyond ASCII.
    HKEY accented = Create(HKEY_CURRENT_USER, L"Software\\\u00e9t\u00e9");
    RegCloseKey(accented);
    // U+00C9 is the capital form of U+00E9, so both paths name one key.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\\u00c9T\u00c9", 0, KEY_READ, &again),
              ERROR_SUCCESS);
    RegCloseKey(again);
}

TEST_F(RegistryTest, MalformedPathsAreRefused) {
    // One character more than the longest name accepted, which the last case below covers with
    // 255.
    const std::wstring longName(256, L'k');
    struct Case {
        std::wstring path;
        LONG expected;
    };
    // Misplaced backslashes give a bad path name, whereas an overlong name or a control character
    // gives an invalid parameter. A single backslash at the end is allowed.
    const Case cases[] = {
        {L"\\Leading", ERROR_BAD_PATHNAME},
        {L"Double\\\\Slash", ERROR_BAD_PATHNAME},
        {L"\\", ERROR_BAD_PATHNAME},
        {longName, ERROR_INVALID_PARAMETER},
        {L"Line\nBreak", ERROR_INVALID_PARAMETER},
        {L"Trailing\\", ERROR_SUCCESS},
        {std::wstring(255, L'k'), ERROR_SUCCESS},
    };
    // The path length is printed on failure, which tells the two long names apart without printing
    // them.
    for (const Case& c : cases) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, c.path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  c.expected)
            << c.path.size();
        // The handle starts as null in each round, so a refused path leaves nothing to close.
        if (key != nullptr) {
            RegCloseKey(key);
        }
    }
    // A trailing backslash names the same key as the path without it.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Trailing", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EnumerationOrdersKeysByNameAndValuesBySetting) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Enum");
    // Created out of order on purpose. Sorting by character code would put "C" (0x43) before "a"
    // (0x61); the expected order a, b, C only comes from comparing without case.
    for (const wchar_t* name : {L"b", L"C", L"a", L"Longer name"}) {
        RegCloseKey(Create(key, name));
    }
    const wchar_t* expectedKeys[] = {L"a", L"b", L"C", L"Longer name"};
    for (DWORD i = 0; i < 4; ++i) {
        wchar_t name[32];
        // Goes in as the capacity and comes out as the length without the terminator, 11 for
        // "Longer name", so it is set afresh for each call.
        DWORD length = 32;
        ASSERT_EQ(RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_STREQ(name, expectedKeys[i]);
        EXPECT_EQ(length, std::wcslen(expectedKeys[i]));
    }
    wchar_t name[32];
    DWORD length = 32;
    // Four keys have the indexes 0 to 3, so 4 is the first one past the end. Callers can loop
    // until this code appears.
    EXPECT_EQ(RegEnumKeyExW(key, 4, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    // "Longer name" needs 12 characters with its terminator.
    EXPECT_EQ(RegEnumKeyW(key, 3, name, 11), ERROR_MORE_DATA);
    EXPECT_EQ(RegEnumKeyW(key, 3, name, 12), ERROR_SUCCESS);

    // Set in reverse alphabetical order, so a sorted enumeration would fail the check below:
    // values come back in the order they were first set.
    for (const wchar_t* value : {L"z", L"y", L"x"}) {
        ASSERT_EQ(SetString(key, value, value), ERROR_SUCCESS);
    }
    const wchar_t* expectedValues[] = {L"z", L"y", L"x"};
    for (DWORD i = 0; i < 3; ++i) {
        // The previous call left the name's length of 1 here, which would be too small as a
        // capacity for the next name.
        length = 32;
        DWORD size = 0;
        DWORD type = 0;
        ASSERT_EQ(RegEnumValueW(key, i, name, &length, nullptr, &type, nullptr, &size),
                  ERROR_SUCCESS);
        EXPECT_STREQ(name, expectedValues[i]);
        EXPECT_EQ(type, REG_SZ);
        // One character and its terminator.
        EXPECT_EQ(size, 2 * sizeof(wchar_t));
    }
    // A capacity of 1 has no room for "z" and its terminator.
    length = 1;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    length = 32;
    EXPECT_EQ(RegEnumValueW(key, 3, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    // The name fits this time and only the data does not. The call still reports the size needed,
    // as RegQueryValueExW does.
    BYTE tiny[1];
    DWORD size = sizeof tiny;
    length = 32;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, tiny, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 2 * sizeof(wchar_t));
    RegCloseKey(key);
}

TEST_F(RegistryTest, QueryInfoKeyReportsCountsAndLongestEntries) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Info");
    RegCloseKey(Create(key, L"abc"));
    RegCloseKey(Create(key, L"abcdefg"));
    ASSERT_EQ(SetString(key, L"Name", L"0123456789"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, L"LongerValueName", 1), ERROR_SUCCESS);
    // The class length starts at 9 so that the 0 expected later proves that the call wrote it.
    DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0, classLength = 9;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, &classLength, nullptr, &subKeys, &maxSubKey, nullptr,
                               &values, &maxValueName, &maxValue, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 2u);
    // Name lengths leave out the terminator: 7 for "abcdefg" and 15 for "LongerValueName". A
    // caller sizing a name buffer from them has to add one.
    EXPECT_EQ(maxSubKey, 7u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(maxValueName, 15u);
    // The longest data is counted in bytes and does include the terminator: ten digits and one
    // more character, which outweighs the four bytes of the DWORD.
    EXPECT_EQ(maxValue, 11 * sizeof(wchar_t));
    EXPECT_EQ(classLength, 0u);
    RegCloseKey(key);
}

// Builds Settings\Child\Grandchild and removes it from the bottom up, because a key that still has
// sub-keys cannot be deleted. The handle to Child stays open throughout to show what happens to
// it.
TEST_F(RegistryTest, DeletingKeysOneLevelAtATime) {
    HKEY parent = Create(HKEY_CURRENT_USER, L"Settings");
    HKEY child = Create(parent, L"Child");
    RegCloseKey(Create(child, L"Grandchild"));

    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Settings"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(parent, L"Child"), ERROR_ACCESS_DENIED);
    // A path of several levels removes only its last key; Child is still there and can be deleted
    // two lines later.
    EXPECT_EQ(RegDeleteKeyW(parent, L"Child\\Grandchild"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(parent, L"Child\\Grandchild"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(parent, L"child"), ERROR_SUCCESS);

    // The handle of a deleted key stays open but reaches nothing, not even a key of the same
    // name created afterwards.
    EXPECT_EQ(SetDword(child, L"Late", 1), ERROR_KEY_DELETED);
    RegCloseKey(Create(parent, L"Child"));
    EXPECT_EQ(RegQueryValueExW(child, L"Late", nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);
    // Closing still succeeds, so code holding such a handle can clean up as usual.
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    // An empty path is denied, while a null one counts as a wrong argument.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(parent);
}

TEST_F(RegistryTest, DeletingValues) {
    HKEY key = Create(HKEY_CURRENT_USER, L"Values");
    ASSERT_EQ(SetDword(key, L"One", 1), ERROR_SUCCESS);
    // Deletes the value under another spelling; the second attempt shows that it is gone.
    EXPECT_EQ(RegDeleteValueW(key, L"ONE"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, L"One"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, LocalMachineIsEmptyAndReadOnly) {
    HKEY key = nullptr;
    // The same missing key gives two different errors. Asking only to read reports that it does
    // not exist, but asking for write access is denied before existence matters.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_ALL_ACCESS, &key),
              ERROR_ACCESS_DENIED);
    // Read access is all that is requested, yet creation is still refused.
    EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, nullptr, 0, KEY_READ, nullptr,
                              &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, L"Software", &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, L"Value", 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValueW(HKEY_LOCAL_MACHINE, L"Key", REG_SZ, L"x", 0), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(HKEY_LOCAL_MACHINE, L"Value"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software"), ERROR_ACCESS_DENIED);
    // Reading is permitted here, so the answer is "not found" and not "denied".
    EXPECT_EQ(RegQueryValueExW(HKEY_LOCAL_MACHINE, L"Value", nullptr, nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);
    wchar_t name[8];
    EXPECT_EQ(RegEnumKeyW(HKEY_LOCAL_MACHINE, 0, name, 8), ERROR_NO_MORE_ITEMS);
    // Opening the root itself for reading hands back the root.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(key, HKEY_LOCAL_MACHINE);
}

TEST_F(RegistryTest, AccessRightsOfAHandleAreEnforced) {
    // Created with full access and closed at once. Rights belong to the handle, not to the key, so
    // each later open chooses its own.
    RegCloseKey(Create(HKEY_CURRENT_USER, L"Rights"));
    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Rights", 0,
                            KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY, &readOnly),
              ERROR_SUCCESS);
    EXPECT_EQ(SetDword(readOnly, L"Value", 1), ERROR_ACCESS_DENIED);
    // The value does not exist, so this code also shows that rights are checked before the
    // look-up.
    EXPECT_EQ(RegDeleteValueW(readOnly, L"Value"), ERROR_ACCESS_DENIED);
    HKEY child = nullptr;
    // Full access requested for the child does not help; the parent handle must itself allow
    // creating sub-keys.
    EXPECT_EQ(RegCreateKeyExW(readOnly, L"Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child,
                              nullptr),
              ERROR_ACCESS_DENIED);
    RegCloseKey(readOnly);

    HKEY writeOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Rights", 0, KEY_SET_VALUE, &writeOnly),
              ERROR_SUCCESS);
    EXPECT_EQ(SetDword(writeOnly, L"Value", 1), ERROR_SUCCESS);
    // The value was written just above, so the refusal comes from the missing read right alone.
    EXPECT_EQ(RegQueryValueExW(writeOnly, L"Value", nullptr, nullptr, nullptr, nullptr),
              ERROR_ACCESS_DENIED);
    wchar_t name[8];
    EXPECT_EQ(RegEnumKeyW(writeOnly, 0, name, 8), ERROR_ACCESS_DENIED);
    RegCloseKey(writeOnly);
}

TEST_F(RegistryTest, HandlesAreClosedOnceAndNeverReused) {
    HKEY first = Create(HKEY_CURRENT_USER, L"Handles");
    EXPECT_EQ(RegCloseKey(first), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(first), ERROR_INVALID_HANDLE);
    HKEY second = Create(HKEY_CURRENT_USER, L"Handles");
    // The first handle is already closed when the second one is made. Giving out a new number
    // keeps an outdated copy from reaching the wrong key, as the next line checks.
    EXPECT_NE(second, first);
    EXPECT_EQ(SetDword(first, L"Value", 1), ERROR_INVALID_HANDLE);
    // Closing a predefined root succeeds, whereas a null handle is an error.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
    RegCloseKey(second);
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNew) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    // Neither level exists yet: one call creates the whole path.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L".PMK\\ShellNew", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // The path in lower case finds the key just made, so nothing new is created.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L".pmk\\shellnew", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    // Opening does not create anything, even though the parent key exists.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".PMK\\Missing", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, OldStyleCallsSetDefaultValuesAndKeepTheHandle) {
    // The size argument is ignored: the whole string with its terminator is stored.
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, L"Pellmark.Document\\DefaultIcon", REG_SZ,
                           L"/opt/pellmark,1", 2),
              ERROR_SUCCESS);
    // RegSetValueW has created both levels of the path itself, so they can be opened here.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_CLASSES_ROOT, L"Pellmark.Document\\DefaultIcon", &key),
              ERROR_SUCCESS);
    // All 15 characters come back although 2 was passed as the size. A null name reads the key's
    // default value.
    EXPECT_EQ(QueryString(key, nullptr), L"/opt/pellmark,1");
    // This older call stores strings only and rejects other types.
    EXPECT_EQ(RegSetValueW(key, nullptr, REG_DWORD, L"x", 0), ERROR_INVALID_PARAMETER);

    // An empty or null path hands back the very handle passed in, not a second one, so a single
    // RegCloseKey is enough.
    HKEY same = nullptr;
    EXPECT_EQ(RegOpenKeyW(key, L"", &same), ERROR_SUCCESS);
    EXPECT_EQ(same, key);
    EXPECT_EQ(RegCreateKeyW(key, nullptr, &same), ERROR_SUCCESS);
    EXPECT_EQ(same, key);
    RegCloseKey(key);
}

} // namespace
