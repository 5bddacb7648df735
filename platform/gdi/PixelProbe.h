#pragma once
// Looking at what was drawn: PNG files of surfaces, bitmaps and contexts, and pixel probes
// over a rectangle of a context (logical coordinates, colours as COLORREF).

#include "platform/base/WinTypes.h"

#include <cairo.h>

namespace platform {

bool WritePng(cairo_surface_t* surface, const char* path);
bool WritePng(HBITMAP bitmap, const char* path);
// The whole surface the context draws on.
bool WritePng(HDC dc, const char* path);

// How many pixels of the rectangle have exactly the colour.
int CountPixels(HDC dc, const RECT& area, COLORREF color);
// The smallest rectangle holding every pixel of the colour inside the area; empty if none.
RECT ColorBounds(HDC dc, const RECT& area, COLORREF color);
// The smallest rectangle holding every pixel of the area that differs from `background`.
RECT InkBounds(HDC dc, const RECT& area, COLORREF background);

} // namespace platform
