/*
 * Lines, outlined shapes, hatches, pattern brushes and flood fills are drawn on small canvases and
 * checked pixel by pixel or by counting a colour. The expected numbers rest on GDI's half-open
 * boxes, where the right and bottom edges are left out. Pens and brushes made by a test and
 * selected into a canvas are replaced by stock objects, or the old one, before they are deleted,
 * as a selected object must not be. Several tests compare whole snapshots, so a single stray pixel
 * fails them.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

TEST(LinesAndShapesTest, OnePixelLineIsExactlyOnePixelWideAndLeavesItsEndPoint) {
    Canvas canvas(32, 32);
    MoveToEx(canvas.dc(), 2, 10, nullptr);
    LineTo(canvas.dc(), 20, 10);
    for (int x = 0; x < 32; ++x) {
        // LineTo leaves out its end point, so the line covers x = 2 to 19, which is 18 pixels.
        EXPECT_EQ(canvas.At(x, 10), x >= 2 && x < 20 ? kBlack : kWhite) << x;
        EXPECT_EQ(canvas.At(x, 9), kWhite);
        EXPECT_EQ(canvas.At(x, 11), kWhite);
    }
    // A steep line: exactly one pixel on each row it crosses, none on its end row.
    canvas.Clear(kWhite);
    MoveToEx(canvas.dc(), 5, 2, nullptr);
    // The line drops 28 rows while moving 7 columns, so it steps by row and gives each of the rows
    // 2 to 29 one pixel.
    LineTo(canvas.dc(), 12, 30);
    for (int y = 0; y < 32; ++y) {
        int count = 0;
        for (int x = 0; x < 32; ++x)
            count += canvas.At(x, y) == kBlack;
        EXPECT_EQ(count, y >= 2 && y < 30 ? 1 : 0) << y;
    }
    EXPECT_EQ(canvas.At(5, 2), kBlack);
}

// XOR is its own inverse, so drawing the same path a second time must bring back each pixel, also
// where the two segments meet. The varied background makes an error in one channel visible.
TEST(LinesAndShapesTest, XorPenTwiceRestoresTheImage) {
    Canvas canvas(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            canvas.Set(x, y, RGB(x * 6, y * 6, (x * y) & 0xFF));
    auto before = canvas.Snapshot();
    HPEN wide = CreatePen(PS_SOLID, 4, RGB(112, 96, 96));
    // The thin stock pen and the 4-pixel pen are both tried; only the second was created here and
    // has to be deleted.
    for (HPEN pen : {static_cast<HPEN>(GetStockObject(WHITE_PEN)), wide}) {
        HGDIOBJ old = SelectObject(canvas.dc(), pen);
        SetROP2(canvas.dc(), R2_XORPEN);
        for (int pass = 0; pass < 2; ++pass) {
            MoveToEx(canvas.dc(), 3, 5, nullptr);
            LineTo(canvas.dc(), 35, 30);
            LineTo(canvas.dc(), 20, 2);
            if (pass == 0) {
                // Without this check, lines that draw nothing at all would pass as well.
                EXPECT_NE(canvas.Snapshot(), before);
            }
        }
        EXPECT_EQ(canvas.Snapshot(), before);
        SelectObject(canvas.dc(), old);
    }
    DeleteObject(wide);
}

TEST(LinesAndShapesTest, MixModesComputeOnPenAndDestination) {
    struct Case {
        int mode;
        COLORREF expected;
    } cases[] = {
        {R2_COPYPEN, RGB(0x0F, 0xF0, 0x55)},
        {R2_XORPEN, RGB(0xFF, 0xF0, 0x00)},
        {R2_NOT, RGB(0x0F, 0xFF, 0xAA)},
        {R2_MASKPEN, RGB(0x00, 0x00, 0x55)},
        {R2_MERGEPEN, RGB(0xFF, 0xF0, 0x55)},
        {R2_NOP, RGB(0xF0, 0x00, 0x55)},
        {R2_BLACK, RGB(0, 0, 0)},
        {R2_WHITE, RGB(255, 255, 255)},
        {R2_NOTCOPYPEN, RGB(0xF0, 0x0F, 0xAA)},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 1);
        // The channels cover different bit patterns: red shares no bits with the pen, green is
        // empty in the destination, and blue is equal in both. XOR thus gives F0 ^ 0F = FF, 00 ^
        // F0 = F0 and 55 ^ 55 = 00.
        canvas.Clear(RGB(0xF0, 0x00, 0x55));
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x0F, 0xF0, 0x55));
        SelectObject(canvas.dc(), pen);
        SetROP2(canvas.dc(), c.mode);
        MoveToEx(canvas.dc(), 0, 0, nullptr);
        LineTo(canvas.dc(), 4, 0);
        EXPECT_EQ(canvas.At(1, 0), c.expected) << "mode " << c.mode;
        SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(LinesAndShapesTest, DashedPenLeavesGapsAndFillsThemOnlyWhenOpaque) {
    Canvas canvas(60, 2);
    HPEN pen = CreatePen(PS_DOT, 0, kBlack);
    SelectObject(canvas.dc(), pen);
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 60, 0);
    int black = 0, white = 0;
    for (int x = 0; x < 60; ++x)
        (canvas.At(x, 0) == kBlack ? black : white)++;
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    // The second line repeats the first in opaque mode. The comparison below works column by
    // column, so the dash pattern has to start afresh at the beginning of each line.
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 60, 1);
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(canvas.At(x, 1), canvas.At(x, 0) == kBlack ? kBlack : RGB(255, 0, 0));
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(LinesAndShapesTest, RectangleOutlinesWithPenAndFillsInsideWithBrush) {
    Canvas canvas(20, 20);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(canvas.dc(), brush);
    Rectangle(canvas.dc(), 2, 2, 10, 8);
    EXPECT_EQ(canvas.At(2, 2), kBlack);
    EXPECT_EQ(canvas.At(9, 7), kBlack);
    EXPECT_EQ(canvas.At(10, 7), kWhite);
    EXPECT_EQ(canvas.At(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(8, 6), RGB(0, 0, 255));
    // The box covers x = 2 to 9 and y = 2 to 7. Taking off the outline leaves 3 to 8 and 3 to 6,
    // which is 6 × 4.
    EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 6 * 4);
    // Without a pen the figure is one pixel smaller each way.
    canvas.Clear(kWhite);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Rectangle(canvas.dc(), 2, 2, 10, 8);
    // The fill now reaches the left and top edges but loses the last column and row: 8 × 6 becomes
    // 7 × 5.
    EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 7 * 5);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST(LinesAndShapesTest, AnEllipsesFillNeverShowsOutsideItsOutline) {
    const COLORREF green = RGB(0, 255, 0);
    // A circle, a wide ellipse and a tall one, so that both flat and steep stretches of the
    // outline are tested.
    for (const RECT box : {RECT{8, 8, 40, 40}, RECT{3, 3, 37, 21}, RECT{2, 4, 17, 37}}) {
        Canvas canvas(48, 48);
        HBRUSH brush = CreateSolidBrush(green);
        SelectObject(canvas.dc(), brush);
        Ellipse(canvas.dc(), box.left, box.top, box.right, box.bottom);
        // No filled pixel touches the white outside: the outline closes the fill in.
        for (int y = 1; y < 47; ++y) {
            // Stopping one pixel short of the border keeps the four neighbours inside the 48 × 48
            // canvas.
            for (int x = 1; x < 47; ++x) {
                if (canvas.At(x, y) != green)
                    continue;
                for (const POINT next :
                     {POINT{x - 1, y}, POINT{x + 1, y}, POINT{x, y - 1}, POINT{x, y + 1}})
                    EXPECT_NE(canvas.At(next.x, next.y), kWhite) << x << "," << y;
            }
        }
        SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

TEST(LinesAndShapesTest, EllipseAndPolygonStayInsideTheirBoxes) {
    Canvas canvas(40, 40);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(canvas.dc(), brush);
    Ellipse(canvas.dc(), 5, 5, 25, 15);
    // The bounds enclose everything that differs from white, with right and bottom exclusive, so
    // an ellipse that fills its box gives back exactly the numbers passed in.
    RECT ink = platform::InkBounds(canvas.dc(), RECT{0, 0, 40, 40}, kWhite);
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 25);
    EXPECT_EQ(ink.bottom, 15);
    EXPECT_EQ(canvas.At(15, 10), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(5, 5), kWhite); // the corner is outside
    canvas.Clear(kWhite);
    POINT triangle[] = {{10, 10}, {30, 10}, {20, 30}};
    Polygon(canvas.dc(), triangle, 3);
    ink = platform::InkBounds(canvas.dc(), RECT{0, 0, 40, 40}, kWhite);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 10);
    // Polygon vertices are themselves drawn, unlike the right and bottom edges of a box. The pixel
    // at x = 30 therefore puts the exclusive bound at 31.
    EXPECT_EQ(ink.right, 31);
    EXPECT_EQ(ink.bottom, 31);
    EXPECT_EQ(canvas.At(20, 15), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(20, 10), kBlack);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST(LinesAndShapesTest, HatchIsAlignedToTheDeviceAcrossAdjacentFills) {
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        Canvas whole(24, 24);
        Canvas parts(24, 24);
        HBRUSH brush = CreateHatchBrush(hatch, RGB(200, 0, 0));
        RECT all{0, 0, 24, 24};
        FillRect(whole.dc(), &all, brush);
        // The three pieces cover the canvas without overlap. The cuts at 11 and 13 are not
        // multiples of the 8-pixel hatch, so a pattern restarting at each rectangle would break at
        // the seams.
        RECT left{0, 0, 11, 24};
        RECT right{11, 0, 24, 13};
        RECT bottom{11, 13, 24, 24};
        FillRect(parts.dc(), &left, brush);
        FillRect(parts.dc(), &right, brush);
        FillRect(parts.dc(), &bottom, brush);
        EXPECT_EQ(parts.Snapshot(), whole.Snapshot()) << "hatch " << hatch;
        // Two canvases without any hatch would also compare equal, so some pattern must be
        // present.
        EXPECT_GT(whole.Count(RGB(200, 0, 0)), 0);
        // A shifted window origin moves the shapes, not the pattern.
        Canvas shifted(24, 24);
        SetWindowOrgEx(shifted.dc(), 3, 5, nullptr);
        // With the window origin at (3, 5) this rectangle maps to device pixels 0 to 24 each way,
        // the same area as the whole fill.
        RECT moved{3, 5, 27, 29};
        FillRect(shifted.dc(), &moved, brush);
        EXPECT_EQ(shifted.Snapshot(), whole.Snapshot()) << "hatch " << hatch;
        DeleteObject(brush);
    }
}

TEST(LinesAndShapesTest, HatchGapsShowTheBackgroundOnlyWhenOpaque) {
    Canvas canvas(8, 8);
    canvas.Clear(RGB(1, 2, 3));
    HBRUSH brush = CreateHatchBrush(HS_CROSS, kBlack);
    RECT r{0, 0, 8, 8};
    SetBkMode(canvas.dc(), TRANSPARENT);
    FillRect(canvas.dc(), &r, brush);
    // All 64 pixels must be either hatch or the old background, so the transparent fill has added
    // no third colour.
    EXPECT_EQ(canvas.Count(RGB(1, 2, 3)) + canvas.Count(kBlack), 64);
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), RGB(0, 200, 0));
    // The same fill in opaque mode must also cover the gaps, leaving none of the earlier
    // background.
    FillRect(canvas.dc(), &r, brush);
    EXPECT_EQ(canvas.Count(RGB(0, 200, 0)) + canvas.Count(kBlack), 64);
    DeleteObject(brush);
}

TEST(LinesAndShapesTest, MonochromePatternBrushTakesTheContextColours) {
    Canvas canvas(8, 2);
    HBITMAP pattern = CreateBitmap(2, 1, 1, 1, nullptr);
    HDC mono = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mono, pattern);
    // White in a one-bit bitmap is a set bit, so the pattern is one clear pixel followed by one
    // set pixel.
    SetPixel(mono, 1, 0, kWhite);
    SelectObject(mono, old);
    DeleteDC(mono);
    HBRUSH brush = CreatePatternBrush(pattern);
    // The colours are set after the brush was made, so they have to be looked up when the fill
    // happens and not stored in the brush.
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    RECT r{0, 0, 8, 2};
    FillRect(canvas.dc(), &r, brush);
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0)); // clear bits: text colour
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 255)); // set bits: background colour
    // The 2 × 1 pattern repeats both ways: x = 2 is the clear pixel again, and row 1 looks like
    // row 0.
    EXPECT_EQ(canvas.At(2, 1), RGB(255, 0, 0));
    DeleteObject(brush);
    DeleteObject(pattern);
}

TEST(LinesAndShapesTest, FloodFillStopsAtOtherColours) {
    Canvas canvas(20, 20);
    // An empty brush leaves the inside white, the colour the flood fill is going to spread over.
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 5, 5, 15, 15);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(canvas.dc(), brush);
    // FLOODFILLSURFACE spreads as long as it meets the given colour, here white, and the black
    // outline stops it. The outline runs from 5 to 14, which leaves 6 to 13, or 8 × 8 pixels; a
    // leak would raise the count.
    ExtFloodFill(canvas.dc(), 10, 10, kWhite, FLOODFILLSURFACE);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 8 * 8);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}
