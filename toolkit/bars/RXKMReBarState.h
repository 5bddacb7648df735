#pragma once
// The band order and band sizes of a frame's rebars, kept with the workspace: per rebar the key
// "RXKRebar-<window id>" under the workspace path, with the band records ("RBI", 80 bytes each
// in their 32-bit layout) and the ids of the bands' child windows ("IDs", 32 bits each).

#include "platform/base/WinTypes.h"

class CFrameWnd;

class CRXKMReBarState {
public:
    // Every rebar among the frame's descendant windows, in window order. A rebar whose key
    // cannot be created (saving) or does not exist (loading) ends the walk there.
    static BOOL SaveState(LPCWSTR lpszProfileName, CFrameWnd* pFrame);
    static BOOL LoadState(LPCWSTR lpszProfileName, CFrameWnd* pFrame);
};
