#pragma once
// Run-time libraries. The program names a library by its Windows file name, possibly with a
// folder; a small map says which shared object stands for which name ("libxml2.dll" is
// libxml2.so.2). The shared object is taken from the named folder when it is there, else from
// the system's library path. A name not in the map does not load (ERROR_MOD_NOT_FOUND).
// Loading the same library again answers the same module, counted; FreeLibrary undoes one
// load, and the module handle dies with the last.

#include "platform/base/WinTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The shared object for a library's file name (compared without regard to case).
std::optional<std::string> SharedObjectFor(std::wstring_view libraryFileName);

// Libraries that live inside the process, by file name (compared without regard to case and
// folder), each a table of entry points. Tests stand them in for libraries this system never
// has (the visual-styles library); the program registers none. A registered name loads before
// the shared-object map is asked; a module keeps the table it was loaded with, so removing a
// name only affects later loads.
using InProcessEntryPoints = std::map<std::string, FARPROC>;
void RegisterInProcessLibrary(std::wstring_view libraryFileName, InProcessEntryPoints entryPoints);
void UnregisterInProcessLibrary(std::wstring_view libraryFileName);

} // namespace platform

HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
HMODULE LoadLibraryA(LPCSTR lpLibFileName);
inline HMODULE LoadLibrary(LPCWSTR lpLibFileName) {
    return LoadLibraryW(lpLibFileName);
}
inline HMODULE LoadLibrary(LPCSTR lpLibFileName) {
    return LoadLibraryA(lpLibFileName);
}
// Null with ERROR_PROC_NOT_FOUND for a missing name, ERROR_INVALID_HANDLE for an unknown module.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
BOOL FreeLibrary(HMODULE hLibModule);
