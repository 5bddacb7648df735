// The draw manager's pixel effects, probed on a button-face surface so colour arithmetic is
// exercised, and its colour arithmetic; the light brush of the global display data.

#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMGlobalData.h"

#include "Canvas.h"

#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace platform::testing;

namespace {

// Draws with the draw manager on small canvases of a known colour, then reads single pixels back
// and compares them exactly with values worked out in integer arithmetic. The fixture keeps a
// harness alive for each draw test and refreshes the global display data before the test builds
// its canvas and manager. The tests of the global data create their own harness instead, because
// one of them needs a desktop of another colour depth. The three channels of kFace differ, so a
// mixed-up channel shows as a wrong pixel.
constexpr COLORREF kFace = RGB(212, 208, 200);

// Each channel is scaled on its own, drops its fraction and stops at 255: kFace at 65 percent is
// (137, 135, 130). The comparisons are exact, so DrawShadow has to round the same way.
COLORREF Scaled(COLORREF color, int percent) {
    return RGB(std::min(GetRValue(color) * percent / 100, 255),
               std::min(GetGValue(color) * percent / 100, 255),
               std::min(GetBValue(color) * percent / 100, 255));
}

class DrawManagerTest : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so the harness already exists when the system
    // colours are read.
    void SetUp() override { RXKMGetGlobalData().UpdateSysColors(); }

    Harness harness;
};

TEST_F(DrawManagerTest, ShadowScalesPixelsByTheDepthTable) {
    ToolkitCanvas canvas(120, 100, kFace);
    CRXKMDrawManager dm(canvas.cdc);
    const CRect rect(10, 10, 60, 50); // W 50, H 40
    // A CRect excludes its right and bottom edges, so column 60 and row 50 are the first shadow
    // pixels.
    ASSERT_TRUE(dm.DrawShadow(rect, 6, 100, 65));
    // The step is (100 - 65) / 6 = 5 with the fraction dropped: A climbs from 65 beside the
    // rectangle to 90 at the outer edge, B falls from 95 to 70 along the strip.
    const int A[6] = {65, 70, 75, 80, 85, 90};
    const int B[6] = {95, 90, 85, 80, 75, 70};
    for (int i = 0; i < 6; ++i) {
        // Right strip, middle rows; bottom strip, middle columns: A by distance.
        EXPECT_EQ(canvas.Pixel(60 + i, 30), Scaled(kFace, A[i])) << "right " << i;
        EXPECT_EQ(canvas.Pixel(35, 50 + i), Scaled(kFace, A[i])) << "bottom " << i;
        // Where the strips begin the shadow fades in by B.
        EXPECT_EQ(canvas.Pixel(60, 16 + i), Scaled(kFace, B[i])) << "fade " << i;
        // Both strips start one depth in from the rectangle's corner, at 10 + 6 = 16.
        EXPECT_EQ(canvas.Pixel(16 + i, 50), Scaled(kFace, B[i])) << "fade " << i;
        for (int j = 0; j < 6; ++j) {
            // In the corner the larger of the two distances decides: i 2, j 4 takes A[4], 85
            // percent.
            EXPECT_EQ(canvas.Pixel(60 + i, 50 + j), Scaled(kFace, A[std::max(i, j)]))
                << "corner " << i << "," << j;
        }
    }
    // Above the fade and left of it the strips are untouched, and so is the rectangle.
    EXPECT_EQ(canvas.Pixel(60, 15), kFace);
    EXPECT_EQ(canvas.Pixel(15, 50), kFace);
    EXPECT_EQ(canvas.Pixel(59, 49), kFace);
    // 60 + 6 = 66 is the first column beyond the shadow.
    EXPECT_EQ(canvas.Pixel(66, 30), kFace);
}

TEST_F(DrawManagerTest, ShadowKeepsAndRedrawsItsStrips) {
    ToolkitCanvas canvas(120, 100, kFace);
    CRXKMDrawManager dm(canvas.cdc);
    CBitmap bottom;
    CBitmap right;
    // Both bitmaps go in without a handle; this call creates the strips that the second one is
    // given.
    ASSERT_TRUE(dm.DrawShadow(CRect(10, 10, 60, 50), 6, 100, 65, &bottom, &right));
    ASSERT_NE(bottom.GetSafeHandle(), nullptr);
    ToolkitCanvas other(120, 100, kFace);
    CRXKMDrawManager again(other.cdc);
    ASSERT_TRUE(again.DrawShadow(CRect(10, 10, 60, 50), 6, 100, 65, &bottom, &right));
    // One point each from the right strip, the corner and the bottom strip, compared with the
    // first canvas instead of the table.
    for (POINT p : {POINT{60, 30}, POINT{65, 55}, POINT{30, 52}}) {
        EXPECT_EQ(other.Pixel(p.x, p.y), canvas.Pixel(p.x, p.y));
    }
}

TEST_F(DrawManagerTest, GradientHasSixtyFourBandsWithoutFinishColour) {
    const COLORREF start = RGB(0, 64, 255);
    const COLORREF finish = RGB(255, 0, 1);
    ToolkitCanvas canvas(128, 128, kFace);
    CRXKMDrawManager dm(canvas.cdc);
    // 128 columns give each band two pixels; the vertical rectangle below has 64 rows, one for
    // each band.
    dm.FillGradient(CRect(0, 0, 128, 10), start, finish, TRUE);
    dm.FillGradient(CRect(0, 20, 10, 84), start, finish, FALSE);
    for (int k = 0; k < 64; ++k) {
        // Start and finish are weighted 64 - k and k. Since k ends at 63, the last band is (251,
        // 1, 4), close to finish but not equal to it.
        const COLORREF band = RGB(((64 - k) * 0 + k * 255) / 64, ((64 - k) * 64 + k * 0) / 64,
                                  ((64 - k) * 255 + k * 1) / 64);
        EXPECT_EQ(canvas.Pixel(2 * k, 5), band) << k;
        EXPECT_EQ(canvas.Pixel(2 * k + 1, 5), band) << k;
        EXPECT_EQ(canvas.Pixel(5, 83 - k), band) << k; // vertical: start at the bottom
    }
    EXPECT_NE(canvas.Pixel(127, 5), finish);

    // Narrower than 64: only the bands that have width are painted.
    ToolkitCanvas narrow(10, 1, kFace);
    CRXKMDrawManager narrowDm(narrow.cdc);
    // With band edges at k * 10 / 64, bands 0 to 5 begin and end at 0, band 6 spans 0 to 1, and
    // band 63 spans 9 to 10.
    narrowDm.FillGradient(CRect(0, 0, 10, 1), RGB(0, 0, 0), RGB(64, 64, 64), TRUE);
    EXPECT_EQ(narrow.Pixel(0, 0), RGB(6, 6, 6)); // band 6 is the first with width
    EXPECT_EQ(narrow.Pixel(9, 0), RGB(63, 63, 63));
}

TEST_F(DrawManagerTest, HighlightRectHalfWayAndEightBitFill) {
    ToolkitCanvas canvas(40, 10, kFace);
    canvas.cdc.FillSolidRect(20, 0, 10, 10, RGB(100, 50, 0));
    canvas.cdc.FillSolidRect(30, 0, 10, 10, RGB(1, 2, 3));
    CRXKMDrawManager dm(canvas.cdc);
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 10, 10)));
    EXPECT_TRUE(dm.HighlightRect(CRect(10, 0, 20, 10), 100));
    // The last argument is a colour to leave alone: the right half of this rectangle has it and
    // must come out unchanged.
    EXPECT_TRUE(dm.HighlightRect(CRect(20, 0, 40, 10), 130, RGB(1, 2, 3)));
    // A rectangle without width is still a success.
    EXPECT_TRUE(dm.HighlightRect(CRect(5, 5, 5, 9)));
    // By default each channel goes half way to white, fraction dropped: (212 + 255) / 2 = 233.
    EXPECT_EQ(canvas.Pixel(3, 3), RGB(233, 231, 227));
    EXPECT_EQ(canvas.Pixel(13, 3), kFace);
    // 100 and 50 times 1.3 give 130 and 65; the zero channel gets 0.3 * 255 = 76.5, rounded up to
    // 77.
    EXPECT_EQ(canvas.Pixel(25, 3), RGB(130, 65, 77)); // a zero channel grows by (f − 1) × 255
    EXPECT_EQ(canvas.Pixel(35, 3), RGB(1, 2, 3));
}

TEST_F(DrawManagerTest, PixelEffectsKeepToTheClipRegion) {
    ToolkitCanvas canvas(20, 20, kFace);
    CRgn clip;
    clip.CreateRectRgn(0, 0, 5, 20);
    canvas.cdc.SelectClipRgn(&clip);
    CRXKMDrawManager dm(canvas.cdc);
    EXPECT_TRUE(dm.HighlightRect(CRect(0, 0, 10, 10)));
    EXPECT_TRUE(dm.DrawShadow(CRect(0, 10, 4, 16), 2, 100, 50));
    // The clip is lifted before the reads, so the checks at columns 5 and 7 do not depend on it.
    canvas.cdc.SelectClipRgn(nullptr);
    EXPECT_EQ(canvas.Pixel(3, 3), RGB(233, 231, 227));
    EXPECT_EQ(canvas.Pixel(7, 3), kFace);
    // The right strip starts at row 10 + 2 = 12 and fades in over two rows, so row 14 has the full
    // 50 percent.
    EXPECT_EQ(canvas.Pixel(4, 14), Scaled(kFace, 50)); // inside the clip
    EXPECT_EQ(canvas.Pixel(5, 14), kFace);             // the shadow's second column is not
}

TEST(DrawManagerColourTest, Arithmetic) {
    // Black cannot grow by multiplication, so it gains 0.5 * 255 = 127.5, rounded to 128; a factor
    // below 1 leaves it black.
    EXPECT_EQ(CRXKMDrawManager::ScaleColorFactor(RGB(0, 0, 0), 1.5), RGB(128, 128, 128));
    EXPECT_EQ(CRXKMDrawManager::ScaleColorFactor(RGB(0, 0, 0), 0.5), RGB(0, 0, 0));
    EXPECT_EQ(CRXKMDrawManager::ScaleColorPercent(RGB(200, 100, 10), 150), RGB(255, 150, 15));
    // The percentage is the first colour's share: red is 200 * 25 / 100 = 50, green 200 * 75 / 100
    // = 150.
    EXPECT_EQ(CRXKMDrawManager::BlendColors(RGB(200, 0, 100), RGB(0, 200, 100), 25),
              RGB(50, 150, 100));
    // Here 127.5 is cut to 127, unlike the rounding in ScaleColorFactor.
    EXPECT_EQ(CRXKMDrawManager::HlsToRgb(0.3, 0.5, 0), RGB(127, 127, 127));
    EXPECT_EQ(CRXKMDrawManager::HlsToRgb(0.0, 0.5, 1.0), RGB(255, 0, 0));
    EXPECT_EQ(CRXKMDrawManager::HlsToRgbDegrees(120.0, 0.5, 1.0), RGB(0, 255, 0));
    double h = -1;
    double s = -1;
    double l = -1;
    // The outputs come in the order hue, saturation, lightness, while HlsToRgb takes lightness
    // before saturation. Grey has no hue of its own and reports 0.
    CRXKMDrawManager::RgbToHls(RGB(128, 128, 128), &h, &s, &l);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(s, 0.0);
    EXPECT_NEAR(l, 128.0 / 255.0, 1e-9);
    CRXKMDrawManager::RgbToHls(RGB(0, 0, 255), &h, &s, &l);
    // Hue is a fraction of the full circle, so blue at 240 degrees is 2/3.
    EXPECT_NEAR(h, 2.0 / 3.0, 1e-9);
    EXPECT_EQ(CRXKMDrawManager::HlsToRgb(h, l, s), RGB(0, 0, 255));
}

TEST(GlobalDataTest, LightBrushByColourDepth) {
    {
        DesktopOptions eightBit;
        eightBit.bitsPerPixel = 8;
        Harness harness(eightBit);
        RXKMGlobalData& global = RXKMGetGlobalData();
        global.UpdateSysColors();
        ASSERT_EQ(global.bitsPerPixel, 8);
        ToolkitCanvas canvas(8, 8, RGB(1, 2, 3));
        canvas.cdc.FillRect(CRect(0, 0, 8, 8), &global.brLight);
        const COLORREF a = canvas.Pixel(0, 0);
        const COLORREF b = canvas.Pixel(1, 0);
        EXPECT_NE(a, b);
        // Which colour comes first is left open; the next two checks require the pattern to
        // alternate by row as well.
        EXPECT_TRUE((a == kFace && b == RGB(255, 255, 255)) ||
                    (b == kFace && a == RGB(255, 255, 255)));
        EXPECT_EQ(canvas.Pixel(1, 1), a);
        EXPECT_EQ(canvas.Pixel(0, 1), b);

        // At 8 bits HighlightRect only fills with that brush, whatever the percentage.
        ToolkitCanvas other(8, 8, RGB(10, 10, 10));
        CRXKMDrawManager dm(other.cdc);
        // Scaling by 50 percent would darken this canvas to (5, 5, 5); the brush pattern must
        // appear instead.
        dm.HighlightRect(CRect(0, 0, 8, 8), 50);
        EXPECT_EQ(other.Pixel(0, 0), a);
    }
    // The block above ends the 8-bit harness before this one starts. The global data outlives
    // both, so its brush must be refreshed for the new depth.
    Harness harness;
    RXKMGlobalData& global = RXKMGetGlobalData();
    global.UpdateSysColors();
    ToolkitCanvas canvas(4, 4, RGB(1, 2, 3));
    canvas.cdc.FillRect(CRect(0, 0, 4, 4), &global.brLight);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(233, 231, 227));
    EXPECT_EQ(canvas.Pixel(1, 0), RGB(233, 231, 227));
}

TEST(GlobalDataTest, FontsMetricsAndSmallIcons) {
    Harness harness;
    RXKMGlobalData& global = RXKMGetGlobalData();
    global.UpdateFonts();
    // Zeroed first, so a failed GetObjectW shows up as a wrong name or weight.
    LOGFONTW regular{};
    ASSERT_NE(global.fontRegular.GetSafeHandle(), nullptr);
    GetObjectW(global.fontRegular.GetSafeHandle(), sizeof(regular), &regular);
    EXPECT_STREQ(regular.lfFaceName, L"Tahoma");
    LOGFONTW bold{};
    GetObjectW(global.fontBold.GetSafeHandle(), sizeof(bold), &bold);
    EXPECT_EQ(bold.lfWeight, 700);
    LOGFONTW vertical{};
    GetObjectW(global.fontVertical.GetSafeHandle(), sizeof(vertical), &vertical);
    // Escapement counts tenths of a degree, so 2700 is 270 degrees and the text runs downwards.
    EXPECT_EQ(vertical.lfEscapement, 2700);
    EXPECT_STREQ(vertical.lfFaceName, L"Arial");
    EXPECT_GT(global.textHeight, 2);
    EXPECT_EQ(global.cxSmallIcon, 16);
    EXPECT_EQ(global.cySmallIcon, 16);
}

} // namespace
