#pragma once
// Bitmaps, icons and cursors from the bytes of resources and files. The resource look-ups
// (LoadBitmap, LoadImage, LoadIcon, LoadCursor) find the bytes and hand them here; bad bytes
// give null and ERROR_INVALID_DATA, never a read past the end.

#include "platform/base/WinTypes.h"

#include <cstddef>

namespace platform {

// A packed DIB (header, colour table, pixels), as a BITMAP resource holds it. Flags:
// LR_CREATEDIBSECTION, LR_LOADMAP3DCOLORS (the greys of the colour table become the 3-D
// colours), LR_LOADTRANSPARENT (the table colour of the first pixel becomes the window
// colour), LR_MONOCHROME.
HBITMAP CreateBitmapFromPackedDib(const BYTE* bytes, std::size_t size, UINT flags);
// A BMP file: its 14-byte file header, then a packed DIB.
HBITMAP CreateBitmapFromBmpFile(const BYTE* bytes, std::size_t size, UINT flags);
// An .ico or .cur file: the image closest to cx × cy (0 × 0: the first image's size).
HICON CreateIconFromIcoFile(const BYTE* bytes, std::size_t size, BOOL icon, int cx, int cy);
// One image of an icon or cursor resource (cursors start with the hot spot), with its size.
HICON CreateIconFromImageBytes(const BYTE* bytes, std::size_t size, BOOL icon, int cx, int cy);

} // namespace platform
