/*
 * Checks that drawing stays inside the clip, that the clip and other context state survive saving
 * and restoring, and that surface contexts are readied at the right moment. Two tables of calls
 * drive the broad tests: kOperations holds calls that draw, kQuestions calls that must leave the
 * pixels alone. An entry added to kOperations is run both on a clipped Canvas and on a
 * LazyContext, so it must change white pixels inside the clip in the first and leave fewer than
 * all pixels white in the second.
 */
#include "Canvas.h"

#include "platform/gdi/DrawHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace {

// The name labels failures and is also looked up in the lazy test to tell which operations read
// the source. The source context may be null where the table's entries do not use it.
struct Operation {
    const char* name;
    std::function<void(HDC dc, HDC source)> draw;
};

// Each operation draws over the whole 40 × 40 canvas.
const Operation kOperations[] = {
    {"FillRect",
     [](HDC dc, HDC) {
         RECT r{0, 0, 40, 40};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
     }},
    {"FillSolidRect",
     [](HDC dc, HDC) {
         platform::FillSolidRect(dc, RECT{0, 0, 40, 40}, kBlack);
     }},
    {"Rectangle",
     [](HDC dc, HDC) {
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         // The rectangle reaches 5 pixels past the canvas on each side, so its outline falls
         // outside and the canvas sees the black fill.
         Rectangle(dc, -5, -5, 45, 45);
     }},
    {"Ellipse",
     [](HDC dc, HDC) {
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         // The circle has radius 40 around (20, 20). A canvas corner is about 28.3 away, so the
         // whole canvas lies inside it.
         Ellipse(dc, -20, -20, 60, 60);
     }},
    {"Polygon",
     [](HDC dc, HDC) {
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         POINT p[] = {{-10, -10}, {50, -10}, {50, 50}, {-10, 50}};
         Polygon(dc, p, 4);
     }},
    {"LineTo",
     [](HDC dc, HDC) {
         // LineTo leaves out its end point. Running from -5 to 45 puts both ends off the canvas,
         // so each of the 40 rows is covered in full.
         for (int y = 0; y < 40; ++y) {
             MoveToEx(dc, -5, y, nullptr);
             LineTo(dc, 45, y);
         }
     }},
    {"WidePen",
     [](HDC dc, HDC) {
         // A pen 50 wide around y = 20 reaches from -5 to 45, so one line covers every row.
         HPEN pen = CreatePen(PS_SOLID, 50, kBlack);
         HGDIOBJ old = SelectObject(dc, pen);
         MoveToEx(dc, 0, 20, nullptr);
         LineTo(dc, 40, 20);
         // The pen must be deselected first, or DeleteObject would fail on it.
         SelectObject(dc, old);
         DeleteObject(pen);
     }},
    {"PatBlt", [](HDC dc, HDC) { PatBlt(dc, 0, 0, 40, 40, BLACKNESS); }},
    {"InvertRect",
     [](HDC dc, HDC) {
         RECT r{0, 0, 40, 40};
         InvertRect(dc, &r);
     }},
    {"BitBlt", [](HDC dc, HDC source) { BitBlt(dc, 0, 0, 40, 40, source, 0, 0, SRCCOPY); }},
    {"StretchBlt",
     [](HDC dc, HDC source) { StretchBlt(dc, 0, 0, 40, 40, source, 0, 0, 10, 10, SRCCOPY); }},
    {"SetPixel",
     [](HDC dc, HDC) {
         for (int y = 0; y < 40; ++y)
             for (int x = 0; x < 40; ++x)
                 SetPixel(dc, x, y, kBlack);
     }},
    {"ExtTextOutOpaque",
     [](HDC dc, HDC) {
         RECT r{0, 0, 40, 40};
         SetBkColor(dc, kBlack);
         // The text length is 0, so what gets painted is the opaque rectangle in the background
         // colour.
         ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr);
     }},
    {"TextOut",
     [](HDC dc, HDC) {
         HFONT font = CreateFontW(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
         HGDIOBJ old = SelectObject(dc, font);
         SetBkMode(dc, TRANSPARENT);
         // Lines of 40-pixel type start every 10 rows from -20 to 30, so they overlap and leave
         // glyph pixels both inside and outside the clip.
         for (int y = -20; y < 40; y += 10)
             TextOutW(dc, -5, y, L"WWWWWW", 6);
         SelectObject(dc, old);
         DeleteObject(font);
     }},
    {"DrawText",
     [](HDC dc, HDC) {
         RECT r{0, 0, 40, 40};
         // A new context has an opaque background mode, so the boxes behind the letters turn black
         // too. DT_NOCLIP lets the long lines run past r, which leaves the context's own clip as
         // the thing that holds them.
         SetBkColor(dc, kBlack);
         DrawTextW(dc, L"MMMMMMMMMMMMMMM\nMMMMMMMMMMMMMMMMMM\nMMMMMMMMMMMMMMM", -1, &r, DT_NOCLIP);
     }},
    {"DrawEdge",
     [](HDC dc, HDC) {
         // The edges are nested one pixel apart, from the full canvas down to the 2 × 2 square at
         // 19, so together they reach all of it.
         for (int i = 0; i < 20; ++i) {
             RECT r{i, i, 40 - i, 40 - i};
             DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
         }
     }},
    {"FloodFill",
     [](HDC dc, HDC) {
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         // The seed (12, 12) lies inside the 10 to 30 clip and outside its 18 to 22 hole. The fill
         // spreads over white, so on a lazy context it draws something only if the pixels were
         // readied to white beforehand.
         ExtFloodFill(dc, 12, 12, kWhite, FLOODFILLSURFACE);
     }},
    {"FillRgn",
     [](HDC dc, HDC) {
         HRGN region = CreateRectRgn(-10, -10, 50, 50);
         FillRgn(dc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         DeleteObject(region);
     }},
};

// Calls that only measure text or ask about the context and its state.
const Operation kQuestions[] = {
    {"GetDeviceCaps",
     [](HDC dc, HDC) {
         EXPECT_GT(GetDeviceCaps(dc, BITSPIXEL), 0);
         EXPECT_GT(GetDeviceCaps(dc, LOGPIXELSY), 0);
         EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
     }},
    {"TextMetrics",
     [](HDC dc, HDC) {
         HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial");
         HGDIOBJ old = SelectObject(dc, font);
         SIZE size{};
         EXPECT_TRUE(GetTextExtentPoint32W(dc, L"Measure", 7, &size));
         EXPECT_GT(size.cx, 0);
         TEXTMETRICW metrics{};
         EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
         EXPECT_GT(metrics.tmHeight, 0);
         // The answer does not matter here; the call is made to show that asking for it does not
         // ready the context.
         GetTextCharset(dc);
         SelectObject(dc, old);
         DeleteObject(font);
     }},
    {"DrawTextCalcRect",
     [](HDC dc, HDC) {
         // The rectangle starts empty, so a positive bottom can come only from the measurement.
         // DT_CALCRECT draws nothing.
         RECT r{0, 0, 0, 0};
         DrawTextW(dc, L"Measure\nme", -1, &r, DT_CALCRECT);
         EXPECT_GT(r.bottom, 0);
     }},
    {"ClipAndState",
     [](HDC dc, HDC) {
         // The clip and colours are changed between SaveDC and RestoreDC: changing state counts as
         // a question too, and must not ready the context.
         const int saved = SaveDC(dc);
         IntersectClipRect(dc, 5, 5, 10, 10);
         RECT box{};
         EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
         SetTextColor(dc, kBlack);
         SetBkMode(dc, TRANSPARENT);
         RestoreDC(dc, saved);
     }},
    {"Compatible",
     [](HDC dc, HDC) {
         HDC memory = CreateCompatibleDC(dc);
         HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
         EXPECT_NE(bitmap, nullptr);
         DeleteObject(bitmap);
         DeleteDC(memory);
     }},
};

// A context whose canvas shows stale pixels until it is readied (as the screen shows the
// windows only once composed).
struct LazyContext {
    // Differs from kWhite and kBlack, the two colours the tests ready a context with, so pixels
    // that were never readied can be counted.
    static constexpr COLORREF kStale = RGB(1, 2, 3);
    explicit LazyContext(COLORREF ready) {
        canvas.Clear(kStale);
        // The callback captures this, so the object must stay where it was built; that is one
        // reason copying is deleted. It clears the canvas through memory and not through dc, so
        // readying does not itself draw on the context being readied.
        dc = platform::CreateSurfaceDC(platform::GetBitmapSurface(canvas.bitmap()), POINT{0, 0},
                                       [this, ready] {
                                           ++readied;
                                           canvas.Clear(ready);
                                       });
    }
    // The body runs before the members are destroyed, so the context goes before the canvas whose
    // bitmap it draws on.
    ~LazyContext() { DeleteDC(dc); }
    LazyContext(const LazyContext&) = delete;
    LazyContext& operator=(const LazyContext&) = delete;

    Canvas canvas{40, 40};
    int readied = 0;
    HDC dc = nullptr;
};

// Mirrors the clip set up in the first test, with right and bottom edges excluded as GDI does: x =
// 29 is inside, x = 30 is not. That leaves 20 * 20 - 4 * 4 = 384 pixels.
bool InsideClip(int x, int y) {
    bool inRect = x >= 10 && x < 30 && y >= 10 && y < 30;
    bool inHole = x >= 18 && x < 22 && y >= 18 && y < 22;
    return inRect && !inHole;
}

} // namespace

TEST(ClippingTest, EveryOperationStaysInsideTheClip) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // Each operation gets fresh canvases, because many of them leave a brush, colour or
        // background mode set on the context.
        Canvas canvas(40, 40);
        Canvas source(40, 40);
        // A black source makes copied pixels differ from the white target.
        source.Clear(kBlack);
        IntersectClipRect(canvas.dc(), 10, 10, 30, 30);
        ExcludeClipRect(canvas.dc(), 18, 18, 22, 22);
        op.draw(canvas.dc(), source.dc());
        int changedInside = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Pixels inside are counted and not required one by one, as text and edges do not
                // cover them all. A single changed pixel outside ends the test with its position.
                if (InsideClip(x, y))
                    changedInside += canvas.At(x, y) != kWhite;
                else
                    ASSERT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
            }
        }
        // Without this an operation that drew nothing at all would pass.
        EXPECT_GT(changedInside, 0);
    }
}

TEST(ClippingTest, ClipRegionIsInDeviceUnitsAndQueriesAnswerInLogicalOnes) {
    Canvas canvas(40, 40);
    // From here a device coordinate is the logical one plus 5, so the device region 10 to 20 is
    // reported as 5 to 15.
    SetViewportOrgEx(canvas.dc(), 5, 5, nullptr);
    HRGN region = CreateRectRgn(10, 10, 20, 20);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), region), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 15);
    EXPECT_TRUE(PtVisible(canvas.dc(), 5, 5));
    // Logical (4, 5) is device (9, 10), one column left of the region.
    EXPECT_FALSE(PtVisible(canvas.dc(), 4, 5));
    // Logical 0 to 6 is device 5 to 11, which overlaps the region by a single row and column.
    RECT probe{0, 0, 6, 6};
    EXPECT_TRUE(RectVisible(canvas.dc(), &probe));
    // Logical 20 to 30 is device 25 to 35, wholly past the region's end at 20.
    RECT away{20, 20, 30, 30};
    EXPECT_FALSE(RectVisible(canvas.dc(), &away));
    // Changing the region afterwards does not change the clip: the context holds a copy.
    SetRectRgn(region, 0, 0, 40, 40);
    // Logical 30 is device 35: inside the enlarged region, but outside the 10 to 20 that was
    // selected.
    EXPECT_FALSE(PtVisible(canvas.dc(), 30, 30));
    // A null region removes the clip, so the same point is visible again.
    SelectClipRgn(canvas.dc(), nullptr);
    EXPECT_TRUE(PtVisible(canvas.dc(), 30, 30));
    DeleteObject(region);
}

TEST(ClippingTest, SaveAndRestoreBringBackClipColoursAndObjects) {
    Canvas canvas(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SetTextColor(canvas.dc(), RGB(1, 1, 1));
    int saved = SaveDC(canvas.dc());
    EXPECT_EQ(saved, 1);
    SelectObject(canvas.dc(), pen);
    SetTextColor(canvas.dc(), RGB(2, 2, 2));
    IntersectClipRect(canvas.dc(), 0, 0, 5, 5);
    EXPECT_FALSE(DeleteObject(pen)); // still selected
    // -1 means the most recently saved state. Restoring also puts the default pen back, which is
    // why deleting the red one succeeds further down.
    EXPECT_TRUE(RestoreDC(canvas.dc(), -1));
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(1, 1, 1));
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    // (10, 10) lies outside the 5 × 5 clip set after the save, so seeing it shows that the clip
    // was undone.
    EXPECT_TRUE(PtVisible(canvas.dc(), 10, 10));
    EXPECT_FALSE(RestoreDC(canvas.dc(), -1)); // nothing saved any more
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(ClippingTest, MappingModeAndExtentsAreStateThatSaveAndRestoreKeep) {
    Canvas canvas(20, 20);
    HDC dc = canvas.dc();
    SIZE extent{};
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    // Text mode keeps one unit a pixel whatever is asked.
    EXPECT_TRUE(SetWindowExtEx(dc, 300, 300, nullptr));
    ASSERT_TRUE(GetWindowExtEx(dc, &extent));
    EXPECT_EQ(extent.cx, 1);
    // 99 is no mapping mode: the call returns 0 and changes nothing, so the next call still
    // reports MM_TEXT as the previous mode.
    EXPECT_EQ(SetMapMode(dc, 99), 0);
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_TRUE(SetWindowExtEx(dc, 3000, 3000, nullptr));
    EXPECT_TRUE(SetViewportExtEx(dc, 20, -20, nullptr));
    // A zero extent is refused, and the 20, -20 set before it must remain, as the check after the
    // restore shows.
    EXPECT_FALSE(SetViewportExtEx(dc, 0, 5, nullptr));
    const int saved = SaveDC(dc);
    ASSERT_NE(saved, 0);
    // Text mode brings the extents back to 1, so the values read after RestoreDC must come from
    // the saved state.
    SetMapMode(dc, MM_TEXT);
    ASSERT_TRUE(GetViewportExtEx(dc, &extent));
    EXPECT_EQ(extent.cy, 1);
    ASSERT_TRUE(RestoreDC(dc, saved));
    EXPECT_EQ(GetMapMode(dc), MM_ANISOTROPIC);
    ASSERT_TRUE(GetWindowExtEx(dc, &extent));
    EXPECT_EQ(std::pair(extent.cx, extent.cy), std::pair(3000, 3000));
    ASSERT_TRUE(GetViewportExtEx(dc, &extent));
    EXPECT_EQ(std::pair(extent.cx, extent.cy), std::pair(20, -20));
    // Drawing stays one logical unit a pixel.
    RECT cell{2, 2, 3, 3};
    // The cell is one pixel in size. Were the extents applied, 20 / 3000 would shrink it to a
    // fraction of a pixel and -20 would flip it.
    FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.Count(kBlack), 1);
    EXPECT_EQ(canvas.At(2, 2), kBlack);
}

TEST(ClippingTest, SurfaceContextDrawsOnlyInsideItsVisibleRegion) {
    // A window's context: an origin on a shared surface and the window's visible part.
    Canvas surface(40, 40);
    HDC window =
        platform::CreateSurfaceDC(platform::GetBitmapSurface(surface.bitmap()), POINT{10, 5});
    // The region is in the window's own coordinates. With the origin at (10, 5) it covers surface
    // columns 10 to 29 and rows 5 to 14, hence the probes at (29, 14) and (30, 14).
    platform::gdi::Region visible(RECT{0, 0, 20, 10});
    platform::SetDCVisibleRegion(window, &visible);
    RECT all{-100, -100, 100, 100};
    FillRect(window, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.Count(kBlack), 20 * 10);
    EXPECT_EQ(surface.At(10, 5), kBlack);
    EXPECT_EQ(surface.At(29, 14), kBlack);
    EXPECT_EQ(surface.At(30, 14), kWhite);
    // The application's own clip can only narrow it.
    HRGN wide = CreateRectRgn(-50, -50, 5, 50);
    // The region reaches far outside the window, but only x from 0 to 5 and y from 0 to 10 also
    // lie in the visible part, which makes 50 pixels.
    SelectClipRgn(window, wide);
    surface.Clear(kWhite);
    FillRect(window, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.Count(kBlack), 5 * 10);
    EXPECT_EQ(GetPixel(window, 0, 0), kBlack);
    // x = 6 is in the visible part but outside the selected clip, and a pixel that is clipped away
    // cannot be read.
    EXPECT_EQ(GetPixel(window, 6, 0), CLR_INVALID);
    DeleteObject(wide);
    DeleteDC(window);
}

// Every drawing operation readies a lazily readied context before it draws (what it drew
// shows over the readied pixels), a source it reads is readied too, and calls that only
// measure or ask ready nothing.
TEST(ClippingTest, ALazySurfaceContextIsReadiedOnlyWhenItsPixelsAreNeeded) {
    // These must match the names in kOperations exactly, or the expected count for the source
    // would be wrong.
    const std::set<std::string> readsSource = {"BitBlt", "StretchBlt"};
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        LazyContext target(kWhite);
        LazyContext source(kBlack);
        op.draw(target.dc, source.dc);
        // One readying has to serve the whole operation, even for the SetPixel entry with its 1600
        // calls.
        EXPECT_EQ(target.readied, 1);
        EXPECT_EQ(target.canvas.Count(LazyContext::kStale), 0);
        // Readying paints everything white, so fewer than 1600 white pixels shows that the drawing
        // came after it and was not wiped out.
        EXPECT_LT(target.canvas.Count(kWhite), 40 * 40);
        EXPECT_EQ(source.readied, readsSource.count(op.name) ? 1 : 0);
    }
    for (const Operation& question : kQuestions) {
        SCOPED_TRACE(question.name);
        LazyContext target(kWhite);
        question.draw(target.dc, nullptr);
        EXPECT_EQ(target.readied, 0);
        // All 1600 pixels must still be stale, which rules out drawing as well as readying.
        EXPECT_EQ(target.canvas.Count(LazyContext::kStale), 40 * 40);
    }
    LazyContext read(kBlack);
    // Reading counts as needing the pixels: the answer is the readied black and not the stale
    // colour, and the second read does not ready again.
    EXPECT_EQ(GetPixel(read.dc, 3, 3), kBlack);
    EXPECT_EQ(GetPixel(read.dc, 4, 4), kBlack);
    EXPECT_EQ(read.readied, 1);
}

// A rectangle far larger than the target (a window two billion pixels high, read back from
// damaged settings) costs what its visible part costs: a pattern brush, a mix mode that reads
// the target and the dotted focus frame walk only the rows and columns inside the clip.
TEST(ClippingTest, AHugeRectangleIsClippedBeforeItIsWalked) {
    const WORD pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, pattern);
    HBRUSH patterned = CreatePatternBrush(bits);
    // Both corners fit a 32-bit LONG, but the width of 4000000000 does not, as the largest LONG is
    // 2147483647. The rectangle has to be cut to the clip before sizes are computed from it.
    const RECT huge{-2000000000, -2000000000, 2000000000, 2000000000};
    const Operation operations[] = {
        {"FillRect with a pattern", [&](HDC dc, HDC) { FillRect(dc, &huge, patterned); }},
        {"InvertRect", [&](HDC dc, HDC) { InvertRect(dc, &huge); }},
        {"DrawFocusRect", [&](HDC dc, HDC) { DrawFocusRect(dc, &huge); }},
        {"DrawFocusRect two billion high",
         [](HDC dc, HDC) {
             const RECT tall{0, 0, 100, 2000000000};
             DrawFocusRect(dc, &tall);
         }},
    };
    for (const Operation& op : operations) {
        Canvas canvas(40, 40);
        const auto start = std::chrono::steady_clock::now();
        op.draw(canvas.dc(), nullptr);
        // The limit is generous for 40 × 40 pixels, yet far too short for walking billions of
        // rows.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
            << op.name;
    }
    // What lies inside is drawn as for a rectangle of the canvas's own size.
    Canvas huged(40, 40);
    Canvas fitted(40, 40);
    // -2000000000 is a multiple of the pattern's 8 pixels, so both rectangles meet the pattern in
    // the same phase and the pictures can be compared word for word.
    FillRect(huged.dc(), &huge, patterned);
    const RECT own{0, 0, 40, 40};
    FillRect(fitted.dc(), &own, patterned);
    EXPECT_EQ(huged.Snapshot(), fitted.Snapshot());
    Canvas framed(40, 40);
    const RECT tall{0, 0, 100, 2000000000};
    // The frame's right side at 100 and its bottom lie off the canvas, so the top and left edges
    // are what can show. The frame is dotted, and the pixels probed below all have an even x + y,
    // which are the ones that change.
    DrawFocusRect(framed.dc(), &tall);
    EXPECT_NE(framed.At(0, 0), RGB(255, 255, 255)) << "the frame's corner";
    EXPECT_NE(framed.At(2, 0), RGB(255, 255, 255)) << "its top edge";
    EXPECT_NE(framed.At(0, 38), RGB(255, 255, 255)) << "its left edge";
    EXPECT_EQ(framed.At(20, 20), RGB(255, 255, 255)) << "its inside";
    DeleteObject(patterned);
    DeleteObject(bits);
}
