/*
 * Rasterises a Cairo path into an 8-bit alpha surface the size of a box and hands the covered
 * pixels to a SpanPainter as horizontal runs. Callers draw through the context, may subtract
 * another mask, then paint. An empty box leaves surface and context null, and painting and
 * subtracting then do nothing.
 */
#include "platform/gdi/ShapeMask.h"

#include "platform/gdi/Region.h"
#include "platform/gdi/SpanPainter.h"

#include <cstdint>

namespace platform::gdi {

ShapeMask::ShapeMask(const RECT& box) : box_(box) {
    if (IsRectEmpty(box))
        return;
    surface_ =
        cairo_image_surface_create(CAIRO_FORMAT_A8, box.right - box.left, box.bottom - box.top);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    // Puts the box's corner at mask pixel (0, 0): with box.left 10, a path point at x 12 lands in
    // column 2.
    cairo_translate(cr_, -box.left, -box.top);
    cairo_set_source_rgba(cr_, 0, 0, 0, 1);
}

ShapeMask::~ShapeMask() {
    if (cr_)
        cairo_destroy(cr_);
    if (surface_)
        cairo_surface_destroy(surface_);
}

void ShapeMask::PaintWith(SpanPainter& painter) {
    if (!surface_)
        return;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    int width = box_.right - box_.left;
    for (int y = 0; y < box_.bottom - box_.top; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        int x = 0;
        while (x < width) {
            while (x < width && row[x] < 128)
                ++x;
            int start = x;
            while (x < width && row[x] >= 128)
                ++x;
            if (x > start)
                painter.Run(box_.top + y, box_.left + start, box_.left + x);
        }
    }
}

void ShapeMask::Subtract(const ShapeMask& other) {
    if (!surface_ || !other.surface_)
        return;
    cairo_save(cr_);
    // The source offset below counts mask pixels, so the constructor's translation must not apply
    // to it.
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_surface(cr_, other.surface_, other.box_.left - box_.left,
                             other.box_.top - box_.top);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

} // namespace platform::gdi
