// Tearing a sub-menu off: the strip of its popup menu dragged makes a floating toolbar of its
// items, kept by the frame, saved under "ControlBars-TearOff-<n>" and made again at the next
// start; a stored bar of a class that is not a toolbar ends the loading.

#include "ToolBarFixture.h"

#include "platform/user/MenuApi.h"
#include "toolkit/bars/RXKMFrameImpl.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <gtest/gtest.h>

namespace {

// GetFreeTearOffId hands this out first, so the bar torn off in these tests carries 40000 as its
// control id.
constexpr UINT kFirstTearOffId = 40000;

class TearOffTest : public ToolBarFixture {
protected:
    void SetUp() override {
        ToolBarFixture::SetUp();
        // A static shared by all tests in the process, which is why TearDown switches it on again.
        CRXKMMenuSound::m_bEnableSounds = FALSE;
        CRXKMToolBar::m_AnimationType = 0;
        // Key() builds its path from this workspace, so the base has to be set before a key is
        // read or written.
        m_workspace.SetRegistryBase(L"Settings");
        // Comes before GetFreeTearOffId below, since the ids given out there are drawn from this
        // range, 40000 to 40009.
        ASSERT_TRUE(m_workspace.EnableTearOffMenus(kFirstTearOffId, kFirstTearOffId + 9));
        m_bar = AddToolBar(128, 0xEA31);
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, 57601, L"&Open\tCtrl+O");
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, 57603, L"&Save");
        // The menu handle is destroyed right after this, so the button must have taken in the
        // items by the time its constructor returns.
        m_button = new CRXKMToolbarMenuButton(static_cast<UINT>(-1), menu, -1, L"&Tools");
        ::DestroyMenu(menu);
        // A non-zero id is what gives the popup its strip; one test sets it back to 0 to lose it.
        m_button->SetTearOffId(g_pTearOffMenuManager->GetFreeTearOffId());
        m_bar->InsertButton(m_button, 0);
        m_bar->AdjustLayout();
        m_frame->RecalcLayout();
        m_harness.Pump();
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave its popup open, and it has to go
        // before the base fixture tears down.
        if (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu()) {
            menu->DestroyWindow();
        }
        CRXKMMenuSound::m_bEnableSounds = TRUE;
        ToolBarFixture::TearDown();
    }

    CRXKMFrameImpl& Impl() { return m_frame->GetFrameImpl(); }
    CString Key(int n) {
        CString key;
        // The cast matters: a variadic call needs a plain pointer for %s. With n = 0 the path ends
        // in ControlBars-TearOff-0.
        key.Format(L"%sControlBars-TearOff-%d",
                   static_cast<LPCWSTR>(m_workspace.GetRegSectionPath()), n);
        return key;
    }

    // Opens the menu and drags its strip down into its items, then 100 pixels further; the
    // button stays down when asked.
    void TearTheMenuOff(bool release = true) {
        CPoint button = Centre(m_bar, 0);
        m_bar->ClientToScreen(&button);
        m_harness.Click(button);
        m_harness.Pump();
        CRXKMPopupMenu* popup = CRXKMPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->HasTearOffCaption());
        CRect strip = popup->GetTearOffCaptionRect();
        popup->ClientToScreen(strip);
        // Harness moves take screen points, so the strip was converted from the popup's client
        // coordinates first.
        const CPoint start = strip.CenterPoint();
        m_harness.MoveTo(start);
        m_harness.Press();
        // Both moves are measured from the press point: 15 pixels down to leave the strip, then 50
        // right and 100 down.
        m_harness.MoveTo(CPoint(start.x, start.y + 15));
        m_harness.MoveTo(CPoint(start.x + 50, start.y + 100));
        // Without the release the drag is still pending on return, and the caller has to let the
        // left button go itself.
        if (release) {
            m_harness.Release();
        }
        m_harness.Pump();
    }

    CRXKMWorkspace m_workspace;
    ProbeToolBar* m_bar = nullptr;
    CRXKMToolbarMenuButton* m_button = nullptr;
};

TEST_F(TearOffTest, AMenuTornOffFloatsAndComesBackAfterARestart) {
    // A failed ASSERT inside the helper only returns from the helper; this wrapper is what stops
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(TearTheMenuOff());
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);
    ASSERT_EQ(Impl().GetTearOffBars().size(), 1U);
    CRXKMToolBar* torn = Impl().GetTearOffBars().front();
    EXPECT_EQ(static_cast<UINT>(torn->GetDlgCtrlID()), kFirstTearOffId);
    CString name;
    torn->GetWindowText(name);
    // The title is the menu button's text "&Tools" without its ampersand, while the items below
    // keep theirs.
    EXPECT_EQ(name.Str(), L"Tools");
    // Open, a separator, Save: commands with their text, the shortcut left to the menu.
    ASSERT_EQ(torn->GetButtonCount(), 3);
    EXPECT_EQ(torn->GetButton(0)->m_nID, 57601U);
    EXPECT_EQ(torn->GetButton(0)->m_strText.Str(), L"&Open");
    EXPECT_NE(torn->GetButton(1)->m_nStyle & TBBS_SEPARATOR, 0U);
    EXPECT_NE(torn->GetParentMiniFrame(), nullptr);

    Impl().SaveTearOffBars();
    {
        // The second argument is TRUE where the tests only read and FALSE where they write. The
        // block closes this reader before the bars are loaded.
        CRXKMRegistry reg(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(Key(0)));
        int id = 0;
        CString stored;
        EXPECT_TRUE(reg.Read(L"ID", id));
        EXPECT_EQ(id, static_cast<int>(kFirstTearOffId));
        EXPECT_TRUE(reg.Read(L"Name", stored));
        EXPECT_EQ(stored.Str(), L"Tools");
        EXPECT_TRUE(reg.ValueExists(L"State"));
        // Keys are numbered from 0 without a spare one, so a single bar leaves key 1 absent.
        EXPECT_FALSE(CRXKMRegistry(FALSE, TRUE).Open(Key(1)));
    }

    // The next start makes the bar again from what was stored.
    Impl().LoadTearOffBars();
    // The list held one bar before loading and holds one after it: loading replaces the list
    // instead of adding to it, so the old pointer is not used again.
    ASSERT_EQ(Impl().GetTearOffBars().size(), 1U);
    CRXKMToolBar* again = Impl().GetTearOffBars().front();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(static_cast<UINT>(again->GetDlgCtrlID()), kFirstTearOffId);
    again->GetWindowText(name);
    EXPECT_EQ(name.Str(), L"Tools");
    EXPECT_EQ(again->GetButtonCount(), 3);
}

TEST_F(TearOffTest, AStoredStateThatIsNoToolbarEndsTheLoading) {
    ASSERT_NO_FATAL_FAILURE(TearTheMenuOff());
    ASSERT_EQ(Impl().GetTearOffBars().size(), 1U);
    CRXKMToolBar* torn = Impl().GetTearOffBars().front();
    CRXKMToolbarButton foreign(57601, 0, L"Open");
    {
        CRXKMRegistry reg(FALSE, FALSE);
        // Key 0 stores a button where the bar belongs; key 1 a sound bar behind it.
        for (int n : {0, 1}) {
            ASSERT_TRUE(reg.CreateKey(Key(n)));
            reg.Write(L"ID", static_cast<int>(kFirstTearOffId + n));
            reg.Write(L"Name", L"Tools");
            // The casts give both branches of the conditional one common type, which a button and
            // a toolbar pointer do not have by themselves.
            reg.Write(L"State", n == 0 ? static_cast<const CObject*>(&foreign)
                                       : static_cast<const CObject*>(torn));
        }
    }
    Impl().LoadTearOffBars();
    // Key 1 holds a proper bar with id 40001, so an empty list shows that loading stops at key 0
    // and does not merely skip it.
    EXPECT_TRUE(Impl().GetTearOffBars().empty());
}

TEST_F(TearOffTest, AMenuWithoutATearOffIdHasNoStrip) {
    m_button->SetTearOffId(0);
    CPoint button = Centre(m_bar, 0);
    m_bar->ClientToScreen(&button);
    m_harness.Click(button);
    m_harness.Pump();
    CRXKMPopupMenu* popup = CRXKMPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->HasTearOffCaption());
    // Calling TearOff directly is refused too, so the id guards the action and not just the
    // drawing of the strip.
    EXPECT_FALSE(popup->TearOff(CPoint(10, 10)));
    EXPECT_TRUE(Impl().GetTearOffBars().empty());
}

TEST_F(TearOffTest, EscOrTheRightButtonTakesTheTearOffBack) {
    // Both passes share one fixture, so each must end with no torn bar and no open menu.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "right button");
        ASSERT_NO_FATAL_FAILURE(TearTheMenuOff(false));
        CRXKMPopupMenu* popup = CRXKMPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        // During the drag the popup is only hidden, while its bar is already in the frame's list;
        // that lets a cancel bring the same popup back.
        EXPECT_FALSE(popup->IsWindowVisible());
        ASSERT_EQ(Impl().GetTearOffBars().size(), 1U);
        if (escape) {
            // The frame hands the open menu its keys.
            popup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        } else {
            // Button 1 is the right one, pressed while the left is still held from the drag.
            m_harness.Press(1);
            m_harness.Release(1);
        }
        // The left release arrives after the cancel and must not complete the tear-off.
        m_harness.Release();
        m_harness.Pump();
        EXPECT_TRUE(Impl().GetTearOffBars().empty());
        ASSERT_EQ(CRXKMPopupMenu::GetActiveMenu(), popup);
        EXPECT_TRUE(popup->IsWindowVisible());
        // Closes the restored popup so that the next pass opens the menu with its click.
        popup->CloseMenu();
        m_harness.Pump();
    }
}

} // namespace
