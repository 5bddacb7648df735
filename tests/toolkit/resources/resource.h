#pragma once
#define IDB_STANDARD_COLOURS 2001
// Toolbar resources of other shapes: larger images, a leading separator, a damaged count.
#define IDR_LARGER_TOOLBAR 2101
#define IDR_SEPARATOR_FIRST_TOOLBAR 2102
#define IDR_DAMAGED_TOOLBAR 2103
#define IDD_BAR_TEMPLATE 2002
#define IDC_BAR_EDIT 2003
// The menu bar's menus: the frame's own, and those of two document types.
#define IDR_MENU_FRAME 2201
#define IDR_MENU_PLAN 2202
#define IDR_MENU_NOTES 2203
// A dialog that opens toolkit popup menus.
#define IDD_MENU_HOST 2004
