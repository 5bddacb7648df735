// Image strips: loading with the standard colours mapped to the scheme, appending, the
// disabled, embossed and shadow looks drawn through the mask, and the menu glyph tints.

#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include "Canvas.h"
#include "resources/resource.h"

#include "platform/testing/Harness.h"
#include "platform/user/SysColorsApi.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class ToolBarImagesTest : public ::testing::Test {
protected:
    void SetUp() override { RXKMGetGlobalData().UpdateSysColors(); }
    void TearDown() override { CRXKMVisualManager::SetManagerClass(nullptr); }

    // One 16 × 15 image: face background, a black 4 × 4 square at (2, 2), a white and a
    // dark-grey pixel.
    static HBITMAP MakeImage() {
        Canvas source(16, 15, kFace);
        source.dc.FillSolidRect(2, 2, 4, 4, RGB(0, 0, 0));
        SetPixel(source.dc.GetSafeHdc(), 10, 10, kWhite);
        SetPixel(source.dc.GetSafeHdc(), 12, 10, kShadow);
        HBITMAP copy = CreateCompatibleBitmap(source.dc.GetSafeHdc(), 16, 15);
        HDC to = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(to, copy);
        BitBlt(to, 0, 0, 16, 15, source.dc.GetSafeHdc(), 0, 0, SRCCOPY);
        SelectObject(to, old);
        DeleteDC(to);
        return copy;
    }

    static void DrawImage(CRXKMToolBarImages& images, Canvas& canvas, BOOL disabled, BOOL shadow) {
        CRXKMDrawState ds;
        ASSERT_TRUE(images.BeginDraw(ds));
        EXPECT_TRUE(images.Draw(&canvas.dc, 0, 0, 0, disabled, shadow));
        images.EndDraw(ds);
    }

    Harness harness;
};

TEST_F(ToolBarImagesTest, StandardColoursMapToTheScheme) {
    CRXKMToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_STANDARD_COLOURS));
    EXPECT_EQ(images.GetCount(), 2);
    Canvas canvas(16, 15, RGB(1, 1, 1));
    CRXKMDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    images.Draw(&canvas.dc, 0, 0, 0);
    images.EndDraw(ds);
    EXPECT_EQ(canvas.Pixel(1, 5), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(4, 5), kShadow);
    EXPECT_EQ(canvas.Pixel(7, 5), kFace);
    EXPECT_EQ(canvas.Pixel(10, 5), kWhite);
    EXPECT_EQ(canvas.Pixel(13, 5), RGB(10, 20, 30));

    EXPECT_EQ(RXKMMapToSysColor(RGB(192, 192, 192), FALSE), kFace);
    EXPECT_EQ(RXKMMapToSysColor(RGB(0xC0, 0xC0, 0xC0), TRUE), RGB(200, 208, 212));
    EXPECT_EQ(RXKMMapFromSysColor(kFace, FALSE), RGB(192, 192, 192));
    EXPECT_EQ(RXKMMapFromSysColor(RGB(10, 20, 30), FALSE), RGB(10, 20, 30));
}

TEST_F(ToolBarImagesTest, ANewSchemeReachesStripsAndGlyphs) {
    const int elements[2] = {COLOR_BTNFACE, COLOR_BTNSHADOW};
    const COLORREF colors[2] = {RGB(200, 220, 240), RGB(100, 0, 0)};
    ASSERT_TRUE(SetSysColors(2, elements, colors));
    RXKMGetGlobalData().UpdateSysColors();

    CRXKMToolBarImages images;
    ASSERT_TRUE(images.Load(IDB_STANDARD_COLOURS));
    Canvas canvas(16, 15, RGB(1, 1, 1));
    CRXKMDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds));
    images.Draw(&canvas.dc, 0, 0, 0);
    images.EndDraw(ds);
    EXPECT_EQ(canvas.Pixel(4, 5), RGB(100, 0, 0));
    EXPECT_EQ(canvas.Pixel(7, 5), RGB(200, 220, 240));

    Canvas glyph(9, 9, RGB(0, 0, 255));
    ASSERT_TRUE(CRXKMMenuImages::Draw(&glyph.dc, CRXKMMenuImages::IdCheck, CPoint(0, 0),
                                      CRXKMMenuImages::ImageGray));
    EXPECT_EQ(glyph.Pixel(3, 5), RGB(100, 0, 0));
}

TEST_F(ToolBarImagesTest, AppendingKeepsHeightAndSkipsAResourceTwice) {
    CRXKMToolBarImages images;
    HBITMAP tall = CreateBitmap(16, 40, 1, 32, nullptr);
    EXPECT_EQ(images.AddImage(tall), 0);
    HBITMAP image = MakeImage();
    EXPECT_EQ(images.AddImage(image), 1);
    BITMAP info{};
    GetObjectW(images.GetImageWell(), sizeof(info), &info);
    EXPECT_EQ(info.bmHeight, 40);
    EXPECT_EQ(info.bmWidth, 32);
    DeleteObject(tall);
    DeleteObject(image);

    CRXKMToolBarImages loaded;
    ASSERT_TRUE(loaded.Load(IDB_STANDARD_COLOURS, nullptr, TRUE));
    ASSERT_TRUE(loaded.Load(IDB_STANDARD_COLOURS, nullptr, TRUE));
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_FALSE(loaded.Load(9999));
}

TEST_F(ToolBarImagesTest, DisabledAndEmbossedImagesUseTheMask) {
    CRXKMToolBarImages images;
    HBITMAP image = MakeImage();
    ASSERT_EQ(images.AddImage(image), 0);
    DeleteObject(image);

    Canvas embossed(20, 20, kFace);
    DrawImage(images, embossed, TRUE, FALSE);
    EXPECT_EQ(embossed.Pixel(2, 2), kShadow);
    EXPECT_EQ(embossed.Pixel(5, 5), kShadow);
    EXPECT_EQ(embossed.Pixel(6, 6), kWhite); // the highlight copy one pixel right and down
    EXPECT_EQ(embossed.Pixel(1, 1), kFace);
    EXPECT_EQ(embossed.Pixel(10, 10), kFace); // highlight pixels join the background
    EXPECT_EQ(embossed.Pixel(12, 10), kShadow);
    EXPECT_EQ(embossed.Pixel(13, 11), kWhite);

    class FlatDisabled : public CRXKMVisualManager {
    public:
        FlatDisabled() { m_bEmbossDisabledImage = FALSE; }
    };
    CRXKMVisualManager::SetManagerClass(nullptr);
    FlatDisabled flat;
    ASSERT_EQ(CRXKMVisualManager::GetInstance(), &flat);
    Canvas plain(20, 20, kFace);
    DrawImage(images, plain, TRUE, FALSE);
    EXPECT_EQ(plain.Pixel(2, 2), kShadow);
    EXPECT_EQ(plain.Pixel(6, 6), kFace);

    Canvas shadow(20, 20, RGB(0, 0, 255));
    DrawImage(images, shadow, FALSE, TRUE);
    EXPECT_EQ(shadow.Pixel(3, 3), kShadow);
    EXPECT_EQ(shadow.Pixel(6, 6), RGB(0, 0, 255));
}

TEST_F(ToolBarImagesTest, TransparentColourAndScaledDrawing) {
    CRXKMToolBarImages images;
    HBITMAP image = MakeImage();
    ASSERT_EQ(images.AddImage(image), 0);
    DeleteObject(image);
    images.SetTransparentColor(kFace);

    Canvas canvas(40, 40, RGB(0, 0, 255));
    CRXKMDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds, 32, 30));
    EXPECT_TRUE(images.Draw(&canvas.dc, 0, 0, 0));
    EXPECT_FALSE(images.Draw(&canvas.dc, 0, 0, 1));
    images.EndDraw(ds);
    EXPECT_EQ(canvas.Pixel(5, 5), RGB(0, 0, 0)); // the square, doubled
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(1, 1), RGB(0, 0, 255)); // the face colour left out
    EXPECT_EQ(canvas.Pixel(35, 35), RGB(0, 0, 255));
}

TEST_F(ToolBarImagesTest, FadedCopyIsLighterAndOnlyForFewColours) {
    CRXKMToolBarImages images;
    HBITMAP image = MakeImage();
    images.AddImage(image);
    DeleteObject(image);
    Canvas canvas(20, 20, kFace);
    CRXKMDrawState ds;
    ASSERT_TRUE(images.BeginDraw(ds, 0, 0, TRUE));
    images.Draw(&canvas.dc, 0, 0, 0, FALSE, FALSE, TRUE);
    images.EndDraw(ds);
    // A 32-bit strip is never drawn faded.
    EXPECT_EQ(canvas.Pixel(12, 10), kShadow);
}

using MenuImagesTest = ToolBarImagesTest;

TEST_F(MenuImagesTest, FourTintsMapBlackToGreySilverWhite) {
    CRXKMMenuImages::CleanUp();
    EXPECT_EQ(CRXKMMenuImages::GetSize(), CSize(9, 9));
    // Silver is a standard colour, so it shows as the scheme's button face.
    const COLORREF tints[4] = {RGB(0, 0, 0), kShadow, kFace, kWhite};
    for (int tint = 0; tint < 4; ++tint) {
        Canvas canvas(9, 9, RGB(0, 0, 255));
        ASSERT_TRUE(
            CRXKMMenuImages::Draw(&canvas.dc, CRXKMMenuImages::IdCheck, CPoint(0, 0), tint));
        // The check mark's bottom stroke, and a background pixel left transparent.
        EXPECT_EQ(canvas.Pixel(3, 5), tints[tint]) << tint;
        EXPECT_EQ(canvas.Pixel(8, 0), RGB(0, 0, 255)) << tint;
    }
}

} // namespace
