#pragma once
// Paths and the program's folders. "/" separates folders; a "\" is a character of a name, as
// the system takes it, so a name the user typed or the system gave goes back as it came.
// Names are UTF-8 on disk where they can be and compared case-sensitively. Temporary files go to
// $TMPDIR (else /tmp); the user's local data folder is $XDG_DATA_HOME/pellmark (else
// ~/.local/share/pellmark).

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_FLAG_CREATE = 0x8000;

namespace platform {

// The one conversion of file names between the program's wide text and the system's bytes:
// UTF-8, with every byte of a name that is not UTF-8 kept as its escape (TextEncoding.h), so
// that WidePath and NativePath give back the bytes they were given. Nothing else converts a
// name; the standard library's paths are made from and read as these bytes (never from or as
// wide text, which it converts in the C locale and throws on).
std::string NativePath(std::wstring_view path);
std::wstring WidePath(std::string_view nativePath);
// $TMPDIR (or /tmp) ending in "/".
std::wstring TempFolder();
// $XDG_DATA_HOME/pellmark (or ~/.local/share/pellmark), without a trailing separator.
std::wstring UserDataFolder();
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& nativePath);

// A path cut where every caller cuts it: the folder ends at the last "/", and only
// the last name has an extension, so a dot in a folder's name ("~/Plans.2027/plan") never
// starts one. The extension runs from the name's last "." to its end; a name has none when
// that "." is one of the dots it starts with (".profile", "..") or a blank follows it
// ("Version 2.0 plan").
struct PathParts {
    std::wstring_view folder;    // up to and including the last separator; empty without one
    std::wstring_view name;      // what follows the last separator
    std::wstring_view stem;      // the name without its extension
    std::wstring_view extension; // from the "." on ("." alone for a trailing dot); may be empty
};
PathParts SplitFilePath(std::wstring_view path);

} // namespace platform

// The temporary folder ending in "/": its length without the terminator, or, when the buffer
// is too small, the size it needs including the terminator (the buffer is left alone).
DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);
inline DWORD GetTempPath(DWORD nBufferLength, LPWSTR lpBuffer) {
    return GetTempPathW(nBufferLength, lpBuffer);
}
// Names "<path>/<first three characters of the prefix><hex number>.TMP" in a buffer of
// MAX_PATH characters. With uUnique 0 it picks a number whose file does not exist yet and
// creates that file empty; otherwise it only builds the name. Returns the number, 0 on
// failure.
UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                      LPWSTR lpTempFileName);
inline UINT GetTempFileName(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                            LPWSTR lpTempFileName) {
    return GetTempFileNameW(lpPathName, lpPrefixString, uUnique, lpTempFileName);
}

// Looks for a file along lpPath (folders separated by ":"), or with a null lpPath in the
// current folder and then along the PATH environment variable; a name with a folder in it is
// only checked as given. lpExtension (".ext") is added to a name without an extension. The
// full path goes to the buffer: its length without the terminator, or, when the buffer is too
// small, the size it needs including the terminator; 0 and ERROR_FILE_NOT_FOUND when no
// folder holds the file. lpFilePart, when given, points at the name within the buffer.
DWORD SearchPathW(LPCWSTR lpPath, LPCWSTR lpFileName, LPCWSTR lpExtension, DWORD nBufferLength,
                  LPWSTR lpBuffer, LPWSTR* lpFilePart);
inline DWORD SearchPath(LPCWSTR lpPath, LPCWSTR lpFileName, LPCWSTR lpExtension,
                        DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart) {
    return SearchPathW(lpPath, lpFileName, lpExtension, nBufferLength, lpBuffer, lpFilePart);
}

// Only the local data folder is known; with CSIDL_FLAG_CREATE it is created when missing.
// The buffer holds MAX_PATH characters.
HRESULT SHGetFolderPathW(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPWSTR pszPath);

// The program's own file (a null module only). The result is cut to fit and terminated; the
// return value is the length copied, nSize when it was cut (ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);

BOOL PathFileExistsW(LPCWSTR pszPath);
inline BOOL PathFileExists(LPCWSTR pszPath) {
    return PathFileExistsW(pszPath);
}
// The "." of the last name's extension as SplitFilePath finds it, or the terminator when the
// name has none.
LPCWSTR PathFindExtensionW(LPCWSTR pszPath);
inline LPCWSTR PathFindExtension(LPCWSTR pszPath) {
    return PathFindExtensionW(pszPath);
}
// The last name of the path (after its last "/").
LPCWSTR PathFindFileNameW(LPCWSTR pszPath);
inline LPCWSTR PathFindFileName(LPCWSTR pszPath) {
    return PathFindFileNameW(pszPath);
}

// The C run-time's status query and folder creation, for the wide paths of the program.
constexpr unsigned short _S_IFMT = 0xF000;
constexpr unsigned short _S_IFDIR = 0x4000;
constexpr unsigned short _S_IFREG = 0x8000;
constexpr unsigned short _S_IREAD = 0x0100;
constexpr unsigned short _S_IWRITE = 0x0080;
struct _stat {
    unsigned short st_mode;
    std::int64_t st_size;
};
// 0, or -1 with errno set.
int _wstat(const wchar_t* path, struct _stat* buffer);
int _wmkdir(const wchar_t* path);
