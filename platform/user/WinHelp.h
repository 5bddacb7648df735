#pragma once
// Help by context number. Help on this desktop is HTML pages opened in the browser
// (HtmlHelpW); no viewer exists for numbered help topics, so every request reports that help
// is not installed and the caller says so.

#include "platform/base/WinTypes.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_FINDER = 0x000B;

// FALSE with ERROR_FILE_NOT_FOUND (help not installed); ERROR_INVALID_PARAMETER without a file.
BOOL WinHelpW(HWND hWndMain, LPCWSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);
