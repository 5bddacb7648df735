#pragma once
// A 32-bit top-down section, the one layout the toolkit's pixel work reads and writes: rows of
// width words 0x00RRGGBB.

#include "platform/base/WinTypes.h"

HBITMAP RXKMCreateDibSection32(int width, int height, DWORD** bits);
