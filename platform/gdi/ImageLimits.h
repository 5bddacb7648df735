#pragma once
// How large an image read from outside bytes may be. The sizes an image declares are checked
// against these before anything is decoded, so a small file that claims a huge picture (a
// compressed PNG can claim 16384 × 16384 in a few kilobytes) is refused at once rather than
// costing gigabytes and seconds.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::gdi {

// Pixels of one decoded image: 64 Mi, that is 256 MiB of 32-bit pixels.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
// The widest and tallest image surface the drawing library makes.
inline constexpr std::int64_t kMaxImageSide = 32767;
// Icons and cursors are never larger than this either way.
inline constexpr std::int64_t kMaxIconSide = 256;
// Image files are read whole: none the pixel budget allows is larger than its 32-bit pixels
// and a megabyte of headers and colour tables.
inline constexpr std::uint64_t kMaxImageFileBytes = 4 * kMaxPixels + (1 << 20);

// Whether an image of this size is within the side limit and the pixel budget.
bool FitsPixelBudget(std::int64_t width, std::int64_t height);

struct DeclaredSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Whether the bytes begin with the PNG signature.
bool HasPngSignature(const BYTE* bytes, std::size_t size);
// The size in the header of PNG bytes; nullopt when the bytes are not a PNG's beginning.
std::optional<DeclaredSize> PngDeclaredSize(const BYTE* bytes, std::size_t size);

} // namespace platform::gdi
