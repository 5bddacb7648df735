/*
 * Drives the user layer with simulated mouse and keyboard input and checks which window receives
 * which messages, in what order and with what parameters. The tests queue input through the
 * harness, pump it, and then read the log that the test windows' messages go into. A handler set
 * on the window class can answer a message in place of the usual handling, or act on it and let it
 * go on. Order matters: what creation and activation log is pumped and cleared before the action
 * under test, and results are read only after another pump. Time is moved by hand, so limits can
 * be tested to the millisecond. The last tests feed close and quit requests straight to the input
 * router.
 */
#include "platform/base/ProcessClock.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputRouter.h"
#include "platform/user/SessionEnd.h"
#include "platform/user/User.h"
#include "platform/user/WinHelp.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

// Gives every test a visible 400 by 300 top-level frame at screen position (100, 100) with one 100
// by 30 child, so fixed screen points in the tests can be checked against these rectangles.
class Input : public ::testing::Test {
protected:
    void SetUp() override {
        frame = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400));
        button = windows.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), frame, 1);
        // Creating and showing the windows produces messages of its own; they are delivered and
        // dropped here so that the counts in a test start from nothing.
        harness.Pump();
        harness.Log().Clear();
    }
    // Takes client coordinates of the window, so a test need not know how thick the frame's
    // borders and caption are.
    POINT At(HWND hwnd, int x, int y) { return Harness::ScreenPoint(hwnd, POINT{x, y}); }
    // Narrows the log to button and move messages, client and nonclient, so a test can compare the
    // full sequence without hit tests, cursor or activation messages getting in between.
    std::vector<UINT> Mouse(HWND hwnd) {
        return harness.Log().Messages(hwnd,
                                      {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                       WM_RBUTTONDOWN, WM_RBUTTONUP, WM_NCMOUSEMOVE,
                                       WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK});
    }

    // Must stay ahead of the window classes: members are built in declaration order and both
    // classes take the harness's log, which also has to outlive them.
    Harness harness;
    TestWindowClass windows{L"InputWindow", harness.Log()};
    // The explicit 0 replaces the default third argument; windows of this class get a second plain
    // press where the other class reports a double click.
    TestWindowClass plain{L"PlainWindow", harness.Log(), 0};
    HWND frame = nullptr;
    HWND button = nullptr;
};

TEST_F(Input, ClicksGoToTheWindowUnderThePointInItsClientCoordinates) {
    harness.Click(At(button, 5, 6), 0, kCtrl);
    harness.Pump();
    EXPECT_EQ(Mouse(button), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    const auto down = harness.Log().Find(WM_LBUTTONDOWN, button).front();
    EXPECT_EQ(down.lParam, MAKELPARAM(5, 6));
    // The wParam holds the state after the event: the left button is in it for the press and gone
    // for the release below, while Ctrl is held throughout.
    EXPECT_EQ(down.wParam, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(harness.Log().Find(WM_LBUTTONUP, button).front().wParam, MK_CONTROL);
    EXPECT_TRUE(Mouse(frame).empty());
    // Each mouse message was preceded by the hit test and the cursor question.
    const auto hits = harness.Log().Find(WM_SETCURSOR, button);
    // One each for the move, the press and the release, so index 1 belongs to the press; its
    // lParam pairs the hit code with the mouse message.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
}

TEST_F(Input, CaptureKeepsTheMouseDuringADragOutsideTheWindow) {
    // The handler only adds the capture calls; returning an empty optional leaves the message to
    // its usual handling.
    windows.SetHandler([](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            SetCapture(hwnd);
        if (message == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    });
    // Lies under the end of the drag at (800, 200), so without the capture it would be the window
    // receiving the last moves and the release.
    const HWND other = windows.Create(WS_POPUP | WS_VISIBLE, CRect(700, 100, 900, 300));
    harness.Pump();
    harness.Log().Clear();
    harness.Drag(At(button, 5, 5), POINT{800, 200}, 3);
    harness.Pump();
    // The first move brings the pointer to the button, the next three are the steps of the drag,
    // and the release ends it.
    EXPECT_EQ(Mouse(button), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE,
                                                WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_TRUE(Mouse(other).empty());
    EXPECT_TRUE(Mouse(frame).empty());
    const auto up = harness.Log().Find(WM_LBUTTONUP, button).front();
    // The screen position of the button's client origin. Subtracting it turns the release point
    // into the client coordinates a captured message carries, even though the point is far outside
    // the button.
    const POINT local = At(button, 0, 0);
    EXPECT_EQ(up.lParam, MAKELPARAM(800 - local.x, 200 - local.y));
    EXPECT_EQ(harness.Log().Count(WM_CAPTURECHANGED, button), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // Without the capture the window beneath the pointer gets the mouse again.
    harness.MoveTo(POINT{750, 150});
    harness.Pump();
    EXPECT_EQ(harness.Log().Messages(other, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(Input, AWindowCoveredByAnotherGetsNoClicks) {
    // Covers x and y from 100 to 300, which hides the button but leaves the frame's lower right
    // part, with (450, 350), exposed.
    const HWND cover = windows.Create(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300));
    harness.Pump();
    harness.Log().Clear();
    harness.Click(At(button, 20, 10)); // under the cover
    harness.Click(POINT{450, 350});    // the part of the frame left uncovered
    harness.Pump();
    EXPECT_TRUE(Mouse(button).empty());
    EXPECT_EQ(Mouse(cover), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // This single press comes from the second click; the first went to the cover alone.
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONDOWN, frame), 1);
    // A hidden cover lets the clicks through again.
    ShowWindow(cover, SW_HIDE);
    harness.Click(At(button, 20, 10));
    harness.Pump();
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONDOWN, button), 1);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleTimeAndPlace) {
    // The same kind of child, but of the class without double clicks, to show that quick clicks in
    // one place are not enough.
    const HWND noDouble = plain.Create(WS_CHILD | WS_VISIBLE, CRect(200, 10, 300, 40), frame, 2);
    struct Case {
        HWND target;
        DWORD pause;
        int dx;
        UINT second;
    };
    // The cases sit on both sides of each limit: 500 ms still pairs and 501 does not, 2 pixels
    // still pair and 3 do not. The last case meets both limits and fails on the class alone.
    const Case cases[] = {
        {button, 100, 0, WM_LBUTTONDBLCLK}, {button, 500, 2, WM_LBUTTONDBLCLK},
        {button, 501, 0, WM_LBUTTONDOWN},   {button, 100, 3, WM_LBUTTONDOWN},
        {noDouble, 100, 0, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        harness.Advance(1000); // no click before this one counts
        harness.Log().Clear();
        harness.Click(At(c.target, 10, 10));
        harness.Pump();
        platform::ProcessClock::Instance().Advance(c.pause);
        harness.Click(At(c.target, 10 + c.dx, 10));
        harness.Pump();
        const auto presses = harness.Log().Messages(c.target, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        // Stops the test before presses[1] is read if a click went missing.
        ASSERT_EQ(presses.size(), 2u);
        EXPECT_EQ(presses[1], c.second) << c.pause << " ms, " << c.dx << " px";
    }
    // The third click of a quick row starts a new pair.
    harness.Advance(1000);
    harness.Log().Clear();
    harness.DoubleClick(At(button, 10, 10));
    harness.Click(At(button, 10, 10));
    harness.Pump();
    EXPECT_EQ(harness.Log().Messages(button, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(Input, ClickingAnInactiveWindowActivatesItUnlessItDeclines) {
    const HWND other = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(600, 100, 900, 400));
    const HWND popup = windows.Create(WS_POPUP, CRect(950, 100, 1000, 150), frame);
    // Shows the popup without activating it, so the window created before it stays active and the
    // click on the button has something to change.
    ShowWindow(popup, SW_SHOWNA);
    harness.Pump();
    EXPECT_EQ(GetActiveWindow(), other);
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEACTIVATE && hwnd == popup)
            return MA_NOACTIVATE;
        return std::nullopt;
    });
    harness.Log().Clear();
    // The click lands on a child, yet it is the top-level frame that must become active.
    harness.Click(At(button, 5, 5));
    harness.Pump();
    EXPECT_EQ(GetActiveWindow(), frame);
    const auto activate = harness.Log().Find(WM_ACTIVATE, frame);
    ASSERT_EQ(activate.size(), 1u);
    EXPECT_EQ(LOWORD(activate[0].wParam), WA_CLICKACTIVE);
    // The child asked first, and passed the question to its parent.
    const auto asked = harness.Log().Find(WM_MOUSEACTIVATE);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].hwnd, button);
    EXPECT_EQ(asked[1].hwnd, frame);
    // The wParam names the top-level window that would be activated, not the child under the
    // pointer.
    EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(frame));
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONDOWN, button), 1);

    // Inside the popup, which spans (950, 100) to (1000, 150). Its refusal stops the activation
    // only; the press is still delivered.
    harness.Click(POINT{960, 110});
    harness.Pump();
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONDOWN, popup), 1);

    // Replaces the previous handler, so the popup's refusal no longer applies from here on.
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEACTIVATE && hwnd == other)
            return MA_ACTIVATEANDEAT;
        return std::nullopt;
    });
    harness.Click(POINT{700, 200});
    harness.Pump();
    EXPECT_EQ(GetActiveWindow(), other);
    // MA_ACTIVATEANDEAT activates the window and discards the press. The release is a message of
    // its own and still arrives, so a window may see an up without a down.
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONDOWN, other), 0);
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONUP, other), 1);
}

TEST_F(Input, DisabledWindowsTakeNoInputAndShowTheirModalPopup) {
    // Owned by the frame, which is then disabled: the arrangement of a modal dialog.
    const HWND dialog =
        windows.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(600, 100, 800, 200), frame);
    EnableWindow(frame, FALSE);
    harness.Pump();
    // Takes the activation away first, so that finding the dialog active later can only be the
    // work of the click.
    SetActiveWindow(nullptr);
    harness.Log().Clear();
    // The counter keeps running, so the test compares with its value before the click.
    const int beeps = harness.Beeps();
    harness.Click(At(button, 5, 5));
    harness.Pump();
    EXPECT_TRUE(Mouse(button).empty());
    EXPECT_TRUE(Mouse(frame).empty());
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(harness.Beeps(), beeps + 1);
    // Index 1 is the press, after the move. HTERROR is -2, so the low word is 0xFFFE; this message
    // is how a disabled window learns of a click it does not get.
    EXPECT_EQ(harness.Log().Find(WM_SETCURSOR, button).at(1).lParam,
              MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN));

    // A disabled child gives its clicks to its parent.
    EnableWindow(frame, TRUE);
    // Now only the child is disabled. The hit falls through to the enabled frame, which gets an
    // ordinary client press rather than the error.
    EnableWindow(button, FALSE);
    harness.Log().Clear();
    harness.Click(At(button, 5, 5));
    harness.Pump();
    EXPECT_TRUE(Mouse(button).empty());
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONDOWN, frame), 1);
}

TEST_F(Input, TheCursorComesFromTheClassOrTheBorder) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR beam = LoadCursorW(nullptr, IDC_IBEAM);
    ASSERT_TRUE(arrow && beam);
    // Loading a predefined cursor twice must give the same handle; the comparisons with GetCursor
    // below depend on it.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
    // Its class cursor is the beam, and being a separate class it is not touched by handlers set
    // on the fixture's class.
    TestWindowClass edits{L"EditLike", harness.Log(), 0, beam};
    const HWND edit = edits.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 200, 130), frame, 3);
    struct Case {
        POINT point;
        LPCWSTR cursor;
    };
    // The frame covers x 100 to 499 and y 100 to 399, so (102, 250) is its left border, (300, 398)
    // the bottom, (498, 398) the lower right corner and (101, 398) the lower left, each with its
    // own sizing arrow.
    const Case cases[] = {
        {At(edit, 5, 5), IDC_IBEAM},     {POINT{102, 250}, IDC_SIZEWE},
        {POINT{300, 398}, IDC_SIZENS},   {POINT{498, 398}, IDC_SIZENWSE},
        {POINT{101, 398}, IDC_SIZENESW}, {POINT{300, 110}, IDC_ARROW}, // caption
    };
    for (const Case& c : cases) {
        harness.MoveTo(c.point);
        harness.Pump();
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor));
    }
    // A parent that answers WM_SETCURSOR decides for its children.
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The pointer is over the child, but default handling of WM_SETCURSOR offers the message
        // to the parent first, and TRUE keeps the child from setting its class cursor.
        if (message == WM_SETCURSOR && hwnd == frame) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
            return TRUE;
        }
        return std::nullopt;
    });
    harness.MoveTo(At(edit, 6, 5));
    harness.Pump();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEALL));
}

TEST_F(Input, ContextMenusComeFromTheRightButtonAndTheKeyboard) {
    SetFocus(button);
    // The second argument picks the button: 1 is the right one, 0 the left.
    harness.Click(At(button, 7, 8), 1);
    harness.Pump();
    const auto fromMouse = harness.Log().Find(WM_CONTEXTMENU);
    ASSERT_EQ(fromMouse.size(), 2u); // the child, then its parent by default
    EXPECT_EQ(fromMouse[0].hwnd, button);
    EXPECT_EQ(fromMouse[1].hwnd, frame);
    // The parent still learns which window was clicked, because the wParam keeps the child's
    // handle on the way up.
    EXPECT_EQ(fromMouse[1].wParam, reinterpret_cast<WPARAM>(button));
    const POINT screen = At(button, 7, 8);
    // WM_CONTEXTMENU carries screen coordinates, unlike the client coordinates of the button
    // messages that led to it.
    EXPECT_EQ(fromMouse[0].lParam, PointToLParam(screen));

    struct Case {
        UINT vk;
        UINT modifiers;
        int menus;
    };
    // Only Shift+F10 and the menu key count; F10 alone or with Ctrl must leave the log without a
    // request.
    const Case cases[] = {
        {VK_F10, kShift, 1}, {VK_APPS, kNone, 1}, {VK_F10, kNone, 0}, {VK_F10, kCtrl, 0}};
    for (const Case& c : cases) {
        harness.Log().Clear();
        harness.Key(c.vk, c.modifiers);
        harness.Pump();
        const auto menus = harness.Log().Find(WM_CONTEXTMENU, button);
        ASSERT_EQ(static_cast<int>(menus.size()), c.menus) << c.vk;
        if (c.menus) {
            // Both words 0xFFFF, that is (-1, -1), mark a menu asked for from the keyboard, where
            // there is no pointer position to report.
            EXPECT_EQ(menus[0].lParam, MAKELPARAM(0xFFFF, 0xFFFF));
        }
    }
}

// F1 asks the window with the focus for help; by default the request climbs to the parent and
// from a top-level window to its owner, where a dialog answers it.
TEST_F(Input, F1AloneAsksTheFocusForHelpAndTheRequestClimbsToTheOwner) {
    const HWND popup = windows.Create(WS_POPUP | WS_VISIBLE, CRect(150, 150, 350, 300), frame);
    const HWND edit = windows.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 95, 25), popup, 7);
    // Copies are kept because the HELPINFO behind the lParam is only good while the message is
    // being handled.
    std::vector<HELPINFO> seen;
    windows.SetHandler(
        [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_HELP && hwnd == frame)
                seen.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
            return std::nullopt;
        });
    harness.Pump();
    SetFocus(edit);
    struct Case {
        UINT modifiers;
        std::size_t requests;
    };
    for (const Case& c : {Case{kNone, 1}, Case{kCtrl, 0}, Case{kShift, 0}}) {
        harness.Log().Clear();
        seen.clear();
        harness.Key(VK_F1, c.modifiers);
        harness.Pump();
        const auto helps = harness.Log().Find(WM_HELP);
        // One request is logged three times, at the edit, the popup and the frame, so plain F1
        // gives 3 and the combinations with Ctrl or Shift give 0.
        ASSERT_EQ(helps.size(), 3 * c.requests) << c.modifiers;
        ASSERT_EQ(seen.size(), c.requests) << c.modifiers;
        if (c.requests == 0)
            continue;
        EXPECT_EQ(helps[0].hwnd, edit);
        EXPECT_EQ(helps[1].hwnd, popup);
        EXPECT_EQ(helps[2].hwnd, frame);
        EXPECT_EQ(seen[0].iContextType, HELPINFO_WINDOW);
        // The structure still describes the control that had the focus, id 7, although it is read
        // at the frame.
        EXPECT_EQ(seen[0].iCtrlId, 7);
        EXPECT_EQ(seen[0].hItemHandle, static_cast<HANDLE>(edit));
    }
    // The handler refers to the local vector, which ends before the fixture's windows do, so it is
    // taken off first.
    windows.SetHandler({});
}

TEST_F(Input, KeyMessagesCarryScanCodeRepeatAndTransition) {
    SetFocus(button);
    harness.Log().Clear();
    harness.KeyDown(VK_SHIFT);
    harness.KeyDown(VK_NEXT);
    harness.KeyDown(VK_NEXT); // held: a repeat
    harness.KeyUp(VK_NEXT);
    harness.KeyUp(VK_SHIFT);
    harness.Key('Q', kAlt);
    harness.Pump();
    struct Expected {
        UINT message;
        WPARAM vk;
        DWORD lParam;
    };
    // In the lParam bits 0 to 15 are the repeat count, 16 to 23 the scan code, 24 the extended
    // key, 29 Alt held, 30 already down before, 31 released. So 0x41510001 is a held Page Down:
    // count 1, scan 0x51, extended, previously down. The final Alt release is a plain WM_KEYUP
    // without bit 29, since Alt was used in a combination.
    const Expected expected[] = {
        {WM_KEYDOWN, VK_SHIFT, 0x002A0001}, {WM_KEYDOWN, VK_NEXT, 0x01510001},
        {WM_KEYDOWN, VK_NEXT, 0x41510001},  {WM_KEYUP, VK_NEXT, 0xC1510001},
        {WM_KEYUP, VK_SHIFT, 0xC02A0001},   {WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {WM_SYSKEYDOWN, 'Q', 0x20100001},   {WM_SYSKEYUP, 'Q', 0xE0100001},
        {WM_KEYUP, VK_MENU, 0xC0380001},
    };
    std::vector<LoggedMessage> keys;
    for (const auto& entry : harness.Log().Entries()) {
        // WM_CHAR lies inside this numeric range, between the plain and the system key messages,
        // so it has to be excluded by name.
        if (entry.hwnd == button && entry.message >= WM_KEYDOWN && entry.message <= WM_SYSKEYUP &&
            entry.message != WM_CHAR && entry.message != WM_SYSCHAR)
            keys.push_back(entry);
    }
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].message, expected[i].message) << i;
        EXPECT_EQ(keys[i].wParam, expected[i].vk) << i;
        // Cut to 32 bits because an LPARAM may be wider, and a release has bit 31 set, which could
        // otherwise appear as a sign extension.
        EXPECT_EQ(static_cast<DWORD>(keys[i].lParam), expected[i].lParam) << std::hex << i;
    }
}

TEST_F(Input, AltAloneIsASystemKeyAndAltAfterACombinationIsNot) {
    SetFocus(button);
    harness.Log().Clear();
    harness.Key(VK_MENU);
    harness.Key('F', kAlt);
    harness.Key(VK_MENU, kCtrl);
    harness.Pump();
    // Alt alone gives the first two entries. Alt+F gives the next four, ending in a plain WM_KEYUP
    // for Alt. Ctrl+Alt gives the last four, where Ctrl being held makes Alt an ordinary key.
    const std::vector<UINT> expected = {WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYDOWN, WM_SYSKEYDOWN,
                                        WM_SYSKEYUP,   WM_KEYUP,    WM_KEYDOWN,    WM_KEYDOWN,
                                        WM_KEYUP,      WM_KEYUP};
    EXPECT_EQ(harness.Log().Messages(button, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}),
              expected);
}

TEST_F(Input, WithoutFocusKeysGoToTheActiveWindowAsSystemKeys) {
    // The frame stays active but no window has the focus, which is the only change needed to turn
    // a plain letter into a system key.
    SetFocus(nullptr);
    harness.Log().Clear();
    harness.Key('A');
    harness.Pump();
    EXPECT_EQ(harness.Log().Messages(frame, {WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP, WM_SYSKEYUP}),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
    // With the Alt bit clear the receiver can tell this case from a real Alt+A.
    EXPECT_EQ(harness.Log().Find(WM_SYSKEYDOWN, frame).front().lParam & KF_ALTDOWN_BIT, 0);
}

TEST_F(Input, KeyStateFollowsTheQueueAndAsyncStateTheKeyboard) {
    SetFocus(button);
    SHORT during = 0;
    windows.SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Samples the state while C is being handled. Ctrl's release is already queued by then,
        // yet the state must still show Ctrl down, as it was when C was pressed.
        if (message == WM_KEYDOWN && wParam == 'C')
            during = GetKeyState(VK_CONTROL);
        return std::nullopt;
    });
    harness.KeyDown(VK_CONTROL);
    harness.KeyDown(VK_RSHIFT);
    // The keyboard's own state changes as soon as the key goes down, before anything is pumped.
    EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000); // not yet taken from the queue
    harness.KeyDown('C');
    harness.KeyUp(VK_CONTROL);
    harness.Pump();
    EXPECT_TRUE(during & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
    // Right Shift is not released in this test, so both it and the general Shift read as down
    // while left Shift does not.
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    EXPECT_TRUE(GetKeyState(VK_RSHIFT) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_LSHIFT) & 0x8000);
    // Index 0 is Ctrl and index 1 Shift; the scan code in bits 16 to 23 is what tells the right
    // Shift from the left one's 0x2A.
    EXPECT_EQ((harness.Log().Find(WM_KEYDOWN, button)[1].lParam >> 16) & 0xFF, 0x36);
    // Caps Lock toggles with each press.
    harness.Key(VK_CAPITAL);
    harness.Pump();
    // Bit 0 is the toggle state, apart from the high bit that says whether the key is held.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    harness.Key(VK_CAPITAL);
    harness.Pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST(KeyNames, NamesFollowScanCodeAndExtendedBit) {
    Harness harness;
    auto name = [](UINT vk, bool extended) {
        const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
        wchar_t buffer[50] = {};
        // Builds the lParam a key message would carry. VK_NEXT has scan code 0x51, so with the
        // extended bit it is 0x01510001, Page Down, and without it 0x00510001, the 3 on the number
        // pad.
        GetKeyNameTextW(static_cast<LONG>((scan << 16) | 1 | (extended ? 1u << 24 : 0)), buffer,
                        50);
        return std::wstring(buffer);
    };
    struct Case {
        UINT vk;
        bool extended;
        const wchar_t* name;
    };
    const Case cases[] = {
        {VK_CONTROL, false, L"Ctrl"}, {VK_SHIFT, false, L"Shift"},   {VK_MENU, false, L"Alt"},
        {VK_F5, false, L"F5"},        {VK_NEXT, true, L"Page Down"}, {VK_NEXT, false, L"Num 3"},
        {VK_HOME, true, L"Home"},     {VK_DELETE, true, L"Delete"},  {'S', false, L"S"},
        {VK_ESCAPE, false, L"Esc"},   {VK_F12, false, L"F12"},       {VK_SPACE, false, L"Space"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(name(c.vk, c.extended), c.name) << c.vk;
    wchar_t tiny[3];
    // A short buffer cuts the name and keeps room for the terminator: of Page Down, two characters
    // fit into three, and the count returned leaves the terminator out.
    EXPECT_EQ(GetKeyNameTextW(static_cast<LONG>(0x00510001 | (1 << 24)), tiny, 3), 2);
    EXPECT_STREQ(tiny, L"Pa");
    // The plain mapping gives the general Shift code, while the extended one below tells the right
    // key from the left.
    EXPECT_EQ(MapVirtualKeyW(0x2A, MAPVK_VSC_TO_VK), VK_SHIFT);
    EXPECT_EQ(MapVirtualKeyW(0x36, MAPVK_VSC_TO_VK_EX), VK_RSHIFT);
    EXPECT_EQ(MapVirtualKeyW('A', MAPVK_VK_TO_CHAR), static_cast<UINT>('A'));
}

TEST_F(Input, MouseLeaveWhenThePointerMovesOntoAChildOrAway) {
    const HWND pane = windows.Create(WS_CHILD | WS_VISIBLE, CRect(0, 60, 300, 300), frame, 4);
    const HWND inner = windows.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), pane, 5);
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE && hwnd == pane) {
            // Asked again at every move, since a leave notice ends the request and the second half
            // of the test needs a new one.
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_HOVER, hwnd, 300};
            TrackMouseEvent(&track);
        }
        return std::nullopt;
    });
    harness.MoveTo(At(pane, 150, 150));
    harness.Pump();
    // TME_QUERY fills the structure with the request now in force instead of making one.
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
    EXPECT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.hwndTrack, pane);
    // One millisecond short of the 300 asked for; the next step completes it and brings exactly
    // one hover.
    harness.Advance(299);
    EXPECT_EQ(harness.Log().Count(WM_MOUSEHOVER, pane), 0);
    harness.Advance(1);
    EXPECT_EQ(harness.Log().Count(WM_MOUSEHOVER, pane), 1);
    // The child lies within the pane's rectangle, but it is a window of its own, so going onto it
    // counts as leaving the pane.
    harness.MoveTo(At(inner, 5, 5));
    harness.Pump();
    EXPECT_EQ(harness.Log().Count(WM_MOUSELEAVE, pane), 1);
    harness.MoveTo(At(pane, 150, 150));
    // Outside the frame altogether. The pane must have handled the move just before to have a
    // request in force, which the total of 2 confirms.
    harness.MoveTo(POINT{1100, 900});
    harness.Pump();
    EXPECT_EQ(harness.Log().Count(WM_MOUSELEAVE, pane), 2);
    // The first member is the structure's size; a wrong one makes the call fail.
    TRACKMOUSEEVENT bad{3, TME_LEAVE, pane, 0};
    EXPECT_FALSE(TrackMouseEvent(&bad));
}

// A dialog's picture above its text answers HTTRANSPARENT: the text under it gets the moves,
// and asking to hear when the pointer leaves must not tell it at once that it has left.
TEST_F(Input, ATransparentWindowAboveDoesNotMakeTheWindowBelowLeft) {
    const HWND picture = windows.Create(WS_CHILD | WS_VISIBLE, CRect(0, 60, 300, 300), frame, 4);
    const HWND text = windows.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 200, 120), frame, 5);
    // The picture's rectangle contains the whole text, so putting it on top makes every point of
    // the text one that is hit through the picture.
    SetWindowPos(picture, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // HTTRANSPARENT sends the hit test on to the window beneath, so the search for the target
        // must not end at the topmost rectangle.
        if (message == WM_NCHITTEST && hwnd == picture)
            return HTTRANSPARENT;
        if (message == WM_MOUSEMOVE && hwnd == text) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
        }
        return std::nullopt;
    });
    harness.MoveTo(At(text, 5, 5));
    harness.Pump();
    EXPECT_GE(harness.Log().Count(WM_MOUSEMOVE, text), 1);
    EXPECT_EQ(harness.Log().Count(WM_MOUSELEAVE, text), 0);
    // Still on the picture but below the text, whose height ends at 120 in the frame while this
    // point is at 260, so now the leave is real.
    harness.MoveTo(At(picture, 150, 200));
    harness.Pump();
    EXPECT_EQ(harness.Log().Count(WM_MOUSELEAVE, text), 1);
}

TEST_F(Input, FocusMovesWithKillFocusBeforeSetFocus) {
    const HWND other = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(600, 100, 900, 400));
    const HWND field = windows.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), other, 9);
    harness.Pump();
    SetFocus(button);
    EXPECT_EQ(GetActiveWindow(), frame);
    harness.Log().Clear();
    // SetFocus returns the window that had the focus before; the field's top-level window is
    // activated along the way.
    EXPECT_EQ(SetFocus(field), button);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), field);
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& entry : harness.Log().Entries()) {
        if (entry.message == WM_KILLFOCUS || entry.message == WM_SETFOCUS ||
            entry.message == WM_ACTIVATE)
            order.emplace_back(entry.hwnd, entry.message);
    }
    // Activation comes first and by default puts the focus on the top-level window itself. Only
    // then does the focus move on to the field, which is why the other window gains and loses it
    // in between.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {frame, WM_ACTIVATE}, {other, WM_ACTIVATE},  {button, WM_KILLFOCUS},
        {other, WM_SETFOCUS}, {other, WM_KILLFOCUS}, {field, WM_SETFOCUS}};
    EXPECT_EQ(order, expected);
    // Destroying the focus window hands the focus to its parent.
    DestroyWindow(field);
    EXPECT_EQ(GetFocus(), other);
}

} // namespace

namespace {

// Holds copies of what the hook is shown, as the structure passed to it lasts only for the call.
struct HookSeen {
    UINT message;
    POINT pt;
    HWND hwnd;
    UINT hit;
};
// A hook is a plain function and cannot capture, so the test lends it a local vector through this
// pointer. It must be set before the hook is installed, and the hook removed before the vector
// ends.
std::vector<HookSeen>* g_mouse = nullptr;
HHOOK g_mouseHook = nullptr;

// Records the event first, so swallowed messages are seen too; a nonzero result then keeps the
// message from its window.
LRESULT MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    g_mouse->push_back({static_cast<UINT>(wParam), info->pt, info->hwnd, info->wHitTestCode});
    // Help mode swallows the clicks and lets the moves through.
    if (wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONUP)
        return 1;
    return CallNextHookEx(g_mouseHook, code, wParam, lParam);
}

TEST_F(Input, AMouseHookSeesTheMessagesAndMaySwallowThem) {
    std::vector<HookSeen> seen;
    g_mouse = &seen;
    g_mouseHook = SetWindowsHookExW(WH_MOUSE, &MouseHook, nullptr, GetCurrentThreadId());
    harness.Click(At(button, 3, 4));
    harness.MoveTo(POINT{300, 110});
    harness.Pump();
    // Removed before the checks, because a failing ASSERT returns at once and would leave the hook
    // installed with a pointer to a dead vector.
    UnhookWindowsHookEx(g_mouseHook);
    // The move, the press and the release over the button, then the move onto the caption, which
    // is reported with its nonclient message and hit code.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(seen[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(seen[1].hwnd, button);
    EXPECT_EQ(CPoint(seen[1].pt), CPoint(At(button, 3, 4)));
    EXPECT_EQ(seen[1].hit, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(seen[3].message, WM_NCMOUSEMOVE);
    EXPECT_EQ(seen[3].hit, static_cast<UINT>(HTCAPTION));
    EXPECT_EQ(Mouse(button), (std::vector<UINT>{WM_MOUSEMOVE}));
}

HHOOK g_keyHook = nullptr;

// The wParam is the key for presses and releases alike, so both halves of F1 are dropped and no
// lone release gets through.
LRESULT KeyHook(int code, WPARAM wParam, LPARAM lParam) {
    if (wParam == VK_F1)
        return 1;
    return CallNextHookEx(g_keyHook, code, wParam, lParam);
}

TEST_F(Input, AKeyboardHookMaySwallowKeys) {
    SetFocus(button);
    g_keyHook = SetWindowsHookExW(WH_KEYBOARD, &KeyHook, nullptr, 0);
    harness.Log().Clear();
    harness.Key(VK_F1);
    harness.Key(VK_F2);
    harness.Pump();
    UnhookWindowsHookEx(g_keyHook);
    // One press and one release remain of the two keys; the check below shows that they are F2's.
    EXPECT_EQ(harness.Log().Messages(button, {WM_KEYDOWN, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_EQ(harness.Log().Find(WM_KEYDOWN, button).front().wParam, VK_F2);
}

TEST_F(Input, AWindowThatCallsItsCaptionClientGetsClientMessagesAboveItsClientArea) {
    // A floating frame drawing its own caption answers HTCLIENT there.
    const HWND mini = windows.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(600, 100, 800, 200),
                                     nullptr, 0, L"", WS_EX_TOOLWINDOW);
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCHITTEST && hwnd == mini)
            return HTCLIENT;
        return std::nullopt;
    });
    harness.Pump();
    harness.Log().Clear();
    // At y 108 the point is in the caption, above the client area that begins at (603, 118).
    harness.Click(POINT{650, 108});
    harness.Pump();
    const auto down = harness.Log().Find(WM_LBUTTONDOWN, mini);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(down[0].lParam), 650 - 603);
    // Gives -10. The GET_ macros keep the sign, where taking the word as unsigned would give
    // 65526.
    EXPECT_EQ(GET_Y_LPARAM(down[0].lParam), 108 - 118); // above the client area: negative
    EXPECT_EQ(harness.Log().Count(WM_NCLBUTTONDOWN, mini), 0);
}

TEST_F(Input, WheelTurnsGoToTheFocusAndUpToItsParents) {
    SetFocus(button);
    harness.Log().Clear();
    // Over the bare part of the frame, away from the button, to show that the focus and not the
    // pointer decides who gets the wheel.
    harness.MoveTo(POINT{450, 350});
    harness.Wheel(-WHEEL_DELTA);
    harness.Pump();
    const auto wheel = harness.Log().Find(WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 2u); // the focus window, then its parent by default
    EXPECT_EQ(wheel[0].hwnd, button);
    EXPECT_EQ(wheel[1].hwnd, frame);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -WHEEL_DELTA);
    // Wheel messages carry screen coordinates, so the point arrives just as it was given to
    // MoveTo.
    EXPECT_EQ(wheel[0].lParam, MAKELPARAM(450, 350));
}

} // namespace

namespace {

// Adds requests that come from the display rather than from mouse or keys, on top of the same
// windows and log.
class DisplayRequests : public Input {
protected:
    void Inject(platform::backend::InputEvent::Kind kind, HWND hwnd = nullptr) {
        platform::backend::InputEvent event;
        event.kind = kind;
        // The event names its window by a 64-bit number, so the handle is widened; with no window
        // given it is 0, as for Quit.
        event.window = static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(hwnd));
        platform::user::Desktop::Get().Router().Inject(event);
        // Pumping here means the request's messages have been handled when Inject returns, so
        // tests can read the results directly.
        harness.Pump();
    }
    std::vector<WPARAM> Commands(HWND hwnd) {
        std::vector<WPARAM> commands;
        for (const auto& entry : harness.Log().Find(WM_SYSCOMMAND, hwnd))
            commands.push_back(entry.wParam);
        return commands;
    }
};

TEST_F(DisplayRequests, TheWindowManagersCloseButtonClosesAnEnabledWindowOnly) {
    Inject(platform::backend::InputEvent::Kind::Close, frame);
    // The log can still be asked about the frame by its handle, though the command has already
    // destroyed the window.
    EXPECT_EQ(Commands(frame), (std::vector<WPARAM>{SC_CLOSE}));
    EXPECT_FALSE(IsWindow(frame));

    // Behind a modal dialog the window cannot be closed.
    const HWND other = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200));
    EnableWindow(other, FALSE);
    harness.Log().Clear();
    Inject(platform::backend::InputEvent::Kind::Close, other);
    // The request is dropped before it becomes a command, so the window does not even see
    // WM_SYSCOMMAND.
    EXPECT_TRUE(Commands(other).empty());
    EXPECT_TRUE(IsWindow(other));
}

TEST_F(DisplayRequests, EndingTheSessionAsksTheMainWindowsToClose) {
    const HWND owned =
        windows.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 200, 100), frame);
    // Created without WS_VISIBLE: a top-level window without an owner that is left out only
    // because it is not shown.
    const HWND hidden = windows.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100));
    harness.Log().Clear();
    Inject(platform::backend::InputEvent::Kind::Quit);
    // At the main loop's turn the main windows are asked, then closed.
    platform::user::Desktop::Get().Session().GivesWay();
    // Asked exactly once, and the WM_CLOSE below follows as the frame raises no objection.
    EXPECT_EQ(harness.Log().Count(WM_QUERYENDSESSION, frame), 1);
    EXPECT_EQ(harness.Log().Count(WM_QUERYENDSESSION, hidden), 0);
    EXPECT_EQ(harness.Log().Count(WM_CLOSE, frame), 1);
    EXPECT_EQ(harness.Log().Count(WM_CLOSE, owned), 0) << "an owned window closes with its owner";
    EXPECT_EQ(harness.Log().Count(WM_CLOSE, hidden), 0);
}

} // namespace
