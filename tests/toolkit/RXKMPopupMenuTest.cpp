// The popup menu window: opened from a toolbar's menu button, painted with its shadow over the
// screen, driven by keys and the mouse through the frame, closed alone or as a chain.

#include "Canvas.h"
#include "ToolBarFixture.h"

#include "platform/base/Registry.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "toolkit/bars/CmdUsageCount.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMPopupMenuPlacement.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The thousands digit tells the level: 1 for the first menu, 2 and 3 for the sub-menus. A recorded
// command thus shows how deep it was chosen.
constexpr UINT kOpen = 1001;
constexpr UINT kSave = 1002;
constexpr UINT kInner = 2001;
constexpr UINT kLeaf = 3001;

// A toolbar whose neighbour-menu moves are recorded.
class NeighbourToolBar : public ProbeToolBar {
public:
    std::vector<int> moves; // −1 previous, 1 next
    // Reports success without opening anything, so the menus of the chain stay open and can still
    // be counted after the move.
    BOOL SelectPrevMenu() override {
        moves.push_back(-1);
        return TRUE;
    }
    BOOL SelectNextMenu() override {
        moves.push_back(1);
        return TRUE;
    }
};

// Docks a toolbar whose first button opens a three-level menu. Tests open it through Open and
// OpenSub, feed keys and the mouse through PumpRouted, and then look at the chain, the commands
// the frame recorded and the moves the bar recorded.
class PopupMenuTest : public ToolBarFixture {
protected:
    void SetUp() override {
        ToolBarFixture::SetUp();
        CRXKMMenuSound::m_bEnableSounds = FALSE;
        // With type 0 the menu is complete as soon as it opens. The animation test sets the other
        // types for itself.
        CRXKMToolBar::m_AnimationType = 0;
        m_bar.Create(m_frame, kStyle, 0xEA31);
        m_bar.LoadToolBar(128);
        // Docking has to be enabled on the bar before the frame is asked to dock it.
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        m_frame->DockControlBar(&m_bar);
        HMENU menu = Menu();
        // With -1 for a command the button has nothing to send and exists to open its menu. The
        // menu handle is destroyed right afterwards, so the button must not depend on it.
        m_button = new CRXKMToolbarMenuButton(static_cast<UINT>(-1), menu, -1, L"&File");
        ::DestroyMenu(menu);
        m_bar.InsertButton(m_button, 0);
        m_bar.AdjustLayout();
        // The new button changes the bar's size, so the bar is laid out first and the frame around
        // it second. The screen positions used by the tests are valid from here on.
        m_frame->RecalcLayout();
        m_bar.Invalidate();
        m_harness.Pump();
    }
    void TearDown() override {
        // The active menu is the innermost one. Climbing to the first menu and destroying that
        // closes whatever chain a test left open, before the bar it hangs on goes.
        if (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu()) {
            while (menu->GetParentPopupMenu() != nullptr) {
                menu = menu->GetParentPopupMenu();
            }
            menu->DestroyWindow();
        }
        m_bar.DestroyWindow();
        CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
        CRXKMToolBar::m_lstBasicCommands.RemoveAll();
        CRXKMToolBar::m_UsageCount.Reset();
        CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
        CRXKMMenuSound::m_bEnableSounds = TRUE;
        ToolBarFixture::TearDown();
    }

    // Open, Save (disabled, checked), a separator, More ▸ (Inner, Deep ▸ (Leaf)).
    static HMENU Menu() {
        // Built from the inside out, as each outer menu needs the handle of the one it contains.
        // The outer menu then owns the inner ones, and destroying it frees all three.
        HMENU deep = ::CreatePopupMenu();
        ::AppendMenuW(deep, MF_STRING, kLeaf, L"&Leaf");
        HMENU more = ::CreatePopupMenu();
        ::AppendMenuW(more, MF_STRING, kInner, L"&Inner");
        ::AppendMenuW(more, MF_POPUP, reinterpret_cast<UINT_PTR>(deep), L"&Deep");
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, kOpen, L"&Open\tCtrl+O");
        ::AppendMenuW(menu, MF_STRING | MF_GRAYED | MF_CHECKED, kSave, L"&Save");
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"&More");
        return menu;
    }

    // Delivers what is pending the way the program's message loop does: through the
    // pre-translation of the windows from the target up to the frame.
    void PumpRouted() {
        // Ends early when a round brings nothing. The limit of 100 rounds keeps messages that go
        // on causing new ones from hanging the test.
        for (int round = 0; round < 100; ++round) {
            MSG msg{};
            bool any = false;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                any = true;
                // A message claimed during pre-translation is not dispatched. That is how the
                // frame can hand a key to the open menu although another window has the focus.
                if (!CWnd::WalkPreTranslateTree(m_frame->GetSafeHwnd(), &msg)) {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageW(&msg);
                }
            }
            // The harness pumps when the queue was empty, and a result of 0 means that it had
            // nothing left either.
            if (!any && m_harness.Pump() == 0) {
                return;
            }
        }
    }
    // Presses the key and delivers it, so its effect can be checked right after the call.
    void Key(UINT vk, UINT modifiers = platform::testing::kNone) {
        m_harness.Key(vk, modifiers);
        PumpRouted();
    }
    // The index is looked up at each call, so the result stays right when a test inserts further
    // buttons.
    CPoint ButtonCentre() const { return ScreenCentre(&m_bar, m_bar.FindButtonIndex(m_button)); }
    static CPoint ScreenCentre(const CRXKMToolBar* bar, int index) {
        CPoint point = Centre(bar, index);
        // Centre answers in the bar's client coordinates, while the harness moves the mouse in
        // screen coordinates.
        bar->ClientToScreen(&point);
        return point;
    }
    static CPoint ItemCentre(CRXKMPopupMenu* menu, int index) {
        return ScreenCentre(menu->GetMenuBar(), index);
    }
    CRXKMPopupMenu* Open() {
        // A non-fatal check, since fatal gtest assertions cannot be used in a function that
        // returns a value. The callers test the pointer they get back.
        EXPECT_TRUE(m_button->OpenPopupMenu());
        m_harness.Pump();
        return m_button->GetPopupMenu();
    }
    // The sub-menu of the item, opened with Right after highlighting it.
    CRXKMPopupMenu* OpenSub(CRXKMPopupMenu* menu, int index) {
        // Keys go to the innermost menu, so the menu passed in has to be that one. The index must
        // be one that Down can reach: with a separator's index this loop would not end.
        while (menu->GetMenuBar()->GetHotButtonIndex() != index) {
            Key(VK_DOWN);
        }
        Key(VK_RIGHT);
        // Null when the item is a plain one, and null as well when the sub-menu did not open.
        auto* item = dynamic_cast<CRXKMToolbarMenuButton*>(menu->GetMenuBar()->GetButton(index));
        return item != nullptr ? item->GetPopupMenu() : nullptr;
    }
    static int OpenMenus() {
        int count = 0;
        // Walks from the innermost menu to its parents: 0 with nothing open, 3 with More and Deep
        // open.
        for (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu(); menu != nullptr;
             menu = menu->GetParentPopupMenu()) {
            ++count;
        }
        return count;
    }

    NeighbourToolBar m_bar;
    CRXKMToolbarMenuButton* m_button = nullptr;
};

using MenuButtonOpenTest = PopupMenuTest;
using PopupMenuChainKeysTest = PopupMenuTest;
using FrameRoutingTest = PopupMenuTest;
using PopupMenuLookTest = PopupMenuTest;
using MenuItemLookTest = PopupMenuTest;
using SubMenuDelayTest = PopupMenuTest;

TEST_F(MenuButtonOpenTest, OpensBelowTheButtonWithoutActivationAndEscClosesIt) {
    // Noted before the menu opens, so that the later comparison covers any change the opening
    // could make.
    const HWND focus = ::GetFocus();
    const HWND active = ::GetActiveWindow();
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), menu);
    EXPECT_TRUE(menu->IsWindowVisible());
    EXPECT_TRUE(menu->IsShown());
    CRect button = m_button->GetRect();
    // The button's rectangle is relative to the bar; the menu's body is in screen coordinates.
    m_bar.ClientToScreen(&button);
    const CRect body = menu->GetBodyRect();
    // The menu starts on the button's last row, overlapping it by one pixel.
    EXPECT_EQ(body.TopLeft(), CPoint(button.left, button.bottom - 1));
    EXPECT_EQ(menu->GetDropDirection(), CRXKMPopupMenu::DROP_DIRECTION_BOTTOM);
    // Open, Save, a separator, More: the items of the menu, in order.
    ASSERT_EQ(menu->GetMenuItemCount(), 4);
    EXPECT_EQ(menu->GetMenuItem(0)->m_nID, kOpen);
    EXPECT_EQ(menu->GetMenuItem(3)->m_nID, static_cast<UINT>(-1));
    // Never the activation or the focus.
    EXPECT_EQ(::GetActiveWindow(), active);
    EXPECT_EQ(::GetFocus(), focus);
    // With this answer a click does not activate the window, yet the click itself is still
    // delivered, so items can be chosen.
    EXPECT_EQ(menu->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_frame->GetSafeHwnd()),
                                MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
    // The frame of the body: the double bevel's outer light and dark edges.
    const RXKMGlobalData& global = RXKMGetGlobalData();
    // Five pixels below the top the probe is clear of the corner, where the edges of the bevel
    // meet.
    EXPECT_EQ(m_harness.ScreenPixel(CPoint(body.left, body.top + 5)), global.clrLight);
    EXPECT_EQ(m_harness.ScreenPixel(CPoint(body.right - 1, body.top + 5)), global.clrDarkShadow);

    Key(VK_ESCAPE);
    // Both ways to reach the menu must be cleared: the button's own pointer and the pointer to the
    // active menu.
    EXPECT_EQ(m_button->GetPopupMenu(), nullptr);
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{});
}

// Given a command as well as a menu, the button has two zones: the face sends the command and the
// arrow opens the menu.
TEST_F(MenuButtonOpenTest, AButtonWithACommandSendsItLeftOfTheArrowAndOpensOnIt) {
    HMENU menu = Menu();
    auto* split = new CRXKMToolbarMenuButton(kOpen, menu, -1, L"Open");
    ::DestroyMenu(menu);
    const int index = m_bar.InsertButton(split, 1);
    // The rectangle read below exists once the new button has been laid out.
    m_bar.AdjustLayout();
    m_frame->RecalcLayout();
    m_harness.Pump();
    // Without an arrow there would be one zone, and the two clicks could not give different
    // results.
    ASSERT_TRUE(split->HasArrow());
    CRect rect = split->GetRect();
    m_bar.ClientToScreen(&rect);
    // Four pixels in from either end, well inside the zone each click is meant for.
    const CPoint face(rect.left + 4, rect.CenterPoint().y);
    const CPoint arrow(rect.right - 4, rect.CenterPoint().y);

    m_harness.Click(face);
    PumpRouted();
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{kOpen});
    EXPECT_EQ(split->GetPopupMenu(), nullptr);

    m_frame->commands.clear();
    m_harness.Click(arrow);
    PumpRouted();
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{});
    ASSERT_NE(split->GetPopupMenu(), nullptr);
    EXPECT_TRUE(split->WasArrowClicked());

    // A second click on the button closes its menu, and the bar sees none of it.
    m_harness.Click(arrow);
    PumpRouted();
    EXPECT_EQ(split->GetPopupMenu(), nullptr);
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{});
    // The button still has its old index, so the closing click did not move or remove it.
    EXPECT_EQ(m_bar.FindButtonIndex(split), index);
}

// Both failures are checked by the result and by the menu pointer, since a menu left half open
// would still be found through the pointer.
TEST_F(MenuButtonOpenTest, AMenuOfNothingOrOfADeadHandleDoesNotOpen) {
    // A free menu of a destroyed handle: no window, no crash, nothing made current.
    HMENU dead = ::CreatePopupMenu();
    ::DestroyMenu(dead);
    auto* free = new CRXKMPopupMenu;
    EXPECT_FALSE(free->Create(m_frame, 100, 100, dead));
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);

    // A menu button with a command of its own and no items has no menu to open.
    auto* plain = new CRXKMToolbarMenuButton(kOpen, -1, L"Open");
    m_bar.InsertButton(plain, 1);
    EXPECT_FALSE(plain->OpenPopupMenu());
    EXPECT_EQ(plain->GetPopupMenu(), nullptr);
}

TEST_F(MenuButtonOpenTest, FourThousandItemsScrollInsideTheWorkArea) {
    HMENU menu = ::CreatePopupMenu();
    // The temporary string behind c_str() lives until the end of the statement, long enough for
    // AppendMenuW to copy the text.
    for (UINT i = 0; i < 4000; ++i) {
        ::AppendMenuW(menu, MF_STRING, 5000 + i, (L"Item " + std::to_wstring(i)).c_str());
    }
    auto* big = new CRXKMPopupMenu;
    ASSERT_TRUE(big->Create(m_frame, 100, 100, menu));
    m_harness.Pump();
    EXPECT_TRUE(big->IsScrollable());
    // The limits come from the monitor under the point where the menu was asked to open, the same
    // point passed to Create.
    const CRect work = RXKMWorkAreaAt(CPoint(100, 100));
    CRect window;
    big->GetWindowRect(window);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.bottom, work.bottom);
    // End scrolls the last item into view.
    Key(VK_END);
    CRXKMPopupMenuBar* bar = big->GetMenuBar();
    EXPECT_EQ(bar->GetHotButtonIndex(), 3999);
    CRect client;
    bar->GetClientRect(client);
    // Button rectangles move with the scrolling, so the last one must end inside the client area
    // once it is in view.
    EXPECT_LE(bar->GetButton(3999)->GetRect().bottom, client.bottom);
    EXPECT_GT(bar->GetOffset(), 3900);
    Key(VK_ESCAPE);
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);
}

// Each case opens File, More and Deep anew, presses its keys in Deep and counts the menus left.
// Esc and Left take off one level, a command takes off all three, and Right on an item without a
// sub-menu is passed up to the toolbar.
TEST_F(PopupMenuChainKeysTest, KeysCloseOnlyTheSubMenuOrTheWholeChain) {
    struct Case {
        const char* name;
        std::vector<UINT> keys; // pressed inside the deepest menu (More ▸ Deep ▸)
        int menusLeft;
        std::vector<UINT> commands;
        std::vector<int> neighbourMoves;
    };
    // Right leaves three menus because the recording bar opens no neighbour. A single Left goes
    // from three menus to two, a second one to one.
    const Case cases[] = {
        {"Esc closes only the sub-menu", {VK_ESCAPE}, 2, {}, {}},
        {"Left closes only the sub-menu", {VK_LEFT}, 2, {}, {}},
        {"Left twice goes back to the first menu", {VK_LEFT, VK_LEFT}, 1, {}, {}},
        {"Right on a plain item goes up to the bar's next menu", {VK_RIGHT}, 3, {}, {1}},
        {"a command chosen deep closes the whole chain", {VK_RETURN}, 0, {kLeaf}, {}},
        {"Up on the first item wraps (one item: stays)", {VK_UP, VK_RETURN}, 0, {kLeaf}, {}},
    };
    for (const Case& c : cases) {
        m_frame->commands.clear();
        m_bar.moves.clear();
        CRXKMPopupMenu* first = Open();
        ASSERT_NE(first, nullptr) << c.name;
        // Index 3 is More, as the separator at 2 counts; index 1 in the next menu is Deep.
        CRXKMPopupMenu* more = OpenSub(first, 3);
        ASSERT_NE(more, nullptr) << c.name;
        // A sub-menu opened by key starts with its first item highlighted. The keys of the cases
        // rely on that: Enter in Deep runs Leaf at once.
        EXPECT_EQ(more->GetMenuBar()->GetHotButtonIndex(), 0) << c.name;
        CRXKMPopupMenu* deep = OpenSub(more, 1);
        ASSERT_NE(deep, nullptr) << c.name;
        EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), deep) << c.name;
        EXPECT_EQ(OpenMenus(), 3) << c.name;
        for (const UINT key : c.keys) {
            Key(key);
        }
        EXPECT_EQ(OpenMenus(), c.menusLeft) << c.name;
        EXPECT_EQ(m_frame->commands, c.commands) << c.name;
        EXPECT_EQ(m_bar.moves, c.neighbourMoves) << c.name;
        if (c.menusLeft == 0) {
            EXPECT_EQ(m_button->GetPopupMenu(), nullptr) << c.name;
        }
        // Esc closes one level at a time, so it is repeated until the chain is gone and the next
        // case starts from the closed button.
        while (CRXKMPopupMenu::GetActiveMenu() != nullptr) {
            Key(VK_ESCAPE);
        }
    }
}

TEST_F(PopupMenuChainKeysTest, UpWrapsAndCtrlDownShowsTheRarelyUsedItems) {
    CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
    CRXKMToolBar::AddBasicCommand(kOpen);
    // This fixture's TearDown leaves m_nStartCount alone, so the test keeps the value and puts it
    // back at the end.
    const UINT startCount = CCmdUsageCount::m_nStartCount;
    CCmdUsageCount::m_nStartCount = 1;
    for (int i = 0; i < 3; ++i) {
        // Three uses pass the threshold of 1. The command is not in the menu, so Save remains
        // unused.
        CRXKMToolBar::m_UsageCount.AddCommandUsage(9999);
    }
    // Opened after the settings are in place, as they decide what the menu leaves out.
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    CRXKMPopupMenuBar* bar = menu->GetMenuBar();
    // Save is rarely used and hidden; More (a sub-menu) stays.
    EXPECT_FALSE(bar->AreAllCommandsShown());
    // Open, the separator and More are left, so Up from no highlight has to land on index 2.
    const int shortened = bar->GetButtonCount();
    Key(VK_UP);
    EXPECT_EQ(bar->GetHotButtonIndex(), shortened - 1);
    Key(VK_DOWN, platform::testing::kCtrl);
    // Fetched from the button again: showing the whole menu may have replaced the window, so the
    // earlier menu and bar pointers are not used after the key.
    menu = m_button->GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->GetMenuBar()->AreAllCommandsShown());
    EXPECT_EQ(menu->GetMenuItemCount(), 4);
    Key(VK_ESCAPE);
    // The top-level menu closing ends the show-all.
    EXPECT_FALSE(CRXKMPopupMenuBar::m_bShowAllCommands);
    CCmdUsageCount::m_nStartCount = startCount;
}

// Time moves by the harness clock alone, so the steps can stop just short of a delay and then pass
// it: 500 ms to open, 499 ms to close.
TEST_F(SubMenuDelayTest, ASubMenuOpensAfterTheDelayAndClosesUnlessTheMouseComesBack) {
    ASSERT_EQ(CRXKMPopupMenuBar::ReadMenuShowDelay(), 500u); // absent in a fresh store
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    CRXKMPopupMenuBar* bar = menu->GetMenuBar();
    const auto moveTo = [this](CPoint point) {
        m_harness.MoveTo(point);
        PumpRouted();
    };
    auto* more = dynamic_cast<CRXKMToolbarMenuButton*>(bar->GetButton(3));
    ASSERT_NE(more, nullptr);
    moveTo(ItemCentre(menu, 0)); // the first move after opening is ignored
    // Arrives one pixel off and then moves on to the centre, so that the bar sees real movement
    // over the item.
    moveTo(ItemCentre(menu, 3) + CPoint(0, 1));
    moveTo(ItemCentre(menu, 3));
    m_harness.Advance(490);
    EXPECT_EQ(more->GetPopupMenu(), nullptr);
    // 490 + 20 = 510 ms, past the 500.
    m_harness.Advance(20);
    CRXKMPopupMenu* sub = more->GetPopupMenu();
    ASSERT_NE(sub, nullptr);

    // Away to Open: the sub-menu waits one millisecond less than the delay.
    moveTo(ItemCentre(menu, 0));
    // Names the item whose sub-menu is waiting to close, while the highlight may already be
    // elsewhere.
    EXPECT_EQ(bar->GetDelayedCloseButton(), more);
    m_harness.Advance(480);
    EXPECT_EQ(more->GetPopupMenu(), sub);
    // Back into the sub-menu in time: it stays, its item highlighted again.
    moveTo(ItemCentre(sub, 0));
    moveTo(ItemCentre(sub, 0) + CPoint(0, 1));
    EXPECT_EQ(bar->GetDelayedCloseButton(), nullptr);
    // The highlight returns to More, so the parent again shows which item the open sub-menu
    // belongs to.
    EXPECT_EQ(bar->GetHotButtonIndex(), 3);
    // 600 ms is longer than the whole close delay: coming back must cancel the closing, not put it
    // off.
    m_harness.Advance(600);
    EXPECT_EQ(more->GetPopupMenu(), sub);

    // Away again and not back: closed after the delay.
    moveTo(ItemCentre(menu, 0));
    moveTo(ItemCentre(menu, 0) + CPoint(0, 1));
    // 498 is one short of the close delay of 499; the 12 ms that follow bring the total to 510.
    m_harness.Advance(498);
    EXPECT_EQ(more->GetPopupMenu(), sub);
    m_harness.Advance(12);
    EXPECT_EQ(more->GetPopupMenu(), nullptr);
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), menu);
}

// A click on the shadow or on the opening button is used up by closing the menu. One elsewhere
// closes it too but is reported as not swallowed, so it can go on to what lies under it.
TEST_F(FrameRoutingTest, ClicksOnTheShadowTheButtonOrElsewhereCloseTheMenu) {
    CRXKMFrameImpl& impl = m_frame->GetFrameImpl();
    struct Case {
        const char* name;
        // Index into the points array, which is filled after the menu has opened because its first
        // two points depend on the body.
        int where; // 0 right shadow, 1 bottom shadow, 2 the opening button, 3 elsewhere
        BOOL swallowed;
    };
    const Case cases[] = {
        {"right shadow", 0, TRUE},
        {"bottom shadow", 1, TRUE},
        {"opening button", 2, TRUE},
        {"elsewhere in the frame", 3, FALSE},
    };
    for (const Case& c : cases) {
        CRXKMPopupMenu* menu = Open();
        ASSERT_NE(menu, nullptr) << c.name;
        // Without a shadow the first two points would lie outside the menu and test the same thing
        // as the last.
        ASSERT_GT(menu->GetShadowDepth(), 0) << c.name;
        const CRect body = menu->GetBodyRect();
        const int depth = menu->GetShadowDepth();
        // Half the depth beyond the body's edge is the middle of the shadow strip.
        const CPoint points[] = {CPoint(body.right + depth / 2, body.CenterPoint().y),
                                 CPoint(body.CenterPoint().x, body.bottom + depth / 2),
                                 ButtonCentre(), CPoint(700, 500)};
        const CPoint point = points[c.where];
        // The frame's routine is called directly to see its answer; the pump below lets the
        // closing finish before the pointers are checked.
        EXPECT_EQ(impl.ProcessMouseClick(WM_LBUTTONDOWN, point, m_frame->GetSafeHwnd()),
                  c.swallowed)
            << c.name;
        m_harness.Pump();
        EXPECT_EQ(m_button->GetPopupMenu(), nullptr) << c.name;
        EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr) << c.name;
    }
}

// While a menu is open, a move over other windows is held back so that they do not react to it.
// The menu itself and the bar it was opened from still get theirs.
TEST_F(FrameRoutingTest, MovesOutsideAreSwallowedExceptOverTheChainsBarsAndKeysGoToTheMenu) {
    CRXKMFrameImpl& impl = m_frame->GetFrameImpl();
    EXPECT_FALSE(impl.ProcessMouseMove(CPoint(700, 500))); // no menu open
    EXPECT_FALSE(impl.ProcessKeyDown(VK_DOWN));
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(impl.ProcessMouseMove(CPoint(700, 500)));
    EXPECT_FALSE(impl.ProcessMouseMove(ButtonCentre()));
    EXPECT_FALSE(impl.ProcessMouseMove(menu->GetBodyRect().CenterPoint()));
    // Starts as FALSE so that the TRUE seen below can come from the call alone.
    BOOL processAccel = FALSE;
    EXPECT_TRUE(impl.ProcessKeyDown(VK_DOWN, &processAccel));
    EXPECT_TRUE(processAccel);
    EXPECT_EQ(menu->GetMenuBar()->GetHotButtonIndex(), 0);
    // A real key press reaches the menu through the frame even while a toolbar has the focus.
    m_bar.SetFocus();
    Key(VK_DOWN);
    // Index 1 is Save, which is greyed: disabled items are visited by the arrow keys here too.
    EXPECT_EQ(menu->GetMenuBar()->GetHotButtonIndex(), 1);
    Key(VK_ESCAPE);
    EXPECT_EQ(m_button->GetPopupMenu(), nullptr);
}

TEST_F(FrameRoutingTest, TheReleaseOfThePressThatOpenedTheMenuChoosesNothing) {
    // A menu opened by a press shows under the cursor: the release there is not a choice.
    const CPoint button = ButtonCentre();
    m_harness.MoveTo(button);
    // The button stays down while the menu opens and the mouse moves into it, as when a user holds
    // the press too long.
    m_harness.Press();
    PumpRouted();
    CRXKMPopupMenu* menu = m_button->GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    const CPoint open = ItemCentre(menu, 0);
    m_harness.MoveTo(open);
    // A second move, one pixel on, because a menu ignores the first move after it opens.
    m_harness.MoveTo(open + CPoint(1, 0));
    PumpRouted();
    menu->GetMenuBar()->RepositionButtons(); // a layout with the cursor over an item
    m_harness.Release();
    PumpRouted();
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{});
    // The menu must still be open as well: a release that closed it without a command would pass
    // the check above.
    ASSERT_EQ(m_button->GetPopupMenu(), menu);
    // A press and release of its own chooses the item.
    m_harness.Click(open);
    PumpRouted();
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{kOpen});
    EXPECT_EQ(m_button->GetPopupMenu(), nullptr);
}

// Hides the menu, copies what lies under its shadow, darkens the copy, shows the menu again and
// compares pixel by pixel. The expected picture thus follows whatever the screen holds there.
TEST_F(PopupMenuLookTest, ShadowScalesTheScreenUnderIt) {
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    const CRect body = menu->GetBodyRect();
    const int depth = menu->GetShadowDepth();
    ASSERT_GT(depth, 3);
    // What the screen shows where the shadow falls, on a canvas the size of the window, and
    // the same darkened by the draw manager: every pixel of both strips, the fading ends and
    // the corner included, must show that.
    menu->ShowWindow(SW_HIDE);
    // Lets the windows underneath repaint the uncovered area before it is copied.
    m_harness.Pump();
    // This strip reaches down past the body and takes in the corner; the bottom strip stops at the
    // body's right edge, so no pixel is counted twice.
    const CRect right(body.right, body.top, body.right + depth, body.bottom + depth);
    const CRect bottom(body.left, body.bottom, body.right, body.bottom + depth);
    ToolkitCanvas expected(body.Width() + depth, body.Height() + depth, RGB(0, 0, 0));
    for (const CRect& strip : {right, bottom}) {
        for (int y = strip.top; y < strip.bottom; ++y) {
            for (int x = strip.left; x < strip.right; ++x) {
                // Taking off the body's corner moves screen coordinates into the canvas, where the
                // body starts at (0, 0).
                expected.Set(x - body.left, y - body.top, m_harness.ScreenPixel(CPoint(x, y)));
            }
        }
    }
    const int middle = body.CenterPoint().y;
    // Read before the shadow is drawn, which darkens the canvas in place. The check of the darkest
    // column needs the colour from before.
    const COLORREF underMiddle = expected.Pixel(body.Width(), middle - body.top);
    CRXKMDrawManager(expected.cdc)
        .DrawShadow(CRect(CPoint(0, 0), body.Size()), depth, 100, 65, nullptr, nullptr);
    menu->ShowWindow(SW_SHOWNOACTIVATE);
    m_harness.Pump();
    int differing = 0;
    for (const CRect& strip : {right, bottom}) {
        for (int y = strip.top; y < strip.bottom; ++y) {
            for (int x = strip.left; x < strip.right; ++x) {
                // A comparison adds 0 or 1, so the sum is the number of wrong pixels and a failure
                // gives one message instead of thousands.
                differing += m_harness.ScreenPixel(CPoint(x, y)) !=
                             expected.Pixel(x - body.left, y - body.top);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    // Darkest at the body: 65 %.
    EXPECT_EQ(m_harness.ScreenPixel(CPoint(body.right, middle)),
              CRXKMDrawManager::ScaleColorPercent(underMiddle, 65));
    Key(VK_ESCAPE);

    // A menu that would stick out of the frame casts none.
    HMENU free = Menu();
    auto* outside = new CRXKMPopupMenu;
    ASSERT_TRUE(outside->Create(m_frame, 780, 300, free));
    m_harness.Pump();
    EXPECT_EQ(outside->GetShadowDepth(), 0);
    CRect window;
    outside->GetWindowRect(window);
    // With no shadow to make room for, the window is exactly its body.
    EXPECT_EQ(window, outside->GetBodyRect());
    outside->DestroyWindow();
}

// Counts pixels of a given colour in parts of an item, each positive check paired with an item
// that must show none. This tells the drawing apart without fixing the shape of the glyphs.
TEST_F(MenuItemLookTest, CheckDisabledTextAndSubMenuArrowAreDrawn) {
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    CRXKMPopupMenuBar* bar = menu->GetMenuBar();
    const HWND hwnd = bar->GetSafeHwnd();
    const RXKMGlobalData& global = RXKMGetGlobalData();
    const int margin = 2;
    const CSize image = CRXKMToolBar::GetMenuImageSize();
    // Starts after the left margin and is one image plus one margin wide, so it ends at left + 4 +
    // image.cx.
    const auto imageColumn = [&](int index) {
        const CRect rect = bar->GetButton(index)->GetRect();
        return CRect(rect.left + margin, rect.top, rect.left + 2 * margin + image.cx, rect.bottom);
    };
    const auto textPart = [&](int index) {
        CRect rect = bar->GetButton(index)->GetRect();
        rect.left = imageColumn(index).right;
        // Stops 16 pixels before the end, so the last 12, where the sub-menu arrow is looked for,
        // stay out of the text part.
        rect.right -= 16;
        return rect;
    };
    const auto arrowPart = [&](int index) {
        CRect rect = bar->GetButton(index)->GetRect();
        rect.left = rect.right - 12;
        return rect;
    };
    const COLORREF black = RGB(0, 0, 0);
    // Item states come from the command handlers, as the frame's update gives them.
    bar->SetButtonStyle(0, TBBS_CHECKED);
    // The style replaces the item's state: Save came from the menu greyed and checked and is now
    // disabled alone, which is why its image column must hold no black.
    bar->SetButtonStyle(1, TBBS_DISABLED);
    // Paints at once, so the pixels counted below show the new states.
    bar->UpdateWindow();
    // Open is checked without an image: the check glyph in its image column; Save has none.
    EXPECT_GT(m_harness.CountClientPixels(hwnd, imageColumn(0), black), 0);
    EXPECT_EQ(m_harness.CountClientPixels(hwnd, imageColumn(1), black), 0);
    // Save is disabled: grey text over a copy one pixel down and right in the light colour.
    EXPECT_GT(m_harness.CountClientPixels(hwnd, textPart(1), global.clrGrayText), 0);
    EXPECT_GT(m_harness.CountClientPixels(hwnd, textPart(1), global.clrHighlight), 0);
    // Open is enabled, so neither of the two colours of disabled text may appear in its text.
    EXPECT_EQ(m_harness.CountClientPixels(hwnd, textPart(0), global.clrHighlight), 0);
    EXPECT_EQ(m_harness.CountClientPixels(hwnd, textPart(0), global.clrGrayText), 0);
    // More opens a sub-menu: its arrow at the right end; Open's shortcut ends before it.
    const COLORREF text = CRXKMToolBar::GetMenuTextColor();
    EXPECT_GT(m_harness.CountClientPixels(hwnd, arrowPart(3), text), 0);
    EXPECT_EQ(m_harness.CountClientPixels(hwnd, arrowPart(0), text), 0);

    // A radio item shows the bullet instead of the check mark.
    const int checkPixels = m_harness.CountClientPixels(hwnd, imageColumn(0), black);
    // The check mark has been counted before this change; afterwards the same column holds the
    // bullet.
    menu->GetMenuItem(0)->SetRadio();
    bar->UpdateWindow();
    const int radioPixels = m_harness.CountClientPixels(hwnd, imageColumn(0), black);
    EXPECT_GT(radioPixels, 0);
    // Both glyphs are drawn in black in the same place, so a different count is what tells them
    // apart.
    EXPECT_NE(radioPixels, checkPixels);

    // The pictures are written for looking at and are not compared with anything.
    m_harness.WriteScreenPng(PELLMARK_PICTURE_DIR "/toolkit-menu.png");
    ASSERT_NE(OpenSub(menu, 3), nullptr);
    m_harness.Pump();
    m_harness.WriteScreenPng(PELLMARK_PICTURE_DIR "/toolkit-menu-submenu.png");
}

// A popup built from a menu that holds ID_WINDOW_NEW gets a separator and the window entries
// added, although its own menu has a single item. They come from the Window menu that the frame
// finds in the menu bar.
TEST_F(FrameRoutingTest, TheWindowMenuListsTheOpenWindowsWithTheActiveOneChecked) {
    HMENU window = ::CreatePopupMenu();
    ::AppendMenuW(window, MF_STRING, ID_WINDOW_NEW, L"&New Window");
    ::AppendMenuW(window, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(window, MF_STRING, 0xFF00, L"&1 Plan");
    ::AppendMenuW(window, MF_STRING | MF_CHECKED, 0xFF01, L"&2 Plan:2");
    HMENU menuBar = ::CreateMenu();
    ::AppendMenuW(menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), L"&Window");
    ASSERT_EQ(m_frame->GetWindowMenuPopup(menuBar), window);

    struct Case {
        UINT command;
        std::vector<UINT> ids;
    };
    const Case cases[] = {
        {ID_WINDOW_NEW, {ID_WINDOW_NEW, 0, 0xFF00, 0xFF01}},
        {kOpen, {kOpen}}, // not the Window menu: nothing added
    };
    for (const Case& c : cases) {
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, c.command, L"&Command");
        auto* popup = new CRXKMPopupMenu;
        ASSERT_TRUE(popup->Create(m_frame, 100, 100, menu));
        std::vector<UINT> ids;
        for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
            // An entry without an item object counts as 0, the same number a separator has in the
            // expected lists.
            ids.push_back(popup->GetMenuItem(i) != nullptr ? popup->GetMenuItem(i)->m_nID : 0);
        }
        EXPECT_EQ(ids, c.ids) << c.command;
        if (c.command == ID_WINDOW_NEW) {
            EXPECT_EQ(popup->GetMenuItem(2)->m_strText, CString(L"&1 Plan"));
            // The check marks come over with the entries: the first window is unchecked, the
            // second is the active one.
            EXPECT_FALSE(popup->GetMenuItem(2)->m_nStyle & TBBS_CHECKED);
            EXPECT_TRUE(popup->GetMenuItem(3)->m_nStyle & TBBS_CHECKED);
        }
        // Closed before the next round, so that each popup is created with no other one open.
        popup->DestroyWindow();
    }
    ::DestroyMenu(menuBar);
}

TEST_F(PopupMenuLookTest, AnimationStepsFollowTheProcessClockAndEndWithTheBarShown) {
    const int types[] = {1, 2, 3}; // unfold, slide, fade
    for (const int type : types) {
        CRXKMToolBar::m_AnimationType = type;
        CRXKMPopupMenu* menu = Open();
        ASSERT_NE(menu, nullptr) << type;
        // During the animation the popup exists but does not count as shown, and its bar stays
        // hidden until the last step.
        EXPECT_FALSE(menu->IsShown()) << type;
        EXPECT_FALSE(menu->GetMenuBar()->IsWindowVisible()) << type;
        // 60 ms is still in the middle for each type, and the 1000 ms that follow are enough to
        // finish them all.
        m_harness.Advance(60);
        EXPECT_FALSE(menu->GetMenuBar()->IsWindowVisible()) << type;
        m_harness.Advance(1000);
        EXPECT_TRUE(menu->GetMenuBar()->IsWindowVisible()) << type;
        EXPECT_TRUE(menu->IsShown()) << type;
        // The finished menu shows its frame where the animation left the screen.
        const CRect body = menu->GetBodyRect();
        EXPECT_EQ(m_harness.ScreenPixel(CPoint(body.left, body.top + 5)),
                  RXKMGetGlobalData().clrLight)
            << type;
        Key(VK_ESCAPE);
    }
    CRXKMToolBar::m_AnimationType = 0;
}

// A click skips the opening delay, and no delayed step left behind by the mouse may close the
// sub-menu again.
TEST_F(SubMenuDelayTest, AClickedSubMenuItemOpensAtOnceAndStaysOpen) {
    // Called for its effect: it brings the stored delay in line with the registry before the menu
    // uses it.
    CRXKMPopupMenuBar::ReadMenuShowDelay();
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    auto* more = dynamic_cast<CRXKMToolbarMenuButton*>(menu->GetMenuBar()->GetButton(3));
    m_harness.MoveTo(ItemCentre(menu, 0));
    PumpRouted();
    // The sub-menu is expected without any Advance after this click, so it cannot have come from
    // the timer.
    m_harness.Click(ItemCentre(menu, 3));
    PumpRouted();
    CRXKMPopupMenu* sub = more->GetPopupMenu();
    ASSERT_NE(sub, nullptr);
    m_harness.Advance(2000);
    EXPECT_EQ(more->GetPopupMenu(), sub);
    EXPECT_EQ(menu->GetMenuBar()->GetHotButtonIndex(), 3);
    // An item with a sub-menu has no command of its own, so clicking it sends nothing.
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{});
}

TEST_F(SubMenuDelayTest, WithoutADelayALeftSubMenuClosesAtOnce) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", &key), ERROR_SUCCESS);
    // An array and not a pointer, so that sizeof gives the bytes of the text with its closing
    // null, as REG_SZ data needs.
    const wchar_t zero[] = L"0";
    ::RegSetValueExW(key, L"MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(zero),
                     sizeof(zero));
    ASSERT_EQ(CRXKMPopupMenuBar::ReadMenuShowDelay(), 0u);
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    auto* more = dynamic_cast<CRXKMToolbarMenuButton*>(menu->GetMenuBar()->GetButton(3));
    const auto moveTo = [this](CPoint point) {
        m_harness.MoveTo(point);
        PumpRouted();
    };
    moveTo(ItemCentre(menu, 0));
    moveTo(ItemCentre(menu, 3));
    // A small step of the clock lets the opening run even though the delay is 0.
    m_harness.Advance(10);
    ASSERT_NE(more->GetPopupMenu(), nullptr);
    // No Advance follows this move: with a delay of 0 the close delay is 0 as well, and the move
    // itself has to close the sub-menu.
    moveTo(ItemCentre(menu, 0));
    EXPECT_EQ(more->GetPopupMenu(), nullptr);
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), menu);
    ::RegDeleteValueW(key, L"MenuShowDelay");
    ::RegCloseKey(key);
    // Reads again now that the value is gone; the stored delay would otherwise stay at 0 for the
    // tests that follow.
    CRXKMPopupMenuBar::ReadMenuShowDelay();
}

TEST_F(MenuButtonOpenTest, NearTheScreenEdgesMenusOpenAboveOrLeft) {
    // The frame at the bottom right of the screen: the button's menu has no room below it and
    // opens above; the sub-menu has none on the right and opens left of its parent.
    m_frame->SetWindowPos(nullptr, 1150, 940, 130, 84, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame now ends at 1150 + 130 = 1280 and 940 + 84 = 1024. The layout has to follow,
    // because the menu is placed from the button's new position.
    m_frame->RecalcLayout();
    m_harness.Pump();
    CRXKMPopupMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    CRect button = m_button->GetRect();
    m_bar.ClientToScreen(&button);
    EXPECT_EQ(menu->GetDropDirection(), CRXKMPopupMenu::DROP_DIRECTION_TOP);
    // Above the button the two edges meet without the one-pixel overlap of a menu that opens
    // below.
    EXPECT_EQ(menu->GetBodyRect().bottom, button.top);
    CRXKMPopupMenu* sub = OpenSub(menu, 3);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetDropDirection(), CRXKMPopupMenu::DROP_DIRECTION_LEFT);
    // The sub-menu ends exactly where its parent begins, so it covers none of the parent's items.
    EXPECT_EQ(sub->GetBodyRect().right, menu->GetBodyRect().left);
    // One Esc for the sub-menu and one for the menu.
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
}

} // namespace
