// Identifiers shared by the window-system fixture script and its tests.
#pragma once

#define IDR_EDITOR 201
#define IDR_CONTEXT 202
#define IDR_MAIN 203
#define IDD_PERSON 210
#define IDD_PAGE 211

#define IDM_EDIT_POPUP 400
#define IDM_INSERT_POPUP 401

// Commands need distinct numbers, since WM_COMMAND identifies them by number alone.
#define ID_EDIT_UNDO 1001
#define ID_EDIT_CUT 1002
#define ID_FORMAT_BOLD 1003
#define ID_ALIGN_LEFT 1004
#define ID_INSERT_TASK 1005
#define ID_INSERT_MILESTONE 1006
#define ID_HELP_TOPICS 1007
#define ID_OPEN 1010
#define ID_PROPERTIES 1011
#define ID_ZOOM_IN 1012
#define ID_ZOOM_OUT 1013
#define ID_CLOSE 1014
#define ID_FILE_NEW 1020
#define ID_REFRESH 1021
#define ID_DELETE 1022
#define ID_GOTO 1023

// Controls start at 2001, clear of the commands that end at 1023, because notifications from
// controls and menu commands both arrive as WM_COMMAND.
#define IDC_NAME 2001
#define IDC_AGE 2002
#define IDC_MEMBER 2003
#define IDC_DAY 2004
#define IDC_WEEK 2005
#define IDC_MONTH 2006
#define IDC_NAME_LABEL 2007
#define IDC_APPLY 2008
