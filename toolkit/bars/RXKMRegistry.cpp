/*
 * Keeps one current registry key and stores typed values under it. Open and CreateKey start from
 * the current key and replace it on success, so their paths are relative and a second Open
 * descends from the first. Numbers and strings go straight to the registry, while rectangles, word
 * arrays and serialisable objects pass through WriteArchived and ReadArchived, which convert to
 * and from one binary block and rely on the raw byte overloads. The mode flags choose the root and
 * the access rights. Close leaves no key at all, so SetModes must supply a root before values or
 * relative paths work again.
 */
#include "toolkit/bars/RXKMRegistry.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// Creation through the runtime class uses the default constructor, which gives the current user's
// root with writing allowed; SetModes then applies the modes really wanted.
IMPLEMENT_DYNCREATE(CRXKMRegistry, CObject)

namespace {

constexpr DWORD kNameBufferLength = 2048;
constexpr int kArchiveBuffer = 4096;
constexpr UINT kMemFileGrowth = 1024;
// A point pair is stored as a five-element double-word array: its count word and elements.
constexpr int kPointPairElements = 5;
// Two bytes of count and five elements of four bytes make 2 + 5 * 4 = 22, the buffer size the
// point reader offers.
constexpr DWORD kPointPairBytes = sizeof(WORD) + kPointPairElements * sizeof(DWORD);
// The value type a point pair reports in the last-value fields, whatever type it is stored as.
constexpr DWORD kPointPairType = 2;

// The registry takes paths without a trailing backslash; callers often build them with one.
CString WithoutTrailingBackslash(LPCWSTR lpszPath) {
    // Just one backslash is removed: "A\B\" becomes "A\B". A null path becomes an empty one.
    CString path(lpszPath ? lpszPath : L"");
    if (!path.IsEmpty() && path[path.GetLength() - 1] == L'\\') {
        path = path.Left(path.GetLength() - 1);
    }
    return path;
}

// Appends the names an enumeration gives, from index 0 until it fails; how many it appended.
int AppendNames(CStringArray& names,
                const std::function<LONG(DWORD, wchar_t*, DWORD*)>& enumerate) {
    std::vector<wchar_t> name(kNameBufferLength);
    for (DWORD index = 0;; ++index) {
        // The enumeration overwrites length with the length of the name it found, without the
        // terminating zero, so the full buffer size in characters must be set again for each name.
        DWORD length = kNameBufferLength;
        if (enumerate(index, name.data(), &length) != 0) {
            // The failing index equals the number of names added: a failure at index 3 means that
            // names 0 to 2 were appended.
            return static_cast<int>(index);
        }
        names.Add(CString(name.data(), static_cast<int>(length)));
    }
}

// The collection readers start from an empty collection, whatever the value holds.
template <class Collection>
BOOL EmptyAndRead(CRXKMRegistry& reg, LPCWSTR lpszValueName, Collection& collection) {
    collection.RemoveAll();
    // The cast selects the CObject overload, which runs the collection's own Serialize. Without it
    // the call would resolve to the collection overload that called this template and recurse
    // without end.
    return reg.Read(lpszValueName, static_cast<CObject&>(collection));
}

} // namespace

// The root is chosen from the parameter rather than with Root(), because m_hKey is declared, and
// so initialised, before the m_bAdmin that Root() reads.
CRXKMRegistry::CRXKMRegistry(BOOL bAdmin, BOOL bReadOnly)
    : m_hKey(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_bAdmin(bAdmin),
      m_bReadOnly(bReadOnly) {}

CRXKMRegistry::~CRXKMRegistry() {
    Close();
}

// Drops whatever key was open and starts again at a root. Close has to run before m_hKey is
// overwritten or the handle would leak, and m_bAdmin has to be set before Root() reads it.
void CRXKMRegistry::SetModes(BOOL bAdmin, BOOL bReadOnly) {
    Close();
    m_bReadOnly = bReadOnly;
    m_bAdmin = bAdmin;
    m_hKey = Root();
}

void CRXKMRegistry::Record(LONG result, DWORD type, DWORD size) {
    m_lLastError = result;
    m_dwLastType = type;
    m_dwLastSize = size;
}

// Read-only mode asks for no write rights, so it can also open keys that the account may read but
// not change.
REGSAM CRXKMRegistry::OpenAccess() const {
    return m_bReadOnly ? (KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) : KEY_ALL_ACCESS;
}

// Names are appended to what the array already holds. A key without values answers FALSE, just as
// a failed query does.
BOOL CRXKMRegistry::ReadValueNames(CStringArray& names) {
    DWORD values = 0;
    if (RegQueryInfoKeyW(m_hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) != 0 ||
        values == 0) {
        return FALSE;
    }
    return AppendNames(names, [this](DWORD index, wchar_t* name, DWORD* length) {
               return RegEnumValueW(m_hKey, index, name, length, nullptr, nullptr, nullptr,
                                    nullptr);
           }) > 0;
}

// Tries the same access as Open, so a key that is present but cannot be opened in the current mode
// also answers FALSE. The path is relative to the current key, which stays current.
BOOL CRXKMRegistry::KeyExists(LPCWSTR lpszPath) {
    HKEY key = nullptr;
    const LONG result =
        RegOpenKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, OpenAccess(), &key);
    Record(result, 0, 0);
    if (result != 0) {
        return FALSE;
    }
    RegCloseKey(key);
    return TRUE;
}

BOOL CRXKMRegistry::ValueExists(LPCWSTR lpszValueName) {
    // With null type, data and size pointers the query tests just for presence and copies nothing.
    const LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, nullptr, nullptr, nullptr);
    Record(result, 0, 0);
    return result == 0;
}

// Opens the key if it is already there and otherwise creates it with any missing levels above it.
// The disposition is not passed on, so callers cannot tell the two cases apart.
BOOL CRXKMRegistry::CreateKey(LPCWSTR lpszPath) {
    if (Refused()) {
        return FALSE;
    }
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG result =
        RegCreateKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition);
    return TakeKey(result, key);
}

BOOL CRXKMRegistry::TakeKey(LONG result, HKEY key) {
    Record(result, 0, 0);
    if (result != 0) {
        return FALSE;
    }
    // The new key was opened relative to the old one, so the old handle may be closed only now
    // that the result is known to be good.
    Close();
    m_hKey = key;
    return TRUE;
}

BOOL CRXKMRegistry::Open(LPCWSTR lpszPath) {
    // The path is kept exactly as given and before the attempt, so GetCurrentPath names the last
    // path asked for, even when opening it fails.
    m_strPath = lpszPath ? lpszPath : L"";
    HKEY key = nullptr;
    const LONG result =
        RegOpenKeyExW(m_hKey, WithoutTrailingBackslash(lpszPath), 0, OpenAccess(), &key);
    return TakeKey(result, key);
}

void CRXKMRegistry::Close() {
    // The roots are not opened by us and are never closed.
    if (m_hKey != nullptr && m_hKey != HKEY_CURRENT_USER && m_hKey != HKEY_LOCAL_MACHINE) {
        RegCloseKey(m_hKey);
    }
    // Null marks the handle as gone, so a further Close, such as the one in the destructor, does
    // not release it twice.
    m_hKey = nullptr;
}

BOOL CRXKMRegistry::DeleteValue(LPCWSTR lpszValueName) {
    if (Refused()) {
        return FALSE;
    }
    const LONG result = RegDeleteValueW(m_hKey, lpszValueName);
    Record(result, 0, 0);
    return result == 0;
}

// Takes a full path below the root that bAdmin selects and ignores the object's current key and
// admin mode. RegDeleteKeyW refuses a key that still has sub-keys, so the tree is removed from the
// leaves upwards.
BOOL CRXKMRegistry::DeleteKey(LPCWSTR lpszPath, BOOL bAdmin) {
    if (Refused()) {
        return FALSE;
    }
    const HKEY root = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const CString path = WithoutTrailingBackslash(lpszPath);
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_ALL_ACCESS, &key) != 0) {
        return FALSE;
    }
    // Sub-key 0 again and again: each pass deletes it with its whole subtree.
    for (;;) {
        DWORD subKeys = 0;
        DWORD longest = 0;
        if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr) != 0) {
            RegCloseKey(key);
            return FALSE;
        }
        if (subKeys == 0) {
            break;
        }
        // The reported longest length leaves out the terminating zero: a longest name of 8
        // characters needs a buffer of 9.
        std::vector<wchar_t> name(longest + 1);
        DWORD length = longest + 1;
        // The recursive call opens its key from the root again, so it needs the whole path and not
        // just the sub-key's name. A failure stops the deletion here; subtrees already deleted
        // stay deleted.
        if (RegEnumKeyExW(key, 0, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != 0 ||
            !DeleteKey(path + L"\\" + CString(name.data(), static_cast<int>(length)), bAdmin)) {
            RegCloseKey(key);
            return FALSE;
        }
    }
    // A deleted key lingers until its last handle is closed, so ours is released first.
    RegCloseKey(key);
    const LONG result = RegDeleteKeyW(root, path);
    Record(result, 0, 0);
    return result == 0;
}

BOOL CRXKMRegistry::WriteArchived(LPCWSTR lpszValueName,
                                  const std::function<void(CArchive&)>& store) {
    // Checked here as well as in the byte overload, so a refused write does not run the
    // serialising code at all.
    if (Refused()) {
        return FALSE;
    }
    BYTE* block = nullptr;
    UINT bytes = 0;
    try {
        CMemFile file(kMemFileGrowth);
        {
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            store(ar);
            // Closing flushes the archive's buffer into the memory file. Before that, the length
            // taken below could miss up to a buffer's worth of data.
            ar.Close();
        }
        bytes = static_cast<UINT>(file.GetLength());
        // Detach hands the block over to us, so it outlives the file object and must be released
        // with free, matching the memory file's own allocation.
        block = file.Detach();
    } catch (const CException&) {
        return FALSE;
    }
    const BOOL written = Write(lpszValueName, block, bytes);
    std::free(block);
    return written;
}

BOOL CRXKMRegistry::ReadArchived(LPCWSTR lpszValueName,
                                 const std::function<void(CArchive&)>& load) {
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!Read(lpszValueName, data, bytes)) {
        return FALSE;
    }
    // Declared before the file and the archive, so the block they read from is destroyed after
    // them, also when loading throws.
    std::unique_ptr<BYTE[]> owned(data);
    try {
        CMemFile file(owned.get(), bytes);
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        load(ar);
        ar.Close();
    } catch (const CException&) {
        return FALSE;
    }
    return TRUE;
}

// Stores the object's class along with its contents, so the pointer overload of Read can create
// the object again. The reference overloads store contents only, and the two forms cannot be read
// in place of each other.
BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, const CObject* pObject) {
    return WriteArchived(lpszValueName, [pObject](CArchive& ar) { ar << pObject; });
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, CObject& obj) {
    return WriteArchived(lpszValueName, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, CObList& list) {
    // The cast leads to the CObject overload; without it this method would call itself. The same
    // holds for the array and string list overloads below.
    return Write(lpszValueName, static_cast<CObject&>(list));
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, const BYTE* pData, UINT nBytes) {
    if (Refused()) {
        return FALSE;
    }
    const LONG result = RegSetValueExW(m_hKey, lpszValueName, 0, REG_BINARY, pData, nBytes);
    Record(result, REG_BINARY, nBytes);
    return result == 0;
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, const CPoint& point) {
    // Leaving early keeps the last-value fields untouched, since the type is set below whatever
    // the inner write answers.
    if (Refused()) {
        return FALSE;
    }
    CDWordArray pair;
    // Only the first two elements carry the point; the other three stay zero and bring the value
    // to its fixed 22 bytes.
    pair.SetSize(kPointPairElements);
    pair[0] = static_cast<DWORD>(point.x);
    pair[1] = static_cast<DWORD>(point.y);
    const BOOL written = Write(lpszValueName, static_cast<CObject&>(pair));
    // Must follow the inner write, which records REG_BINARY as the type. The recorded size remains
    // that of the stored block.
    m_dwLastType = kPointPairType;
    return written;
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, const CRect& rect) {
    // Four 32-bit numbers, 16 bytes in all, in the order in which the rectangle reader takes them
    // back.
    return WriteArchived(lpszValueName, [&rect](CArchive& ar) {
        ar << static_cast<int>(rect.left) << static_cast<int>(rect.top)
           << static_cast<int>(rect.right) << static_cast<int>(rect.bottom);
    });
}

// Uses its own layout, a 32-bit count followed by the words, instead of the array's Serialize.
// Three words take 4 + 3 * 2 = 10 bytes. The word array reader expects this layout, so the two
// must change together.
BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, CWordArray& wordArray) {
    return WriteArchived(lpszValueName, [&wordArray](CArchive& ar) {
        ar << static_cast<int>(wordArray.GetSize());
        for (INT_PTR i = 0; i < wordArray.GetSize(); ++i) {
            ar << wordArray[i];
        }
    });
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, CByteArray& byteArray) {
    return Write(lpszValueName, static_cast<CObject&>(byteArray));
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, CDWordArray& dwordArray) {
    return Write(lpszValueName, static_cast<CObject&>(dwordArray));
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, CStringArray& stringArray) {
    return Write(lpszValueName, static_cast<CObject&>(stringArray));
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, CStringList& stringList) {
    return Write(lpszValueName, static_cast<CObject&>(stringList));
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, LPCWSTR lpszValue) {
    if (Refused()) {
        return FALSE;
    }
    // Counts characters with the terminating zero: "ab" gives 3, which is stored as 6 bytes. The
    // last-size field receives the 3, whereas the string reader records bytes. Null is stored as
    // an empty string.
    const DWORD characters = static_cast<DWORD>(std::wcslen(lpszValue ? lpszValue : L"")) + 1;
    const LONG result = RegSetValueExW(m_hKey, lpszValueName, 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(lpszValue ? lpszValue : L""),
                                       static_cast<DWORD>(characters * sizeof(wchar_t)));
    Record(result, REG_SZ, characters);
    return result == 0;
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, DWORD dwValue) {
    if (Refused()) {
        return FALSE;
    }
    // Unlike the int overload, this one leaves the last-result fields as they were.
    return RegSetValueExW(m_hKey, lpszValueName, 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue)) == 0;
}

BOOL CRXKMRegistry::Write(LPCWSTR lpszValueName, int nValue) {
    if (Refused()) {
        return FALSE;
    }
    // The bit pattern is kept, so -1 is stored as 0xFFFFFFFF and the int reader turns it back into
    // -1.
    const DWORD value = static_cast<DWORD>(nValue);
    const LONG result = RegSetValueExW(m_hKey, lpszValueName, 0, REG_DWORD,
                                       reinterpret_cast<const BYTE*>(&value), sizeof(value));
    Record(result, REG_DWORD, sizeof(value));
    return result == 0;
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CObject*& pObject, const CRuntimeClass* pExpected) {
    CObject* loaded = nullptr;
    if (!ReadArchived(lpszValueName,
                      [&loaded, pExpected](CArchive& ar) { loaded = ar.ReadObject(pExpected); })) {
        return FALSE;
    }
    // Assigned only after the whole load succeeded. The object is newly created by the archive and
    // belongs to the caller.
    pObject = loaded;
    return TRUE;
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CObject& obj) {
    // Loads straight into the caller's object, so a failure part way through can leave it partly
    // changed.
    return ReadArchived(lpszValueName, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CObList& list) {
    // The list holds plain pointers and is treated as their owner: old elements are deleted before
    // loading, and they are gone even if the read then fails.
    while (!list.IsEmpty()) {
        delete list.RemoveHead();
    }
    return Read(lpszValueName, static_cast<CObject&>(list));
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, BYTE*& pData, UINT& nBytes) {
    pData = nullptr;
    nBytes = 0;
    DWORD type = 0;
    DWORD size = 0;
    // The first query yields just the size and the second fetches the data. If the value grows in
    // between, the second fails and the caller gets null and 0.
    LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, nullptr, &size);
    if (result == 0) {
        // An empty value still gets a one-byte block, so success gives a non-null pointer with a
        // count of 0.
        auto buffer = std::make_unique<BYTE[]>(size ? size : 1);
        result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, buffer.get(), &size);
        if (result == 0) {
            pData = buffer.release();
            nBytes = size;
        }
    }
    // The stored type, so a caller can refuse a value another writer left.
    Record(result, type, size);
    return result == 0;
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CRect& rect) {
    int coordinates[4] = {};
    if (!ReadArchived(lpszValueName, [&coordinates](CArchive& ar) {
            ar >> coordinates[0] >> coordinates[1] >> coordinates[2] >> coordinates[3];
        })) {
        return FALSE;
    }
    rect = CRect(coordinates[0], coordinates[1], coordinates[2], coordinates[3]);
    return TRUE;
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CPoint& point) {
    BYTE buffer[kPointPairBytes] = {};
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    // Reads into a fixed buffer, so a value longer than 22 bytes makes the query fail instead of
    // being cut off.
    const LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, buffer, &size);
    // Reports two double words, 8 bytes, whatever the query returned; the real type is checked
    // separately below.
    Record(result, kPointPairType, sizeof(DWORD) * 2);
    if (result != 0 || type != REG_BINARY) {
        return FALSE;
    }
    CDWordArray pair;
    try {
        CMemFile file(buffer, size);
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        pair.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        return FALSE;
    }
    // An archived array may be well formed and yet too short to hold both coordinates. The
    // caller's point is still unchanged here.
    if (pair.GetSize() < 2) {
        return FALSE;
    }
    point.x = static_cast<LONG>(pair[0]);
    point.y = static_cast<LONG>(pair[1]);
    return TRUE;
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CByteArray& byteArray) {
    return EmptyAndRead(*this, lpszValueName, byteArray);
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CWordArray& wordArray) {
    wordArray.RemoveAll();
    // Loading goes into a separate array, so a failure half way leaves the caller's array empty
    // rather than partly filled.
    CWordArray loaded;
    if (!ReadArchived(lpszValueName, [&loaded](CArchive& ar) {
            int count = 0;
            ar >> count;
            // Each element is read (and so checked against the bytes) before it is kept, so a
            // damaged count cannot make us allocate more than the value holds.
            for (int i = 0; i < count; ++i) {
                WORD word = 0;
                ar >> word;
                loaded.Add(word);
            }
        })) {
        return FALSE;
    }
    wordArray.Append(loaded);
    return TRUE;
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CDWordArray& dwordArray) {
    return EmptyAndRead(*this, lpszValueName, dwordArray);
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CStringArray& stringArray) {
    return EmptyAndRead(*this, lpszValueName, stringArray);
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CStringList& stringList) {
    return EmptyAndRead(*this, lpszValueName, stringList);
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, CString& strValue) {
    strValue.Empty();
    DWORD type = 0;
    DWORD size = 0;
    LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, nullptr, &size);
    if (result != 0 || size == 0) {
        Record(result, type, size);
        // An existing value of zero bytes counts as a successfully read empty string, whatever its
        // type.
        return result == 0;
    }
    // One zeroed character beyond the value, so a value stored without its terminating zero
    // still ends inside the buffer.
    std::vector<BYTE> buffer(size + sizeof(wchar_t), 0);
    result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type, buffer.data(), &size);
    Record(result, type, size);
    if (result != 0 || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return FALSE;
    }
    // A stray odd byte is dropped: 7 bytes give 3 characters. For "ab" stored with its zero, 6
    // bytes give 3, and the check below lowers that to 2.
    int length = static_cast<int>(size / sizeof(wchar_t));
    const auto* text = reinterpret_cast<const wchar_t*>(buffer.data());
    if (length > 0 && text[length - 1] == L'\0') {
        --length;
    }
    strValue = CString(text, length);
    return TRUE;
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, DWORD& dwValue) {
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    const LONG result = RegQueryValueExW(m_hKey, lpszValueName, nullptr, &type,
                                         reinterpret_cast<BYTE*>(&value), &size);
    Record(result, type, size);
    if (result != 0) {
        // On failure the caller's variable keeps its value, so a default set beforehand survives.
        // The int overload behaves the same way.
        return FALSE;
    }
    dwValue = value;
    return TRUE;
}

BOOL CRXKMRegistry::Read(LPCWSTR lpszValueName, int& nValue) {
    DWORD value = 0;
    if (!Read(lpszValueName, value)) {
        return FALSE;
    }
    nValue = static_cast<int>(value);
    return TRUE;
}

// Names are appended without emptying the array first. A key without sub-keys answers FALSE, like
// a failed query.
BOOL CRXKMRegistry::ReadKeyNames(CStringArray& names) {
    DWORD subKeys = 0;
    if (RegQueryInfoKeyW(m_hKey, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != 0 ||
        subKeys == 0) {
        return FALSE;
    }
    // Sub-keys exist: TRUE even when reading their names fails.
    AppendNames(names, [this](DWORD index, wchar_t* name, DWORD* length) {
        return RegEnumKeyExW(m_hKey, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
    return TRUE;
}
