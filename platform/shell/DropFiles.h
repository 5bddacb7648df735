#pragma once
// Dropped files (CF_HDROP): a global memory block that starts with a DROPFILES header and
// holds the file names from the header's pFiles offset on, each ending in a zero, the list
// ending in an empty name. Wide names (fWide) are wchar_t text as the clipboard's Unicode
// text is; narrow names are UTF-8.

#include "platform/base/WinTypes.h"

using HDROP = HGLOBAL;

struct DROPFILES {
    DWORD pFiles; // offset of the first name from the start of the block
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};

// iFile 0xFFFFFFFF: the number of names. Without a buffer: the length of name iFile
// (without its zero). Else copies as much of it as fits with its zero and answers the
// characters copied. 0 for a block that is not a well-formed list or an index past its end.
UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch);
