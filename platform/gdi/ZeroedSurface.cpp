#include "platform/gdi/ZeroedSurface.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform::gdi {

namespace {

// Where a surface's pixels were mapped, to be given back with the surface.
struct PixelMapping {
    void* at;
    std::size_t bytes;
};

const cairo_user_data_key_t kPixelMappingKey{};

// Below this, a heap block costs less than a mapping and its first faults.
constexpr std::size_t kLeastMappedBytes = 256 << 10;
// From a large page on, the pixels lie in whole large pages: a surface drawn on whole (a
// window's) then takes a few faults rather than one for every small page.
constexpr std::size_t kLargePage = 2 << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

cairo_surface_t* NewZeroedSurface(cairo_format_t format, int width, int height) {
    const int stride = cairo_format_stride_for_width(format, width);
    const std::size_t bytes = static_cast<std::size_t>(std::max(stride, 0)) *
                              static_cast<std::size_t>(std::max(height, 0));
    const bool large = bytes >= kLargePage;
    const std::size_t mapped = large ? RoundUp(bytes, kLargePage) + kLargePage : bytes;
    void* at = bytes >= kLeastMappedBytes ? mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                                                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                          : MAP_FAILED;
    if (at == MAP_FAILED)
        return cairo_image_surface_create(format, width, height);
    auto* pixels = static_cast<unsigned char*>(at);
    if (large) {
        pixels = reinterpret_cast<unsigned char*>(
            RoundUp(reinterpret_cast<std::uintptr_t>(at), kLargePage));
        madvise(pixels, RoundUp(bytes, kLargePage), MADV_HUGEPAGE);
    }
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(pixels, format, width, height, stride);
    auto* mapping = new PixelMapping{at, mapped};
    const auto unmap = [](void* data) {
        auto* owned = static_cast<PixelMapping*>(data);
        munmap(owned->at, owned->bytes);
        delete owned;
    };
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_set_user_data(surface, &kPixelMappingKey, mapping, unmap) ==
            CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_surface_destroy(surface);
    unmap(mapping);
    return cairo_image_surface_create(format, width, height);
}

} // namespace platform::gdi
