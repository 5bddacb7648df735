/*
 * Gives controls and their callers one shared vocabulary for creating common controls, sending
 * them messages and reading their replies. A caller creates a window by class name and style bits,
 * then sends it messages whose records often carry a mask saying which fields count. The control
 * answers its parent with WM_NOTIFY records that start with an NMHDR, whose code selects the
 * record type to cast to. The numbers are a binary contract with callers, so neither a value nor
 * the order of a record's fields can change freely. Many values repeat between controls and mean
 * something only together with the class they belong to.
 */
#pragma once
// Class names, styles, messages, notification codes and records of the common controls
// (up-down, progress bar, trackbar, date-time picker and its month calendar, list view and
// its header, tree view, tab control, tooltips, rebar), with their published numeric values.

#include "platform/controls/ControlTypes.h"

// ---- Class names
#define UPDOWN_CLASSW L"msctls_updown32"
#define PROGRESS_CLASSW L"msctls_progress32"
#define TRACKBAR_CLASSW L"msctls_trackbar32"
#define DATETIMEPICK_CLASSW L"SysDateTimePick32"
#define MONTHCAL_CLASSW L"SysMonthCal32"
#define WC_LISTVIEWW L"SysListView32"
#define WC_HEADERW L"SysHeader32"
#define WC_TREEVIEWW L"SysTreeView32"
#define WC_TABCONTROLW L"SysTabControl32"
#define TOOLTIPS_CLASSW L"tooltips_class32"
#define REBARCLASSNAMEW L"ReBarWindow32"

// ---- Registration
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
constexpr DWORD ICC_TREEVIEW_CLASSES = 0x00000002;
constexpr DWORD ICC_BAR_CLASSES = 0x00000004;
constexpr DWORD ICC_TAB_CLASSES = 0x00000008;
constexpr DWORD ICC_UPDOWN_CLASS = 0x00000010;
constexpr DWORD ICC_PROGRESS_CLASS = 0x00000020;
// Covers the low eight bits, so it includes the six single flags above, 0x01 to 0x20.
// ICC_DATE_CLASSES (0x100) and ICC_STANDARD_CLASSES (0x4000) lie outside it and must be added with
// OR.
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
constexpr DWORD ICC_DATE_CLASSES = 0x00000100;
constexpr DWORD ICC_STANDARD_CLASSES = 0x00004000;

struct INITCOMMONCONTROLSEX {
    // The caller stores the record's own size here before the call: two DWORDs, 8 bytes.
    DWORD dwSize;
    DWORD dwICC;
};

// ---- Notifications every common control sends
constexpr UINT NM_OUTOFMEMORY = static_cast<UINT>(-1);
// Notification codes are negative numbers stored as UINT, because NMHDR::code is unsigned: -2
// becomes 0xFFFFFFFE. Compare them as UINT; a test such as code < 0 is never true. Each control's
// own codes sit in a separate range, so one WM_NOTIFY handler can switch over codes of several
// controls.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RETURN = static_cast<UINT>(-4);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
constexpr UINT NM_RDBLCLK = static_cast<UINT>(-6);
constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);

// ---- Up-down
constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// These numbers count from WM_USER, the range private to a window class, so they are meaningful
// only when sent to an up-down control.
constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETACCEL = WM_USER + 107;
constexpr UINT UDM_GETACCEL = WM_USER + 108;
constexpr UINT UDM_SETBASE = WM_USER + 109;
constexpr UINT UDM_GETBASE = WM_USER + 110;
// The 32 forms carry full ints, while UDM_SETRANGE and UDM_SETPOS pack their values into 16-bit
// halves. A range of 0 to 100000 therefore needs UDM_SETRANGE32.
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

struct UDACCEL {
    // One step of an acceleration table: once the button has been held for nSec seconds, the
    // position moves by nInc at a time. UDM_SETACCEL takes an array of these, ordered by rising
    // nSec.
    UINT nSec;
    UINT nInc;
};

struct NMUPDOWN {
    // The header has to stay the first member here and in the other notification records.
    // WM_NOTIFY delivers a pointer to NMHDR, and the receiver casts it to the full record after
    // checking the code.
    NMHDR hdr;
    int iPos;
    // The proposed change, not the new position: with iPos 10 and iDelta 1 the control is about to
    // move to 11. The parent may alter iDelta, or return nonzero to stop the change.
    int iDelta;
};

// ---- Progress bar
constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;

// The same offsets recur in other controls: WM_USER + 1 is PBM_SETRANGE here, TBM_GETRANGEMIN for
// a trackbar and TTM_ACTIVATE for a tooltip. A message sent to the wrong class is taken for
// something else, not rejected.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
// Breaks the WM_USER run above: counting on from PBM_SETBARCOLOR (WM_USER + 9) does not lead to
// this value.
constexpr UINT PBM_SETBKCOLOR = 0x2001;

struct PBRANGE {
    int iLow;
    int iHigh;
};

// ---- Trackbar
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
// Zero is the absence of TBS_VERT, so style & TBS_HORZ is always 0. Test for a horizontal trackbar
// with (style & TBS_VERT) == 0.
constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_NOTICKS = 0x0010;

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;

// These travel in the low word of wParam of WM_HSCROLL and WM_VSCROLL and have the same values as
// the scroll bar's SB_ codes. The position in the high word counts only for TB_THUMBPOSITION and
// TB_THUMBTRACK; for the others, ask with TBM_GETPOS.
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

// ---- Date-time picker and month calendar
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
// Contains the DTS_UPDOWN bit (0x0009 = 0x0008 | 0x0001), so a time picker also reads as an
// up-down one. Recognise it by comparing the whole value: for a style of DTS_UPDOWN alone, style &
// DTS_TIMEFORMAT is 0x0001, which is nonzero but not a time format.
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr DWORD DTS_APPCANPARSE = 0x0010;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;

constexpr UINT DTM_GETSYSTEMTIME = 0x1001;
constexpr UINT DTM_SETSYSTEMTIME = 0x1002;
constexpr UINT DTM_GETRANGE = 0x1003;
constexpr UINT DTM_SETRANGE = 0x1004;
constexpr UINT DTM_GETMONTHCAL = 0x1008;

constexpr LRESULT GDT_ERROR = -1;
// Success is 0, so a result used as a plain condition reads backwards: GDT_NONE (1) and GDT_ERROR
// (-1) are both nonzero. Compare with GDT_VALID by name.
constexpr WPARAM GDT_VALID = 0;
constexpr WPARAM GDT_NONE = 1;
// Unlike the GDT_ values these are bits: both limits together are 0x0003. They tell which entries
// of a two-element SYSTEMTIME array, minimum first, are in use.
constexpr WPARAM GDTR_MIN = 0x0001;
constexpr WPARAM GDTR_MAX = 0x0002;

constexpr UINT DTN_USERSTRINGW = static_cast<UINT>(-745);
constexpr UINT DTN_CLOSEUP = static_cast<UINT>(-753);
constexpr UINT DTN_DROPDOWN = static_cast<UINT>(-754);
constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    // GDT_VALID or GDT_NONE. With GDT_NONE the user has cleared the date, and st holds nothing to
    // use.
    DWORD dwFlags;
    SYSTEMTIME st;
};

struct NMDATETIMESTRINGW {
    NMHDR nmhdr;
    // The text the user typed into a picker with DTS_APPCANPARSE. The parent parses it and answers
    // through st and dwFlags in this same record.
    LPCWSTR pszUserString;
    SYSTEMTIME st;
    DWORD dwFlags;
};

// Shares its numbers with the picker's messages: 0x1001 is MCM_GETCURSEL to a calendar and
// DTM_GETSYSTEMTIME to a picker. Send these to the calendar window, which DTM_GETMONTHCAL returns
// for a picker.
constexpr UINT MCM_GETCURSEL = 0x1001;
constexpr UINT MCM_SETCURSEL = 0x1002;
constexpr UINT MCM_SETTODAY = 0x100A;
constexpr UINT MCM_GETTODAY = 0x100B;
constexpr UINT MCM_HITTEST = 0x100E;

constexpr UINT MCN_SELCHANGE = static_cast<UINT>(-749);
constexpr UINT MCN_SELECT = static_cast<UINT>(-746);

struct NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};

constexpr UINT MCHT_NOWHERE = 0x00000000;
// Hit codes are whole values, to be compared with ==. The two buttons share 0x00010003 and differ
// in the top byte, and MCHT_TITLEBTNNEXT & MCHT_CALENDARDATE is 0x00000001, so a bit test would
// take a button for a date.
constexpr UINT MCHT_TITLEBTNNEXT = 0x01010003;
constexpr UINT MCHT_TITLEBTNPREV = 0x02010003;
constexpr UINT MCHT_CALENDARDATE = 0x00020001;

struct MCHITTESTINFO {
    // The caller fills in cbSize and pt; the calendar writes uHit and st in reply.
    UINT cbSize;
    POINT pt;
    UINT uHit;
    SYSTEMTIME st;
};

// ---- Header
constexpr DWORD HDS_HORZ = 0x0000;
constexpr DWORD HDS_BUTTONS = 0x0002;
constexpr DWORD HDS_HIDDEN = 0x0008;

constexpr UINT HDM_GETITEMCOUNT = 0x1200;
constexpr UINT HDM_DELETEITEM = 0x1202;
constexpr UINT HDM_LAYOUT = 0x1205;
constexpr UINT HDM_HITTEST = 0x1206;
constexpr UINT HDM_GETITEMRECT = 0x1207;
constexpr UINT HDM_INSERTITEMW = 0x120A;
constexpr UINT HDM_GETITEMW = 0x120B;
constexpr UINT HDM_SETITEMW = 0x120C;

constexpr UINT HDI_WIDTH = 0x0001;
// The same bit as HDI_WIDTH because both describe the one field cxy, so a switch cannot list both
// names as separate cases.
constexpr UINT HDI_HEIGHT = HDI_WIDTH;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr UINT HDI_ORDER = 0x0080;

constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
// Justification is a two-bit number, not a set of flags. For fmt 0x4001 (HDF_STRING | HDF_RIGHT)
// the mask leaves 0x0001, HDF_RIGHT. HDF_LEFT is 0 and can be found only by masking and comparing.
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_STRING = 0x4000;

constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_ONDIVIDER = 0x0004;

constexpr UINT HDN_ITEMCHANGINGW = static_cast<UINT>(-320);
constexpr UINT HDN_ITEMCHANGEDW = static_cast<UINT>(-321);
constexpr UINT HDN_ITEMCLICKW = static_cast<UINT>(-322);
constexpr UINT HDN_BEGINTRACKW = static_cast<UINT>(-326);
constexpr UINT HDN_ENDTRACKW = static_cast<UINT>(-327);
constexpr UINT HDN_TRACKW = static_cast<UINT>(-328);

struct HDITEMW {
    // HDI_ bits saying which fields below count; the rest are ignored on a set and not promised on
    // a get. The item records of the list view, tree view and tab control work the same way with
    // their own bits.
    UINT mask;
    int cxy;
    LPWSTR pszText;
    HBITMAP hbm;
    // Size in characters of the buffer at pszText when text is being fetched. It has no use when
    // text is set, where the string ends at its terminator.
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
};

struct HDLAYOUT {
    // The caller owns both targets. HDM_LAYOUT takes the available area from prc, writes the
    // header's placement to pwpos and takes the header's height off the top of prc, leaving room
    // for the rows.
    RECT* prc;
    WINDOWPOS* pwpos;
};

struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};

struct NMHEADERW {
    NMHDR hdr;
    int iItem;
    int iButton;
    // May be null for notifications that carry no item data, so check it before reading.
    HDITEMW* pitem;
};

// ---- List view
constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
// The four views are numbers in two bits, not flags: LVS_LIST (3) has the bits of both LVS_REPORT
// and LVS_SMALLICON. Mask and compare: LVS_REPORT | LVS_SINGLESEL is 0x0005, and 0x0005 & 0x0003
// gives 1, LVS_REPORT.
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_SORTASCENDING = 0x0010;
constexpr DWORD LVS_SORTDESCENDING = 0x0020;
constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
constexpr DWORD LVS_NOLABELWRAP = 0x0080;
constexpr DWORD LVS_AUTOARRANGE = 0x0100;
constexpr DWORD LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// Not window styles: their values collide with the LVS_ ones, 0x04 being LVS_SINGLESEL there and
// LVS_EX_CHECKBOXES here. They are set with LVM_SETEXTENDEDLISTVIEWSTYLE, never through the style
// passed at creation.
constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
constexpr DWORD LVS_EX_CHECKBOXES = 0x00000004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;

constexpr UINT LVM_GETBKCOLOR = 0x1000;
constexpr UINT LVM_SETBKCOLOR = 0x1001;
constexpr UINT LVM_GETIMAGELIST = 0x1002;
constexpr UINT LVM_SETIMAGELIST = 0x1003;
constexpr UINT LVM_GETITEMCOUNT = 0x1004;
constexpr UINT LVM_DELETEITEM = 0x1008;
constexpr UINT LVM_DELETEALLITEMS = 0x1009;
constexpr UINT LVM_GETNEXTITEM = 0x100C;
constexpr UINT LVM_GETITEMRECT = 0x100E;
constexpr UINT LVM_GETITEMPOSITION = 0x1010;
constexpr UINT LVM_HITTEST = 0x1012;
constexpr UINT LVM_ENSUREVISIBLE = 0x1013;
constexpr UINT LVM_SCROLL = 0x1014;
constexpr UINT LVM_REDRAWITEMS = 0x1015;
constexpr UINT LVM_ARRANGE = 0x1016;
constexpr UINT LVM_GETEDITCONTROL = 0x1018;
constexpr UINT LVM_DELETECOLUMN = 0x101C;
constexpr UINT LVM_GETCOLUMNWIDTH = 0x101D;
constexpr UINT LVM_SETCOLUMNWIDTH = 0x101E;
constexpr UINT LVM_GETHEADER = 0x101F;
constexpr UINT LVM_GETTOPINDEX = 0x1027;
constexpr UINT LVM_GETCOUNTPERPAGE = 0x1028;
constexpr UINT LVM_SETITEMSTATE = 0x102B;
constexpr UINT LVM_GETITEMSTATE = 0x102C;
constexpr UINT LVM_SETITEMCOUNT = 0x102F;
constexpr UINT LVM_GETSELECTEDCOUNT = 0x1032;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037;
constexpr UINT LVM_GETSUBITEMRECT = 0x1038;
constexpr UINT LVM_SUBITEMHITTEST = 0x1039;
constexpr UINT LVM_SETHOTITEM = 0x103C;
constexpr UINT LVM_GETHOTITEM = 0x103D;
constexpr UINT LVM_GETSELECTIONMARK = 0x1042;
constexpr UINT LVM_SETSELECTIONMARK = 0x1043;
constexpr UINT LVM_GETITEMW = 0x104B;
constexpr UINT LVM_SETITEMW = 0x104C;
constexpr UINT LVM_INSERTITEMW = 0x104D;
constexpr UINT LVM_FINDITEMW = 0x1053;
constexpr UINT LVM_GETCOLUMNW = 0x105F;
constexpr UINT LVM_SETCOLUMNW = 0x1060;
constexpr UINT LVM_INSERTCOLUMNW = 0x1061;
constexpr UINT LVM_GETITEMTEXTW = 0x1073;
constexpr UINT LVM_SETITEMTEXTW = 0x1074;
constexpr UINT LVM_EDITLABELW = 0x1076;

constexpr WPARAM LVSIL_NORMAL = 0;
constexpr WPARAM LVSIL_SMALL = 1;
constexpr WPARAM LVSIL_STATE = 2;

constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_INDENT = 0x0010;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_CUT = 0x0004;
constexpr UINT LVIS_DROPHILITED = 0x0008;
// The two masks cut four-bit image numbers out of the state. The state image sits in bits 12 to
// 15, counted from 1 with 0 for none: image 2 is stored as 2 << 12 = 0x2000, and (0x2000 & 0xF000)
// >> 12 gives 2 back. The overlay image sits in bits 8 to 11 in the same way.
constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;

// LVNI_ALL adds no condition, being 0. The others combine with OR and narrow the search of
// LVM_GETNEXTITEM, which starts after the given index; -1 starts at the first item.
constexpr LPARAM LVNI_ALL = 0x0000;
constexpr LPARAM LVNI_FOCUSED = 0x0001;
constexpr LPARAM LVNI_SELECTED = 0x0002;
constexpr LPARAM LVNI_ABOVE = 0x0100;
constexpr LPARAM LVNI_BELOW = 0x0200;
constexpr LPARAM LVNI_TOLEFT = 0x0400;
constexpr LPARAM LVNI_TORIGHT = 0x0800;

// For LVM_GETITEMRECT the wanted part goes in through the rectangle's left member, which the reply
// overwrites. Set it again before each call when one RECT is reused in a loop.
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr int LVIR_SELECTBOUNDS = 3;

constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
// Has the same value as LVHT_ONITEMSTATEICON and so falls within LVHT_ONITEM. The flags alone
// cannot tell a point above the list from one on a state icon; check iItem as well, which is -1
// when no item was hit.
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;

constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr UINT LVCF_IMAGE = 0x0010;
constexpr UINT LVCF_ORDER = 0x0020;

constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
// Alignment values and mask equal the header's HDF_ ones, so (fmt & LVCFMT_JUSTIFYMASK) can go
// into a header item's fmt unchanged.
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

// Passed in place of a width to LVM_SETCOLUMNWIDTH. Being negative, they cannot be mistaken for a
// pixel count, but must be handled before any arithmetic on the width.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;
constexpr UINT LVFI_PARTIAL = 0x0008;
constexpr UINT LVFI_WRAP = 0x0020;

constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_INSERTITEM = static_cast<UINT>(-102);
constexpr UINT LVN_DELETEITEM = static_cast<UINT>(-103);
constexpr UINT LVN_DELETEALLITEMS = static_cast<UINT>(-104);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT LVN_BEGINDRAG = static_cast<UINT>(-109);
constexpr UINT LVN_ITEMACTIVATE = static_cast<UINT>(-114);
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);
constexpr UINT LVN_BEGINLABELEDITW = static_cast<UINT>(-175);
constexpr UINT LVN_ENDLABELEDITW = static_cast<UINT>(-176);
constexpr UINT LVN_GETDISPINFOW = static_cast<UINT>(-177);

// A marker, not an address: compare against it before reading through pszText. It means the text
// is supplied on demand through LVN_GETDISPINFOW, as I_IMAGECALLBACK does for iImage. The LONG_PTR
// cast widens -1 to pointer size, so all bits are set in 64-bit builds too.
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<LONG_PTR>(-1)))
constexpr int I_IMAGECALLBACK = -1;

struct LVITEMW {
    UINT mask;
    int iItem;
    // 0 is the item itself, the first column; subitems count from 1.
    int iSubItem;
    UINT state;
    // Limits a state change to the named bits: new = (old & ~stateMask) | (state & stateMask). An
    // item that is only focused (1), given state 2 with mask 3, ends up selected and unfocused
    // (2); with mask 2 it would keep the focus bit and become 3.
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};

struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};

struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};

struct LVFINDINFOW {
    // Selects the search key: lParam is read for LVFI_PARAM, psz for LVFI_STRING or LVFI_PARTIAL.
    UINT flags;
    LPCWSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    // With LVIF_STATE in uChanged, compare new and old to see what happened: new 0x3 against old
    // 0x1 means LVIS_SELECTED was just set while the focus stayed.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};

// Repeats NMLISTVIEW member for member and adds uKeyFlags at the end. Keep the two in step, so
// that the common part can be read the same way.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};

struct NMLVDISPINFOW {
    NMHDR hdr;
    // The control names the wanted fields in item.mask, and the parent fills in just those before
    // returning.
    LVITEMW item;
};

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// ---- Tree view
DECLARE_HANDLE(HTREEITEM);
// Markers in place of real item handles, to be recognised before a handle is used. TVI_ROOT serves
// as a parent, the other three as a place among siblings. Converting the negative int to ULONG_PTR
// extends the sign, so TVI_ROOT is 0xFFFFFFFFFFFF0000 with 64-bit pointers and TVI_FIRST, TVI_LAST
// and TVI_SORT are the next three values.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
constexpr DWORD TVS_CHECKBOXES = 0x0100;
constexpr DWORD TVS_TRACKSELECT = 0x0200;
constexpr DWORD TVS_SINGLEEXPAND = 0x0400;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;
constexpr DWORD TVS_NOSCROLL = 0x2000;

constexpr UINT TVM_DELETEITEM = 0x1101;
constexpr UINT TVM_EXPAND = 0x1102;
constexpr UINT TVM_GETITEMRECT = 0x1104;
constexpr UINT TVM_GETCOUNT = 0x1105;
constexpr UINT TVM_GETINDENT = 0x1106;
constexpr UINT TVM_SETINDENT = 0x1107;
constexpr UINT TVM_GETIMAGELIST = 0x1108;
constexpr UINT TVM_SETIMAGELIST = 0x1109;
constexpr UINT TVM_GETNEXTITEM = 0x110A;
constexpr UINT TVM_SELECTITEM = 0x110B;
constexpr UINT TVM_GETEDITCONTROL = 0x110F;
constexpr UINT TVM_GETVISIBLECOUNT = 0x1110;
constexpr UINT TVM_HITTEST = 0x1111;
constexpr UINT TVM_SORTCHILDREN = 0x1113;
constexpr UINT TVM_ENSUREVISIBLE = 0x1114;
constexpr UINT TVM_ENDEDITLABELNOW = 0x1116;
constexpr UINT TVM_SETINSERTMARK = 0x111A;
constexpr UINT TVM_SETITEMHEIGHT = 0x111B;
constexpr UINT TVM_GETITEMHEIGHT = 0x111C;
constexpr UINT TVM_GETITEMSTATE = 0x1127;
constexpr UINT TVM_INSERTITEMW = 0x1132;
constexpr UINT TVM_GETITEMW = 0x113E;
constexpr UINT TVM_SETITEMW = 0x113F;
constexpr UINT TVM_EDITLABELW = 0x1141;

constexpr WPARAM TVSIL_NORMAL = 0;
// There is no value 1 here: the number matches LVSIL_STATE, not the next in line.
constexpr WPARAM TVSIL_STATE = 2;

constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;

constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;
constexpr UINT TVIS_OVERLAYMASK = 0x0F00;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;

// Stored in cChildren to have the parent decide on demand, through TVN_GETDISPINFOW, whether the
// item has children. A tree can then show an expand button before any child is inserted.
constexpr int I_CHILDRENCALLBACK = -1;

// Relations are plain numbers, so compare them whole: TVGN_PARENT (3) is not TVGN_NEXT combined
// with TVGN_PREVIOUS.
constexpr WPARAM TVGN_ROOT = 0x0000;
constexpr WPARAM TVGN_NEXT = 0x0001;
constexpr WPARAM TVGN_PREVIOUS = 0x0002;
constexpr WPARAM TVGN_PARENT = 0x0003;
constexpr WPARAM TVGN_CHILD = 0x0004;
constexpr WPARAM TVGN_FIRSTVISIBLE = 0x0005;
constexpr WPARAM TVGN_NEXTVISIBLE = 0x0006;
constexpr WPARAM TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr WPARAM TVGN_DROPHILITE = 0x0008;
constexpr WPARAM TVGN_CARET = 0x0009;
constexpr WPARAM TVGN_LASTVISIBLE = 0x000A;

constexpr WPARAM TVE_COLLAPSE = 0x0001;
constexpr WPARAM TVE_EXPAND = 0x0002;
// The action is a number in the low two bits. TVE_COLLAPSERESET is a flag added to TVE_COLLAPSE,
// 0x8001 together, which also removes the children; mask it off before comparing the action.
constexpr WPARAM TVE_TOGGLE = 0x0003;
constexpr WPARAM TVE_COLLAPSERESET = 0x8000;

constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
// Works out to 0x0046: icon, label and state icon. The indent, the button and the space right of
// the label are left out, although a hit there still names an item in hItem. Unlike the list
// view's, these flags share no bit with TVHT_ABOVE.
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;

constexpr UINT TVN_KEYDOWN = static_cast<UINT>(-412);
constexpr UINT TVN_SELCHANGINGW = static_cast<UINT>(-450);
constexpr UINT TVN_SELCHANGEDW = static_cast<UINT>(-451);
constexpr UINT TVN_GETDISPINFOW = static_cast<UINT>(-452);
constexpr UINT TVN_ITEMEXPANDINGW = static_cast<UINT>(-454);
constexpr UINT TVN_ITEMEXPANDEDW = static_cast<UINT>(-455);
constexpr UINT TVN_BEGINDRAGW = static_cast<UINT>(-456);
constexpr UINT TVN_DELETEITEMW = static_cast<UINT>(-458);
constexpr UINT TVN_BEGINLABELEDITW = static_cast<UINT>(-459);
constexpr UINT TVN_ENDLABELEDITW = static_cast<UINT>(-460);

struct TVITEMW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};

struct TVINSERTSTRUCTW {
    HTREEITEM hParent;
    // An existing sibling to insert behind, or one of TVI_FIRST, TVI_LAST and TVI_SORT.
    HTREEITEM hInsertAfter;
    TVITEMW item;
};

struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};

struct NMTREEVIEWW {
    NMHDR hdr;
    // Its meaning depends on the code in hdr: a TVC_ cause for selection changes, a TVE_ action
    // for expanding and collapsing.
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};

struct NMTVDISPINFOW {
    NMHDR hdr;
    TVITEMW item;
};

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// ---- Tab control
constexpr DWORD TCS_TABS = 0x0000;
constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_MULTILINE = 0x0200;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
constexpr DWORD TCS_FOCUSNEVER = 0x8000;

constexpr UINT TCM_GETIMAGELIST = 0x1302;
constexpr UINT TCM_SETIMAGELIST = 0x1303;
constexpr UINT TCM_GETITEMCOUNT = 0x1304;
constexpr UINT TCM_DELETEITEM = 0x1308;
constexpr UINT TCM_DELETEALLITEMS = 0x1309;
constexpr UINT TCM_GETITEMRECT = 0x130A;
constexpr UINT TCM_GETCURSEL = 0x130B;
constexpr UINT TCM_SETCURSEL = 0x130C;
constexpr UINT TCM_HITTEST = 0x130D;
constexpr UINT TCM_ADJUSTRECT = 0x1328;
constexpr UINT TCM_SETITEMSIZE = 0x1329;
constexpr UINT TCM_GETROWCOUNT = 0x132C;
constexpr UINT TCM_GETCURFOCUS = 0x132F;
constexpr UINT TCM_SETCURFOCUS = 0x1330;
constexpr UINT TCM_GETITEMW = 0x133C;
constexpr UINT TCM_SETITEMW = 0x133D;
constexpr UINT TCM_INSERTITEMW = 0x133E;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
// 0x0008, where the list view and tree view use 0x0004 for the same purpose; masks cannot be
// carried over from one control to another.
constexpr UINT TCIF_PARAM = 0x0008;
constexpr UINT TCIF_STATE = 0x0010;

constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEMICON = 0x0002;
constexpr UINT TCHT_ONITEMLABEL = 0x0004;
constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

constexpr UINT TCN_KEYDOWN = static_cast<UINT>(-550);
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
// Comes before the change, and a TRUE result from the parent stops it; TCN_SELCHANGE follows once
// the new tab is selected.
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};

struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// ---- Tooltips
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTS_NOANIMATE = 0x10;
constexpr DWORD TTS_NOFADE = 0x20;
constexpr DWORD TTS_BALLOON = 0x40;

// Makes uId a window handle, the whole window being the tool. Without it uId is a number chosen by
// the caller and rect marks the tool's area within hwnd.
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;

constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_UPDATE = WM_USER + 29;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
constexpr UINT TTM_DELTOOLW = WM_USER + 51;
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
constexpr UINT TTM_SETTOOLINFOW = WM_USER + 54;
constexpr UINT TTM_HITTESTW = WM_USER + 55;
constexpr UINT TTM_GETTEXTW = WM_USER + 56;
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
constexpr UINT TTM_GETCURRENTTOOLW = WM_USER + 59;

constexpr UINT TTN_GETDISPINFOW = static_cast<UINT>(-530);
// A second name for the same code, so a switch may use only one of the two.
constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;
constexpr UINT TTN_SHOW = static_cast<UINT>(-521);
constexpr UINT TTN_POP = static_cast<UINT>(-522);

struct TTTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    // Together with hwnd this identifies the tool; later messages about it must pass the same
    // pair.
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
using TOOLINFOW = TTTOOLINFOW;

struct TTHITTESTINFOW {
    HWND hwnd;
    POINT pt;
    TTTOOLINFOW ti;
};

struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    // Holds 79 characters and the terminator. For longer text the parent points lpszText at a
    // buffer of its own, which must stay valid after the handler returns.
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using TOOLTIPTEXTW = NMTTDISPINFOW;

// ---- Rebar
constexpr DWORD RBS_TOOLTIPS = 0x0100;
constexpr DWORD RBS_VARHEIGHT = 0x0200;
constexpr DWORD RBS_BANDBORDERS = 0x0400;
constexpr DWORD RBS_FIXEDORDER = 0x0800;

// Styles of one band, for fStyle, not of the rebar window: 0x0100 is RBBS_NOGRIPPER here but
// RBS_TOOLTIPS in the window style.
constexpr UINT RBBS_BREAK = 0x0001;
constexpr UINT RBBS_FIXEDSIZE = 0x0002;
constexpr UINT RBBS_CHILDEDGE = 0x0004;
constexpr UINT RBBS_HIDDEN = 0x0008;
constexpr UINT RBBS_NOVERT = 0x0010;
constexpr UINT RBBS_FIXEDBMP = 0x0020;
constexpr UINT RBBS_VARIABLEHEIGHT = 0x0040;
constexpr UINT RBBS_GRIPPERALWAYS = 0x0080;
constexpr UINT RBBS_NOGRIPPER = 0x0100;
constexpr UINT RBBS_USECHEVRON = 0x0200;
constexpr UINT RBBS_HIDETITLE = 0x0400;
constexpr UINT RBBS_TOPALIGN = 0x0800;

// One bit can cover several fields: RBBIM_COLORS stands for clrFore and clrBack together,
// RBBIM_CHILDSIZE for the child's minimum sizes.
constexpr UINT RBBIM_STYLE = 0x0001;
constexpr UINT RBBIM_COLORS = 0x0002;
constexpr UINT RBBIM_TEXT = 0x0004;
constexpr UINT RBBIM_IMAGE = 0x0008;
constexpr UINT RBBIM_CHILD = 0x0010;
constexpr UINT RBBIM_CHILDSIZE = 0x0020;
constexpr UINT RBBIM_SIZE = 0x0040;
constexpr UINT RBBIM_BACKGROUND = 0x0080;
constexpr UINT RBBIM_ID = 0x0100;
constexpr UINT RBBIM_IDEALSIZE = 0x0200;
constexpr UINT RBBIM_LPARAM = 0x0400;
constexpr UINT RBBIM_HEADERSIZE = 0x0800;

constexpr UINT RB_DELETEBAND = WM_USER + 2;
constexpr UINT RB_GETRECT = WM_USER + 9;
constexpr UINT RB_INSERTBANDW = WM_USER + 10;
constexpr UINT RB_SETBANDINFOW = WM_USER + 11;
constexpr UINT RB_GETBANDCOUNT = WM_USER + 12;
constexpr UINT RB_GETROWCOUNT = WM_USER + 13;
constexpr UINT RB_GETROWHEIGHT = WM_USER + 14;
// Band messages take positions, which shift when RB_MOVEBAND or RB_DELETEBAND runs. Keep the wID
// and turn it into a position just before use; the answer is -1 when no band has it.
constexpr UINT RB_IDTOINDEX = WM_USER + 16;
constexpr UINT RB_GETBARHEIGHT = WM_USER + 27;
constexpr UINT RB_GETBANDINFOW = WM_USER + 28;
constexpr UINT RB_MOVEBAND = WM_USER + 39;

constexpr UINT RBN_HEIGHTCHANGE = static_cast<UINT>(-831);

// The band record as callers hand it over in memory (pointer-sized handles). cbSize is the
// record's size in its 32-bit form, REBARBANDINFOW_V6_SIZE, which the rebar checks.
struct REBARBANDINFOW {
    // Set this to REBARBANDINFOW_V6_SIZE, not sizeof: with 64-bit pointers and their padding the
    // record takes 112 bytes, which differs from the 80 expected.
    UINT cbSize;
    UINT fMask;
    UINT fStyle;
    COLORREF clrFore;
    COLORREF clrBack;
    LPWSTR lpText;
    UINT cch;
    int iImage;
    HWND hwndChild;
    UINT cxMinChild;
    UINT cyMinChild;
    UINT cx;
    HBITMAP hbmBack;
    UINT wID;
    UINT cyChild;
    UINT cyMaxChild;
    UINT cyIntegral;
    UINT cxIdeal;
    LPARAM lParam;
    UINT cxHeader;
};
// Twenty 32-bit fields: the size the record has where every handle is 32 bits wide.
constexpr UINT REBARBANDINFOW_V6_SIZE = 80;
