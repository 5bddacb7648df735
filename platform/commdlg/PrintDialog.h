#pragma once
// The print dialog: which printer, which paper and orientation, which pages and how many
// copies. In setup mode (PD_PRINTSETUP) only the printer, paper and orientation. The printer's
// settings come and go as DEVNAMES and DEVMODEW global blocks (platform/shell/PrinterHandles.h);
// PD_RETURNDC also makes a printer DC for the choice.

#include "platform/base/WinTypes.h"

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_NOWARNING = 0x00000080;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNIC = 0x00000200;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;

struct PRINTDLGW {
    DWORD lStructSize = sizeof(PRINTDLGW);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
};
using LPPRINTDLGW = PRINTDLGW*;

// TRUE when the user chose OK (or PD_RETURNDEFAULT filled in the default printer). FALSE for
// Cancel (CommDlgExtendedError 0) and for failures (CommDlgExtendedError says which). A page
// range outside nMinPage..nMaxPage, or a number of copies outside 1..9999, is refused with a
// message and the dialog stays open.
BOOL PrintDlgW(LPPRINTDLGW lppd);
