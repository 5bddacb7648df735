/*
 * Checks where windows end up, and what they are told, when they are moved, sized, maximised,
 * minimised, restored or shown. The first fixture uses the default desktop; the second has two
 * monitors and a primary work area that starts at x 100, so workspace and screen coordinates
 * differ. Several tests run a table of cases on one window, where each case starts from the state
 * the one before left, so the rows can't be reordered freely.
 */
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

class WindowPosition : public ::testing::Test {
protected:
    Harness harness;
    TestWindowClass windows{L"PosWindow", harness.Log()};
};

TEST_F(WindowPosition, MovingAndSizingReportOnlyWhatChanged) {
    const HWND parent = windows.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 400));
    const HWND child = windows.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), parent, 1);
    struct Case {
        CRect target;
        UINT flags;
        std::vector<UINT> messages;
        CRect result;
    };
    // A move alone brings WM_MOVE and a new size alone WM_NCCALCSIZE and WM_SIZE. With both parts
    // masked the target is ignored, yet the position pair is still sent. In the fourth case the 70
    // by 70 size is kept, so a move to 30, 30 ends at 100, 100. SWP_NOSENDCHANGING drops only the
    // first message.
    const Case cases[] = {
        {CRect(20, 10, 70, 60),
         0,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE},
         CRect(20, 10, 70, 60)},
        {CRect(20, 10, 90, 80),
         0,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE},
         CRect(20, 10, 90, 80)},
        {CRect(0, 0, 5, 5),
         SWP_NOMOVE | SWP_NOSIZE,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED},
         CRect(20, 10, 90, 80)},
        {CRect(30, 30, 31, 31),
         SWP_NOSIZE,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE},
         CRect(30, 30, 100, 100)},
        {CRect(30, 30, 40, 40),
         SWP_NOSENDCHANGING,
         {WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE},
         CRect(30, 30, 40, 40)},
    };
    for (const Case& c : cases) {
        harness.Log().Clear();
        // SWP_NOZORDER makes the null insert-after argument count for nothing, so no case touches
        // the stacking order.
        SetWindowPos(child, nullptr, c.target.left, c.target.top, c.target.Width(),
                     c.target.Height(), c.flags | SWP_NOZORDER);
        EXPECT_EQ(harness.Log().Messages(child), c.messages);
        // The parent has no frame and sits at 0, 0, so the child's parent coordinates are also its
        // screen coordinates.
        EXPECT_EQ(harness.ScreenRect(child), c.result);
    }
}

TEST_F(WindowPosition, WindowPosChangingMayAlterTheRequest) {
    const HWND frame = windows.Create(WS_POPUP, CRect(0, 0, 100, 100));
    windows.SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_WINDOWPOSCHANGING) {
            // The structure is the live request, and what the handler writes into it is carried
            // out. Of a move to 40, 40 at 300 by 300 only the height is left: the width becomes 50
            // and the position stays 0, 0.
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            pos->cx = 50;
            pos->flags |= SWP_NOMOVE;
        }
        return std::nullopt;
    });
    MoveWindow(frame, 40, 40, 300, 300, TRUE);
    EXPECT_EQ(harness.ScreenRect(frame), CRect(0, 0, 50, 300));
    const auto sizes = harness.Log().Find(WM_SIZE, frame);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().lParam, MAKELPARAM(50, 300));
    EXPECT_EQ(harness.Log().Count(WM_MOVE, frame), 1); // the one after creation only
}

TEST_F(WindowPosition, ResizableWindowsKeepTheirTrackingLimits) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300));
    // Set after creation, so the window starts at its full 300 by 300 and the limits bear only on
    // the moves that follow.
    windows.SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = POINT{150, 120};
            info->ptMaxTrackSize = POINT{600, 500};
        }
        return std::nullopt;
    });
    // Both sides are raised to the minimum; the next move is cut down to the maximum in the same
    // way.
    MoveWindow(frame, 0, 0, 20, 20, TRUE);
    EXPECT_EQ(harness.ScreenRect(frame).Size(), CSize(150, 120));
    MoveWindow(frame, 0, 0, 2000, 2000, TRUE);
    EXPECT_EQ(harness.ScreenRect(frame).Size(), CSize(600, 500));
    // A pop-up window without a sizing frame may be any size.
    const HWND popup = windows.Create(WS_POPUP, CRect(0, 0, 300, 300));
    // The handler still offers the same limits, but they don't bind this window.
    MoveWindow(popup, 0, 0, 20, 20, TRUE);
    EXPECT_EQ(harness.ScreenRect(popup).Size(), CSize(20, 20));
}

TEST_F(WindowPosition, DeferredPositionsApplyTogether) {
    const HWND parent = windows.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 400));
    const HWND a = windows.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, 1);
    const HWND b = windows.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, 2);
    HDWP batch = BeginDeferWindowPos(2);
    ASSERT_TRUE(batch);
    // Each call may hand back another handle, so the result has to replace the old one.
    batch = DeferWindowPos(batch, a, nullptr, 5, 5, 20, 20, SWP_NOZORDER);
    batch = DeferWindowPos(batch, b, nullptr, 50, 50, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    // A second request for the same window adds what it names.
    batch = DeferWindowPos(batch, a, nullptr, 0, 0, 30, 40, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_TRUE(batch);
    EXPECT_EQ(harness.ScreenRect(a), CRect(0, 0, 10, 10)); // nothing happens before the end
    EXPECT_TRUE(EndDeferWindowPos(batch));
    // The two requests for this window are merged: the position 5, 5 comes from the first and the
    // size 30 by 40 from the last. The other window keeps its 10 by 10 size.
    EXPECT_EQ(harness.ScreenRect(a), CRect(5, 5, 35, 45));
    EXPECT_EQ(harness.ScreenRect(b), CRect(50, 50, 60, 60));
    // Ending the batch uses up its handle.
    EXPECT_FALSE(EndDeferWindowPos(batch));

    // Windows of different parents cannot share a batch; the batch ends.
    const HWND other = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
    batch = BeginDeferWindowPos(2);
    batch = DeferWindowPos(batch, a, nullptr, 1, 1, 1, 1, SWP_NOZORDER);
    // The first window is a child and this one is top-level. The failed call also ends the batch,
    // so the request already in it is never applied.
    EXPECT_EQ(DeferWindowPos(batch, other, nullptr, 1, 1, 1, 1, SWP_NOZORDER), nullptr);
    EXPECT_FALSE(EndDeferWindowPos(batch));
    EXPECT_EQ(
        DeferWindowPos(BeginDeferWindowPos(1), reinterpret_cast<HWND>(0x5), nullptr, 0, 0, 0, 0, 0),
        nullptr);
}

// Two monitors; the primary one has a task bar on its left, so its work area starts at x 100.
DesktopOptions TwoMonitors() {
    DesktopOptions options;
    // Each pair is the whole monitor and then its work area. The second monitor loses 30 pixels at
    // the bottom, 768 against 738.
    options.monitors = {{RECT{0, 0, 1280, 1024}, RECT{100, 0, 1280, 1024}},
                        {RECT{1280, 0, 2304, 768}, RECT{1280, 0, 2304, 738}}};
    return options;
}

class WindowStates : public ::testing::Test {
protected:
    Harness harness{TwoMonitors()};
    TestWindowClass windows{L"StateWindow", harness.Log()};
};

TEST_F(WindowStates, MaximiseFillsTheWorkAreaOfTheWindowsMonitor) {
    struct Case {
        CRect normal;
        CRect maximised;
    };
    // A maximised window is the work area grown by its 4 pixel frame on each side, which puts the
    // frame outside. On the primary monitor 100 to 1280 becomes 96 to 1284; on the second the
    // bottom goes from 738 to 742.
    const Case cases[] = {
        {CRect(200, 100, 600, 400), CRect(96, -4, 1284, 1028)},
        {CRect(1400, 100, 1600, 300), CRect(1276, -4, 2308, 742)},
    };
    for (const Case& c : cases) {
        const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW, c.normal);
        harness.Log().Clear();
        ShowWindow(frame, SW_SHOWMAXIMIZED);
        EXPECT_TRUE(IsZoomed(frame));
        EXPECT_TRUE(IsWindowVisible(frame));
        EXPECT_EQ(GetActiveWindow(), frame);
        EXPECT_EQ(harness.ScreenRect(frame), c.maximised);
        const auto sizes = harness.Log().Find(WM_SIZE, frame);
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back().wParam, SIZE_MAXIMIZED);
        ShowWindow(frame, SW_RESTORE);
        EXPECT_FALSE(IsZoomed(frame));
        EXPECT_EQ(harness.ScreenRect(frame), c.normal);
        DestroyWindow(frame);
    }
}

TEST_F(WindowStates, MinimisedWindowsRememberHowToComeBack) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(200, 100, 600, 400));
    const HWND other = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300));
    // The other window was created visible later and took activation. This one must be active
    // again, or minimising it would have nothing to hand on.
    SetActiveWindow(frame);
    ShowWindow(frame, SW_MAXIMIZE);
    harness.Log().Clear();
    ShowWindow(frame, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_FALSE(IsZoomed(frame));
    EXPECT_EQ(GetActiveWindow(), other); // minimising hands activation on
    EXPECT_EQ(harness.Log().Find(WM_SIZE, frame).back().wParam, SIZE_MINIMIZED);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ASSERT_TRUE(GetWindowPlacement(frame, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // The window was maximised when it was minimised, and this flag is how the placement records
    // it.
    EXPECT_EQ(placement.flags, WPF_RESTORETOMAXIMIZED);
    // Workspace coordinates count from the work area's corner, so the screen's x 200 becomes 100,
    // while y is unchanged because the work area starts at 0.
    EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(100, 100, 500, 400)); // workspace
    // Coming back takes two steps: the first restore returns to the maximised state, the second to
    // the normal rectangle.
    ShowWindow(frame, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(frame));
    ShowWindow(frame, SW_RESTORE);
    EXPECT_EQ(harness.ScreenRect(frame), CRect(200, 100, 600, 400));
}

TEST_F(WindowStates, PlacementRoundTripsInWorkspaceCoordinates) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100));
    struct Case {
        UINT showCmd;
        bool zoomed;
        bool iconic;
    };
    // The last row brings the window back to normal, which the screen rectangle checked after the
    // loop depends on.
    const Case cases[] = {
        {SW_SHOWNORMAL, false, false},
        {SW_SHOWMAXIMIZED, true, false},
        {SW_SHOWMINIMIZED, false, true},
        {SW_SHOWNORMAL, false, false},
    };
    for (const Case& c : cases) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        placement.showCmd = c.showCmd;
        placement.rcNormalPosition = RECT{50, 60, 450, 360};
        ASSERT_TRUE(SetWindowPlacement(frame, &placement));
        EXPECT_EQ(IsZoomed(frame) != FALSE, c.zoomed);
        EXPECT_EQ(IsIconic(frame) != FALSE, c.iconic);
        WINDOWPLACEMENT read{};
        read.length = sizeof(read);
        GetWindowPlacement(frame, &read);
        EXPECT_EQ(read.showCmd, c.showCmd);
        // The normal rectangle reads back the same while the window is maximised or minimised,
        // since it is kept apart from the current one.
        EXPECT_EQ(CRect(read.rcNormalPosition), CRect(50, 60, 450, 360));
    }
    // The 100 pixels of the task bar are added back: workspace x 50 is screen x 150.
    EXPECT_EQ(harness.ScreenRect(frame), CRect(150, 60, 550, 360));
    WINDOWPLACEMENT bad{};
    // The length has to match the structure, so 3 is refused.
    bad.length = 3;
    EXPECT_FALSE(SetWindowPlacement(frame, &bad));
}

TEST_F(WindowStates, ShowCommandsAndActivation) {
    const HWND first = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300));
    const HWND second = windows.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300));
    struct Case {
        int command;
        bool visible;
        HWND active;
        // What ShowWindow answers: the visibility before the call, not whether it worked.
        bool wasVisible;
    };
    // SW_SHOWNOACTIVATE and SW_SHOWNA show the window and leave the first one active. SW_SHOW then
    // activates a window that is already visible, so it answers true, and hiding the active window
    // gives activation back to the first.
    const Case cases[] = {
        {SW_SHOWNOACTIVATE, true, first, false}, {SW_HIDE, false, first, true},
        {SW_SHOWNA, true, first, false},         {SW_SHOW, true, second, true},
        {SW_HIDE, false, first, true},           {SW_SHOWNORMAL, true, second, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowWindow(second, c.command) != FALSE, c.wasVisible);
        EXPECT_EQ(IsWindowVisible(second) != FALSE, c.visible);
        EXPECT_EQ(GetActiveWindow(), c.active);
    }
}

TEST_F(WindowStates, StandardFramesComputeTheirClientArea) {
    struct Case {
        DWORD style;
        DWORD exStyle;
        // Measured from the window's own top left corner, for a window of 200 by 100.
        CRect client;
    };
    // The insets add up from the styles: a sizing frame takes 4 and a caption 19, so the client
    // area starts at y 23. The fixed frame with a caption takes 3, giving 22, and a tool window's
    // caption is 15, giving 19. A plain border takes 1 and a client edge 2.
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, CRect(4, 23, 196, 96)},
        {WS_POPUP | WS_CAPTION, 0, CRect(3, 22, 197, 97)},
        {WS_POPUP | WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW, CRect(4, 19, 196, 96)},
        {WS_POPUP | WS_BORDER, 0, CRect(1, 1, 199, 99)},
        {WS_POPUP, WS_EX_CLIENTEDGE, CRect(2, 2, 198, 98)},
        {WS_POPUP, 0, CRect(0, 0, 200, 100)},
    };
    for (const Case& c : cases) {
        const HWND hwnd =
            windows.Create(c.style, CRect(1000, 500, 1200, 600), nullptr, 0, L"", c.exStyle);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        // Moves the client area to its place on the screen and then takes off the window's corner.
        // In the first case the client origin 1004, 523 less 1000, 500 gives 4, 23.
        const CRect client = harness.ClientRect(hwnd) + CPoint(origin) - CPoint(1000, 500);
        EXPECT_EQ(client, c.client) << std::hex << c.style;
        RECT adjusted = client;
        // Works the other way, growing the client area by the same styles, and must give back the
        // whole window.
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
        EXPECT_EQ(CRect(adjusted), CRect(0, 0, 200, 100));
        DestroyWindow(hwnd);
    }
}

} // namespace

namespace {

TEST_F(WindowStates, MonitorsAnswerForPointsRectanglesAndWindows) {
    struct Case {
        POINT point;
        DWORD flags;
        // Used as an index into the expected handles below, so their order must match these
        // numbers.
        int monitor; // 0 none, 1 primary, 2 second
    };
    // The point 2000, 900 lies below the second monitor, which ends at 768. It therefore gives
    // none, the second or the primary one, depending on the flag alone.
    const Case cases[] = {
        {{10, 10}, MONITOR_DEFAULTTONULL, 1},      {{1300, 10}, MONITOR_DEFAULTTONULL, 2},
        {{2000, 900}, MONITOR_DEFAULTTONULL, 0},   {{2000, 900}, MONITOR_DEFAULTTONEAREST, 2},
        {{-50, 500}, MONITOR_DEFAULTTONEAREST, 1}, {{2000, 900}, MONITOR_DEFAULTTOPRIMARY, 1},
    };
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONULL);
    // The right edge does not belong to a monitor, so x 1280 is already the second one.
    const HMONITOR second = MonitorFromPoint(POINT{1280, 0}, MONITOR_DEFAULTTONULL);
    ASSERT_TRUE(primary && second && primary != second);
    const HMONITOR expected[] = {nullptr, primary, second};
    for (const Case& c : cases)
        EXPECT_EQ(MonitorFromPoint(c.point, c.flags), expected[c.monitor]) << c.point.x;

    // Spans the boundary at 1280, with 80 pixels of its width on the primary monitor and 220 on
    // the second.
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW, CRect(1200, 100, 1500, 300));
    EXPECT_EQ(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), second); // most of it
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(primary, &info));
    EXPECT_EQ(CRect(info.rcWork), CRect(100, 0, 1280, 1024));
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    ASSERT_TRUE(GetMonitorInfoW(second, &info));
    EXPECT_EQ(CRect(info.rcMonitor), CRect(1280, 0, 2304, 768));
    EXPECT_EQ(info.dwFlags, 0u);
    // A size that fits no known form of the structure makes the call fail even for a valid
    // monitor.
    info.cbSize = 1;
    EXPECT_FALSE(GetMonitorInfoW(primary, &info));
    RECT work{};
    // With several monitors this answers for the primary one, as does the screen width below:
    // 1280, not the 2304 of both together.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(CRect(work), CRect(100, 0, 1280, 1024));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
}

} // namespace
