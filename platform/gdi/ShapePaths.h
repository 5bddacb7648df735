#pragma once
// Cairo paths of the GDI shapes, in surface coordinates. A shape's box is [left, right) ×
// [top, bottom); filled with pixel-centre sampling a path exactly covers the pixels GDI fills.

#include "platform/base/WinTypes.h"

#include <cairo.h>

namespace platform::gdi {

class Region;

void EllipsePath(cairo_t* cr, double left, double top, double right, double bottom);
void RoundRectPath(cairo_t* cr, double left, double top, double right, double bottom,
                   double cornerWidth, double cornerHeight);
void PolygonPath(cairo_t* cr, const POINT* points, int count, int dx, int dy);
// The pixels a filled path covers, as a region; `box` bounds the path.
Region RegionOfPath(const RECT& box, cairo_fill_rule_t rule, void (*build)(cairo_t*, void*),
                    void* data);

} // namespace platform::gdi
