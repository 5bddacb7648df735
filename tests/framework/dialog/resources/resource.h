#pragma once
// The test dialog with one control of each kind the control bridge drives.

#define IDD_CONTROLS 3000
#define IDC_EDIT 3001
#define IDC_SPIN_EDIT 3002
#define IDC_TIME_EDIT 3004
#define IDC_DATE 3005
#define IDC_PROGRESS 3006
#define IDC_LIST 3007
#define IDC_EDIT_COMBO 3008
#define IDC_CHECK 3009
#define IDC_COLOR 3010
#define IDC_COLOR_DISABLED 3011
#define IDC_SCROLL 3012
#define IDC_SLIDER 3013
#define IDC_PUSH 3014
#define IDC_COMBO 3015
