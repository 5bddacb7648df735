// The registry object: read-only refusals, paths, the recursive delete, strings as stored by
// others, binary values made by archives and damaged values.

#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMRegistrySP.h"

#include "RegistryFixture.h"

#include "platform/base/Archive.h"

#include <functional>
#include <vector>

// Archived objects of two related classes (outside the unnamed namespace, where their archive
// operators would go unused).
class StoredNote : public CObject {
    // Gives the class the run-time information and the factory that an archive needs to create an
    // object from a stored class name.
    DECLARE_SERIAL(StoredNote)
public:
    int value = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << value;
        } else {
            ar >> value;
        }
    }
};
IMPLEMENT_SERIAL(StoredNote, CObject, 1)

class OtherNote : public StoredNote {
    // Inherits the data and Serialize unchanged, so on reading, the class name is what tells the
    // two kinds apart.
    DECLARE_SERIAL(OtherNote)
};
IMPLEMENT_SERIAL(OtherNote, StoredNote, 1)

namespace {

// Relative to HKEY_CURRENT_USER and without a trailing backslash; tests that need one, or a
// sub-key, append it.
constexpr wchar_t kPath[] = L"SOFTWARE\\Varnholt\\Pellmark\\Settings\\Test";

class RegistryTest : public RegistryFixture {
protected:
    // Stores raw bytes of any type, as another program might have left them.
    static void StoreRaw(const wchar_t* name, DWORD type, const std::vector<BYTE>& bytes) {
        // Goes straight to the system calls, past the class under test, so that types and lengths
        // it would not write itself can be stored. The key is opened if it exists, so repeated
        // calls collect their values in one key.
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, kPath, &key), 0);
        ASSERT_EQ(
            RegSetValueExW(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())), 0);
        RegCloseKey(key);
    }
    // Adds no terminator. A caller who wants one counts it into the string, as with the length 4
    // given for "abc".
    static std::vector<BYTE> WideBytes(const std::wstring& text) {
        const auto* begin = reinterpret_cast<const BYTE*>(text.data());
        return {begin, begin + text.size() * sizeof(wchar_t)};
    }
};

TEST_F(RegistryTest, ReadOnlyObjectRefusesEveryChange) {
    {
        // The value is written by a separate object, because the one under test can change
        // nothing, not even to prepare its own key.
        CRXKMRegistry writable;
        ASSERT_TRUE(writable.CreateKey(kPath));
        ASSERT_TRUE(writable.Write(L"Kept", 7));
    }
    CRXKMRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kPath));
    CByteArray bytes;
    bytes.Add(1);
    CStringList list;
    const BYTE raw[2] = {1, 2};
    // One row for each way of changing the registry, so a refusal missing from a single overload
    // is reported by its label. The lambdas hold references to the locals above and run while
    // those still exist.
    const std::vector<std::pair<const char*, std::function<BOOL()>>> changes = {
        {"CreateKey", [&] { return reg.CreateKey(L"Child"); }},
        {"DeleteKey", [&] { return reg.DeleteKey(kPath); }},
        {"DeleteValue", [&] { return reg.DeleteValue(L"Kept"); }},
        {"int", [&] { return reg.Write(L"Kept", 1); }},
        {"DWORD", [&] { return reg.Write(L"Kept", DWORD{1}); }},
        {"string", [&] { return reg.Write(L"Kept", L"text"); }},
        {"bytes", [&] { return reg.Write(L"Kept", raw, 2); }},
        {"rect", [&] { return reg.Write(L"Kept", CRect(1, 2, 3, 4)); }},
        {"point", [&] { return reg.Write(L"Kept", CPoint(1, 2)); }},
        {"object", [&] { return reg.Write(L"Kept", static_cast<CObject&>(bytes)); }},
        {"byte array", [&] { return reg.Write(L"Kept", bytes); }},
        {"string list", [&] { return reg.Write(L"Kept", list); }},
    };
    for (const auto& [what, change] : changes) {
        EXPECT_FALSE(change()) << what;
    }
    // The refused writes carried other data, so reading 7 shows that none of them got through
    // before the FALSE was returned.
    int kept = 0;
    EXPECT_TRUE(reg.Read(L"Kept", kept));
    EXPECT_EQ(kept, 7);
    EXPECT_FALSE(reg.KeyExists(L"Child"));
}

TEST_F(RegistryTest, TrailingBackslashNamesTheSameKey) {
    CRXKMRegistry writer;
    ASSERT_TRUE(writer.CreateKey(CString(kPath) + L"\\"));
    ASSERT_TRUE(writer.Write(L"Value", 5));

    CRXKMRegistry reader(FALSE, TRUE);
    EXPECT_TRUE(reader.KeyExists(kPath));
    EXPECT_TRUE(reader.KeyExists(CString(kPath) + L"\\"));
    // The value was written through the path with the backslash, and the plain path is found too,
    // so both spellings lead to one key.
    ASSERT_TRUE(reader.Open(CString(kPath) + L"\\"));
    int value = 0;
    EXPECT_TRUE(reader.Read(L"Value", value));
    EXPECT_EQ(value, 5);
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeTree) {
    CRXKMRegistry reg;
    // Creates the levels A and B on the way to C, which gives the delete a tree three levels deep
    // beside the single key D.
    ASSERT_TRUE(reg.CreateKey(CString(kPath) + L"\\A\\B\\C"));
    reg.Close();
    CRXKMRegistry other;
    ASSERT_TRUE(other.CreateKey(CString(kPath) + L"\\D"));
    ASSERT_TRUE(other.Write(L"x", 1));

    CRXKMRegistry deleter;
    EXPECT_TRUE(deleter.DeleteKey(CString(kPath) + L"\\"));
    EXPECT_FALSE(CRXKMRegistry(FALSE, TRUE).KeyExists(kPath));
    // The delete ends at the named key: its parent, which came into being along with it, must
    // remain.
    EXPECT_TRUE(CRXKMRegistry(FALSE, TRUE).KeyExists(L"SOFTWARE\\Varnholt\\Pellmark\\Settings"));
}

// A sub-key that cannot be deleted keeps its parent, and the answer is FALSE.
class StubbornRegistry : public CRXKMRegistry {
public:
    // The recursive delete in the base class comes back through this virtual method for the
    // sub-keys, which is how the override can refuse one in the middle of the tree.
    BOOL DeleteKey(LPCWSTR lpszPath, BOOL bAdmin) override {
        // The backslash is part of the comparison, so it matches a last component that is exactly
        // B. A path ending in B\Inner does not match and goes to the base class.
        if (CString(lpszPath).Right(2) == L"\\B") {
            return FALSE;
        }
        return CRXKMRegistry::DeleteKey(lpszPath, bAdmin);
    }
};

TEST_F(RegistryTest, DeleteKeyStopsAtASubKeyThatCannotGo) {
    CRXKMRegistry reg;
    ASSERT_TRUE(reg.CreateKey(CString(kPath) + L"\\A"));
    reg.Close();
    CRXKMRegistry second;
    ASSERT_TRUE(second.CreateKey(CString(kPath) + L"\\B\\Inner"));

    StubbornRegistry stubborn;
    // The override declares no default for its second parameter, so both arguments have to be
    // given here.
    EXPECT_FALSE(stubborn.DeleteKey(kPath, FALSE));
    CRXKMRegistry check(FALSE, TRUE);
    EXPECT_TRUE(check.KeyExists(kPath));
    // A was deleted before B refused, and it is not put back: a failed delete can leave part of
    // the tree gone.
    EXPECT_FALSE(check.KeyExists(CString(kPath) + L"\\A"));
    // B is refused before the delete descends into it, so the key inside survives as well.
    EXPECT_TRUE(check.KeyExists(CString(kPath) + L"\\B\\Inner"));
}

TEST_F(RegistryTest, StringsAsOthersStoreThem) {
    StoreRaw(L"Empty", REG_SZ, {});
    StoreRaw(L"Terminated", REG_SZ, WideBytes(std::wstring(L"abc", 4)));
    StoreRaw(L"Unterminated", REG_SZ, WideBytes(L"abc"));
    StoreRaw(L"OddSize", REG_SZ, {'a', 0, 0, 0, 'b', 0});
    StoreRaw(L"Number", REG_DWORD, {1, 0, 0, 0});

    CRXKMRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kPath));
    struct Case {
        const wchar_t* name;
        BOOL read;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"Empty", TRUE, L""},    {L"Terminated", TRUE, L"abc"}, {L"Unterminated", TRUE, L"abc"},
        {L"OddSize", TRUE, L"a"}, {L"Missing", FALSE, L""},      {L"Number", FALSE, L""},
    };
    for (const Case& c : cases) {
        // The text starts out filled to show that a failed read empties it: the missing value and
        // the number both return FALSE and leave an empty string, not the old text.
        CString text = L"before";
        EXPECT_EQ(reg.Read(c.name, text), c.read) << CString(c.name).Str().size();
        EXPECT_EQ(text.Str(), std::wstring(c.text)) << text.GetLength();
    }
}

TEST_F(RegistryTest, RectangleAndPointPairBytes) {
    CRXKMRegistry reg;
    ASSERT_TRUE(reg.CreateKey(kPath));
    // The numbers make sign and byte order visible: -1 is four bytes of FF, 300 is 44 + 256 and so
    // 44, 1, and 70000 is hexadecimal 11170, stored as 70, 11, 1, 0.
    ASSERT_TRUE(reg.Write(L"Rect", CRect(-1, 2, 300, 70000)));
    ASSERT_TRUE(reg.Write(L"Point", CPoint(-5, 9)));
    EXPECT_EQ(reg.GetLastValueType(), 2u);

    BYTE* bytes = nullptr;
    UINT size = 0;
    ASSERT_TRUE(reg.Read(L"Rect", bytes, size));
    const std::vector<BYTE> rect(bytes, bytes + size);
    delete[] bytes;
    EXPECT_EQ(rect, (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 44, 1, 0, 0, 0x70, 0x11,
                                       1, 0}));
    // The array of the first read is already freed; this call puts a new one into the same
    // pointer, to be released in turn.
    ASSERT_TRUE(reg.Read(L"Point", bytes, size));
    // The point takes 22 bytes: a two-byte 5, then 20 bytes that begin with -5 and 9 as four-byte
    // numbers and are zero after that.
    const std::vector<BYTE> point(bytes, bytes + size);
    delete[] bytes;
    EXPECT_EQ(point, (std::vector<BYTE>{5, 0, 0xFB, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0, 0,
                                        0, 0, 0,    0,    0,    0,    0, 0, 0, 0, 0}));

    CRect readRect;
    CPoint readPoint;
    EXPECT_TRUE(reg.Read(L"Rect", readRect));
    EXPECT_EQ(readRect, CRect(-1, 2, 300, 70000));
    EXPECT_TRUE(reg.Read(L"Point", readPoint));
    EXPECT_EQ(readPoint, CPoint(-5, 9));
}

TEST_F(RegistryTest, DamagedBinaryValuesChangeNothing) {
    // A word array claiming 1000 elements over 4 bytes, a rectangle cut short, an object of a
    // class nobody asked for, a point pair that is not binary.
    StoreRaw(L"Words", REG_BINARY, {0xE8, 0x03, 0, 0, 1, 0, 2, 0});
    // Six bytes, where a rectangle needs sixteen.
    StoreRaw(L"Rect", REG_BINARY, {1, 0, 0, 0, 2, 0});
    StoreRaw(L"Point", REG_DWORD, {1, 0, 0, 0});
    StoreRaw(L"Strings", REG_BINARY, {0xFF, 0xFF});
    // An object whose class nobody in this program knows.
    StoreRaw(L"Foreign", REG_BINARY, {0xFF, 0xFF, 1, 0, 5, 0, 'C', 'N', 'o', 'n', 'e'});
    {
        CRXKMRegistry writer;
        ASSERT_TRUE(writer.CreateKey(kPath));
        StoredNote note;
        note.value = 17;
        // The cast selects the overload for object pointers, which stores the class along with the
        // data so that the read can create the object.
        ASSERT_TRUE(writer.Write(L"Object", static_cast<const CObject*>(&note)));
    }
    CRXKMRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kPath));

    CWordArray words;
    words.Add(42);
    EXPECT_FALSE(reg.Read(L"Words", words));
    // Collections differ from the simple types here: the failed read leaves the array empty and
    // the 42 is lost, while the rectangle and the point below keep their old values.
    EXPECT_EQ(words.GetSize(), 0);

    CRect rect(1, 1, 2, 2);
    EXPECT_FALSE(reg.Read(L"Rect", rect));
    EXPECT_EQ(rect, CRect(1, 1, 2, 2));

    CPoint point(3, 4);
    EXPECT_FALSE(reg.Read(L"Point", point));
    EXPECT_EQ(point, CPoint(3, 4));

    CStringArray strings;
    EXPECT_FALSE(reg.Read(L"Strings", strings));

    CObject* object = nullptr;
    EXPECT_FALSE(reg.Read(L"Foreign", object));
    EXPECT_EQ(object, nullptr);
    // The stored object is of the base class, and a base object does not pass for the derived
    // class asked for. The pointer stays null, so nothing is left to free.
    EXPECT_FALSE(reg.Read(L"Object", object, RUNTIME_CLASS(OtherNote)));
    EXPECT_EQ(object, nullptr);
    // The same value reads well with the right class, so the refusal above came from the class and
    // not from the data. The new object belongs to the caller, who deletes it.
    ASSERT_TRUE(reg.Read(L"Object", object, RUNTIME_CLASS(StoredNote)));
    ASSERT_TRUE(object != nullptr && object->IsKindOf(RUNTIME_CLASS(StoredNote)));
    EXPECT_EQ(static_cast<StoredNote*>(object)->value, 17);
    delete object;
}

TEST_F(RegistryTest, CollectionsRoundTrip) {
    CRXKMRegistry reg;
    ASSERT_TRUE(reg.CreateKey(kPath));
    CWordArray words;
    words.Add(1);
    words.Add(0xFFFF);
    CStringList list;
    list.AddTail(CString(L"one"));
    list.AddTail(CString(L"\u00e9t\u00e9"));
    ASSERT_TRUE(reg.Write(L"Words", words));
    ASSERT_TRUE(reg.Write(L"List", list));

    CWordArray readWords;
    CStringList readList;
    // An entry from before the read must not survive it: two strings were stored, and a read that
    // appended would leave three.
    readList.AddTail(CString(L"stale"));
    ASSERT_TRUE(reg.Read(L"Words", readWords));
    ASSERT_TRUE(reg.Read(L"List", readList));
    ASSERT_EQ(readWords.GetSize(), 2);
    EXPECT_EQ(readWords[1], 0xFFFF);
    ASSERT_EQ(readList.GetCount(), 2);
    EXPECT_EQ(readList.GetTail(), CString(L"\u00e9t\u00e9"));

    CStringArray names;
    EXPECT_TRUE(reg.ReadValueNames(names));
    EXPECT_EQ(names.GetSize(), 2);
    CStringArray keys;
    // The key holds two values but no sub-keys, and having no names to list counts as FALSE.
    EXPECT_FALSE(reg.ReadKeyNames(keys));
}

TEST_F(RegistryTest, PathsOfTheApplication) {
    EXPECT_EQ(RXKMGetRegistryPath(L"RXKToolBars"),
              CString(L"SOFTWARE\\Varnholt\\Pellmark\\RXKToolBars\\"));
    // A path given by the caller comes back unchanged, with neither the application's names nor
    // the section added.
    EXPECT_EQ(RXKMGetRegistryPath(L"RXKToolBars", L"Given\\"), CString(L"Given\\"));
    std::free(const_cast<wchar_t*>(m_app.m_pszRegistryKey));
    // The string has just been freed, so the pointer is cleared before the next call looks at it.
    // Each name that is gone drops its level from the path, until SOFTWARE and the section are
    // left.
    m_app.m_pszRegistryKey = nullptr;
    EXPECT_EQ(RXKMGetRegistryPath(L"Section"), CString(L"SOFTWARE\\Pellmark\\Section\\"));
    std::free(const_cast<wchar_t*>(m_app.m_pszProfileName));
    m_app.m_pszProfileName = nullptr;
    EXPECT_EQ(RXKMGetRegistryPath(L"Section"), CString(L"SOFTWARE\\Section\\"));
}

TEST_F(RegistryTest, HolderMakesOneObjectWithTheModesOfItsFirstCall) {
    CRXKMRegistrySP holder;
    CRXKMRegistry& first = holder.Create(FALSE, TRUE);
    // The object exists already, so the modes of this call have no effect: it is still read-only,
    // and CreateKey below fails.
    CRXKMRegistry& second = holder.Create(FALSE, FALSE);
    EXPECT_EQ(&first, &second);
    EXPECT_FALSE(second.CreateKey(kPath));
    // CWordArray has run-time class information but is not a registry class, so the holder refuses
    // to create its objects from it.
    EXPECT_FALSE(CRXKMRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CWordArray)));
}

} // namespace
