// The context-menu manager: a tracked menu answers the chosen command (0 after Esc) without
// sending it, a shown menu closes the one open before, and a customised item set comes back
// from the registry for the next popup.

#include "ToolBarFixture.h"

#include "tests/toolkit/resources/resource.h"

#include "platform/user/MenuApi.h"
#include "toolkit/bars/MenuHash.h"
#include "toolkit/bars/RXKMContextMenuManager.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"

#include <gtest/gtest.h>

namespace {

// Runs the manager against real popup windows over the fixture's frame, with keys supplied by the
// harness. Each test starts with a manager that has loaded one resource menu under the name
// "Frame". Keys are scripted before a menu is tracked, while shown menus are found afterwards
// through the active-menu pointer. The last test also passes a changed item set through the global
// menu hash and the registry to a second manager.
class ContextMenuManagerTest : public ToolBarFixture {
protected:
    void SetUp() override {
        ToolBarFixture::SetUp();
        CRXKMMenuSound::m_bEnableSounds = FALSE;
        CRXKMToolBar::m_AnimationType = 0;
        m_app.m_pMainWnd = m_frame;
        ASSERT_TRUE(m_manager.AddMenu(L"Frame", IDR_MENU_FRAME));
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave its popup open, so it is closed here
        // while the frame still exists.
        if (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu()) {
            menu->DestroyWindow();
        }
        m_app.m_pMainWnd = nullptr;
        CRXKMMenuSound::m_bEnableSounds = TRUE;
        ToolBarFixture::TearDown();
    }

    // When the next popup menu opens, the key goes to it.
    void KeyWhenMenuOpens(UINT vk) {
        // Must be called before TrackPopupMenu, which does not return until the menu closes. The
        // cast makes the script wait for a toolkit popup and ignore other windows.
        m_harness.WhenWindowOpens(
            [](HWND hwnd) {
                return dynamic_cast<CRXKMPopupMenu*>(CWnd::FromHandle(hwnd)) != nullptr;
            },
            [this, vk](HWND) { m_harness.Key(vk); });
    }
    HMENU ContextMenu() const { return ::GetSubMenu(m_manager.GetMenuByName(L"Frame"), 0); }

    CRXKMContextMenuManager m_manager;
};

TEST_F(ContextMenuManagerTest, TrackingAnswersTheChoiceWithoutSendingIt) {
    EXPECT_EQ(RXKMGetContextMenuManager(), &m_manager);
    UINT id = 0;
    EXPECT_NE(m_manager.GetMenuByName(L"Frame", &id), nullptr);
    EXPECT_EQ(id, static_cast<UINT>(IDR_MENU_FRAME));
    EXPECT_EQ(m_manager.GetMenuByName(L"Other"), nullptr);
    // A name already taken is refused, even for a different resource.
    EXPECT_FALSE(m_manager.AddMenu(L"Frame", IDR_MENU_PLAN));

    // The mnemonic of "&New" chooses it.
    KeyWhenMenuOpens('N');
    EXPECT_EQ(m_manager.TrackPopupMenu(ContextMenu(), 100, 100, m_frame), 57600U);
    // Pumping first gives a posted command time to reach the frame, so the empty list means
    // something.
    m_harness.Pump();
    EXPECT_TRUE(m_frame->commands.empty());
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);

    KeyWhenMenuOpens(VK_ESCAPE);
    EXPECT_EQ(m_manager.TrackPopupMenu(ContextMenu(), 100, 100, m_frame), 0U);
    // No script left over shows that both menus really opened; otherwise the 0 above could come
    // from a menu that never appeared.
    EXPECT_EQ(m_harness.PendingScripts(), 0);
}

TEST_F(ContextMenuManagerTest, AShownMenuClosesTheOneOpenBefore) {
    ASSERT_TRUE(m_manager.ShowPopupMenu(IDR_MENU_FRAME, 50, 50, m_frame));
    m_harness.Pump();
    CRXKMPopupMenu* first = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(first, nullptr);
    // The handle is kept because the first popup object may be gone once the second menu opens.
    const HWND firstWindow = first->GetSafeHwnd();
    EXPECT_FALSE(m_manager.ShowPopupMenu(9999, 50, 50, m_frame));
    ASSERT_TRUE(m_manager.ShowPopupMenu(IDR_MENU_FRAME, 200, 200, m_frame));
    m_harness.Pump();
    EXPECT_FALSE(::IsWindow(firstWindow));
    CRXKMPopupMenu* second = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(second, nullptr);
    // The menu handle stays the manager's.
    second->SendMessage(WM_CLOSE);
    m_harness.Pump();
    EXPECT_TRUE(::IsMenu(ContextMenu()));
}

TEST_F(ContextMenuManagerTest, ACustomisedSetComesBackForTheNextPopup) {
    const HMENU menu = ContextMenu();
    {
        CRXKMPopupMenuBar bar;
        ASSERT_TRUE(bar.Create(m_frame, WS_CHILD | CBRS_TOP, 0xE800));
        ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
        ASSERT_EQ(bar.GetButtonCount(), 3);
        ASSERT_TRUE(bar.RemoveButton(1)); // the separator
        ASSERT_TRUE(g_menuHash.SaveMenuState(menu, &bar));
        bar.DestroyWindow();
    }
    ASSERT_TRUE(m_manager.SaveState());
    // With the state dropped from the hash, the two items expected below (three less the
    // separator) can only come from the registry.
    ASSERT_TRUE(g_menuHash.RemoveMenuState(menu));

    CRXKMContextMenuManager next;
    ASSERT_TRUE(next.AddMenu(L"Frame", IDR_MENU_FRAME));
    ASSERT_TRUE(next.LoadState());
    ASSERT_TRUE(next.ShowPopupMenu(IDR_MENU_FRAME, 50, 50, m_frame));
    m_harness.Pump();
    CRXKMPopupMenu* popup = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemCount(), 2);
    popup->DestroyWindow();
    // The hash is global and outlives this test, so the entry is removed while the second
    // manager's menu handle is still valid.
    g_menuHash.RemoveMenuState(::GetSubMenu(next.GetMenuByName(L"Frame"), 0));
}

} // namespace
