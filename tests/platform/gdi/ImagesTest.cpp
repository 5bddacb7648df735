/*
 * These tests build small packed DIBs, icons and image lists byte by byte, pass them to the GDI
 * image functions, and check the result by reading single pixels or object fields. PackedDib is
 * the common source: most bitmap cases start from its bytes, and the icon cases append a mask to
 * them. Expected colours follow from the indices or colours handed in, so a change to the builder
 * shifts what many tests mean. The later tests leave raw bytes behind and check image list
 * drawing, drag state, disabled text and caption buttons on a Canvas.
 */
#include "Canvas.h"

#include "platform/gdi/ImageList.h"
#include "platform/gdi/ResourceImages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Low byte first, as DIB and icon headers store their numbers; bits above the sixteenth are
// dropped.
void Put16(std::vector<BYTE>& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}

// The low half goes first, so the four bytes come out little-endian: 40 becomes 40, 0, 0, 0.
void Put32(std::vector<BYTE>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A packed DIB: header, colour table, bottom-up rows of the given indices or colours.
std::vector<BYTE> PackedDib(int width, int height, int bits, const std::vector<COLORREF>& table,
                            const std::vector<unsigned>& pixels, int headerHeight = 0) {
    std::vector<BYTE> out;
    Put32(out, 40);
    Put32(out, static_cast<unsigned>(width));
    // A caller may declare another height than the rows written. Icon images need this, since
    // their header counts the colour rows and the mask rows together.
    Put32(out, static_cast<unsigned>(headerHeight ? headerHeight : height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    Put32(out, 0);
    // The rest of the header stays zero. This includes the count of colours used, where zero means
    // a full table for the depth, so callers must pass 2, 16 or 256 entries for 1, 4 or 8 bits.
    for (int i = 0; i < 5; ++i)
        Put32(out, 0);
    // Table entries are stored blue, green, red and a reserved byte, the reverse of the order in a
    // COLORREF.
    for (COLORREF c : table) {
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }
    // Rows are padded to whole 32-bit words. Three pixels of 4 bits are 12 bits and take 4 bytes;
    // two pixels of 24 bits are 48 bits and take 8.
    std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // The pixels argument is listed top row first, so walking y downwards gives the bottom-up
    // order that a positive height declares.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<BYTE> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            unsigned v = pixels[static_cast<std::size_t>(y * width + x)];
            // Below 8 bits several pixels share a byte, the leftmost in the highest bits. At 4
            // bits, x = 0 is shifted by 4 and x = 1 by 0; at 1 bit, x = 1 is shifted by 6.
            if (bits < 8) {
                int perByte = 8 / bits;
                row[static_cast<std::size_t>(x / perByte)] |=
                    static_cast<BYTE>(v << ((perByte - 1 - x % perByte) * bits));
            } else if (bits == 8) {
                row[static_cast<std::size_t>(x)] = static_cast<BYTE>(v);
            } else {
                // Direct colours are given as 0xRRGGBB and written low byte first, so 0xFF0000
                // becomes 00 00 FF, which is red in blue, green, red order. At 32 bits the fourth
                // byte is 0 for these values.
                std::size_t n = static_cast<std::size_t>(bits / 8);
                for (std::size_t k = 0; k < n; ++k)
                    row[x * n + k] = static_cast<BYTE>((v >> (8 * k)) & 0xFF);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

// Each depth describes the same 2 × 2 picture, red on one diagonal and blue on the other, so one
// set of pixel checks serves all five. A swapped row order or swapped channels would exchange the
// two colours.
TEST(ImagesTest, PackedDibsOfEveryDepthDecode) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    struct Case {
        int bits;
        std::vector<COLORREF> table;
        std::vector<unsigned> pixels;
    } cases[] = {
        {1, {red, blue}, {0, 1, 1, 0}},
        {4, {red, blue, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 0}},
        {8, std::vector<COLORREF>(256, blue), {0, 1, 1, 0}},
        {24, {}, {0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000}},
        {32, {}, {0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000}},
    };
    // The 256 entries were all filled with blue; only index 0 turns red, and index 1 remains blue.
    cases[2].table[0] = red;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        auto bytes = PackedDib(2, 2, c.bits, c.table, c.pixels);
        HBITMAP bitmap =
            platform::CreateBitmapFromPackedDib(bytes.data(), bytes.size(), LR_CREATEDIBSECTION);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(PixelOf(bitmap, 0, 0), red);
        EXPECT_EQ(PixelOf(bitmap, 1, 0), blue);
        EXPECT_EQ(PixelOf(bitmap, 0, 1), blue);
        EXPECT_EQ(PixelOf(bitmap, 1, 1), red);
        BITMAP info{};
        GetObjectW(bitmap, sizeof(info), &info);
        // LR_CREATEDIBSECTION is expected to keep the depth of the source instead of converting it
        // to that of the screen.
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        EXPECT_EQ(info.bmWidth, 2);
        DeleteObject(bitmap);
    }
}

// Apart from the empty case, each case damages a copy of one valid image of 40 header bytes, 1024
// table bytes and 16 pixel bytes. A refusal must return null and also set ERROR_INVALID_DATA.
TEST(ImagesTest, DamagedDibsAreRefused) {
    auto good = PackedDib(4, 4, 8, std::vector<COLORREF>(256, 0), std::vector<unsigned>(16, 0));
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"truncated pixels", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"truncated header", std::vector<BYTE>(good.begin(), good.begin() + 20)},
        {"bad depth", good},
        {"huge", good},
        {"zero width", good},
        {"table too long", good},
    };
    // Byte 14 is the low byte of the bit count, and 7 is not a depth a DIB can have.
    cases[3].bytes[14] = 7;
    // Bytes 4 to 7 hold the width. 0x7F7F7F7F is still positive as a signed number, so it has to
    // be refused for its size and not for its sign.
    std::memset(&cases[4].bytes[4], 0x7F, 4);
    std::memset(&cases[5].bytes[4], 0, 4);
    // Bytes 32 and 33 are the low half of the count of colours used: 1 + 256 = 257.
    cases[6].bytes[32] = 0x01; // 257 colours for 8 bits
    cases[6].bytes[33] = 0x01;
    for (const Case& c : cases) {
        // Cleared for each case, so that an error left by the previous one cannot satisfy the
        // check below.
        SetLastError(0);
        EXPECT_EQ(platform::CreateBitmapFromPackedDib(c.bytes.data(), c.bytes.size(), 0), nullptr)
            << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.name;
    }
}

// With LR_LOADMAP3DCOLORS the greys 128 and 192 in the table are replaced by system colours, while
// an unrelated entry must come through untouched. The pixels use indices 0, 1 and 3, so the entry
// for 223 is not checked here.
TEST(ImagesTest, ThreeDColoursAreMappedFromTheColourTable) {
    auto bytes = PackedDib(3, 1, 4,
                           {RGB(128, 128, 128), RGB(192, 192, 192), RGB(223, 223, 223),
                            RGB(1, 2, 3), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                           {0, 1, 3});
    HBITMAP bitmap =
        platform::CreateBitmapFromPackedDib(bytes.data(), bytes.size(), LR_LOADMAP3DCOLORS);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(PixelOf(bitmap, 1, 0), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(PixelOf(bitmap, 2, 0), RGB(1, 2, 3));
    DeleteObject(bitmap);
}

TEST(ImagesTest, GetDIBitsWritesRowsAndTablesBack) {
    auto bytes = PackedDib(
        3, 2, 4,
        {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 1, 2, 2, 1, 0});
    HBITMAP bitmap =
        platform::CreateBitmapFromPackedDib(bytes.data(), bytes.size(), LR_CREATEDIBSECTION);
    HDC dc = CreateCompatibleDC(nullptr);
    // Room for the header and the 16 table entries of a 4-bit image, because GetDIBits writes the
    // table directly behind the header.
    std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // Without a pixel buffer the call only fills in the header, and the size it reports there is
    // needed to allocate the buffer for the second call.
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 2, nullptr, info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info->bmiHeader.biBitCount, 4);
    std::vector<BYTE> pixels(info->bmiHeader.biSizeImage);
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 2, pixels.data(), info, DIB_RGB_COLORS), 2);
    // Bottom-up: the first row written is the image's last.
    std::vector<BYTE> expected(bytes.end() - 8, bytes.end());
    // Two rows of 4 bytes each are the last 8 bytes of the source, so the image must survive the
    // round trip unchanged, padding included.
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(info->bmiColors[1].rgbRed, 255);
    // 24-bit read of the same image.
    info->bmiHeader.biBitCount = 24;
    // A negative height asks for top-down rows, so row 0 comes first in the buffer.
    info->bmiHeader.biHeight = -2;
    // Three pixels of 3 bytes are 9 bytes, padded to 12 for each of the two rows.
    std::vector<BYTE> rgb(2 * 12);
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 2, rgb.data(), info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(rgb[3 + 2], 255);  // (1, 0) is red: B, G, R
    EXPECT_EQ(rgb[12 + 1], 255); // (0, 1) is green
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(ImagesTest, ColourTableChangesRecolourThePixels) {
    auto bytes = PackedDib(2, 1, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}, {0, 1});
    HBITMAP bitmap =
        platform::CreateBitmapFromPackedDib(bytes.data(), bytes.size(), LR_CREATEDIBSECTION);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RGBQUAD grey{128, 128, 128, 0};
    // Only entry 0 changes. The left pixel has index 0 and turns grey without being redrawn; the
    // right one has index 1 and stays white.
    EXPECT_EQ(SetDIBColorTable(dc, 0, 1, &grey), 1u);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));
    RGBQUAD table[2];
    EXPECT_EQ(GetDIBColorTable(dc, 0, 2, table), 2u);
    EXPECT_EQ(table[0].rgbRed, 128);
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(ImagesTest, DibSectionBitsAreTheSurface) {
    Canvas canvas(4, 4);
    RECT r{1, 1, 3, 3};
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    FillRect(canvas.dc(), &r, brush);
    // The word reads 0xRRGGBB, while the COLORREF of the same colour is 0x00563412. Comparing the
    // two directly would swap red and blue.
    EXPECT_EQ(canvas.Word(1, 1), 0x00123456u); // top byte 0, as sections have it
    canvas.Set(0, 0, RGB(9, 8, 7));
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(9, 8, 7));
    DIBSECTION section{};
    // The full DIBSECTION size comes back only for a section; a plain bitmap fills just the BITMAP
    // part.
    ASSERT_EQ(GetObjectW(canvas.bitmap(), sizeof(section), &section),
              static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    // Four pixels of 4 bytes give 16 bytes in a row.
    EXPECT_EQ(section.dsBm.bmWidthBytes, 16);
    EXPECT_NE(section.dsBm.bmBits, nullptr);
    DeleteObject(brush);
    // Bottom-up sections are refused rather than laid out upside down.
    BITMAPINFO info{};
    // The positive height of 4 is what makes this header bottom-up.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    EXPECT_EQ(CreateDIBSection(canvas.dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(ImagesTest, CompatibleBitmapOfAFreshMemoryContextIsMonochrome) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory context holds a 1 × 1 monochrome bitmap, and a compatible bitmap copies the
    // format of what is selected, not that of the screen.
    HBITMAP mono = CreateCompatibleBitmap(dc, 8, 8);
    BITMAP info{};
    GetObjectW(mono, sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    Canvas canvas(2, 2);
    HBITMAP color = CreateCompatibleBitmap(canvas.dc(), 8, 8);
    GetObjectW(color, sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // A bitmap lives in one context at a time.
    HGDIOBJ old = SelectObject(dc, color);
    HDC other = CreateCompatibleDC(nullptr);
    // The bitmap is still selected into dc, so a second context is refused it, and deleting it
    // fails until the old bitmap is put back.
    EXPECT_EQ(SelectObject(other, color), nullptr);
    EXPECT_FALSE(DeleteObject(color));
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(color));
    DeleteObject(mono);
    DeleteDC(other);
    DeleteDC(dc);
}

namespace {

// An icon image: 2 × 2, 24-bit, AND mask with (1, 0) transparent (and black, as icons keep
// their transparent pixels).
std::vector<BYTE> IconImageBytes() {
    // The declared height of 4 covers two colour rows and two mask rows, though PackedDib writes
    // only the colour rows.
    auto bytes = PackedDib(2, 2, 24, {}, {0xFF0000, 0x000000, 0x0000FF, 0x00FF00}, 4);
    // AND mask rows, bottom-up, 4 bytes each.
    for (BYTE row : {0x00, 0x40}) {
        bytes.push_back(row);
        bytes.insert(bytes.end(), 3, 0);
    }
    return bytes;
}

} // namespace

TEST(ImagesTest, IconsFromBytesDrawThroughTheirMask) {
    auto image = IconImageBytes();
    HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE,
                                          0x00030000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    Canvas canvas(4, 4);
    canvas.Clear(RGB(9, 9, 9));
    // A width and height of 0 draw the icon at its own 2 × 2 size, covering (1, 1) to (2, 2).
    DrawIconEx(canvas.dc(), 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(2, 1), RGB(9, 9, 9)); // transparent: the screen shows through
    EXPECT_EQ(canvas.At(1, 2), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(2, 2), RGB(0, 255, 0));
    // Scaled drawing.
    canvas.Clear(RGB(9, 9, 9));
    // At double size each icon pixel covers 2 × 2, so (3, 1) comes from the transparent pixel (1,
    // 0).
    DrawIconEx(canvas.dc(), 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(3, 1), RGB(9, 9, 9));
    ICONINFO info{};
    // GetIconInfo hands out new bitmaps that the caller has to delete.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(PixelOf(info.hbmMask, 1, 0), kWhite);
    EXPECT_EQ(PixelOf(info.hbmColor, 0, 1), RGB(0, 0, 255));
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    HICON copy = CopyIcon(icon);
    // The copy is made first and must outlive the original, which is why destroying it later still
    // succeeds.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon)); // a stale handle finds nothing
    EXPECT_TRUE(DestroyIcon(copy));
    // Truncated bytes are refused.
    EXPECT_EQ(CreateIconFromResourceEx(image.data(), 50, TRUE, 0x00030000, 0, 0, 0), nullptr);
}

TEST(ImagesTest, IconFileAndDirectoryPickTheClosestSize) {
    auto image = IconImageBytes();
    std::vector<BYTE> file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file.insert(file.end(), {2, 2, 0, 0});
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, static_cast<unsigned>(image.size()));
    // The image starts after the 6-byte file header and one 16-byte entry: 6 + 16 = 22.
    Put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    HICON icon = platform::CreateIconFromIcoFile(file.data(), file.size(), TRUE, 0, 0);
    ASSERT_NE(icon, nullptr);
    DestroyIcon(icon);
    // The entry still claims 64 bytes from offset 22, but only 8 of them are left.
    file.resize(30);
    EXPECT_EQ(platform::CreateIconFromIcoFile(file.data(), file.size(), TRUE, 0, 0), nullptr);

    // The resource form of the directory ends each entry with a 2-byte id where the file form has
    // a 4-byte offset. The lookup returns that id: 7 for the 16-pixel entry, 9 for the 32-pixel
    // one.
    std::vector<BYTE> directory;
    Put16(directory, 0);
    Put16(directory, 1);
    Put16(directory, 2);
    for (auto [size, id] : {std::pair{16, 7}, std::pair{32, 9}}) {
        directory.insert(directory.end(), {static_cast<BYTE>(size), static_cast<BYTE>(size), 0, 0});
        Put16(directory, 1);
        Put16(directory, 32);
        Put32(directory, 100);
        Put16(directory, static_cast<unsigned>(id));
    }
    EXPECT_EQ(LookupIconIdFromDirectoryEx(directory.data(), TRUE, 16, 16, 0), 7);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(directory.data(), TRUE, 0, 0, LR_DEFAULTSIZE), 9);
}

TEST(ImagesTest, ImageListDrawsMaskedImagesAndOverlays) {
    Canvas strip(6, 3);
    strip.Clear(RGB(255, 0, 255));
    strip.Set(0, 0, RGB(10, 20, 30));
    // The strip is cut into images 3 pixels wide, so x = 4 lands in image 1 at (1, 1).
    strip.Set(4, 1, RGB(200, 0, 0));
    HIMAGELIST list = ImageList_Create(3, 3, ILC_COLOR24 | ILC_MASK, 2, 1);
    // The result is the index of the first image added, not the number of images; the 6-pixel
    // strip gives two.
    EXPECT_EQ(ImageList_AddMasked(list, strip.bitmap(), RGB(255, 0, 255)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(strip.At(1, 1), kBlack); // the key colour is blacked out in the source
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 3);

    Canvas canvas(3, 3);
    canvas.Clear(RGB(7, 7, 7));
    ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(canvas.At(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(canvas.At(1, 1), RGB(7, 7, 7));
    // Image 1 becomes overlay 1. Drawn over image 0, its only unmasked pixel shows at (1, 1),
    // where image 0 is transparent.
    ImageList_SetOverlayImage(list, 1, 1);
    ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1));
    EXPECT_EQ(canvas.At(1, 1), RGB(200, 0, 0));
    // Selected look: blended half-way with the highlight colour.
    ImageList_DrawEx(list, 0, canvas.dc(), 0, 0, 0, 0, CLR_NONE, RGB(0, 0, 0), ILD_BLEND50);
    EXPECT_EQ(canvas.At(0, 0), RGB(5, 10, 15));
    // Disabled look: grey.
    IMAGELISTDRAWPARAMS params{};
    params.cbSize = sizeof(params);
    params.himl = list;
    params.i = 1;
    params.hdcDst = canvas.dc();
    params.rgbBk = CLR_NONE;
    params.fStyle = ILD_TRANSPARENT;
    params.fState = ILS_SATURATE;
    ImageList_DrawIndirect(&params);
    COLORREF grey = canvas.At(1, 1);
    // The source pixel is pure red, so equal channels prove that the colour was removed; the exact
    // grey is left open.
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    EXPECT_FALSE(ImageList_Draw(list, 5, canvas.dc(), 0, 0, ILD_NORMAL));
    // A plain draw takes the list's background: none (as made) keeps what is under the mask.
    canvas.Clear(RGB(7, 7, 7));
    ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), RGB(7, 7, 7));
    // Once a background colour is set, a normal draw paints it where the mask is transparent, and
    // the opaque pixel keeps its own colour.
    ImageList_SetBkColor(list, RGB(0, 0, 255));
    ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_NORMAL);
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(0, 0), RGB(10, 20, 30));
    ImageList_Destroy(list);
}

TEST(ImagesTest, DragImageStateIsKeptForTheCompositor) {
    Canvas strip(4, 4);
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1);
    ImageList_Add(list, strip.bitmap(), nullptr);
    EXPECT_TRUE(ImageList_BeginDrag(list, 0, 2, 3));
    EXPECT_TRUE(ImageList_DragEnter(nullptr, 10, 20));
    EXPECT_TRUE(ImageList_DragMove(15, 25));
    // The drag state is shared by the whole image list module, so the calls must run in order:
    // begin, enter, move, leave, end. The position is the last point passed in, without the
    // hotspot subtracted.
    const platform::ImageListDrag& drag = platform::GetImageListDrag();
    EXPECT_TRUE(drag.shown);
    EXPECT_EQ(drag.position.x, 15);
    EXPECT_EQ(drag.hotspot.y, 3);
    EXPECT_EQ(ImageList_GetImageCount(drag.image), 1);
    ImageList_DragLeave(nullptr);
    EXPECT_FALSE(platform::GetImageListDrag().shown);
    ImageList_EndDrag();
    EXPECT_EQ(platform::GetImageListDrag().image, nullptr);
    // With the drag ended there is nothing to move, and the call reports failure.
    EXPECT_FALSE(ImageList_DragMove(1, 1));
    ImageList_Destroy(list);
}

TEST(ImagesTest, DisabledStateIsEmbossedInShadowAndHighlight) {
    Canvas canvas(40, 20);
    canvas.Clear(GetSysColor(COLOR_BTNFACE));
    HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    SelectObject(canvas.dc(), font);
    // The text length of 0 means that the string ends at its null, and the zero width and height
    // let the size be measured from the text.
    DrawStateW(canvas.dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(L"Off"), 0, 2, 2, 0, 0,
               DST_TEXT | DSS_DISABLED);
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_BTNSHADOW)), 0);
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_BTNHIGHLIGHT)), 0);
    EXPECT_EQ(canvas.Count(kBlack), 0);
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(ImagesTest, FrameControlCaptionButtonHasRaisedEdgeAndGlyph) {
    Canvas canvas(16, 14);
    RECT r{0, 0, 16, 14};
    DrawFrameControl(canvas.dc(), &r, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    // Column 5 lies away from the corners, so rows 0 and 13 show the plain top and bottom edges.
    EXPECT_EQ(canvas.At(5, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.At(5, 13), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_BTNTEXT)), 6);
    RECT pushed{0, 0, 16, 14};
    // Pushing swaps the lit top edge for a shadow. DFCS_ADJUSTRECT also shrinks the rectangle to
    // the inside of the 2-pixel edge: left goes from 0 to 2, bottom from 14 to 12.
    DrawFrameControl(canvas.dc(), &pushed, DFC_CAPTION,
                     DFCS_CAPTIONCLOSE | DFCS_PUSHED | DFCS_ADJUSTRECT);
    EXPECT_EQ(canvas.At(5, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pushed.left, 2);
    EXPECT_EQ(pushed.bottom, 12);
}
