#pragma once
// The clipboard of this process: format id -> data handle, with the open/owner rules of the
// desktop's clipboard. Data is an HGLOBAL block (GlobalAlloc) for every format but
// CF_BITMAP, which holds an HBITMAP; the clipboard owns what it is given and frees it when
// emptied. CF_TEXT is UTF-8; CF_TEXT and CF_UNICODETEXT are each readable as the other.
// Unicode text is mirrored to the display's clipboard, and text another program put there
// replaces the contents when it is seen.

#include "platform/base/WinTypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_TIFF = 6;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_HDROP = 15;
constexpr UINT CF_LOCALE = 16;

constexpr LONG ERROR_CLIPBOARD_NOT_OPEN = 1418;
constexpr LONG ERROR_INVALID_CLIPBOARD_FORMAT_NAME = 1420;

// FALSE (ERROR_ACCESS_DENIED) while the clipboard is open, whoever opened it.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Frees the contents; the window that opened the clipboard becomes its owner.
BOOL EmptyClipboard();
// Only for the owner that emptied the clipboard in this or an earlier opening, with a window
// (a null opener owns nothing): otherwise null. Replaces (and frees) data of the same format.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// Needs the clipboard open; the handle stays the clipboard's.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
// The formats in the order they were set; 0 after the last (ERROR_SUCCESS) or when the
// clipboard is not open (ERROR_CLIPBOARD_NOT_OPEN).
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
// 0xC000..0xFFFF; the same name (ignoring case) gives the same id.
UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
// The name of a registered format; 0 for the predefined ones.
int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace platform::shell {
// Frees the contents and forgets the formats, owner and open state. For tests.
void ResetClipboard();
} // namespace platform::shell
