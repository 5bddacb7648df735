/*
 * Turns packed device-independent bitmaps into 32-bit pixels and those into bitmaps backed by
 * cairo. DecodePackedDib checks the header, then walks an offset over the masks and colour table
 * to the pixels, testing the remaining size before it reads each part. Its result has the top row
 * first, with red, green and blue below a possible alpha byte, whatever the input's depth or row
 * order. BitmapFromDib copies that result into a GdiBitmap, and DecodeIconMask reads an icon's
 * one-bit mask separately.
 */
#include "platform/gdi/DibCodec.h"

#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/Pixels.h"
#include "platform/gdi/UserDraw.h"

#include <cstring>
#include <limits>
#include <memory>

namespace platform::gdi {

namespace {

// Builds the value byte by byte, lowest first, so the data needs no alignment and the host's byte
// order does not matter.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Scales a masked channel to 8 bits.
std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
    // A missing mask gives 0. The test also protects the loop below, which looks for the lowest
    // set bit and would find none.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u))
        ++shift;
    std::uint32_t bits = mask >> shift;
    std::uint32_t v = (value & mask) >> shift;
    if (bits == 0xFFu)
        return v;
    // Scales with rounding so that the largest value becomes 255. For the mask 0x7C00, bits is 31:
    // a value of 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
    return bits ? (v * 255u + bits / 2) / bits : 0;
}

// Replaces three exact greys with the system's shadow, face and light colours; near matches stay.
// It works on the colour table, so images of more than 8 bits a pixel are not affected.
void Map3DColors(std::vector<RGBQUAD>& table) {
    for (RGBQUAD& q : table) {
        COLORREF c = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        int index = -1;
        if (c == RGB(128, 128, 128))
            index = COLOR_3DSHADOW;
        else if (c == RGB(192, 192, 192))
            index = COLOR_3DFACE;
        else if (c == RGB(223, 223, 223))
            index = COLOR_3DLIGHT;
        if (index < 0)
            continue;
        COLORREF system = GetSysColor(index);
        q.rgbRed = GetRValue(system);
        q.rgbGreen = GetGValue(system);
        q.rgbBlue = GetBValue(system);
    }
}

} // namespace

// Bytes in a row, rounded up to a multiple of four. Ten pixels of 24 bits are 240 bits, and (240 +
// 31) / 32 = 8 words, or 32 bytes.
std::size_t DibStride(int width, int bitsPerPixel) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) *
           4;
}

// Returns nullopt for input that is too short, too large or in a form not handled here, so a
// caller never gets a partly decoded image.
std::optional<DecodedDib> DecodePackedDib(const std::uint8_t* data, std::size_t size,
                                          const DibReadOptions& options) {
    // The fixed fields read below all lie within the first 40 bytes, so this one test covers them.
    if (!data || size < 40)
        return std::nullopt;
    std::uint32_t headerSize = Read32(data);
    if (headerSize < 40 || headerSize > size)
        return std::nullopt;
    std::int32_t width = static_cast<std::int32_t>(Read32(data + 4));
    std::int32_t rawHeight = static_cast<std::int32_t>(Read32(data + 8));
    int bits = Read16(data + 14);
    std::uint32_t compression = Read32(data + 16);
    std::uint32_t colorsUsed = Read32(data + 32);
    if (rawHeight == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    // A negative height means that the rows are stored from the top down; a positive one means
    // bottom up.
    bool topDown = rawHeight < 0;
    std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    // An icon's header counts the rows of the picture and of its mask together, so a height of 64
    // means a 32-row picture.
    if (options.iconHeight)
        height /= 2;
    // The limits apply to the halved height and come before any buffer size is worked out from the
    // dimensions.
    if (!FitsPixelBudget(width, height) || width > options.maxSide || height > options.maxSide)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::nullopt;
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bits == 16 || bits == 32)))
        return std::nullopt;

    std::size_t offset = headerSize;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    if (compression == BI_BITFIELDS) {
        // Longer headers carry the colour masks inside, from byte 40, and from 56 bytes on an
        // alpha mask too. After a shorter header the three masks follow as 12 bytes of their own,
        // which move the colour table and pixels along.
        if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i)
                masks[i] = Read32(data + 40 + 4 * i);
            if (headerSize >= 56)
                masks[3] = Read32(data + 52);
        } else {
            if (size < offset + 12)
                return std::nullopt;
            for (int i = 0; i < 3; ++i)
                masks[i] = Read32(data + offset + 4 * i);
            offset += 12;
        }
    } else if (bits == 16) {
        // Plain 16-bit pixels have five bits for each colour, with red highest and the top bit
        // unused.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }

    DecodedDib dib;
    dib.width = width;
    dib.height = static_cast<int>(height);
    dib.bitsPerPixel = bits;
    if (bits <= 8) {
        // Zero means a full table: 16 entries for 4 bits. A count above what the depth can index
        // is refused, which also bounds the size calculation.
        std::size_t entries = colorsUsed ? colorsUsed : (1u << bits);
        if (entries > (1u << bits) || size < offset + entries * 4)
            return std::nullopt;
        dib.colorTable.resize(entries);
        for (std::size_t i = 0; i < entries; ++i) {
            const std::uint8_t* q = data + offset + i * 4;
            dib.colorTable[i] = RGBQUAD{q[0], q[1], q[2], 0};
        }
        offset += entries * 4;
        if (options.map3DColors)
            Map3DColors(dib.colorTable);
    }

    std::size_t stride = DibStride(width, bits);
    std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
    // Subtracting after the first test avoids an addition that might overflow.
    if (size < offset || size - offset < pixelBytes)
        return std::nullopt;
    // Marks the end of the pixels in the input, which is where the mask of an icon follows.
    dib.bytesUsed = offset + pixelBytes;
    const std::uint8_t* pixels = data + offset;
    dib.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    bool anyAlpha = false;
    for (int y = 0; y < dib.height; ++y) {
        // In a bottom-up image of three rows, output row 0 reads stored row 2.
        int sourceRow = topDown ? y : dib.height - 1 - y;
        const std::uint8_t* row = pixels + static_cast<std::size_t>(sourceRow) * stride;
        std::uint32_t* out = dib.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            if (bits <= 8) {
                int perByte = 8 / bits;
                // The leftmost pixel is in the highest bits of its byte. At 4 bits, x = 3 falls in
                // byte 1 with shift (2 - 1 - 1) * 4 = 0, its low half.
                int shift = (perByte - 1 - x % perByte) * bits;
                std::size_t index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
                // A table may be shorter than the depth allows. An index past its end leaves the
                // pixel black.
                if (index < dib.colorTable.size()) {
                    const RGBQUAD& q = dib.colorTable[index];
                    pixel = (static_cast<std::uint32_t>(q.rgbRed) << 16) |
                            (static_cast<std::uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
                }
            } else if (bits == 16) {
                std::uint32_t v = Read16(row + 2 * x);
                pixel = (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) |
                        Channel(v, masks[2]);
            } else if (bits == 24) {
                const std::uint8_t* p = row + 3 * x;
                pixel = (static_cast<std::uint32_t>(p[2]) << 16) |
                        (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
            } else {
                std::uint32_t v = Read32(row + 4 * x);
                if (compression == BI_BITFIELDS) {
                    pixel = (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) |
                            Channel(v, masks[2]);
                    if (masks[3])
                        pixel |= Channel(v, masks[3]) << 24;
                } else {
                    // The top byte is kept for now, since whether it holds alpha is known only
                    // after all pixels have been seen.
                    pixel = v;
                }
                if (pixel >> 24)
                    anyAlpha = true;
            }
            out[x] = pixel;
        }
    }
    // One nonzero top byte is enough. If all are zero, the byte is taken as unused, because
    // reading it as alpha would make the whole image transparent.
    dib.hasAlpha = bits == 32 && anyAlpha;
    return dib;
}

// Reads rows stored bottom up into a mask with the top row first, true where the bit is set. Rows
// are padded as in DibStride, so a width of 20 takes 4 bytes; x = 9 is bit 6 of byte 1.
std::optional<std::vector<bool>> DecodeIconMask(const std::uint8_t* data, std::size_t size,
                                                int width, int height) {
    std::size_t stride = DibStride(width, 1);
    if (!data || size < stride * static_cast<std::size_t>(height))
        return std::nullopt;
    std::vector<bool> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = data + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x)
            mask[static_cast<std::size_t>(y) * width + x] = (row[x / 8] >> (7 - x % 8)) & 1u;
    }
    return mask;
}

// Returns null when the bitmap could not be created. The colour table is kept beside the pixels,
// which already hold the resolved colours.
std::unique_ptr<GdiBitmap> BitmapFromDib(const DecodedDib& dib, bool dibSection) {
    auto bitmap =
        std::make_unique<GdiBitmap>(dib.width, dib.height, dib.bitsPerPixel, dib.hasAlpha);
    if (!bitmap->IsValid())
        return nullptr;
    bitmap->SetDibSection(dibSection);
    bitmap->ColorTable() = dib.colorTable;
    if (dib.bitsPerPixel == 1) {
        // Only a table of black followed by white counts as monochrome. Other one-bit images,
        // including white followed by black, are treated as coloured.
        bool blackWhite = dib.colorTable.size() == 2 &&
                          (ToPixel(RGB(dib.colorTable[0].rgbRed, dib.colorTable[0].rgbGreen,
                                       dib.colorTable[0].rgbBlue)) == 0) &&
                          dib.colorTable[1].rgbRed == 255 && dib.colorTable[1].rgbGreen == 255 &&
                          dib.colorTable[1].rgbBlue == 255;
        bitmap->SetMonochrome(blackWhite);
    }
    PixelView view = PixelView::Of(bitmap->Surface());
    for (int y = 0; y < dib.height; ++y) {
        std::uint32_t* row = view.Row(y);
        const std::uint32_t* in = dib.pixels.data() + static_cast<std::size_t>(y) * dib.width;
        for (int x = 0; x < dib.width; ++x) {
            std::uint32_t p = in[x];
            if (dib.hasAlpha) {
                // Cairo keeps premultiplied alpha.
                std::uint32_t a = p >> 24;
                // With alpha 128, a red of 200 is stored as 200 * 128 / 255 = 100.
                std::uint32_t r = ((p >> 16) & 0xFFu) * a / 255;
                std::uint32_t g = ((p >> 8) & 0xFFu) * a / 255;
                std::uint32_t b = (p & 0xFFu) * a / 255;
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            } else {
                row[x] = p & kRgbMask;
            }
        }
    }
    // The pixels were written behind cairo's back, so it must be told before it next uses the
    // surface.
    cairo_surface_mark_dirty(bitmap->Surface());
    return bitmap;
}

} // namespace platform::gdi
