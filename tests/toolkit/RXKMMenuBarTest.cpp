// The frame's menu bar: the menus of the document types kept apart, the maximised window's
// buttons, the keyboard, the stored sets and the menu handles it leaves alone.

#include "Canvas.h"
#include "RegistryFixture.h"

#include "tests/toolkit/resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/base/Registry.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/testing/Harness.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowKinds.h"
#include "platform/user/WindowTree.h"
#include "toolkit/bars/CmdUsageCount.h"
#include "toolkit/bars/MenuHash.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuBar.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMShowAllButton.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMToolbarMenuButtonsButton.h"
#include "toolkit/bars/RXKMToolbarSystemMenuButton.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMWorkspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Makes the bar's m_iHighlighted readable, so that the keyboard tests can check which item is
// highlighted without opening its menu.
class ProbeMenuBar : public CRXKMMenuBar {
public:
    using CRXKMMenuBar::m_iHighlighted;
};

// A frame that makes its menu bar as the program's frame does, and records what the bar
// tells its owner.
class MenuFrame : public CRXKMMDIFrameWnd {
public:
    ProbeMenuBar m_menuBar;
    // The wParam of each reset message in order of arrival: the resource id of the menu to be
    // reset, or 0 for the frame's default menu.
    std::vector<WPARAM> resetMenus;
    std::vector<UINT> commands;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct) {
        // The base class comes first, since the bar needs a frame that is set up and accepts
        // docked bars. Returning −1 makes the creation of the window fail, which LoadFrame then
        // reports to MakeFrame.
        if (CRXKMMDIFrameWnd::OnCreate(lpCreateStruct) == -1 || !EnableDocking(CBRS_ALIGN_ANY) ||
            !m_menuBar.Create(this, 0x50402808, AFX_IDW_MENUBAR)) {
            return -1;
        }
        // The bar must itself allow docking before DockControlBar is called for it.
        m_menuBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_menuBar);
        return 0;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == RXKTOOLBAR_RESETMENU) {
            resetMenus.push_back(wParam);
        } else if (message == WM_COMMAND && lParam == 0) {
            commands.push_back(LOWORD(wParam));
        }
        // Messages are only noted on the way and still reach the base class, so recording changes
        // nothing in the frame's behaviour.
        return CRXKMMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuFrame, CRXKMMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class MenuBarTest : public RegistryFixture {
protected:
    // The toolbar and command manager state is shared by the whole process, so it is reset before
    // the frame and its bar are built. The two document types are registered before the frame too;
    // the test of a late type adds its own afterwards.
    void SetUp() override {
        RegistryFixture::SetUp();
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        CRXKMToolBar::ResetClassState();
        RXKMGetCommandManager()->ClearAll();
        // Once asked for a sound the worker runs for the rest of the process.
        CRXKMMenuSound::m_bEnableSounds = FALSE;
        CRXKMToolBar::m_AnimationType = 0;
        m_plan = new CMultiDocTemplate(IDR_MENU_PLAN, nullptr, nullptr, nullptr);
        m_notes = new CMultiDocTemplate(IDR_MENU_NOTES, nullptr, nullptr, nullptr);
        m_app.AddDocTemplate(m_plan);
        m_app.AddDocTemplate(m_notes);
        // Open lends this menu to the document windows; without it they would have no menu of
        // their own to show.
        ASSERT_NE(m_plan->m_hMenuShared, nullptr);
        MakeFrame();
    }
    void TearDown() override {
        // A test may end with a menu open. The active one can be a submenu, so the loop climbs to
        // the outermost menu and destroys that one while the frame still exists.
        if (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu()) {
            while (menu->GetParentPopupMenu() != nullptr) {
                menu = menu->GetParentPopupMenu();
            }
            menu->DestroyWindow();
        }
        CRXKMMenuSound::m_bEnableSounds = TRUE;
        // These are static settings that the shortened-menu tests change; left as they are, they
        // would hide items in later tests.
        CRXKMToolBar::m_lstBasicCommands.RemoveAll();
        CRXKMToolBar::m_UsageCount.Reset();
        CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
        CCmdUsageCount::m_nStartCount = m_startCount;
        // A test may have closed the frame already and set the pointer to null, or left a frame
        // whose window is gone.
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();
        }
        CRXKMToolBar::ResetClassState();
        CRXKMVisualManager::SetManagerClass(nullptr);
        RegistryFixture::TearDown();
    }
    void MakeFrame() {
        // Nobody deletes the frame: as in MFC, it deletes itself when its window is destroyed.
        // Tests that play a second start destroy the old frame and call this again, and must not
        // touch the old pointer in between.
        m_frame = new MenuFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MENU_FRAME, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        // No handlers here: menu items keep the state they have.
        m_frame->m_bAutoMenuEnable = FALSE;
        // A fixed size, wide enough for one row of menus, gives the layout and mouse tests the
        // same geometry on each run.
        m_frame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
        m_frame->RecalcLayout();
    }
    ProbeMenuBar& Bar() { return m_frame->m_menuBar; }

    // A document window of the template's type, active.
    CRXKMMDIChildWnd* Open(CMultiDocTemplate* docTemplate, DWORD style = WS_OVERLAPPEDWINDOW) {
        auto* child = new CRXKMMDIChildWnd;
        // The window borrows the type's menu directly, so no document or view is needed. The
        // handle stays the template's, and several windows may share it.
        child->m_hMenuShared = docTemplate->m_hMenuShared;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(child->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | style,
                                  CRect(0, 0, 300, 200), m_frame));
        child->MDIActivate();
        // The bar changes to the type's menu as the activation is worked off; callers read it
        // straight after this returns.
        m_harness.Pump();
        return child;
    }

    // The bar's menu items as their texts (a caption button as "[command]", the system-menu
    // button as "[icon]").
    std::vector<std::wstring> Shown() {
        std::vector<std::wstring> items;
        for (int i = 0; i < Bar().GetButtonCount(); ++i) {
            CRXKMToolbarButton* button = Bar().GetButton(i);
            if (auto* caption = dynamic_cast<CRXKMToolbarMenuButtonsButton*>(button)) {
                // SC_MINIMIZE, SC_RESTORE and SC_CLOSE thus appear as [61472], [61728] and [61536]
                // in the expected lists.
                items.push_back(L"[" + std::to_wstring(caption->m_uiSystemCommand) + L"]");
            } else if (dynamic_cast<CRXKMToolbarSystemMenuButton*>(button) != nullptr) {
                items.push_back(L"[icon]");
            } else {
                items.push_back(button->m_strText.Str());
            }
        }
        return items;
    }

    // Offers a key the way a message loop does before dispatching it, from the focused window up
    // through its parents to the frame. TRUE means that one of them consumed the key, FALSE that
    // it would go on to the focused window. The message is not dispatched, and its lParam is 0, so
    // it says nothing about Alt being held.
    BOOL Offer(UINT message, UINT key) {
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = message;
        msg.wParam = key;
        return CWnd::WalkPreTranslateTree(m_frame->GetSafeHwnd(), &msg);
    }

    platform::testing::Harness m_harness;
    // Read when the fixture is constructed, before a test can change the static value, and put
    // back by TearDown.
    const UINT m_startCount = CCmdUsageCount::m_nStartCount;
    MenuFrame* m_frame = nullptr;
    CMultiDocTemplate* m_plan = nullptr;
    CMultiDocTemplate* m_notes = nullptr;
};

using Items = std::vector<std::wstring>;

TEST_F(MenuBarTest, TheFramesMenuBecomesAFullWidthBarAndTheFrameKeepsNoneOfItsOwn) {
    // Windows would draw a menu attached to the frame as a second menu above the bar; the frame
    // therefore keeps only the handle, in m_hMenuDefault.
    EXPECT_EQ(::GetMenu(m_frame->GetSafeHwnd()), nullptr);
    EXPECT_EQ(Bar().GetDlgCtrlID(), 0xE806);
    CString title;
    Bar().GetWindowText(title);
    EXPECT_EQ(title, CString(L"Menu Bar"));
    EXPECT_EQ(Bar().GetDefaultMenu(), m_frame->m_hMenuDefault);
    EXPECT_EQ(Bar().GetMenu(), m_frame->m_hMenuDefault);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Help"}));
    EXPECT_NE(dynamic_cast<CRXKMToolbarMenuButton*>(Bar().GetButton(0)), nullptr);
    EXPECT_EQ(m_frame->GetFrameImpl().GetMenuBar(), &Bar());
    CRect bar;
    Bar().GetWindowRect(bar);
    CRect client;
    m_frame->GetClientRect(client);
    EXPECT_EQ(bar.Width(), client.Width());
}

TEST_F(MenuBarTest, EachDocumentTypeKeepsItsOwnCustomisedMenu) {
    CRXKMMDIChildWnd* plan = Open(m_plan);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Edit", L"&Window"}));
    EXPECT_EQ(::GetMenu(m_frame->GetSafeHwnd()), nullptr);
    // The user takes Edit off the plan's menu.
    ASSERT_TRUE(Bar().RemoveButton(1));
    CRXKMMDIChildWnd* notes = Open(m_notes);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Print", L"&Window"}));
    plan->MDIActivate();
    m_harness.Pump();
    // The plan's change has survived the switch to the notes and back. It must not leak the other
    // way either, so the notes are shown once more below.
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
    notes->MDIActivate();
    m_harness.Pump();
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Print", L"&Window"}));
    notes->DestroyWindow();
    plan->DestroyWindow();
    m_harness.Pump();
    // With the last document window gone, the bar falls back to the frame's default menu.
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Help"}));
}

TEST_F(MenuBarTest, AMaximisedWindowBringsItsIconAndCaptionButtons) {
    struct Case {
        const char* name;
        DWORD style;
        bool closeEnabled;
        Items expected;
    };
    // A window without a minimise box gets no button for it, while a disabled close command keeps
    // its button and only greys it. The case without the box therefore has one button fewer, and
    // the last case lists the same seven as the first.
    const Case cases[] = {
        {"all boxes",
         WS_OVERLAPPEDWINDOW,
         true,
         {L"[icon]", L"&File", L"&Edit", L"&Window", L"[61472]", L"[61728]", L"[61536]"}},
        {"no minimise box",
         WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX,
         true,
         {L"[icon]", L"&File", L"&Edit", L"&Window", L"[61728]", L"[61536]"}},
        {"close disabled",
         WS_OVERLAPPEDWINDOW,
         false,
         {L"[icon]", L"&File", L"&Edit", L"&Window", L"[61472]", L"[61728]", L"[61536]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRXKMMDIChildWnd* child = Open(m_plan, c.style);
        // Greyed before the window is maximised, since that is when the bar brings in the caption
        // buttons.
        if (!c.closeEnabled) {
            ::EnableMenuItem(::GetSystemMenu(child->GetSafeHwnd(), FALSE), SC_CLOSE,
                             MF_BYCOMMAND | MF_GRAYED);
        }
        child->MDIMaximize();
        m_harness.Pump();
        EXPECT_TRUE(Bar().IsMaximizeMode());
        EXPECT_EQ(Shown(), c.expected);
        CRXKMToolbarButton* close = Bar().FindSystemButton(SC_CLOSE);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ((close->m_nStyle & TBBS_DISABLED) != 0, !c.closeEnabled);
        // The caption buttons stand at the bar's far end, one pixel apart.
        CRect client;
        Bar().GetClientRect(client);
        const int count = Bar().GetButtonCount();
        // The last button is close and the one before it restore in each of the cases, even
        // without a minimise button.
        const CRect last = Bar().GetButton(count - 1)->GetRect();
        const CRect before = Bar().GetButton(count - 2)->GetRect();
        EXPECT_EQ(last.right, client.right);
        EXPECT_EQ(last.bottom, client.bottom);
        EXPECT_EQ(last.Size(), Bar().GetSystemButtonSize());
        // A rectangle's right edge is not part of it, so an edge at last.left − 1 leaves exactly
        // one column of pixels between the two buttons.
        EXPECT_EQ(before.right, last.left - 1);
        child->MDIRestore();
        m_harness.Pump();
        EXPECT_FALSE(Bar().IsMaximizeMode());
        EXPECT_EQ(Shown(), (Items{L"&File", L"&Edit", L"&Window"}));
        child->DestroyWindow();
        m_harness.Pump();
    }
}

// The bar sizes its caption buttons at its creation and when a setting changes, without
// leaving a button drawn over the screen's corner.
TEST_F(MenuBarTest, SizingTheCaptionButtonsLeavesNothingOnTheScreen) {
    Bar().SendMessage(WM_SETTINGCHANGE, 0, 0);
    const CSize size = Bar().GetSystemButtonSize();
    EXPECT_GT(size.cx, 0);
    EXPECT_LT(size.cx, ::GetSystemMetrics(SM_CXMENUSIZE));
    EXPECT_GT(size.cy, 0);
    EXPECT_LT(size.cy, ::GetSystemMetrics(SM_CYMENUSIZE));
    // The frame covers the corner at (0,0), so it is hidden to bring the desktop into view. A
    // pixel there in another colour was then painted straight onto the screen.
    m_frame->ShowWindow(SW_HIDE);
    m_harness.Pump();
    const COLORREF desktop = ::GetSysColor(COLOR_DESKTOP);
    int drawn = 0;
    // The area scanned is the system's menu button size. The checks above have shown the bar's
    // buttons to be smaller, so one drawn at the origin would lie wholly inside it.
    for (int y = 0; y < ::GetSystemMetrics(SM_CYMENUSIZE); ++y) {
        for (int x = 0; x < ::GetSystemMetrics(SM_CXMENUSIZE); ++x)
            drawn += m_harness.ScreenPixel(POINT{x, y}) != desktop;
    }
    EXPECT_EQ(drawn, 0);
}

TEST_F(MenuBarTest, CaptionButtonsActOnTheMaximisedWindow) {
    CRXKMMDIChildWnd* child = Open(m_plan);
    child->MDIMaximize();
    m_harness.Pump();
    // The handle is kept because closing the window ends the object as well; after SC_CLOSE only
    // the handle may be asked about.
    const HWND childWnd = child->GetSafeHwnd();
    auto click = [&](UINT command) {
        // Looked up by command at each click, since the caption buttons leave the bar when the
        // window is restored and come back when it is maximised.
        const int index = Bar().FindButtonIndex(Bar().FindSystemButton(command));
        ASSERT_GE(index, 0);
        CRect rect;
        Bar().GetItemRect(index, rect);
        m_harness.Click(
            platform::testing::Harness::ScreenPoint(Bar().GetSafeHwnd(), rect.CenterPoint()));
        m_harness.Pump();
    };
    click(SC_RESTORE);
    EXPECT_FALSE(::IsZoomed(childWnd));
    EXPECT_FALSE(Bar().IsMaximizeMode());
    // The first click has restored the window, and without a maximised window the bar has no close
    // button to click.
    child->MDIMaximize();
    m_harness.Pump();
    click(SC_CLOSE);
    EXPECT_FALSE(::IsWindow(childWnd));
    EXPECT_FALSE(Bar().IsMaximizeMode());
}

TEST_F(MenuBarTest, AltAloneTogglesTheFocusAndTheArrowsWalkTheMenus) {
    CRXKMMDIChildWnd* child = Open(m_plan);
    child->SetFocus();
    const HWND start = ::GetFocus();
    // Plain F10 is not the menu key here.
    EXPECT_FALSE(Offer(WM_SYSKEYDOWN, VK_F10));
    EXPECT_FALSE(Offer(WM_SYSKEYUP, VK_F10));
    EXPECT_EQ(::GetFocus(), start);
    // It is the release of Alt that toggles: the first gives the bar the focus with its first menu
    // highlighted, the second takes both away again.
    EXPECT_TRUE(Offer(WM_SYSKEYUP, VK_MENU));
    EXPECT_EQ(::GetFocus(), Bar().GetSafeHwnd());
    EXPECT_EQ(Bar().m_iHighlighted, 0);
    // The plan has three menus, at 0 to 2, so Left from 0 wraps to 2 and Right from 2 wraps to 0.
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_LEFT));
    EXPECT_EQ(Bar().m_iHighlighted, 2);
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(Bar().m_iHighlighted, 0);
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(Bar().m_iHighlighted, 1);
    EXPECT_TRUE(Offer(WM_SYSKEYUP, VK_MENU));
    EXPECT_NE(::GetFocus(), Bar().GetSafeHwnd());
    EXPECT_EQ(Bar().m_iHighlighted, -1);
    // With the window maximised, its icon comes first and the highlight starts after it.
    child->MDIMaximize();
    m_harness.Pump();
    EXPECT_TRUE(Offer(WM_SYSKEYUP, VK_MENU));
    EXPECT_EQ(Bar().m_iHighlighted, 1);
    // The icon is at 0, the menus at 1 to 3 and the caption buttons at 4 to 6. Left goes from 1 to
    // the icon, and from there past the caption buttons to 3.
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_LEFT));
    EXPECT_EQ(Bar().m_iHighlighted, 0);
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_LEFT));
    EXPECT_EQ(Bar().m_iHighlighted, 3) << "the caption buttons are not menus";
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(Bar().m_iHighlighted, -1);
}

// The button whose menu is open, as its index on the bar; −1 for none.
int OpenMenuIndex(CRXKMMenuBar& bar) {
    // Null when no menu is open, which becomes −1 here and is not passed on to the index lookup.
    CRXKMToolbarMenuButton* open = bar.FindOpenMenuButton();
    return open != nullptr ? bar.FindButtonIndex(open) : -1;
}

TEST_F(MenuBarTest, KeysOpenTheMenusWalkAcrossThemAndChooseACommand) {
    Open(m_plan);
    EXPECT_TRUE(Offer(WM_SYSKEYUP, VK_MENU));
    // Alt has only highlighted the first item; Down is what opens its menu.
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(OpenMenuIndex(Bar()), 0);
    ASSERT_NE(CRXKMPopupMenu::GetActiveMenu(), nullptr);
    // Right and Left move to the neighbour menus, wrapping.
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(OpenMenuIndex(Bar()), 1);
    // The first Left goes back from menu 1 to menu 0, the second wraps round to menu 2.
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_LEFT));
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_LEFT));
    EXPECT_EQ(OpenMenuIndex(Bar()), 2);
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_ESCAPE));
    m_harness.Pump();
    EXPECT_EQ(OpenMenuIndex(Bar()), -1);
    // A mnemonic opens its menu; Down and Return choose its second item.
    Bar().SetFocus();
    // With the focus on the bar the bare letter is enough; elsewhere it takes Alt, as the next
    // test shows.
    EXPECT_TRUE(Offer(WM_KEYDOWN, 'F'));
    EXPECT_EQ(OpenMenuIndex(Bar()), 0);
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_DOWN));
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_RETURN));
    m_harness.Pump();
    // The list is compared as a whole, so a command sent twice would fail as well.
    EXPECT_EQ(m_frame->commands, (std::vector<UINT>{57602}));
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(MenuBarTest, AltWithALetterOpensTheMenuOfItsMnemonic) {
    CRXKMMDIChildWnd* child = Open(m_plan);
    child->SetFocus();
    // Without Alt the letter is the window's.
    EXPECT_FALSE(Offer(WM_KEYDOWN, 'E'));
    EXPECT_EQ(OpenMenuIndex(Bar()), -1);
    // Alt has to be held through the harness because the message Offer builds does not carry its
    // state. It is released again before the check, so no later input sees it down.
    m_harness.HoldModifiers(platform::testing::kAlt);
    m_harness.Pump();
    EXPECT_TRUE(Offer(WM_SYSKEYDOWN, 'E'));
    m_harness.ReleaseModifiers(platform::testing::kAlt);
    EXPECT_EQ(OpenMenuIndex(Bar()), 1);
}

TEST_F(MenuBarTest, WithAMenuOpenTheMouseOverAnotherItemOpensItsMenu) {
    Open(m_plan);
    auto centre = [&](int index) {
        CRect rect;
        Bar().GetItemRect(index, rect);
        return platform::testing::Harness::ScreenPoint(Bar().GetSafeHwnd(), rect.CenterPoint());
    };
    m_harness.Click(centre(0));
    m_harness.Pump();
    EXPECT_EQ(OpenMenuIndex(Bar()), 0);
    // The pointer only moves from here on; the one click above opened the first menu, and the
    // others must follow without another.
    m_harness.MoveTo(centre(1));
    m_harness.Pump();
    EXPECT_EQ(OpenMenuIndex(Bar()), 1);
    m_harness.MoveTo(centre(2));
    m_harness.Pump();
    EXPECT_EQ(OpenMenuIndex(Bar()), 2);
}

// A window manager is told what each menu is: one of the bar's drops from it, one popped up
// over a window (a context menu) or from another menu (a submenu) pops up.
TEST_F(MenuBarTest, TheBarsMenusDropFromItAndOthersPopUp) {
    Open(m_plan);
    // Asks the platform's own window tree for the kind, since that is what a window manager is
    // told. A handle that is not in the tree gives the default WindowType.
    const auto type = [](CWnd* menu) {
        const platform::user::Window* window =
            platform::user::Desktop::Get().Tree().Find(menu->GetSafeHwnd());
        return window ? platform::user::KindOf(*window).type : platform::backend::WindowType{};
    };
    CRect item;
    Bar().GetItemRect(0, item);
    m_harness.Click(
        platform::testing::Harness::ScreenPoint(Bar().GetSafeHwnd(), item.CenterPoint()));
    m_harness.Pump();
    CRXKMPopupMenu* dropped = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(type(dropped), platform::backend::WindowType::DropdownMenu);
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_ESCAPE));
    m_harness.Pump();
    // The dropped menu has to be gone before the second one is made, so that the two cannot be
    // taken for menu and submenu.
    ASSERT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);

    // A menu over the frame, made from the plan's File submenu, which stays part of the template's
    // menu. It is left open, and TearDown destroys it.
    auto* context = new CRXKMPopupMenu;
    ASSERT_TRUE(
        context->Create(m_frame, 200, 200, ::GetSubMenu(m_plan->m_hMenuShared, 0), FALSE, TRUE));
    m_harness.Pump();
    EXPECT_EQ(type(context), platform::backend::WindowType::PopupMenu);
}

TEST_F(MenuBarTest, AShortenedMenuEndsWithTheShowAllItemAndExpandsAfterFiveSeconds) {
    Open(m_plan);
    CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
    // Only 57600 is a basic command, so File's other item is the one a shortened menu leaves out.
    CRXKMToolBar::AddBasicCommand(57600);
    // Menus are shortened only once enough use has been counted. Three uses of an unrelated
    // command go past the lowered start count of 1 without making File's hidden item a used one.
    CCmdUsageCount::m_nStartCount = 1;
    for (int i = 0; i < 3; ++i) {
        CRXKMToolBar::m_UsageCount.AddCommandUsage(9999);
    }
    CRect rect;
    Bar().GetItemRect(0, rect);
    const POINT file =
        platform::testing::Harness::ScreenPoint(Bar().GetSafeHwnd(), rect.CenterPoint());
    // Well past any earlier click: this one is no double click.
    m_harness.Advance(1000);
    m_harness.Click(file);
    m_harness.Pump();
    CRXKMPopupMenu* popup = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    CRXKMPopupMenuBar* items = popup->GetMenuBar();
    EXPECT_FALSE(items->AreAllCommandsShown());
    // The show-all item counts as a button of the popup's bar and stands last.
    const int last = items->GetButtonCount() - 1;
    ASSERT_NE(dynamic_cast<CRXKMShowAllButton*>(items->GetButton(last)), nullptr);
    // The highlight resting on the open menu's button shows everything after five seconds.
    Bar().ChangeHotButton(-1);
    // The highlight was cleared just before, which makes this a real change: the five seconds
    // count from here and not from the click.
    Bar().ChangeHotButton(0);
    // Stops 10 ms short of the delay; the next step of 20 ms ends 10 ms past it, so the moment of
    // the change is held between the two.
    m_harness.Advance(CRXKMMenuBar::kExpandMenuDelay - 10);
    EXPECT_FALSE(CRXKMPopupMenu::GetActiveMenu()->GetMenuBar()->AreAllCommandsShown());
    m_harness.Advance(20);
    m_harness.Pump();
    // The active menu is asked for again and the earlier pointers are not used, so the check holds
    // even if expanding puts another popup in place of the first.
    EXPECT_TRUE(CRXKMPopupMenu::GetActiveMenu()->GetMenuBar()->AreAllCommandsShown());
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu()->GetMenuItemCount(), 2);

    // Closed and opened again shortened, a click on the show-all item does it at once.
    CRXKMPopupMenu::GetActiveMenu()->CloseMenu(FALSE);
    m_harness.Pump();
    m_harness.Click(file);
    m_harness.Pump();
    popup = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    items = popup->GetMenuBar();
    ASSERT_FALSE(items->AreAllCommandsShown());
    // The show-all item is again the last button; its position is taken from the popup just
    // opened.
    items->GetItemRect(items->GetButtonCount() - 1, rect);
    m_harness.Click(
        platform::testing::Harness::ScreenPoint(items->GetSafeHwnd(), rect.CenterPoint()));
    m_harness.Pump();
    EXPECT_TRUE(CRXKMPopupMenu::GetActiveMenu()->GetMenuBar()->AreAllCommandsShown());
}

TEST_F(MenuBarTest, ATopLevelCommandRunsFromTheKeyboard) {
    Open(m_notes);
    EXPECT_TRUE(Offer(WM_SYSKEYUP, VK_MENU));
    // Print stands on the bar as a command without a menu, at index 1. Right moves the highlight
    // onto it, and Return must run it instead of opening something.
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_RIGHT));
    EXPECT_TRUE(Offer(WM_KEYDOWN, VK_RETURN));
    m_harness.Pump();
    EXPECT_EQ(m_frame->commands, (std::vector<UINT>{57607}));
}

// A menu button that says its menu is open.
class OpenMenuButton : public CRXKMToolbarMenuButton {
public:
    OpenMenuButton() : CRXKMToolbarMenuButton(0, -1, L"&Open") {}
    BOOL IsDroppedDown() const override { return m_bOpen; }
    // Only counts the call and marks the menu as open; no popup is made, so the test sees exactly
    // when the bar asks for the menu again.
    BOOL OnClick(CWnd*, BOOL) override {
        ++opened;
        m_bOpen = TRUE;
        return TRUE;
    }
    void OnCancelMode() override { m_bOpen = FALSE; }
    // Starts as open, so the bar finds an open menu as soon as the button is inserted.
    BOOL m_bOpen = TRUE;
    int opened = 0;
};

TEST_F(MenuBarTest, AnOpenMenuShowsAllItsItemsAfterTheHighlightRestsFiveSeconds) {
    auto* button = new OpenMenuButton;
    button->m_bText = TRUE;
    // The frame's default menu has two items, File and Help, so the new button goes to index 2. As
    // in MFC the bar owns it from here on.
    ASSERT_EQ(Bar().InsertButton(button), 2);
    Bar().AdjustLayout();
    CRect rect;
    Bar().GetItemRect(2, rect);
    // The pointer is placed on the button as well, so that pointer and highlight agree when the
    // delay runs out.
    m_harness.MoveTo(Bar().GetSafeHwnd(), rect.CenterPoint());
    // Cleared first, so that the TRUE found below can only come from the delay.
    CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
    Bar().ChangeHotButton(2);
    m_harness.Advance(CRXKMMenuBar::kExpandMenuDelay - 10);
    EXPECT_EQ(button->opened, 0);
    m_harness.Advance(20);
    EXPECT_EQ(button->opened, 1);
    EXPECT_TRUE(CRXKMPopupMenuBar::m_bShowAllCommands);
    // With no menu open, a highlight change forgets the expansion.
    button->m_bOpen = FALSE;
    Bar().ChangeHotButton(0);
    EXPECT_FALSE(CRXKMPopupMenuBar::m_bShowAllCommands);
}

TEST_F(MenuBarTest, AFailedLoadKeepsTheResourceMenuAndTellsTheOwner) {
    CRXKMMDIChildWnd* plan = Open(m_plan);
    const CString section = RXKMGetRegistryPath(L"RXKMenuBar");
    // The plan's menu loses Edit and is saved; the notes' stored set is damaged.
    ASSERT_TRUE(Bar().RemoveButton(1));
    ASSERT_TRUE(Bar().SaveState());
    {
        HKEY key = nullptr;
        const CString path = section + L"RXKToolBar-" + std::to_wstring(IDR_MENU_NOTES).c_str();
        // Written after SaveState, which would otherwise put a good set for the notes over the
        // damaged one.
        ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, path, &key), 0);
        const BYTE damaged[] = {0x05, 0x00, 0xFF, 0xFF, 0x7F};
        ASSERT_EQ(RegSetValueExW(key, L"Buttons", 0, REG_BINARY, damaged, sizeof(damaged)), 0);
        RegCloseKey(key);
    }
    plan->DestroyWindow();
    m_frame->DestroyWindow();
    m_harness.Pump();
    // The customised menus are also kept in memory, by menu handle. Removing them makes the new
    // frame depend on the registry alone, as after a restart.
    g_menuHash.RemoveMenuState(m_plan->m_hMenuShared);
    g_menuHash.RemoveMenuState(m_notes->m_hMenuShared);
    MakeFrame();
    // One damaged set does not make the whole load fail: the plan's set is still taken, and only
    // the notes are reported to the owner.
    ASSERT_TRUE(Bar().LoadState());
    EXPECT_EQ(m_frame->resetMenus, (std::vector<WPARAM>{IDR_MENU_NOTES}));
    Open(m_plan);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
    Open(m_notes);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Print", L"&Window"}));
}

// The program reads its bars before it registers its document types: a type that comes later
// shows its stored set once its menu is shown; its menu reset to the resource afterwards stays
// so.
TEST_F(MenuBarTest, ADocumentTypeRegisteredAfterTheLoadShowsItsStoredSet) {
    CRXKMMDIChildWnd* plan = Open(m_plan);
    ASSERT_TRUE(Bar().RemoveButton(1));
    ASSERT_TRUE(Bar().SaveState());
    plan->DestroyWindow();
    m_frame->DestroyWindow();
    m_harness.Pump();
    g_menuHash.RemoveMenuState(m_plan->m_hMenuShared);
    g_menuHash.RemoveMenuState(m_notes->m_hMenuShared);
    MakeFrame();
    ASSERT_TRUE(Bar().LoadState());
    // Built from the plan's menu resource, so the plan's stored set applies to it, but with a menu
    // handle that was not known when LoadState ran.
    auto* late = new CMultiDocTemplate(IDR_MENU_PLAN, nullptr, nullptr, nullptr);
    m_app.AddDocTemplate(late);
    Open(late);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
    // As the Menu page's reset does it.
    HMENU fresh = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MENU_PLAN));
    // The type gets a newly loaded menu before the bar is built from it. The stored set must not
    // be applied to this handle a second time, or Edit would vanish again.
    late->m_hMenuShared = fresh;
    Bar().CreateFromMenu(fresh);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Edit", L"&Window"}));
}

// Two document types built from one menu resource are stored as one set: what is customised
// in one shows in the other, and it is what the next start shows in both.
TEST_F(MenuBarTest, DocumentTypesOfOneMenuResourceShareTheirCustomisedSet) {
    auto* sibling = new CMultiDocTemplate(IDR_MENU_PLAN, nullptr, nullptr, nullptr);
    m_app.AddDocTemplate(sibling);
    ASSERT_TRUE(Bar().LoadState());
    CRXKMMDIChildWnd* plan = Open(m_plan);
    ASSERT_TRUE(Bar().RemoveButton(1));
    // The sibling is opened for the first time after Edit was removed from the plan, so what it
    // shows can only come from the shared set.
    CRXKMMDIChildWnd* other = Open(sibling);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
    ASSERT_TRUE(Bar().SaveState());
    other->DestroyWindow();
    plan->DestroyWindow();
    m_frame->DestroyWindow();
    m_harness.Pump();
    // The states of all three types go, the sibling's included; one left in memory would hide a
    // set that was not stored.
    for (const CMultiDocTemplate* type : {m_plan, m_notes, sibling})
        g_menuHash.RemoveMenuState(type->m_hMenuShared);
    MakeFrame();
    ASSERT_TRUE(Bar().LoadState());
    Open(m_plan);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
    Open(sibling);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
}

TEST_F(MenuBarTest, NothingStoredResetsEveryMenuOnce) {
    ASSERT_TRUE(Bar().LoadState());
    // One message for each document type in the order of registration, then 0 for the frame's
    // default menu.
    EXPECT_EQ(m_frame->resetMenus, (std::vector<WPARAM>{IDR_MENU_PLAN, IDR_MENU_NOTES, 0}));
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Help"}));
}

TEST_F(MenuBarTest, ANullOrDestroyedMenuLeavesAnEmptyBarAndTheDefaultComesBack) {
    // A handle that is not null but no longer names a menu, so comparing it with null would not be
    // enough to catch it.
    HMENU gone = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MENU_PLAN));
    ASSERT_TRUE(::DestroyMenu(gone));
    Bar().CreateFromMenu(gone);
    EXPECT_EQ(Bar().GetButtonCount(), 0);
    // None given: the frame's default menu.
    EXPECT_TRUE(m_frame->LoadMenuIntoMenuBar(nullptr));
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Help"}));
}

TEST_F(MenuBarTest, ClosingTheFrameDestroysNoDocumentTypesMenu) {
    // Copied now, because the frame object is gone by the time the handle is checked.
    const HMENU frameMenu = m_frame->m_hMenuDefault;
    Open(m_plan);
    // The notes' window is maximised and active, so the bar is showing a menu that belongs to a
    // document type while the frame closes.
    Open(m_notes)->MDIMaximize();
    m_harness.Pump();
    m_frame->DestroyWindow();
    m_harness.Pump();
    // Tells TearDown that there is no frame left to destroy.
    m_frame = nullptr;
    EXPECT_TRUE(::IsMenu(m_plan->m_hMenuShared));
    EXPECT_TRUE(::IsMenu(m_notes->m_hMenuShared));
    // The frame's own menu goes with the frame, once.
    EXPECT_FALSE(::IsMenu(frameMenu));
    // Fails because the handle is already invalid, which confirms that the frame had destroyed its
    // menu itself.
    EXPECT_FALSE(::DestroyMenu(frameMenu));
}

TEST_F(MenuBarTest, AClickOnWindowListsTheOpenWindowsWithTheActiveOneChecked) {
    CRXKMMDIChildWnd* first = Open(m_plan);
    first->SetWindowText(L"Alpha");
    CRXKMMDIChildWnd* second = Open(m_plan);
    second->SetWindowText(L"Beta");
    ::SendMessageW(m_frame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    CRect rect;
    Bar().GetItemRect(2, rect);
    m_harness.Click(
        platform::testing::Harness::ScreenPoint(Bar().GetSafeHwnd(), rect.CenterPoint()));
    m_harness.Pump();
    CRXKMPopupMenu* popup = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    std::vector<std::wstring> texts;
    std::vector<bool> checked;
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        const CRXKMToolbarButton* item = popup->GetMenuBar()->GetButton(i);
        const bool separator = (item->m_nStyle & TBBS_SEPARATOR) != 0;
        texts.push_back(separator ? L"-" : item->m_strText.Str());
        checked.push_back((item->m_nStyle & TBBS_CHECKED) != 0);
    }
    // The menu's own two commands come first, then a separator and the windows, numbered in the
    // order they were opened. Beta was opened last and is active, so it carries the check mark.
    EXPECT_EQ(texts, (Items{L"&New Window", L"&Cascade", L"-", L"&1 Alpha", L"&2 Beta"}));
    EXPECT_EQ(checked, (std::vector<bool>{false, false, false, false, true}));
    popup->DestroyWindow();
    m_harness.Pump();
}

// The list's entries have no command handler of their own: the MDI client carries them out,
// so the frame's automatic disabling must leave them alone.
TEST_F(MenuBarTest, ChoosingAWindowOfTheListBringsItUpAndClosesTheMenu) {
    // MakeFrame switches this off for the other tests; here it is the very thing the entries have
    // to withstand.
    m_frame->m_bAutoMenuEnable = TRUE;
    const struct {
        const char* way;
        std::vector<UINT> keys; // none: a click on the entry
    } cases[] = {
        {"click", {}}, {"its number", {'1'}}, {"arrows and Return", {VK_UP, VK_UP, VK_RETURN}}};
    for (const auto& how : cases) {
        SCOPED_TRACE(how.way);
        CRXKMMDIChildWnd* first = Open(m_plan);
        first->SetWindowText(L"Alpha");
        CRXKMMDIChildWnd* second = Open(m_plan);
        second->SetWindowText(L"Beta");
        // Beta must be the active window beforehand, or activating Alpha would prove nothing.
        ASSERT_EQ(m_frame->MDIGetActive(), second);
        CRect rect;
        Bar().GetItemRect(2, rect);
        m_harness.Click(
            platform::testing::Harness::ScreenPoint(Bar().GetSafeHwnd(), rect.CenterPoint()));
        m_harness.Pump();
        CRXKMPopupMenu* popup = CRXKMPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        CRXKMPopupMenuBar* items = popup->GetMenuBar();
        if (how.keys.empty()) {
            const int alpha = items->CommandToIndex(AFX_IDM_FIRST_MDICHILD);
            ASSERT_GE(alpha, 0);
            items->GetItemRect(alpha, rect);
            const POINT entry =
                platform::testing::Harness::ScreenPoint(items->GetSafeHwnd(), rect.CenterPoint());
            // As a hand does it: onto the entry, then the click.
            m_harness.MoveTo(entry);
            m_harness.Pump();
            m_harness.Click(entry);
        }
        for (const UINT key : how.keys)
            EXPECT_TRUE(Offer(WM_KEYDOWN, key));
        m_harness.Pump();
        EXPECT_EQ(m_frame->MDIGetActive(), first);
        EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);
        // Both windows go before the next round, so that Alpha is the first of the list again and
        // keeps its number 1.
        first->DestroyWindow();
        second->DestroyWindow();
        m_harness.Pump();
    }
}

// However narrow the frame is sized, the bar wraps its menus into as many rows as it needs and
// shows every one of them, the maximised window's buttons after them, nothing over anything
// and no empty row; widened again it is one row.
TEST_F(MenuBarTest, ANarrowFrameWrapsTheMenusAndKeepsEveryButtonInSight) {
    CRXKMMDIChildWnd* child = Open(m_plan);
    child->MDIMaximize();
    m_harness.Pump();
    // Every button shown inside the bar, none over another, no empty row below them; the
    // bar's height.
    auto laidOut = [&] {
        CRect client;
        Bar().GetClientRect(client);
        std::vector<CRect> shown;
        LONG lowest = 0;
        for (int i = 0; i < Bar().GetButtonCount(); ++i) {
            const CRXKMToolbarButton* button = Bar().GetButton(i);
            const CRect rect = button->GetRect();
            EXPECT_FALSE(button->IsHidden()) << i;
            EXPECT_FALSE(rect.IsRectEmpty()) << i;
            // The intersection equals the button's rectangle only when the button lies wholly
            // inside the bar.
            EXPECT_EQ(rect & client, rect) << i << " lies outside the bar";
            for (const CRect& other : shown) {
                EXPECT_TRUE((rect & other).IsRectEmpty()) << i << " lies over another button";
            }
            shown.push_back(rect);
            lowest = std::max(lowest, rect.bottom);
        }
        EXPECT_LE(client.bottom - lowest, 5) << "an empty row below the buttons";
        return client.Height();
    };
    CRect frame;
    m_frame->GetWindowRect(frame);
    // Measured while the frame still has its full width, as the height that more rows must exceed
    // and that must come back at the end.
    const int oneRow = laidOut();
    // As a hand narrows it: the frame's right border dragged far to the left.
    m_harness.Drag(POINT{frame.right - 2, frame.CenterPoint().y},
                   POINT{frame.left + 150, frame.CenterPoint().y}, 6);
    m_harness.Pump();
    CRect narrow;
    m_frame->GetWindowRect(narrow);
    // The border is dropped 150 pixels from the left edge, so a width of 200 or more means the
    // drag did not take hold and the wrapping below would not be tested.
    ASSERT_LT(narrow.Width(), 200);
    EXPECT_GT(laidOut(), oneRow);
    m_frame->SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_harness.Pump();
    EXPECT_EQ(laidOut(), oneRow);
}

using MenuBarLookTest = MenuBarTest;

TEST_F(MenuBarLookTest, MaximisedChildButtons) {
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    // A colour to tell painted from unpainted: where it still shows after DoPaint, the bar has
    // drawn nothing.
    constexpr COLORREF kGround = RGB(0, 0, 255);
    CRXKMMDIChildWnd* child = Open(m_plan);
    child->SendMessage(WM_SETICON, ICON_SMALL,
                       reinterpret_cast<LPARAM>(::LoadIconW(nullptr, IDI_APPLICATION)));
    ::EnableMenuItem(::GetSystemMenu(child->GetSafeHwnd(), FALSE), SC_CLOSE,
                     MF_BYCOMMAND | MF_GRAYED);
    child->MDIMaximize();
    m_harness.Pump();
    CRect client;
    Bar().GetClientRect(client);
    // Painting into a canvas of the bar's client size lets the button rectangles be used as canvas
    // coordinates unchanged.
    ToolkitCanvas canvas(client.Width(), client.Height(), kGround);
    Bar().DoPaint(&canvas.cdc);
    auto colours = [&](const CRect& rect) {
        std::set<COLORREF> found;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                found.insert(canvas.Pixel(x, y));
            }
        }
        return found;
    };
    // Valid only while the window is maximised, as the lookup finds no caption button otherwise.
    auto rectOf = [&](UINT command) { return Bar().FindSystemButton(command)->GetRect(); };
    // Minimise and restore carry black glyphs; the disabled close is embossed, never black.
    EXPECT_GT(colours(rectOf(SC_MINIMIZE)).count(kBlack), 0U);
    EXPECT_GT(colours(rectOf(SC_RESTORE)).count(kBlack), 0U);
    const std::set<COLORREF> close = colours(rectOf(SC_CLOSE));
    EXPECT_EQ(close.count(kBlack), 0U);
    // More than two colours means that the disabled button still shows a glyph and is not just a
    // flat face with one edge colour.
    EXPECT_GT(close.size(), 2U);
    // The one-pixel gaps between them show the bar's face.
    const CRect restore = rectOf(SC_RESTORE);
    // The right edge is not part of the button, so this column is the first one beyond it, the gap
    // before the close button.
    const COLORREF gap = canvas.Pixel(restore.right, restore.CenterPoint().y);
    EXPECT_NE(gap, kBlack);
    EXPECT_NE(gap, kGround);
    // The window's icon at the left of its button, drawn over the face.
    const CRect icon = Bar().GetButton(0)->GetRect();
    // A plain face would give a single colour, so more than two show that the icon itself was
    // drawn.
    EXPECT_GT(colours(icon).size(), 2U);
    EXPECT_TRUE(m_harness.WriteWindowPng(m_frame->GetSafeHwnd(),
                                         PELLMARK_PICTURE_DIR "/toolkit-menu-maximised-child.png"));
}

} // namespace
