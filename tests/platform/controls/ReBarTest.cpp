/*
 * Checks how a rebar lays out child windows in bands, and how band records are read, changed and
 * refused. ChildBand fills the record a test inserts, and ChildRect gives the place where a child
 * ended up in rebar coordinates, so the layout can be compared with plain numbers. Bands are
 * addressed by index, so the order of insertions, moves and deletions matters.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

using ReBarTest = ControlTest;

// Only fields named in fMask count, so a field added here needs its flag as well. The header width
// of 10 is what sets a child 10 pixels in from the left edge of its band.
REBARBANDINFOW ChildBand(HWND child, UINT style, UINT cx, UINT height) {
    REBARBANDINFOW info{};
    info.cbSize = REBARBANDINFOW_V6_SIZE;
    info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_HEADERSIZE;
    info.fStyle = style;
    info.hwndChild = child;
    info.cxMinChild = 40;
    info.cyMinChild = height;
    info.cx = cx;
    info.cxHeader = 10;
    return info;
}

CRect ChildRect(HWND rebar, HWND child) {
    CRect rect;
    GetWindowRect(child, &rect);
    // Maps the rectangle as two points, its corners, from the screen (the null window) to the
    // rebar.
    MapWindowPoints(nullptr, rebar, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST_F(ReBarTest, BandsLieInRowsAndTheLastOfARowTakesTheRest) {
    const HWND rebar = Make(REBARCLASSNAMEW, L"", 0, CRect(0, 0, 400, 30), 1);
    const HWND a = Make(WC_STATICW, L"A", 0, CRect(0, 0, 10, 10), 11);
    const HWND b = Make(WC_STATICW, L"B", 0, CRect(0, 0, 10, 10), 12);
    const HWND c = Make(WC_STATICW, L"C", 0, CRect(0, 0, 10, 10), 13);
    REBARBANDINFOW band = ChildBand(a, 0, 150, 20);
    // An index of -1 appends, which gives A, B and C the indexes 0, 1 and 2 used below.
    ASSERT_TRUE(SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(&band)));
    band = ChildBand(b, 0, 100, 24);
    ASSERT_TRUE(SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(&band)));
    band = ChildBand(c, RBBS_BREAK, 100, 16);
    ASSERT_TRUE(SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(&band)));

    EXPECT_EQ(GetParent(a), rebar);
    EXPECT_EQ(SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(rebar, RB_GETROWCOUNT, 0, 0), 2);
    // Rows as tall as their tallest child and a border of 2 above and below.
    EXPECT_EQ(SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0), 28 + 20);
    EXPECT_EQ(ChildRect(rebar, a).left, 10);
    // A's band is 150 wide, so B's band begins at 150 and its child follows the header at 160.
    EXPECT_EQ(ChildRect(rebar, b).left, 160);
    // The first row is 24 + 4 = 28 high, and the border above C adds 2.
    EXPECT_EQ(ChildRect(rebar, c).TopLeft(), CPoint(10, 30));
    CRect second;
    ASSERT_TRUE(SendMessageW(rebar, RB_GETRECT, 1, reinterpret_cast<LPARAM>(&second)));
    // B asked for a width of 100 but ends its row, so it stretches to the right edge at 400.
    EXPECT_EQ(second, CRect(150, 0, 400, 28));

    // Moved to the front, C starts the first row; its break no longer parts anything.
    ASSERT_TRUE(SendMessageW(rebar, RB_MOVEBAND, 2, 0));
    // The only row is still 28 high, and C, 16 high, is centred in it: (28 - 16) / 2 = 6.
    EXPECT_EQ(ChildRect(rebar, c).TopLeft(), CPoint(10, 6));
    EXPECT_EQ(SendMessageW(rebar, RB_GETROWCOUNT, 0, 0), 1);
}

TEST_F(ReBarTest, BandInfoIsReadAndChangedByMaskAndOtherRecordSizesAreRefused) {
    const HWND rebar = Make(REBARCLASSNAMEW, L"", 0, CRect(0, 0, 400, 30), 1);
    const HWND a = Make(WC_STATICW, L"A", 0, CRect(0, 0, 10, 10), 11);
    REBARBANDINFOW band = ChildBand(a, RBBS_GRIPPERALWAYS, 150, 20);
    band.fMask |= RBBIM_ID;
    band.wID = 7;
    ASSERT_TRUE(SendMessageW(rebar, RB_INSERTBANDW, 0, reinterpret_cast<LPARAM>(&band)));

    REBARBANDINFOW change{};
    change.cbSize = REBARBANDINFOW_V6_SIZE;
    change.fMask = RBBIM_SIZE;
    change.cx = 90;
    change.fStyle = RBBS_HIDDEN; // not in the mask: kept
    ASSERT_TRUE(SendMessageW(rebar, RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&change)));

    REBARBANDINFOW read{};
    read.cbSize = REBARBANDINFOW_V6_SIZE;
    read.fMask = 0xB71;
    ASSERT_TRUE(SendMessageW(rebar, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&read)));
    EXPECT_EQ(read.fStyle, RBBS_GRIPPERALWAYS);
    EXPECT_EQ(read.cx, 90u);
    EXPECT_EQ(read.hwndChild, a);
    EXPECT_EQ(read.wID, 7u);
    EXPECT_EQ(read.cyMinChild, 20u);
    EXPECT_EQ(read.cxHeader, 10u);
    EXPECT_EQ(SendMessageW(rebar, RB_IDTOINDEX, 7, 0), 0);

    read.cbSize = 64;
    EXPECT_FALSE(SendMessageW(rebar, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&read)));
    // Only band 0 exists, so index 1 is refused although this record has the accepted size.
    EXPECT_FALSE(SendMessageW(rebar, RB_SETBANDINFOW, 1, reinterpret_cast<LPARAM>(&change)));
    EXPECT_FALSE(SendMessageW(rebar, RB_MOVEBAND, 0, 1));
    EXPECT_TRUE(SendMessageW(rebar, RB_DELETEBAND, 0, 0));
    EXPECT_EQ(SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(rebar, RB_GETBARHEIGHT, 0, 0), 0);
}

} // namespace
} // namespace platform::controls::testing
