// Identifiers shared by the image script and the tests that load its bitmaps, icons and
// cursors.
#pragma once

#define IDB_PALETTE 200
#define IDB_CUT_SHORT 201
#define IDI_SIZES 210
#define IDI_NO_ENTRIES 211
#define IDI_JUNK_IMAGE 212
#define IDI_LOST_IMAGE 213
#define IDC_AIM 220

#define ID_JUNK_IMAGE 777
