#pragma once
// The pixels covered by a Cairo path drawn without anti-aliasing, over a box of the surface.
// Shapes GDI fills or strokes with geometry (ellipses, rounded corners, wide pens, polygons)
// are drawn into a mask first and painted through a SpanPainter, so mix modes and the clip
// apply to them like to everything else.

#include "platform/base/WinTypes.h"

#include <cairo.h>

namespace platform::gdi {

class SpanPainter;

class ShapeMask {
public:
    // `box` in surface coordinates; the context's user space is surface coordinates.
    explicit ShapeMask(const RECT& box);
    ~ShapeMask();
    ShapeMask(const ShapeMask&) = delete;
    ShapeMask& operator=(const ShapeMask&) = delete;

    cairo_t* Context() const { return cr_; }
    bool IsEmpty() const { return !cr_; }
    // Paints every covered pixel.
    void PaintWith(SpanPainter& painter);
    // Removes the covered pixels of `other` from this mask (the outline from the interior).
    void Subtract(const ShapeMask& other);

private:
    RECT box_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace platform::gdi
