// The customise sheet's Menu page: the menus of the document types edited on the menu bar,
// each keeping its edits, reset from their resources into every window of their type, and
// context menus edited in windows of their own.

#include "MenuPagesFixture.h"

#include "platform/user/MenuApi.h"
#include "toolkit/bars/MenuHash.h"
#include "toolkit/bars/RXKMContextMenuManager.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/ToolkitRes.h"

namespace {

using Items = std::vector<std::wstring>;

// Adds nothing to the fixture. It gives these tests a suite of their own, apart from the context
// menu tests below, which need a workspace before each test.
class MenuPageTest : public MenuPagesFixture {};

TEST_F(MenuPageTest, OpensOnTheActiveTypesMenuWithEachTypeListedOnce) {
    struct Case {
        bool planOpen;
        std::wstring selected;
        std::wstring description;
        Items shown;
    };
    const Case cases[] = {
        {true, L"Plan", L"Plan document", {L"&File", L"&Edit", L"&Window"}},
        {false,
         L"Default Menu",
         L"Default application menu. Appears when no documents are open.",
         {L"&File", L"&Help"}},
    };
    for (const Case& c : cases) {
        CDocument* plan = c.planOpen ? Open(m_plan) : nullptr;
        OpenSheet(0x1F, L"Menu");
        HWND page = Page(L"Menu");
        // The list is the same with and without an open document. The later tests rely on this
        // order when they choose by index: 0 is Plan, 1 is Notes, 2 is the default menu.
        EXPECT_EQ(ComboItems(page, IDC_RXKBARRES_MENU_LIST),
                  (Items{L"Plan", L"Notes", L"Default Menu"}));
        EXPECT_EQ(ComboText(page, IDC_RXKBARRES_MENU_LIST), c.selected);
        wchar_t text[128] = {};
        ::GetDlgItemTextW(page, IDC_RXKBARRES_MENU_DESCRIPTION, text, 128);
        EXPECT_EQ(std::wstring(text), c.description);
        EXPECT_EQ(Shown(), c.shown);
        CloseSheet();
        // The next case expects the default menu, which the page opens on only when no document is
        // active, so the plan has to be gone before the loop goes round.
        if (plan != nullptr) {
            plan->OnCloseDocument();
            m_harness.Pump();
        }
    }
}

TEST_F(MenuPageTest, TheSheetsFlagsOfferShadowsAndAnimationsAndNoContextMenusWithoutManager) {
    struct Case {
        UINT flags;
        bool shadows;
        bool animations;
    };
    // The three values keep the two options apart: 0x1F shows both, 0x06 neither, and 0x01 the
    // shadows without the animations. A page that tied one control to the other would fail the
    // last case.
    for (const Case& c :
         {Case{0x1F, true, true}, Case{0x06, false, false}, Case{0x01, true, false}}) {
        OpenSheet(c.flags, L"Menu");
        HWND page = Page(L"Menu");
        EXPECT_EQ(Visible(page, IDC_RXKBARRES_MENU_SHADOWS), c.shadows) << c.flags;
        EXPECT_EQ(Visible(page, IDC_RXKBARRES_MENU_ANIMATION), c.animations) << c.flags;
        EXPECT_EQ(Visible(page, IDC_RXKBARRES_MENU_ANIMATION_LABEL), c.animations) << c.flags;
        // This suite enables no context menu manager, unlike ContextMenuPageTest, so these
        // controls must stay hidden even with the flags that show everything else.
        for (int id : {IDC_RXKBARRES_CONTEXT_MENU_LIST, IDC_RXKBARRES_CONTEXT_FRAME,
                       IDC_RXKBARRES_CONTEXT_HINT, IDC_RXKBARRES_RESET_CONTEXT_MENU,
                       IDC_RXKBARRES_CONTEXT_MENU_CAPTION}) {
            EXPECT_FALSE(Visible(page, id)) << id;
        }
        CloseSheet();
    }
}

TEST_F(MenuPageTest, AnimationAndShadowsTakeEffectWhenThePageEnds) {
    // The settings are static, shared by the whole program. The click below toggles the check box,
    // so it ends as FALSE only if the page opened with shadows on.
    CRXKMToolBar::m_bMenuShadows = TRUE;
    OpenSheet(0x1F, L"Menu");
    HWND page = Page(L"Menu");
    EXPECT_EQ(ComboItems(page, IDC_RXKBARRES_MENU_ANIMATION),
              (Items{L"None", L"Unfold", L"Slide", L"Fade"}));
    Choose(page, IDC_RXKBARRES_MENU_ANIMATION, 2);
    ::SendDlgItemMessageW(page, IDC_RXKBARRES_MENU_SHADOWS, BM_CLICK, 0, 0);
    // Still the value from before the choice: the page holds index 2, Slide, until it ends and
    // only then writes it to the static member.
    EXPECT_EQ(CRXKMToolBar::m_AnimationType, 0);
    CloseSheet();
    EXPECT_EQ(CRXKMToolBar::m_AnimationType, 2);
    EXPECT_FALSE(CRXKMToolBar::m_bMenuShadows);
}

TEST_F(MenuPageTest, SwitchingBetweenTypesKeepsEachMenusEdits) {
    CDocument* plan = Open(m_plan);
    OpenSheet(0x1F, L"Menu");
    HWND page = Page(L"Menu");
    // The user takes Edit off the plan's menu, then looks at the notes' menu and comes back.
    ASSERT_TRUE(m_frame->m_menuBar.RemoveButton(1));
    // No notes window is open at this point. The type's menu can be shown and edited on the bar
    // all the same.
    Choose(page, IDC_RXKBARRES_MENU_LIST, 1);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Print", L"&Window"}));
    ASSERT_TRUE(m_frame->m_menuBar.RemoveButton(1));
    Choose(page, IDC_RXKBARRES_MENU_LIST, 2);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Help"}));
    Choose(page, IDC_RXKBARRES_MENU_LIST, 0);
    // Plan began as File, Edit, Window and Notes as File, Print, Window. Each lost index 1, so
    // both now read File, Window, and a menu that had dropped its edit would show three items
    // again.
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
    Choose(page, IDC_RXKBARRES_MENU_LIST, 1);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));

    // A notes window becoming active shows its type on the page.
    CDocument* notes = Open(m_notes);
    EXPECT_EQ(ComboText(page, IDC_RXKBARRES_MENU_LIST), L"Notes");
    FrameOf(plan)->MDIActivate();
    m_harness.Pump();
    EXPECT_EQ(ComboText(page, IDC_RXKBARRES_MENU_LIST), L"Plan");

    // Closed, the sheet leaves the active type's menu, edited.
    Choose(page, IDC_RXKBARRES_MENU_LIST, 1);
    // The page shows Notes here while the plan's window is the active one, so closing has to
    // switch the bar back to the plan's menu and not just leave what is on it.
    CloseSheet();
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
    // The edits to the notes' menu must outlive the sheet, because this window takes its menu only
    // after the page is gone.
    FrameOf(notes)->MDIActivate();
    m_harness.Pump();
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
}

// Without the document types on the page, their menus are the bar's own business: the default
// menu the page showed keeps its items.
TEST_F(MenuPageTest, ATypeThePageDoesNotListShowsItsOwnMenuAndLeavesTheDefaultAlone) {
    // The last argument keeps the document types off the page, which leaves the default menu as
    // its one entry.
    OpenSheet(0x1F, L"Menu", FALSE);
    HWND page = Page(L"Menu");
    EXPECT_EQ(ComboItems(page, IDC_RXKBARRES_MENU_LIST), (Items{L"Default Menu"}));
    Open(m_plan);
    EXPECT_EQ(ComboText(page, IDC_RXKBARRES_MENU_LIST), L"");
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Edit", L"&Window"}));
    // This edit belongs to the plan's menu, though the page last showed the default one. Were it
    // stored under the page's entry, the default menu would come back below without its Help.
    ASSERT_TRUE(m_frame->m_menuBar.RemoveButton(1));
    CloseSheet();
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));
    m_app.CloseAllDocuments(TRUE);
    m_harness.Pump();
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Help"}));
}

TEST_F(MenuPageTest, ResetReplacesTheTypesMenuInEveryWindowOfTheType) {
    // Two windows of one type, because each child frame keeps its own copy of the shared menu
    // handle and a reset has to renew them all.
    CDocument* first = Open(m_plan);
    CDocument* second = Open(m_plan);
    OpenSheet(0x1F, L"Menu");
    HWND page = Page(L"Menu");
    ASSERT_TRUE(m_frame->m_menuBar.RemoveButton(1));
    const HMENU oldMenu = m_plan->m_hMenuShared;

    // The answer is queued before the click: the message is sent, not posted, so the question
    // comes up before the call returns.
    m_scripts.AnswerMessageBoxes({IDNO});
    ::SendDlgItemMessageW(page, IDC_RXKBARRES_RESET_FRAME_MENU, BM_CLICK, 0, 0);
    m_harness.Pump();
    ASSERT_EQ(m_scripts.MessageBoxes().size(), 1U);
    EXPECT_EQ(m_scripts.MessageBoxes()[0].text,
              L"All your changes will be lost! Do you really want to reset the menu 'Plan'?");
    // After No, both the handle and the edited items are as they were. The edit is lost only in
    // the second round, which answers Yes.
    EXPECT_EQ(m_plan->m_hMenuShared, oldMenu);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Window"}));

    m_scripts.AnswerMessageBoxes({IDYES});
    ::SendDlgItemMessageW(page, IDC_RXKBARRES_RESET_FRAME_MENU, BM_CLICK, 0, 0);
    m_harness.Pump();
    const HMENU newMenu = m_plan->m_hMenuShared;
    EXPECT_NE(newMenu, oldMenu);
    // The old menu is destroyed, so a window that still held its handle would be left with a dead
    // one. That is why both child frames are checked next.
    EXPECT_FALSE(::IsMenu(oldMenu));
    EXPECT_EQ(FrameOf(first)->m_hMenuShared, newMenu);
    EXPECT_EQ(FrameOf(second)->m_hMenuShared, newMenu);
    // Exactly one entry, although Reset was clicked twice: the refused reset must not notify the
    // frame.
    EXPECT_EQ(m_frame->resetMenus, (std::vector<WPARAM>{IDR_MENU_PLAN}));
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Edit", L"&Window"}));

    CloseSheet();
    EXPECT_EQ(m_frame->m_menuBar.GetMenu(), newMenu);
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Edit", L"&Window"}));
}

TEST_F(MenuPageTest, ResetOfTheDefaultMenuGivesTheFrameItsNewMenu) {
    // With no document open the page starts on the default menu, so Reset applies to it without a
    // choice in the list.
    OpenSheet(0x1F, L"Menu");
    HWND page = Page(L"Menu");
    ASSERT_TRUE(m_frame->m_menuBar.RemoveButton(1));
    const HMENU oldMenu = m_frame->m_hMenuDefault;
    m_scripts.AnswerMessageBoxes({IDYES});
    ::SendDlgItemMessageW(page, IDC_RXKBARRES_RESET_FRAME_MENU, BM_CLICK, 0, 0);
    m_harness.Pump();
    EXPECT_NE(m_frame->m_hMenuDefault, oldMenu);
    EXPECT_FALSE(::IsMenu(oldMenu));
    // The frame and the menu bar each hold the default menu's handle. Both must change together,
    // or the bar would later go back to the destroyed menu.
    EXPECT_EQ(m_frame->m_menuBar.GetDefaultMenu(), m_frame->m_hMenuDefault);
    EXPECT_EQ(m_frame->resetMenus, (std::vector<WPARAM>{IDR_MENU_FRAME}));
    CloseSheet();
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Help"}));
    // The new menu is the one a closing last window brings back.
    CDocument* plan = Open(m_plan);
    plan->OnCloseDocument();
    m_harness.Pump();
    EXPECT_EQ(m_frame->m_menuBar.GetMenu(), m_frame->m_hMenuDefault);
}

// The Toolbars page's Reset of the menu bar: every menu back from its resource, in every
// window, with a maximised window's buttons kept and the open Menu page following.
TEST_F(MenuPageTest, ResettingTheMenuBarBringsEveryMenuBackFromItsResource) {
    CDocument* plan = Open(m_plan);
    FrameOf(plan)->MDIMaximize();
    m_harness.Pump();
    CRXKMMenuBar& bar = m_frame->m_menuBar;
    ASSERT_TRUE(bar.IsMaximizeMode());
    // The menu items between the maximised window's icon and its caption buttons.
    auto menuItems = [&] {
        const Items shown = Shown();
        // With the window maximised, item 0 is its icon and the last GetSystemButtonsCount() items
        // are the caption buttons. Without that icon, the + 1 would drop File instead.
        return Items(shown.begin() + 1, shown.end() - bar.GetSystemButtonsCount());
    };
    OpenSheet(0x1F, L"Menu");
    HWND menuPage = Page(L"Menu");
    // Edit off the plan's menu, Help off the default menu, then back on the plan's.
    ASSERT_TRUE(bar.RemoveButton(2));
    Choose(menuPage, IDC_RXKBARRES_MENU_LIST, 2);
    // Indices count the icon at 0 and File at 1, so 2 is Help here, just as it was Edit on the
    // plan's menu above.
    ASSERT_TRUE(bar.RemoveButton(2));
    EXPECT_EQ(menuItems(), (Items{L"&File"}));
    Choose(menuPage, IDC_RXKBARRES_MENU_LIST, 0);
    EXPECT_EQ(menuItems(), (Items{L"&File", L"&Window"}));
    // Both handles are kept because the reset must replace the default menu too, although the
    // plan's is the one on the bar.
    const HMENU oldPlan = m_plan->m_hMenuShared;
    const HMENU oldDefault = m_frame->m_hMenuDefault;

    HWND toolbars = Page(L"Toolbars");
    HWND list = ::GetDlgItem(toolbars, IDC_RXKBARRES_TOOLBAR_LIST);
    // A start index of -1 searches the whole list from the top. A missing entry gives LB_ERR,
    // which is -1 and stops the test at the next check.
    const auto menuBar = static_cast<int>(
        ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(L"Menu Bar")));
    ASSERT_GE(menuBar, 0);
    ChooseInList(toolbars, IDC_RXKBARRES_TOOLBAR_LIST, menuBar);
    ASSERT_TRUE(Enabled(toolbars, IDC_RXKBARRES_RESET));
    m_scripts.AnswerMessageBoxes({IDYES});
    ::SendDlgItemMessageW(toolbars, IDC_RXKBARRES_RESET, BM_CLICK, 0, 0);
    m_harness.Pump();
    ASSERT_EQ(m_scripts.MessageBoxes().size(), 1U);
    EXPECT_EQ(m_scripts.MessageBoxes()[0].text,
              L"All your changes will be lost! Do you really want to reset the toolbar 'Menu "
              L"Bar'?");

    EXPECT_FALSE(::IsMenu(oldPlan));
    EXPECT_FALSE(::IsMenu(oldDefault));
    EXPECT_EQ(FrameOf(plan)->m_hMenuShared, m_plan->m_hMenuShared);
    EXPECT_EQ(bar.GetDefaultMenu(), m_frame->m_hMenuDefault);
    EXPECT_EQ(bar.GetMenu(), m_plan->m_hMenuShared);
    // Rebuilding the bar from the new menu must not lose the items that come from the maximised
    // window and not from the resource.
    EXPECT_TRUE(bar.IsMaximizeMode());
    EXPECT_NE(bar.FindSystemButton(SC_CLOSE), nullptr);
    EXPECT_EQ(menuItems(), (Items{L"&File", L"&Edit", L"&Window"}));

    // The Menu page shows the reloaded menus and leaves the active one when it ends.
    menuPage = Page(L"Menu");
    EXPECT_EQ(ComboText(menuPage, IDC_RXKBARRES_MENU_LIST), L"Plan");
    Choose(menuPage, IDC_RXKBARRES_MENU_LIST, 2);
    EXPECT_EQ(menuItems(), (Items{L"&File", L"&Help"}));
    // Closed while the default menu is on show, so the bar has to return to the plan's menu by
    // itself.
    CloseSheet();
    EXPECT_EQ(bar.GetMenu(), m_plan->m_hMenuShared);
    EXPECT_EQ(menuItems(), (Items{L"&File", L"&Edit", L"&Window"}));
    plan->OnCloseDocument();
    m_harness.Pump();
    // No maximised window is left, so the bar has neither icon nor caption buttons and its items
    // are compared whole.
    EXPECT_EQ(Shown(), (Items{L"&File", L"&Help"}));
}

class ContextMenuPageTest : public MenuPagesFixture {
protected:
    // The menu is registered before a test opens the sheet, so the page finds it when it fills its
    // list. The manager has to be enabled first, as AddMenu is called on it.
    void SetUp() override {
        MenuPagesFixture::SetUp();
        m_workspace = std::make_unique<CRXKMWorkspace>();
        ASSERT_TRUE(m_workspace->EnableContextMenuManager());
        ASSERT_TRUE(RXKMGetContextMenuManager()->AddMenu(L"Plan items", IDR_MENU_PLAN));
    }
    // The reverse of SetUp: the base takes its part down while the workspace still exists, and the
    // workspace goes last.
    void TearDown() override {
        MenuPagesFixture::TearDown();
        m_workspace.reset();
    }
    // Finds the window in which a context menu is being edited, or null if there is none.
    // FromHandlePermanent gives null for windows without a lasting CWnd object, and the cast
    // passes that null on, so such windows are skipped.
    CRXKMPopupMenu* EditedMenu() {
        for (HWND hwnd : m_harness.AllWindows()) {
            auto* menu = dynamic_cast<CRXKMPopupMenu*>(CWnd::FromHandlePermanent(hwnd));
            if (menu != nullptr && menu->IsCustomizePane()) {
                return menu;
            }
        }
        return nullptr;
    }
    std::unique_ptr<CRXKMWorkspace> m_workspace;
};

TEST_F(ContextMenuPageTest, AContextMenuIsEditedInItsOwnWindowAndKeepsItsEdits) {
    OpenSheet(0x1F, L"Menu");
    HWND page = Page(L"Menu");
    // One entry for the registered menu and, before it, the one that stands for no menu chosen.
    // The page returns to that first entry when the edited window closes.
    EXPECT_EQ(ComboItems(page, IDC_RXKBARRES_CONTEXT_MENU_LIST).size(), 2U);
    EXPECT_TRUE(Enabled(page, IDC_RXKBARRES_CONTEXT_MENU_LIST));
    EXPECT_FALSE(Enabled(page, IDC_RXKBARRES_RESET_CONTEXT_MENU));

    Choose(page, IDC_RXKBARRES_CONTEXT_MENU_LIST, 1);
    CRXKMPopupMenu* menu = EditedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m_harness.Text(menu->GetSafeHwnd()), L"Plan items");
    // WS_CAPTION is made of two style bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole
    // mask keeps a merely bordered window from passing.
    EXPECT_TRUE((menu->GetStyle() & WS_CAPTION) == WS_CAPTION);
    EXPECT_TRUE(Enabled(page, IDC_RXKBARRES_RESET_CONTEXT_MENU));
    // The first sub-menu of the registered menu: File's two commands.
    ASSERT_EQ(menu->GetMenuBar()->GetButtonCount(), 2);
    ASSERT_TRUE(menu->GetMenuBar()->RemoveButton(0));
    menu->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Its window closed by the user: the page forgets it and keeps its place and items.
    menu->DestroyWindow();
    m_harness.Pump();
    EXPECT_EQ(ComboText(page, IDC_RXKBARRES_CONTEXT_MENU_LIST),
              ComboItems(page, IDC_RXKBARRES_CONTEXT_MENU_LIST)[0]);
    EXPECT_FALSE(Enabled(page, IDC_RXKBARRES_RESET_CONTEXT_MENU));
    Choose(page, IDC_RXKBARRES_CONTEXT_MENU_LIST, 1);
    // The first window is destroyed, so the pointer to it must not be used again. Choosing the
    // entry once more makes another window, which has to be looked up.
    menu = EditedMenu();
    ASSERT_NE(menu, nullptr);
    // Two commands less the one removed: the edit was kept outside the window that was destroyed.
    EXPECT_EQ(menu->GetMenuBar()->GetButtonCount(), 1);
    EXPECT_EQ(m_harness.ScreenRect(menu->GetSafeHwnd()).TopLeft(), CPoint(300, 200));

    // Reset brings the resource's items back and tells the frame.
    m_scripts.AnswerMessageBoxes({IDYES});
    ::SendDlgItemMessageW(page, IDC_RXKBARRES_RESET_CONTEXT_MENU, BM_CLICK, 0, 0);
    m_harness.Pump();
    menu = EditedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuBar()->GetButtonCount(), 2);
    // The frame is told the resource ID that SetUp passed to AddMenu, not the menu's name or its
    // place in the list.
    EXPECT_EQ(m_frame->resetContextMenus, (std::vector<WPARAM>{IDR_MENU_PLAN}));

    // The sheet's end closes it.
    CloseSheet();
    EXPECT_EQ(EditedMenu(), nullptr);
}

} // namespace
