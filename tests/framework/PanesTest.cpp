// Panels and splitter bars on the headless desktop, driven by the mouse.
#include "tests/framework/panes/PanesWindow.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/SplitterWin.h"

#include "platform/afx/AfxApi.h"
#include "platform/user/User.h"

#include <string>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

// A fresh window for each test, laid out before SetUp reads the bar handle and the client width.
// Tests compare whole width strings, so a wrong left or right pane fails the same check.
class PanesTest : public AfxTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Create(100, 100, 500, 300));
        RunPending();
        bar = window.Splitter()->GetSafeHwnd();
        ASSERT_NE(bar, nullptr);
        // Taken once, before a test acts. A test that resizes the window has to add the growth
        // itself, as ResizingTheWindowKeepsTheProportion does.
        clientWidth = harness.ClientRect(window.GetSafeHwnd()).Width();
    }
    void TearDown() override {
        window.DestroyWindow();
        RunPending();
    }
    // A point on the bar, away from its grip.
    POINT OnBar() const { return Harness::ScreenPoint(bar, POINT{2, 20}); }
    // The window's own left edge cancels out, which leaves the distance from the left pane's left
    // edge to the bar's. That equals the left pane's width as long as the two touch.
    int BarLeft() const {
        return harness.ScreenRect(bar).left - harness.ScreenRect(window.GetSafeHwnd()).left -
               (harness.ScreenRect(window.left.GetSafeHwnd()).left -
                harness.ScreenRect(window.GetSafeHwnd()).left);
    }
    // The 4 is the bar's thickness, so the right pane gets whatever the left pane and the bar
    // leave over. With a client 484 wide and left 148 the text is "panes 148 332".
    std::string Expected(int left) const {
        return "panes " + std::to_string(left) + " " + std::to_string(clientWidth - left - 4);
    }

    PanesWindow window;
    HWND bar = nullptr;
    int clientWidth = 0;
};

TEST_F(PanesTest, SplitPlacesTheBarAroundThePosition) {
    EXPECT_EQ(window.Widths(), Expected(148));
    EXPECT_EQ(BarLeft(), 148);
    EXPECT_EQ(harness.ScreenRect(bar).Width(), 4);
    // The bar covers 148 up to 152 and the right pane must begin exactly there, with no gap and no
    // overlap.
    EXPECT_EQ(harness.ScreenRect(window.right.GetSafeHwnd()).left, harness.ScreenRect(bar).right);
}

TEST_F(PanesTest, BarAndGripColours) {
    // The grip is at mid-height. Row 5 and the row 3 above the bottom fall on the plain parts to
    // either side of it, which share one colour.
    const int h = harness.ClientRect(bar).Height();
    EXPECT_EQ(harness.ClientPixel(bar, POINT{1, 5}), RGB(160, 168, 168));
    EXPECT_EQ(harness.ClientPixel(bar, POINT{1, h / 2}), RGB(176, 200, 216));
    EXPECT_EQ(harness.ClientPixel(bar, POINT{1, h - 3}), RGB(160, 168, 168));
}

TEST_F(PanesTest, DraggingTheBarShowsAnXorLineThenMovesThePanes) {
    const POINT start = OnBar();
    const POINT line{start.x + 60, start.y + 30};
    // Read before the press, so that a later difference can only come from the tracking line.
    const COLORREF before = harness.ScreenPixel(line);
    harness.MoveTo(start);
    harness.Press();
    // Two moves in one drag: the line is first drawn at offset 30 and then at 60, so the first one
    // has to be taken off again.
    harness.MoveTo(POINT{start.x + 30, start.y});
    harness.MoveTo(POINT{start.x + 60, start.y});
    RunPending();
    EXPECT_EQ(window.Splitter()->GetDragOffset(), 60);
    EXPECT_NE(harness.ScreenPixel(line), before) << "the tracking line shows";
    // The press is 2 pixels into a bar 4 wide, so the right pane starts 2 pixels to the right of
    // it, and start.x + 30 is the pane's column 28. The screen must show there what the pane
    // itself holds.
    EXPECT_EQ(harness.ScreenPixel(POINT{start.x + 30, start.y + 30}),
              harness.ClientPixel(
                  window.right.GetSafeHwnd(),
                  POINT{30 - 2, start.y + 30 - harness.ScreenRect(window.right.GetSafeHwnd()).top}))
        << "the line drawn at the earlier offset was erased";
    EXPECT_EQ(window.Widths(), Expected(148)) << "panes move only on release";
    harness.Release();
    RunPending();
    // The drag of 60 is added to the left pane on release: 148 + 60 = 208.
    EXPECT_EQ(window.Widths(), Expected(208));
    EXPECT_EQ(BarLeft(), 208);
    // No trace of the line is left on the screen: what it shows is what the windows drew.
    for (int dx : {-2, 0, 2, 30, 58, 60, 62}) {
        // Offsets -2 and 0 are where the bar was, 30 is where the first line stood, 58 and 60 are
        // on the bar's new place and 62 is the first column to its right.
        const POINT p{start.x + dx, start.y + 30};
        const HWND under = ::WindowFromPoint(p);
        // Subtracting the window rectangle's corner gives client coordinates only for a window
        // whose client area starts at that corner, as the borderless panes and bar do.
        const CRect rect = harness.ScreenRect(under);
        EXPECT_EQ(harness.ScreenPixel(p),
                  harness.ClientPixel(under, POINT{p.x - rect.left, p.y - rect.top}))
            << dx;
    }
    // For a person to look at.
    EXPECT_TRUE(harness.WriteScreenPng(PELLMARK_PICTURE_DIR "/framework-panes.png"));
}

TEST_F(PanesTest, DragsStopWhereAPaneWouldVanish) {
    const POINT start = OnBar();
    harness.MoveTo(start);
    harness.Press();
    // This leaves the left pane 148 - 100 = 48 pixels, so the move is accepted. The later move to
    // -400 would leave it at -252 and is ignored, and the offset stays at the last accepted value.
    harness.MoveTo(POINT{start.x - 100, start.y});
    RunPending();
    EXPECT_EQ(window.Splitter()->GetDragOffset(), -100);
    // Past the parent's border the left pane would be narrower than nothing: the line stays.
    harness.MoveTo(POINT{start.x - 400, start.y});
    RunPending();
    EXPECT_EQ(window.Splitter()->GetDragOffset(), -100);
    // Ends the drag before TearDown destroys the window.
    harness.Release();
    RunPending();
}

TEST_F(PanesTest, DoubleClicksCollapseAndRestore) {
    harness.DoubleClick(OnBar());
    RunPending();
    // The right pane keeps 4 pixels and the bar takes 4 more, hence clientWidth - 8 for the left
    // one.
    EXPECT_EQ(window.Widths(), "panes " + std::to_string(clientWidth - 8) + " 4");
    // OnBar is asked again because the bar has moved; the first point would now hit a pane.
    harness.DoubleClick(OnBar());
    RunPending();
    EXPECT_EQ(window.Widths(), Expected(148));

    harness.HoldModifiers(platform::testing::kShift);
    harness.DoubleClick(OnBar());
    harness.ReleaseModifiers(platform::testing::kShift);
    RunPending();
    // With Shift the left pane goes, and it shrinks to nothing instead of keeping 4 pixels.
    EXPECT_EQ(window.Widths(), Expected(0));
    // Shift is up again by now: a collapsed bar restores on a plain double-click, whichever side
    // was collapsed.
    harness.DoubleClick(OnBar());
    RunPending();
    EXPECT_EQ(window.Widths(), Expected(148));
}

TEST_F(PanesTest, ResizingTheWindowKeepsTheProportion) {
    const CRect outer = harness.ScreenRect(window.GetSafeHwnd());
    // The frame keeps its thickness, so 100 pixels more outside are 100 more in the client area.
    window.SetWindowPos(nullptr, 0, 0, outer.Width() + 100, outer.Height(),
                        SWP_NOMOVE | SWP_NOZORDER);
    RunPending();
    const int grown = clientWidth + 100;
    // The divisor comes to clientWidth - 4, the width both panes share, and the cast drops the
    // fraction. For a client of 484 the left pane gains 148 * 100 / 480 = 30.8, cut to 30, and
    // ends at 178.
    const int left = 148 + static_cast<int>(148.0 * 100 / (148 + clientWidth - 152));
    EXPECT_EQ(window.Widths(),
              "panes " + std::to_string(left) + " " + std::to_string(grown - left - 4));
}

TEST_F(PanesTest, APanelDragDropsOnTheOtherPanel) {
    const POINT from = Harness::ScreenPoint(window.left.GetSafeHwnd(), POINT{50, 50});
    const POINT to = Harness::ScreenPoint(window.right.GetSafeHwnd(), POINT{40, 60});
    harness.MoveTo(from);
    harness.Press();
    // Ten pixels is past the distance at which a press turns into a drag, so the drag is under way
    // before the pointer leaves the left panel.
    harness.MoveTo(POINT{from.x + 10, from.y});
    harness.MoveTo(POINT{from.x + 60, from.y});
    harness.MoveTo(to);
    harness.Release();
    RunPending();
    // The drop is reported in the receiving panel's client coordinates, the same 40,60 that the
    // target point was made from.
    EXPECT_EQ(window.drops, std::vector<std::string>{"Left panel left at 40,60"});
}

// A panel that counts the drags it starts.
class CountingListener : public IVNDragStartListener {
public:
    int starts = 0;
    void OnDragStart(const POINT&) override { ++starts; }
};

TEST_F(PanesTest, ADragStartsAfterMoreThanFivePixels) {
    // The distance is measured in a straight line and must exceed 5. A move of 3,4 is exactly 5
    // and starts nothing, while 4,4 is about 5.7 and does, though neither axis alone passes 5.
    const struct {
        int dx, dy;
        int starts;
    } cases[] = {{5, 0, 0}, {0, -5, 0}, {3, 4, 0}, {6, 0, 1}, {4, 4, 1}};
    for (const auto& c : cases) {
        CountingListener listener;
        window.left.SetDragListener(&listener);
        harness.Advance(1000); // no double-click with the press before
        const POINT from = Harness::ScreenPoint(window.left.GetSafeHwnd(), POINT{50, 50});
        harness.MoveTo(from);
        harness.Press();
        harness.MoveTo(POINT{from.x + c.dx, from.y + c.dy});
        harness.Release();
        RunPending();
        EXPECT_EQ(listener.starts, c.starts) << c.dx << "," << c.dy;
        // The mouse capture must be gone after a plain click as well as after a drag.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

// A scrolling panel: 100 lines of 10 pixels, a client 80 pixels high (8 lines a page).
class ScrollPanel : public ColourPanel {
public:
    ScrollPanel() : ColourPanel(RGB(255, 255, 255)) {}
    int GetLineHeight() override { return 10; }
    // Keeps the vertical shift only; dx adds nothing to the value.
    void ScrollContent(int dx, int dy) override { scrolled.push_back(dy + dx * 0); }
    std::vector<int> scrolled;
};

TEST_F(PanesTest, PanelScrollCodesAndTheWheel) {
    ScrollPanel panel;
    ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                               CRect(0, 0, 100, 80), &window, 7));
    panel.SetScrollRange(SB_VERT, 0, 100);
    CRect client;
    // The qualified name takes CWnd's own client rectangle, whatever the panel class declares
    // under that name.
    panel.CWnd::GetClientRect(&client);
    ASSERT_EQ(client.Height(), 80);
    // A line is 1 and a page is 80 / 10 = 8. Line down stops at 100 - 8 = 92, and even pulls 95
    // back to it, whereas page down runs on to 100. Tracking follows the thumb, and the final
    // thumb position changes nothing.
    const struct {
        int from;
        UINT code;
        int position;
        int to;
    } cases[] = {
        {0, SB_LINEUP, 0, 0},        {5, SB_LINEUP, 0, 4},           {91, SB_LINEDOWN, 0, 92},
        {92, SB_LINEDOWN, 0, 92},    {95, SB_LINEDOWN, 0, 92},       {3, SB_PAGEUP, 0, 0},
        {20, SB_PAGEUP, 0, 12},      {95, SB_PAGEDOWN, 0, 100},      {10, SB_PAGEDOWN, 0, 18},
        {10, SB_THUMBTRACK, 44, 44}, {10, SB_THUMBPOSITION, 44, 10}, {10, SB_ENDSCROLL, 0, 10},
    };
    for (const auto& c : cases) {
        panel.SetVertScrollPos(c.from);
        // Only the shifts caused by OnVScroll itself are to be compared.
        panel.scrolled.clear();
        EXPECT_FALSE(panel.OnVScroll(c.code, c.position));
        EXPECT_EQ(panel.GetVertScrollPos(), c.to) << c.from << " code " << c.code;
        // The content moves against the position: from 20 to 12 is a shift of +8. An unchanged
        // position must not scroll at all.
        EXPECT_EQ(panel.scrolled,
                  c.from == c.to ? std::vector<int>{} : std::vector<int>{c.from - c.to});
    }
    // A notch is one client height; forward turns scroll up, never below 0.
    const struct {
        // Two notches from 80 would reach 240 and stop at the range's end, 100. Half a notch, 60,
        // moves nothing.
        int from, delta, to;
    } wheel[] = {{0, -120, 80}, {80, -240, 100}, {90, 120, 10}, {50, 120, 0}, {50, 60, 50}};
    for (const auto& w : wheel) {
        panel.SetVertScrollPos(w.from);
        // Pointer and focus are both put on the panel, so the wheel reaches it whichever of the
        // two decides the target.
        harness.MoveTo(Harness::ScreenPoint(panel.GetSafeHwnd(), POINT{20, 20}));
        panel.SetFocus();
        harness.Wheel(w.delta);
        RunPending();
        EXPECT_EQ(panel.GetVertScrollPos(), w.to) << w.from << " by " << w.delta;
    }
}

} // namespace
