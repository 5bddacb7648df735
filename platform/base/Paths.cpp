/*
 * Converts names between wide text and the system's bytes, finds the program's folders, and builds
 * Windows-style path calls on POSIX ones. Wide paths go through NativePath before a system call,
 * and names that come back from the system go through WidePath. SplitFilePath alone decides where
 * an extension starts, and PathFindExtensionW and SearchPathW rely on it. CopyOut gives
 * GetTempPathW and SearchPathW the same answer for a buffer that is too small. Many of the calls
 * report failure through SetLastError or errno as well as their result.
 */
#include "platform/base/Paths.h"

#include "platform/base/FileApi.h"
#include "platform/base/LastError.h"
#include "platform/base/ProcessClock.h"
#include "platform/base/TextEncoding.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// An unset variable and one set to nothing both come back empty, so callers apply their default in
// either case.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A backslash is a character of a name here, as the system takes it.
bool IsSeparator(wchar_t c) {
    return c == L'/';
}

// Copies the text and its terminator when the buffer can hold both; answers as the
// path-returning functions do.
DWORD CopyOut(const std::wstring& text, DWORD nBufferLength, LPWSTR lpBuffer) {
    // The terminator needs a place too: a text of 5 characters needs a buffer of 6, and with 5 the
    // result is 6 and nothing is written. A result equal to the text's length therefore means it
    // was copied.
    if (!lpBuffer || nBufferLength <= text.size()) {
        return static_cast<DWORD>(text.size() + 1);
    }
    std::wmemcpy(lpBuffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

} // namespace

namespace platform {

std::string NativePath(std::wstring_view path) {
    return WideToUtf8(path, InvalidUtf8::Escape);
}

std::wstring WidePath(std::string_view nativePath) {
    return Utf8ToWide(nativePath, InvalidUtf8::Escape);
}

std::wstring TempFolder() {
    std::string folder = Environment("TMPDIR");
    if (folder.empty()) {
        folder = "/tmp";
    }
    if (folder.back() != '/') {
        folder.push_back('/');
    }
    return WidePath(folder);
}

std::wstring UserDataFolder() {
    std::string base = Environment("XDG_DATA_HOME");
    if (base.empty()) {
        base = Environment("HOME") + "/.local/share";
    }
    // "/data//" becomes "/data", so the result has a single slash before the program's folder; the
    // length test stops at a lone "/".
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return WidePath(base + "/pellmark");
}

bool CreateFolders(const std::string& nativePath) {
    struct stat info {};
    // The search starts at 1 so that a leading "/" is not cut into an empty prefix. "/a/b" makes
    // "/a" first, then the whole path once no slash is left.
    for (std::size_t slash = nativePath.find('/', 1);; slash = nativePath.find('/', slash + 1)) {
        const std::string part = nativePath.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // mkdir also reports EEXIST when a plain file has the name, so only this check tells whether
    // the path is a folder.
    return ::stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The parts are views into the caller's text and are valid only as long as that text is.
PathParts SplitFilePath(std::wstring_view path) {
    PathParts parts;
    const std::size_t separator = path.rfind(L'/');
    const std::size_t nameStart = separator == std::wstring_view::npos ? 0 : separator + 1;
    parts.folder = path.substr(0, nameStart);
    parts.name = path.substr(nameStart);
    parts.stem = parts.name;
    // The last dot must come after the first character that is not a dot. In ".profile" those are
    // at 0 and 1, so there is no extension; in "a.tar.gz" they are at 5 and 0, which gives the
    // stem "a.tar" and the extension ".gz".
    const std::size_t leadingDots = parts.name.find_first_not_of(L'.');
    const std::size_t dot = parts.name.rfind(L'.');
    if (dot != std::wstring_view::npos && leadingDots != std::wstring_view::npos &&
        dot > leadingDots && parts.name.find(L' ', dot) == std::wstring_view::npos) {
        parts.stem = parts.name.substr(0, dot);
        parts.extension = parts.name.substr(dot);
    }
    return parts;
}

} // namespace platform

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
    return CopyOut(platform::TempFolder(), nBufferLength, lpBuffer);
}

DWORD SearchPathW(LPCWSTR lpPath, LPCWSTR lpFileName, LPCWSTR lpExtension, DWORD nBufferLength,
                  LPWSTR lpBuffer, LPWSTR* lpFilePart) {
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring name(lpFileName);
    // A trailing dot already counts as an extension, so "tool." is looked up unchanged.
    if (lpExtension && *lpExtension && !*PathFindExtensionW(lpFileName)) {
        name += lpExtension;
    }
    std::vector<std::wstring> folders;
    if (name.find(L'/') != std::wstring::npos) {
        // The empty folder means the name is tried as given; empty entries of a search list become
        // "." below and cannot be mistaken for it.
        folders.emplace_back();
    } else {
        std::wstring list;
        if (lpPath) {
            list = lpPath;
        } else {
            list = L".";
            if (const char* path = std::getenv("PATH")) {
                list += L':';
                list += platform::WidePath(path);
            }
        }
        // The limit includes list.size() so that an empty entry at the end is seen: "/bin:" gives
        // "/bin" and then, at start 5, the current folder.
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t end = list.find(L':', start);
            if (end == std::wstring::npos) {
                end = list.size();
            }
            // An empty entry of PATH is the current folder, as the shells take it.
            std::wstring folder = list.substr(start, end - start);
            folders.push_back(folder.empty() ? L"." : folder);
            start = end + 1;
        }
    }
    for (const std::wstring& folder : folders) {
        std::wstring candidate = folder.empty() ? name : folder + L"/" + name;
        const std::string native = platform::NativePath(candidate);
        struct stat info {};
        // A folder with the wanted name does not count as a match; the search goes on to the next
        // entry.
        if (::stat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
            continue;
        }
        // realpath makes the path absolute and follows links. It allocates the result with malloc,
        // hence free; if it fails, the candidate stays as built.
        char* resolved = ::realpath(native.c_str(), nullptr);
        if (resolved) {
            candidate = platform::WidePath(resolved);
            std::free(resolved);
        }
        const DWORD length = CopyOut(candidate, nBufferLength, lpBuffer);
        // CopyOut returns the bare length only after copying, so lpFilePart is left alone when the
        // buffer was too small.
        if (lpFilePart && lpBuffer && length == candidate.size()) {
            *lpFilePart = lpBuffer + (PathFindFileNameW(lpBuffer) - lpBuffer);
        }
        return length;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                      LPWSTR lpTempFileName) {
    if (!lpPathName || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring folder(lpPathName);
    if (!folder.empty() && !IsSeparator(folder.back())) {
        folder.push_back(L'/');
    }
    const std::wstring prefix = std::wstring(lpPrefixString ? lpPrefixString : L"").substr(0, 3);
    auto nameFor = [&](UINT number) {
        // Callers pass at most 0xFFFF, so four digits and the terminator fit. Number 42 with
        // prefix "plan" in "/tmp" gives "/tmp/pla2A.TMP".
        wchar_t hex[8];
        std::swprintf(hex, 8, L"%X", number);
        return folder + prefix + hex + L".TMP";
    };
    auto deliver = [&](const std::wstring& name) {
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return false;
        }
        std::wmemcpy(lpTempFileName, name.c_str(), name.size() + 1);
        return true;
    };
    if (uUnique != 0) {
        uUnique &= 0xFFFF;
        return deliver(nameFor(uUnique)) ? uUnique : 0;
    }
    // Start somewhere different in each process and each call, then take the first free name.
    UINT number = static_cast<UINT>((GetTickCount() ^ static_cast<DWORD>(::getpid())) & 0xFFFF);
    for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
        // Keeps the number within 1 to 0xFFFF, wrapping from 0xFFFF to 1, because 0 is the failure
        // result. The loop's 0xFFFF rounds try each number once.
        number = number % 0xFFFF + 1;
        const std::wstring name = nameFor(number);
        // Checked before the file is created, so a name too long for the caller's buffer leaves no
        // file behind.
        if (name.size() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return 0;
        }
        const std::string path = platform::NativePath(name);
        // O_EXCL makes the test for a free name and the creation one step, so two processes cannot
        // both take the same name.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return deliver(name) ? number : 0;
        }
        // Only a taken name is worth another number; an error such as a missing folder would come
        // back for the next one too.
        if (errno != EEXIST) {
            SetLastError(platform::ErrorFromErrno(errno, path));
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR pszPath) {
    // The create flag is masked out before comparing, so the folder is accepted with or without
    // it.
    if (!pszPath || (csidl & ~CSIDL_FLAG_CREATE) != CSIDL_LOCAL_APPDATA) {
        return E_INVALIDARG;
    }
    const std::wstring folder = platform::UserDataFolder();
    if (folder.size() >= MAX_PATH) {
        return E_FAIL;
    }
    if (csidl & CSIDL_FLAG_CREATE) {
        if (!platform::CreateFolders(platform::NativePath(folder))) {
            return E_FAIL;
        }
    }
    std::wmemcpy(pszPath, folder.c_str(), folder.size() + 1);
    return S_OK;
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
    if (hModule) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string target(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length <= 0) {
        SetLastError(ERROR_GEN_FAILURE);
        return 0;
    }
    // readlink writes no terminator; its result is the number of bytes that belong to the path.
    target.resize(static_cast<std::size_t>(length));
    const std::wstring path = platform::WidePath(target);
    if (!lpFilename || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A path of 10 characters with nSize 10 is cut to 9 and a terminator, and 10 is returned. An
    // uncut result is always below nSize.
    if (path.size() >= nSize) {
        std::wmemcpy(lpFilename, path.c_str(), nSize - 1);
        lpFilename[nSize - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::wmemcpy(lpFilename, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

BOOL PathFileExistsW(LPCWSTR pszPath) {
    if (!pszPath || !*pszPath) {
        return FALSE;
    }
    struct stat info {};
    return ::stat(platform::NativePath(pszPath).c_str(), &info) == 0 ? TRUE : FALSE;
}

// For "/a/b/" the result is "b/", trailing slash included, whereas SplitFilePath gives an empty
// name there. A path with no name after a slash comes back whole.
LPCWSTR PathFindFileNameW(LPCWSTR pszPath) {
    if (!pszPath) {
        return nullptr;
    }
    LPCWSTR name = pszPath;
    for (LPCWSTR p = pszPath; *p; ++p) {
        // A trailing separator does not start a name.
        if (IsSeparator(*p) && p[1] && !IsSeparator(p[1])) {
            name = p + 1;
        }
    }
    return name;
}

LPCWSTR PathFindExtensionW(LPCWSTR pszPath) {
    if (!pszPath) {
        return nullptr;
    }
    const std::wstring_view path(pszPath);
    // An extension runs to the end of the path, so its length locates it: "plan.txt" gives 8 - 4 =
    // 4. An empty one leaves the pointer at the terminator.
    return pszPath + (path.size() - platform::SplitFilePath(path).extension.size());
}

int _wstat(const wchar_t* path, struct _stat* buffer) {
    if (!path || !buffer) {
        errno = EINVAL;
        return -1;
    }
    struct stat info {};
    if (::stat(platform::NativePath(path).c_str(), &info) != 0) {
        return -1;
    }
    // Something that is neither a folder nor a regular file, such as a device, gets no type bit.
    buffer->st_mode = S_ISDIR(info.st_mode) ? _S_IFDIR : (S_ISREG(info.st_mode) ? _S_IFREG : 0);
    buffer->st_mode |= _S_IREAD;
    // The write bit mirrors the owner's permission, not whether this process may write; the read
    // bit above is set without a check.
    if (info.st_mode & S_IWUSR) {
        buffer->st_mode |= _S_IWRITE;
    }
    buffer->st_size = info.st_size;
    return 0;
}

int _wmkdir(const wchar_t* path) {
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    return ::mkdir(platform::NativePath(path).c_str(), 0777);
}
