/*
 * Pins the fixed answers for system colours, metrics and device capabilities, then draws through a
 * logical palette and reads the pixel back. The display size and depth are set without a device
 * context and show up in both system metrics and device capabilities, so the first test sets 32
 * bits again once its 8-bit checks are done.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SystemColorsTest, ColoursAndMetricsAreFixed) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENUCHECK), 13);
    platform::SetDisplayMetrics(800, 600, 8);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    Canvas canvas(2, 2);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
    EXPECT_TRUE(GetDeviceCaps(canvas.dc(), RASTERCAPS) & RC_PALETTE);
    platform::SetDisplayMetrics(1280, 1024, 32);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, L"Tahoma");
    // Both sizes say 500, so the refusal must come from the size itself and not from a mismatch
    // between the two.
    metrics.cbSize = 500;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0));
}

TEST(SystemColorsTest, PaletteIndicesResolveThroughTheSelectedPalette) {
    Canvas canvas(2, 1);
    // LOGPALETTE already contains one entry, so a single extra PALETTEENTRY makes room for two.
    std::vector<char> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
    log->palVersion = 0x300;
    log->palNumEntries = 2;
    log->palPalEntry[0] = PALETTEENTRY{1, 2, 3, 0};
    log->palPalEntry[1] = PALETTEENTRY{200, 100, 50, 0};
    HPALETTE palette = CreatePalette(log);
    HPALETTE old = SelectPalette(canvas.dc(), palette, FALSE);
    SetPixel(canvas.dc(), 0, 0, PALETTEINDEX(1));
    EXPECT_EQ(canvas.At(0, 0), RGB(200, 100, 50));
    // Entry 1 is only 10 away in each channel, entry 0 far off.
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(190, 90, 60)), 1u);
    WORD count = 0;
    GetObjectW(palette, sizeof(count), &count);
    EXPECT_EQ(count, 2);
    SelectPalette(canvas.dc(), old, FALSE);
    DeleteObject(palette);
}
