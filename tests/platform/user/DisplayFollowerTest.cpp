// What the window system takes from a display whose window manager has the last word: a
// top-level window it moved, sized, minimised, maximised or gave the keyboard follows with the
// messages that go with it, input and popups go by where the display shows the window, and
// the display is not asked again for what it already shows.

#include "platform/user/DisplayFollower.h"
#include "RecordingDisplay.h"
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/Compositor.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputRouter.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace platform::testing;
using Kind = platform::backend::InputEvent::Kind;

namespace {

// A window manager's frame that ignores "no decorations": a title bar and thin borders.
const CRect kFrame(2, 29, 2, 2);

// The last message of a kind a window received; an empty entry when there was none.
LoggedMessage Last(Harness& harness, UINT message, HWND hwnd) {
    const auto found = harness.Log().Find(message, hwnd);
    return found.empty() ? LoggedMessage{} : found.back();
}

// What the display reports, as its back end delivers it.
void Report(Harness& harness, Kind kind, HWND hwnd, const CRect& place = CRect(),
            const CRect& frame = CRect()) {
    platform::backend::InputEvent event;
    event.kind = kind;
    event.window = RecordingDisplay::Id(hwnd);
    event.place = place;
    event.frame = frame;
    platform::user::Desktop::Get().Router().Inject(event);
    harness.Pump();
}

class DisplayFollower : public ::testing::Test {
protected:
    void Present() {
        harness.Pump();
        platform::user::Desktop::Get().Composition().Present();
    }
    std::size_t Places(HWND hwnd) { return display->places[RecordingDisplay::Id(hwnd)].size(); }
    CRect LastPlace(HWND hwnd) {
        const auto& places = display->places[RecordingDisplay::Id(hwnd)];
        return places.empty() ? CRect() : CRect(places.back());
    }

    Harness harness;
    RecordingDisplay* display = RecordingDisplay::Install();
    TestWindowClass windows{L"Followed", harness.Log()};
};

TEST_F(DisplayFollower, APlaceTheDisplayGaveIsTakenWithItsMessagesAndNotAskedForAgain) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    Present();
    ASSERT_EQ(Places(frame), 1u);
    struct Case {
        const char* what;
        CRect place;
        int moves;
        int sizes;
    };
    const Case cases[] = {
        {"shifted by the frame's title bar", CRect(102, 129, 502, 429), 1, 0},
        {"sized by the window manager", CRect(102, 129, 602, 529), 0, 1},
        {"moved and sized", CRect(0, 0, 300, 200), 1, 1},
        {"where it is already", CRect(0, 0, 300, 200), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.Log().Clear();
        Report(harness, Kind::Placed, frame, c.place, kFrame);
        EXPECT_EQ(harness.ScreenRect(frame), c.place);
        EXPECT_EQ(harness.Log().Count(WM_WINDOWPOSCHANGING, frame), 0) << "the display decides";
        EXPECT_EQ(harness.Log().Count(WM_MOVE, frame), c.moves);
        EXPECT_EQ(harness.Log().Count(WM_SIZE, frame), c.sizes);
        if (c.sizes) {
            const CRect client = harness.ClientRect(frame);
            EXPECT_EQ(Last(harness, WM_SIZE, frame).lParam,
                      MAKELPARAM(client.Width(), client.Height()));
        }
        Present();
        EXPECT_EQ(Places(frame), 1u) << "the display is not asked for what it shows";
    }
    // A place of the program's own still goes to the display.
    SetWindowPos(frame, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Present();
    EXPECT_EQ(LastPlace(frame), CRect(50, 60, 350, 260));
}

TEST_F(DisplayFollower, AMaximisedWindowFitsInWhatTheWindowManagerLeavesIt) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW, CRect(100, 100, 500, 400));
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    Present();
    const CRect maximised = harness.ScreenRect(frame);
    ASSERT_EQ(maximised.bottom, 1024 + (maximised.right - 1280)) << "its border beyond the screen";
    const int border = maximised.right - 1280;

    // The window manager put its frame where the window was to go, and the window below the
    // frame's title bar: its bottom went off the screen. It fits again below the title bar.
    const CRect shifted = maximised + CPoint(kFrame.left, kFrame.top);
    Report(harness, Kind::Placed, frame, shifted, kFrame);
    const CRect fitted(kFrame.left - border, kFrame.top - border, 1280 - kFrame.right + border,
                       1024 - kFrame.bottom + border);
    EXPECT_EQ(harness.ScreenRect(frame), fitted);
    EXPECT_TRUE(IsZoomed(frame));
    Present();
    // The display shows what lies below the title bar, its own border beyond that as before.
    const CRect below(kFrame.left, kFrame.top, 1280 - kFrame.right, 1024 - kFrame.bottom);
    EXPECT_EQ(LastPlace(frame), below);
    const std::size_t asked = Places(frame);

    // The display shows it so: nothing more to ask.
    Report(harness, Kind::Placed, frame, below, kFrame);
    EXPECT_EQ(harness.ScreenRect(frame), fitted);
    Present();
    EXPECT_EQ(Places(frame), asked);
    // A display that keeps it beyond the work area after being asked once has its way.
    Report(harness, Kind::Placed, frame, shifted, kFrame);
    Present();
    Report(harness, Kind::Placed, frame, shifted, kFrame);
    Present();
    EXPECT_EQ(harness.ScreenRect(frame), shifted);
    EXPECT_EQ(Places(frame), asked + 1);

    // Maximised again by the program, it goes straight to its fitted place.
    ShowWindow(frame, SW_RESTORE);
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    EXPECT_EQ(harness.ScreenRect(frame), fitted);
}

// The program's own maximise (its caption's box, a double-click on the caption) fills the work
// area the window manager announces when it is asked, a taskbar that came or moved after the
// start included, and the screen where none is announced. The display shows what lies inside
// that area: a window manager that keeps windows inside the screen moved one asked for its
// border beyond the edges back in, its far edges under the taskbar.
TEST_F(DisplayFollower, TheProgramsOwnMaximiseFillsTheWorkAreaAnnouncedNow) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    Present();
    const struct {
        const char* what;
        CRect work;
    } cases[] = {
        {"a taskbar at the bottom", CRect(0, 0, 1280, 998)},
        {"a taskbar at the top", CRect(0, 26, 1280, 1024)},
        {"no work area announced", CRect(0, 0, 1280, 1024)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        display->monitors.front().work = c.work;
        SendMessageW(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        Present();
        const CRect maximised = harness.ScreenRect(frame);
        const int border = c.work.left - maximised.left;
        EXPECT_GT(border, 0);
        CRect inner = maximised;
        inner.DeflateRect(border, border);
        EXPECT_EQ(inner, c.work);
        EXPECT_EQ(LastPlace(frame), c.work);
        SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
        Present();
    }
}

TEST_F(DisplayFollower, RestoredToTheTopOfTheScreenItKeepsTheFramesTitleBarOnIt) {
    // A main window whose normal place is the screen's top-left corner, shown maximised.
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600));
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    Present();
    const CRect maximised = harness.ScreenRect(frame);
    Report(harness, Kind::Placed, frame, maximised + CPoint(kFrame.left, kFrame.top), kFrame);

    // The program's restore box: the window comes back below the frame's title bar, not at
    // the corner, which would leave that bar above the screen.
    ShowWindow(frame, SW_RESTORE);
    EXPECT_EQ(harness.ScreenRect(frame), CRect(0, kFrame.top, 800, kFrame.top + 600));
    Present();
    EXPECT_EQ(LastPlace(frame).top, kFrame.top);

    // Without a frame, or lower down, the normal place is kept as it is.
    const HWND plain = windows.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600));
    ShowWindow(plain, SW_SHOWMAXIMIZED);
    ShowWindow(plain, SW_RESTORE);
    EXPECT_EQ(harness.ScreenRect(plain), CRect(0, 0, 800, 600));
    const HWND lower = windows.Create(WS_OVERLAPPEDWINDOW, CRect(100, 200, 500, 500));
    ShowWindow(lower, SW_SHOWMAXIMIZED);
    Present();
    Report(harness, Kind::Placed, lower,
           harness.ScreenRect(lower) + CPoint(kFrame.left, kFrame.top), kFrame);
    ShowWindow(lower, SW_RESTORE);
    EXPECT_EQ(harness.ScreenRect(lower), CRect(100, 200, 500, 500));
}

TEST_F(DisplayFollower, MinimisedAndRestoredByTheDisplayOrByTheProgram) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    Present();
    const CRect normal = harness.ScreenRect(frame);

    // The window manager's iconify button.
    Report(harness, Kind::Minimized, frame);
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_EQ(Last(harness, WM_SIZE, frame).wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    Present();
    EXPECT_EQ(display->minimized, (std::vector<std::uint64_t>{RecordingDisplay::Id(frame)}));
    EXPECT_TRUE(display->removed.empty()) << "its icon stays on the display";
    Report(harness, Kind::Restored, frame);
    EXPECT_FALSE(IsIconic(frame));
    EXPECT_EQ(harness.ScreenRect(frame), normal);
    EXPECT_EQ(GetActiveWindow(), frame) << "back from its icon to be worked in";
    Present();
    EXPECT_EQ(LastPlace(frame), normal);

    // The program's own minimise box: the display takes the window to its icon too, and gives
    // it back on restoring.
    const std::size_t places = Places(frame);
    ShowWindow(frame, SW_MINIMIZE);
    Present();
    EXPECT_EQ(display->minimized.size(), 2u);
    EXPECT_EQ(Places(frame), places);
    ShowWindow(frame, SW_RESTORE);
    Present();
    EXPECT_EQ(Places(frame), places + 1);
    EXPECT_TRUE(display->removed.empty());

    // Maximised by the window manager: its place comes after, and restoring keeps the place the
    // window manager gives back.
    Report(harness, Kind::Maximized, frame);
    EXPECT_TRUE(IsZoomed(frame));
    Report(harness, Kind::Placed, frame, CRect(0, 0, 1280, 1024));
    EXPECT_EQ(Last(harness, WM_SIZE, frame).wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
    Report(harness, Kind::Restored, frame);
    Report(harness, Kind::Placed, frame, normal);
    EXPECT_FALSE(IsZoomed(frame));
    EXPECT_EQ(harness.ScreenRect(frame), normal);
    EXPECT_EQ(Last(harness, WM_SIZE, frame).wParam, static_cast<WPARAM>(SIZE_RESTORED));
}

TEST_F(DisplayFollower, TheKeyboardIsWhereTheDisplayGaveIt) {
    const HWND first = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300));
    const HWND second = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(500, 0, 900, 300));
    Present();
    ASSERT_EQ(GetActiveWindow(), second);
    const std::size_t asked = display->focused.size();

    // A window manager that gives the keyboard to the window under the pointer.
    Report(harness, Kind::Focused, first);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    Present();
    EXPECT_EQ(display->focused.size(), asked) << "the display has the keyboard there already";
    // A floating toolbar the pointer passes over serves the window that has the keyboard.
    const HWND toolbar = windows.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 400, 200, 440),
                                        first, 0, L"", WS_EX_TOOLWINDOW);
    SetActiveWindow(first);
    Report(harness, Kind::Focused, toolbar);
    EXPECT_EQ(GetActiveWindow(), first);
    DestroyWindow(toolbar);

    // Behind a modal dialog: the dialog keeps the keyboard and the display is told so.
    const HWND dialog =
        windows.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(100, 100, 300, 200), first);
    EnableWindow(first, FALSE);
    Present();
    ASSERT_EQ(GetActiveWindow(), dialog);
    Report(harness, Kind::Focused, first);
    EXPECT_EQ(GetActiveWindow(), dialog);
    Present();
    EXPECT_EQ(display->focused.back(), RecordingDisplay::Id(dialog));

    // Another program took the keyboard: the program is inactive until it comes back.
    harness.Log().Clear();
    Report(harness, Kind::Unfocused, nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(harness.Log().Count(WM_ACTIVATEAPP, dialog), 1);
    EXPECT_EQ(Last(harness, WM_ACTIVATEAPP, dialog).wParam, static_cast<WPARAM>(FALSE));
    Report(harness, Kind::Focused, dialog);
    EXPECT_EQ(GetActiveWindow(), dialog);
}

class DisplayPlaces : public ::testing::Test {
protected:
    Harness harness;
    TestWindowClass windows{L"Placed", harness.Log()};
};

bool IsMenuWindow(HWND hwnd) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    return std::wstring_view(name) == L"#32768";
}

TEST_F(DisplayPlaces, ClicksAndPopupsGoByWhereTheDisplayShowsTheWindow) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
    const HWND child = windows.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), frame, 1);
    auto systemMenu = [&] {
        CRect placed;
        harness.WhenWindowOpens(IsMenuWindow, [&](HWND hwnd) {
            placed = harness.ScreenRect(hwnd);
            harness.Key(VK_ESCAPE);
        });
        harness.Key(VK_SPACE, kAlt);
        harness.Pump();
        return placed;
    };
    const CRect menuBefore = systemMenu();
    ASSERT_FALSE(menuBefore.IsRectEmpty());
    const CPoint childBefore = Harness::ScreenPoint(child, POINT{5, 5});

    const CPoint shift(kFrame.left, kFrame.top);
    Report(harness, Kind::Placed, frame, harness.ScreenRect(frame) + shift, kFrame);
    // Where the user sees the child now, a click reaches it at the same point of it.
    harness.Log().Clear();
    harness.Click(childBefore + shift);
    harness.Pump();
    const auto pressed = harness.Log().Find(WM_LBUTTONDOWN, child);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed.front().lParam, MAKELPARAM(5, 5));
    // The system menu drops from the caption where the display shows it.
    EXPECT_EQ(systemMenu(), menuBefore + shift);
}

} // namespace
