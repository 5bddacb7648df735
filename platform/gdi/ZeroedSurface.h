#pragma once
// A new image surface, every pixel zero, made at the cost of the pixels drawn on. A large
// surface's pixels are mapped from the system, which hands out zeroed pages as they are first
// touched; the heap would clear the whole block at once, since the program's heap is one large
// reserve whose reused memory the C library clears by hand. Windows and views are resized
// several times while they are laid out, and most of the surfaces they pass through are
// never drawn on. A few small mappings given back are kept and cleared for the next surface of
// their size, since a menu or a dialog is drawn on whole the moment it shows.

#include <cairo.h>

namespace platform::gdi {

// A surface of `width` by `height` pixels of `format`; the caller checks its status as for any
// image surface.
cairo_surface_t* NewZeroedSurface(cairo_format_t format, int width, int height);

} // namespace platform::gdi
