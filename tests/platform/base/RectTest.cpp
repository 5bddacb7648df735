/*
 * Checks rectangle and point arithmetic against worked results. The intersection, union and
 * subtraction tests run through tables of two inputs with the expected rectangle and return value,
 * while the last test carries one rectangle through a chain of calls, so its expected numbers
 * depend on the order of the steps.
 */
#include "platform/base/Rect.h"

#include <gtest/gtest.h>

namespace {

// A FALSE answer goes with an empty result, which need not be all zeros, as the covered case of
// the subtraction shows.
struct RectCase {
    CRect a;
    CRect b;
    CRect result;
    BOOL answer;
};

} // namespace

TEST(Rect, IntersectionIsEmptyWithoutOverlap) {
    const RectCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, TRUE},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE}, // touching edges
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}, TRUE},
        {{0, 0, 10, 10}, {5, 5, 5, 8}, {0, 0, 0, 0}, FALSE}, // empty source
    };
    for (const RectCase& c : cases) {
        // Starts out non-zero, so the FALSE cases prove that the result is overwritten with zeros
        // and not left as it was.
        CRect result(-1, -1, -1, -1);
        EXPECT_EQ(result.IntersectRect(&c.a, &c.b), c.answer);
        EXPECT_EQ(result, c.result);
    }
}

TEST(Rect, UnionIgnoresEmptyRectangles) {
    const RectCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {0, 0, 15, 15}, TRUE},
        {{0, 0, 0, 10}, {5, 5, 15, 15}, {5, 5, 15, 15}, TRUE},
        {{0, 0, 0, 0}, {3, 3, 3, 9}, {0, 0, 0, 0}, FALSE},
    };
    for (const RectCase& c : cases) {
        CRect result;
        EXPECT_EQ(result.UnionRect(&c.a, &c.b), c.answer);
        EXPECT_EQ(result, c.result);
    }
}

TEST(Rect, SubtractionOnlyCutsWholeSides) {
    // A cut needs b to span a's full width or height and to reach an edge. The covered case is cut
    // like a top band: the top moves down to a's own bottom, 10, which leaves no height.
    const RectCase cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 4}, {0, 4, 10, 10}, TRUE},      // top band
        {{0, 0, 10, 10}, {-5, 6, 15, 20}, {0, 0, 10, 6}, TRUE},     // bottom band
        {{0, 0, 10, 10}, {0, -1, 3, 11}, {3, 0, 10, 10}, TRUE},     // left band
        {{0, 0, 10, 10}, {8, 0, 10, 10}, {0, 0, 8, 10}, TRUE},      // right band
        {{0, 0, 10, 10}, {0, 4, 10, 6}, {0, 0, 10, 10}, TRUE},      // middle: no rectangle
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE},       // hole
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 10, 10}, TRUE},   // apart
        {{0, 0, 10, 10}, {-1, -1, 11, 11}, {0, 10, 10, 10}, FALSE}, // covered
    };
    for (const RectCase& c : cases) {
        CRect result;
        EXPECT_EQ(result.SubtractRect(&c.a, &c.b), c.answer);
        EXPECT_EQ(result, c.result);
    }
}

TEST(Rect, HelpersMoveGrowAndMeasure) {
    CRect rect(10, 20, 30, 60);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 40));
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 20))); // right edge is outside
    // Each side moves inwards by its own amount: 10+1, 20+2, 30-3, 60-4.
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(11, 22, 27, 56));
    rect.InflateRect(1, 1);
    EXPECT_EQ(rect, CRect(10, 21, 28, 57));
    // Moving by the negated corner brings it to the origin; the size stays 18 by 36, hence 5+18
    // and 5+36 below.
    rect.OffsetRect(CPoint(-10, -21));
    EXPECT_EQ(rect.TopLeft(), CPoint(0, 0));
    rect.MoveToXY(5, 5);
    EXPECT_EQ(rect, CRect(5, 5, 23, 41));
    CRect reversed(10, 10, 0, 0);
    EXPECT_TRUE(reversed.IsRectEmpty());
    reversed.NormalizeRect();
    EXPECT_EQ(reversed, CRect(0, 0, 10, 10));
    EXPECT_EQ(CPoint(7, 9) - CPoint(2, 3), CSize(5, 6));
    EXPECT_EQ(CRect(0, 0, 4, 4) + CPoint(1, 1), CRect(1, 1, 5, 5));
    EXPECT_EQ(CRect(0, 0, 4, 4) & CRect(2, 2, 8, 8), CRect(2, 2, 4, 4));
    // A point packed into a message parameter keeps its sign.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(0xFFFE0005)), CPoint(5, -2));
}
