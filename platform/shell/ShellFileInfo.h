#pragma once
// What the shell tells about a file: its system image list, and an icon for a file that
// exists. There are no file icons of the desktop to show, so the lists are empty, of the
// classic sizes (16 × 16 small, 32 × 32 large), and every existing file gets the standard
// application icon; callers read the icon size from them.

#include "platform/gdi/ImageList.h"

constexpr UINT SHGFI_LARGEICON = 0x0000;
constexpr UINT SHGFI_SMALLICON = 0x0001;
constexpr UINT SHGFI_SHELLICONSIZE = 0x0004;
constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x0010;
constexpr UINT SHGFI_ICON = 0x0100;
constexpr UINT SHGFI_SYSICONINDEX = 0x4000;

struct SHFILEINFOW {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    wchar_t szDisplayName[260];
    wchar_t szTypeName[80];
};

// With SHGFI_SYSICONINDEX: the process's system image list (never destroyed by the caller)
// of the asked size, and index 0 in iIcon. With SHGFI_ICON: for a file or folder that exists,
// a new icon of the asked size in hIcon (the caller destroys it) and 1; otherwise 0. Other
// requests answer 0.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize,
                         UINT flags);
