#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/Compositor.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "platform/user/WindowSurfaces.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform::testing;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Windows that paint their whole client area in their colour of the moment and remember
// what they were asked to paint.
class Paint : public ::testing::Test {
protected:
    void SetUp() override {
        windows.SetHandler(
            [this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (message != WM_PAINT || !colors.count(hwnd))
                    return std::nullopt;
                PAINTSTRUCT ps{};
                const HDC dc = BeginPaint(hwnd, &ps);
                painted[hwnd].push_back(CRect(ps.rcPaint));
                erased[hwnd].push_back(ps.fErase != FALSE);
                RECT client{};
                GetClientRect(hwnd, &client);
                const HBRUSH brush = CreateSolidBrush(colors[hwnd]);
                FillRect(dc, &client, brush);
                DeleteObject(brush);
                EndPaint(hwnd, &ps);
                return 0;
            });
    }
    HWND Make(DWORD style, const RECT& rect, HWND parent, COLORREF color, int id = 0) {
        const HWND hwnd = windows.Create(style, rect, parent, id);
        colors[hwnd] = color;
        return hwnd;
    }
    void Forget() {
        painted.clear();
        erased.clear();
        harness.Log().Clear();
    }

    Harness harness;
    TestWindowClass windows{L"PaintWindow", harness.Log(), CS_DBLCLKS, nullptr,
                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
    std::map<HWND, COLORREF> colors;
    std::map<HWND, std::vector<CRect>> painted;
    std::map<HWND, std::vector<bool>> erased;
};

TEST_F(Paint, OnlyTheInvalidPartIsPainted) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 250), nullptr, kRed);
    harness.Pump();
    ASSERT_EQ(painted[frame].size(), 1u);
    EXPECT_EQ(painted[frame][0], CRect(0, 0, 200, 150));
    EXPECT_EQ(harness.ClientPixel(frame, POINT{150, 100}), kRed);
    Forget();
    colors[frame] = kBlue;
    const RECT part{20, 30, 60, 50};
    InvalidateRect(frame, &part, FALSE);
    harness.Pump();
    ASSERT_EQ(painted[frame].size(), 1u);
    EXPECT_EQ(painted[frame][0], CRect(part));
    EXPECT_FALSE(erased[frame][0]);
    EXPECT_EQ(harness.Log().Count(WM_ERASEBKGND, frame), 0);
    EXPECT_EQ(harness.CountClientPixels(frame, CRect(0, 0, 200, 150), kBlue), 40 * 20);
    EXPECT_EQ(harness.ClientPixel(frame, POINT{20, 30}), kBlue);
    EXPECT_EQ(harness.ClientPixel(frame, POINT{60, 30}), kRed);
    EXPECT_EQ(harness.ScreenPixel(POINT{120, 130}), kBlue);
    // Two invalid parts are painted in one WM_PAINT covering both.
    Forget();
    const RECT first{0, 0, 10, 10};
    const RECT second{100, 100, 110, 110};
    InvalidateRect(frame, &first, TRUE);
    InvalidateRect(frame, &second, FALSE);
    harness.Pump();
    ASSERT_EQ(painted[frame].size(), 1u);
    EXPECT_EQ(painted[frame][0], CRect(0, 0, 110, 110));
    EXPECT_EQ(harness.Log().Count(WM_ERASEBKGND, frame), 1);
}

TEST_F(Paint, TheDefaultProcedureErasesWithTheClassBrush) {
    const HWND frame = windows.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 40));
    harness.Pump();
    EXPECT_EQ(harness.Log().Messages(frame, {WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(harness.CountClientPixels(frame, CRect(0, 0, 50, 40), GetSysColor(COLOR_BTNFACE)),
              50 * 40);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(frame, &update, FALSE));
}

TEST_F(Paint, ChildrenRepaintWithTheirParentUnlessItClipsThem) {
    struct Case {
        DWORD parentStyle;
        UINT flags;
        bool childPainted;
    };
    const Case cases[] = {
        {0, RDW_INVALIDATE, true},
        {WS_CLIPCHILDREN, RDW_INVALIDATE, false},
        {WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, true},
        {0, RDW_INVALIDATE | RDW_NOCHILDREN, false},
    };
    for (const Case& c : cases) {
        const HWND parent =
            Make(WS_POPUP | WS_VISIBLE | c.parentStyle, CRect(0, 0, 200, 200), nullptr, kRed);
        const HWND child = Make(WS_CHILD | WS_VISIBLE, CRect(50, 50, 100, 100), parent, kGreen);
        harness.Pump();
        Forget();
        RedrawWindow(parent, nullptr, nullptr, c.flags);
        harness.Pump();
        EXPECT_EQ(painted[child].size(), c.childPainted ? 1u : 0u) << c.flags;
        EXPECT_EQ(painted[parent].size(), 1u);
        // The parent is painted before its children.
        if (c.childPainted) {
            EXPECT_EQ(harness.Log().Messages(nullptr, {WM_PAINT}).front(), WM_PAINT);
            EXPECT_EQ(harness.Log().Find(WM_PAINT).front().hwnd, parent);
        }
        DestroyWindow(parent);
    }
}

// A window shown again and updated at once while its parent (here its parent's parent,
// through a middle window that clips its own children) has still to paint over it: it paints
// at once, and again after its parents, which would otherwise leave it painted over. A window
// that stayed shown, or was painted by the message loop since, is painted once: its parent
// paints only its own parts.
TEST_F(Paint, AWindowShownUnderAParentStillToPaintPaintsAgainAfterIt) {
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, kRed);
    const HWND middle =
        Make(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(20, 20, 180, 180), parent, kBlue);
    const HWND bar = Make(WS_CHILD, CRect(10, 10, 60, 40), middle, kGreen);
    harness.Pump();
    Forget();
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    ShowWindow(bar, SW_SHOW);
    UpdateWindow(bar);
    EXPECT_EQ(painted[bar].size(), 1u);
    harness.Pump();
    ASSERT_EQ(painted[bar].size(), 2u);
    EXPECT_EQ(harness.Log().Find(WM_PAINT).back().hwnd, bar);
    EXPECT_EQ(harness.ScreenPixel(POINT{50, 45}), kGreen);
    Forget();
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    UpdateWindow(bar);
    harness.Pump();
    EXPECT_EQ(painted[bar].size(), 1u);
    // A parent still to paint elsewhere does not make it paint twice.
    Forget();
    const RECT corner{150, 150, 200, 200};
    RedrawWindow(parent, &corner, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    InvalidateRect(bar, nullptr, TRUE);
    UpdateWindow(bar);
    harness.Pump();
    EXPECT_EQ(painted[bar].size(), 1u);
    // Shown again and first painted by the message loop, after its parents, it is a window
    // that stayed shown from then on.
    ShowWindow(bar, SW_HIDE);
    ShowWindow(bar, SW_SHOW);
    harness.Pump();
    Forget();
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    UpdateWindow(bar);
    harness.Pump();
    EXPECT_EQ(painted[bar].size(), 1u);
    DestroyWindow(parent);
}

// A bar resized with a parent that does not clip it (a toolbar in a dialog bar when its frame
// is maximised), and updated at once, more than once, before that parent paints: it ends
// painted after the parent, whole. A window only moved, as a view scrolls its children, is
// painted once.
TEST_F(Paint, AWindowResizedUnderAParentStillToPaintEndsPaintedAfterIt) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, kRed);
    const HWND holder = Make(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 50), frame, kBlue);
    const HWND bar = Make(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 30), holder, kGreen);
    harness.Pump();
    Forget();
    SetWindowPos(holder, nullptr, 0, 0, 300, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(bar, nullptr, 0, 0, 300, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(bar);
    InvalidateRect(bar, nullptr, TRUE);
    UpdateWindow(bar);
    harness.Pump();
    ASSERT_FALSE(harness.Log().Find(WM_PAINT).empty());
    EXPECT_EQ(harness.Log().Find(WM_PAINT).back().hwnd, bar);
    for (const POINT point : {POINT{20, 15}, POINT{280, 15}})
        EXPECT_EQ(harness.ScreenPixel(point), kGreen) << point.x;

    Forget();
    RedrawWindow(holder, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    SetWindowPos(bar, nullptr, 0, 5, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    UpdateWindow(bar);
    harness.Pump();
    EXPECT_EQ(painted[bar].size(), 1u);
    DestroyWindow(frame);
}

TEST_F(Paint, UpdateWindowPaintsAtOnceAndValidatedPartsAreNotPainted) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, kRed);
    UpdateWindow(frame);
    EXPECT_EQ(painted[frame].size(), 1u);
    harness.Pump();
    EXPECT_EQ(painted[frame].size(), 1u);
    const RECT part{0, 0, 50, 50};
    InvalidateRect(frame, nullptr, FALSE);
    ValidateRect(frame, &part);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(frame, &update, FALSE));
    EXPECT_EQ(CRect(update), CRect(0, 0, 100, 100)); // an L-shape: its bounds
    ValidateRect(frame, nullptr);
    EXPECT_FALSE(GetUpdateRect(frame, &update, FALSE));
    harness.Pump();
    EXPECT_EQ(painted[frame].size(), 1u);
    // RDW_UPDATENOW paints inside the call, frame first.
    Forget();
    RedrawWindow(frame, &part, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(harness.Log().Messages(frame, {WM_NCPAINT, WM_PAINT}),
              (std::vector<UINT>{WM_NCPAINT, WM_PAINT}));
    EXPECT_EQ(painted[frame].back(), CRect(part));
}

TEST_F(Paint, RedrawOffSuppressesPaintingUntilTurnedBackOn) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, kRed);
    harness.Pump();
    Forget();
    SendMessageW(frame, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(frame, nullptr, TRUE);
    harness.Pump();
    EXPECT_TRUE(painted[frame].empty());
    SendMessageW(frame, WM_SETREDRAW, TRUE, 0);
    harness.Pump();
    EXPECT_TRUE(painted[frame].empty()); // turning it on paints nothing by itself
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    harness.Pump();
    EXPECT_EQ(painted[frame].size(), 1u);
}

TEST_F(Paint, WindowsDrawOnlyIntoTheirVisiblePart) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, kRed);
    const HWND lower =
        Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(20, 20, 120, 120), frame, kBlue, 1);
    const HWND upper =
        Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(60, 60, 160, 160), frame, kGreen, 2);
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    harness.Pump();
    Forget();
    InvalidateRect(lower, nullptr, FALSE);
    harness.Pump();
    ASSERT_EQ(painted[lower].size(), 1u);
    EXPECT_EQ(harness.ScreenPixel(POINT{100, 100}), kGreen); // the upper sibling stays on top
    EXPECT_EQ(harness.ScreenPixel(POINT{40, 40}), kBlue);
    // A child's context ends at its parent's client area.
    const HWND inner = Make(WS_CHILD | WS_VISIBLE, CRect(-10, -10, 50, 50), lower, kGreen, 3);
    harness.Pump();
    EXPECT_EQ(harness.ScreenPixel(POINT{15, 15}), kRed);
    EXPECT_EQ(harness.ScreenPixel(POINT{25, 25}), kGreen);
    EXPECT_TRUE(IsWindow(inner));
}

TEST_F(Paint, MovingAChildRepaintsWhatItUncovered) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, kRed);
    const HWND child = Make(WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), frame, kBlue, 1);
    harness.Pump();
    Forget();
    MoveWindow(child, 100, 100, 50, 50, TRUE);
    harness.Pump();
    ASSERT_EQ(painted[frame].size(), 1u);
    EXPECT_EQ(painted[frame][0], CRect(10, 10, 60, 60));
    EXPECT_TRUE(erased[frame][0] == false);
    EXPECT_EQ(harness.Log().Count(WM_ERASEBKGND, frame), 1);
    EXPECT_EQ(harness.ScreenPixel(POINT{20, 20}), kRed);
    EXPECT_EQ(harness.ScreenPixel(POINT{120, 120}), kBlue);
    Forget();
    ShowWindow(child, SW_HIDE);
    harness.Pump();
    EXPECT_EQ(painted[frame].back(), CRect(100, 100, 150, 150));
    EXPECT_EQ(harness.ScreenPixel(POINT{120, 120}), kRed);
}

TEST_F(Paint, ScrollingMovesPixelsAndPaintsWhatItUncovers) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, kRed);
    harness.Pump();
    // A band of blue at the top, scrolled down by 30.
    const HDC dc = GetDC(frame);
    const RECT band{0, 0, 100, 10};
    const HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(dc, &band, blue);
    DeleteObject(blue);
    ReleaseDC(frame, dc);
    Forget();
    RECT uncovered{};
    EXPECT_EQ(ScrollWindowEx(frame, 0, 30, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE),
              SIMPLEREGION);
    EXPECT_EQ(CRect(uncovered), CRect(0, 0, 100, 30));
    EXPECT_EQ(harness.ClientPixel(frame, POINT{50, 35}), kBlue);
    EXPECT_EQ(harness.ClientPixel(frame, POINT{50, 45}), kRed);
    colors[frame] = kGreen;
    harness.Pump();
    EXPECT_EQ(painted[frame].back(), CRect(0, 0, 100, 30));
    EXPECT_EQ(harness.ClientPixel(frame, POINT{50, 5}), kGreen);
    EXPECT_EQ(harness.ClientPixel(frame, POINT{50, 35}), kBlue);
}

TEST_F(Paint, ScrollingEveryWayKeepsThePictureWhole) {
    // A blue square at 40..50 in a red window; wherever it moves, it arrives whole and the
    // place it left is red (or uncovered) again.
    const struct {
        int dx, dy;
    } cases[] = {{0, -30}, {0, 30}, {30, 0}, {-30, 0}, {20, -20}, {-15, 25}};
    for (const auto c : cases) {
        const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, kRed);
        harness.Pump();
        const HDC dc = GetDC(frame);
        const RECT square{40, 40, 50, 50};
        const HBRUSH blue = CreateSolidBrush(kBlue);
        FillRect(dc, &square, blue);
        DeleteObject(blue);
        ReleaseDC(frame, dc);
        ScrollWindowEx(frame, c.dx, c.dy, nullptr, nullptr, nullptr, nullptr, 0);
        for (const POINT corner : {POINT{40, 40}, POINT{49, 40}, POINT{40, 49}, POINT{49, 49}})
            EXPECT_EQ(harness.ClientPixel(frame, POINT{corner.x + c.dx, corner.y + c.dy}), kBlue)
                << c.dx << "," << c.dy;
        EXPECT_EQ(harness.ClientPixel(frame, POINT{45 + c.dx, 45 + c.dy + (c.dy > 0 ? 6 : -6)}),
                  kRed)
            << c.dx << "," << c.dy;
        DestroyWindow(frame);
    }
}

TEST_F(Paint, TheScreenContextDrawsOverEveryWindowAndXorUndoesItself) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, kRed);
    harness.Pump();
    const CPoint inside(150, 150);
    const CPoint outside(50, 50);
    const COLORREF desktop = harness.ScreenPixel(outside);
    EXPECT_EQ(desktop, GetSysColor(COLOR_DESKTOP));
    auto outline = [] {
        const HDC screen = GetDC(nullptr);
        PatBlt(screen, 40, 40, 200, 200, DSTINVERT);
        ReleaseDC(nullptr, screen);
    };
    outline();
    EXPECT_EQ(harness.ScreenPixel(inside), RGB(0, 255, 255));
    EXPECT_EQ(harness.ScreenPixel(outside), desktop ^ 0x00FFFFFF);
    // The window repaints under the outline: the outline stays over it.
    colors[frame] = kBlue;
    InvalidateRect(frame, nullptr, FALSE);
    harness.Pump();
    EXPECT_EQ(harness.ScreenPixel(inside), RGB(255, 255, 0));
    outline();
    EXPECT_EQ(harness.ScreenPixel(inside), kBlue);
    EXPECT_EQ(harness.ScreenPixel(outside), desktop);
    // The screen context reads what is on the screen.
    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 150, 150), kBlue);
    EXPECT_EQ(WindowFromDC(screen), GetDesktopWindow());
    ReleaseDC(nullptr, screen);
}

TEST_F(Paint, AScreenContextOfARegionReadsAndDrawsOnlyThere) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, kRed);
    harness.Pump();
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    // The window repaints after a whole screen was composed: the part read is up to date.
    colors[frame] = kBlue;
    InvalidateRect(frame, nullptr, FALSE);
    harness.Pump();
    const RECT part{90, 90, 160, 160};
    const HRGN region = CreateRectRgnIndirect(&part);
    HDC screen = GetDCEx(nullptr, region, DCX_INTERSECTRGN);
    DeleteObject(region);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetPixel(screen, 150, 150), kBlue);
    EXPECT_EQ(GetPixel(screen, 95, 95), desktop);
    // Drawing stays inside the part, and over the windows like any screen context.
    PatBlt(screen, 140, 140, 100, 100, DSTINVERT);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(harness.ScreenPixel(POINT{150, 150}), kBlue ^ 0x00FFFFFF);
    EXPECT_EQ(harness.ScreenPixel(POINT{200, 200}), kBlue);
    // Inverting again through the whole screen undoes it; a part only read changes nothing.
    screen = GetDC(nullptr);
    PatBlt(screen, 140, 140, 20, 20, DSTINVERT);
    ReleaseDC(nullptr, screen);
    const HRGN again = CreateRectRgnIndirect(&part);
    screen = GetDCEx(nullptr, again, DCX_INTERSECTRGN);
    DeleteObject(again);
    EXPECT_EQ(GetPixel(screen, 150, 150), kBlue);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(harness.ScreenPixel(POINT{150, 150}), kBlue);
    EXPECT_EQ(harness.ScreenPixel(POINT{95, 95}), desktop);
}

// Each screen context composes only its own part: a second one taken while the first is out
// still reads the windows as they are, and neither loses what the other drew.
TEST_F(Paint, ScreenContextsOfTwoPartsAtOnceEachReadTheWindows) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, kRed);
    harness.Pump();
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    colors[frame] = kBlue;
    InvalidateRect(frame, nullptr, FALSE);
    harness.Pump();
    const auto Part = [](const RECT& part) {
        const HRGN region = CreateRectRgnIndirect(&part);
        const HDC screen = GetDCEx(nullptr, region, DCX_INTERSECTRGN);
        DeleteObject(region);
        return screen;
    };
    const HDC first = Part(RECT{90, 90, 160, 160});
    ASSERT_NE(first, nullptr);
    PatBlt(first, 140, 140, 20, 20, DSTINVERT);
    const HDC second = Part(RECT{250, 250, 320, 320});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetPixel(second, 260, 260), kBlue);
    EXPECT_EQ(GetPixel(second, 310, 310), desktop);
    PatBlt(second, 280, 280, 20, 20, DSTINVERT);
    ReleaseDC(nullptr, second);
    ReleaseDC(nullptr, first);
    EXPECT_EQ(harness.ScreenPixel(POINT{150, 150}), kBlue ^ 0x00FFFFFF);
    EXPECT_EQ(harness.ScreenPixel(POINT{290, 290}), kBlue ^ 0x00FFFFFF);
    EXPECT_EQ(harness.ScreenPixel(POINT{200, 200}), kBlue);
    EXPECT_EQ(harness.ScreenPixel(POINT{310, 310}), desktop);
    const HDC whole = GetDC(nullptr);
    EXPECT_EQ(GetPixel(whole, 200, 200), kBlue);
    EXPECT_EQ(GetPixel(whole, 150, 150), kBlue ^ 0x00FFFFFF);
    ReleaseDC(nullptr, whole);
}

// An outline dragged along in steps (each step a context of the old and the new place, the
// windows repainting on the way) leaves the screen as the windows show it once it is erased.
TEST_F(Paint, AnOutlineDraggedAlongLeavesTheScreenAsTheWindowsShowIt) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, kRed);
    harness.Pump();
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    const auto Invert = [](const RECT& bar, const RECT* last) {
        RECT part = bar;
        if (last)
            UnionRect(&part, &bar, last);
        const HRGN region = CreateRectRgnIndirect(&part);
        const HDC screen = GetDCEx(nullptr, region, DCX_INTERSECTRGN);
        DeleteObject(region);
        if (last)
            PatBlt(screen, last->left, last->top, 4, last->bottom - last->top, DSTINVERT);
        if (!IsRectEmpty(&bar))
            PatBlt(screen, bar.left, bar.top, 4, bar.bottom - bar.top, DSTINVERT);
        ReleaseDC(nullptr, screen);
    };
    RECT last{80, 150, 84, 250};
    Invert(last, nullptr);
    for (int x = 90; x <= 200; x += 10) {
        if (x == 150) {
            colors[frame] = kBlue;
            InvalidateRect(frame, nullptr, FALSE);
            harness.Pump();
        }
        const RECT bar{x, 150, x + 4, 250};
        Invert(bar, &last);
        const COLORREF window = x < 150 ? kRed : kBlue;
        EXPECT_EQ(harness.ScreenPixel(POINT{x + 1, 200}), (x < 100 ? desktop : window) ^ 0x00FFFFFF)
            << x;
        EXPECT_EQ(harness.ScreenPixel(POINT{last.left + 1, 200}),
                  last.left < 100 ? desktop : window)
            << x;
        last = bar;
    }
    Invert(RECT{}, &last);
    for (int x = 80; x <= 204; x += 2)
        EXPECT_EQ(harness.ScreenPixel(POINT{x, 200}), x < 100 ? desktop : kBlue) << x;
}

// Screen contexts taken only to measure text or ask the display's capabilities compose
// nothing: the screen keeps showing what it last composed until something reads it, and
// nothing changed for the display to show again.
TEST_F(Paint, ScreenContextsOnlyMeasuredWithComposeNothing) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, kRed);
    harness.Pump();
    const POINT inside{150, 150};
    ASSERT_EQ(harness.ScreenPixel(inside), kRed);
    cairo_surface_t* shown = harness.Screen();
    const auto Shown = [&] {
        cairo_surface_flush(shown);
        const CPoint origin = platform::user::Desktop::Get().Composition().ScreenOrigin();
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(shown) +
            (inside.y - origin.y) * cairo_image_surface_get_stride(shown));
        const std::uint32_t pixel = row[inside.x - origin.x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    };
    colors[frame] = kBlue;
    InvalidateRect(frame, nullptr, FALSE);
    harness.Pump();
    const std::uint64_t generation = platform::user::Desktop::Get().Surfaces().Generation();
    const RECT part{90, 90, 160, 160};
    const HRGN region = CreateRectRgnIndirect(&part);
    for (const HDC screen : {GetDC(nullptr), GetDCEx(nullptr, region, DCX_INTERSECTRGN)}) {
        ASSERT_NE(screen, nullptr);
        EXPECT_GT(GetDeviceCaps(screen, BITSPIXEL), 0);
        const HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(screen, L"Measure", 7, &size));
        TEXTMETRICW metrics{};
        EXPECT_TRUE(GetTextMetricsW(screen, &metrics));
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
    }
    DeleteObject(region);
    EXPECT_EQ(Shown(), kRed);
    EXPECT_EQ(platform::user::Desktop::Get().Surfaces().Generation(), generation);
    EXPECT_EQ(harness.ScreenPixel(inside), kBlue);
}

// A screen context composes its area when it first draws or reads: what it draws lands over
// the windows as they are then, also with another context out that never drew, and a second
// XOR undoes it whichever of the two is released last.
TEST_F(Paint, AScreenContextDrawsOverTheWindowsAsTheyAreWhenItFirstDraws) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, kRed);
    harness.Pump();
    const CPoint inside(150, 150);
    const CPoint outside(50, 50);
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    for (const bool measuringOutlasts : {false, true}) {
        SCOPED_TRACE(measuringOutlasts);
        EXPECT_EQ(harness.ScreenPixel(inside), colors[frame]);
        const HDC measuring = GetDC(nullptr);
        const HDC screen = GetDC(nullptr);
        // The window repaints after the contexts were taken and before anything drew.
        const COLORREF painted = colors[frame] == kRed ? kBlue : kRed;
        colors[frame] = painted;
        InvalidateRect(frame, nullptr, FALSE);
        harness.Pump();
        EXPECT_EQ(GetPixel(screen, inside.x, inside.y), painted);
        PatBlt(screen, 40, 40, 200, 200, DSTINVERT);
        EXPECT_EQ(GetPixel(screen, inside.x, inside.y), painted ^ 0x00FFFFFF);
        ReleaseDC(nullptr, measuringOutlasts ? screen : measuring);
        ReleaseDC(nullptr, measuringOutlasts ? measuring : screen);
        EXPECT_EQ(harness.ScreenPixel(inside), painted ^ 0x00FFFFFF);
        EXPECT_EQ(harness.ScreenPixel(outside), desktop ^ 0x00FFFFFF);
        // The window repaints under the outline, and the second XOR takes the outline away.
        InvalidateRect(frame, nullptr, FALSE);
        harness.Pump();
        const HDC again = GetDC(nullptr);
        PatBlt(again, 40, 40, 200, 200, DSTINVERT);
        ReleaseDC(nullptr, again);
        EXPECT_EQ(harness.ScreenPixel(inside), painted);
        EXPECT_EQ(harness.ScreenPixel(outside), desktop);
        EXPECT_EQ(harness.ScreenPixel(POINT{260, 260}), painted);
    }
}

TEST_F(Paint, ClassicFramesShowActivation) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300),
                                      nullptr, 0, L"Project");
    harness.Pump();
    // The caption runs from its colour at the left to its gradient colour at the right.
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(harness.ScreenPixel(POINT{104, 110}), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_NE(harness.ScreenPixel(POINT{300, 110}), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(harness.ScreenPixel(POINT{100, 200}), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(harness.ScreenPixel(POINT{101, 200}), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(harness.ScreenPixel(POINT{399, 200}), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(harness.ScreenPixel(POINT{102, 200}), GetSysColor(COLOR_ACTIVEBORDER));
    SetActiveWindow(nullptr);
    harness.Pump();
    EXPECT_EQ(harness.ScreenPixel(POINT{104, 110}), GetSysColor(COLOR_INACTIVECAPTION));
    // The close box sits at the right end of the caption, drawn as a raised button: its
    // inner top-left edge is the highlight, its outer bottom-right edge the dark shadow.
    EXPECT_EQ(harness.ScreenPixel(POINT{379, 107}), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(harness.ScreenPixel(POINT{393, 119}), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(Paint, TheCaretInvertsItsPlaceWhileItBlinks) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, kRed);
    harness.Pump();
    CreateCaret(frame, nullptr, 2, 16);
    SetCaretPos(10, 10);
    EXPECT_EQ(harness.ScreenPixel(POINT{10, 10}), kRed); // created hidden
    ShowCaret(frame);
    EXPECT_EQ(harness.ScreenPixel(POINT{10, 10}), RGB(0, 255, 255));
    EXPECT_EQ(harness.ScreenPixel(POINT{12, 10}), kRed);
    harness.Advance(GetCaretBlinkTime());
    EXPECT_EQ(harness.ScreenPixel(POINT{10, 10}), kRed);
    harness.Advance(GetCaretBlinkTime());
    EXPECT_EQ(harness.ScreenPixel(POINT{10, 10}), RGB(0, 255, 255));
    HideCaret(frame);
    EXPECT_EQ(harness.ScreenPixel(POINT{10, 10}), kRed);
    DestroyCaret();
}

TEST_F(Paint, AShapedWindowShowsAndTakesClicksOnlyInsideItsShape) {
    const HWND round = Make(WS_POPUP | WS_VISIBLE, CRect(100, 100, 200, 200), nullptr, kRed);
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), TRUE);
    harness.Pump();
    EXPECT_EQ(harness.ScreenPixel(POINT{150, 150}), kRed);
    EXPECT_EQ(harness.ScreenPixel(POINT{102, 102}), GetSysColor(COLOR_DESKTOP));
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), round);
    EXPECT_EQ(WindowFromPoint(POINT{102, 102}), GetDesktopWindow());
}

TEST_F(Paint, ALockedWindowDrawsNothingUntilUnlocked) {
    const HWND frame = Make(WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, kRed);
    harness.Pump();
    EXPECT_TRUE(LockWindowUpdate(frame));
    const HWND other = Make(WS_POPUP | WS_VISIBLE, CRect(200, 0, 300, 100), nullptr, kRed);
    EXPECT_FALSE(LockWindowUpdate(other));
    colors[frame] = kBlue;
    InvalidateRect(frame, nullptr, FALSE);
    harness.Pump();
    EXPECT_EQ(harness.ScreenPixel(POINT{50, 50}), kRed);
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    harness.Pump();
    EXPECT_EQ(harness.ScreenPixel(POINT{50, 50}), kBlue);
}

} // namespace
