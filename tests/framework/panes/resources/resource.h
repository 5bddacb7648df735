#pragma once
// The about dialog of the framework's test program.

#define IDD_ABOUT 3100
#define IDC_ABOUT_LABEL 3101
#define IDC_ABOUT_PICTURE 3102
#define IDC_ABOUT_LINK 3103
#define IDC_ABOUT_IMAGE 3104
#define IDB_ABOUT_STRIPES 3110
