#pragma once
// Pixels of the 32-bit surfaces: 0x00RRGGBB words, top-down rows. Our own raster code keeps
// the top byte 0 as a device-independent section has it; colours compare on the low 24 bits.

#include "platform/base/WinTypes.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>

namespace platform::gdi {

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;
constexpr std::uint32_t kWhitePixel = 0x00FFFFFFu;

constexpr std::uint32_t ToPixel(COLORREF color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

constexpr COLORREF ToColorRef(std::uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// Nearest of black and white, as a colour lands on a one-bit surface.
constexpr std::uint32_t ToMonoPixel(std::uint32_t pixel) {
    unsigned sum = ((pixel >> 16) & 0xFFu) + ((pixel >> 8) & 0xFFu) + (pixel & 0xFFu);
    return sum >= 384 ? kWhitePixel : 0u;
}

// Copies `count` pixels with their top byte cleared; `to` may be `from` (clears in place).
// Four pixels at a time (a vector register): every double-buffered paint and every line of
// text runs through here.
inline void CopyRgb(std::uint32_t* to, const std::uint32_t* from, int count) {
    using FourPixels = std::uint32_t __attribute__((vector_size(16)));
    constexpr FourPixels kColour = {kRgbMask, kRgbMask, kRgbMask, kRgbMask};
    for (; count >= 4; count -= 4, to += 4, from += 4) {
        FourPixels four;
        std::memcpy(&four, from, sizeof(four));
        four &= kColour;
        std::memcpy(to, &four, sizeof(four));
    }
    for (; count > 0; --count, ++to, ++from)
        *to = *from & kRgbMask;
}

// Direct access to an image surface's pixels; flushes Cairo first.
struct PixelView {
    std::uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // in pixels

    static PixelView Of(cairo_surface_t* surface);
    std::uint32_t* Row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * stride; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

inline PixelView PixelView::Of(cairo_surface_t* surface) {
    PixelView view;
    if (!surface)
        return view;
    cairo_surface_flush(surface);
    view.data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    view.width = cairo_image_surface_get_width(surface);
    view.height = cairo_image_surface_get_height(surface);
    view.stride = cairo_image_surface_get_stride(surface) / 4;
    return view;
}

} // namespace platform::gdi
