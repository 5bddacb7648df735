/*
 * Drives the MDI client window together with the default frame and child procedures, using the
 * messages, menu commands, keys and clicks a program would meet. The fixture builds a menu bar, a
 * frame and a client in that order, because the client is told at creation which popup lists its
 * children and which id the first child gets. Tests then open children through the client and read
 * the outcome back from the active child, the window rectangles, the popup's entries, the frame's
 * caption and the message log they share.
 */
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/MdiApi.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// Children get consecutive ids from here on, and their menu entries carry the same ids. Program
// commands have to stay below it, as Cascade does at 0xE132, or they would be taken for children.
constexpr UINT kFirstChild = 0xFF00;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;

class Mdi : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads `client` afresh for each message. While the frame itself is being
        // created the member is still null, so DefFrameProcW first runs without a client.
        frames.SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            return std::optional<LRESULT>(DefFrameProcW(hwnd, client, message, wParam, lParam));
        });
        children.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            return std::optional<LRESULT>(DefMDIChildProcW(hwnd, message, wParam, lParam));
        });
        menuBar = CreateMenu();
        windowMenu = CreatePopupMenu();
        AppendMenuW(windowMenu, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
        AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), L"&Window");
        frame = frames.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(50, 50, 850, 650));
        SetMenu(frame, menuBar);
        // Hands over the popup that receives the child entries and the id of the first child; the
        // popup must therefore exist already.
        CLIENTCREATESTRUCT create{windowMenu, kFirstChild};
        // Created with no size at all; the WM_SIZE sent at the end of the setup gives it one.
        client =
            CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                            0, 0, frame, reinterpret_cast<HMENU>(0xE900), nullptr, &create);
        ASSERT_TRUE(client);
        RECT area{};
        GetClientRect(frame, &area);
        // The frame got its size before there was a client, so that size is announced again here.
        // DefFrameProcW answers WM_SIZE by fitting the client into the frame; without this the
        // children would be laid out in an empty area.
        SendMessageW(frame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(area.right, area.bottom));
    }

    // Creation goes through WM_MDICREATE so that the client gives out the id and adds the menu
    // entry. CW_USEDEFAULT leaves position and size to the client, and WS_VISIBLE is added to
    // whatever style the test passes.
    HWND Open(const wchar_t* title, DWORD style = 0) {
        MDICREATESTRUCTW create{
            children.Name(),    title, nullptr, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
            style | WS_VISIBLE, 0};
        return reinterpret_cast<HWND>(
            SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    }
    // The message returns the active child and, if given a pointer, also writes whether that child
    // is maximised. Passing null asks for the handle alone.
    HWND Active(BOOL* maximized = nullptr) {
        return reinterpret_cast<HWND>(
            SendMessageW(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    }
    // The Window menu's child entries: text, and whether checked.
    std::vector<std::wstring> Entries() {
        std::vector<std::wstring> entries;
        for (int i = 0; i < GetMenuItemCount(windowMenu); ++i) {
            const UINT id = GetMenuItemID(windowMenu, i);
            // Passes over the program's own commands, so the result holds child entries only.
            if (id < kFirstChild)
                continue;
            wchar_t text[64] = {};
            GetMenuStringW(windowMenu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            const bool checked =
                GetMenuState(windowMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED;
            // The digit in the text counts from 1 and the number after # is the id's offset from
            // 0. An active third child titled Plan C, with id 0xFF02, reads "&3 Plan C * #2".
            entries.push_back(std::wstring(text) + (checked ? L" *" : L"") + L" #" +
                              std::to_wstring(id - kFirstChild));
        }
        return entries;
    }
    // A wParam of 0 means starting from the active child; a nonzero lParam asks for the previous
    // window instead of the next.
    void Next(bool previous = false) { SendMessageW(client, WM_MDINEXT, 0, previous ? 1 : 0); }
    // Screen coordinates make the client areas of a child and of the MDI client comparable, though
    // each starts at its own 0,0. The two points mapped are the rectangle's opposite corners.
    CRect ClientScreen(HWND hwnd) {
        RECT rect{};
        GetClientRect(hwnd, &rect);
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return CRect(rect);
    }

    // Must stay ahead of the two window classes: their initialisers take its log, and members are
    // destroyed in reverse order, so the classes go before the log does.
    Harness harness;
    TestWindowClass frames{L"MdiFrame", harness.Log()};
    TestWindowClass children{L"MdiDocument", harness.Log()};
    HMENU menuBar = nullptr;
    HMENU windowMenu = nullptr;
    HWND frame = nullptr;
    HWND client = nullptr;
};

TEST_F(Mdi, ThreeChildrenCycleMaximiseAndCloseWhileTheWindowMenuFollows) {
    const HWND one = Open(L"Plan A");
    const HWND two = Open(L"Plan B");
    const HWND three = Open(L"Plan C");
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(Active(), three);
    EXPECT_EQ(GetFocus(), three);
    // Ids follow the order of opening, not the z-order: the first child has 0xFF00 although it now
    // lies at the back.
    EXPECT_EQ(GetDlgCtrlID(one), static_cast<int>(kFirstChild));
    EXPECT_EQ(GetDlgCtrlID(three), static_cast<int>(kFirstChild + 2));
    EXPECT_EQ(Entries(),
              (std::vector<std::wstring>{L"&1 Plan A #0", L"&2 Plan B #1", L"&3 Plan C * #2"}));
    EXPECT_EQ(GetMenuItemCount(windowMenu), 5) << "Cascade, a separator and three entries";

    // Next goes down the z-order and sends the window it leaves to the back.
    harness.Log().Clear();
    Next();
    EXPECT_EQ(Active(), two);
    // One switch sends WM_MDIACTIVATE to both children involved, with the window losing activation
    // in wParam and the one gaining it in lParam. The log was cleared beforehand because opening
    // the children activated them too.
    const auto toTwo = harness.Log().Find(WM_MDIACTIVATE, two);
    ASSERT_EQ(toTwo.size(), 1u);
    EXPECT_EQ(toTwo[0].wParam, reinterpret_cast<WPARAM>(three));
    EXPECT_EQ(toTwo[0].lParam, reinterpret_cast<LPARAM>(two));
    EXPECT_EQ(harness.Log().Count(WM_MDIACTIVATE, three), 1);
    // Front to back the order was C, B, A at first and is B, A, C after one step. Two more steps
    // give A, C, B and then C, B, A again. Previous undoes a step by fetching the backmost: A, C,
    // B, then B, A, C.
    Next();
    EXPECT_EQ(Active(), one);
    Next();
    EXPECT_EQ(Active(), three) << "all three in turn";
    Next(true);
    EXPECT_EQ(Active(), one) << "previous brings up the backmost";
    Next(true);
    EXPECT_EQ(Active(), two);

    SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(two), 0);
    BOOL maximized = FALSE;
    EXPECT_EQ(Active(&maximized), two);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(ClientScreen(two), ClientScreen(client))
        << "a maximised child's client covers the MDI client";

    // From B, A, C this step gives A, C, B. That is why closing A further down must bring up C and
    // not B.
    Next();
    EXPECT_EQ(Active(&maximized), one);
    EXPECT_TRUE(maximized) << "the maximised state passes on";
    EXPECT_FALSE(IsZoomed(two));

    // Closing the active window brings up the next in the z-order, maximised in its turn.
    SendMessageW(one, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(one));
    EXPECT_EQ(Active(&maximized), three);
    EXPECT_TRUE(maximized);
    // B moves from 0xFF01 to 0xFF00 and C from 0xFF02 to 0xFF01, so the ids stay consecutive. Code
    // that keeps a child's id across a close would address another window.
    EXPECT_EQ(GetDlgCtrlID(two), static_cast<int>(kFirstChild)) << "the ids close up";
    EXPECT_EQ(GetDlgCtrlID(three), static_cast<int>(kFirstChild + 1));
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"&1 Plan B #0", L"&2 Plan C * #1"}));
}

TEST_F(Mdi, WindowMenuCommandsAndKeysReachTheChildren) {
    const HWND one = Open(L"One");
    const HWND two = Open(L"Two");
    ShowWindow(one, SW_MINIMIZE);
    // This is what the frame receives when the first child's entry is chosen; 0xFF00 is the id of
    // `one`.
    SendMessageW(frame, WM_COMMAND, kFirstChild, 0);
    EXPECT_EQ(Active(), one);
    EXPECT_FALSE(IsIconic(one)) << "choosing a minimised window restores it";

    // SC_MAXIMIZE arrives as an ordinary WM_COMMAND here, the way a child's system menu shown in
    // the frame's menu bar would deliver it. DefFrameProcW has to pass it on as a system command.
    SendMessageW(frame, WM_COMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(one)) << "system commands from the frame's menu reach the active child";
    SendMessageW(frame, WM_COMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(one));

    // Runs until the queue is empty and then returns, so the results can be checked straight after
    // it. TranslateMDISysAccel must see a message before it is dispatched; a key it has used must
    // not reach the window as well.
    auto loop = [&] {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateMDISysAccel(client, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    };
    harness.Key(VK_F6, kCtrl);
    loop();
    EXPECT_EQ(Active(), two);
    // With two children, next and previous lead to the same window, so this shows that the Shift
    // variant is recognised, not which direction it takes.
    harness.Key(VK_F6, kCtrl | kShift);
    loop();
    EXPECT_EQ(Active(), one);
    harness.Key(VK_F4, kCtrl);
    loop();
    EXPECT_FALSE(IsWindow(one));
    EXPECT_EQ(Active(), two);
    harness.Key(VK_F6);
    loop();
    EXPECT_EQ(Active(), two) << "F6 alone is no command";
}

TEST_F(Mdi, MinimisedChildrenParkAlongTheBottom) {
    const HWND one = Open(L"One");
    const HWND two = Open(L"Two");
    const HWND three = Open(L"Three");
    ShowWindow(one, SW_MINIMIZE);
    ShowWindow(two, SW_MINIMIZE);
    const CRect area = harness.ClientRect(client);
    // Gives window rectangles in the MDI client's coordinates, where they can be compared with
    // `area`.
    auto place = [&](HWND hwnd) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
        return CRect(rect);
    };
    EXPECT_EQ(place(one).bottom, area.bottom);
    EXPECT_EQ(place(two).bottom, area.bottom);
    EXPECT_NE(place(one).left, place(two).left);

    // Drags one icon out of the row, so that the arranging below has something to put back. The
    // zero size is ignored because of SWP_NOSIZE.
    SetWindowPos(one, nullptr, 300, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(client, WM_MDIICONARRANGE, 0, 0);
    EXPECT_EQ(place(one).bottom, area.bottom);
    // Arranging fills the row from the left without gaps: the first icon starts at 0 and the
    // second where the first ends.
    EXPECT_EQ(place(one).left, 0);
    EXPECT_EQ(place(two).left, place(one).right);

    SendMessageW(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    // `three` is the only child not minimised, so it gets the full width and all the height above
    // the icons.
    EXPECT_EQ(place(three), CRect(0, 0, area.right, area.bottom - place(one).Height()))
        << "tiling leaves the row of minimised windows free";
}

// A minimised window is its caption alone, and the boxes on it do what they show.
TEST_F(Mdi, TheBoxesOfAMinimisedWindowRestoreMaximiseAndClose) {
    const HWND one = Open(L"One");
    Open(L"Two");
    struct Case {
        const char* box;
        int fromRight; // the box's middle, from the caption's right end
        bool zoomed;
        bool gone;
    };
    // Close has to come last, since it destroys the window the other rows work on.
    const Case cases[] = {
        {"restore", 50, false, false},
        {"maximise", 35, true, false},
        {"close", 15, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Each round minimises again, because the click of the round before left the window
        // restored or maximised.
        ShowWindow(one, SW_MINIMIZE);
        harness.Pump();
        ASSERT_TRUE(IsIconic(one));
        const CRect icon = harness.ScreenRect(one);
        harness.Advance(1000); // no double click with the click before
        // Distances count from the right end of the caption: with a right edge at 160, restore is
        // clicked at x 110, maximise at 125 and close at 145.
        harness.Click(POINT{icon.right - c.fromRight, icon.top + 10});
        harness.Pump();
        // Checked before anything else is asked of the window, as the handle is dead after the
        // close round.
        EXPECT_EQ(!IsWindow(one), c.gone);
        if (c.gone)
            continue;
        EXPECT_FALSE(IsIconic(one));
        EXPECT_EQ(IsZoomed(one) != FALSE, c.zoomed);
        EXPECT_EQ(Active(), one);
    }
}

TEST_F(Mdi, TileAndCascadeShareTheClientArea) {
    const HWND one = Open(L"One");
    const HWND two = Open(L"Two");
    const HWND three = Open(L"Three");
    const CRect area = harness.ClientRect(client);
    auto place = [&](HWND hwnd) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
        return CRect(rect);
    };
    // Starts from a maximised window, so that tiling has a state to undo before it can place
    // anything.
    SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(three), 0);
    SendMessageW(client, WM_MDITILE, MDITILE_VERTICAL, 0);
    EXPECT_FALSE(IsZoomed(three)) << "tiling restores a maximised window";
    // Side by side, front window first.
    EXPECT_EQ(place(three), CRect(0, 0, area.right / 3, area.bottom));
    EXPECT_EQ(place(two).left, place(three).right);
    // The last column must reach the edge even when the width does not divide by three. At a width
    // of 700 a column is 233 wide and three of them end at 699, so the remaining pixel has to be
    // taken up.
    EXPECT_EQ(place(one).right, area.right);

    SendMessageW(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    EXPECT_EQ(place(three), CRect(0, 0, area.right, area.bottom / 3));
    EXPECT_EQ(place(one).bottom, area.bottom);

    SendMessageW(client, WM_MDICASCADE, 0, 0);
    // The offset is measured between the two rear windows instead of being written down here. The
    // front window must then lie the same distance further, both across and down.
    const int step = place(two).left - place(one).left;
    EXPECT_GT(step, 0);
    EXPECT_EQ(place(three).left - place(two).left, step) << "the front window furthest in";
    EXPECT_EQ(place(three).top - place(two).top, step);
    EXPECT_EQ(place(three).Size(), place(one).Size());
    EXPECT_EQ(Active(), three);
}

// Arranged windows share the client area as it changes (bars docked beside it, the frame
// sized), as an arrangement made in the new space would place them; a window the user moved
// since keeps its place, and so do the others.
TEST_F(Mdi, ArrangedWindowsFollowTheClientAreaUntilTheUserPlacesOne) {
    const HWND one = Open(L"One");
    const HWND two = Open(L"Two");
    const HWND three = Open(L"Three");
    // The order is always one, two, three, whatever the z-order, so two snapshots can be compared
    // as a whole.
    auto places = [&] {
        std::vector<CRect> placed;
        for (HWND hwnd : {one, two, three}) {
            RECT rect{};
            GetWindowRect(hwnd, &rect);
            MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
            placed.emplace_back(rect);
        }
        return placed;
    };
    struct Case {
        const char* name;
        UINT message;
        WPARAM how;
    };
    const Case cases[] = {
        {"side by side", WM_MDITILE, MDITILE_VERTICAL},
        {"one above the other", WM_MDITILE, MDITILE_HORIZONTAL},
        {"cascaded", WM_MDICASCADE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveWindow(frame, 50, 50, 500, 400, TRUE);
        SendMessageW(client, c.message, c.how, 0);
        // Both reference layouts come from arranging explicitly at each frame size. Afterwards
        // only the frame is resized, with no further arranging message, and the children must land
        // on the same rectangles.
        const std::vector<CRect> small = places();
        MoveWindow(frame, 50, 50, 800, 600, TRUE);
        SendMessageW(client, c.message, c.how, 0);
        const std::vector<CRect> large = places();
        // If both sizes gave the same layout, the comparisons below would hold even for windows
        // that never moved.
        ASSERT_NE(small, large);
        MoveWindow(frame, 50, 50, 500, 400, TRUE);
        EXPECT_EQ(places(), small);
        MoveWindow(frame, 50, 50, 800, 600, TRUE);
        EXPECT_EQ(places(), large);
    }
    SendMessageW(client, WM_MDITILE, MDITILE_VERTICAL, 0);
    // Moving one window ends the arrangement for all three; shrinking the frame must then leave
    // even the two untouched ones alone.
    SetWindowPos(one, nullptr, 10, 10, 200, 150, SWP_NOZORDER);
    const std::vector<CRect> placedByUser = places();
    MoveWindow(frame, 50, 50, 500, 400, TRUE);
    EXPECT_EQ(places(), placedByUser);
}

TEST_F(Mdi, NewChildrenJoinAMaximisedStateAndFollowTheClientSize) {
    const HWND one = Open(L"One", WS_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(one));
    // Opened without WS_MAXIMIZE, yet it takes over the maximised state of the active child, which
    // gives it up in return.
    const HWND two = Open(L"Two");
    EXPECT_TRUE(IsZoomed(two));
    EXPECT_FALSE(IsZoomed(one));
    MoveWindow(frame, 50, 50, 600, 500, TRUE);
    EXPECT_EQ(ClientScreen(two), ClientScreen(client));
}

TEST_F(Mdi, AMaximisedChildShowsInTheFramesCaption) {
    SetWindowTextW(frame, L"Plan");
    const HWND one = Open(L"One");
    Open(L"Two");
    EXPECT_EQ(harness.Text(frame), L"Plan");
    // The message activates `one` as well as maximising it, and so its title, not that of the
    // newer child, joins the caption.
    SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(one), 0);
    EXPECT_EQ(harness.Text(frame), L"Plan - [One]");
    // The program's own title and the child's follow.
    SetWindowTextW(frame, L"Garden");
    // Either title may change while the child is maximised, and the caption has to be put together
    // again from both parts.
    SetWindowTextW(one, L"Beds");
    EXPECT_EQ(harness.Text(frame), L"Garden - [Beds]");
    Next();
    EXPECT_EQ(harness.Text(frame), L"Garden - [Two]");
    // Alt+Hyphen opens the document's own system menu: Restore.
    SetFocus(Active());
    // The hyphen opens the menu and R is then the access key of Restore. Keys go to the focus
    // window, hence the SetFocus before.
    harness.Key(VK_OEM_MINUS, kAlt);
    harness.Key('R');
    harness.Pump();
    EXPECT_FALSE(IsZoomed(Active()));
    EXPECT_EQ(harness.Text(frame), L"Garden");
    // A maximised window still without a caption (its document being read) adds nothing.
    const HWND fresh = Open(L"", WS_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(fresh));
    EXPECT_EQ(harness.Text(frame), L"Garden");
    SetWindowTextW(fresh, L"Three");
    EXPECT_EQ(harness.Text(frame), L"Garden - [Three]");
}

TEST_F(Mdi, SwitchingMenusToleratesANullFrameMenu) {
    Open(L"One");
    const HMENU otherWindowMenu = CreatePopupMenu();
    AppendMenuW(otherWindowMenu, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
    // wParam would be the new frame menu and is null here, so only the Window menu in lParam
    // changes. The result is the frame's menu as it was before the call.
    const auto previous = reinterpret_cast<HMENU>(
        SendMessageW(client, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(otherWindowMenu)));
    EXPECT_EQ(previous, menuBar);
    EXPECT_EQ(GetMenu(frame), menuBar) << "no frame menu given, none changed";
    EXPECT_EQ(GetMenuItemCount(windowMenu), 1) << "the entries left the old Window menu";
    // Cascade, the separator and the entry of the one child.
    EXPECT_EQ(GetMenuItemCount(otherWindowMenu), 3);

    const HMENU otherBar = CreateMenu();
    // The opposite case: a new frame menu and no Window menu, which leaves the entries where they
    // are.
    SendMessageW(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(otherBar), 0);
    EXPECT_EQ(GetMenu(frame), otherBar);
    EXPECT_EQ(SendMessageW(client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(otherBar));
    EXPECT_EQ(GetMenuItemCount(otherWindowMenu), 3) << "refreshing does not add twice";
    // The frame no longer holds this bar, so the test destroys it, and the old Window menu goes
    // along as its submenu. The other Window menu was never appended to a bar and needs a call of
    // its own.
    DestroyMenu(menuBar);
    DestroyMenu(otherWindowMenu);
}

TEST_F(Mdi, ClicksBringChildrenUp) {
    const HWND one = Open(L"One");
    // The two children are kept apart: this one covers 0 to 200 by 0 to 150, the other starts at
    // 300, 200. The point 50, 50 therefore lies in `one` alone.
    SetWindowPos(one, nullptr, 0, 0, 200, 150, SWP_NOZORDER);
    const HWND two = Open(L"Two");
    SetWindowPos(two, nullptr, 300, 200, 200, 150, SWP_NOZORDER);
    ASSERT_EQ(Active(), two);

    // The client hears of a press in one of its windows.
    SendMessageW(client, WM_PARENTNOTIFY, WM_LBUTTONDOWN, MAKELPARAM(50, 50));
    EXPECT_EQ(Active(), one);

    // A press into a window of an inactive frame activates the frame and that window.
    TestWindowClass plain(L"Plain", harness.Log());
    // Placed beyond the frame, which ends at 850, 650, so that this window does not cover the
    // point clicked next.
    const HWND other = plain.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(900, 700, 1200, 900));
    ASSERT_EQ(GetActiveWindow(), other);
    harness.Click(Harness::ScreenPoint(two, CPoint(50, 50)));
    harness.Pump();
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(Active(), two);
}

TEST_F(Mdi, ChildrenDestroyedDirectlyOrFocusedAreKeptTrackOf) {
    const HWND one = Open(L"One");
    const HWND two = Open(L"Two");
    const HWND three = Open(L"Three");
    SetFocus(one);
    EXPECT_EQ(Active(), one) << "the focus brings a child up";
    // Destroys the child behind the client's back, without WM_MDIDESTROY. The ids must close up
    // all the same, taking `three` from 0xFF02 to 0xFF01.
    DestroyWindow(two);
    EXPECT_EQ(GetDlgCtrlID(three), static_cast<int>(kFirstChild + 1));
    DestroyWindow(one);
    EXPECT_EQ(Active(), three);
    DestroyWindow(three);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(GetMenuItemCount(windowMenu), 1) << "no entries, no separator";
    // The client is a child window of the frame and is destroyed with it.
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(client));
}

} // namespace
