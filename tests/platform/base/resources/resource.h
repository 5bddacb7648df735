// Identifiers shared by the fixture script and the tests that read its resources.
#pragma once

#define IDR_MAINFRAME 128
#define IDR_CONTEXT 151
#define IDB_SPLASH 150
#define IDC_HAND 927
#define IDD_ABOUT 153
#define IDR_BLOB 300

#define IDS_MAIN_TOOLBAR 1
#define IDS_PROMPT 15
#define IDS_NEXT_BLOCK 16
#define IDS_VIEW 160
#define IDS_VERSION 930
#define IDS_QUOTE (IDS_VERSION + 1)
#define IDS_WIDE 932

#define IDC_NAME 1001
#define IDC_LIST 1002
#define IDC_CHECK 1003

#define ID_FILE_NEW 0xE100
#define ID_APP_EXIT 0xE141
#define ID_HELP_INDEX 0xE142
#define ID_EDIT_UNDO 0xE12B
#define ID_ZOOM_IN 32827
#define ID_ZOOM_OUT 32828
#define ID_VIEW_GANTT 32849

// Only the directives of a header count for the resource compiler; code like this is
// skipped.
#ifdef __cplusplus
inline constexpr int kFixtureStrings = 8;
#endif
