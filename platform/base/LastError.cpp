/*
 * Keeps one error code per thread, 0 until that thread sets one.
 */
#include "platform/base/LastError.h"

namespace {
thread_local DWORD lastError = 0;
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }
