// Help by context number (see WinHelp.h).

#include "platform/user/WinHelp.h"

#include "platform/base/LastError.h"

BOOL WinHelpW(HWND, LPCWSTR lpszHelp, UINT, ULONG_PTR) {
    SetLastError(lpszHelp && *lpszHelp ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return FALSE;
}
