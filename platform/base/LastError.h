#pragma once
// The calling thread's last error code, as every platform function that fails sets it.

#include "platform/base/WinTypes.h"

DWORD GetLastError();
void SetLastError(DWORD error);
