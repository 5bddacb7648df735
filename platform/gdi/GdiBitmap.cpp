#include "platform/gdi/GdiBitmap.h"

#include <cstdlib>
#include <cstring>

namespace platform::gdi {

namespace {

const cairo_user_data_key_t kPixelsKey{};

// A surface over memory the allocator hands out zeroed. Cairo's own surfaces leave the unused
// top byte of a pixel unspecified, so a new bitmap was cleared twice; this memory is cleared
// once, every byte 0. Null where such memory is not to be had; the caller then lets Cairo make
// the surface.
cairo_surface_t* ZeroedSurface(cairo_format_t format, int width, int height) {
    const int stride = cairo_format_stride_for_width(format, width);
    if (width <= 0 || height <= 0 || stride <= 0)
        return nullptr;
    void* pixels = std::calloc(static_cast<std::size_t>(stride), static_cast<std::size_t>(height));
    if (!pixels)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(pixels), format, width, height, stride);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_set_user_data(surface, &kPixelsKey, pixels, std::free) ==
            CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_destroy(surface);
    std::free(pixels);
    return nullptr;
}

} // namespace

GdiBitmap::GdiBitmap(int width, int height, int bitsPerPixel, bool alpha)
    : GdiObject(ObjectKind::Bitmap), width_(width), height_(height), bitsPerPixel_(bitsPerPixel),
      alpha_(alpha), monochrome_(bitsPerPixel == 1) {
    const cairo_format_t format = alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    surface_ = ZeroedSurface(format, width, height);
    if (surface_)
        return;
    surface_ = cairo_image_surface_create(format, width, height);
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
