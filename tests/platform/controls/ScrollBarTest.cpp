/*
 * Checks scroll bars both as controls of their own and as bars belonging to a window, a list box
 * or an edit. The fixture's host handler collects scroll messages in one shared list, which Codes
 * reduces to their codes, while Info reads a bar's state back. Simulated mouse input goes in, and
 * the tests then compare the notices sent with the position kept. A bar on its own only reports
 * what the user did; moving the position is left to the window that receives the message.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

// One scroll message as the host received it. For a scroll bar control, from holds the bar's
// window handle; the defaulted comparison lets a test check a whole notice at once.
struct ScrollNotice {
    UINT message;
    WORD code;
    int position;
    LPARAM from;
    bool operator==(const ScrollNotice&) const = default;
};

class ScrollBarTest : public ControlTest {
protected:
    ScrollBarTest() {
        OnHost([this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // The position travels in the high word of wParam, so it is read as a signed 16-bit
            // number. The handler only records and gives no answer of its own.
            if (message == WM_VSCROLL || message == WM_HSCROLL)
                scrolls.push_back(ScrollNotice{message, LOWORD(wParam),
                                               static_cast<SHORT>(HIWORD(wParam)), lParam});
            return std::nullopt;
        });
    }
    // The bar is 17 pixels wide and 200 high, and the click points in the tests rely on that: y =
    // 5 hits the up arrow, y = 195 the down arrow.
    HWND MakeBar(DWORD style, int minimum, int maximum, UINT page, int position) {
        const HWND bar = Make(WC_SCROLLBARW, L"", style, CRect(10, 10, 27, 210), 300);
        SCROLLINFO info{sizeof(info), SIF_ALL, minimum, maximum, page, position, 0};
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
        return bar;
    }
    std::vector<WORD> Codes() const {
        std::vector<WORD> codes;
        for (const auto& notice : scrolls)
            codes.push_back(notice.code);
        return codes;
    }
    SCROLLINFO Info(HWND hwnd, int bar) const {
        // The mask has to be set before the call, since it selects which fields GetScrollInfo
        // fills in.
        SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(hwnd, bar, &info);
        return info;
    }
    std::vector<ScrollNotice> scrolls;
};

TEST_F(ScrollBarTest, InfoIsClampedToTheRangeAndPage) {
    const HWND bar = MakeBar(SBS_VERT, 0, 0, 0, 0);
    struct Case {
        UINT mask;
        int minimum;
        int maximum;
        UINT page;
        int position;
        int expectedPosition;
        UINT expectedPage;
    };
    // The highest position is maximum - page + 1 when there is a page, as in 100 - 10 + 1 = 91.
    // The rows run on one bar in order: the last sets only the position, so it still meets the
    // range 0..9 and the page of 10 left by the row before.
    const Case cases[] = {
        {SIF_ALL, 0, 100, 10, 50, 50, 10},
        {SIF_ALL, 0, 100, 10, 95, 91, 10}, // the last page shows at 91
        {SIF_ALL, 0, 100, 0, 100, 100, 0},
        {SIF_ALL, 10, 20, 0, 5, 10, 0},
        {SIF_ALL, 0, 9, 50, 3, 0, 10}, // a page larger than the range
        {SIF_POS, 0, 0, 0, -7, 0, 10},
    };
    for (const Case& c : cases) {
        SCROLLINFO info{sizeof(info), c.mask, c.minimum, c.maximum, c.page, c.position, 0};
        EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), c.expectedPosition);
        const SCROLLINFO now = Info(bar, SB_CTL);
        EXPECT_EQ(now.nPos, c.expectedPosition);
        EXPECT_EQ(now.nPage, c.expectedPage);
    }
    // SetScrollPos answers the previous position. A page of 10 over 0..9 leaves 0 as the only
    // position, so the 4 does not stick.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 4, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "the page covers the range";
    SetScrollRange(bar, SB_CTL, 5, 50, TRUE);
    int minimum = 0;
    int maximum = 0;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &minimum, &maximum));
    EXPECT_EQ(minimum, 5);
    EXPECT_EQ(maximum, 50);
}

TEST_F(ScrollBarTest, ArrowAndTrackClicksTellTheParentButDoNotMoveTheBar) {
    const HWND bar = MakeBar(SBS_VERT, 0, 100, 10, 0);
    Click(bar, {8, 5});
    EXPECT_EQ(Codes(), (std::vector<WORD>{SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(scrolls[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(scrolls[0].from, reinterpret_cast<LPARAM>(bar));
    scrolls.clear();
    // The pauses put more than the default double-click time between the clicks, so each one
    // starts afresh.
    harness.Advance(1000);
    Click(bar, {8, 195});
    harness.Advance(1000);
    // The thumb sits at the top for position 0, so y = 150 falls on the track below it and asks
    // for a page down.
    Click(bar, {8, 150});
    EXPECT_EQ(Codes(), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsAfterADelay) {
    const HWND bar = MakeBar(SBS_VERT, 0, 100, 10, 50);
    harness.MoveTo(bar, {8, 195});
    harness.Press();
    harness.Pump();
    // The first notice comes with the press itself, without waiting for the delay.
    EXPECT_EQ(Codes(), std::vector<WORD>{SB_LINEDOWN});
    harness.Advance(300);
    EXPECT_EQ(Codes().size(), 1u) << "no repeat before the first delay";
    harness.Advance(200); // at 350 ms, then every 50 ms: 400, 450, 500
    EXPECT_EQ(Codes().size(), 5u);
    // Off the arrow the repeat pauses.
    harness.MoveTo(bar, {8, 100});
    harness.Advance(200);
    EXPECT_EQ(Codes().size(), 5u);
    harness.Release();
    harness.Pump();
    EXPECT_EQ(Codes().back(), SB_ENDSCROLL);
    harness.Advance(500);
    // The sixth code is the SB_ENDSCROLL sent on release.
    EXPECT_EQ(Codes().size(), 6u) << "nothing after the release";
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWhereItWasLetGo) {
    const HWND bar = MakeBar(SBS_VERT, 0, 100, 10, 0);
    // The thumb starts at the top of the track, under the up arrow.
    harness.MoveTo(bar, {8, 25});
    harness.Press();
    harness.Pump();
    // Grabbing the thumb sends nothing by itself; notices start once it moves.
    EXPECT_TRUE(scrolls.empty());
    // The arrows leave a track of about 166 pixels and the thumb takes about 16, so it can travel
    // about 150. Moving by 75 is half of that, or about 45 of the 91 positions, well inside the
    // bounds checked below.
    harness.MoveTo(bar, {8, 100});
    harness.Pump();
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.back().code, SB_THUMBTRACK);
    const int tracked = scrolls.back().position;
    EXPECT_GT(tracked, 30);
    EXPECT_LT(tracked, 60);
    EXPECT_EQ(Info(bar, SB_CTL).nTrackPos, tracked);
    EXPECT_EQ(Info(bar, SB_CTL).nPos, 0) << "the position waits for the parent";
    harness.Release();
    harness.Pump();
    // At least one track notice, then the final position and the end notice, which also makes the
    // index size() - 2 valid.
    ASSERT_GE(scrolls.size(), 3u);
    EXPECT_EQ(scrolls[scrolls.size() - 2],
              (ScrollNotice{WM_VSCROLL, SB_THUMBPOSITION, tracked, reinterpret_cast<LPARAM>(bar)}));
    EXPECT_EQ(scrolls.back().code, SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, HorizontalBarsSendHorizontalMessages) {
    const HWND bar = Make(WC_SCROLLBARW, L"", SBS_HORZ, CRect(10, 10, 210, 27), 301);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    Click(bar, {195, 8});
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls[0].message, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(scrolls[0].code, SB_LINERIGHT);
}

TEST_F(ScrollBarTest, WindowBarsTakeTheirBandAndStartWithARangeToAHundred) {
    TestWindowClass panes{L"Pane", harness.Log()};
    const HWND pane =
        panes.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 210, 160), host, 7);
    // The pane is 200 pixels wide, and the bar takes its width out of the client area.
    EXPECT_EQ(harness.ClientRect(pane).Width(), 200 - GetSystemMetrics(SM_CXVSCROLL));
    SCROLLINFO info = Info(pane, SB_VERT);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100);
    EXPECT_FALSE(GetScrollInfo(pane, SB_HORZ, &info)) << "no horizontal bar";
    // Starting from -1 shows that the failing call still writes zeros to both limits.
    int minimum = -1;
    int maximum = -1;
    EXPECT_FALSE(GetScrollRange(pane, SB_HORZ, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);

    // An empty range hides the bar; a range shows it again.
    SetScrollRange(pane, SB_VERT, 0, 0, TRUE);
    // Hiding the bar clears the style bit and gives its band back to the client area.
    EXPECT_FALSE(GetWindowLongW(pane, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(harness.ClientRect(pane).Width(), 200);
    SCROLLINFO range{sizeof(range), SIF_RANGE | SIF_PAGE, 0, 499, 150, 0, 0};
    SetScrollInfo(pane, SB_VERT, &range, TRUE);
    EXPECT_TRUE(GetWindowLongW(pane, GWL_STYLE) & WS_VSCROLL);
    // A page that covers the range hides it, unless asked to keep it disabled.
    range.nPage = 500;
    // 0..499 holds 500 positions, so a page of 500 leaves nothing to scroll.
    SetScrollInfo(pane, SB_VERT, &range, TRUE);
    EXPECT_FALSE(GetWindowLongW(pane, GWL_STYLE) & WS_VSCROLL);
    range.fMask |= SIF_DISABLENOSCROLL;
    // The pane was created without a horizontal bar; setting its information with this flag adds
    // one, although the page covers the range.
    SetScrollInfo(pane, SB_HORZ, &range, TRUE);
    EXPECT_TRUE(GetWindowLongW(pane, GWL_STYLE) & WS_HSCROLL);
    ShowScrollBar(pane, SB_HORZ, FALSE);
    EXPECT_FALSE(GetWindowLongW(pane, GWL_STYLE) & WS_HSCROLL);
}

TEST_F(ScrollBarTest, PressingAWindowBarTellsTheWindowItself) {
    TestWindowClass panes{L"Pane", harness.Log()};
    std::vector<std::pair<WORD, LPARAM>> seen;
    panes.SetHandler(
        [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // A window's own bar has no handle to send, so lParam is expected to be 0 here.
            if (message == WM_VSCROLL)
                seen.emplace_back(LOWORD(wParam), lParam);
            return std::nullopt;
        });
    const HWND pane =
        panes.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 210, 160), host, 7);
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 99, 10, 0, 0};
    SetScrollInfo(pane, SB_VERT, &info, TRUE);
    // The bar lies outside the client area, so the mouse points are worked out from the window's
    // screen rectangle.
    const CRect window = harness.ScreenRect(pane);
    const int x = window.right - 8;
    harness.Click(POINT{x, window.bottom - 5});
    harness.Pump();
    EXPECT_EQ(seen, (std::vector<std::pair<WORD, LPARAM>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));

    seen.clear();
    harness.Advance(1000);
    // The handler never set a position, so after the first click the thumb is still just under the
    // up arrow, where this drag picks it up.
    harness.Drag(POINT{x, window.top + 20}, POINT{x, window.top + 80});
    harness.Pump();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().first, SB_THUMBTRACK);
    EXPECT_EQ(seen[seen.size() - 2].first, SB_THUMBPOSITION);
    EXPECT_EQ(seen.back().first, SB_ENDSCROLL);
    // The drag must let go of the mouse capture, or later input would keep going to the pane.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, AListBoxShowsItsBarOnlyWhenItemsAreHidden) {
    const HWND list = Make(WC_LISTBOXW, L"", LBS_NOTIFY | WS_VSCROLL, CRect(10, 10, 160, 80), 9);
    // WS_VSCROLL was passed at creation, but the empty list has cleared it.
    EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    for (int i = 0; i < 20; ++i)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    const SCROLLINFO info = Info(list, SB_VERT);
    // Positions count items from 0, so 20 items end at 19.
    EXPECT_EQ(info.nMax, 19);
    EXPECT_GT(info.nPage, 2u);

    // The bar's down arrow scrolls the list by one item.
    const CRect window = harness.ScreenRect(list);
    harness.Click(POINT{window.right - 8, window.bottom - 5});
    harness.Pump();
    // Unlike a bar on its own, the list answers the notice itself, moving both its first visible
    // item and the bar.
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ScrollBarTest, AMultiLineEditKeepsItsBarAndScrollsByLines) {
    const HWND edit =
        Make(WC_EDITW, L"", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, CRect(10, 10, 210, 60), 11);
    EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & WS_VSCROLL) << "shown while there is nothing";
    SetWindowTextW(edit, L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    // The unit is a line: eight lines give positions 0 to 7.
    EXPECT_EQ(Info(edit, SB_VERT).nMax, 7);
    // Sent straight to the edit, as its own bar would send it, so no mouse input is needed.
    SendMessageW(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageW(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 2);
    SendMessageW(edit, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(ScrollBarTest, BarsAreDrawnInTheClassicLook) {
    const HWND bar = MakeBar(SBS_VERT, 0, 100, 10, 0);
    const auto picture = Render(bar);
    // The up arrow is a raised button with a black glyph; the thumb a raised block.
    EXPECT_EQ(picture->Pixel(3, 3), GetSysColor(COLOR_BTNFACE));
    // Counting pixels in the arrow's 17 by 17 square avoids tying the test to the exact shape of
    // the glyph.
    EXPECT_GT(picture->Count(CRect(0, 0, 17, 17), GetSysColor(COLOR_BTNTEXT)), 4);
    EXPECT_EQ(picture->Pixel(1, 20), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the thumb's edge";
    // The track is a checker of highlight and face.
    EXPECT_GT(picture->Count(CRect(2, 120, 14, 170), GetSysColor(COLOR_BTNHIGHLIGHT)), 200);
}

} // namespace
} // namespace platform::controls::testing
