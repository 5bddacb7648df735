#pragma once
// The window-system drawing helpers (USER32): rectangles, edges, frame controls, state
// drawing, formatted text, icons and cursors, and the fixed system colours and metrics of the
// classic look.

#include "platform/gdi/GdiTypes.h"

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
BOOL DrawStateW(HDC dc, HBRUSH brush, DRAWSTATEPROC callback, LPARAM data, WPARAM extra, int x,
                int y, int cx, int cy, UINT flags);

int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
int DrawTextExW(HDC dc, LPWSTR text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params);

// Colours with high byte bit 0x80000000 are invalid for GetSysColorBrush; the brushes are
// shared and never deleted (DeleteObject on them succeeds and does nothing).
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
int GetSystemMetrics(int index);
BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT winIni);

HICON CreateIconIndirect(const ICONINFO* info);
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int cx,
                               int cy, UINT flags);
int LookupIconIdFromDirectoryEx(const BYTE* directory, BOOL icon, int cx, int cy, UINT flags);
BOOL GetIconInfo(HICON icon, ICONINFO* info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker,
                UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags);
