/*
 * Hands out module handles for libraries and finds entry points through them. Loading tries the
 * names registered in the process first, then maps the name to a shared object and opens it. Both
 * kinds become counted entries in one table keyed by handle, which GetProcAddress and FreeLibrary
 * search. A null library pointer marks an in-process entry. One mutex guards the table and the
 * registered names.
 */
#include "platform/base/Library.h"

#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"
#include "platform/base/Paths.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <unistd.h>
#include <unordered_map>

namespace {

struct NameMapping {
    const wchar_t* windowsName;
    const char* sharedObject;
};

// The one place that knows which shared object stands for which library name.
constexpr NameMapping kLibraries[] = {
    {L"libxml2.dll", "libxml2.so.2"},
};

struct Module {
    void* library = nullptr;
    // For an in-process library: its name and the entry points it was loaded with.
    std::wstring inProcessName;
    platform::InProcessEntryPoints entryPoints;
    // Starts at 1 and goes up with each further load; the entry is erased when FreeLibrary brings
    // it to 0.
    int loads = 0;
};

struct Modules {
    std::mutex lock;
    std::unordered_map<HMODULE, Module> byHandle;
    // Keyed by the lower-case file name without its folder, so each lookup has to pass its name
    // through LowerName first.
    std::map<std::wstring, platform::InProcessEntryPoints> inProcess;
};

Modules& AllModules() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* modules = new Modules;
    return *modules;
}

// Folds only A to Z, whatever the locale: L'Q' becomes L'q', while other letters still differ by
// case.
wchar_t AsciiLower(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::wstring LowerName(std::wstring_view name) {
    std::wstring lower(name);
    for (wchar_t& c : lower) {
        c = AsciiLower(c);
    }
    return lower;
}

// The module of an in-process library, loaded once more; null when the name is not one.
HMODULE LoadInProcess(std::wstring_view fileName) {
    Modules& modules = AllModules();
    std::lock_guard guard(modules.lock);
    const std::wstring name = LowerName(fileName);
    const auto registered = modules.inProcess.find(name);
    if (registered == modules.inProcess.end()) {
        return nullptr;
    }
    // An open module of this name is reused with the table it already holds, even when the name
    // has since been registered with another.
    for (auto& [handle, module] : modules.byHandle) {
        if (module.library == nullptr && module.inProcessName == name) {
            ++module.loads;
            return handle;
        }
    }
    const auto handle = static_cast<HMODULE>(platform::NewHandleValue());
    modules.byHandle.emplace(handle, Module{nullptr, name, registered->second, 1});
    return handle;
}

} // namespace

namespace platform {

// Registering a name again replaces its table. The folder is dropped and the case folded, so
// "Sub\Abc.dll" is stored as "abc.dll".
void RegisterInProcessLibrary(std::wstring_view libraryFileName, InProcessEntryPoints entryPoints) {
    Modules& modules = AllModules();
    std::lock_guard guard(modules.lock);
    modules.inProcess[LowerName(SplitFilePath(libraryFileName).name)] = std::move(entryPoints);
}

void UnregisterInProcessLibrary(std::wstring_view libraryFileName) {
    Modules& modules = AllModules();
    std::lock_guard guard(modules.lock);
    modules.inProcess.erase(LowerName(SplitFilePath(libraryFileName).name));
}

// Compares the whole string, so a caller with a path must split off the folder first, as
// LoadLibraryW does.
std::optional<std::string> SharedObjectFor(std::wstring_view libraryFileName) {
    for (const NameMapping& mapping : kLibraries) {
        if (SameName(libraryFileName, mapping.windowsName)) {
            return std::string(mapping.sharedObject);
        }
    }
    return std::nullopt;
}

} // namespace platform

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
    if (!lpLibFileName || !*lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const platform::PathParts parts = platform::SplitFilePath(lpLibFileName);
    // The folder without its last separator.
    const std::wstring folder(
        parts.folder.substr(0, parts.folder.empty() ? 0 : parts.folder.size() - 1));
    if (const HMODULE inProcess = LoadInProcess(parts.name)) {
        return inProcess;
    }
    const auto sharedObject = platform::SharedObjectFor(parts.name);
    if (!sharedObject) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // A bare name makes dlopen search the system's library path, while a name with a slash is
    // opened as that very file.
    std::string target = *sharedObject;
    if (!folder.empty()) {
        const std::string local = platform::NativePath(folder) + "/" + *sharedObject;
        if (::access(local.c_str(), F_OK) == 0) {
            target = local;
        }
    }
    // RTLD_NOW reports unresolved functions here instead of at a later call. The lock is not held
    // yet, so code that the library runs while loading can itself call these functions without a
    // deadlock.
    void* library = ::dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Modules& modules = AllModules();
    std::lock_guard guard(modules.lock);
    // dlopen answers the same pointer for a library that is already open, and counts that open
    // itself. Each load thus adds one to both counts, and FreeLibrary takes one from both.
    for (auto& [handle, module] : modules.byHandle) {
        if (module.library == library) {
            ++module.loads;
            return handle;
        }
    }
    const auto handle = static_cast<HMODULE>(platform::NewHandleValue());
    modules.byHandle.emplace(handle, Module{library, {}, {}, 1});
    return handle;
}

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
    if (!lpLibFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryW(platform::WidePath(lpLibFileName).c_str());
}

// The handle is checked before the name, so a bad handle with a null name gives
// ERROR_INVALID_HANDLE. For a shared object dlsym runs after the lock is released, so the caller
// must keep the module loaded until this returns.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    void* library = nullptr;
    {
        Modules& modules = AllModules();
        std::lock_guard guard(modules.lock);
        const auto found = modules.byHandle.find(hModule);
        if (found == modules.byHandle.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        if (!lpProcName || !*lpProcName) {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
        library = found->second.library;
        if (library == nullptr) {
            const auto& entryPoints = found->second.entryPoints;
            const auto entry = entryPoints.find(lpProcName);
            // An entry registered with a null pointer counts as missing.
            if (entry == entryPoints.end() || entry->second == nullptr) {
                SetLastError(ERROR_PROC_NOT_FOUND);
                return nullptr;
            }
            return entry->second;
        }
    }
    void* symbol = ::dlsym(library, lpProcName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE hLibModule) {
    Modules& modules = AllModules();
    std::lock_guard guard(modules.lock);
    const auto found = modules.byHandle.find(hLibModule);
    if (found == modules.byHandle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Done on every call, not just the last, to match the dlopen of each load. An in-process
    // module has nothing to close.
    if (found->second.library != nullptr) {
        ::dlclose(found->second.library);
    }
    // After two loads, the first call leaves the handle usable, the second erases it, and a third
    // answers ERROR_INVALID_HANDLE.
    if (--found->second.loads == 0) {
        modules.byHandle.erase(found);
    }
    return TRUE;
}
