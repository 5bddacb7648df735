/*
 * Paints into an off-screen bitmap and reads pixels back, so the expectations are colours at
 * chosen points. The shared fixture makes a white image and a draw object over it; a test then
 * builds a path, fills or strokes it, and probes points inside and outside the expected shape.
 * Text tests add a font and look for dark pixels instead of exact glyph shapes. Two groups do
 * without the fixture: one checks sizes of the image container, the other drives the drawing
 * interface on a recorder and compares the list of calls.
 */
#include "framework/GraphicsImage.h"
#include "framework/VNFontData.h"
#include "framework/VNGdiPlusDraw.h"

#include "RecordingGraphics.h"

#include "platform/gdi/Gdiplus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A white back buffer to draw into, with pixel probes.
class GdiPlusDrawTest : public testing::Test {
protected:
    void SetUp() override {
        m_image.Create(240, 120, GraphicsImage::kFormat32bppARGB);
        ASSERT_TRUE(m_image.IsValid());
        // The temporary Graphics ends with this statement, so the clearing is finished before the
        // draw object is made on the same bitmap.
        Gdiplus::Graphics(m_image.GetBitmap()).Clear(Gdiplus::Color(kWhite));
        m_draw = std::make_unique<CVNGdiPlusDraw>(m_image);
    }

    // Gives the colour as 0xAARRGGBB, while RGB() keeps red in the low byte: RGB(255, 0, 0) is
    // 0x000000FF as a COLORREF and reads back as kRed, 0xFFFF0000.
    std::uint32_t Pixel(int x, int y) const {
        Gdiplus::Color color;
        m_image.GetBitmap()->GetPixel(x, y, &color);
        return color.GetValue();
    }
    // Begins a new path each time, so that a fill covers this rectangle and not the shapes of
    // earlier calls.
    void FillRect(double x, double y, double width, double height, const CVNBrush& brush) {
        m_draw->BeginPath();
        m_draw->AddRectangle(x, y, width, height);
        m_draw->FillPath(brush);
    }
    static CVNBrush Solid(COLORREF color) { return CVNBrush(CVNBrush::kSolid, color, color); }

    GraphicsImage m_image;
    // Declared after the image it draws into, because members are destroyed in reverse order and
    // the draw object has to go first.
    std::unique_ptr<CVNGdiPlusDraw> m_draw;
};

TEST_F(GdiPlusDrawTest, BrushStylesPaintAsDescribed) {
    // Styles 0 and 7 paint nothing: both colours are red, yet the square keeps its white
    // background.
    FillRect(0, 0, 20, 20, CVNBrush(0, RGB(255, 0, 0), RGB(255, 0, 0)));
    FillRect(0, 0, 20, 20, CVNBrush(7, RGB(255, 0, 0), RGB(255, 0, 0)));
    EXPECT_EQ(Pixel(10, 10), kWhite);

    // A hatch is colour 1 on colour 2; a density past the table is the 50 per cent one.
    FillRect(20, 0, 16, 16, CVNBrush(CVNBrush::kHatch, RGB(255, 0, 0), RGB(0, 0, 255)));
    int red = 0, blue = 0;
    // GDI+ hatches repeat every 8 pixels, so this block holds one full period. A sum of 64 shows
    // that each pixel is exactly one of the two colours, with no blending and no background
    // showing through.
    for (int y = 0; y < 8; ++y) {
        for (int x = 20; x < 28; ++x) {
            red += Pixel(x, y) == kRed;
            blue += Pixel(x, y) == kBlue;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(red + blue, 64);
    CVNBrush half(6);
    // This constructor leaves both colours black, and black on black would make any two densities
    // look equal, so the second colour is made white. The squares start at 40 and 48, both
    // multiples of 8, which lines their patterns up.
    half.m_color2 = GraphicsColor(RGB(255, 255, 255));
    CVNBrush beyond(12);
    beyond.m_color2 = GraphicsColor(RGB(255, 255, 255));
    FillRect(40, 0, 8, 8, half);
    FillRect(48, 0, 8, 8, beyond);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Pixel(40 + x, y), Pixel(48 + x, y)) << x << "," << y;
    }

    // The default brush is solid black with a white second colour; the hatch and gradient
    // constructors leave both colours black.
    const CVNBrush plain;
    EXPECT_EQ(plain.m_style, CVNBrush::kSolid);
    EXPECT_EQ(plain.m_color2.ToArgb(), kWhite);
    EXPECT_EQ(CVNBrush(3).m_color2.ToArgb(), kBlack);
    EXPECT_EQ(CVNBrush(DoublePoint{0, 0}, DoublePoint{1, 0}).m_style, CVNBrush::kLinearGradient);
}

TEST_F(GdiPlusDrawTest, AGradientIsStretchedOverThePath) {
    // The two points are fractions of the path's extent, not pixels: (0, 0) to (1, 0) runs from
    // its left edge to its right edge.
    CVNBrush gradient(DoublePoint{0, 0}, DoublePoint{1, 0});
    gradient.m_color1 = GraphicsColor(RGB(0, 0, 0));
    gradient.m_color2 = GraphicsColor(RGB(255, 255, 255));
    FillRect(20, 40, 200, 50, gradient);
    // In a grey all three channels are equal, so the low byte is enough. Over x from 20 to 220,
    // pixel 120 lies halfway and gives about 128, pixel 70 about 64 and pixel 170 about 191.
    const auto grey = [this](int x) { return static_cast<int>(Pixel(x, 60) & 0xFF); };
    EXPECT_LT(grey(21), 16);
    EXPECT_GT(grey(218), 239);
    EXPECT_NEAR(grey(120), 128, 16);
    EXPECT_LT(grey(70), grey(170));
}

TEST_F(GdiPlusDrawTest, DashesCountInPenWidths) {
    GraphicsPen pen;
    pen.style = GraphicsPen::kDash;
    pen.width = 4;
    m_draw->BeginPath();
    m_draw->AddLine(0, 10, 200, 10);
    m_draw->StrokePath(pen);
    // A dash of 3 widths (12 pixels), a gap of one width (4 pixels).
    EXPECT_EQ(Pixel(2, 10), kBlack);
    // The pattern repeats every 16 pixels: dashes cover 0 to 12 and 16 to 28, gaps 12 to 16 and 28
    // to 32. The probes at 14 and 30 fall into the gaps.
    EXPECT_EQ(Pixel(10, 10), kBlack);
    EXPECT_EQ(Pixel(14, 10), kWhite);
    EXPECT_EQ(Pixel(18, 10), kBlack);
    EXPECT_EQ(Pixel(30, 10), kWhite);
}

TEST_F(GdiPlusDrawTest, ACallWithANonFiniteCoordinateDrawsNothingAndTheRestDraws) {
    m_draw->BeginPath();
    m_draw->AddRectangle(0, 0, 10, 10);
    // A refused call returns non-zero and leaves the path as it was, so one FillPath still paints
    // the rectangles added before and after it.
    EXPECT_NE(m_draw->AddRectangle(kNaN, 0, 10, 10), 0);
    EXPECT_NE(m_draw->AddLine(0, 0, std::numeric_limits<double>::infinity(), 0), 0);
    // A refused translation must leave the transform alone, or the next rectangle would not land
    // at x 20.
    EXPECT_NE(m_draw->Translate(kNaN, 0), 0);
    m_draw->AddRectangle(20, 0, 10, 10);
    m_draw->FillPath(Solid(RGB(255, 0, 0)));
    EXPECT_EQ(Pixel(5, 5), kRed);
    EXPECT_EQ(Pixel(25, 5), kRed);
    EXPECT_EQ(Pixel(15, 5), kWhite);
    EXPECT_NE(m_draw->PushClipRect(kNaN, 0, 1, 1), 0);
    FillRect(40, 0, 10, 10, Solid(RGB(0, 0, 255)));
    EXPECT_EQ(Pixel(45, 5), kBlue);
}

TEST_F(GdiPlusDrawTest, ClipsReplaceAndPopAndUnbalancedCallsDoNothing) {
    // Taking back a clip or transform that was never set counts as success, unlike a non-finite
    // argument.
    EXPECT_EQ(m_draw->PopClip(), 0);
    EXPECT_EQ(m_draw->RestoreTransform(), 0);
    m_draw->PushClipRect(10, 10, 20, 20);
    // The two clips do not overlap, so intersecting them would let nothing through. The second
    // replaces the first, and the first is in force again after one pop.
    m_draw->PushClipRect(100, 10, 20, 20);
    FillRect(0, 0, 240, 120, Solid(RGB(255, 0, 0)));
    EXPECT_EQ(Pixel(15, 15), kWhite);
    EXPECT_EQ(Pixel(105, 15), kRed);
    m_draw->PopClip();
    FillRect(0, 0, 240, 120, Solid(RGB(0, 0, 255)));
    EXPECT_EQ(Pixel(15, 15), kBlue);
    EXPECT_EQ(Pixel(105, 15), kRed);
    m_draw->PopClip();
    // One pop more than there were pushes; the fill after it reaches the whole image.
    m_draw->PopClip();
    FillRect(0, 0, 240, 120, Solid(RGB(0, 0, 0)));
    EXPECT_EQ(Pixel(200, 100), kBlack);
}

TEST_F(GdiPlusDrawTest, TransformsPrependAndRestore) {
    m_draw->SaveTransform();
    m_draw->Translate(100, 0);
    // The later call acts on points first: (10, 10) is scaled to (20, 20), then moved to (120,
    // 20). In the other order the rectangle would begin at x 200 and the probe at 119 would stay
    // white.
    m_draw->Scale(2, 2);
    FillRect(0, 0, 10, 10, Solid(RGB(255, 0, 0)));
    m_draw->RestoreTransform();
    FillRect(0, 0, 10, 10, Solid(RGB(0, 0, 255)));
    EXPECT_EQ(Pixel(119, 19), kRed);
    EXPECT_EQ(Pixel(121, 5), kWhite);
    EXPECT_EQ(Pixel(5, 5), kBlue);
}

TEST_F(GdiPlusDrawTest, AnArcRunsFromItsStartThroughItsSweep) {
    GraphicsPen pen;
    pen.width = 3;
    m_draw->BeginPath();
    // Angles are in radians and run clockwise on screen, since y points down. The rectangle is
    // given by its edges, so the circle has its centre at (60, 60) and radius 40.
    m_draw->AddArc(DoubleRect{20, 20, 100, 100}, std::numbers::pi / 2, std::numbers::pi);
    m_draw->StrokePath(pen);
    // From the bottom (90 degrees) through the left to the top.
    EXPECT_EQ(Pixel(20, 60), kBlack);
    EXPECT_EQ(Pixel(100, 60), kWhite);
}

TEST_F(GdiPlusDrawTest, ImagesDrawClippedToTheirOwnRectangleOnly) {
    GraphicsImage tile;
    tile.Create(40, 40, GraphicsImage::kFormat32bppARGB);
    Gdiplus::Graphics(tile.GetBitmap()).Clear(Gdiplus::Color(kRed));
    m_draw->PushClipRect(0, 0, 5, 5);
    const DoubleRect clip{10, 10, 30, 30};
    // The image's own clip stands in for the pushed one: (20, 20) is painted although it lies
    // outside the pushed 5 by 5 area, and (2, 2) stays white although the tile covers it.
    m_draw->DrawImage(0, 0, tile, &clip);
    EXPECT_EQ(Pixel(2, 2), kWhite);
    EXPECT_EQ(Pixel(20, 20), kRed);
    // The pushed clip is no longer in force until it is popped.
    FillRect(100, 0, 10, 10, Solid(RGB(0, 0, 255)));
    EXPECT_EQ(Pixel(105, 5), kBlue);
    // The 40 by 40 tile is stretched to 80 by 20. Unscaled it would end at x 190, so the probe at
    // 225 proves the stretching.
    m_draw->DrawImageRect(DoubleRect{150, 50, 230, 70}, tile, nullptr);
    EXPECT_EQ(Pixel(225, 65), kRed);
    EXPECT_EQ(m_draw->DrawImage(kNaN, 0, tile, nullptr), 2);
}

TEST(GraphicsImageTest, TooSmallOrNonFiniteSizesHoldNoBitmap) {
    GraphicsImage image;
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 0u);
    for (double size : {0.0, 0.5, -3.0, kNaN}) {
        image.Create(size, 10, GraphicsImage::kFormat32bppARGB);
        EXPECT_FALSE(image.IsValid()) << size;
        EXPECT_EQ(image.GetHeight(), 0u);
    }
    // Sizes are cut to whole pixels, not rounded: 3.9 gives 3. For the same reason 0.5 above
    // becomes 0 and holds no bitmap.
    image.Create(3.9, 2.2, GraphicsImage::kFormat32bppRGB);
    EXPECT_EQ(image.GetWidth(), 3u);
    EXPECT_EQ(image.GetHeight(), 2u);
    // A failed load leaves the image empty instead of keeping the 3 by 2 bitmap from before.
    image.LoadResource(4242, nullptr);
    EXPECT_FALSE(image.IsValid());
}

class GdiPlusTextTest : public GdiPlusDrawTest {
protected:
    void SetUp() override {
        GdiPlusDrawTest::SetUp();
        m_font.SetFont(L"Arial", 12, 0, 2);
        ASSERT_EQ(m_font.GetStatus(), 0);
    }
    // The lowest row with a dark pixel in the column range.
    int LowestInk(int left, int right) const {
        // Scans upwards from the last row of the 120 high image, so the first hit is the lowest.
        // Faint edge pixels of 128 and above do not count, and -1 means no ink.
        for (int y = 119; y >= 0; --y) {
            for (int x = left; x < right; ++x) {
                if ((Pixel(x, y) & 0xFF) < 128)
                    return y;
            }
        }
        return -1;
    }

    CVNFont m_font;
};

TEST_F(GdiPlusTextTest, GrowToFitMakesRoomForWrappedLinesOnlyWithAWidth) {
    const wchar_t* text = L"Wrapped words in a narrow box grow it";
    const CVNBrush black;
    m_draw->DrawTextInRect(0, 0, 100, 10, text, -1, m_font, black, 0);
    EXPECT_EQ(LowestInk(0, 120), -1);
    m_draw->DrawTextInRect(0, 0, 100, 10, text, -1, m_font, black, kTextGrowToFit);
    // Ink below row 20, twice the height of the box, shows that it grew for further lines.
    EXPECT_GT(LowestInk(0, 120), 20);
    // Without a positive width there is nothing to wrap to, so the call returns 0 and draws
    // nothing.
    EXPECT_EQ(m_draw->DrawTextInRect(130, 0, 0, 10, text, -1, m_font, black, kTextGrowToFit), 0);
    EXPECT_EQ(m_draw->DrawTextInRect(130, 0, -5, 10, text, -1, m_font, black, kTextGrowToFit), 0);
    EXPECT_EQ(LowestInk(130, 240), -1);
}

TEST_F(GdiPlusTextTest, CharacterWidthsAndMetrics) {
    double widths[3] = {};
    // The last argument limits the output to 2 entries although the text has 3 characters; the
    // third entry keeps its initial 0.
    EXPECT_EQ(m_draw->MeasureCharacterWidths(L"a b", 3, m_font, widths, 2), 2);
    EXPECT_GT(widths[0], 3);
    EXPECT_GT(widths[1], 1);
    EXPECT_EQ(widths[2], 0);
    EXPECT_EQ(m_draw->MeasureCharacterWidths(nullptr, 3, m_font, widths, 2), 0);
    EXPECT_EQ(m_draw->MeasureCharacterWidths(L"", -1, m_font, widths, 2), 0);

    double width = 0;
    // A null brush only measures: the width comes back and no ink appears.
    m_draw->DrawTextAt(0, 0, L"Gantt", -1, m_font, nullptr, &width);
    EXPECT_GT(width, 20);
    EXPECT_EQ(LowestInk(0, 100), -1);
    TextMetricsInfo metrics;
    m_draw->GetTextMetrics(m_font, metrics);
    EXPECT_GT(metrics.ascent, metrics.descent);
    EXPECT_GT(metrics.underlinePosition, 0);
    EXPECT_GE(metrics.underlineThickness, 1);
}

TEST_F(GdiPlusDrawTest, FixedResolutionOverridesTheDevice) {
    EXPECT_EQ(m_draw->GetDpiY(), 96.0);
    // The value is only stored here and takes effect once fixed mode is switched on.
    m_draw->SetFixedDpi(600);
    EXPECT_EQ(m_draw->GetDpiY(), 96.0);
    m_draw->SetFixedDpiMode(true);
    EXPECT_TRUE(m_draw->IsFixedDpiMode());
    EXPECT_EQ(m_draw->GetDpiY(), 600.0);
    EXPECT_FALSE(m_draw->IsPathBegun());
}

TEST(RecordingGraphicsTest, RecordsRectanglesThroughTheirOwnForms) {
    RecordingGraphics graphics;
    IVNGraphics& drawing = graphics;
    drawing.BeginPath();
    // Opposite corners may come in any order: (10, 8) and (0, 2) are recorded as left 0, top 2,
    // width 10, height 6.
    drawing.AddRectangle(DoublePoint{10, 8}, DoublePoint{0, 2});
    drawing.AddArc(DoubleRect{0, 0, 4, 2}, 0, 1);
    drawing.FillPath(CVNBrush(CVNBrush::kSolid, RGB(255, 0, 0), 0));
    EXPECT_EQ(graphics.calls,
              (std::vector<std::string>{"BeginPath", "AddRectangle 0 2 10 6", "AddArc 0 0 4 2 0 1",
                                        "FillPath 1 ffff0000 ff000000"}));
}

} // namespace
