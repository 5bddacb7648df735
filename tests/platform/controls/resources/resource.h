// Identifiers shared by the controls fixture script and its tests.
#pragma once

#define IDD_EVERY_CONTROL 300

#define IDC_NAME 3001
#define IDC_KIND 3002
#define IDC_CITY 3003
#define IDC_ITEMS 3004
#define IDC_MEMBER 3005
#define IDC_DAY 3006
#define IDC_WEEK 3007
#define IDC_START 3008
#define IDC_COUNT 3009
#define IDC_COUNT_SPIN 3010
#define IDC_DONE 3011
#define IDC_LEVEL 3012
#define IDC_OFFSET 3013
#define IDC_TASKS 3014
#define IDC_OUTLINE 3015
#define IDC_PAGES 3016
#define IDC_NOTES 3017
#define IDC_LABEL 3018
#define IDC_RULE 3019
