// Bars floating in mini frames: pulled off a row and docked again after resting over a dock
// bar, Esc and double-clicks, the frame's hit tests and caption buttons, roll-up and the pin,
// and floating frames in the saved layout.

#include "DockingFixture.h"
#include "RegistryFixture.h"

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Registry.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/Desktop.h"
#include "platform/user/Window.h"
#include "platform/user/WindowKinds.h"
#include "platform/user/WindowTree.h"
#include "toolkit/bars/RXKMBaseToolBar.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/docking/RXKMCaptionButton.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

class MiniFrameTest : public DockingFixture {
protected:
    // A point in the frame's caption, clear of its buttons.
    static CPoint CaptionPoint(const CRXKMMiniFrameWnd* mini) {
        CRect caption;
        mini->GetCaptionRect(caption);
        const CRect window = OnScreen(mini);
        return window.TopLeft() + CSize(caption.left + 6, caption.CenterPoint().y);
    }
    // Pulls the bar down off its row with the mouse and lets go below the dock bars.
    CRXKMMiniFrameWnd* PullOff(CRXKMControlBar* bar) {
        const CPoint grip = OnScreen(bar).TopLeft() + CSize(10, 10);
        m_harness.MoveTo(grip);
        m_harness.Press();
        for (int i = 1; i <= 6; ++i) {
            m_harness.MoveTo(grip + CSize(0, 30 * i));
        }
        m_harness.Release();
        m_harness.Pump();
        m_harness.Advance(1000);
        return bar->GetParentMiniFrame();
    }
};

// Pulled off its row, a bar floats in a frame under the cursor; brought back over the top dock
// bar it docks only once it has rested there for the delay, and the emptied frame goes.
TEST_F(MiniFrameTest, PulledOffBarFloatsAndDocksAfterRestingOverADockBar) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    FixedBar* a = AddBar({120, 26}, 301);
    FixedBar* b = AddBar({120, 26}, 302);
    b->SetWindowText(L"Schedule");
    m_harness.Pump();

    CRXKMMiniFrameWnd* mini = PullOff(b);
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(b->IsFloating());
    EXPECT_FALSE(mini->IsMoving());
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_EQ(mini->GetCaptionText(), CString(L"Schedule"));
    EXPECT_EQ(manager->GetMiniFrames(), std::vector<CRXKMMiniFrameWnd*>{mini});
    EXPECT_EQ(manager->FindBarById(302), b) << "floating bars are found by id";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    CRect client;
    mini->GetClientRect(client);
    EXPECT_EQ(client.Size(), CSize(120, 26)) << "the frame fits its bar";
    // A window manager floats it over the frame it belongs to, as the utility window it is,
    // rather than giving it a tile of its own.
    const platform::backend::WindowKind kind =
        platform::user::KindOf(*platform::user::Desktop::Get().Tree().Find(mini->GetSafeHwnd()));
    EXPECT_EQ(kind.type, platform::backend::WindowType::Utility);
    EXPECT_EQ(kind.owner,
              static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(m_frame->GetSafeHwnd())));

    // Over the top row, right of the docked bar: 190 ms keep it floating, 210 ms dock it.
    const CRect top = OnScreen(DockBar(CBRS_ALIGN_TOP));
    const CPoint over(OnScreen(a).right + 150, top.CenterPoint().y);
    const CPoint start = CaptionPoint(mini);
    m_harness.MoveTo(start);
    m_harness.Press();
    m_harness.MoveTo(start + CSize(5, 5));
    m_harness.MoveTo(over);
    m_harness.Pump();
    EXPECT_TRUE(mini->IsMoving());
    m_harness.Advance(190);
    EXPECT_TRUE(b->IsFloating());
    m_harness.Advance(20);
    EXPECT_EQ(b->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));
    EXPECT_FALSE(b->IsFloating());
    m_harness.Release();
    m_harness.Pump();
    EXPECT_TRUE(manager->GetMiniFrames().empty()) << "the emptied frame went";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(manager->FindBarById(302), b);
}

// The move that pulls a bar off its row makes the frame; the next move belongs to that same
// pull and is skipped, the one after moves the frame by all the way since.
TEST_F(MiniFrameTest, TheFirstMoveAfterAPullOffIsSkipped) {
    FixedBar* bar = AddBar({120, 26}, 301);
    m_harness.Pump();
    const CPoint grip = OnScreen(bar).TopLeft() + CSize(10, 10);
    m_harness.MoveTo(grip);
    m_harness.Press();
    m_harness.Pump();
    CPoint cursor = grip;
    for (int i = 0; i < 10 && bar->GetParentMiniFrame() == nullptr; ++i) {
        cursor += CSize(0, 30);
        m_harness.MoveTo(cursor);
        m_harness.Pump();
    }
    CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->IsMoving());
    const CRect pulled = OnScreen(mini);
    m_harness.MoveTo(cursor + CSize(10, 0));
    m_harness.Pump();
    EXPECT_EQ(OnScreen(mini), pulled) << "skipped";
    m_harness.MoveTo(cursor + CSize(20, 0));
    m_harness.Pump();
    EXPECT_EQ(OnScreen(mini).TopLeft(), pulled.TopLeft() + CSize(20, 0));
    m_harness.Release();
    m_harness.Pump();
}

// Ctrl held never docks, however long the frame rests; once it is let go the delay starts.
TEST_F(MiniFrameTest, CtrlKeepsTheFrameFloating) {
    AddBar({120, 26}, 301);
    FixedBar* b = AddBar({120, 26}, 302);
    m_harness.Pump();
    CRXKMMiniFrameWnd* mini = PullOff(b);
    ASSERT_NE(mini, nullptr);

    const CRect top = OnScreen(DockBar(CBRS_ALIGN_TOP));
    const CPoint start = CaptionPoint(mini);
    m_harness.MoveTo(start);
    m_harness.Press();
    m_harness.HoldModifiers(platform::testing::kCtrl);
    m_harness.MoveTo(CPoint(400, top.CenterPoint().y));
    m_harness.Pump();
    m_harness.Advance(1000);
    EXPECT_TRUE(b->IsFloating());
    m_harness.ReleaseModifiers(platform::testing::kCtrl);
    m_harness.MoveTo(CPoint(420, top.CenterPoint().y));
    m_harness.Pump();
    m_harness.Advance(150);
    m_harness.MoveTo(CPoint(440, top.CenterPoint().y));
    m_harness.Pump();
    m_harness.Advance(40);
    EXPECT_TRUE(b->IsFloating());
    m_harness.Advance(20);
    EXPECT_FALSE(b->IsFloating()) << "moving over the same dock bar keeps the clock running";
    m_harness.Release();
    m_harness.Pump();
}

// Moving from one dock bar to another restarts the delay: the frame docks at the second one
// only once it has rested there for the whole delay.
TEST_F(MiniFrameTest, ANewTargetRestartsTheDelay) {
    AddBar({120, 26}, 301);
    AddBar({120, 26}, 303, RXKM_IDW_DOCKBAR_LEFT);
    FixedBar* b = AddBar({120, 26}, 302);
    m_harness.Pump();
    CRXKMMiniFrameWnd* mini = PullOff(b);
    ASSERT_NE(mini, nullptr);
    const CRect top = OnScreen(DockBar(CBRS_ALIGN_TOP));
    const CRect left = OnScreen(DockBar(CBRS_ALIGN_LEFT));
    const CPoint start = CaptionPoint(mini);
    m_harness.MoveTo(start);
    m_harness.Press();
    m_harness.MoveTo(CPoint(400, top.CenterPoint().y));
    m_harness.Pump();
    m_harness.Advance(150);
    m_harness.MoveTo(CPoint(left.CenterPoint().x, 400));
    m_harness.Pump();
    m_harness.Advance(150);
    EXPECT_TRUE(b->IsFloating()) << "150 ms over the second dock bar";
    m_harness.Advance(60);
    EXPECT_EQ(b->GetParentDockBar(), DockBar(CBRS_ALIGN_LEFT));
    m_harness.Release();
    m_harness.Pump();
}

// Dragged by its caption to a side where nothing is docked yet, or onto the status bar, a
// floating bar docks on that side once it has rested there; at the left and right it stands
// upright.
TEST_F(MiniFrameTest, AFloatingBarDocksAtEachSideAndOnTheStatusBar) {
    CRXKMStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    const UINT panes[] = {0};
    ASSERT_TRUE(status.SetIndicators(panes, 1));
    AddBar({120, 26}, 301);
    FixedBar* bar = AddBar({120, 26}, 302);
    m_frame->RecalcLayout();
    m_harness.Pump();
    const CRect left = OnScreen(DockBar(CBRS_ALIGN_LEFT));
    const CRect right = OnScreen(DockBar(CBRS_ALIGN_RIGHT));
    const CRect bottom = OnScreen(DockBar(CBRS_ALIGN_BOTTOM));
    const CRect statusBar = OnScreen(&status);
    ASSERT_EQ(statusBar.bottom, bottom.top) << "the bottom side lies below the status bar";
    struct Case {
        const char* name;
        CPoint to;
        DWORD side;
    };
    const Case cases[] = {
        {"the left edge", CPoint(left.left + 3, left.CenterPoint().y), CBRS_ALIGN_LEFT},
        {"the right edge", CPoint(right.right - 3, right.CenterPoint().y), CBRS_ALIGN_RIGHT},
        {"the bottom edge", CPoint(bottom.CenterPoint().x, bottom.bottom - 2), CBRS_ALIGN_BOTTOM},
        {"the status bar", statusBar.CenterPoint(), CBRS_ALIGN_BOTTOM},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(bar->FloatControlBar(CRect(300, 250, 420, 276), RXKM_DOCK_METHOD_RECENT));
        m_harness.Pump();
        CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
        ASSERT_NE(mini, nullptr) << c.name;
        const CPoint start = CaptionPoint(mini);
        m_harness.MoveTo(start);
        m_harness.Press();
        for (int i = 1; i <= 5; ++i) {
            m_harness.MoveTo(start + CSize((c.to.x - start.x) * i / 5, (c.to.y - start.y) * i / 5));
        }
        m_harness.Pump();
        m_harness.Advance(210);
        m_harness.Release();
        m_harness.Pump();
        EXPECT_EQ(bar->GetParentDockBar(), DockBar(c.side)) << c.name;
        EXPECT_EQ(bar->IsHorizontal(), (c.side & CBRS_ORIENT_HORZ) != 0) << c.name;
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.name;
        m_harness.Advance(1000);
    }
}

// However far its caption is dragged, a floating frame keeps a hold of its caption beside the
// buttons on the screen; the cursor coming back finds the frame where it took it.
TEST_F(MiniFrameTest, AFloatingFrameKeepsItsCaptionWithinReach) {
    FixedBar* bar = AddBar({300, 26}, 301);
    m_harness.Pump();
    ASSERT_TRUE(bar->FloatControlBar(CRect(400, 400, 700, 426), RXKM_DOCK_METHOD_RECENT));
    m_harness.Pump();
    CRXKMMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CRect captionRect;
    mini->GetCaptionRect(captionRect);
    const int buttons = mini->GetCaptionButtonsWidth();
    const int grip = std::min(captionRect.Width() - buttons, 2 * mini->GetCaptionHeight());
    struct Case {
        const char* name;
        int grabFromLeft; // where the caption is taken, from its left end
        CPoint to;
    };
    const int wide = captionRect.Width() - buttons - 4;
    const Case cases[] = {
        {"to the left edge", wide, CPoint(0, 400)},
        {"to the right edge", 4, CPoint(screen.right - 1, 400)},
        {"to the bottom", 4, CPoint(500, screen.bottom - 1)},
        {"to the top", 4, CPoint(500, 0)},
    };
    for (const Case& c : cases) {
        const CRect before = OnScreen(mini);
        const CPoint start = before.TopLeft() +
                             CSize(captionRect.left + c.grabFromLeft, captionRect.CenterPoint().y);
        m_harness.MoveTo(start);
        m_harness.Press();
        // Ctrl: nothing docks on the way.
        m_harness.HoldModifiers(platform::testing::kCtrl);
        for (int i = 1; i <= 4; ++i) {
            m_harness.MoveTo(start + CSize((c.to.x - start.x) * i / 4, (c.to.y - start.y) * i / 4));
        }
        m_harness.Pump();
        const CRect window = OnScreen(mini);
        const CRect hold(window.left + captionRect.left, window.top + captionRect.top,
                         window.left + captionRect.right - buttons,
                         window.top + captionRect.bottom);
        CRect reachable;
        ASSERT_TRUE(reachable.IntersectRect(hold, screen)) << c.name;
        EXPECT_GE(reachable.Width(), grip) << c.name;
        EXPECT_EQ(reachable.Height(), hold.Height()) << c.name;
        m_harness.MoveTo(start);
        m_harness.Pump();
        EXPECT_EQ(OnScreen(mini), before) << c.name;
        m_harness.ReleaseModifiers(platform::testing::kCtrl);
        m_harness.Release();
        m_harness.Pump();
        m_harness.Advance(1000);
        EXPECT_TRUE(bar->IsFloating()) << c.name;
    }
}

// Esc while the frame is dragged, and a double-click on its caption, put the bar back where it
// was docked; a double-click on the docked bar floats it again at its floating place.
TEST_F(MiniFrameTest, EscAndDoubleClicksDockBackAndFloatAgain) {
    FixedBar* a = AddBar({120, 26}, 301);
    m_harness.Pump();
    const CRect docked = InDockBar(a);
    CRXKMMiniFrameWnd* mini = PullOff(a);
    ASSERT_NE(mini, nullptr);
    const CRect floating = OnScreen(mini);

    const CPoint start = CaptionPoint(mini);
    m_harness.MoveTo(start);
    m_harness.Press();
    m_harness.MoveTo(start + CSize(40, 40));
    m_harness.Pump();
    m_harness.Key(VK_ESCAPE);
    m_harness.Pump();
    m_harness.Release();
    m_harness.Pump();
    EXPECT_FALSE(a->IsFloating());
    EXPECT_EQ(InDockBar(a), docked);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(m_frame->GetDockManager()->GetMiniFrames().empty());

    m_harness.Advance(1000);
    m_harness.DoubleClick(OnScreen(a).TopLeft() + CSize(10, 10));
    m_harness.Pump();
    mini = a->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(OnScreen(mini).TopLeft(), floating.TopLeft()) << "the recent floating place";

    m_harness.Advance(1000);
    m_harness.DoubleClick(CaptionPoint(mini));
    m_harness.Pump();
    EXPECT_FALSE(a->IsFloating());
    EXPECT_EQ(InDockBar(a), docked);
}

// In outline mode the bar stays while a 4-pixel XOR ring of its floating size follows the
// cursor; a cancelled drag leaves the screen as it was, a drop floats the bar at the ring.
TEST_F(MiniFrameTest, OutlineDragDrawsARingThatLeavesNoTrace) {
    class OutlineBar : public FixedBar {
    public:
        OutlineBar() : FixedBar(CSize(120, 26)) {}
        int GetDragMode() const override { return 2; }
    };
    OutlineBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 350,
                           RXKM_CBRS_FLOAT));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    m_frame->DockControlBar(&bar);
    m_harness.Pump();
    const CRect docked = OnScreen(&bar);
    const CPoint grip = docked.TopLeft() + CSize(10, 10);
    // The ring: the recent floating size at the bar's place, 200 pixels down.
    const CSize floating = bar.GetRecentDockInfo().m_rectRecentFloatingRect.Size();
    const CRect ring(docked.TopLeft() + CSize(0, 200), floating);
    CRect area = ring;
    area.InflateRect(6, 6);
    const auto snapshot = [&] {
        std::vector<COLORREF> pixels;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                pixels.push_back(m_harness.ScreenPixel(CPoint(x, y)));
            }
        }
        return pixels;
    };
    const std::vector<COLORREF> before = snapshot();
    const auto changed = [&](CPoint point) {
        const auto index =
            static_cast<size_t>((point.y - area.top) * area.Width() + (point.x - area.left));
        return m_harness.ScreenPixel(point) != before[index];
    };

    m_harness.MoveTo(grip);
    m_harness.Press();
    m_harness.MoveTo(grip + CSize(0, 100));
    m_harness.MoveTo(grip + CSize(0, 200));
    m_harness.Pump();
    // Halftone: about every other pixel of the 4-pixel band is inverted, none beside it.
    int inBand = 0;
    int beside = 0;
    for (int y = ring.top + 40; y < ring.top + 44; ++y) {
        for (int x = ring.left - 3; x < ring.left + 8; ++x) {
            const bool band = x >= ring.left && x < ring.left + 4;
            (band ? inBand : beside) += changed(CPoint(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GE(inBand, 6);
    EXPECT_EQ(beside, 0);
    EXPECT_EQ(InDockBar(&bar).TopLeft(), CPoint(0, 0)) << "the bar itself stays";

    // Cancelled (keys go to the focus, not to the dragging bar): the ring goes without a trace.
    bar.SendMessage(WM_CANCELMODE);
    m_harness.Pump();
    EXPECT_EQ(snapshot(), before);
    m_harness.Release();
    m_harness.Pump();
    EXPECT_FALSE(bar.IsFloating());

    m_harness.Advance(1000);
    m_harness.MoveTo(grip);
    m_harness.Press();
    m_harness.MoveTo(grip + CSize(0, 100));
    m_harness.MoveTo(grip + CSize(0, 200));
    m_harness.Release();
    m_harness.Pump();
    ASSERT_TRUE(bar.IsFloating());
    EXPECT_EQ(OnScreen(bar.GetParentMiniFrame()).TopLeft(), ring.TopLeft());
}

// A plain bar's frame sizes from all sides and corners; a toolbar's only along its edges. The
// caption answers as client area, except over its buttons; the pin stands rightmost.
TEST_F(MiniFrameTest, HitTestsOfFramesAndCaptionButtons) {
    class ToolBarStandIn : public CRXKMBaseToolBar {
    public:
        CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override {
            return bHorz ? CSize(150, 30) : CSize(30, 150);
        }
    };
    FixedBar plain({160, 60});
    ASSERT_TRUE(plain.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 330,
                             RXKM_CBRS_FLOAT | RXKM_CBRS_CLOSE | RXKM_CBRS_ROLLUP));
    plain.EnableDocking(CBRS_ALIGN_ANY);
    m_frame->DockControlBar(&plain);
    ToolBarStandIn tools;
    ASSERT_TRUE(tools.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 331,
                             RXKM_CBRS_FLOAT));
    tools.EnableDocking(CBRS_ALIGN_ANY);
    m_frame->DockControlBar(&tools);
    ASSERT_TRUE(plain.FloatControlBar(CRect(300, 300, 500, 400), RXKM_DOCK_METHOD_RECENT));
    ASSERT_TRUE(tools.FloatControlBar(CRect(600, 300, 800, 400), RXKM_DOCK_METHOD_RECENT));
    CRXKMMiniFrameWnd* frame = plain.GetParentMiniFrame();
    CRXKMMiniFrameWnd* toolFrame = tools.GetParentMiniFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(toolFrame, nullptr);
    EXPECT_TRUE(toolFrame->HoldsToolBar());
    EXPECT_FALSE(frame->HoldsToolBar());

    struct Case {
        const CRXKMMiniFrameWnd* mini;
        const char* where;
        CPoint offset; // from the window's corner named by the sign: negative from the far one
        LRESULT hit;
    };
    const auto at = [](const CRXKMMiniFrameWnd* mini, CPoint offset) {
        const CRect w = OnScreen(mini);
        return CPoint(offset.x >= 0 ? w.left + offset.x : w.right + offset.x,
                      offset.y >= 0 ? w.top + offset.y : w.bottom + offset.y);
    };
    const Case cases[] = {
        {toolFrame, "top-left corner", {0, 0}, HTTOP},
        {toolFrame, "top-right corner", {-1, 0}, HTTOP},
        {toolFrame, "bottom-left corner", {0, -1}, HTLEFT},
        {toolFrame, "bottom-right corner", {-1, -1}, HTBOTTOM},
        {toolFrame, "right edge", {-1, 30}, HTRIGHT},
        {frame, "top-left", {0, 0}, HTTOPLEFT},
        {frame, "top", {80, 0}, HTTOP},
        {frame, "top-right", {-1, 0}, HTTOPRIGHT},
        {frame, "right", {-1, 50}, HTRIGHT},
        {frame, "bottom-right", {-1, -1}, HTBOTTOMRIGHT},
        {frame, "bottom", {80, -1}, HTBOTTOM},
        {frame, "bottom-left", {0, -1}, HTBOTTOMLEFT},
        {frame, "left", {0, 50}, HTLEFT},
    };
    for (const Case& c : cases) {
        const CPoint point = at(c.mini, c.offset);
        EXPECT_EQ(c.mini->HitTest(point, FALSE), c.hit) << c.where;
    }
    EXPECT_EQ(frame->HitTest(CaptionPoint(frame), FALSE), HTCLIENT);
    EXPECT_EQ(frame->HitTest(CaptionPoint(frame), TRUE), HTCAPTION);
    EXPECT_EQ(frame->HitTest(OnScreen(frame).BottomRight() + CSize(5, 5), FALSE), HTNOWHERE);

    // Close and (for a bar that rolls up) the pin: the pin at the right edge.
    CRXKMCaptionButton* pin = frame->FindCaptionButton(HTMAXBUTTON);
    CRXKMCaptionButton* close = frame->FindCaptionButton(HTCLOSE);
    ASSERT_NE(pin, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_GT(pin->GetRect().left, close->GetRect().left);
    const CPoint origin = OnScreen(frame).TopLeft();
    EXPECT_EQ(frame->HitTest(origin + pin->GetRect().CenterPoint(), FALSE), HTMAXBUTTON);
    EXPECT_EQ(frame->HitTest(origin + close->GetRect().CenterPoint(), FALSE), HTCLOSE);
    EXPECT_EQ(toolFrame->FindCaptionButton(HTCLOSE), nullptr) << "a bar that cannot close";
    EXPECT_EQ(toolFrame->SendMessage(WM_MOUSEACTIVATE,
                                     reinterpret_cast<WPARAM>(m_frame->GetSafeHwnd()),
                                     MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE)
        << "a click never activates a toolbar's frame";
    EXPECT_NE(frame->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_frame->GetSafeHwnd()),
                                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);

    // Clicking close hides frame and bar; nothing is destroyed.
    m_harness.Click(origin + close->GetRect().CenterPoint());
    m_harness.Pump();
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_FALSE(plain.IsWindowVisible());
    EXPECT_EQ(plain.GetParentMiniFrame(), frame);
}

// A bar that rolls up shrinks its frame to the caption once the cursor leaves, and comes back
// when it returns; the pin stops it. The saved record keeps the full height.
TEST_F(MiniFrameTest, RollUpAndThePin) {
    FixedBar bar({160, 60});
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 340,
                           RXKM_CBRS_FLOAT | RXKM_CBRS_ROLLUP));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    m_frame->DockControlBar(&bar);
    ASSERT_TRUE(bar.FloatControlBar(CRect(300, 300, 500, 400), RXKM_DOCK_METHOD_RECENT));
    CRXKMMiniFrameWnd* mini = bar.GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    const CRect full = OnScreen(mini);

    m_harness.MoveTo(CPoint(50, 500));
    m_harness.Pump();
    m_harness.Advance(260);
    EXPECT_TRUE(mini->IsRolledUp());
    CRect client;
    mini->GetClientRect(client);
    EXPECT_EQ(client.Height(), 0);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        mini->Serialize(ar);
    }
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    DWORD style = 0;
    int left = 0, topEdge = 0, right = 0, bottom = 0;
    in >> style >> left >> topEdge >> right >> bottom;
    EXPECT_EQ(bottom - topEdge, full.Height()) << "a rolled-up frame saves its full height";

    m_harness.MoveTo(CaptionPoint(mini));
    m_harness.Pump();
    m_harness.Advance(260);
    EXPECT_FALSE(mini->IsRolledUp());
    EXPECT_EQ(OnScreen(mini).Height(), full.Height());

    CRXKMCaptionButton* pin = mini->FindCaptionButton(HTMAXBUTTON);
    ASSERT_NE(pin, nullptr);
    m_harness.Click(OnScreen(mini).TopLeft() + pin->GetRect().CenterPoint());
    m_harness.Pump();
    EXPECT_TRUE(mini->IsPinned());
    m_harness.MoveTo(CPoint(50, 500));
    m_harness.Pump();
    m_harness.Advance(600);
    EXPECT_FALSE(mini->IsRolledUp());
}

class FloatingLayoutTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        m_frame = MakeDockingFrame();
        ASSERT_TRUE(m_bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 300,
                                 RXKM_CBRS_FLOAT | RXKM_CBRS_CLOSE));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_frame->DockControlBar(&m_bar);
    }
    void TearDown() override {
        if (::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();
        }
        RegistryFixture::TearDown();
    }
    std::vector<BYTE> Stored() const {
        HKEY key = nullptr;
        std::vector<BYTE> bytes(512);
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != 0) {
            return {};
        }
        DWORD size = static_cast<DWORD>(bytes.size());
        RegQueryValueExW(key, L"DockingCBAndSliders", nullptr, nullptr, bytes.data(), &size);
        RegCloseKey(key);
        bytes.resize(size);
        return bytes;
    }
    static int Windows() {
        int count = 0;
        ::EnumWindows(
            [](HWND, LPARAM counter) {
                ++*reinterpret_cast<int*>(counter);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    }

    static constexpr const wchar_t* kProfile = L"Software\\Varnholt\\Pellmark\\Layout\\";
    static constexpr const wchar_t* kKey =
        L"Software\\Varnholt\\Pellmark\\Layout\\RXKMDockManager-128";
    platform::testing::Harness m_harness;
    CRXKMMDIFrameWnd* m_frame = nullptr;
    FixedBar m_bar{CSize(160, 50)};
};

// A floating bar's frame is one object record in the layout, and the next start floats the bar
// at the same place; its frame shows only once the layout is applied.
TEST_F(FloatingLayoutTest, FloatingFrameIsSavedAndComesBack) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    ASSERT_TRUE(m_bar.FloatControlBar(CRect(100, 120, 260, 170), RXKM_DOCK_METHOD_RECENT));
    CRXKMMiniFrameWnd* mini = m_bar.GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    mini->SetWindowPos(nullptr, 100, 120, 160, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(manager->SaveState(kProfile, 128));

    const DWORD style = mini->GetStyle();
    std::vector<BYTE> expected(8, 0);
    const BYTE frames[] = {1, 0, 0, 0, 0xFF, 0xFF, 2, 0, 17, 0};
    expected.insert(expected.end(), std::begin(frames), std::end(frames));
    const char name[] = "CRXKMMiniFrameWnd";
    expected.insert(expected.end(), name, name + 17);
    const auto put = [&expected](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            expected.push_back(static_cast<BYTE>(value >> (8 * i)));
        }
    };
    for (std::uint32_t value :
         {static_cast<std::uint32_t>(style), 100u, 120u, 260u, 170u, 1u, 300u, 2u, 0u, 0u}) {
        put(value);
    }
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE | MFS_SYNCACTIVE),
              WS_POPUP | WS_VISIBLE | MFS_SYNCACTIVE);

    // The next start: the bar is docked again until the layout is applied.
    m_bar.DockControlBar(nullptr, nullptr, RXKM_DOCK_METHOD_RECENT);
    m_harness.Pump();
    ASSERT_FALSE(m_bar.IsFloating());
    ASSERT_TRUE(manager->GetMiniFrames().empty());
    const int before = Windows();
    ASSERT_TRUE(manager->LoadState(kProfile, 128));
    EXPECT_EQ(Windows(), before + 1);
    ASSERT_EQ(manager->GetMiniFrames().size(), 1u);
    EXPECT_FALSE(manager->GetMiniFrames()[0]->IsWindowVisible()) << "hidden until applied";
    manager->ApplyLoadedDockState();
    m_harness.Pump();
    mini = m_bar.GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->IsWindowVisible());
    CRect placed;
    mini->GetWindowRect(placed);
    EXPECT_EQ(placed.TopLeft(), CPoint(100, 120));
    EXPECT_EQ(manager->GetMiniFrames(), std::vector<CRXKMMiniFrameWnd*>{mini});
    EXPECT_EQ(mini->FindCaptionButton(HTCLOSE) != nullptr, true);
}

// A second frame of the same class is written by reference to the first one's class.
TEST_F(FloatingLayoutTest, ASecondFrameRefersToTheFirstOnesClass) {
    FixedBar other(CSize(100, 40));
    ASSERT_TRUE(other.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 301,
                             RXKM_CBRS_FLOAT));
    other.EnableDocking(CBRS_ALIGN_ANY);
    m_frame->DockControlBar(&other);
    ASSERT_TRUE(m_bar.FloatControlBar(CRect(100, 120, 260, 170), RXKM_DOCK_METHOD_RECENT));
    ASSERT_TRUE(other.FloatControlBar(CRect(300, 120, 400, 160), RXKM_DOCK_METHOD_RECENT));
    ASSERT_TRUE(m_frame->GetDockManager()->SaveState(kProfile, 128));
    const std::vector<BYTE> bytes = Stored();
    // Counts of parts 1 and 2, the frame count, the first record (class header 2 + 2 + 2 + 17
    // bytes, 36 bytes of its own), then the second record's tag.
    const size_t second = 12 + 2 + 2 + 2 + 17 + 36;
    ASSERT_GT(bytes.size(), second + 2);
    EXPECT_EQ(bytes[8], 2);
    EXPECT_EQ(bytes[second], 0x01);
    EXPECT_EQ(bytes[second + 1], 0x80);
}

// Damaged frame records are refused as a whole: no window is left behind, and the frames a
// good record made before the damage go too.
TEST_F(FloatingLayoutTest, DamagedFrameRecordsLeaveNoWindows) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    ASSERT_TRUE(m_bar.FloatControlBar(CRect(100, 120, 260, 170), RXKM_DOCK_METHOD_RECENT));
    ASSERT_TRUE(manager->SaveState(kProfile, 128));
    const std::vector<BYTE> good = Stored();
    m_bar.DockControlBar(nullptr, nullptr, RXKM_DOCK_METHOD_RECENT);
    m_harness.Pump();

    const auto write = [](const std::vector<BYTE>& bytes) {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr);
        RegSetValueExW(key, L"DockingCBAndSliders", 0, REG_BINARY, bytes.data(),
                       static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
    };
    // Two frames, the second cut short; a class this program does not make; a frame class of
    // later work.
    std::vector<BYTE> twoCut = good;
    twoCut[8] = 2;
    twoCut.resize(good.size() - 4);                  // the last part's count gone...
    twoCut.insert(twoCut.end(), {0x01, 0x80, 0, 0}); // ...a second frame by reference, cut
    std::vector<BYTE> unknown = good;
    unknown[16] = 'X';
    std::vector<BYTE> tabbed(8, 0);
    const BYTE header[] = {1, 0, 0, 0, 0xFF, 0xFF, 2, 0, 21, 0};
    tabbed.insert(tabbed.end(), std::begin(header), std::end(header));
    const char name[] = "CRXKMTabbedControlBar";
    tabbed.insert(tabbed.end(), name, name + 21);
    tabbed.resize(tabbed.size() + 40, 0);

    for (const auto& bytes : {twoCut, unknown, tabbed}) {
        write(bytes);
        const int before = Windows();
        EXPECT_FALSE(manager->LoadState(kProfile, 128));
        EXPECT_EQ(Windows(), before);
        EXPECT_TRUE(manager->GetMiniFrames().empty());
        manager->ApplyLoadedDockState();
        EXPECT_FALSE(m_bar.IsFloating());
    }
    write(good);
    EXPECT_TRUE(manager->LoadState(kProfile, 128));
    manager->ApplyLoadedDockState();
    EXPECT_TRUE(m_bar.IsFloating());
}

// Through the workspace: closing the frame saves its layout, and the next frame with the same
// bars floats the bar again where it was.
using FloatingRestartTest = RegistryFixture;

TEST_F(FloatingRestartTest, ABarFloatsAgainAfterARestart) {
    platform::testing::Harness harness;
    CRXKMWorkspace workspace;
    const auto start = [](FixedBar& bar) {
        CRXKMMDIFrameWnd* frame = MakeDockingFrame();
        EXPECT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), frame, 300,
                               RXKM_CBRS_FLOAT));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar);
        frame->GetFrameImpl().OnLoadFrame();
        return frame;
    };
    {
        FixedBar bar(CSize(160, 50));
        CRXKMMDIFrameWnd* frame = start(bar);
        ASSERT_FALSE(bar.IsFloating()) << "nothing stored: docked";
        ASSERT_TRUE(bar.FloatControlBar(CRect(200, 220, 360, 270), RXKM_DOCK_METHOD_RECENT));
        bar.GetParentMiniFrame()->SetWindowPos(nullptr, 200, 220, 0, 0,
                                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->SendMessage(WM_CLOSE);
        harness.Pump();
    }
    FixedBar bar(CSize(160, 50));
    CRXKMMDIFrameWnd* frame = start(bar);
    harness.Pump();
    ASSERT_TRUE(bar.IsFloating());
    CRect placed;
    bar.GetParentMiniFrame()->GetWindowRect(placed);
    EXPECT_EQ(placed.TopLeft(), CPoint(200, 220));
    EXPECT_TRUE(bar.GetParentMiniFrame()->IsWindowVisible());
    frame->DestroyWindow();
}

} // namespace
