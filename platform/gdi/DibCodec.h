#pragma once
// Reading device-independent bitmaps from bytes (the packed form of resources and the body
// of BMP files) and writing pixels back in the layout GetDIBits hands out. Every read checks
// the sizes against the bytes given and the pixel budget (ImageLimits.h): bad input is
// refused, never read past.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ImageLimits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::gdi {

class GdiBitmap;

struct DecodedDib {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool hasAlpha = false;             // 32-bit pixels with a meaningful alpha byte
    std::vector<std::uint32_t> pixels; // top-down, 0xAARRGGBB (alpha 0 unless hasAlpha)
    std::vector<RGBQUAD> colorTable;
    std::size_t bytesUsed = 0; // header, table and pixels
};

struct DibReadOptions {
    bool map3DColors = false; // greys of the colour table become the 3-D system colours
    bool iconHeight = false;  // the header's height counts the image and its mask
    // Wider or taller images are refused before anything is decoded.
    std::int64_t maxSide = kMaxImageSide;
};

std::optional<DecodedDib> DecodePackedDib(const std::uint8_t* data, std::size_t size,
                                          const DibReadOptions& options = {});
// The one-bit AND mask following an icon image, top-down, true where transparent.
std::optional<std::vector<bool>> DecodeIconMask(const std::uint8_t* data, std::size_t size,
                                                int width, int height);

std::size_t DibStride(int width, int bitsPerPixel);

// A GDI bitmap holding decoded pixels; ARGB when the pixels carry alpha.
std::unique_ptr<GdiBitmap> BitmapFromDib(const DecodedDib& dib, bool dibSection);

} // namespace platform::gdi
