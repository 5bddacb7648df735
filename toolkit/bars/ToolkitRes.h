#pragma once
// Resource ids of the toolkit (shared by its resource script and its code).

#define IDB_RXKBARRES_MENU_IMAGES 16129
#define IDS_RXKBARRES_INTERNAL_ERROR 16008
#define IDS_RXKBARRES_CANT_COPY_BITMAP 16010
#define IDC_RXKBARRES_STRETCH_HORZ 30980
#define IDC_RXKBARRES_STRETCH_VERT 30981
