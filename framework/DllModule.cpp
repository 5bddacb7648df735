/*
 * Wraps loading a library, finding a procedure and unloading; procedure names are narrowed first
 * because GetProcAddress takes only narrow ones.
 */
#include "framework/DllModule.h"

#include "framework/TextConversion.h"
#include "platform/base/Library.h"

HMODULE LoadDllModule(const wchar_t* path) {
    return LoadLibraryW(path);
}

FARPROC GetDllProcAddress(HMODULE module, const wchar_t* name) {
    if (name == nullptr)
        return GetProcAddress(module, nullptr);
    return GetProcAddress(module, ToConversionCodePage(name).c_str());
}

BOOL FreeDllModule(HMODULE module) {
    return FreeLibrary(module);
}
