#pragma once
// Loading a run-time library and finding its procedures by wide names. The XML layer loads
// libxml2 this way; a library that is not there answers null with ERROR_MOD_NOT_FOUND.

#include "platform/base/WinTypes.h"

HMODULE LoadDllModule(const wchar_t* path);
// The name is converted to the narrow code page of procedure names; a null name is passed on.
FARPROC GetDllProcAddress(HMODULE module, const wchar_t* name);
BOOL FreeDllModule(HMODULE module);
