/*
 * Drives a tab control through window messages, clicks and keys, and checks its selection, the
 * notices it sends and its geometry. Each test builds its own control through the fixture, which
 * drops the notices of the set-up so that only those of the test count. Tabs are clicked at points
 * read back from the control, not at fixed coordinates.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

class TabControlTest : public ControlTest {
protected:
    HWND MakeTabs() {
        const HWND tabs = Make(WC_TABCONTROLW, L"", WS_TABSTOP, CRect(10, 10, 410, 310), 800);
        for (const wchar_t* text : {L"General", L"Resources", L"Notes"}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPWSTR>(text);
            // An index past the end appends, so the tabs keep the order of the list: General is 0,
            // Resources 1, Notes 2.
            SendMessageW(tabs, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
        }
        ClearNotices();
        return tabs;
    }
    POINT TabPoint(HWND tabs, int index) const {
        RECT rect{};
        SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rect));
        return CRect(rect).CenterPoint();
    }
};

TEST_F(TabControlTest, ClickingATabAsksThenTells) {
    const HWND tabs = MakeTabs();
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0) << "the first tab is selected";
    Click(tabs, TabPoint(tabs, 1));
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(NotifyCodes(800), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));

    bool refuse = true;
    // The handler holds refuse by reference, so clearing it later changes the answer without a new
    // handler. A nonzero answer to TCN_SELCHANGING stops the change.
    OnHost([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGING)
            return refuse ? 1 : 0;
        return std::nullopt;
    });
    Click(tabs, TabPoint(tabs, 2));
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1) << "refused";
    refuse = false;
    Key(VK_RIGHT);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2);
    // From tab 2 the two left arrows go through 1 to 0.
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);

    ClearNotices();
    // TCM_SETCURSEL returns the index selected before, here 0.
    EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 2, 0), 0);
    EXPECT_TRUE(NotifyCodes(800).empty()) << "a selection by message is quiet";
}

TEST_F(TabControlTest, TheDisplayAreaLiesInsideTheFrameUnderTheTabs) {
    const HWND tabs = MakeTabs();
    RECT area{0, 0, 400, 300};
    // FALSE turns a window rectangle into its display area and TRUE goes back, so the round trip
    // must end at 400 by 300 again.
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    EXPECT_GT(area.top, tab.bottom);
    EXPECT_GT(area.left, 0);
    EXPECT_LT(area.right, 400);
    SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(CRect(area), CRect(0, 0, 400, 300));

    RECT second{};
    SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(second.left, tab.right) << "tabs sit side by side";
    TCHITTESTINFO hit{};
    hit.pt = TabPoint(tabs, 2);
    EXPECT_EQ(SendMessageW(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    hit.pt = POINT{200, 200};
    EXPECT_EQ(SendMessageW(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_TRUE(SendMessageW(tabs, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), -1) << "the selected tab went";
}

} // namespace
} // namespace platform::controls::testing
