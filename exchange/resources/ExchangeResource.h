#pragma once
// Dialog templates and controls of the export option dialogs.

#define IDD_EXPORT_XML 169
#define IDD_EXPORT_OUTLINE 3154

#define IDC_INCLUDE_SUBPROJECTS 1000
#define IDC_ALL_PROJECTS 1001
#define IDC_INDENT_TAB 1001
#define IDC_INDENT_SPACE 1002
#define IDC_PROJECT_COMBO 1004
#define IDC_NAMED_PROJECT 1360
