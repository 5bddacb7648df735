// Bars on their own: inside rectangles, registry keys, help and context menus, when a moving
// bar leaves or reaches a dock bar. The status bar's panes and grip. The MDI frames: placement
// on the next start, document windows and their bars, the status-bar command.

#include "DockingFixture.h"
#include "RegistryFixture.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/UserDraw.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMWorkspace.h"

#include <climits>
#include <optional>

namespace {

// Checks how a bar's inner rectangle is reduced, without creating a window: the calculation needs
// just the style and the orientation.
TEST(ControlBarTest, InsideRectangleTakesBordersGripperAndOrientation) {
    struct Case {
        DWORD style;
        BOOL horizontal;
        CRect expected; // of (0, 0, 100, 30), default borders 6, 6, 2, 2
    };
    // The defaults turn (0, 0, 100, 30) into (6, 2, 94, 28). A border flag takes one more pixel on
    // its side, and the gripper seven at the leading end, so 6 + 7 = 13. In a vertical bar the 6
    // applies to top and bottom: 6 + 7 = 13 and 30 − 6 = 24.
    const Case cases[] = {
        {0, TRUE, CRect(6, 2, 94, 28)},
        {CBRS_BORDER_ANY, TRUE, CRect(7, 3, 93, 27)},
        {CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM, TRUE, CRect(7, 2, 94, 27)},
        {CBRS_GRIPPER, TRUE, CRect(13, 2, 94, 28)},
        // Vertical: the widths turn with the bar and the gripper goes to the top.
        {CBRS_GRIPPER, FALSE, CRect(2, 13, 98, 24)},
        {CBRS_BORDER_ANY | CBRS_GRIPPER, FALSE, CRect(3, 14, 97, 23)},
        // Floating: no border pixels, no gripper.
        {CBRS_FLOATING | CBRS_BORDER_ANY | CBRS_GRIPPER, TRUE, CRect(6, 2, 94, 28)},
    };
    for (const Case& c : cases) {
        CRXKMControlBar bar;
        bar.SetBarStyle(c.style);
        CRect rect(0, 0, 100, 30);
        // The rectangle is both input and result; it is shrunk in place.
        bar.CalcInsideRect(rect, c.horizontal);
        EXPECT_EQ(rect, c.expected) << std::hex << c.style << " horizontal " << c.horizontal;
    }
}

class ControlBarWindowTest : public RegistryFixture {
protected:
    platform::testing::Harness m_harness;
};

// Follows one bar through the three ways it answers its surroundings: the keys it writes, the help
// number it reports and the menu request it passes to its frame.
TEST_F(ControlBarWindowTest, StateKeysHelpHitTestAndContextMenu) {
    class PopupFrame : public CRXKMMDIFrameWnd {
    public:
        // Optional, so that a message that did not arrive differs from one that arrived with
        // zeros.
        std::optional<std::pair<WPARAM, LPARAM>> popup;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            // Recorded and ended here, so the base frame does not act on the menu request during
            // the test.
            if (message == RXKTOOLBAR_POPUPMENU) {
                popup = {wParam, lParam};
                return 0;
            }
            return CRXKMMDIFrameWnd::WindowProc(message, wParam, lParam);
        }
    };
    auto* frame = new PopupFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    FixedBar bar({100, 26});
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 100, 26), frame,
                           5995, RXKM_CBRS_FLOAT));

    const CString profile = L"SOFTWARE\\Varnholt\\Pellmark\\Bars\\";
    EXPECT_TRUE(bar.SaveState(profile));
    // With an index, the keys carry it as a hexadecimal suffix: index 10 gives 5995a. The save
    // without an index goes to the plain 5995 key, so the two sets do not overwrite each other.
    EXPECT_TRUE(bar.SaveState(profile, 10));
    DWORD value = 0;
    EXPECT_TRUE(ValueOf(profile + L"RXKMControlBar-5995", L"ID", value));
    EXPECT_EQ(value, 5995U);
    EXPECT_TRUE(ValueOf(profile + L"RXKMControlBar-5995a", L"RecentRowIndex", value));
    EXPECT_TRUE(ValueOf(profile + L"RXKMBaseControlBar-5995a", L"IsVisible", value));
    EXPECT_EQ(value, 1U);

    // The help number is a fixed base plus the bar's ID. The bar created next with ID 0 has
    // nothing to identify it and answers 0.
    EXPECT_EQ(bar.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)), 0x50000 + 5995);
    FixedBar anonymous({50, 20});
    ASSERT_TRUE(anonymous.Create(nullptr, WS_CHILD, CRect(0, 0, 50, 20), frame, 0, 0));
    EXPECT_EQ(anonymous.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)), 0);

    // By the mouse and from the keyboard (Shift+F10 sends no point: −1, −1).
    for (const CPoint point : {CPoint(120, 40), CPoint(-1, -1)}) {
        // Emptied before each message; otherwise the second pass would succeed on what the first
        // one left behind.
        frame->popup.reset();
        bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()),
                        MAKELPARAM(point.x, point.y));
        ASSERT_TRUE(frame->popup.has_value());
        EXPECT_EQ(frame->popup->first, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()));
        // The point must arrive unchanged. If the bar replaced −1, −1 by a place of its own, the
        // frame could no longer tell a keyboard request from a click.
        EXPECT_EQ(frame->popup->second, static_cast<LPARAM>(MAKELPARAM(point.x, point.y)));
    }
    frame->DestroyWindow();
}

// Writes broken values by hand, loads them and expects the bar's defaults, so a damaged registry
// entry cannot give a bar an impossible place.
TEST_F(ControlBarWindowTest, DamagedStoredValuesKeepTheDefaults) {
    const CString key = L"SOFTWARE\\Varnholt\\Pellmark\\Bars\\RXKMControlBar-77";
    HKEY hkey = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &hkey, nullptr),
        0);
    // Three bytes cannot fill a rectangle, which needs four 32-bit numbers; loading must reject
    // the value by its size instead of taking part of it.
    const BYTE shortRect[3] = {1, 2, 3};
    RegSetValueExW(hkey, L"RectRecentDocked", 0, REG_BINARY, shortRect, sizeof(shortRect));
    // This sets the left and top alignment bits together, a well-formed DWORD with a meaning no
    // bar can have.
    const DWORD alignment = 0x3000;
    RegSetValueExW(hkey, L"RecentFrameAlignment", 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&alignment), sizeof(alignment));
    RegCloseKey(hkey);

    CRXKMControlBar bar;
    // The base part has no key: the answer is no, the bar's own values are read.
    EXPECT_FALSE(bar.LoadState(L"SOFTWARE\\Varnholt\\Pellmark\\Bars\\", -1, 77));
    EXPECT_EQ(bar.GetRecentDockInfo().m_rectRecentDocked, CRect(0, 0, 30, 30));
    EXPECT_EQ(bar.GetRecentDockInfo().m_dwRecentAlignmentToFrame,
              static_cast<DWORD>(CBRS_ALIGN_LEFT))
        << "two sides at once name no side";
    // No value was written for the floating rectangle, so this default covers an absent entry next
    // to the damaged ones.
    EXPECT_EQ(bar.GetRecentDockInfo().m_rectRecentFloatingRect, CRect(10, 10, 110, 110));
}

using DockTransitionTest = DockingFixture;

// The bar is held in its middle, so half of it lies beyond the cursor and the sensitivity of 20
// shrinks to 20 × 1/2 = 10. A distance of 10 therefore still docks and 11 does not.
TEST_F(DockTransitionTest, ALooseBarDocksWithinSensitivityTimesTheShareBeyondTheCursor) {
    // Gives the top dock bar a docked row, so that it has a real bottom edge to measure the
    // distance from.
    AddBar({200, 26}, 101);
    CRXKMDockBar* top = DockBar(CBRS_ALIGN_TOP);
    const CRect dock = OnScreen(top);
    FixedBar loose({100, 20});
    ASSERT_TRUE(
        loose.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(), m_frame, 300, RXKM_CBRS_FLOAT));
    loose.EnableDocking(CBRS_ALIGN_ANY);
    struct Case {
        int distance;
        BOOL docks;
    };
    for (const Case c : {Case{10, TRUE}, Case{11, FALSE}, Case{0, TRUE}}) {
        // The cursor in the middle of the bar (half of it beyond the cursor), below the dock bar.
        const CPoint cursor(dock.left + 300, dock.bottom + c.distance);
        CRect place(cursor.x - 50, cursor.y - 10, cursor.x + 50, cursor.y + 10);
        // The place was computed in screen coordinates, but MoveWindow on a child expects those of
        // the parent's client area.
        m_frame->ScreenToClient(place);
        loose.MoveWindow(place);
        // The pointer moves along with the bar, because the rule depends on where the cursor holds
        // the bar and not on the bar's rectangle alone.
        m_harness.MoveTo(cursor);
        m_harness.Pump();
        CRXKMDockBar* target = nullptr;
        EXPECT_EQ(loose.IsDockTransitionNeeded(20, target), c.docks) << c.distance;
        // The nearest dock bar is reported even for a refusal: at a distance of 11 the answer is
        // FALSE and the target is still the top one.
        EXPECT_EQ(target, top) << c.distance;
    }
}

// A side where nothing is docked yet is a hidden line; a loose bar held by its top-left corner
// (almost none of it beyond the cursor) still docks there within the sensitivity.
TEST_F(DockTransitionTest, AnEmptySideTakesABarWithinTheSensitivity) {
    FixedBar loose({100, 20});
    ASSERT_TRUE(
        loose.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(), m_frame, 300, RXKM_CBRS_FLOAT));
    loose.EnableDocking(CBRS_ALIGN_ANY);
    const CRect left = OnScreen(DockBar(CBRS_ALIGN_LEFT));
    const CRect right = OnScreen(DockBar(CBRS_ALIGN_RIGHT));
    const CRect bottom = OnScreen(DockBar(CBRS_ALIGN_BOTTOM));
    // Makes sure the test really starts from a side with nothing in it; a visible dock bar would
    // be measured by its own area.
    ASSERT_FALSE(DockBar(CBRS_ALIGN_LEFT)->IsWindowVisible());
    struct Case {
        const char* name;
        DWORD side;
        CPoint cursor;
        BOOL docks;
    };
    // The cases stand one pixel on either side of the sensitivity of 15, so 14 docks and 16 does
    // not. Distances count from the outer edge of the side, and the share beyond the cursor does
    // not reduce them here.
    const Case cases[] = {
        {"14 px right of the left side", CBRS_ALIGN_LEFT,
         CPoint(left.left + 14, left.CenterPoint().y), TRUE},
        {"16 px right of the left side", CBRS_ALIGN_LEFT,
         CPoint(left.left + 16, left.CenterPoint().y), FALSE},
        {"14 px left of the right side", CBRS_ALIGN_RIGHT,
         CPoint(right.right - 14, right.CenterPoint().y), TRUE},
        {"16 px left of the right side", CBRS_ALIGN_RIGHT,
         CPoint(right.right - 16, right.CenterPoint().y), FALSE},
        {"14 px above the bottom", CBRS_ALIGN_BOTTOM,
         CPoint(bottom.CenterPoint().x, bottom.bottom - 14), TRUE},
        {"16 px above the bottom", CBRS_ALIGN_BOTTOM,
         CPoint(bottom.CenterPoint().x, bottom.bottom - 16), FALSE},
    };
    for (const Case& c : cases) {
        // The 100 by 20 bar is placed with the cursor two pixels inside its top-left corner.
        CRect place(c.cursor.x - 2, c.cursor.y - 2, c.cursor.x + 98, c.cursor.y + 18);
        m_frame->ScreenToClient(place);
        loose.MoveWindow(place);
        m_harness.MoveTo(c.cursor);
        m_harness.Pump();
        CRXKMDockBar* target = nullptr;
        EXPECT_EQ(loose.IsDockTransitionNeeded(15, target), c.docks) << c.name;
        // The target is checked just for the cases that dock; for the others the test leaves open
        // what it holds.
        if (c.docks) {
            EXPECT_EQ(target, DockBar(c.side)) << c.name;
        }
    }
}

// For a bar 100 long, a tenth is 10: an overlap of 10 with the dock bar keeps it docked, 9 lets it
// leave, and full overlap keeps it.
TEST_F(DockTransitionTest, ADockedBarLeavesBelowATenthOfItsLength) {
    FixedBar* bar = AddBar({100, 26}, 101);
    const CRect dock = OnScreen(DockBar(CBRS_ALIGN_TOP));
    m_harness.MoveTo(CPoint(dock.left + 10, dock.bottom + 200)); // off the dock bar
    m_harness.Pump();
    struct Case {
        int overlap;
        BOOL leaves;
    };
    for (const Case c : {Case{10, FALSE}, Case{9, TRUE}, Case{100, FALSE}}) {
        // Takes the layout rectangle afresh for each case, so that the shifts of earlier cases do
        // not add up.
        bar->UpdateLayoutRect();
        // Pushes the bar from the left end of the dock bar towards the right until c.overlap
        // pixels of it remain inside. The window itself is not moved.
        bar->OffsetLayoutRect(dock.Width() - c.overlap, 0);
        CRXKMDockBar* target = nullptr;
        EXPECT_EQ(bar->IsDockTransitionNeeded(15, target), c.leaves) << c.overlap;
    }
}

class StatusBarTest : public DockingFixture {
protected:
    // One stretch pane, laid out in the frame.
    void CreateStatusBar(CRXKMStatusBar& status) {
        // A fatal assertion in this helper ends the helper and not the test that called it, so a
        // failed set-up shows again in the caller's own checks.
        ASSERT_TRUE(status.Create(m_frame));
        const UINT ids[] = {0};
        // The panes are set before the layout runs, since their rectangles are worked out there.
        // ID 0 makes a separator.
        ASSERT_TRUE(status.SetIndicators(ids, 1));
        m_frame->RecalcLayout();
        m_harness.Pump();
    }
};

// Goes through the status bar's pane interface and its window-text messages, which both work on
// the same pane texts.
TEST_F(StatusBarTest, PanesTextAndTheStretchIndex) {
    CRXKMStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    const UINT ids[] = {0, 0};
    ASSERT_TRUE(status.SetIndicators(ids, 2));
    // Replaces the second separator's settings by ID 7, no style and a width of 50. The item
    // rectangle comes out four pixels wider, at 54.
    status.SetPaneInfo(1, 7, 0, 50);
    m_frame->RecalcLayout();
    EXPECT_EQ(status.GetPaneStyle(0), SBPS_NOBORDERS | SBPS_STRETCH)
        << "a first separator stretches";
    EXPECT_EQ(status.GetPaneStyle(1), 0U);
    CRect first;
    CRect second;
    status.GetItemRect(0, first);
    status.GetItemRect(1, second);
    EXPECT_EQ(second.Width(), 54);
    EXPECT_EQ(first.right + 2, second.left) << "the stretch pane takes the spare width";
    CRect client;
    status.GetClientRect(client);
    EXPECT_GT(first.Width(), client.Width() / 2);

    // With just two panes, index 255 cannot be a real one and stands for the stretch pane, so the
    // text lands in pane 0.
    EXPECT_TRUE(status.SetPaneText(255, L"Stretched"));
    EXPECT_EQ(status.GetPaneText(0), CString(L"Stretched"));
    // Index 2 is the first one past the end. Writing there fails, and reading past the end gives
    // an empty text or ID 0 instead of touching memory outside the panes.
    EXPECT_FALSE(status.SetPaneText(2, L"none"));
    EXPECT_EQ(status.GetPaneText(9), CString());
    EXPECT_EQ(status.GetItemID(9), 0U);

    EXPECT_EQ(status.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")), 0);
    EXPECT_EQ(status.GetPaneText(0), CString(L"Ready"));
    // Filled with x so that a missing terminator would show. The count of 3 includes the
    // terminator, which leaves room for two characters, Re, and the answer counts those two.
    wchar_t buffer[3] = {L'x', L'x', L'x'};
    EXPECT_EQ(status.SendMessage(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, L"Re");
    EXPECT_EQ(status.SendMessage(WM_GETTEXTLENGTH), 5);
    // A count of 0 leaves no room even for the terminator, so nothing is copied.
    EXPECT_EQ(status.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);

    // With 255 panes or more, 255 is an ordinary index.
    std::vector<UINT> many(256, 0);
    ASSERT_TRUE(status.SetIndicators(many.data(), 256));
    EXPECT_TRUE(status.SetPaneText(255, L"last"));
    EXPECT_EQ(status.GetPaneText(255), CString(L"last"));
    // The new indicators dropped the old text Ready, and an empty pane 0 proves that the write to
    // 255 was not redirected to the stretch pane.
    EXPECT_EQ(status.GetPaneText(0), CString());
}

// The same bar is asked again after each change of the frame, so the answer has to follow the
// current state and not the one at creation.
TEST_F(StatusBarTest, TheGripShowsOnlyWhereItSizesTheFrame) {
    CRXKMStatusBar status;
    CreateStatusBar(status);
    EXPECT_TRUE(status.IsGripVisible()) << "sizable frame, bar at the bottom right";

    m_frame->ShowWindow(SW_MAXIMIZE);
    m_harness.Pump();
    EXPECT_FALSE(status.IsGripVisible()) << "maximised";
    m_frame->ShowWindow(SW_RESTORE);
    m_harness.Pump();
    EXPECT_TRUE(status.IsGripVisible());

    // A bar docked below the status bar (the dock bars come first in the layout) takes the
    // corner away.
    AddBar({100, 24}, 120, RXKM_IDW_DOCKBAR_BOTTOM);
    // Lays the frame out with the added bar in place; until then the status bar would still hold
    // its old position in the corner.
    m_frame->RecalcLayout();
    m_harness.Pump();
    EXPECT_FALSE(status.IsGripVisible()) << "another bar below";
}

TEST_F(StatusBarTest, DraggingTheGripSizesTheFrame) {
    CRXKMStatusBar status;
    CreateStatusBar(status);
    ASSERT_TRUE(status.IsGripVisible());
    CRect bar = OnScreen(&status);
    // Three pixels in from the corner, well inside the grip. The second hit test uses the same
    // height near the left end, so it is the horizontal position that tells them apart.
    const CPoint grip(bar.right - 3, bar.bottom - 3);
    EXPECT_EQ(status.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTBOTTOMRIGHT);
    EXPECT_NE(status.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(bar.left + 5, grip.y)), HTBOTTOMRIGHT);

    const CRect before = OnScreen(m_frame);
    m_harness.Drag(grip, grip + CSize(-100, -60));
    m_harness.Pump();
    const CRect after = OnScreen(m_frame);
    // The frame follows the drag exactly: 100 narrower and 60 lower, with no jump from where
    // inside the grip the drag began.
    EXPECT_EQ(after.Width(), before.Width() - 100);
    EXPECT_EQ(after.Height(), before.Height() - 60);
    // The gap between the bar's bottom and the frame's bottom, taken before the drag, must be the
    // same afterwards.
    EXPECT_EQ(OnScreen(&status).bottom, after.bottom - (before.bottom - bar.bottom))
        << "the status bar follows the frame's bottom";
}

class FramePlacementTest : public RegistryFixture {
protected:
    platform::testing::Harness m_harness;
};

// Stores a placement, sets the launch show command and lets the frame fill its creation structure.
// Both the rectangle and the show command that result are compared.
TEST_F(FramePlacementTest, StoredPlacementReturnsOnTheNextStart) {
    struct Case {
        const char* name;
        std::optional<CRect> stored;
        int storedShow;
        int launch;
        CRect expected; // x, y, right, bottom of the creation structure
        int expectedShow;
    };
    const CRect created(40, 50, 640, 450);
    // A stored rectangle that sticks out is moved back with its size kept: −100 to 500 becomes 0
    // to 600. One larger than the 1280 by 1024 screen is cut to it. One that is inverted or
    // entirely off the screen leaves the created position. A minimised launch command wins over
    // the stored one, and an unknown command such as 99 falls back to normal.
    const Case cases[] = {
        {"nothing stored", std::nullopt, 0, SW_SHOWNORMAL, created, SW_SHOWMAXIMIZED},
        {"monitor gone", CRect(5000, 5000, 5600, 5400), SW_SHOWNORMAL, SW_SHOWNORMAL, created,
         SW_SHOWNORMAL},
        {"partly visible", CRect(-100, 60, 500, 460), SW_SHOWMAXIMIZED, SW_SHOWNORMAL,
         CRect(0, 60, 600, 460), SW_SHOWMAXIMIZED},
        {"minimised launch kept", CRect(10, 10, 410, 310), SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE,
         CRect(10, 10, 410, 310), SW_SHOWMINNOACTIVE},
        {"launch 2 kept", CRect(10, 10, 410, 310), SW_SHOWNORMAL, SW_SHOWMINIMIZED,
         CRect(10, 10, 410, 310), SW_SHOWMINIMIZED},
        {"launch 7 kept", CRect(10, 10, 410, 310), SW_SHOWNORMAL, SW_SHOWMINNOACTIVE,
         CRect(10, 10, 410, 310), SW_SHOWMINNOACTIVE},
        {"show command 99", CRect(10, 10, 410, 310), 99, SW_SHOWNORMAL, CRect(10, 10, 410, 310),
         SW_SHOWNORMAL},
        {"inverted rectangle", CRect(400, 300, 10, 10), SW_SHOWMAXIMIZED, SW_SHOWNORMAL, created,
         SW_SHOWNORMAL},
        {"larger than the screen", CRect(0, 0, 600, 2000000000), SW_SHOWNORMAL, SW_SHOWNORMAL,
         CRect(0, 0, 600, 1024), SW_SHOWNORMAL},
        {"of extreme numbers", CRect(INT_MIN + 1, 0, INT_MAX, 400), SW_SHOWNORMAL, SW_SHOWNORMAL,
         CRect(0, 0, 1280, 400), SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        CRXKMWorkspace workspace;
        workspace.SetRegistryBase(L"Settings");
        // The cases share one registry base, so what the previous case stored has to go first,
        // above all for the cases that store nothing.
        workspace.CleanState();
        if (c.stored) {
            ASSERT_TRUE(workspace.StoreWindowPlacement(*c.stored, 0, c.storedShow)) << c.name;
        }
        // The show command is input and output at once: RestorePlacement reads how the program was
        // launched and may replace it.
        m_app.m_nCmdShow = c.launch;
        // The frame gets no window. RestorePlacement works on the structure alone, as it would
        // just before the window is created.
        CRXKMMDIFrameWnd frame;
        CREATESTRUCTW cs{};
        cs.hInstance = AfxGetInstanceHandle();
        cs.x = created.left;
        cs.y = created.top;
        cs.cx = created.Width();
        cs.cy = created.Height();
        frame.GetFrameImpl().RestorePlacement(cs);
        // The structure holds width and height, while the expected rectangle holds right and
        // bottom, hence the sums.
        EXPECT_EQ(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), c.expected) << c.name;
        EXPECT_EQ(m_app.m_nCmdShow, c.expectedShow) << c.name;
    }
}

TEST_F(FramePlacementTest, ClosingStoresScreenCoordinatesOfTheNormalPosition) {
    platform::testing::DesktopOptions options;
    // The work area starts 30 pixels below the top of the monitor. Windows gives a normal position
    // relative to the work area, so the frame's top of 130 would come back as 100 if it were
    // stored without conversion.
    options.monitors = {{RECT{0, 0, 1280, 1024}, RECT{0, 30, 1280, 1024}}};
    platform::testing::Harness harness(options);
    CRXKMWorkspace workspace;
    workspace.SetRegistryBase(L"Settings");
    auto* frame = new CRXKMMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(100, 130, 700, 530)));
    // Maximised before closing, so that the window's current rectangle differs from the normal one
    // that has to be stored.
    frame->ShowWindow(SW_MAXIMIZE);
    harness.Pump();
    frame->SendMessage(WM_CLOSE);
    harness.Pump();
    CRect rect;
    int flags = 0;
    int show = 0;
    ASSERT_TRUE(workspace.LoadWindowPlacement(rect, flags, show));
    EXPECT_EQ(rect, CRect(100, 130, 700, 530));
    // The maximised state is kept next to the normal rectangle, so a later start can maximise and
    // still restore to the old size.
    EXPECT_EQ(show, SW_SHOWMAXIMIZED);
}

using MdiFrameTest = DockingFixture;

class CheckState : public CCmdUI {
public:
    // −1 means that SetCheck was not called, which differs from both unchecked and checked.
    int checked = -1;
    void SetCheck(int nCheck) override { checked = nCheck; }
};

// One command both toggles the bar and reports its state: the update call sets the check mark, the
// WM_COMMAND hides the bar.
TEST_F(MdiFrameTest, StatusBarCommandShowsHidesAndChecks) {
    CRXKMStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    CheckState state;
    state.m_nID = ID_VIEW_STATUS_BAR;
    EXPECT_TRUE(m_frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &state, nullptr));
    EXPECT_EQ(state.checked, 1);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(status.IsWindowVisible());
    // Reads the docking layout's own idea of the client area, which must have been recalculated by
    // the command itself, since the test asks for no layout.
    const int bottom = m_frame->GetDockManager()->GetClientAreaRect().bottom;
    CRect client;
    m_frame->GetClientRect(client);
    EXPECT_EQ(bottom, client.bottom) << "the client takes the status bar's place";
    EXPECT_TRUE(m_frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &state, nullptr));
    // The object still held 1 from the first update, so 0 shows that the second update really set
    // it.
    EXPECT_EQ(state.checked, 0);
}

TEST_F(MdiFrameTest, DocumentWindowsKeepTheirBarsAndMinimisedPlaces) {
    auto* child = new CRXKMMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), m_frame));
    EXPECT_EQ(child->GetMainFrame(), m_frame);
    FixedBar bar({100, 24});
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), child, 400,
                           RXKM_CBRS_FLOAT));
    child->DockControlBar(&bar);
    EXPECT_FALSE(bar.CanFloat()) << "a bar in a document window never floats";

    child->ShowWindow(SW_MINIMIZE);
    m_harness.Pump();
    CRect icon = OnScreen(child);
    CRect mdi;
    ::GetWindowRect(m_frame->m_hWndMDIClient, &mdi);
    // Measured from the bottom of the MDI client before the frame shrinks by 100 pixels; the same
    // distance is expected afterwards.
    const int fromBottom = mdi.bottom - icon.bottom;
    const CRect frame = OnScreen(m_frame);
    m_frame->SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() - 100,
                          SWP_NOMOVE | SWP_NOZORDER);
    m_harness.Pump();
    ::GetWindowRect(m_frame->m_hWndMDIClient, &mdi);
    icon = OnScreen(child);
    EXPECT_EQ(mdi.bottom - icon.bottom, fromBottom) << "minimised windows follow the bottom";
}

// A document window closed while the frame stays open redraws the frame once: drawing is held
// while the window goes and switched on again, never left off.
TEST(MdiClientTest, ClosingADocumentWindowHoldsTheFramesDrawingOnlyWhileItGoes) {
    class RedrawLog : public CRXKMMDIFrameWnd {
    public:
        std::vector<WPARAM> log;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_SETREDRAW) {
                log.push_back(wParam);
            }
            // Passed on after logging, so the drawing is really held and the log describes genuine
            // behaviour.
            return CRXKMMDIFrameWnd::WindowProc(message, wParam, lParam);
        }
    };
    platform::testing::Harness harness;
    auto* frame = new RedrawLog;
    ASSERT_TRUE(
        frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    // Two documents, so that the frame still has one when the first closes. That one must then be
    // the active window.
    auto* first = new CRXKMMDIChildWnd;
    auto* second = new CRXKMMDIChildWnd;
    for (CRXKMMDIChildWnd* child : {first, second}) {
        ASSERT_TRUE(child->Create(nullptr, L"Doc",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 300, 200), frame));
    }
    harness.Pump();
    // Drops what creating the windows logged, so the comparison below sees the closing alone.
    frame->log.clear();
    first->MDIDestroy();
    harness.Pump();
    // Compares the whole log: one switch off followed by one switch on, with no second pair and no
    // other order.
    EXPECT_EQ(frame->log, (std::vector<WPARAM>{FALSE, TRUE}));
    EXPECT_EQ(frame->MDIGetActive(), second);
    frame->DestroyWindow();
}

// The last document window, closed while maximised, takes its name off the frame's caption as
// the caption is drawn, not only off the frame's text: the caption changes while the frame's
// drawing is held.
TEST(MdiClientTest, ClosingTheLastMaximisedDocumentLeavesTheProgramsNameInTheCaption) {
    platform::testing::Harness harness;
    auto* frame = new CRXKMMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(0, 0, 600, 400)));
    auto* child = new CRXKMMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), frame));
    // Maximising is what brings the document into the caption, as Program - [Plan].
    child->MDIMaximize();
    harness.Pump();
    ASSERT_EQ(harness.Text(frame->GetSafeHwnd()), L"Program - [Plan]");
    // Covers the caption inside a frame of 600 at the origin: four pixels off either side give 4
    // to 596.
    const CRect caption(4, 4, 596, 4 + ::GetSystemMetrics(SM_CYCAPTION) - 1);
    // Reads the screen itself, because the frame's text can already be right while the caption
    // still shows the old name.
    auto shown = [&] {
        std::vector<COLORREF> pixels;
        for (int y = caption.top; y < caption.bottom; ++y) {
            for (int x = caption.left; x < caption.right; ++x)
                pixels.push_back(harness.ScreenPixel(POINT{x, y}));
        }
        return pixels;
    };
    const std::vector<COLORREF> naming = shown();

    child->MDIDestroy();
    harness.Pump();
    EXPECT_EQ(harness.Text(frame->GetSafeHwnd()), L"Program");
    const std::vector<COLORREF> drawn = shown();
    EXPECT_NE(drawn, naming);
    // Forces the caption to be drawn anew from the current text. Had the closing left a stale
    // caption on the screen, this drawing would differ from the pixels taken before it.
    frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    harness.Pump();
    EXPECT_TRUE(drawn == shown()) << "the caption as drawn is the caption of the text";
    frame->DestroyWindow();
}

// A bar hands what it does not handle itself to its owner; the toolbar stream keeps its side
// and whether it was shown, and a loaded bar takes them as its restored state.
TEST_F(MdiFrameTest, BarsPassCommandsToTheirOwnerAndStreamSideAndVisibility) {
    CRXKMStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    FixedBar* bar = AddBar({120, 26}, 101, RXKM_IDW_DOCKBAR_LEFT);
    // The bar has no handler for this command, so the status bar can disappear just because the
    // command went on to the frame.
    bar->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(status.IsWindowVisible()) << "the frame carried out the bar's command";

    CMemFile file;
    {
        // The inner scope ends the archive before the file is rewound, because a CArchive writes
        // its buffered data out when it is closed.
        CArchive store(&file, CArchive::store);
        bar->Serialize(store);
    }
    file.SeekToBegin();
    FixedBar loaded({120, 26});
    ASSERT_TRUE(loaded.Create(nullptr, WS_CHILD, CRect(), m_frame, 102, RXKM_CBRS_FLOAT));
    // Takes the side off the new bar, which was also created hidden. The left side and the
    // visibility of 1 found below can therefore come from the stream alone.
    loaded.SetBarStyle(loaded.GetBarStyle() & ~CBRS_ALIGN_ANY);
    CArchive load(&file, CArchive::load);
    loaded.Serialize(load);
    EXPECT_EQ(loaded.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(loaded.GetRestoredVisibility(), 1);
}

// A key in a bar of a document window is offered to the document frame and then to the main
// frame before the bar's own dialog-style navigation.
TEST(BarKeysTest, FramesAroundTheBarTranslateItsKeysFirst) {
    class KeyFrame : public CRXKMMDIFrameWnd {
    public:
        int offered = 0;
        BOOL PreTranslateMessage(MSG* pMsg) override {
            ++offered;
            // Claims F5 and nothing else, so a TRUE from the bar can be traced to this frame.
            return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5;
        }
    };
    platform::testing::Harness harness;
    auto* frame = new KeyFrame;
    ASSERT_TRUE(
        frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    auto* child = new CRXKMMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), frame));
    FixedBar bar({100, 24});
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), child, 400,
                           RXKM_CBRS_FLOAT));
    child->DockControlBar(&bar);
    // Built by hand and given straight to the bar, so no message loop offers the key to the frame
    // beforehand.
    MSG msg{};
    msg.hwnd = bar.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    // At least one, since the key may reach the main frame by more than one way, through the
    // document window and directly.
    EXPECT_GE(frame->offered, 1);
    // The bar is a local object while the frame deletes itself, so the bar's window is destroyed
    // first, while its parents still exist.
    bar.DestroyWindow();
    frame->DestroyWindow();
}

} // namespace
