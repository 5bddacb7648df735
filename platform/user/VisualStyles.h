#pragma once
// What a program needs to draw with the visual-styles library, which it loads by name at run
// time ("UxTheme.dll"): the theme handle, the signatures of the three entry points it looks up,
// and the part and state numbers of the published schema for the classes it opens. This system
// has no such library (the program draws without it); tests stand one in.

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"

DECLARE_HANDLE(HTHEME);

using PFNOPENTHEMEDATA = HTHEME (*)(HWND hwnd, LPCWSTR pszClassList);
using PFNCLOSETHEMEDATA = HRESULT (*)(HTHEME hTheme);
using PFNDRAWTHEMEBACKGROUND = HRESULT (*)(HTHEME hTheme, HDC hdc, int iPartId, int iStateId,
                                           const RECT* pRect, const RECT* pClipRect);

// TOOLBAR
constexpr int TP_BUTTON = 1;
constexpr int TP_SEPARATOR = 5;
constexpr int TP_SEPARATORVERT = 6;
constexpr int TS_NORMAL = 1;
constexpr int TS_HOT = 2;
constexpr int TS_PRESSED = 3;
constexpr int TS_DISABLED = 4;
constexpr int TS_CHECKED = 5;
constexpr int TS_HOTCHECKED = 6;
// REBAR
constexpr int RP_GRIPPER = 1;
constexpr int RP_GRIPPERVERT = 2;
// BUTTON
constexpr int BP_PUSHBUTTON = 1;
constexpr int PBS_NORMAL = 1;
constexpr int PBS_HOT = 2;
constexpr int PBS_PRESSED = 3;
constexpr int PBS_DISABLED = 4;
// WINDOW
constexpr int WP_MDIMINBUTTON = 16;
constexpr int WP_MDICLOSEBUTTON = 20;
constexpr int WP_MDIRESTOREBUTTON = 21;
// STATUS
constexpr int SP_PANE = 1;
// PROGRESS
constexpr int PP_BAR = 1;
constexpr int PP_CHUNK = 3;
// SCROLLBAR
constexpr int SBP_SIZEBOX = 10;
constexpr int SZB_RIGHTALIGN = 1;
// COMBOBOX
constexpr int CP_DROPDOWNBUTTON = 1;
// HEADER
constexpr int HP_HEADERITEM = 1;
// EXPLORERBAR
constexpr int EBP_HEADERBACKGROUND = 1;
constexpr int EBP_NORMALGROUPBACKGROUND = 5;
constexpr int EBP_NORMALGROUPCOLLAPSE = 6;
constexpr int EBP_NORMALGROUPEXPAND = 7;
constexpr int EBP_NORMALGROUPHEAD = 8;
constexpr int EBP_SPECIALGROUPBACKGROUND = 9;
constexpr int EBP_SPECIALGROUPCOLLAPSE = 10;
constexpr int EBP_SPECIALGROUPEXPAND = 11;
constexpr int EBP_SPECIALGROUPHEAD = 12;
