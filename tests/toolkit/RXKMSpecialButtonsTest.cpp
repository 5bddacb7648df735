// The buttons the bars make for themselves: the chevron's menu, the show-all item and the
// maximised window's system-menu button.

#include "ToolBarFixture.h"

#include "platform/controls/CommonControlTypes.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMShowAllButton.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMToolbarSystemMenuButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using ChevronMenuTest = ToolBarFixture;

// Each item as "text/command", a separator as "-".
std::vector<std::wstring> Describe(const CCustomizeButton& chevron) {
    std::vector<std::wstring> shown;
    for (const auto& item : chevron.CreateMenuItems()) {
        // The style bit is tested first, so a separator comes out as "-" whatever its text and id
        // hold.
        if ((item->m_nStyle & TBBS_SEPARATOR) != 0) {
            shown.push_back(L"-");
        } else {
            // EXPECT rather than ASSERT, because a fatal googletest assertion cannot stand in a
            // function that returns a value.
            EXPECT_TRUE(item->m_bText);
            shown.push_back(std::wstring(item->m_strText.Str()) + L"/" +
                            std::to_wstring(item->m_nID));
        }
    }
    return shown;
}

TEST_F(ChevronMenuTest, HiddenButtonsAreListedWithoutLeadingOrTrailingSeparators) {
    CRXKMToolbarButton a(57600, -1, L"A");
    CRXKMToolbarButton b(57601, -1, L"B");
    CRXKMToolbarButton untitled(57603, -1);
    CRXKMToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    CRXKMToolbarMenuButton menu(0, -1, L"Menu");
    CCustomizeButton chevron;
    using Shown = std::vector<std::wstring>;

    // The list holds plain pointers to the locals above, so one separator object can stand in it
    // twice. The second has no button after it and is dropped: four entries give three items.
    chevron.GetInvisibleButtons() = {&a, &separator, &b, &separator};
    EXPECT_EQ(Describe(chevron), (Shown{L"A/57600", L"-", L"B/57601"}));

    // A leading separator goes too; a button without text takes its tool-tip name; a menu
    // button comes as a menu button.
    chevron.GetInvisibleButtons() = {&separator, &untitled, &menu};
    EXPECT_EQ(Describe(chevron), (Shown{L"Save/57603", L"Menu/0"}));
    // The returned list is a temporary that lives to the end of this statement, so the pointer
    // from get() is still valid for the cast.
    EXPECT_NE(dynamic_cast<CRXKMToolbarMenuButton*>(chevron.CreateMenuItems()[1].get()), nullptr);

    // The customise command follows a separator, or stands alone without hidden buttons.
    chevron.SetCustomizeCommand(33000, L"Customize...");
    EXPECT_EQ(Describe(chevron), (Shown{L"Save/57603", L"Menu/0", L"-", L"Customize.../33000"}));
    chevron.GetInvisibleButtons().clear();
    EXPECT_EQ(Describe(chevron), (Shown{L"Customize.../33000"}));
}

TEST_F(ChevronMenuTest, AClickOnTheChevronListsTheButtonsThatDoNotFit) {
    // The flag is static and outlives the test, hence the switch back to TRUE at the end.
    CRXKMMenuSound::m_bEnableSounds = FALSE;
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    bar->EnableCustomizeButton(TRUE);
    // The bar has to be too narrow for its buttons, or nothing would be hidden and the click would
    // have nothing to list.
    bar->SetWindowPos(nullptr, 0, 0, 150, 25, SWP_NOMOVE | SWP_NOZORDER);
    CCustomizeButton* chevron = bar->GetCustomizeButton();
    // Counted before the click, so that the popup can be compared with what the chevron offered at
    // this width.
    const size_t hidden = chevron->CreateMenuItems().size();
    ASSERT_GT(hidden, 0U);
    const CRect rect = chevron->GetRect();
    // The chevron's rectangle is relative to the bar's client area, while the harness clicks at
    // screen points, so its centre is converted first.
    m_harness.Click(
        platform::testing::Harness::ScreenPoint(bar->GetSafeHwnd(), rect.CenterPoint()));
    // The popup is looked up only after the messages of the click have been handled.
    m_harness.Pump();
    CRXKMPopupMenu* popup = chevron->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(static_cast<size_t>(popup->GetMenuItemCount()), hidden);
    popup->DestroyWindow();
    m_harness.Pump();
    CRXKMMenuSound::m_bEnableSounds = TRUE;
}

TEST_F(ChevronMenuTest, TheShowAllItemNamesItsKeyAndHasItsOwnSize) {
    CRXKMShowAllButton showAll;
    // The default size of 23 by 22 has no effect on the result: the width is 50 and the height is
    // that of a menu image plus 6.
    const CSize size = showAll.OnCalculateSize(nullptr, CSize(23, 22), TRUE);
    EXPECT_EQ(size, CSize(50, CRXKMMenuImages::GetSize().cy + 6));
    TTTOOLINFOW info{};
    // A value other than zero, so that the check below shows the call itself clears the id.
    info.uId = 77;
    EXPECT_TRUE(showAll.QueryFrameTooltip(nullptr, &info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::wstring(info.lpszText), L"Expand (Ctrl+Down)");
    EXPECT_EQ(info.uId, 0U);
    // The tip text is handed over to the caller, who releases it with free.
    std::free(info.lpszText);
}

TEST_F(ChevronMenuTest, TheSystemMenuButtonsMenuFollowsTheWindowsSystemMenu) {
    HMENU system = ::CreatePopupMenu();
    ::AppendMenuW(system, MF_STRING, SC_RESTORE, L"&Restore");
    ::AppendMenuW(system, MF_STRING, SC_MINIMIZE, L"Mi&nimize");
    ::AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(system, MF_STRING, SC_CLOSE, L"&Close");
    CRXKMToolbarSystemMenuButton button(system, nullptr);
    EXPECT_FALSE(button.CanBeStored());
    // Three commands and the separator, which counts as an entry too.
    EXPECT_EQ(button.GetCommands().GetCount(), 4);
    // Changed after the button was made: the menu it builds shows the state of now.
    ::EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    ::CheckMenuItem(system, SC_RESTORE, MF_BYCOMMAND | MF_CHECKED);
    // The built menu is a second handle, destroyed separately from the system menu at the end.
    HMENU built = button.CreateMenu();
    ASSERT_NE(built, nullptr);
    EXPECT_NE(::GetMenuState(built, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0U);
    EXPECT_NE(::GetMenuState(built, SC_RESTORE, MF_BYCOMMAND) & MF_CHECKED, 0U);
    // GetMenuState returns all bits set for a command it cannot find, so a zero here also proves
    // that Minimize is in the built menu.
    EXPECT_EQ(::GetMenuState(built, SC_MINIMIZE, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), 0U);
    ::DestroyMenu(built);
    ::DestroyMenu(system);
}

} // namespace
