/*
 * Checks a header control by itself: the space it claims through HDM_LAYOUT and the notices it
 * sends while a divider is dragged. The tests build the same header with two items, 100 and 60
 * pixels wide, so the dividers lie at x = 100 and x = 160. The drag test answers the notices as
 * the parent and compares both their order and the resulting width.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

class HeaderTest : public ControlTest {
protected:
    HWND MakeHeader() {
        const HWND header = Make(WC_HEADERW, L"", HDS_BUTTONS, CRect(10, 10, 410, 30), 600);
        for (const auto& [text, width] : {std::pair{L"One", 100}, std::pair{L"Two", 60}}) {
            HDITEMW item{};
            item.mask = HDI_TEXT | HDI_WIDTH;
            item.pszText = const_cast<LPWSTR>(text);
            item.cxy = width;
            // Index 9 is past the end, so the items are appended and One stays before Two.
            SendMessageW(header, HDM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
        }
        return header;
    }
    // The structure starts zeroed, so an index the header does not know gives 0.
    int Width(HWND header, int index) const {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
};

TEST_F(HeaderTest, LayoutPlacesTheHeaderAtTheTopAndLeavesTheRest) {
    const HWND header = MakeHeader();
    RECT area{0, 0, 300, 200};
    WINDOWPOS position{};
    // The layout only points at the two structures: the header writes its place into position and
    // moves area.top down by its own height.
    HDLAYOUT layout{&area, &position};
    EXPECT_TRUE(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(position.cx, 300);
    // The height is left open apart from a lower bound, and the next line ties it to area.top.
    EXPECT_GT(position.cy, 10);
    EXPECT_EQ(area.top, position.cy);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2) << "inserted past the end: appended";
    RECT second{};
    SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    // Spans 100 to 100 + 60. The height is still the 20 pixels the window was made with, so
    // HDM_LAYOUT reported a place without resizing the header.
    EXPECT_EQ(CRect(second), CRect(100, 0, 160, 20));
}

TEST_F(HeaderTest, TheParentCanRefuseADividerDrag) {
    const HWND header = MakeHeader();
    std::vector<UINT> codes;
    // Captured by reference, so clearing it later changes the answer without a new handler.
    bool refuse = true;
    OnHost([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_NOTIFY)
            return std::nullopt;
        codes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        // A nonzero answer to HDN_BEGINTRACKW stops the drag before it starts, so no further
        // notice may follow.
        return refuse && codes.back() == HDN_BEGINTRACKW ? 1 : 0;
    });
    harness.Drag(Harness::ScreenPoint(header, {100, 5}), Harness::ScreenPoint(header, {130, 5}));
    harness.Pump();
    EXPECT_EQ(Width(header, 0), 100);
    EXPECT_EQ(codes, std::vector<UINT>{HDN_BEGINTRACKW});
    refuse = false;
    codes.clear();
    // Lets the double-click time pass, so the second press on the divider is a new drag and no
    // double-click.
    harness.Advance(1000);
    harness.Drag(Harness::ScreenPoint(header, {100, 5}), Harness::ScreenPoint(header, {130, 5}), 1);
    harness.Pump();
    EXPECT_EQ(Width(header, 0), 130);
    // The width changes, with its pair of item notices, before HDN_ENDTRACKW closes the drag.
    // Moving 30 pixels to the right takes the first item from 100 to 130.
    EXPECT_EQ(codes, (std::vector<UINT>{HDN_BEGINTRACKW, HDN_TRACKW, HDN_ITEMCHANGINGW,
                                        HDN_ITEMCHANGEDW, HDN_ENDTRACKW}));
}

} // namespace
} // namespace platform::controls::testing
