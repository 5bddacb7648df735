/*
 * Checks, pixel by pixel, how GDI block transfers combine a brush, a source and a destination. The
 * drawing tests fill small surfaces, run a transfer on their device contexts and read the pixels
 * back. A table of raster operations is compared with plain logic on single bits; the tests after
 * it cover one-bit bitmaps, pattern alignment, scaling, overlap and reads past the source. Many
 * expectations rely on a new Canvas being white. Brushes, fonts and bitmaps are taken out of the
 * device context before they are deleted, because GDI does not delete a selected object properly.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Pairs an operation code with the same operation as logic on one pattern, one source and one
// destination bit. The name only labels a failure.
struct RopCase {
    const char* name;
    DWORD rop;
    std::function<bool(bool p, bool s, bool d)> expected;
};

// Every operation the program uses, against its definition written out as logic.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, [](bool, bool s, bool) { return s; }},
    {"SRCPAINT", SRCPAINT, [](bool, bool s, bool d) { return s || d; }},
    {"SRCAND", SRCAND, [](bool, bool s, bool d) { return s && d; }},
    {"SRCINVERT", SRCINVERT, [](bool, bool s, bool d) { return s != d; }},
    {"SRCERASE", SRCERASE, [](bool, bool s, bool d) { return s && !d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](bool, bool s, bool) { return !s; }},
    {"NOTSRCERASE", NOTSRCERASE, [](bool, bool s, bool d) { return !(s || d); }},
    {"MERGECOPY", MERGECOPY, [](bool p, bool s, bool) { return p && s; }},
    {"MERGEPAINT", MERGEPAINT, [](bool, bool s, bool d) { return !s || d; }},
    {"PATCOPY", PATCOPY, [](bool p, bool, bool) { return p; }},
    {"PATPAINT", PATPAINT, [](bool p, bool s, bool d) { return p || !s || d; }},
    {"PATINVERT", PATINVERT, [](bool p, bool, bool d) { return p != d; }},
    {"DSTINVERT", DSTINVERT, [](bool, bool, bool d) { return !d; }},
    {"BLACKNESS", BLACKNESS, [](bool, bool, bool) { return false; }},
    {"WHITENESS", WHITENESS, [](bool, bool, bool) { return true; }},
    // Brush where the source is black, destination kept where it is white.
    {"0xB8074A", 0x00B8074A, [](bool p, bool s, bool d) { return s ? d : p; }},
};

// White has all 24 colour bits set and black has none, so one pixel carries a single logic value
// through all of its bits at once.
COLORREF Bit(bool on) {
    return on ? kWhite : kBlack;
}

} // namespace

// Four columns hold the four source and destination pairs and the outer loop gives both brush
// values, so each operation meets all eight inputs. For SRCERASE, s && !d, column 2 alone (S=1,
// D=0) must come out white, for either brush.
TEST(RasterOpTest, EveryUsedOperationMatchesItsTruthTable) {
    for (const RopCase& c : kRops) {
        SCOPED_TRACE(c.name);
        for (int p = 0; p < 2; ++p) {
            // Both surfaces are made anew for each brush value, because the transfer overwrites
            // the destination bits that are its own input.
            Canvas dest(4, 1);
            Canvas source(4, 1);
            // Columns: (S, D) = (0,0) (0,1) (1,0) (1,1).
            for (int i = 0; i < 4; ++i) {
                // Bit 1 of the column number is the source and bit 0 the destination: column 2
                // gives a white source over a black destination.
                source.Set(i, 0, Bit(i & 2));
                dest.Set(i, 0, Bit(i & 1));
            }
            // The brush selected in the destination context is the pattern operand; operations
            // that ignore P must give the same row for both brushes.
            HBRUSH brush = CreateSolidBrush(Bit(p));
            HGDIOBJ old = SelectObject(dest.dc(), brush);
            ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 1, source.dc(), 0, 0, c.rop));
            // The old brush goes back first, since a brush still selected in a device context
            // cannot be deleted.
            SelectObject(dest.dc(), old);
            DeleteObject(brush);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(dest.At(i, 0), Bit(c.expected(p, i & 2, i & 1)))
                    << "P=" << p << " S=" << ((i >> 1) & 1) << " D=" << (i & 1);
        }
    }
}

// The table above uses only black and white, so this one mixes bits inside each channel. XOR gives
// F0^FF=0F, 0F^00=0F and 33^55=66. The AND then works on that result, not on the first colour:
// 0F&FF=0F, 0F&00=00 and 66&55=44.
TEST(RasterOpTest, OperationsWorkOnEachBitOfColours) {
    Canvas dest(1, 1);
    Canvas source(1, 1);
    dest.Set(0, 0, RGB(0xF0, 0x0F, 0x33));
    source.Set(0, 0, RGB(0xFF, 0x00, 0x55));
    BitBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, SRCINVERT);
    EXPECT_EQ(dest.At(0, 0), RGB(0x0F, 0x0F, 0x66));
    BitBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, SRCAND);
    EXPECT_EQ(dest.At(0, 0), RGB(0x0F, 0x00, 0x44));
}

// When a one-bit source is copied to a colour surface, 0 bits take the text colour and 1 bits the
// background colour, both read from the destination context.
TEST(RasterOpTest, MonochromeSourceTakesTextAndBackgroundColours) {
    Canvas dest(2, 1);
    HDC mono = CreateCompatibleDC(dest.dc());
    HBITMAP bits = CreateBitmap(2, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mono, bits);
    // Only pixel 1 is set. Pixel 0 keeps the 0 that the new bitmap is expected to start with, and
    // so shows the text colour.
    SetPixel(mono, 1, 0, kWhite);
    SetTextColor(dest.dc(), RGB(10, 20, 30));
    SetBkColor(dest.dc(), RGB(200, 100, 50));
    BitBlt(dest.dc(), 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(dest.At(1, 0), RGB(200, 100, 50));
    SelectObject(mono, old);
    DeleteObject(bits);
    DeleteDC(mono);
}

// In the other direction the background colour of the source context decides: pixels equal to it
// become 1, which reads as white, and the rest become 0.
TEST(RasterOpTest, ColourToMonochromeMarksTheSourceBackgroundWhite) {
    Canvas source(3, 1);
    source.Set(0, 0, RGB(255, 0, 255));
    source.Set(1, 0, RGB(1, 2, 3));
    source.Set(2, 0, kWhite);
    // Set on the source context, not on the one-bit destination. Otherwise the white pixel, not
    // the magenta one, would match the default background.
    SetBkColor(source.dc(), RGB(255, 0, 255));
    HDC mono = CreateCompatibleDC(source.dc());
    HBITMAP bits = CreateBitmap(3, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mono, bits);
    BitBlt(mono, 0, 0, 3, 1, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(mono, 1, 0), kBlack);
    EXPECT_EQ(GetPixel(mono, 2, 0), kBlack); // white is not the background colour here
    SelectObject(mono, old);
    DeleteObject(bits);
    DeleteDC(mono);
}

TEST(RasterOpTest, MaskedDisabledLookPaintsOnlyWhereTheMaskIsBlack) {
    // The disabled-image technique: a mask (black = image) drawn with the shadow brush.
    Canvas dest(4, 1);
    // A colour that is neither black, white nor the brush grey, so that kept pixels can be told
    // from painted ones.
    dest.Clear(RGB(212, 208, 200));
    HDC mono = CreateCompatibleDC(dest.dc());
    HBITMAP bits = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ oldBits = SelectObject(mono, bits);
    // Pixels 2 and 3 are outside the image; 0 and 1 stay black and stand for the image.
    SetPixel(mono, 2, 0, kWhite);
    SetPixel(mono, 3, 0, kWhite);
    // The mask must widen to pure black and pure white. The operation chooses between brush and
    // destination for each bit, so any other pair of colours would mix the two within a pixel.
    SetTextColor(dest.dc(), kBlack);
    SetBkColor(dest.dc(), kWhite);
    HBRUSH shadow = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ oldBrush = SelectObject(dest.dc(), shadow);
    // Where the mask is black the brush grey (128, 128, 128) is written; where it is white the
    // destination keeps (212, 208, 200).
    BitBlt(dest.dc(), 0, 0, 4, 1, mono, 0, 0, 0x00B8074A);
    EXPECT_EQ(dest.At(0, 0), RGB(128, 128, 128));
    EXPECT_EQ(dest.At(1, 0), RGB(128, 128, 128));
    EXPECT_EQ(dest.At(2, 0), RGB(212, 208, 200));
    EXPECT_EQ(dest.At(3, 0), RGB(212, 208, 200));
    SelectObject(dest.dc(), oldBrush);
    DeleteObject(shadow);
    SelectObject(mono, oldBits);
    DeleteObject(bits);
    DeleteDC(mono);
}

// XOR with the same pattern twice gives back the first value, since D^P^P = D. That holds only if
// the pattern falls on the same pixels both times.
TEST(RasterOpTest, PatBltInvertTwiceRestores) {
    Canvas canvas(16, 16);
    // Different colours along the diagonal make a misplaced or half-restored pixel show up in the
    // snapshot comparison.
    for (int i = 0; i < 16; ++i)
        canvas.Set(i, i, RGB(i * 10, 50, 200));
    auto before = canvas.Snapshot();
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(30, 60, 90));
    SelectObject(canvas.dc(), brush);
    PatBlt(canvas.dc(), 2, 2, 10, 10, PATINVERT);
    // Without this check a PatBlt that did nothing at all would pass the comparison below.
    EXPECT_NE(canvas.Snapshot(), before);
    PatBlt(canvas.dc(), 2, 2, 10, 10, PATINVERT);
    EXPECT_EQ(canvas.Snapshot(), before);
    PatBlt(canvas.dc(), 0, 0, 16, 16, DSTINVERT);
    // Pixel (1,0) is off the diagonal and outside the hatched block, so it was white and inverts
    // to black.
    EXPECT_EQ(canvas.At(1, 0), kBlack);
    PatBlt(canvas.dc(), 0, 0, 16, 16, DSTINVERT);
    EXPECT_EQ(canvas.Snapshot(), before);
    // A stock brush takes the place of the hatch brush so that the latter can be deleted; stock
    // objects need no deletion themselves.
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

// A pattern lies on the device's pixel grid wherever a block starts: every row of a block at
// an odd offset continues the tile where the column before it left off.
TEST(RasterOpTest, PatternBlocksFollowTheTileGrid) {
    Canvas canvas(24, 20);
    // CreateBitmap takes rows padded to 16 bits, hence WORD. The low byte comes first in memory
    // and its top bit is the leftmost pixel, so row 2 holds 1 << 5 and sets x = 2.
    WORD rows[8];
    for (int y = 0; y < 8; ++y)
        rows[y] = static_cast<WORD>(1u << (7 - y)); // the diagonal: bit x of row x
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(bitmap);
    HGDIOBJ old = SelectObject(canvas.dc(), brush);
    // The block starts at (3,5), off the 8-pixel grid in both directions. A pattern anchored to
    // the block's corner instead of the surface would put the diagonal in the wrong place.
    ASSERT_TRUE(PatBlt(canvas.dc(), 3, 5, 13, 11, PATCOPY));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool inside = x >= 3 && x < 16 && y >= 5 && y < 16;
            // Set pattern bits take the white background colour and clear ones the black text
            // colour. Pixel (13,5) is white because 13 % 8 = 5, and (3,5) is black. Outside the
            // block the canvas is still white.
            const COLORREF expected = !inside || x % 8 == y % 8 ? kWhite : kBlack;
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
    SelectObject(canvas.dc(), old);
    DeleteObject(brush);
    DeleteObject(bitmap);
}

// PatBlt has no source to read, so it must fail for SRCCOPY and leave all 16 pixels white.
TEST(RasterOpTest, PatBltRefusesOperationsThatNeedASource) {
    Canvas canvas(4, 4);
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(canvas.Count(kWhite), 16);
}

TEST(RasterOpTest, StretchBltScalesByNearestPixelAndMirrors) {
    Canvas source(2, 1);
    source.Set(0, 0, RGB(255, 0, 0));
    source.Set(1, 0, RGB(0, 0, 255));
    Canvas dest(4, 2);
    // Twice the width and twice the height: source column 0 fills columns 0 and 1, source column 1
    // fills 2 and 3, in both rows.
    StretchBlt(dest.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(dest.At(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.At(3, 1), RGB(0, 0, 255));
    // A negative width runs leftwards from x = 3, so the first source pixel lands on the right and
    // the image is mirrored. Only row 0 is drawn.
    StretchBlt(dest.dc(), 3, 0, -4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.At(3, 0), RGB(255, 0, 0));
}

// Pixels equal to the last argument are skipped, so the grey beneath them survives; only the
// middle pixel is copied.
TEST(RasterOpTest, TransparentBltLeavesTheKeyColourOut) {
    Canvas source(3, 1);
    source.Set(0, 0, RGB(255, 0, 255));
    source.Set(1, 0, RGB(1, 2, 3));
    source.Set(2, 0, RGB(255, 0, 255));
    Canvas dest(3, 1);
    dest.Clear(RGB(9, 9, 9));
    TransparentBlt(dest.dc(), 0, 0, 3, 1, source.dc(), 0, 0, 3, 1, RGB(255, 0, 255));
    EXPECT_EQ(dest.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(dest.At(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(dest.At(2, 0), RGB(9, 9, 9));
}

TEST(RasterOpTest, OverlappingCopyWithinOneSurfaceMovesPixels) {
    Canvas canvas(8, 1);
    for (int i = 0; i < 8; ++i)
        canvas.Set(i, 0, RGB(i, 0, 0));
    // Source 0..5 and destination 2..7 overlap. A plain copy from left to right would overwrite
    // pixel 2 before reading it for pixel 4, which would then show colour 0 instead of 2.
    BitBlt(canvas.dc(), 2, 0, 6, 1, canvas.dc(), 0, 0, SRCCOPY);
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(canvas.At(i, 0), RGB(i - 2, 0, 0));
}

// Scrolling copies a block onto itself shifted: every direction must read each pixel before
// it is overwritten, and a clipped destination keeps what lies outside the clip.
TEST(RasterOpTest, CopiesWithinOneSurfaceMoveTheBlockInEveryDirection) {
    // Gives each position on the 10 × 10 surface its own colour, so a wrong pixel also tells where
    // it came from.
    const auto Pixel = [](int x, int y) { return RGB(x * 20, y * 20, 7); };
    for (const POINT shift : {POINT{0, 2}, POINT{0, -2}, POINT{3, 0}, POINT{-3, 0}, POINT{2, 2},
                              POINT{-2, -1}}) {
        SCOPED_TRACE(testing::Message() << "shift " << shift.x << "," << shift.y);
        Canvas canvas(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                canvas.Set(x, y, Pixel(x, y));
        IntersectClipRect(canvas.dc(), 0, 0, 10, 9);
        BitBlt(canvas.dc(), 3 + shift.x, 3 + shift.y, 4, 4, canvas.dc(), 3, 3, SRCCOPY);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Works backwards from the destination to the pixel it should have come from. With
                // shift (2,2), pixel (5,5) takes (3,3), while (4,4) would come from (2,2), outside
                // the block, and so keeps its own colour.
                const int sx = x - shift.x;
                const int sy = y - shift.y;
                const bool moved = sx >= 3 && sx < 7 && sy >= 3 && sy < 7 && y < 9;
                EXPECT_EQ(canvas.At(x, y), moved ? Pixel(sx, sy) : Pixel(x, y)) << x << "," << y;
            }
    }
}

// Same-size copies run four pixels at a time and the rest one by one: every width keeps each
// colour where it belongs, drops the top byte a source may carry, and leaves the pixels beside
// the block alone.
TEST(RasterOpTest, SameSizeCopiesOfEveryWidthCarryColoursWithoutTheTopByte) {
    Canvas source(13, 1);
    DIBSECTION section{};
    // GetObjectW fills a whole DIBSECTION only for a bitmap made as a DIB section; the check comes
    // before bmBits is used as pixel memory.
    ASSERT_EQ(GetObjectW(source.bitmap(), sizeof(section), &section),
              static_cast<int>(sizeof(section)));
    auto* words = static_cast<std::uint32_t*>(section.dsBm.bmBits);
    // Written straight to memory because a COLORREF call could not set the top byte. Word 2
    // becomes 0xFF122436, and no channel carries into the next up to x = 12.
    for (std::uint32_t x = 0; x < 13; ++x)
        words[x] = 0xFF000000u | (0x00102030u + x * 0x00010203u);
    // Widths 1 to 3 have no full group of four, 4 and 8 have no remainder, and the others have
    // both.
    for (int width = 1; width <= 11; ++width) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        Canvas dest(13, 1);
        // The destination starts at 1 and the source at 2, so destination x takes word x + 1.
        // Width 11 reads up to word 12, the last one, and leaves a pixel free on each side of the
        // copy.
        BitBlt(dest.dc(), 1, 0, width, 1, source.dc(), 2, 0, SRCCOPY);
        for (int x = 0; x < 13; ++x) {
            const bool copied = x >= 1 && x < 1 + width;
            EXPECT_EQ(dest.Word(x, 0), copied ? words[x + 1] & 0x00FFFFFFu : 0x00FFFFFFu) << x;
        }
    }
}

// A new bitmap is black to its last byte, whatever its size.
TEST(RasterOpTest, NewBitmapsStartWithEveryByteZero) {
    for (const SIZE size : {SIZE{1, 1}, SIZE{7, 3}, SIZE{300, 200}}) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        BITMAPINFO info{};
        // A negative height makes the rows run from the top down. At 32 bits per pixel rows need
        // no padding, so the bitmap is exactly width × height words, 60000 for 300 × 200.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0,
                          0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        const auto* words = static_cast<const std::uint32_t*>(bits);
        const std::size_t count = static_cast<std::size_t>(size.cx) * size.cy;
        // Must run before DeleteObject, which frees the pixel memory along with the bitmap.
        EXPECT_EQ(std::count(words, words + count, 0u), static_cast<std::ptrdiff_t>(count));
        DeleteObject(bitmap);
    }
}

// Reading starts at (-2,-2), so destination (2,2) gets source (0,0) and (5,5) gets (3,3). The rest
// has no source pixel and stays white.
TEST(RasterOpTest, ACopyFromBeyondItsSourceLeavesTheDestinationThere) {
    Canvas source(4, 4);
    source.Clear(RGB(1, 2, 3));
    Canvas dest(8, 8);
    BitBlt(dest.dc(), 0, 0, 8, 8, source.dc(), -2, -2, SRCCOPY);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(dest.At(x, y), inside ? RGB(1, 2, 3) : RGB(255, 255, 255)) << x << "," << y;
        }
}

TEST(RasterOpTest, DrawingOnAMonochromeBitmapGivesBlackOrWhite) {
    HDC mono = CreateCompatibleDC(nullptr);
    HBITMAP bits = CreateBitmap(8, 2, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mono, bits);
    // Two greys on either side of the middle: on a one-bit surface 200 must turn white and 100
    // black, not a dither of both.
    HBRUSH light = CreateSolidBrush(RGB(200, 200, 200));
    HBRUSH dark = CreateSolidBrush(RGB(100, 100, 100));
    RECT top{0, 0, 8, 1};
    RECT bottom{0, 1, 8, 2};
    FillRect(mono, &top, light);
    FillRect(mono, &bottom, dark);
    EXPECT_EQ(GetPixel(mono, 3, 0), kWhite);
    EXPECT_EQ(GetPixel(mono, 3, 1), kBlack);
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
    HGDIOBJ oldFont = SelectObject(mono, font);
    SetTextColor(mono, RGB(90, 90, 90));
    SetBkMode(mono, TRANSPARENT);
    // Drawn 4 pixels above the surface so that the letters' bodies, not the space over them, cross
    // its two rows.
    TextOutW(mono, 0, -4, L"WW", 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) {
            COLORREF c = GetPixel(mono, x, y);
            // The text colour is a grey and glyph edges may be smoothed, yet each pixel must still
            // end as one of the two colours.
            EXPECT_TRUE(c == kWhite || c == kBlack) << x << "," << y;
        }
    SelectObject(mono, oldFont);
    DeleteObject(font);
    SelectObject(mono, old);
    DeleteObject(light);
    DeleteObject(dark);
    DeleteObject(bits);
    DeleteDC(mono);
}
