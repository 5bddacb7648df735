#include "platform/gdi/GdiBitmap.h"

#include <cstring>

namespace platform::gdi {

GdiBitmap::GdiBitmap(int width, int height, int bitsPerPixel, bool alpha)
    : GdiObject(ObjectKind::Bitmap), width_(width), height_(height), bitsPerPixel_(bitsPerPixel),
      alpha_(alpha), monochrome_(bitsPerPixel == 1) {
    surface_ =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_surface_flush(surface_);
    std::memset(cairo_image_surface_get_data(surface_), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)) *
                    static_cast<std::size_t>(height));
    cairo_surface_mark_dirty(surface_);
}

GdiBitmap::~GdiBitmap() {
    cairo_surface_destroy(surface_);
}

bool GdiBitmap::IsValid() const {
    return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

void* GdiBitmap::Bits() const {
    if (!dibSection_ || bitsPerPixel_ != 32 || !IsValid())
        return nullptr;
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

} // namespace platform::gdi
