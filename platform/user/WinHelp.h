#pragma once
// Help by context number. Help on this desktop is HTML pages opened in the browser
// (HtmlHelp.h); no viewer exists for numbered help topics, so every request reports that help
// is not installed and the caller says so. Every request is still kept, in order, so tests see
// it.

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
constexpr UINT HELP_CONTEXTMENU = 0x000A;
constexpr UINT HELP_FINDER = 0x000B;
constexpr UINT HELP_WM_HELP = 0x000C;

// What WM_HELP carries (lParam): the control or menu item help was asked for.
constexpr int HELPINFO_WINDOW = 0x0001;
constexpr int HELPINFO_MENUITEM = 0x0002;
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};

// FALSE with ERROR_FILE_NOT_FOUND (help not installed); ERROR_INVALID_PARAMETER without a file.
BOOL WinHelpW(HWND hWndMain, LPCWSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);

namespace platform {

struct HelpRequest {
    HWND hwnd = nullptr;
    std::wstring file;
    UINT command = 0;
    ULONG_PTR data = 0;
};

std::vector<HelpRequest> HelpRequests();
void ClearHelpRequests();

} // namespace platform
