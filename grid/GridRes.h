#pragma once
// Ids of the list views' texts in grid.rc.

// The refusal of a link, worded the same wherever links are made or changed.
#define IDS_LINK_ERROR 173
#define IDS_LINK_CREATE 174
#define IDS_LINK_UPDATE 175
#define IDS_CYCLE_LINK 176
#define IDS_INVALID_PARAM 177
#define IDS_LINK_EXISTS 178
#define IDS_INTERNAL_ERROR 179
#define IDS_DIFFERENT_PROJECTS 205
#define IDS_MORE_LINKS_REFUSED 206
