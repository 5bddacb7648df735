/*
 * Answers the Reg* calls from one process-wide store of keys, read from its file on first use and
 * written at exit if changed. A handle is a number that ProcessState maps to a key's serial, its
 * root and the rights granted at opening. A call that works on a key passes its handle through
 * Resolve, which yields the key or an error, and checks permission before it reads or changes
 * anything. Opening and creating share OpenOrCreate. String values are converted between the
 * caller's wchar_t arrays and the stored UTF-16LE. Handles mean something only with the store they
 * were opened on, so a reset drops both.
 */
#include "platform/base/Registry.h"

#include "platform/base/Paths.h"
#include "platform/base/RegistryStore.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <unordered_map>

using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryStore;

namespace {

// Rights that change something; the read-only root grants none of them.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x0020 /* create link */ |
                                0x00010000 /* delete */ | 0x00040000 /* write DAC */ |
                                0x00080000 /* write owner */;
constexpr REGSAM kMaximumAllowed = 0x02000000;
// Choosing a 32- or 64-bit view means nothing here; the bits are accepted and dropped.
constexpr REGSAM kViewBits = 0x0100 | 0x0200;

// Holds the key's serial rather than its address, because the key may be deleted while the handle
// is open; Resolve looks the serial up on each use and reports ERROR_KEY_DELETED instead of
// following a dangling pointer.
struct OpenKey {
    RegistryRoot root;
    std::uint64_t serial;
    REGSAM rights;
};

// The process's store with the keys opened on it. Writes the store at normal exit when
// something changed.
class ProcessState {
public:
    ~ProcessState() {
        if (m_store != nullptr && m_store->IsModified()) {
            m_store->Save();
        }
    }

    RegistryStore& Store() {
        if (m_store == nullptr) {
            const std::filesystem::path folder =
                m_folder.empty() ? platform::RegistryFolderFromEnvironment() : m_folder;
            m_store = std::make_unique<RegistryStore>(folder / "registry.reg");
            m_store->Load();
        }
        return *m_store;
    }

    void Reset(const std::filesystem::path& folder) {
        // Destroying the store without Save discards unsaved changes. The handles go with it,
        // since their serials belong to the old store; m_nextHandle keeps counting, so a handle
        // from before the reset gives ERROR_INVALID_HANDLE rather than some newly opened key.
        m_store.reset();
        m_handles.clear();
        m_folder = folder;
    }

    HKEY Add(const OpenKey& key) {
        // Counts up from 0x1000 (then 0x1001 and so on), which keeps handles clear of null and of
        // the predefined keys near the top of the 64-bit range.
        const std::uintptr_t value = m_nextHandle++;
        m_handles[value] = key;
        return reinterpret_cast<HKEY>(value);
    }

    const OpenKey* Find(HKEY key) const {
        auto it = m_handles.find(reinterpret_cast<std::uintptr_t>(key));
        return it == m_handles.end() ? nullptr : &it->second;
    }

    bool Remove(HKEY key) { return m_handles.erase(reinterpret_cast<std::uintptr_t>(key)) == 1; }

private:
    std::unique_ptr<RegistryStore> m_store;
    std::filesystem::path m_folder;
    std::unordered_map<std::uintptr_t, OpenKey> m_handles;
    // Handle values are never reused, so a closed handle never reaches another key.
    std::uintptr_t m_nextHandle = 0x1000;
};

ProcessState& State() {
    // Built on the first call and destroyed at normal exit; that destruction is what triggers the
    // last save.
    static ProcessState state;
    return state;
}

// An HKEY resolved to the key it stands for.
struct Resolved {
    LONG error = ERROR_SUCCESS;
    RegistryKey* key = nullptr;
    RegistryRoot root = RegistryRoot::CurrentUser;
    REGSAM rights = 0;
};

// A predefined key needs no entry in the handle table: its root and rights follow from the handle
// value alone. For an opened key the rights are those fixed when it was opened. `key` is non-null
// exactly when `error` is ERROR_SUCCESS, so callers must test the error first.
Resolved Resolve(HKEY handle) {
    Resolved result;
    RegistryStore& store = State().Store();
    if (handle == HKEY_CURRENT_USER || handle == HKEY_CLASSES_ROOT ||
        handle == HKEY_LOCAL_MACHINE) {
        result.root = handle == HKEY_CURRENT_USER   ? RegistryRoot::CurrentUser
                      : handle == HKEY_CLASSES_ROOT ? RegistryRoot::ClassesRoot
                                                    : RegistryRoot::LocalMachine;
        result.key = &store.Root(result.root);
        result.rights = result.root == RegistryRoot::LocalMachine ? KEY_READ : KEY_ALL_ACCESS;
        return result;
    }
    const OpenKey* open = State().Find(handle);
    if (open == nullptr) {
        result.error = ERROR_INVALID_HANDLE;
        return result;
    }
    result.root = open->root;
    result.rights = open->rights;
    result.key = store.FindBySerial(open->serial);
    if (result.key == nullptr) {
        result.error = ERROR_KEY_DELETED;
    }
    return result;
}

bool IsReadOnly(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine;
}

// What a request for `access` is granted under `root`; ERROR_ACCESS_DENIED when it asks to
// write where nothing may be written.
LONG GrantRights(RegistryRoot root, REGSAM access, REGSAM& rights) {
    access &= ~kViewBits;
    // This bit outweighs the others: together with KEY_WRITE under the read-only root it is
    // reduced to KEY_READ, not refused.
    if (access & kMaximumAllowed) {
        rights = IsReadOnly(root) ? KEY_READ : KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    // KEY_WRITE (0x00020006) shares 0x0006 with the mask and is refused here; KEY_READ
    // (0x00020019) shares no bit with it and passes.
    if (IsReadOnly(root) && (access & kWriteRights) != 0) {
        return ERROR_ACCESS_DENIED;
    }
    rights = access;
    return ERROR_SUCCESS;
}

bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Stored bytes as the caller sees them: string types as wchar_t arrays.
std::vector<std::uint8_t> ToCallerBytes(const platform::RegistryValue& value) {
    if (!IsStringType(value.type)) {
        return value.data;
    }
    // The text "ab" with its terminator is 6 bytes in the store and 12 bytes for the caller, at 4
    // bytes a wchar_t.
    const std::wstring text = platform::Utf16LEToWide(value.data.data(), value.data.size());
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    return std::vector<std::uint8_t>(begin, begin + text.size() * sizeof(wchar_t));
}

std::vector<std::uint8_t> FromCallerBytes(DWORD type, const BYTE* data, DWORD size) {
    // A null `data` is allowed with size 0 only, so returning here keeps it away from the copies
    // below.
    if (size == 0) {
        return {};
    }
    if (!IsStringType(type)) {
        return std::vector<std::uint8_t>(data, data + size);
    }
    // A trailing part of a character (a size that is not a multiple of wchar_t) is dropped.
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
    return platform::WideToUtf16LE(text);
}

DWORD CallerSize(const platform::RegistryValue& value) {
    if (!IsStringType(value.type)) {
        return static_cast<DWORD>(value.data.size());
    }
    return static_cast<DWORD>(platform::Utf16LEToWide(value.data.data(), value.data.size()).size() *
                              sizeof(wchar_t));
}

// A null name means the same as an empty one: the default value where a value is named, the key
// itself where a path is expected.
std::wstring_view NameOf(LPCWSTR name) {
    return name == nullptr ? std::wstring_view() : name;
}

// Copies a name and its terminator into a buffer of `capacity` characters; false when it
// does not fit.
bool CopyName(const std::wstring& name, LPWSTR buffer, DWORD capacity) {
    // The terminator counts against the capacity, so "abc" needs 4; when it does not fit, nothing
    // is written.
    if (buffer == nullptr || name.size() + 1 > capacity) {
        return false;
    }
    std::wmemcpy(buffer, name.data(), name.size());
    buffer[name.size()] = L'\0';
    return true;
}

// Shared by the create and open calls. `*result` and `*disposition` are written only once every
// check has passed. Only keys below a root get an entry in the handle table, so a handle that
// resolves to a root is a predefined one and can be handed back as it is.
LONG OpenOrCreate(HKEY handle, LPCWSTR subKey, REGSAM access, bool create, HKEY* result,
                  DWORD* disposition) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    const Resolved parent = Resolve(handle);
    if (parent.error != ERROR_SUCCESS) {
        return parent.error;
    }
    std::vector<std::wstring> names;
    if (const LONG error = RegistryKey::SplitPath(NameOf(subKey), names); error != ERROR_SUCCESS) {
        return error;
    }
    REGSAM rights = 0;
    if (const LONG error = GrantRights(parent.root, access, rights); error != ERROR_SUCCESS) {
        return error;
    }
    RegistryStore& store = State().Store();
    RegistryKey* key = store.Find(*parent.key, names);
    bool created = false;
    if (key == nullptr) {
        if (!create) {
            return ERROR_FILE_NOT_FOUND;
        }
        // Creating depends on the rights of the handle passed in, not on `access`, which describes
        // the new handle. An existing key is opened without this check.
        if (IsReadOnly(parent.root) || (parent.rights & KEY_CREATE_SUB_KEY) == 0) {
            return ERROR_ACCESS_DENIED;
        }
        key = &store.Create(*parent.key, names, &created);
    }
    if (disposition != nullptr) {
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    // A path that names the root itself gives back the predefined key.
    *result = key->Parent() == nullptr ? handle
                                       : State().Add(OpenKey{parent.root, key->Serial(), rights});
    return ERROR_SUCCESS;
}

// The old forms hand back the very handle they were given when there is no path.
LONG SameHandle(HKEY key, HKEY* result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    // Resolved only to reject a closed handle or a deleted key. No new entry is added, so the two
    // handles are one and a single RegCloseKey ends both.
    if (const Resolved resolved = Resolve(key); resolved.error != ERROR_SUCCESS) {
        return resolved.error;
    }
    *result = key;
    return ERROR_SUCCESS;
}

} // namespace

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, const void*,
                     HKEY* result, DWORD* disposition) {
    return OpenOrCreate(key, subKey, access, true, result, disposition);
}

LONG RegCreateKeyW(HKEY key, LPCWSTR subKey, HKEY* result) {
    if (subKey == nullptr || *subKey == L'\0') {
        return SameHandle(key, result);
    }
    return OpenOrCreate(key, subKey, kMaximumAllowed, true, result, nullptr);
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, HKEY* result) {
    return OpenOrCreate(key, subKey, access, false, result, nullptr);
}

LONG RegOpenKeyW(HKEY key, LPCWSTR subKey, HKEY* result) {
    if (subKey == nullptr || *subKey == L'\0') {
        return SameHandle(key, result);
    }
    return OpenOrCreate(key, subKey, kMaximumAllowed, false, result, nullptr);
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER || key == HKEY_CLASSES_ROOT || key == HKEY_LOCAL_MACHINE) {
        return ERROR_SUCCESS;
    }
    // The key itself is not looked up, so a handle to a deleted key can still be closed; closing
    // the same handle twice gives ERROR_INVALID_HANDLE.
    return State().Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize) {
    const Resolved resolved = Resolve(key);
    if (resolved.error != ERROR_SUCCESS) {
        return resolved.error;
    }
    if ((resolved.rights & KEY_QUERY_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (data != nullptr && dataSize == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    const platform::RegistryValue* value = resolved.key->FindValue(NameOf(valueName));
    if (value == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (type != nullptr) {
        *type = value->type;
    }
    if (dataSize == nullptr) {
        return ERROR_SUCCESS;
    }
    const std::vector<std::uint8_t> bytes = ToCallerBytes(*value);
    // Read before `*dataSize` is overwritten with the size needed. With "ab" and its terminator
    // stored and a capacity of 8, the caller gets ERROR_MORE_DATA, 12 in `*dataSize` and an
    // untouched buffer, and can retry.
    const DWORD capacity = *dataSize;
    *dataSize = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        return ERROR_SUCCESS;
    }
    if (bytes.size() > capacity) {
        return ERROR_MORE_DATA;
    }
    std::copy(bytes.begin(), bytes.end(), data);
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize) {
    const Resolved resolved = Resolve(key);
    if (resolved.error != ERROR_SUCCESS) {
        return resolved.error;
    }
    if ((resolved.rights & KEY_SET_VALUE) == 0 || IsReadOnly(resolved.root)) {
        return ERROR_ACCESS_DENIED;
    }
    const std::wstring_view name = NameOf(valueName);
    // Line breaks are refused in value names as SplitPath refuses them in key names, since the
    // registry is kept as a text file read line by line.
    if ((data == nullptr && dataSize != 0) || name.find_first_of(L"\r\n") != name.npos) {
        return ERROR_INVALID_PARAMETER;
    }
    State().Store().SetValue(*resolved.key, name, type, FromCallerBytes(type, data, dataSize));
    return ERROR_SUCCESS;
}

LONG RegSetValueW(HKEY key, LPCWSTR subKey, DWORD type, LPCWSTR data, DWORD) {
    if (type != REG_SZ || data == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    // The value set is the default value of `subKey`, which is created when it does not exist.
    // With a null or empty path on a predefined key, `target` is that same handle, and closing it
    // below has no effect.
    HKEY target = nullptr;
    if (const LONG error = RegCreateKeyExW(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_SET_VALUE, nullptr, &target, nullptr);
        error != ERROR_SUCCESS) {
        return error;
    }
    // The whole string with its terminator, whatever size the caller gives.
    const DWORD size = static_cast<DWORD>((std::wcslen(data) + 1) * sizeof(wchar_t));
    // For "ab" the size passed is (2 + 1) * 4 = 12 bytes. The result is held back until the handle
    // is closed, so that a failure leaves no open entry.
    const LONG result =
        RegSetValueExW(target, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), size);
    RegCloseKey(target);
    return result;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    const Resolved resolved = Resolve(key);
    if (resolved.error != ERROR_SUCCESS) {
        return resolved.error;
    }
    if ((resolved.rights & KEY_SET_VALUE) == 0 || IsReadOnly(resolved.root)) {
        return ERROR_ACCESS_DENIED;
    }
    return State().Store().DeleteValue(*resolved.key, NameOf(valueName)) ? ERROR_SUCCESS
                                                                         : ERROR_FILE_NOT_FOUND;
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    if (subKey == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    const Resolved parent = Resolve(key);
    if (parent.error != ERROR_SUCCESS) {
        return parent.error;
    }
    // Only the root decides here; the rights the handle was opened with play no part.
    if (IsReadOnly(parent.root)) {
        return ERROR_ACCESS_DENIED;
    }
    std::vector<std::wstring> names;
    if (const LONG error = RegistryKey::SplitPath(subKey, names); error != ERROR_SUCCESS) {
        return error;
    }
    RegistryStore& store = State().Store();
    RegistryKey* target = store.Find(*parent.key, names);
    if (target == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    // Neither a root nor a key with sub-keys can be deleted by this call.
    if (target->Parent() == nullptr || !target->SubKeys().empty()) {
        return ERROR_ACCESS_DENIED;
    }
    // Handles still open on the key stay in the table and from now on resolve to
    // ERROR_KEY_DELETED.
    store.DeleteTree(*target);
    return ERROR_SUCCESS;
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD*, LPWSTR keyClass,
                   DWORD* classLength, void*) {
    const Resolved resolved = Resolve(key);
    if (resolved.error != ERROR_SUCCESS) {
        return resolved.error;
    }
    if ((resolved.rights & KEY_ENUMERATE_SUB_KEYS) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (name == nullptr || nameLength == nullptr ||
        (keyClass != nullptr && classLength == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    // Sub-keys are ordered by upper-cased name, so adding or deleting one shifts the indexes after
    // it; a caller that deletes while enumerating should go from the last index down or keep
    // asking for index 0.
    const auto& subKeys = resolved.key->SubKeys();
    if (index >= subKeys.size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    const std::wstring& subName = subKeys[index]->Name();
    // `*nameLength` goes in as capacity with the terminator and comes out as length without it:
    // "abc" needs 4 and returns 3. A loop must therefore set it again before each call. On
    // ERROR_MORE_DATA from this check it is left unchanged.
    if (!CopyName(subName, name, *nameLength)) {
        return ERROR_MORE_DATA;
    }
    *nameLength = static_cast<DWORD>(subName.size());
    if (keyClass != nullptr) {
        // Keys carry no class.
        if (*classLength == 0) {
            return ERROR_MORE_DATA;
        }
        keyClass[0] = L'\0';
        *classLength = 0;
    }
    return ERROR_SUCCESS;
}

LONG RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD nameLength) {
    // `nameLength` is a copy, so the length written back is lost and the caller relies on the
    // terminator.
    return RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD*, DWORD* type,
                   BYTE* data, DWORD* dataSize) {
    const Resolved resolved = Resolve(key);
    if (resolved.error != ERROR_SUCCESS) {
        return resolved.error;
    }
    if ((resolved.rights & KEY_QUERY_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (name == nullptr || nameLength == nullptr || (data != nullptr && dataSize == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    const auto& values = resolved.key->Values();
    if (index >= values.size()) {
        return ERROR_NO_MORE_ITEMS;
    }
    const platform::RegistryValue& value = values[index];
    // The name is settled before type and data, so when it does not fit, `*type` and `*dataSize`
    // are unchanged; when only the data does not fit, both hold their answers.
    if (!CopyName(value.name, name, *nameLength)) {
        return ERROR_MORE_DATA;
    }
    *nameLength = static_cast<DWORD>(value.name.size());
    if (type != nullptr) {
        *type = value.type;
    }
    if (dataSize == nullptr) {
        return ERROR_SUCCESS;
    }
    const std::vector<std::uint8_t> bytes = ToCallerBytes(value);
    const DWORD capacity = *dataSize;
    *dataSize = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        return ERROR_SUCCESS;
    }
    if (bytes.size() > capacity) {
        return ERROR_MORE_DATA;
    }
    std::copy(bytes.begin(), bytes.end(), data);
    return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, DWORD* classLength, DWORD*, DWORD* subKeys,
                      DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                      DWORD* maxValueNameLength, DWORD* maxValueLength,
                      DWORD* securityDescriptorSize, void*) {
    const Resolved resolved = Resolve(key);
    if (resolved.error != ERROR_SUCCESS) {
        return resolved.error;
    }
    if ((resolved.rights & KEY_QUERY_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (keyClass != nullptr && classLength == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    if (keyClass != nullptr) {
        if (*classLength == 0) {
            return ERROR_MORE_DATA;
        }
        keyClass[0] = L'\0';
    }
    if (classLength != nullptr) {
        *classLength = 0;
    }
    const RegistryKey& node = *resolved.key;
    // Name lengths are in characters without the terminator, so a buffer for the enumeration calls
    // needs one more; data sizes are in bytes.
    DWORD longestKey = 0;
    for (const auto& sub : node.SubKeys()) {
        longestKey = std::max(longestKey, static_cast<DWORD>(sub->Name().size()));
    }
    DWORD longestName = 0;
    DWORD largestData = 0;
    for (const platform::RegistryValue& value : node.Values()) {
        longestName = std::max(longestName, static_cast<DWORD>(value.name.size()));
        largestData = std::max(largestData, CallerSize(value));
    }
    const std::pair<DWORD*, DWORD> answers[] = {
        {subKeys, static_cast<DWORD>(node.SubKeys().size())},
        {maxSubKeyLength, longestKey},
        {maxClassLength, 0},
        {values, static_cast<DWORD>(node.Values().size())},
        {maxValueNameLength, longestName},
        {maxValueLength, largestData},
        {securityDescriptorSize, 0},
    };
    for (const auto& [out, answer] : answers) {
        if (out != nullptr) {
            *out = answer;
        }
    }
    return ERROR_SUCCESS;
}

namespace platform {

RegistryStore& ProcessRegistry() {
    return State().Store();
}

bool FlushRegistry() {
    RegistryStore& store = State().Store();
    return !store.IsModified() || store.Save();
}

void ResetRegistry(const std::filesystem::path& folder) {
    State().Reset(folder);
}

std::filesystem::path RegistryFolderFromEnvironment() {
    // Used as it stands: nothing is appended, and a relative folder is accepted, unlike the next
    // variable.
    if (const char* folder = std::getenv("PELLMARK_CONFIG_DIR"); folder != nullptr && *folder) {
        return folder;
    }
    // The XDG base directory rules say a relative value is to be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        return std::filesystem::path(config) / "pellmark";
    }
    // An empty HOME counts as unset and the user database is asked instead. If that has no entry
    // either, the result is the relative path .config/pellmark.
    std::filesystem::path home;
    if (const char* value = std::getenv("HOME"); value != nullptr && *value) {
        home = value;
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) {
        home = user->pw_dir;
    }
    return home / ".config" / "pellmark";
}

RegistryImportResult ImportRegistryFile(const std::wstring& path) {
    RegistryImportResult result;
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) {
        result.message = L"cannot open the file";
        return result;
    }
    // The parentheses around the first iterator are needed: without them the line would declare a
    // function.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.message = L"cannot read the file";
        return result;
    }
    return ImportRegistryData(bytes);
}

RegistryImportResult ImportRegistryData(std::span<const std::uint8_t> bytes) {
    RegistryImportResult result;
    const RegFileContent content = ParseRegFile(bytes);
    if (!content.ok) {
        result.line = content.errorLine;
        result.message = content.error;
        return result;
    }
    // Fetched only after parsing has succeeded, so a refused file neither loads nor changes the
    // store.
    RegistryStore& store = State().Store();
    store.Apply(content.edits);
    // The registry editor is a separate program whose changes are on disk when it ends.
    FlushRegistry();
    result.ok = true;
    return result;
}

} // namespace platform
