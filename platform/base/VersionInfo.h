#pragma once
// Version information of the program file: the VERSIONINFO resource in its binary form
// (the VS_VERSIONINFO block), as the version functions hand it out.

#include "platform/base/WinTypes.h"

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

// Only the running program's file carries version information; any other file answers 0
// (ERROR_FILE_NOT_FOUND when it does not exist, else ERROR_RESOURCE_TYPE_NOT_FOUND). The path
// may use "\" or "/".
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle);
// Copies the block, cut short when `length` is smaller than its size.
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD length, void* data);
// "\" gives the VS_FIXEDFILEINFO, "\VarFileInfo\Translation" the language and code-page
// pairs, "\StringFileInfo\<language and code page>\<name>" a terminated wide string whose
// length, in characters with the terminator, goes to `length`. Text is converted from the
// block's UTF-16 once per distinct text and kept for the life of the process.
BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** buffer, UINT* length);
