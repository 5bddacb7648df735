/*
 * Plain data and constants shared by a property sheet and its pages, with no code of their own.
 * The sheet keeps a PROPSHEETHEADERW whose flags choose between tabs and wizard mode, sends its
 * pages PSN_ codes inside a PSHNOTIFY, and reads their answers as PSNRET_ values. In the other
 * direction, a sheet is driven by PSM_ messages, some of which carry PSWIZB_ bits or a PSBTN_
 * number.
 */
#pragma once
// Records, messages, notifications and flags of property sheets and their pages, with their
// published values.

#include "platform/controls/ControlTypes.h"
#include "platform/user/DialogTypes.h"

// The description of one page (only the fields the library reads are used).
struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCWSTR pszTemplate;
    HICON hIcon;
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
};

// The description of a sheet.
struct PROPSHEETHEADERW {
    // CPropertySheet fills this record by position (size, flags, three null pointers, two zeros),
    // so reordering or inserting fields here changes what that initializer sets.
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    LPCWSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};

using PROPSHEETPAGE = PROPSHEETPAGEW;
using PROPSHEETHEADER = PROPSHEETHEADERW;

// The notification the sheet sends its pages.
struct PSHNOTIFY {
    // The header stays first so that the pointer carried by WM_NOTIFY can be read as an NMHDR and,
    // once the code is known, as the whole record.
    NMHDR hdr;
    LPARAM lParam;
};

constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_DLGINDIRECT = 0x0001;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_HASHELP = 0x0020;

// Zero, so it can't be tested with &; the other PSH_ values are single bits to be combined with |.
constexpr DWORD PSH_DEFAULT = 0x0000;
constexpr DWORD PSH_PROPTITLE = 0x0001;
constexpr DWORD PSH_PROPSHEETPAGE = 0x0008;
constexpr DWORD PSH_WIZARD = 0x0020;
constexpr DWORD PSH_NOAPPLYNOW = 0x0080;
constexpr DWORD PSH_HASHELP = 0x0200;
constexpr DWORD PSH_MODELESS = 0x0400;

// Codes count down from -200 in unsigned arithmetic, which wraps by definition: PSN_APPLY is -202,
// held as 0xFFFFFF36. Compare them as UINT, like NMHDR's code.
constexpr UINT PSN_FIRST = static_cast<UINT>(-200);
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;
constexpr UINT PSN_WIZBACK = PSN_FIRST - 6;
constexpr UINT PSN_WIZNEXT = PSN_FIRST - 7;
constexpr UINT PSN_WIZFINISH = PSN_FIRST - 8;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;

// Agreement is zero, so a page whose handler leaves a zero result has not objected.
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

constexpr UINT PSM_SETCURSEL = WM_USER + 101;
constexpr UINT PSM_REMOVEPAGE = WM_USER + 102;
constexpr UINT PSM_ADDPAGE = WM_USER + 103;
constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_CANCELTOCLOSE = WM_USER + 107;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;
constexpr UINT PSM_SETFINISHTEXTW = WM_USER + 121;

// Bits for a set of wizard buttons, as in the sheet's initial PSWIZB_BACK | PSWIZB_NEXT (3). The
// PSBTN_ values below are plain numbers naming one button, so the two families can't be mixed:
// Back is 1 here and 0 there.
constexpr DWORD PSWIZB_BACK = 0x0001;
constexpr DWORD PSWIZB_NEXT = 0x0002;
constexpr DWORD PSWIZB_FINISH = 0x0004;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x0008;

constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

// The command ids of the sheet's own buttons.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
// Also a result of the sheet's DoModal in wizard mode, next to IDOK and IDCANCEL, so it must
// differ from both.
constexpr int ID_WIZFINISH = 0x3025;
