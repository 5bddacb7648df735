#pragma once
// The calls of the controls library: registering the control classes, and the scroll bars
// of scroll bar controls.
//
// The classes of the standard and common controls are registered on the current desktop by
// InitCommonControls or InitCommonControlsEx (every class, whatever the flags ask for); a
// program calls one of them once at start-up, a test after making its desktop.

#include "platform/controls/CommonControlTypes.h"

void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// ---- Scroll bars: SB_CTL for a scroll bar control, SB_HORZ and SB_VERT (SB_BOTH where it
// makes sense) for a window's own bars.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
