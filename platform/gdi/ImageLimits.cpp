#include "platform/gdi/ImageLimits.h"

#include <cstring>

namespace platform::gdi {

namespace {

constexpr BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t BigEndian32(const BYTE* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

} // namespace

bool FitsPixelBudget(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxPixels;
}

bool HasPngSignature(const BYTE* bytes, std::size_t size) {
    return bytes != nullptr && size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0;
}

std::optional<DeclaredSize> PngDeclaredSize(const BYTE* bytes, std::size_t size) {
    // The signature, then the first chunk, which must be the header: its length (13), "IHDR",
    // the width and the height.
    if (size < 24 || !HasPngSignature(bytes, size) || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return DeclaredSize{BigEndian32(bytes + 16), BigEndian32(bytes + 20)};
}

} // namespace platform::gdi
