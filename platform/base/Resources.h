#pragma once
// The program's resources at run time: menus, dialogs, strings, accelerators, toolbars,
// bitmaps, icons, cursors, version information and custom data, compiled from the resource
// scripts into tables linked into the program (see ResourceTable.h and tools/rc). All of them
// belong to one module, the program's: a null module handle and ProgramInstance() both name
// it. Every resource is in the binary form the platform defines for its type, so templates
// are read exactly as on that platform (TemplateReader helps).

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <span>

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE(i) MAKEINTRESOURCEW(i)
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// `name` and `type` are MAKEINTRESOURCE numbers, "#123" for the number 123, or names
// (compared without regard to case). Fails with ERROR_RESOURCE_TYPE_NOT_FOUND,
// ERROR_RESOURCE_NOT_FOUND, or ERROR_RESOURCE_DATA_NOT_FOUND for a module other than the
// program's.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The resource's bytes stand for themselves: the handle is their address, valid while the
// program runs, and LockResource hands it back. They are read-only.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Copies string `id` (truncated to bufferLength - 1 characters) with a terminator and returns
// its length; 0 when there is no such string. With bufferLength 0, `buffer` receives a
// read-only pointer to the string instead of a copy, valid while the program runs.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferLength);

namespace platform {

// The module handle of the program's resources.
HINSTANCE ProgramInstance();

// The bytes of a resource of the program, for instance a menu template:
// GetResourceBytes(RT_MENU, MAKEINTRESOURCE(128)). Empty when there is no such resource.
std::span<const std::uint8_t> GetResourceBytes(LPCWSTR type, LPCWSTR name);

} // namespace platform
