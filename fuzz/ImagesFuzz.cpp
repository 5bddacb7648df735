// Feeds arbitrary bytes to the image readers. The first byte picks the reader: a bitmap
// resource (packed DIB), a BMP file, an .ico or .cur file, one icon or cursor image, or an
// image file through the drawing library's Bitmap (PNG or BMP). The rest are the bytes. Each
// reader answers an image of a size within bounds, or nothing.

#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/ImageLimits.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/gdi/UserDraw.h"

#include <cairo.h>

#include <fstream>
#include <string>

namespace {

// The values are the selectors compared with the first input byte modulo kReaders, so their order
// decides which reader an existing input reaches. A new reader needs a higher kReaders and its own
// case, or the default branch takes it.
enum Reader : std::uint8_t { kPackedDib, kBmpFile, kIcoFile, kCurFile, kIconImage, kImageFile };
constexpr std::uint8_t kReaders = 6;

// Takes ownership of the bitmap. Null means the reader refused the bytes, which is a valid
// outcome.
void CheckBitmap(HBITMAP bitmap) {
    if (bitmap == nullptr) {
        return;
    }
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    FuzzRequire(platform::gdi::FitsPixelBudget(info.bmWidth, info.bmHeight),
                "a bitmap beyond the pixel budget was made");
    DeleteObject(bitmap);
}

// Takes ownership of the icon and measures it by its mask, because an icon without colours has no
// colour bitmap to measure.
void CheckIcon(HICON icon) {
    if (icon == nullptr) {
        return;
    }
    ICONINFO info{};
    FuzzRequire(GetIconInfo(icon, &info) != FALSE, "an icon without its bitmaps");
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    FuzzRequire(mask.bmWidth <= platform::gdi::kMaxIconSide &&
                    mask.bmHeight <= platform::gdi::kMaxIconSide,
                "an icon larger than an icon may be");
    // GetIconInfo hands out bitmaps that belong to the caller, so they are deleted separately from
    // the icon; otherwise each accepted input would leak them.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(icon);
}

// Bitmap is constructed from a path, so the bytes go through one scratch file that every call
// overwrites. The inner block closes the stream before Bitmap opens the file. A status other than
// Ok counts as a refusal.
void ReadImageFile(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = FuzzScratchFolder() / "image";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Gdiplus::Bitmap bitmap(platform::Utf8ToWide(path.string()).c_str());
    if (bitmap.GetLastStatus() == Gdiplus::Ok) {
        FuzzRequire(platform::gdi::FitsPixelBudget(static_cast<int>(bitmap.GetWidth()),
                                                   static_cast<int>(bitmap.GetHeight())),
                    "an image beyond the pixel budget was read");
    }
}

// Writes the low width bytes of each word, lowest byte first, and drops the rest: Le({1, 32}, 2)
// gives 01 00 20 00 in hexadecimal. The width may be at most 4, since shifting a 32-bit word by 32
// is undefined.
std::vector<std::uint8_t> Le(std::initializer_list<std::uint32_t> words, int width) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : words) {
        for (int i = 0; i < width; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
        }
    }
    return bytes;
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// A 2 × 2 image of 32-bit pixels (with a mask when it is an icon image).
std::vector<std::uint8_t> PackedDib(bool withMask) {
    // An icon image's header counts the colour rows and the mask rows together, so two rows of
    // pixels are declared as 4.
    const std::uint32_t height = withMask ? 4 : 2;
    std::vector<std::uint8_t> bytes = Le({40, 2, height}, 4);
    Append(bytes, Le({1, 32}, 2));
    // The 16 is the size of the pixels, 2 × 2 × 4 bytes. These six fields complete the header: 12
    // + 4 + 24 = 40 bytes, the size it declares in its first field.
    Append(bytes, Le({0, 16, 0, 0, 0, 0}, 4));
    // In memory each pixel is blue, green, red, alpha, so 0xFF102030 becomes 30 20 10 FF. A
    // positive height means the bottom row comes first.
    Append(bytes, Le({0xFF102030, 0xFF405060, 0x80708090, 0x00A0B0C0}, 4));
    if (withMask) {
        // Mask rows hold one bit per pixel and are padded to four bytes, so two rows take two
        // words. The image is then 40 + 16 + 8 = 64 bytes.
        Append(bytes, Le({0, 0x40000000}, 4));
    }
    return bytes;
}

std::vector<std::uint8_t> IcoFile(bool cursor) {
    const std::vector<std::uint8_t> image = PackedDib(true);
    // The directory header's second word is the type, 1 for icons and 2 for cursors; the third is
    // the number of images.
    std::vector<std::uint8_t> bytes = Le({0, cursor ? 2u : 1u, 1}, 2);
    bytes.push_back(2);
    bytes.push_back(2);
    bytes.push_back(0);
    bytes.push_back(0);
    // In a cursor entry these words are the hotspot, here (1, 1); in an icon entry they are the
    // planes and the bits per pixel.
    Append(bytes, Le({cursor ? 1u : 1u, cursor ? 1u : 32u}, 2));
    // The image starts at offset 22, after the 6-byte header and one 16-byte entry. Another entry
    // would move it.
    Append(bytes, Le({static_cast<std::uint32_t>(image.size()), 22}, 4));
    Append(bytes, image);
    return bytes;
}

// Cairo may deliver the file in several pieces, so each call appends to the vector passed as
// closure.
cairo_status_t CollectPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> Png() {
    // A new image surface is fully transparent, so nothing has to be drawn. The 3 × 2 size is
    // repeated in the icon entry that FuzzSeeds builds around this PNG.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
    std::vector<std::uint8_t> bytes;
    cairo_surface_write_to_png_stream(surface, CollectPng, &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

std::vector<std::uint8_t> Behind(std::uint8_t reader, const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> seed = {reader};
    Append(seed, bytes);
    return seed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Called for its side effect: the first call selects the headless display, which has to be set
    // before a reader runs.
    FuzzScratchFolder();
    if (size == 0) {
        return 0;
    }
    const std::uint8_t* bytes = data + 1;
    // May be 0: a one-byte input hands its reader an empty range.
    const std::size_t count = size - 1;
    switch (data[0] % kReaders) {
    case kPackedDib:
        CheckBitmap(platform::CreateBitmapFromPackedDib(bytes, count, LR_CREATEDIBSECTION));
        break;
    case kBmpFile:
        CheckBitmap(platform::CreateBitmapFromBmpFile(bytes, count, 0));
        break;
    case kIcoFile:
        CheckIcon(platform::CreateIconFromIcoFile(bytes, count, TRUE, 0, 0));
        break;
    case kCurFile:
        CheckIcon(platform::CreateIconFromIcoFile(bytes, count, FALSE, 0, 0));
        break;
    case kIconImage:
        CheckIcon(platform::CreateIconFromImageBytes(bytes, count, TRUE, 0, 0));
        break;
    // Only kImageFile is left here, as the remainder is always below kReaders.
    default:
        ReadImageFile(bytes, count);
        break;
    }
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<std::uint8_t> bmp = {'B', 'M'};
    // The file header is 14 bytes and the bitmap header 40, so the pixels start at 54 and the file
    // is 54 + 16 = 70 bytes long.
    Append(bmp, Le({54 + 16, 0, 54}, 4));
    Append(bmp, PackedDib(false));
    // An icon file whose single image is a whole PNG instead of a DIB. The directory keeps the
    // same layout, so the offset is again 22.
    std::vector<std::uint8_t> pngIcon = Le({0, 1, 1}, 2);
    const std::vector<std::uint8_t> png = Png();
    Append(pngIcon, {3, 2, 0, 0});
    Append(pngIcon, Le({1, 32}, 2));
    Append(pngIcon, Le({static_cast<std::uint32_t>(png.size()), 22}, 4));
    Append(pngIcon, png);
    return {
        {"packed-dib", Behind(kPackedDib, PackedDib(false))},
        {"bmp-file", Behind(kBmpFile, bmp)},
        {"ico-file", Behind(kIcoFile, IcoFile(false))},
        {"ico-file-png", Behind(kIcoFile, pngIcon)},
        {"cur-file", Behind(kCurFile, IcoFile(true))},
        {"icon-image", Behind(kIconImage, PackedDib(true))},
        {"png-file", Behind(kImageFile, png)},
        {"bmp-image-file", Behind(kImageFile, bmp)},
    };
}
