#pragma once
// The page-setup dialog: paper size, orientation and the four margins. Sizes and margins are
// in thousandths of an inch (PSD_INTHOUSANDTHSOFINCHES) or hundredths of a millimetre
// (PSD_INHUNDREDTHSOFMILLIMETERS, also when neither is given; the flag is set on return). The
// dialog shows margins in millimetres or inches accordingly. The printer's settings come and go
// as DEVNAMES and DEVMODEW global blocks, as with the print dialog.

#include "platform/base/Rect.h"

constexpr DWORD PSD_DEFAULTMINMARGINS = 0x00000000;
constexpr DWORD PSD_MINMARGINS = 0x00000001;
constexpr DWORD PSD_MARGINS = 0x00000002;
constexpr DWORD PSD_INTHOUSANDTHSOFINCHES = 0x00000004;
constexpr DWORD PSD_INHUNDREDTHSOFMILLIMETERS = 0x00000008;
constexpr DWORD PSD_DISABLEMARGINS = 0x00000010;
constexpr DWORD PSD_DISABLEORIENTATION = 0x00000100;
constexpr DWORD PSD_DISABLEPAPER = 0x00000200;
constexpr DWORD PSD_RETURNDEFAULT = 0x00000400;

struct PAGESETUPDLGW {
    DWORD lStructSize = sizeof(PAGESETUPDLGW);
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    DWORD Flags = 0;
    POINT ptPaperSize{0, 0};
    RECT rtMinMargin{0, 0, 0, 0};
    RECT rtMargin{0, 0, 0, 0};
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
};
using LPPAGESETUPDLGW = PAGESETUPDLGW*;

// TRUE for OK (or PSD_RETURNDEFAULT), FALSE for Cancel and failures (CommDlgExtendedError).
// Without PSD_MARGINS the dialog starts from margins of one inch (25.4 mm). Margins that are
// negative, below the PSD_MINMARGINS minimum or that leave no paper between them are refused
// with a message and the dialog stays open.
BOOL PageSetupDlgW(LPPAGESETUPDLGW lppsd);
