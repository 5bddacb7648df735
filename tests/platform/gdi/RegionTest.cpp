/*
 * Tests regions as sets of pixels, first through the HRGN functions and then through the Region
 * class. Regions are built from rectangles, ellipses and polygons, combined or moved, and then
 * questioned by point, by bounding box or by their list of rectangles. Two rules run through the
 * checks: right and bottom edges lie outside, and equal sets have equal regions however they were
 * made. The last test compares Region::Combine with a set worked out pixel by pixel.
 */
#include "Canvas.h"

#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Owns one region handle and deletes it at the end of the scope, also when an ASSERT leaves the
// test early. Copying is off because two owners would delete the same handle twice.
struct RegionScope {
    explicit RegionScope(HRGN region) : handle(region) {}
    ~RegionScope() { DeleteObject(handle); }
    RegionScope(const RegionScope&) = delete;
    RegionScope& operator=(const RegionScope&) = delete;
    HRGN handle;
};

// Which of the probe points lie in the region, as a string of 0 and 1.
std::string Membership(HRGN region) {
    // The order of the probes is the order of the digits, so the expected strings in the test
    // below depend on it. For the overlap of the two squares only (15,15) is inside, which gives
    // "010000".
    static const POINT probes[] = {{5, 5}, {15, 15}, {25, 25}, {12, 5}, {5, 12}, {25, 12}};
    std::string out;
    for (const POINT& p : probes)
        out += PtInRegion(region, p.x, p.y) ? '1' : '0';
    return out;
}

} // namespace

TEST(RegionTest, CombineModesFollowSetLogic) {
    // a = [0,20)², b = [10,30)²; probes: a only, both, b only, a only, a only, b only.
    struct Case {
        int mode;
        int complexity;
        const char* members;
        RECT box;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, "010000", {10, 10, 20, 20}},
        {RGN_OR, COMPLEXREGION, "111111", {0, 0, 30, 30}},
        {RGN_XOR, COMPLEXREGION, "101111", {0, 0, 30, 30}},
        {RGN_DIFF, COMPLEXREGION, "100110", {0, 0, 20, 20}},
        {RGN_COPY, SIMPLEREGION, "110110", {0, 0, 20, 20}},
    };
    // New regions for each mode, so no result depends on the one before.
    for (const Case& c : cases) {
        RegionScope a(CreateRectRgn(0, 0, 20, 20));
        RegionScope b(CreateRectRgn(10, 10, 30, 30));
        // CombineRgn replaces the content of an existing region and does not create one, so an
        // empty region must be there first.
        RegionScope out(CreateRectRgn(0, 0, 0, 0));
        // The return value tells the shape of the result: an overlap is a single rectangle, while
        // a union of two shifted squares needs several.
        EXPECT_EQ(CombineRgn(out.handle, a.handle, b.handle, c.mode), c.complexity) << c.mode;
        EXPECT_EQ(Membership(out.handle), c.members) << c.mode;
        RECT box{};
        GetRgnBox(out.handle, &box);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
    }
}

// The halves meet at x = 10 without overlapping, and their union must become one rectangle again,
// not two side by side.
TEST(RegionTest, EqualSetsHaveEqualRegionsWhateverTheirHistory) {
    RegionScope whole(CreateRectRgn(0, 0, 20, 10));
    RegionScope left(CreateRectRgn(0, 0, 10, 10));
    RegionScope right(CreateRectRgn(10, 0, 20, 10));
    RegionScope joined(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(joined.handle, left.handle, right.handle, RGN_OR);
    EXPECT_TRUE(EqualRgn(joined.handle, whole.handle));
    // With no buffer the call returns the bytes needed. A header and a single RECT prove that the
    // halves were merged.
    EXPECT_EQ(GetRegionData(joined.handle, 0, nullptr), sizeof(RGNDATAHEADER) + sizeof(RECT));
    RegionScope empty(CreateRectRgn(0, 0, 0, 0));
    // A region minus itself is empty, and must equal a region that was created empty.
    EXPECT_EQ(CombineRgn(joined.handle, whole.handle, whole.handle, RGN_DIFF), NULLREGION);
    EXPECT_TRUE(EqualRgn(joined.handle, empty.handle));
}

TEST(RegionTest, QueriesOffsetsAndRectangleLists) {
    RegionScope a(CreateRectRgn(0, 0, 10, 10));
    RegionScope b(CreateRectRgn(20, 0, 30, 10));
    RegionScope both(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(both.handle, a.handle, b.handle, RGN_OR);
    RECT gap{11, 0, 19, 10};
    // Covers pixel (9,9) of the first square and (20,9) of the second, while the gap rectangle
    // lies wholly between them.
    RECT touch{9, 9, 21, 12};
    EXPECT_FALSE(RectInRegion(both.handle, &gap));
    EXPECT_TRUE(RectInRegion(both.handle, &touch));
    EXPECT_FALSE(PtInRegion(both.handle, 10, 5)); // right edges are outside
    // Moving keeps the shape, so the result is still two rectangles, now starting at x = 5 and x =
    // 25, with y from -5 to 5.
    EXPECT_EQ(OffsetRgn(both.handle, 5, -5), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(both.handle, 5, -5));
    EXPECT_FALSE(PtInRegion(both.handle, 4, 0));
    // The usual two calls: the first asks for the size, the second fills a buffer of exactly that
    // size.
    std::vector<char> buffer(GetRegionData(both.handle, 0, nullptr));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    ASSERT_EQ(GetRegionData(both.handle, static_cast<DWORD>(buffer.size()), data), buffer.size());
    EXPECT_EQ(data->rdh.nCount, 2u);
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    // Rectangles in one band are listed from left to right, so the second is the moved right
    // square: 20 + 5 = 25. The bounds end at 30 + 5 = 35.
    EXPECT_EQ(rects[1].left, 25);
    EXPECT_EQ(data->rdh.rcBound.right, 35);
    // Eight bytes cannot hold even the header, so the call must return 0.
    EXPECT_EQ(GetRegionData(both.handle, 8, data), 0u);
}

TEST(RegionTest, EllipticAndPolygonRegionsCoverTheirShapes) {
    RegionScope ellipse(CreateEllipticRgn(0, 0, 20, 10));
    RECT box{};
    GetRgnBox(ellipse.handle, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_TRUE(PtInRegion(ellipse.handle, 10, 5));
    // The corner lies in the bounding box but not on the curve's inside, which tells an ellipse
    // from its rectangle.
    EXPECT_FALSE(PtInRegion(ellipse.handle, 0, 0));
    POINT hexagon[] = {{10, 0}, {20, 5}, {20, 15}, {10, 20}, {0, 15}, {0, 5}};
    RegionScope polygon(CreatePolygonRgn(hexagon, 6, ALTERNATE));
    EXPECT_TRUE(PtInRegion(polygon.handle, 10, 10));
    // The edge from (0,5) to (10,0) passes y = 4.5 at x = 1, so (1,1) is in the corner it cuts
    // off.
    EXPECT_FALSE(PtInRegion(polygon.handle, 1, 1));
    // One point encloses nothing, so no region is created and there is nothing to delete.
    EXPECT_EQ(CreatePolygonRgn(hexagon, 1, ALTERNATE), nullptr);
}

TEST(RegionTest, StaleHandlesAreRefused) {
    HRGN region = CreateRectRgn(0, 0, 5, 5);
    EXPECT_TRUE(DeleteObject(region));
    // The first call has ended the handle's life; the second must report failure and not touch
    // another object.
    EXPECT_FALSE(DeleteObject(region));
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), ERROR);
    EXPECT_FALSE(PtInRegion(region, 1, 1));
    HRGN next = CreateRectRgn(0, 0, 5, 5);
    EXPECT_NE(next, region); // handles are never given out twice
    DeleteObject(next);
}

// Every operation on every pair of a few shapes (nothing, rectangles inside, around, across
// and apart from each other, an L, rectangles inside both its bands and across its notch)
// equals the set taken pixel by pixel, in the one form a set has, whichever way the answer
// was reached.
TEST(RegionTest, CombineEqualsThePixelSetForEveryPairOfShapes) {
    using platform::gdi::Region;
    const Region square(RECT{5, 5, 15, 15});
    // All shapes fit into 0..40 both ways, so the 40 × 40 scan below sees each of them whole. The
    // L is ten pixels wide in rows 5 to 14 and twenty in rows 15 to 19.
    const std::vector<Region> shapes = {
        Region(),
        square,
        Region(RECT{0, 0, 40, 40}),
        Region(RECT{30, 30, 38, 38}),
        Region(RECT{7, 7, 9, 9}),
        Region(RECT{10, 10, 20, 20}),
        Region::Combine(square, Region(RECT{5, 15, 25, 20}), Region::Op::Or),
        Region(RECT{6, 10, 14, 18}),
        Region(RECT{5, 12, 20, 18}),
    };
    const Region::Op ops[] = {Region::Op::And, Region::Op::Or, Region::Op::Xor, Region::Op::Diff};
    // Runs over ordered pairs, including a shape with itself, because Diff depends on the order of
    // its operands.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = 0; j < shapes.size(); ++j) {
            for (Region::Op op : ops) {
                const Region& a = shapes[i];
                const Region& b = shapes[j];
                // One list per row of spans from a first x up to, but not including, an end x.
                std::vector<std::vector<std::pair<int, int>>> rows(40);
                for (int y = 0; y < 40; ++y) {
                    for (int x = 0; x < 40; ++x) {
                        const bool inA = a.Contains(x, y);
                        const bool inB = b.Contains(x, y);
                        const bool in = op == Region::Op::And   ? inA && inB
                                        : op == Region::Op::Or  ? inA || inB
                                        : op == Region::Op::Xor ? inA != inB
                                                                : inA && !inB;
                        if (!in)
                            continue;
                        // The pixel continues the last span if that span ends exactly at x;
                        // otherwise a new one begins. Pixels 5 to 14 therefore become the single
                        // pair (5,15), and touching spans never occur.
                        if (!rows[y].empty() && rows[y].back().second == x)
                            ++rows[y].back().second;
                        else
                            rows[y].emplace_back(x, x + 1);
                    }
                }
                // Compares the stored regions and not just their pixels, so Combine must also
                // reach the same division into rectangles as FromRows.
                EXPECT_TRUE(Region::Combine(a, b, op) == Region::FromRows(0, rows))
                    << "shapes " << i << " and " << j << ", operation " << static_cast<int>(op);
            }
        }
    }
}
