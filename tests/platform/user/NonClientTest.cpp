/*
 * Tests the parts of a window outside its client area: which part a point hits, and what dragging,
 * clicking or keying there does. The hit tests ask the window directly through WM_NCHITTEST. The
 * others queue mouse and key input at fixed screen points, pump the harness so that the size, move
 * or menu loop runs, then compare the window's rectangle and the logged messages. The points
 * depend on the frame standing at (100, 100) to (500, 400), so a test that moves, maximises or
 * minimises it must bring it back before using them again.
 */
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

class NonClient : public ::testing::Test {
protected:
    // Takes screen coordinates and sends the message straight to the window, so it does not matter
    // whether another window covers the point.
    LRESULT HitAt(HWND hwnd, int x, int y) {
        return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    }

    Harness harness;
    TestWindowClass windows{L"FrameWindow", harness.Log()};
};

TEST_F(NonClient, HitTestsOfAnOverlappedFrame) {
    // 400 x 300 at (100, 100): sizing frame 4, caption 19 (boxes 16 x 14 from the right).
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    struct Case {
        int x;
        int y;
        LRESULT hit;
    };
    // The right and bottom edges are exclusive, so 499 and 399 are the last points on the frame.
    // Corners reach along the border: (100, 115) is still top left, and (499, 380) bottom right.
    // The client area starts at y = 100 + 4 + 19 = 123.
    const Case cases[] = {
        {99, 200, HTNOWHERE},    {100, 250, HTLEFT},        {499, 250, HTRIGHT},
        {300, 100, HTTOP},       {300, 399, HTBOTTOM},      {101, 101, HTTOPLEFT},
        {498, 101, HTTOPRIGHT},  {101, 398, HTBOTTOMLEFT},  {498, 398, HTBOTTOMRIGHT},
        {100, 115, HTTOPLEFT},   {499, 380, HTBOTTOMRIGHT}, {300, 110, HTCAPTION},
        {107, 110, HTSYSMENU},   {485, 110, HTCLOSE},       {465, 110, HTMAXBUTTON},
        {450, 110, HTMINBUTTON}, {300, 250, HTCLIENT},      {300, 123, HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(frame, c.x, c.y), c.hit) << c.x << "," << c.y;
    // Maximised frames cannot be sized from their border.
    ShowWindow(frame, SW_MAXIMIZE);
    // The maximised position is read back, not assumed; 200 pixels down is well away from the
    // corner.
    const CRect r = harness.ScreenRect(frame);
    EXPECT_EQ(HitAt(frame, r.left + 1, r.top + 200), HTBORDER);
}

TEST_F(NonClient, HitTestsOfAToolWindowAndAFixedFrame) {
    const HWND tool = windows.Create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                     CRect(0, 0, 200, 100), nullptr, 0, L"", WS_EX_TOOLWINDOW);
    EXPECT_EQ(HitAt(tool, 190, 10), HTCLOSE);
    EXPECT_EQ(HitAt(tool, 175, 10), HTCAPTION); // no other boxes on a tool window
    EXPECT_EQ(HitAt(tool, 8, 10), HTCAPTION);   // nor a system-menu box
    // 4 pixels of frame and 15 of caption make y = 19 the first client row, where a normal caption
    // would reach to 23.
    EXPECT_EQ(HitAt(tool, 100, 19), HTCLIENT);  // small caption: 15 pixels
    const HWND fixed = windows.Create(WS_POPUP | WS_CAPTION, CRect(0, 0, 200, 100));
    // Without WS_THICKFRAME the edge cannot be dragged, so it reports a plain border instead of
    // HTLEFT.
    EXPECT_EQ(HitAt(fixed, 1, 50), HTBORDER);
    EXPECT_EQ(HitAt(fixed, 190, 10), HTCAPTION); // no system menu, no boxes
}

TEST_F(NonClient, DraggingTheBorderResizesTheFrameThroughTheSizeLoop) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    harness.Pump();
    harness.Log().Clear();
    // Grabs the bottom right corner and moves it by (100, 50) in four steps, each of which must
    // give one WM_SIZING.
    harness.Drag(POINT{498, 398}, POINT{598, 448}, 4);
    harness.Pump();
    // The frame is now 500 x 350. Taking off 4 pixels on each side and the 19 of the caption
    // leaves the 492 x 323 client area checked at the end.
    EXPECT_EQ(harness.ScreenRect(frame), CRect(100, 100, 600, 450));
    const auto order = harness.Log().Messages(
        frame, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_SIZING, WM_EXITSIZEMOVE});
    const std::vector<UINT> expected = {WM_NCLBUTTONDOWN, WM_SYSCOMMAND,  WM_ENTERSIZEMOVE,
                                        WM_SIZING,        WM_SIZING,      WM_SIZING,
                                        WM_SIZING,        WM_EXITSIZEMOVE};
    EXPECT_EQ(order, expected);
    // The low bits of the SC_SIZE command name the edge being dragged, with the same codes that
    // WM_SIZING carries in wParam.
    EXPECT_EQ(harness.Log().Find(WM_SYSCOMMAND, frame).front().wParam, SC_SIZE + WMSZ_BOTTOMRIGHT);
    EXPECT_EQ(harness.Log().Find(WM_SIZING, frame).front().wParam, WMSZ_BOTTOMRIGHT);
    // The size loop captures the mouse while it runs and must let go of it when it ends.
    EXPECT_EQ(GetCapture(), nullptr);
    // The last size came to the window as WM_SIZE of its new client area.
    EXPECT_EQ(harness.Log().Find(WM_SIZE, frame).back().lParam, MAKELPARAM(492, 323));
}

TEST_F(NonClient, TheSizeLoopKeepsLimitsAndLetsTheWindowAdjust) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    windows.SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{300, 200};
        if (message == WM_SIZING) {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            // Integer division rounds the height down to a multiple of 10. Only the bottom edge is
            // adjusted, so the top stays where it is.
            rect->bottom = rect->top + (rect->bottom - rect->top) / 10 * 10; // rows of 10
        }
        return std::nullopt;
    });
    harness.Pump();
    harness.Drag(POINT{100, 250}, POINT{350, 250}); // left edge far to the right
    harness.Pump();
    // The drag asks for a width of 500 - 350 = 150. The minimum of 300 stops the left edge at 200,
    // and the right edge must not be pushed along.
    EXPECT_EQ(harness.ScreenRect(frame), CRect(200, 100, 500, 400));
    harness.Drag(POINT{300, 399}, POINT{300, 417});
    harness.Pump();
    // The bottom moves by 18, making the height 318, which the handler rounds to 310.
    EXPECT_EQ(harness.ScreenRect(frame), CRect(200, 100, 500, 410));
}

TEST_F(NonClient, EscapeEndsTheMoveLoopWhereItBegan) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    harness.Pump();
    harness.Log().Clear();
    // The steps are spelled out instead of using Drag because Esc has to arrive while the button
    // is still down.
    harness.MoveTo(POINT{300, 110});
    harness.Press();
    harness.MoveTo(POINT{350, 160});
    harness.KeyDown(VK_ESCAPE);
    harness.Pump();
    EXPECT_EQ(harness.ScreenRect(frame), CRect(100, 100, 500, 400));
    // One WM_MOVING shows that the frame really did move before Esc put it back.
    EXPECT_EQ(harness.Log().Count(WM_MOVING, frame), 1);
    EXPECT_EQ(harness.Log().Count(WM_EXITSIZEMOVE, frame), 1);
    // Lets go of the button still held from the cancelled move, so that the next drag starts with
    // a fresh press.
    harness.Release();
    harness.Advance(1000); // so that the next press is no double click
    harness.Drag(POINT{300, 110}, POINT{250, 90});
    harness.Pump();
    // Moved by (-50, -20) with its size unchanged.
    EXPECT_EQ(harness.ScreenRect(frame), CRect(50, 80, 450, 380));
}

TEST_F(NonClient, CaptionBoxesActOnRelease) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    harness.Pump();
    // Pressing the maximise box and leaving it before the release does nothing.
    harness.Drag(POINT{465, 110}, POINT{300, 200});
    harness.Pump();
    EXPECT_FALSE(IsZoomed(frame));
    harness.Advance(1000);
    harness.Click(POINT{465, 110});
    harness.Pump();
    EXPECT_TRUE(IsZoomed(frame));
    // The last command is the one from the click; anything logged before it does not matter here.
    const auto command = harness.Log().Find(WM_SYSCOMMAND, frame).back();
    EXPECT_EQ(command.wParam, SC_MAXIMIZE);
    // Double-clicking the caption of the maximised frame restores it.
    const CRect maximised = harness.ScreenRect(frame);
    harness.Advance(1000);
    // Measured from the maximised frame's own corner: far enough right to miss the icon, and 10
    // pixels down to land in the caption.
    harness.DoubleClick(POINT{maximised.left + 200, maximised.top + 10});
    harness.Pump();
    EXPECT_FALSE(IsZoomed(frame));
    EXPECT_EQ(harness.ScreenRect(frame), CRect(100, 100, 500, 400));
    harness.Advance(1000);
    harness.Click(POINT{450, 110});
    harness.Pump();
    EXPECT_TRUE(IsIconic(frame));
    // The close box is at (485, 110) only once the frame is back at its normal place.
    ShowWindow(frame, SW_RESTORE);
    harness.Advance(1000);
    harness.Click(POINT{485, 110});
    harness.Pump();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(harness.Log().Count(WM_CLOSE, frame), 1);
}

TEST_F(NonClient, TheSystemMenuOpensFromAltSpaceAndTheCaptionIcon) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    harness.Pump();
    // Alt+Space, then the Maximize item's mnemonic.
    harness.Key(VK_SPACE, kAlt);
    // Queued before the menu is open; during the pump the menu's own loop receives it and picks
    // the item.
    harness.Key('X');
    harness.Pump();
    EXPECT_TRUE(IsZoomed(frame));
    // The low four bits of the command can hold extra detail, so they are masked off before
    // comparing.
    std::vector<WPARAM> commands;
    for (const auto& entry : harness.Log().Find(WM_SYSCOMMAND, frame))
        commands.push_back(entry.wParam & 0xFFF0);
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_KEYMENU, SC_MAXIMIZE}));

    // A click on the caption icon drops the same menu; Close closes.
    ShowWindow(frame, SW_RESTORE);
    harness.Click(POINT{107, 110});
    harness.Key('C');
    harness.Pump();
    EXPECT_FALSE(IsWindow(frame));
    // Index 2 follows the SC_KEYMENU and SC_MAXIMIZE of the first half, as ShowWindow restores the
    // frame without a WM_SYSCOMMAND. The log can still be searched by the handle after the window
    // is destroyed.
    EXPECT_EQ(harness.Log().Find(WM_SYSCOMMAND, frame)[2].wParam & 0xFFF0, SC_MOUSEMENU);
}

} // namespace
