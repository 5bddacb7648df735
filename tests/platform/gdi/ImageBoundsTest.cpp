// Images from outside bytes that claim more than may be decoded: a small file can hold a PNG
// whose header declares 16384 × 16384 pixels. Such claims are refused before decoding, in
// bounded memory, and files beyond the size any allowed image needs are not read at all.

#include "Canvas.h"

#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/ImageLimits.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "tests/MemoryLimit.h"
#include "tests/platform/base/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutLittleEndian(Bytes& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, static_cast<std::uint32_t>(
                          crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A real, complete PNG of black one-bit grey pixels: its rows compress to almost nothing, so a
// picture of gigabytes fits in a few kilobytes.
Bytes BlackPng(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0}); // one bit, grey, no interlace
    PutChunk(png, "IHDR", header);
    const Bytes rows(static_cast<std::size_t>(height) * (1 + (width + 7) / 8), 0);
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 9);
    packed.resize(size);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

// An .ico file with the PNG as its one image (the directory says 0 × 0, that is 256).
Bytes IcoHolding(const Bytes& png) {
    Bytes ico;
    PutLittleEndian(ico, 0, 2);
    PutLittleEndian(ico, 1, 2);
    PutLittleEndian(ico, 1, 2);
    ico.insert(ico.end(), {0, 0, 0, 0});
    PutLittleEndian(ico, 1, 2);
    PutLittleEndian(ico, 32, 2);
    PutLittleEndian(ico, static_cast<std::uint32_t>(png.size()), 4);
    PutLittleEndian(ico, 22, 4);
    ico.insert(ico.end(), png.begin(), png.end());
    return ico;
}

HICON LoadIcoFile(const std::filesystem::path& path) {
    return static_cast<HICON>(
        LoadImageW(nullptr, path.wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

} // namespace

TEST(ImageBoundsTest, IconImagesLargerThanAnIconAreRefusedBeforeDecoding) {
    TempFolder folder;
    struct Case {
        std::uint32_t side;
        bool loads;
    };
    for (const Case c : {Case{256, true}, Case{257, false}, Case{16384, false}}) {
        SCOPED_TRACE(c.side);
        const auto file = folder.Write("image.ico", IcoHolding(BlackPng(c.side, c.side)));
        // 16384 × 16384 once took 2.1 GB and 14 s.
        EXPECT_TRUE(RunsWithinMemory(256 << 20, [&] {
            HICON icon = LoadIcoFile(file);
            const bool loaded = icon != nullptr;
            if (icon != nullptr) {
                ICONINFO info{};
                GetIconInfo(icon, &info);
                BITMAP bitmap{};
                GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
                DeleteObject(info.hbmColor);
                DeleteObject(info.hbmMask);
                DestroyIcon(icon);
                if (bitmap.bmWidth != static_cast<LONG>(c.side)) {
                    return false;
                }
            }
            return loaded == c.loads;
        }));
    }
}

TEST(ImageBoundsTest, ImageFilesBeyondThePixelBudgetAreRefusedBeforeDecoding) {
    TempFolder folder;
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        bool loads;
    };
    for (const Case c : {Case{300, 200, true}, Case{8193, 8193, false}, Case{32768, 1, false},
                         Case{16384, 16384, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::wstring path = folder.Write("image.png", BlackPng(c.width, c.height)).wstring();
        EXPECT_TRUE(RunsWithinMemory(256 << 20, [&] {
            Gdiplus::Bitmap bitmap(path.c_str());
            if (!c.loads) {
                return bitmap.GetLastStatus() != Gdiplus::Ok;
            }
            return bitmap.GetLastStatus() == Gdiplus::Ok && bitmap.GetWidth() == c.width &&
                   bitmap.GetHeight() == c.height;
        }));
    }
}

TEST(ImageBoundsTest, FilesLargerThanAnyAllowedImageAreNotRead) {
    TempFolder folder;
    // A BMP header in front of a file longer than the largest image the budget allows.
    const auto file = folder.Write("huge.bmp", {'B', 'M'});
    std::filesystem::resize_file(file, platform::gdi::kMaxImageFileBytes + 1);
    EXPECT_TRUE(RunsWithinMemory(64 << 20, [&] {
        SetLastError(0);
        const bool refused = LoadImageW(nullptr, file.wstring().c_str(), IMAGE_BITMAP, 0, 0,
                                        LR_LOADFROMFILE) == nullptr &&
                             GetLastError() == ERROR_INVALID_DATA;
        Gdiplus::Bitmap bitmap(file.wstring().c_str());
        return refused && bitmap.GetLastStatus() != Gdiplus::Ok;
    }));
}
