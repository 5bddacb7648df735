/*
 * Checks the User window functions against small window trees built afresh for each test. A test
 * creates its windows through the fixture's window class, changes them with one call or a few, and
 * compares what the query functions then report with handles, rectangles or values worked out by
 * hand. Order is read back by walking siblings, so a z-order expectation is a plain list with the
 * frontmost window first. Tests that must see or alter messages install a handler on the window
 * class or replace a window's procedure, and read the harness's message log.
 */
#include "platform/base/LastError.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

class WindowTree : public ::testing::Test {
protected:
    // GW_CHILD yields the topmost child and GW_HWNDNEXT steps to the one below, so the list runs
    // from front to back. A window without children gives an empty list.
    std::vector<HWND> Children(HWND parent) {
        std::vector<HWND> list;
        for (HWND hwnd = GetWindow(parent, GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
            list.push_back(hwnd);
        return list;
    }
    // Top-level windows are the desktop's children, so the same walk finds them. Tests compare the
    // whole list, so an extra top-level window would break them.
    std::vector<HWND> TopLevels() { return Children(GetDesktopWindow()); }

    // Must stay declared before windows, whose initializer takes this harness's log; members are
    // built in declaration order and destroyed in reverse.
    Harness harness;
    TestWindowClass windows{L"TreeWindow", harness.Log()};
};

TEST_F(WindowTree, ChildrenStackInCreationOrderAndTopLevelWindowsNewestFirst) {
    const HWND a = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
    const HWND b = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
    // A new top-level window goes in front of its peers, while the children created below line up
    // behind their elder siblings.
    EXPECT_EQ(TopLevels(), (std::vector<HWND>{b, a}));
    const HWND first = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), a, 1);
    const HWND second = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), a, 2);
    EXPECT_EQ(Children(a), (std::vector<HWND>{first, second}));
    EXPECT_EQ(GetTopWindow(a), first);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDLAST), second);
}

TEST_F(WindowTree, ZOrderFollowsSetWindowPos) {
    const HWND parent = windows.Create(WS_POPUP, CRect(0, 0, 100, 100));
    const HWND a = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), parent, 1);
    const HWND b = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), parent, 2);
    const HWND c = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), parent, 3);
    // With both flags the four zero coordinates passed to SetWindowPos are ignored, and only the
    // z-order changes.
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE;
    struct Case {
        HWND window;
        HWND after;
        std::vector<HWND> order;
    };
    // The rows build on each other: each starts from the order the one before it left. From a, b,
    // c the first lifts c to c, a, b; the second returns it to the bottom; the third puts a
    // directly behind b, giving b, a, c.
    const Case cases[] = {
        {c, HWND_TOP, {c, a, b}},
        {c, HWND_BOTTOM, {a, b, c}},
        {a, b, {b, a, c}},
        {c, HWND_TOPMOST, {c, b, a}}, // child windows know no topmost band
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(SetWindowPos(test.window, test.after, 0, 0, 0, 0, keep));
        EXPECT_EQ(Children(parent), test.order);
    }
}

TEST_F(WindowTree, TopmostWindowsStayAboveTheOthers) {
    const HWND tip = windows.Create(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, L"", WS_EX_TOPMOST);
    // Created later, this window would normally come first, but it has to line up below the
    // topmost one.
    const HWND a = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
    EXPECT_EQ(TopLevels(), (std::vector<HWND>{tip, a}));
    // HWND_TOP raises a window only within its own band, so a stays below tip.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevels(), (std::vector<HWND>{tip, a}));
    // This moves the window into the topmost band, at its front, and sets the extended style bit
    // along with it.
    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevels(), (std::vector<HWND>{a, tip}));
    EXPECT_TRUE(GetWindowLongW(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Leaving the band puts the window at the front of the ordinary ones, still behind tip, and
    // clears the bit again.
    SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevels(), (std::vector<HWND>{tip, a}));
    EXPECT_FALSE(GetWindowLongW(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowTree, OwnedWindowsComeAlongAboveTheirOwner) {
    const HWND owner = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 100, 100));
    const HWND floating = windows.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), owner);
    const HWND other = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 100, 100));
    // The newest window leads, and the owned pop-up stands directly before its owner.
    EXPECT_EQ(TopLevels(), (std::vector<HWND>{other, floating, owner}));
    // Activation brings the owner forward, and its pop-up must move too to stay above it: other,
    // floating, owner becomes floating, owner, other.
    SetActiveWindow(owner);
    EXPECT_EQ(TopLevels(), (std::vector<HWND>{floating, owner, other}));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(WindowTree, ParentsOwnersAndAncestors) {
    const HWND frame = windows.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100));
    const HWND child = windows.Create(WS_CHILD, CRect(0, 0, 50, 50), frame, 1);
    const HWND inner = windows.Create(WS_CHILD, CRect(0, 0, 10, 10), child, 2);
    // The handle passed here is a child window, which cannot own anything; ownership climbs to its
    // top-level window, so the table expects frame rather than inner.
    const HWND popup = windows.Create(WS_POPUP, CRect(0, 0, 10, 10), inner);
    const HWND owned = windows.Create(WS_OVERLAPPED, CRect(0, 0, 200, 100), frame);
    // Each row gives the answers for one window: GetParent, the GW_OWNER window, the root along
    // the parent chain, and the root when owners are followed as well.
    struct Case {
        HWND window;
        HWND parent;
        HWND owner;
        HWND root;
        HWND rootOwner;
    };
    const Case cases[] = {
        {frame, nullptr, nullptr, frame, frame},
        {child, frame, nullptr, frame, frame},
        {inner, child, nullptr, frame, frame},
        {popup, frame, frame, popup, frame},   // owned by the top-level window of its parent
        {owned, nullptr, frame, owned, owned}, // only pop-up windows name their owner as parent
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetParent(c.window), c.parent);
        EXPECT_EQ(GetWindow(c.window, GW_OWNER), c.owner);
        EXPECT_EQ(GetAncestor(c.window, GA_ROOT), c.root);
        EXPECT_EQ(GetAncestor(c.window, GA_ROOTOWNER), c.rootOwner);
    }
    // GA_PARENT names the desktop for a top-level window, where GetParent gives null.
    EXPECT_EQ(GetAncestor(frame, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsChild(frame, inner));
    // Ownership does not make a window a child, even though GetParent(popup) answers frame.
    EXPECT_FALSE(IsChild(frame, popup));
    EXPECT_FALSE(IsChild(inner, frame));
    EXPECT_EQ(GetDlgItem(frame, 1), child);
    // The lookup covers direct children only; the control numbered 2 is a grandchild, inside
    // child.
    EXPECT_EQ(GetDlgItem(frame, 2), nullptr);
    EXPECT_EQ(GetDlgCtrlID(inner), 2);
}

TEST_F(WindowTree, SetParentMovesAWindowKeepingItsCoordinates) {
    const HWND first = windows.Create(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300));
    const HWND second = windows.Create(WS_POPUP | WS_VISIBLE, CRect(500, 500, 700, 700));
    const HWND bar = windows.Create(WS_CHILD | WS_VISIBLE, CRect(10, 20, 60, 40), first, 5);
    // The return value is the former parent, which the next SetParent below confirms in turn.
    EXPECT_EQ(SetParent(bar, second), first);
    EXPECT_EQ(GetParent(bar), second);
    EXPECT_EQ(Children(first).size(), 0u);
    // The offset (10, 20) stays and is now counted from the new parent's corner: 500 + 10 and 500
    // + 20 give (510, 520), and the size remains 50 by 20.
    EXPECT_EQ(harness.ScreenRect(bar), CRect(510, 520, 560, 540));
    EXPECT_TRUE(IsWindowVisible(bar));

    // Leaving every parent makes it a window of the desktop, at screen coordinates.
    EXPECT_EQ(SetParent(bar, nullptr), second);
    EXPECT_EQ(GetAncestor(bar, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(harness.ScreenRect(bar), CRect(10, 20, 60, 40));

    // No window becomes its own ancestor.
    const HWND inner = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), bar, 6);
    EXPECT_EQ(SetParent(bar, inner), nullptr);
    EXPECT_EQ(SetParent(bar, bar), nullptr);
}

TEST_F(WindowTree, CoordinatesMapThroughBordersAndParents) {
    const HWND frame =
        windows.Create(WS_OVERLAPPEDWINDOW, CRect(100, 50, 500, 450)); // frame 4, caption 19
    // The frame's client area begins at (100 + 4, 50 + 4 + 19) = (104, 73), so the pane's corner
    // lands at (114, 93). Its border takes one pixel from each side, leaving 98 of 100.
    const HWND pane = windows.Create(WS_CHILD | WS_BORDER, CRect(10, 20, 110, 120), frame, 1);
    EXPECT_EQ(harness.ClientRect(frame), CRect(0, 0, 392, 373));
    EXPECT_EQ(harness.ScreenRect(pane), CRect(114, 93, 214, 193));
    EXPECT_EQ(harness.ClientRect(pane), CRect(0, 0, 98, 98));

    // The pane's client origin lies one pixel inside its corner (114, 93), hence (115, 94). Taking
    // away the frame's client origin (104, 73) gives (11, 21).
    POINT point{0, 0};
    ClientToScreen(pane, &point);
    EXPECT_EQ(CPoint(point), CPoint(115, 94));
    ScreenToClient(frame, &point);
    EXPECT_EQ(CPoint(point), CPoint(11, 21));

    POINT points[2] = {{0, 0}, {5, 5}};
    // A null window stands for the screen. The result packs the shift applied to every point, x in
    // the low word and y in the high word; each is read as a signed short because a shift can be
    // negative.
    const int delta = MapWindowPoints(pane, nullptr, points, 2);
    EXPECT_EQ(CPoint(points[1]), CPoint(120, 99));
    EXPECT_EQ(static_cast<short>(LOWORD(static_cast<DWORD>(delta))), 115);
    EXPECT_EQ(static_cast<short>(HIWORD(static_cast<DWORD>(delta))), 94);
    // Swapping the two windows undoes the mapping, so the first point returns to its origin.
    MapWindowPoints(nullptr, pane, points, 2);
    EXPECT_EQ(CPoint(points[0]), CPoint(0, 0));
}

TEST_F(WindowTree, PointsFindTheWindowsThatTakeInput) {
    const HWND frame = windows.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
    const HWND hidden = windows.Create(WS_CHILD, CRect(0, 0, 50, 50), frame, 1);
    const HWND disabled =
        windows.Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(50, 0, 100, 50), frame, 2);
    const HWND plain = windows.Create(WS_CHILD | WS_VISIBLE, CRect(100, 0, 150, 50), frame, 3);
    const HWND see = windows.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 50, 150), frame, 4);
    // Answering HTTRANSPARENT makes WindowFromPoint look past this window to the frame beneath it.
    // The ChildWindowFromPoint calls go by rectangles and do not ask, so they still find it.
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCHITTEST && hwnd == see)
            return HTTRANSPARENT;
        return std::nullopt;
    });
    struct Case {
        POINT point;
        HWND fromPoint;
        HWND childAll;
        HWND childSkipping;
    };
    // The frame is a borderless pop-up at the screen's origin, so one point serves both as screen
    // and as client coordinates. Rows cover the hidden, disabled, plain and transparent child,
    // then bare frame.
    const Case cases[] = {
        {{10, 10}, frame, hidden, frame},  {{60, 10}, frame, disabled, frame},
        {{110, 10}, plain, plain, plain},  {{10, 110}, frame, see, see},
        {{190, 190}, frame, frame, frame},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowFromPoint(c.point), c.fromPoint);
        EXPECT_EQ(ChildWindowFromPoint(frame, c.point), c.childAll);
        EXPECT_EQ(ChildWindowFromPointEx(frame, c.point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED),
                  c.childSkipping);
    }
    // Outside the parent's 200-pixel width the answer is null, whereas a point inside that hits no
    // child gives the parent itself.
    EXPECT_EQ(ChildWindowFromPoint(frame, POINT{300, 10}), nullptr);
    EXPECT_EQ(WindowFromPoint(POINT{900, 900}), GetDesktopWindow());
}

TEST_F(WindowTree, EnumerationVisitsParentsBeforeChildrenAndStopsOnRequest) {
    const HWND frame = windows.Create(WS_POPUP, CRect(0, 0, 200, 200));
    const HWND a = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), frame, 1);
    const HWND a1 = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), a, 2);
    const HWND b = windows.Create(WS_CHILD, CRect(0, 0, 5, 5), frame, 3);
    std::vector<HWND> seen;
    // The lambda captures nothing, so it converts to the callback's function pointer; the list
    // travels through the LPARAM instead. Returning TRUE asks for the next window.
    auto collect = [](HWND hwnd, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
    };
    EXPECT_TRUE(EnumChildWindows(frame, collect, reinterpret_cast<LPARAM>(&seen)));
    // The walk goes depth first: a, then its child a1, and only then a's sibling b.
    EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));
    seen.clear();
    // Returning FALSE ends the walk after the first window, and EnumChildWindows passes that on as
    // its own result.
    auto first = [](HWND hwnd, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return FALSE;
    };
    EXPECT_FALSE(EnumChildWindows(frame, first, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_EQ(seen, (std::vector<HWND>{a}));
    // The harness's search reaches the grandchild, unlike GetDlgItem, which stops at direct
    // children.
    EXPECT_EQ(harness.FindById(frame, 2), a1);
}

LRESULT CALLBACK_Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure that the subclass replaced; CALLBACK_Subclass hands every message it does not
// answer to it, so it must be set before such a message arrives.
WNDPROC g_previous = nullptr;
// Counts the messages passed on; the one answered with 42 is left out.
int g_seen = 0;

LRESULT CALLBACK_Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1)
        return 42;
    ++g_seen;
    return CallWindowProcW(g_previous, hwnd, message, wParam, lParam);
}

TEST_F(WindowTree, WindowDataAndSubclassing) {
    const HWND frame = windows.Create(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, L"First");
    g_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CALLBACK_Subclass)));
    EXPECT_EQ(SendMessageW(frame, WM_USER + 1, 0, 0), 42);
    // The subclass answered without calling the previous procedure, so the message never reached
    // the log.
    EXPECT_EQ(harness.Log().Count(WM_USER + 1), 0);
    EXPECT_EQ(harness.Text(frame), L"First");
    SetWindowTextW(frame, L"Second");
    EXPECT_EQ(harness.Text(frame), L"Second");
    EXPECT_GT(g_seen, 0);
    // Room for three characters and the terminator: "Second" is cut to "Sec", and the returned 3
    // leaves the terminator out.
    wchar_t small[4];
    EXPECT_EQ(GetWindowTextW(frame, small, 4), 3);
    EXPECT_STREQ(small, L"Sec");

    // Setting a value returns the one it replaces, zero for a fresh window; the same holds for the
    // identifier below.
    EXPECT_EQ(SetWindowLongPtrW(frame, GWLP_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongPtrW(frame, GWLP_USERDATA), 77);
    EXPECT_EQ(SetWindowLongPtrW(frame, GWLP_ID, 9), 0);
    EXPECT_EQ(GetWindowLongPtrW(frame, GWLP_ID), 9);
    // Zero is also a legitimate value for window data, so only the last error tells a failure
    // apart; it is cleared first to rule out a leftover.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(frame, 0), 0); // the class asked for no extra bytes
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

TEST_F(WindowTree, StyleChangesAreAnnouncedAndTheVisibleBitIsOnlyABit) {
    const HWND frame = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
    // Drops the messages of creation, so that the exact list compared below holds only those of
    // the style change.
    harness.Log().Clear();
    // The handler edits the proposed style while WM_STYLECHANGING is being sent, so the border it
    // adds must appear in the style finally stored.
    windows.SetHandler([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_STYLECHANGING)
            reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew |= WS_BORDER;
        return std::nullopt;
    });
    SetWindowLongW(frame, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE | 0x0042));
    EXPECT_EQ(harness.Log().Messages(frame),
              (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(frame, GWL_STYLE)),
              WS_POPUP | WS_VISIBLE | WS_BORDER | 0x0042);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(GetActiveWindow(), nullptr); // nothing was shown or activated
}

TEST_F(WindowTree, PropertiesByNameAndAtom) {
    const HWND frame = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
    // The addresses of a and b serve merely as two distinct values to store.
    int a = 0;
    int b = 0;
    EXPECT_TRUE(SetPropW(frame, L"Owner", &a));
    // An atom can take the place of a string name, and its entry is separate from the one called
    // "Owner".
    EXPECT_TRUE(SetPropW(frame, MAKEINTATOM(0xC123), &b));
    EXPECT_EQ(GetPropW(frame, L"OWNER"), &a);
    EXPECT_EQ(GetPropW(frame, MAKEINTATOM(0xC123)), &b);
    // Removal returns the stored value and, like lookup, ignores case.
    EXPECT_EQ(RemovePropW(frame, L"owner"), &a);
    EXPECT_EQ(GetPropW(frame, L"Owner"), nullptr);
    EXPECT_FALSE(SetPropW(reinterpret_cast<HWND>(0x99), L"Owner", &a));
}

TEST_F(WindowTree, RegisteredMessagesAreStableAndCaseBlind) {
    const UINT first = RegisterWindowMessageW(L"RXKMMSG_CHECKEMPTYMINIFRAME");
    // Registered messages are numbered from 0xC000 up, clear of the WM_USER and WM_APP ranges.
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageW(L"rxkmmsg_checkemptyminiframe"), first);
    EXPECT_NE(RegisterWindowMessageW(L"RXKTOOLBAR_POPUPMENU"), first);
    EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
}

TEST_F(WindowTree, ClassesRegisterOnceAndStayWhileWindowsUseThem) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = L"RXKControlBar:1:2:3:4";
    const ATOM atom = RegisterClassExW(&wc);
    EXPECT_NE(atom, 0);
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    EXPECT_TRUE(GetClassInfoExW(nullptr, L"rxkcontrolbar:1:2:3:4", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    // The atom from registration stands in for the class name, and the window created keeps the
    // class in use.
    const HWND bar = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                     nullptr, nullptr, nullptr);
    ASSERT_TRUE(bar);
    wchar_t name[64];
    // The length is 13 characters for "RXKControlBar" plus 8 for ":1:2:3:4", without the
    // terminator.
    EXPECT_EQ(GetClassNameW(bar, name, 64), 21);
    EXPECT_STREQ(name, L"RXKControlBar:1:2:3:4");
    // Refused while bar exists; once it is destroyed, the same call succeeds.
    EXPECT_FALSE(UnregisterClassW(L"RXKControlBar:1:2:3:4", nullptr));
    DestroyWindow(bar);
    EXPECT_TRUE(UnregisterClassW(L"RXKControlBar:1:2:3:4", nullptr));
}

} // namespace
