/*
 * Checks the GDI+ classes against known results: matrix order, path geometry, fills, clips, units,
 * images and text. Where drawing is tested, a Graphics is built on a Canvas's context and the
 * canvas is then read directly, so counts and probes are in device pixels whatever transform or
 * clip is set. Shapes are compared exactly, while text is checked with tolerances or measured
 * boxes, as glyph shapes depend on the font. Display resolution is taken as 96 dots an inch.
 */
#include "Canvas.h"

#include "platform/gdi/Gdiplus.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gdiplus;

namespace {

// Anything other than the two given colours counts as a blend of them.
bool IsPure(COLORREF c, COLORREF a, COLORREF b) {
    return c == a || c == b;
}

} // namespace

TEST(GdiplusTest, StartupHandsOutTokensAndShutdownTakesThemBack) {
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_TRUE(GdiplusIsStarted());
    GdiplusShutdown(token);
    EXPECT_FALSE(GdiplusIsStarted());
    // A version other than 1 is refused with its own status.
    input.GdiplusVersion = 2;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), UnsupportedGdiplusVersion);
}

TEST(GdiplusTest, PrependAppliesTheNewTransformFirst) {
    Matrix m;
    m.Scale(2, 2);
    // The new step acts on the point first: (1 + 10) * 2 = 22. Appended, as with n below, it acts
    // last: 1 * 2 + 10 = 12.
    m.Translate(10, 0); // prepended: translate, then scale
    PointF p(1, 1);
    m.TransformPoints(&p);
    EXPECT_FLOAT_EQ(p.X, 22);
    EXPECT_FLOAT_EQ(p.Y, 2);
    Matrix n;
    n.Scale(2, 2);
    n.Translate(10, 0, MatrixOrderAppend);
    p = PointF(1, 1);
    n.TransformPoints(&p);
    EXPECT_FLOAT_EQ(p.X, 12);
}

TEST(GdiplusTest, PathFiguresJoinUntilClosed) {
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(10, 10, 20, 10); // joined by a line from (10, 0)
    // Each line adds its two end points; the joining line is implied and adds none.
    EXPECT_EQ(path.GetPointCount(), 4);
    path.CloseFigure();
    path.AddLine(30, 30, 40, 30); // a new figure
    EXPECT_EQ(path.GetPointCount(), 6);
    RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_FLOAT_EQ(bounds.X, 0);
    EXPECT_FLOAT_EQ(bounds.GetRight(), 40);
    EXPECT_FLOAT_EQ(bounds.GetBottom(), 30);
}

TEST(GdiplusTest, ArcFromNinetyDegreesSweepsThroughTheLeftSide) {
    GraphicsPath path;
    // Angles run clockwise from the right because y grows downwards. 90 is therefore the bottom
    // (50, 40), and 180 degrees more lead through the left (0, 20) to the top (50, 0), so the
    // bounds end at x = 50.
    path.AddArc(0, 0, 100, 40, 90, 180);
    RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 0, 0.5);
    EXPECT_NEAR(bounds.GetRight(), 50, 0.5);
    EXPECT_NEAR(bounds.Y, 0, 0.5);
    EXPECT_NEAR(bounds.GetBottom(), 40, 0.5);
}

TEST(GdiplusTest, SmoothingDecidesWhetherEdgesBlend) {
    for (bool smooth : {false, true}) {
        Canvas canvas(40, 40);
        Graphics g(canvas.dc());
        g.SetSmoothingMode(smooth ? SmoothingModeAntiAlias : SmoothingModeNone);
        SolidBrush black(Color(0, 0, 0));
        g.FillEllipse(&black, 5.0f, 5.0f, 30.0f, 30.0f);
        int blended = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                blended += !IsPure(canvas.At(x, y), kBlack, kWhite);
        // A circle always has edge pixels that are partly covered. With smoothing these become
        // greys; without it no grey may appear at all.
        if (smooth)
            EXPECT_GT(blended, 20);
        else
            EXPECT_EQ(blended, 0);
    }
}

TEST(GdiplusTest, PixelCentresLieOnWholeCoordinates) {
    Canvas canvas(20, 20);
    Graphics g(canvas.dc());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color(0, 0, 0), 1.0f);
    // The pen covers y from 9.5 to 10.5, which is just the pixel row centred on 10, so even with
    // smoothing nothing spills into rows 9 and 11.
    g.DrawLine(&pen, 2.0f, 10.0f, 18.0f, 10.0f);
    // A one-unit line on a whole coordinate covers exactly that row of pixels.
    EXPECT_EQ(canvas.At(10, 10), kBlack);
    EXPECT_EQ(canvas.At(10, 9), kWhite);
    EXPECT_EQ(canvas.At(10, 11), kWhite);
    canvas.Clear(kWhite);
    g.SetSmoothingMode(SmoothingModeNone);
    SolidBrush brush(Color(255, 0, 0));
    g.FillRectangle(&brush, 0.0f, 0.0f, 10.0f, 10.0f);
    // The fill covers pixels 0 to 9 each way: the pixel centred on 10 lies on the far edge and
    // stays out.
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 100);
    EXPECT_EQ(canvas.At(9, 9), RGB(255, 0, 0));
}

TEST(GdiplusTest, PercentHatchesHaveTheirDensityAndStayOnTheDevice) {
    // The foreground is the number of coloured pixels out of 8 * 8 = 64, so 25 percent gives 16.
    struct Case {
        HatchStyle style;
        int foreground;
    } cases[] = {{HatchStyle25Percent, 16}, {HatchStyle50Percent, 32}, {HatchStyle75Percent, 48}};
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        Graphics g(canvas.dc());
        HatchBrush brush(c.style, Color(255, 0, 0), Color(0, 0, 255));
        g.FillRectangle(&brush, 0.0f, 0.0f, 8.0f, 8.0f);
        EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), c.foreground) << c.style;
        EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 64 - c.foreground);
    }
    // 50 % is a checkerboard whose cells do not move with the world transform.
    Canvas whole(16, 16);
    Canvas moved(16, 16);
    HatchBrush brush(HatchStyle50Percent, Color(0, 0, 0), Color(255, 255, 255));
    Graphics(whole.dc()).FillRectangle(&brush, 0.0f, 0.0f, 16.0f, 16.0f);
    Graphics g(moved.dc());
    g.TranslateTransform(3, 5);
    // Starting at (-3, -5) and moved by (3, 5), the rectangle covers the same 16 × 16 device
    // pixels as the one on the other canvas.
    g.FillRectangle(&brush, -3.0f, -5.0f, 16.0f, 16.0f);
    EXPECT_EQ(moved.Snapshot(), whole.Snapshot());
    EXPECT_NE(whole.At(0, 0), whole.At(1, 0));
    EXPECT_EQ(whole.At(0, 0), whole.At(1, 1));
}

TEST(GdiplusTest, GradientRectangleOfAHorizontalLineIsSquare) {
    LinearGradientBrush brush(PointF(0, 0), PointF(1, 0), Color(0, 0, 0), Color(255, 255, 255));
    RectF rect;
    brush.GetRectangle(&rect);
    // The line has no height of its own, so the rectangle takes the width for both. A height of 0
    // could not be scaled to the 50 pixels needed below.
    EXPECT_FLOAT_EQ(rect.Width, 1);
    EXPECT_FLOAT_EQ(rect.Height, 1);
    // Stretched over a 200 × 50 shape it runs across the shape.
    Canvas canvas(220, 60);
    Graphics g(canvas.dc());
    brush.SetWrapMode(WrapModeClamp);
    // Appending makes the unit square first grow to 200 × 50 and then move to (10, 5). Prepended,
    // the move would be scaled as well, and 10 would become 2000.
    brush.ScaleTransform(200, 50, MatrixOrderAppend);
    brush.TranslateTransform(10, 5, MatrixOrderAppend);
    g.FillRectangle(&brush, 10.0f, 5.0f, 200.0f, 50.0f);
    // Red grows by 255 over 200 pixels: about 1 at x = 11, 127 at x = 110 and 252 at x = 208.
    EXPECT_LT(GetRValue(canvas.At(11, 30)), 10);
    EXPECT_GT(GetRValue(canvas.At(208, 30)), 245);
    EXPECT_NEAR(GetRValue(canvas.At(110, 30)), 128, 4);
    EXPECT_EQ(canvas.At(110, 10), canvas.At(110, 50)); // horizontal only
}

TEST(GdiplusTest, DashLengthsAreMultiplesOfThePenWidth) {
    Canvas canvas(100, 10);
    Graphics g(canvas.dc());
    Pen pen(Color(0, 0, 0), 2.0f);
    pen.SetDashStyle(DashStyleDash); // 3 on, 1 off, in widths
    // The pen is 2 wide around y = 5, so row 5, which is read below, is fully covered.
    g.DrawLine(&pen, 0.0f, 5.0f, 96.0f, 5.0f);
    int on = 0;
    // Measures the first dash and then the first gap. The limit of 100 keeps At on the canvas if
    // the colour never changes.
    while (on < 100 && canvas.At(on, 5) == kBlack)
        ++on;
    int off = 0;
    while (on + off < 100 && canvas.At(on + off, 5) == kWhite)
        ++off;
    // 3 widths of 2 pixels are 6 on, and 1 width is 2 off. The tolerance allows for where the ends
    // fall on the pixel grid.
    EXPECT_NEAR(on, 6, 1);
    EXPECT_NEAR(off, 2, 1);
}

TEST(GdiplusTest, SetClipReplacesAndARestoredClipIsTheSame) {
    Canvas canvas(40, 40);
    Graphics g(canvas.dc());
    SolidBrush red(Color(255, 0, 0));
    g.SetClip(RectF(0, 0, 20, 20));
    Region saved;
    g.GetClip(&saved);
    g.SetClip(RectF(10, 10, 20, 20), CombineModeReplace); // not intersected with the first
    g.FillRectangle(&red, 0.0f, 0.0f, 40.0f, 40.0f);
    // The second clip runs from 10 to 30. Intersected with the first it would have ended at 20.
    EXPECT_EQ(platform::ColorBounds(canvas.dc(), RECT{0, 0, 40, 40}, RGB(255, 0, 0)).right, 30);
    canvas.Clear(kWhite);
    // The two moves cancel out, so the saved clip must come back on its old pixels: 20 * 20 = 400.
    g.TranslateTransform(5, 5);
    g.TranslateTransform(-5, -5);
    g.SetClip(&saved, CombineModeReplace);
    g.FillRectangle(&red, 0.0f, 0.0f, 40.0f, 40.0f);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 400);
    g.ResetClip();
    g.FillRectangle(&red, 0.0f, 0.0f, 40.0f, 40.0f);
    // With the clip gone the whole canvas fills, 40 * 40 = 1600 pixels.
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 1600);
}

// One graphics draws many shapes in turn: what one operation sets (an operator, a text's
// clip, a transform that breaks drawing) is gone for the next.
TEST(GdiplusTest, NoOperationLeavesItsStateToTheNext) {
    Canvas canvas(40, 40);
    Graphics g(canvas.dc());
    g.Clear(Color(255, 255, 255)); // replaces the pixels
    // An alpha of 128 covers about half: over white, red stays at 255 while green falls to 255 *
    // (1 - 128 / 255) = 127.
    SolidBrush halfRed(Color(128, 255, 0, 0));
    g.FillRectangle(&halfRed, 0.0f, 0.0f, 10.0f, 10.0f); // blends over them
    const COLORREF blended = canvas.At(5, 5);
    EXPECT_EQ(GetRValue(blended), 255);
    EXPECT_NEAR(GetGValue(blended), 127, 2);

    Font font(L"Arial", 12, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(0, 0, 0));
    g.DrawString(L"A", -1, &font, RectF(0, 20, 10, 10), nullptr, &black); // clips to its box
    SolidBrush blue(Color(0, 0, 255));
    // This square lies wholly outside the text's box, so a clip left behind by DrawString would
    // swallow it.
    g.FillRectangle(&blue, 20.0f, 20.0f, 10.0f, 10.0f);
    EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 100);

    // The fill that follows cannot show, but it must not leave the graphics in a failed state:
    // once the transform is reset, the green square has to appear in full.
    g.ScaleTransform(0, 0); // nothing can be drawn through a flat transform
    g.FillRectangle(&blue, 0.0f, 0.0f, 40.0f, 40.0f);
    g.ResetTransform();
    SolidBrush green(Color(0, 255, 0));
    g.FillRectangle(&green, 30.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_EQ(canvas.Count(RGB(0, 255, 0)), 100);
}

TEST(GdiplusTest, GraphicsOnAContextKeepsItsOriginAndClip) {
    Canvas canvas(40, 40);
    SetViewportOrgEx(canvas.dc(), 10, 10, nullptr);
    // The clip is given in logical units, so with the origin at 10 it covers device pixels 10 to
    // 15. ColorBounds answers in the context's units, 0 to 5, while At takes bitmap pixels.
    IntersectClipRect(canvas.dc(), 0, 0, 5, 5);
    Graphics g(canvas.dc());
    SolidBrush red(Color(255, 0, 0));
    g.FillRectangle(&red, -100.0f, -100.0f, 300.0f, 300.0f);
    RECT bounds = platform::ColorBounds(canvas.dc(), RECT{-10, -10, 30, 30}, RGB(255, 0, 0));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 5);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 25);
    EXPECT_EQ(canvas.At(10, 10), RGB(255, 0, 0));
}

TEST(GdiplusTest, PageUnitsScaleToTheDevice) {
    Canvas canvas(300, 300);
    Graphics g(canvas.dc());
    SolidBrush red(Color(255, 0, 0));
    g.SetPageUnit(UnitDocument); // 1/300 inch
    // 300 units are one inch, so at 96 dots an inch the rectangle is 96 pixels wide and 48 high.
    g.FillRectangle(&red, 0.0f, 0.0f, 300.0f, 150.0f);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 96 * 48);
    // On a printer-like context a display unit is still a screen pixel: an inch is as many
    // units as the screen has pixels to the inch.
    for (const int screenDpi : {96, 120}) {
        platform::SetDisplayLogPixels(screenDpi);
        Canvas page(300, 300);
        // The page has 200 dots an inch whatever the screen has. At a screen of 120, 120 units are
        // one inch and become 200 pixels, and 60 units become 100.
        platform::SetDCLogPixels(page.dc(), 200);
        Graphics printer(page.dc());
        EXPECT_EQ(printer.GetDpiY(), 200.0f);
        printer.FillRectangle(&red, 0.0f, 0.0f, static_cast<REAL>(screenDpi),
                              static_cast<REAL>(screenDpi) / 2);
        EXPECT_EQ(page.Count(RGB(255, 0, 0)), 200 * 100) << screenDpi;
    }
    // The display resolution is not tied to a canvas and would outlast this test, so it is set
    // back for the font sizes and page units checked elsewhere.
    platform::SetDisplayLogPixels(96);
}

TEST(GdiplusTest, ImagesDrawExactlyAtTheirSizeAndStretchIntoRectangles) {
    Bitmap image(2, 2, PixelFormat32bppARGB);
    image.SetPixel(0, 0, Color(255, 255, 0, 0));
    image.SetPixel(1, 0, Color(255, 0, 255, 0));
    image.SetPixel(0, 1, Color(255, 0, 0, 255));
    image.SetPixel(1, 1, Color(0, 0, 0, 0)); // transparent
    Color c;
    image.GetPixel(1, 0, &c);
    EXPECT_EQ(c.GetValue(), Color(255, 0, 255, 0).GetValue());
    Canvas canvas(10, 10);
    Graphics g(canvas.dc());
    g.DrawImage(&image, 3.0f, 4.0f);
    EXPECT_EQ(canvas.At(3, 4), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(4, 4), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(3, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(4, 5), kWhite);
    // Three of the four image pixels are opaque, so 100 - 3 = 97 stay white. The transparent one
    // leaves the canvas as it was.
    EXPECT_EQ(canvas.Count(kWhite), 97);
    canvas.Clear(kWhite);
    // Without interpolation each image pixel becomes a plain 4 × 4 block, so (6, 1) lies in the
    // block of image pixel (1, 0).
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    g.DrawImage(&image, 0.0f, 0.0f, 8.0f, 8.0f);
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(6, 1), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(8, 8), kWhite);
}

TEST(GdiplusTest, BitmapsComeFromAndGoToGdiBitmaps) {
    Canvas canvas(3, 2);
    canvas.Set(2, 1, RGB(10, 20, 30));
    Bitmap image(canvas.bitmap(), nullptr);
    ASSERT_EQ(image.GetLastStatus(), Ok);
    EXPECT_EQ(image.GetWidth(), 3u);
    Color c;
    image.GetPixel(2, 1, &c);
    EXPECT_EQ(c.ToCOLORREF(), RGB(10, 20, 30));
    // Made fully transparent so that the background colour passed to GetHBITMAP has somewhere to
    // show.
    image.SetPixel(0, 0, Color(0, 0, 0, 0));
    HBITMAP back = nullptr;
    ASSERT_EQ(image.GetHBITMAP(Color(255, 0, 0), &back), Ok);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, back);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0)); // transparent shows the background
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(10, 20, 30));
    // The context goes first, so that the bitmap is no longer selected when it is deleted.
    DeleteDC(dc);
    DeleteObject(back);
    Bitmap missing(L"/nonexistent/image.bmp");
    // A constructor cannot return a status, so the failure is kept in the object until it is asked
    // for.
    EXPECT_EQ(missing.GetLastStatus(), FileNotFound);
}

TEST(GdiplusTest, FontSizesFollowTheirUnits) {
    Canvas canvas(4, 4);
    Graphics g(canvas.dc());
    FontFamily arial(L"Arial");
    // Heights are negative because they give the size of the letters without the internal leading.
    // At 96 dots an inch 9 points are 9 * 96 / 72 = 12 pixels, and a quarter inch is 24.
    struct Case {
        REAL size;
        Unit unit;
        LONG height;
    } cases[] = {{12, UnitPixel, -12}, {9, UnitPoint, -12}, {0.25f, UnitInch, -24}};
    for (const Case& c : cases) {
        Font font(&arial, c.size, FontStyleBold, c.unit);
        LOGFONTW log{};
        ASSERT_EQ(font.GetLogFontW(&g, &log), Ok);
        EXPECT_EQ(log.lfHeight, c.height);
        EXPECT_EQ(log.lfWeight, FW_BOLD);
        EXPECT_STREQ(log.lfFaceName, L"Arial");
    }
    FontFamily none(L"");
    EXPECT_EQ(none.GetLastStatus(), FontFamilyNotFound);
    // A font built on a family that was not found takes over that family's status.
    Font broken(&none, 10);
    EXPECT_EQ(broken.GetLastStatus(), FontFamilyNotFound);
}

TEST(GdiplusTest, StringsAlignInTheirRectangle) {
    Canvas canvas(200, 60);
    Graphics g(canvas.dc());
    // Without grey edge pixels the ink bounds are sharp.
    g.SetTextRenderingHint(TextRenderingHintSingleBitPerPixelGridFit);
    Font font(L"Arial", 12, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(0, 0, 0));
    // Works on a copy, because the generic format is a shared object and the alignments set below
    // would otherwise stick to it. This format adds no margin around the text, so ink and box
    // nearly coincide.
    StringFormat format(*StringFormat::GenericTypographic());
    RectF box;
    g.MeasureString(L"Gantt", -1, &font, PointF(0, 0), &format, &box);
    EXPECT_GT(box.Width, 20);
    // x and y say how much of the free space lies before the text: 0 for none, 0.5 for half, 1 for
    // all of it.
    struct Case {
        StringAlignment across, down;
        double x, y;
    } cases[] = {{StringAlignmentNear, StringAlignmentNear, 0, 0},
                 {StringAlignmentCenter, StringAlignmentCenter, 0.5, 0.5},
                 {StringAlignmentFar, StringAlignmentFar, 1, 1}};
    for (const Case& c : cases) {
        canvas.Clear(kWhite);
        format.SetAlignment(c.across);
        format.SetLineAlignment(c.down);
        g.DrawString(L"Gantt", -1, &font, RectF(0, 0, 200, 60), &format, &black);
        RECT ink = platform::InkBounds(canvas.dc(), RECT{0, 0, 200, 60}, kWhite);
        EXPECT_NEAR(ink.left, (200 - box.Width) * c.x, 3);
        // Compares the middle of the ink with the middle of the text's box. Centred in 60 rows
        // that is 30 whatever the height of the box; the tolerance allows for letters not filling
        // their line evenly.
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, box.Height / 2 + (60 - box.Height) * c.y, 4);
    }
}

TEST(GdiplusTest, LineLimitShowsOnlyWholeLines) {
    Canvas canvas(60, 100);
    Graphics g(canvas.dc());
    Font font(L"Arial", 12, FontStyleRegular, UnitPixel);
    StringFormat format(*StringFormat::GenericTypographic());
    REAL line = font.GetHeight(&g);
    RectF box;
    INT fitted = 0, lines = 0;
    const wchar_t* text = L"one two three four five six seven";
    // The box is two and a half lines high and the format's line limit refuses a partly visible
    // line, so two are counted. The text has 33 characters, so fewer than 33 fitted means that
    // some were left out.
    g.MeasureString(text, -1, &font, RectF(0, 0, 60, line * 2.5f), &format, &box, &fitted, &lines);
    EXPECT_EQ(lines, 2);
    EXPECT_LT(fitted, 33);
    EXPECT_LE(box.Height, line * 2.5f);
    // This replaces all the flags. There is now room for many lines, so a count of one comes from
    // the missing wrap and not from the height.
    format.SetFormatFlags(StringFormatFlagsNoWrap | StringFormatFlagsLineLimit);
    g.MeasureString(text, -1, &font, RectF(0, 0, 60, 100), &format, &box, &fitted, &lines);
    EXPECT_EQ(lines, 1);
    // Without a width there is no wrapping: one line as wide as the text.
    RectF single;
    g.MeasureString(text, -1, &font, PointF(0, 0), &format, &single);
    EXPECT_GT(single.Width, 150);
    EXPECT_NEAR(single.Height, box.Height, 1);
}

TEST(GdiplusTest, EllipsisTrimsToTheWidth) {
    Canvas canvas(200, 30);
    Graphics g(canvas.dc());
    g.SetTextRenderingHint(TextRenderingHintSingleBitPerPixelGridFit);
    Font font(L"Arial", 12, FontStyleRegular, UnitPixel);
    // With clipping off, the ink can stay within the rectangle only if the text itself was
    // shortened.
    StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    SolidBrush black(Color(0, 0, 0));
    g.DrawString(L"A very long caption of a task bar", -1, &font, RectF(10, 5, 80, 20), &format,
                 &black);
    // Searches the whole canvas and not just the rectangle from 10 to 90, so ink that ran past it
    // would be found.
    RECT ink = platform::InkBounds(canvas.dc(), RECT{0, 0, 200, 30}, kWhite);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 90);
}
