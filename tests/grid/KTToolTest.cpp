/*
 * Checks the conversion between logical units and device pixels, and the font sets kept for screen
 * and print. The converter works with factors derived from resolution and zoom, which change only
 * when they are updated. The font source needs a face name and a size before it gives out fonts,
 * and then keeps its sets while the settings repeat. No window or document is needed.
 */
#include "grid/KTTool.h"
#include "grid/KTFontDataSrc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(KTTool, PointsRoundHalfAwayAndRectanglesTruncate) {
    CKTTool tool(96, 96);
    // The same values go through both conversions: -2.5 becomes -3 as a point but -2 as a
    // rectangle edge, so the two are not interchangeable.
    const POINT point = tool.LogicalToDevicePoint(-2.5, 2.5);
    EXPECT_EQ(point.x, -3);
    EXPECT_EQ(point.y, 3);
    const RECT rect = tool.LogicalToDeviceRect(DoubleRect{-2.5, -2.5, 2.5, 2.5});
    EXPECT_EQ(rect.left, -2);
    EXPECT_EQ(rect.top, -2);
    EXPECT_EQ(rect.right, 2);
    EXPECT_EQ(rect.bottom, 2);
}

TEST(KTTool, PointsToPixelsFollowsTheResolution) {
    struct Case {
        double dpi;
        double points;
        int pixels;
    } cases[] = {{96, 8, 11}, {120, 8, 13}, {96, 12, 16}, {72, 9.6, 10}};
    // Pixels are points times resolution over 72, rounded to the nearest: 8 at 96 gives 10.67, so
    // 11, and 8 at 120 gives 13.33, so 13.
    for (const Case& c : cases)
        EXPECT_EQ(CKTTool(c.dpi, c.dpi).PointsToPixelsY(c.points), c.pixels) << c.dpi;
    // An inch is 254 tenths of a millimetre, so 254 dots an inch make one pixel each. The
    // differing vertical value shows that X uses the first argument.
    EXPECT_DOUBLE_EQ(CKTTool(254, 127).pixelsPerTenthMmX, 1.0);
}

TEST(KTTool, ZoomTakesEffectOnUpdate) {
    CKTTool tool(96, 96);
    tool.zoomX = 2.0;
    tool.zoomY = 0.5;
    EXPECT_DOUBLE_EQ(tool.LogicalToDeviceX(10), 10) << "not before the update";
    tool.UpdateScaleFactors();
    EXPECT_DOUBLE_EQ(tool.LogicalToDeviceX(10), 20);
    EXPECT_DOUBLE_EQ(tool.LogicalToDeviceY(10), 5);
    EXPECT_DOUBLE_EQ(tool.DeviceToLogicalY(5), 10);
    DoubleRect bounds;
    // Each axis is divided by its own zoom: the right edge is 4 / 2 = 2 and the bottom edge 4 /
    // 0.5 = 8.
    tool.DeviceToLogicalRect(RECT{2, 2, 4, 4}).GetBounds(bounds, true);
    EXPECT_DOUBLE_EQ(bounds.right, 2);
    EXPECT_DOUBLE_EQ(bounds.bottom, 8);
}

double PointSize(CVNFont* font) {
    // A font height may be negative, which asks for character height instead of cell height, so
    // sizes are compared by magnitude.
    LOGFONTW log{};
    font->GetLogFont(log);
    return std::fabs(static_cast<double>(log.lfHeight));
}

TEST(KTFontDataSrc, SetsAreMadeOnceAndRemadeWhenTheFaceChanges) {
    CKTFontDataSrc fonts;
    EXPECT_EQ(fonts.GetRegularFont(), nullptr);
    fonts.SetFaceName(L"Arial");
    fonts.SetScreenSize(8);
    CVNFont* regular = fonts.GetRegularFont();
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(fonts.GetLargeFont(), nullptr);
    EXPECT_GT(PointSize(fonts.GetLargeFont()), PointSize(regular)) << "large is 1.2 times";
    fonts.SetScreenSize(8);
    EXPECT_EQ(fonts.GetRegularFont(), regular) << "the same size changes nothing";
    fonts.SetFaceName(L"Other");
    EXPECT_EQ(fonts.GetRegularFont(), regular) << "old fonts stay until the next size";
    fonts.SetScreenSize(8);
    EXPECT_NE(fonts.GetRegularFont(), nullptr);
    EXPECT_EQ(fonts.GetScreenSize(), 8);
}

TEST(KTFontDataSrc, ScaledPrintSetIsKeptWhileTheScaleRepeats) {
    CKTFontDataSrc fonts;
    fonts.SetFaceName(L"Arial");
    fonts.SetScreenSize(8);
    fonts.SetPrintSize(8);
    // The argument picks the print set whatever the usePrintSet flag says; calls without it follow
    // the flag, which starts at the screen set.
    CVNFont* print = fonts.GetRegularFont(true);
    EXPECT_EQ(fonts.GetRegularFont(), fonts.GetRegularFont(false)) << "the screen set by default";
    fonts.usePrintSet = true;
    EXPECT_EQ(fonts.GetRegularFont(), print);
    fonts.SetScale(0.5);
    CVNFont* half = fonts.GetRegularFont();
    EXPECT_NE(half, print);
    // Returning to 1.0 gives the unscaled print font again without dropping the scaled set, so the
    // next 0.5 finds the same font.
    fonts.SetScale(1.0);
    EXPECT_EQ(fonts.GetRegularFont(), print);
    fonts.SetScale(0.5);
    EXPECT_EQ(fonts.GetRegularFont(), half) << "the scaled set is reused";
    fonts.SetScale(-1);
    fonts.SetScale(0);
    EXPECT_EQ(fonts.GetRegularFont(), half) << "no scale at all is ignored";
    EXPECT_DOUBLE_EQ(fonts.GetScale(), 0.5);
}

} // namespace
