/*
 * Checks edge drawing, focus frames and system colour brushes by probing single pixels of a
 * Canvas. The edge tests share one rectangle, from (2, 2) to (12, 10), which the two ring helpers
 * have built in; a test using another rectangle cannot use them. Expected edge colours come from
 * GetSysColor and not from constants, so they follow the platform's palette.
 */
#include "Canvas.h"

#include "platform/gdi/DrawHelpers.h"

#include <gtest/gtest.h>

namespace {

// The order top, left, bottom, right matters, because the helpers and the tables below fill this
// by position.
struct Sides {
    COLORREF top, left, bottom, right;
};

// Colours of the outer ring of a 10 × 8 rectangle at (2, 2): the middle of each side.
Sides OuterRing(const Canvas& c) {
    return {c.At(6, 2), c.At(2, 5), c.At(6, 9), c.At(11, 5)};
}
// One pixel further in than OuterRing: the inner ring runs from (3, 3) to (10, 8), as right and
// bottom are excluded.
Sides InnerRing(const Canvas& c) {
    return {c.At(6, 3), c.At(3, 5), c.At(6, 8), c.At(10, 5)};
}

void ExpectSides(const Sides& actual, const Sides& expected) {
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.bottom, expected.bottom);
    EXPECT_EQ(actual.right, expected.right);
}

} // namespace

TEST(EdgesTest, Draw3dRectColoursEachSideAndGivesCornersToBottomRight) {
    Canvas canvas(20, 20);
    platform::Draw3dRect(canvas.dc(), RECT{2, 2, 12, 10}, RGB(255, 0, 0), RGB(0, 0, 255));
    ExpectSides(OuterRing(canvas),
                {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)});
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(11, 2), RGB(0, 0, 255)); // top-right
    EXPECT_EQ(canvas.At(2, 9), RGB(0, 0, 255));  // bottom-left
    EXPECT_EQ(canvas.At(11, 9), RGB(0, 0, 255));
    // The right edge of 12 is excluded, so the last coloured column is 11.
    EXPECT_EQ(canvas.At(12, 5), kWhite);
    EXPECT_EQ(canvas.At(3, 3), kWhite);
}

TEST(EdgesTest, DrawEdgeColoursPerSideForEachEdgeKind) {
    COLORREF light = GetSysColor(COLOR_3DLIGHT), dark = GetSysColor(COLOR_3DDKSHADOW),
             shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    struct Case {
        const char* name;
        UINT edge;
        Sides outer;
        Sides inner;
    } cases[] = {
        {"raised", EDGE_RAISED, {light, light, dark, dark}, {highlight, highlight, shadow, shadow}},
        {"sunken", EDGE_SUNKEN, {shadow, shadow, highlight, highlight}, {dark, dark, light, light}},
        {"etched",
         EDGE_ETCHED,
         {shadow, shadow, highlight, highlight},
         {highlight, highlight, shadow, shadow}},
        {"bump", EDGE_BUMP, {light, light, dark, dark}, {dark, dark, light, light}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20);
        RECT r{2, 2, 12, 10};
        // BF_ADJUST shrinks r by the two rings drawn, so 2 becomes 4 on the left and top, 12
        // becomes 10 and 10 becomes 8.
        DrawEdge(canvas.dc(), &r, c.edge, BF_RECT | BF_ADJUST);
        ExpectSides(OuterRing(canvas), c.outer);
        ExpectSides(InnerRing(canvas), c.inner);
        EXPECT_EQ(r.left, 4);
        EXPECT_EQ(r.top, 4);
        EXPECT_EQ(r.right, 10);
        EXPECT_EQ(r.bottom, 8);
        EXPECT_EQ(canvas.At(6, 5), kWhite); // no middle asked for
    }
}

TEST(EdgesTest, DrawEdgeDrawsOnlyTheAskedSidesAndTheMiddle) {
    Canvas canvas(20, 20);
    RECT r{2, 2, 12, 10};
    // A single outer ring with just its top side asked for. The middle then takes all the rest of
    // the rectangle, including the places where the other sides would have been.
    DrawEdge(canvas.dc(), &r, BDR_SUNKENOUTER, BF_TOP | BF_MIDDLE);
    EXPECT_EQ(canvas.At(6, 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(2, 5), GetSysColor(COLOR_BTNFACE)); // left side not drawn: middle
    EXPECT_EQ(canvas.At(6, 9), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(6, 10), kWhite);
}

TEST(EdgesTest, FocusRectangleTwiceErasesItself) {
    Canvas canvas(20, 20);
    // Neighbouring pixels get different colours, so the second frame has to restore many values
    // and not just one background.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            canvas.Set(x, y, RGB(x * 10, y * 10, 77));
    auto before = canvas.Snapshot();
    RECT r{3, 4, 15, 17};
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_NE(canvas.Snapshot(), before);
    // Row 4 is the frame's top edge. Exactly one of two neighbouring pixels may have changed,
    // which is what makes the frame dotted.
    EXPECT_NE(canvas.Word(4, 4) == before[4 * 20 + 4], canvas.Word(5, 4) == before[4 * 20 + 5]);
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.Snapshot(), before);
}

TEST(EdgesTest, FillRectTakesASystemColourIndexPlusOne) {
    Canvas canvas(4, 4);
    RECT r{0, 0, 4, 4};
    // The handle is really a small number: the colour index plus one, so that index 0 does not
    // become a null brush.
    FillRect(canvas.dc(), &r,
             reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(canvas.At(1, 1), GetSysColor(COLOR_BTNFACE));
    FrameRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.At(0, 3), kBlack);
    EXPECT_EQ(canvas.At(1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST(EdgesTest, SystemColourBrushesSurviveDeleteObject) {
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // The call reports success, yet the brush must stay usable, as it is shared: the same handle
    // is handed out again below.
    EXPECT_TRUE(DeleteObject(face));
    LOGBRUSH log{};
    ASSERT_EQ(GetObjectW(face, sizeof(log), &log), static_cast<int>(sizeof(log)));
    EXPECT_EQ(log.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
}
