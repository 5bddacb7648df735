// Help by context number (see WinHelp.h).

#include "platform/user/WinHelp.h"

#include "platform/base/LastError.h"

namespace {

// The list lives inside the function, so it is built on first use.
std::vector<platform::HelpRequest>& Requests() {
    static std::vector<platform::HelpRequest> requests;
    return requests;
}

} // namespace

BOOL WinHelpW(HWND hWndMain, LPCWSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
    // A null file name is kept as an empty string, since a std::wstring cannot be built from null.
    Requests().push_back({hWndMain, lpszHelp ? lpszHelp : L"", uCommand, dwData});
    SetLastError(lpszHelp && *lpszHelp ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return FALSE;
}

namespace platform {

std::vector<HelpRequest> HelpRequests() {
    // Returned by value, so a later clear leaves the caller's list alone.
    return Requests();
}

void ClearHelpRequests() {
    Requests().clear();
}

} // namespace platform
