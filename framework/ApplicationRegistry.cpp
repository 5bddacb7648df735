/*
 * Restores the toolkit's default settings in the registry and registers the program's file types
 * with the shell. Both jobs ask virtual hooks for their data, and with the hooks' defaults here no
 * file type is registered. ImportDefaultSettings decides whether to clear the user's section and
 * whether to import a layout resource afterwards. RegisterShellFileTypes walks the file types by
 * index and writes their entries through SetClassesRootValue.
 */
#include "framework/ApplicationRegistry.h"

#include "framework/FrameworkPaths.h"
#include "framework/ToolkitRegistry.h"
#include "platform/base/Paths.h"
#include "platform/base/Registry.h"
#include "platform/base/Resources.h"

#include <cstdint>
#include <cwchar>
#include <span>

namespace {

// Registry key names have at most 255 characters, which leaves one for the terminator.
constexpr DWORD kKeyNameLength = 256;
constexpr DWORD kModulePathLength = 2048;

// Deletes the key with everything below it. Stops at the first key that cannot be deleted, so
// that a key the registry refuses to give up never makes this loop for ever.
bool DeleteKeyTree(HKEY parent, const CString& path) {
    HKEY key = nullptr;
    if (RegOpenKeyW(parent, path, &key) != ERROR_SUCCESS)
        return false;
    wchar_t name[kKeyNameLength];
    bool deleted = true;
    // The index stays 0 because each deletion moves the remaining subkeys up: with A and B, A is
    // deleted, then B is found at 0, then the enumeration ends. The subkeys must go first, as
    // RegDeleteKeyW refuses a key that still has some.
    while (deleted && RegEnumKeyW(key, 0, name, kKeyNameLength) == ERROR_SUCCESS)
        deleted = DeleteKeyTree(key, CString(name));
    RegCloseKey(key);
    return deleted && RegDeleteKeyW(parent, path) == ERROR_SUCCESS;
}

// A layout resource is registry-editor text in UTF-16, imported from memory as the registry
// editor would import its file.
void ImportLayoutResource(UINT resourceId) {
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), L"FLDT");
    if (resource == nullptr)
        return;
    const void* bytes = LockResource(LoadResource(nullptr, resource));
    const DWORD size = SizeofResource(nullptr, resource);
    // An odd size cannot be whole UTF-16 units. A failed LoadResource ends here too, since locking
    // its null result gives null.
    if (bytes == nullptr || size == 0 || size % 2 != 0)
        return;
    platform::ImportRegistryData(std::span(static_cast<const std::uint8_t*>(bytes), size));
}

// The format must hold exactly one %s: "%s\\DefaultIcon" with "Doc.1" gives "Doc.1\DefaultIcon".
CString KeyOf(const wchar_t* format, const CString& progId) {
    CString key;
    key.Format(format, progId.GetString());
    return key;
}

} // namespace

// Leaves the caller's values as they are, which in ImportDefaultSettings means no reset, resource
// 0 and no clearing.
void CVNApplicationRegistry::GetDefaultSettingsRequest(bool&, UINT&, bool&) {}

void CVNApplicationRegistry::IsToolBarLayoutCurrent(bool& current) {
    current = true;
}

bool CVNApplicationRegistry::GetShellFileType(int, CString&, CString&, CString&, DWORD&) {
    // False ends the registration loop, here already at index 0.
    return false;
}

CString CVNApplicationRegistry::GetExecutableName() {
    return CString();
}

void CVNApplicationRegistry::ImportDefaultSettings() {
    CString basePath = GetToolkitSectionPath(CString());
    bool reset = false;
    bool clearOnly = false;
    UINT resourceId = 0;
    GetDefaultSettingsRequest(reset, resourceId, clearOnly);
    bool current = true;
    IsToolBarLayoutCurrent(current);
    reset = reset || !current;
    // A missing version section, as on a first start, counts as an outdated layout.
    if (!ToolkitSectionExists(GetToolkitSectionPath(CString(L"RXKControlBarVersion"))))
        reset = true;
    // Clear-only deletes without importing, even when a reset is due as well. With neither set,
    // the registry stays untouched.
    if (reset || clearOnly) {
        if (basePath.Right(1) == CString(L"\\"))
            basePath = basePath.Left(basePath.GetLength() - 1);
        // The path must not be empty, since that would open HKEY_CURRENT_USER itself and delete
        // what lies below. The result is ignored because a section that does not exist yet also
        // answers false.
        DeleteKeyTree(HKEY_CURRENT_USER, basePath);
    }
    if (reset && !clearOnly)
        ImportLayoutResource(resourceId);
}

void CVNApplicationRegistry::RegisterShellFileTypes() {
    wchar_t module[kModulePathLength] = {};
    GetModuleFileNameW(nullptr, module, kModulePathLength);
    const CString modulePath(module);
    CString ddeName;
    if (!SplitPath(modulePath, nullptr, &ddeName, nullptr))
        ddeName = GetExecutableName();
    // The module path goes into commands quoted, so that a path with blanks stays one word.
    const CString command = CString(L"\"") + modulePath + L"\"";
    CString extension, progId, description;
    DWORD flags = 0;
    // The strings carry over from one round to the next, so the hook has to fill all of them for
    // each index.
    for (int index = 0; GetShellFileType(index, extension, progId, description, flags); ++index) {
        if (extension.IsEmpty())
            continue;
        // The extension's default value names the program id, under which the description and the
        // commands are then stored.
        SetClassesRootValue(extension, progId);
        SetClassesRootValue(progId, description);
        // Icon indexes count from 0, so ",1" picks the executable's second icon.
        if (flags & kShellDefaultIcon)
            SetClassesRootValue(KeyOf(L"%s\\DefaultIcon", progId), modulePath + L",1");
        if (flags & kShellOpenWithDde) {
            SetClassesRootValue(KeyOf(L"%s\\shell\\open\\ddeexec", progId), L"[open(\"%1\")]");
            SetClassesRootValue(KeyOf(L"%s\\shell\\open\\ddeexec\\Application", progId), ddeName);
            SetClassesRootValue(KeyOf(L"%s\\shell\\open\\ddeexec\\topic", progId), L"system");
            // The command line carries no file name: the shell sends it in the DDE open message
            // once the program runs.
            SetClassesRootValue(KeyOf(L"%s\\shell\\open\\command", progId), command + L" /dde");
        }
        if (flags & kShellPrintWithDde) {
            SetClassesRootValue(KeyOf(L"%s\\shell\\print\\ddeexec", progId), L"[print(\"%1\")]");
            SetClassesRootValue(KeyOf(L"%s\\shell\\print\\command", progId),
                                command + L" /p \"%1\"");
        }
        // The four placeholders are the file, the printer, its driver and its port. This flag also
        // adds the ShellNew key, whose NullFile value makes the shell's New menu offer an empty
        // file of this type.
        if (flags & kShellPrintToWithDde) {
            SetClassesRootValue(KeyOf(L"%s\\shell\\printto\\ddeexec", progId),
                                L"[printto(\"%1\",\"%2\",\"%3\",\"%4\")]");
            SetClassesRootValue(KeyOf(L"%s\\shell\\printto\\command", progId),
                                command + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
            HKEY shellNew = nullptr;
            if (RegCreateKeyW(HKEY_CLASSES_ROOT, extension + L"\\ShellNew", &shellNew) ==
                ERROR_SUCCESS) {
                const wchar_t empty[] = L"";
                RegSetValueExW(shellNew, L"NullFile", 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(empty), sizeof(empty));
                RegCloseKey(shellNew);
            }
        }
        // A hook that does not write the flags for the next type then gets none, not those of this
        // one.
        flags = 0;
    }
}

// RegSetValueW sets the key's default value and creates missing keys on the way, so callers need
// not create the nested shell keys first. The size is in bytes and leaves out the terminator: 10
// characters of 2 bytes give 20.
void SetClassesRootValue(const CString& subKey, const CString& value) {
    // String sizes count the platform's wide characters.
    RegSetValueW(HKEY_CLASSES_ROOT, subKey, REG_SZ, value,
                 static_cast<DWORD>(value.GetLength() * sizeof(wchar_t)));
}
