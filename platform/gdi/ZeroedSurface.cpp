#include "platform/gdi/ZeroedSurface.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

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

// Small mappings given back are kept for the next surfaces of their size: a popup menu or a
// dialog is drawn on whole as soon as it shows, and faulting in each of its pages afresh costs
// several times what clearing a block already mapped does. A few are kept, at most 2 MB each.
struct KeptMappings {
    static constexpr std::size_t kMost = 4;
    std::mutex mutex;
    std::vector<PixelMapping> blocks;
};

KeptMappings& Kept() {
    // Never destroyed: surfaces may still be given back while the program's statics go.
    static auto* kept = new KeptMappings;
    return *kept;
}

// A kept mapping of exactly `bytes`, cleared; null when none is kept.
void* TakeKept(std::size_t bytes) {
    void* at = nullptr;
    {
        KeptMappings& kept = Kept();
        std::lock_guard<std::mutex> lock(kept.mutex);
        const auto found =
            std::find_if(kept.blocks.begin(), kept.blocks.end(),
                         [bytes](const PixelMapping& block) { return block.bytes == bytes; });
        if (found == kept.blocks.end())
            return nullptr;
        at = found->at;
        kept.blocks.erase(found);
    }
    std::memset(at, 0, bytes);
    return at;
}

// Keeps a small mapping, giving back to the system the one kept longest when the store is full,
// and a large one at once.
void GiveBack(const PixelMapping& mapping) {
    PixelMapping dropped = mapping;
    if (mapping.bytes < kLargePage) {
        KeptMappings& kept = Kept();
        std::lock_guard<std::mutex> lock(kept.mutex);
        kept.blocks.push_back(mapping);
        if (kept.blocks.size() <= KeptMappings::kMost)
            return;
        dropped = kept.blocks.front();
        kept.blocks.erase(kept.blocks.begin());
    }
    munmap(dropped.at, dropped.bytes);
}

} // namespace

cairo_surface_t* NewZeroedSurface(cairo_format_t format, int width, int height) {
    const int stride = cairo_format_stride_for_width(format, width);
    const std::size_t bytes = static_cast<std::size_t>(std::max(stride, 0)) *
                              static_cast<std::size_t>(std::max(height, 0));
    const bool large = bytes >= kLargePage;
    const std::size_t mapped = large ? RoundUp(bytes, kLargePage) + kLargePage : bytes;
    void* at = MAP_FAILED;
    if (bytes >= kLeastMappedBytes) {
        at = large ? nullptr : TakeKept(mapped);
        if (at == nullptr)
            at = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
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
        GiveBack(*owned);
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
