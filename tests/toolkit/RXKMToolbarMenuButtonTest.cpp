// The menu button's sub-menu: imported from a menu handle, built back into one, and its
// commands compared.

#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMTearOffManager.h"

#include "platform/testing/Harness.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own harness.
class MenuButtonTest : public ::testing::Test {
protected:
    platform::testing::Harness harness;
};

// Reads a menu text by position. The buffer has room for 63 characters and the terminator, so a
// longer text would be cut; a separator gives an empty string.
std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[64] = {};
    const int length = ::GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return std::wstring(text, static_cast<std::size_t>(length));
}

// The sub-items in menu order, as borrowed pointers that are valid only while the button lives.
// The cast relies on the sub-items being menu buttons themselves.
std::vector<const CRXKMToolbarMenuButton*> Items(const CRXKMToolbarMenuButton& button) {
    std::vector<const CRXKMToolbarMenuButton*> items;
    for (POSITION pos = button.GetCommands().GetHeadPosition(); pos != nullptr;) {
        items.push_back(
            static_cast<const CRXKMToolbarMenuButton*>(button.GetCommands().GetNext(pos)));
    }
    return items;
}

// File: Open, a separator, a Recent sub-menu with one file, then Exit as the default item in a
// new column.
HMENU FileMenu() {
    // Once appended as a pop-up this menu belongs to the File menu and is destroyed with it. The
    // caller has to destroy only the menu returned.
    HMENU recent = ::CreatePopupMenu();
    ::AppendMenuW(recent, MF_STRING, 201, L"1 Plan.pmk");
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, 101, L"&Open...\tCtrl+O");
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"&Recent");
    ::AppendMenuW(file, MF_STRING | MF_MENUBREAK, 102, L"E&xit");
    ::SetMenuDefaultItem(file, 3, TRUE);
    return file;
}

TEST_F(MenuButtonTest, AMenuBecomesSubItemsAndTheSubItemsTheSameMenuAgain) {
    HMENU file = FileMenu();
    CRXKMToolbarMenuButton button(static_cast<UINT>(-1), file, -1, L"&File");
    ::DestroyMenu(file);

    // The source menu is already destroyed here, so what follows can only come from the button's
    // own copy.
    const auto items = Items(button);
    ASSERT_EQ(items.size(), 4u);
    // A separator has id 0, and an item that opens a sub-menu has -1, which is also what
    // GetMenuItemID returns for it.
    const UINT ids[] = {101, 0, static_cast<UINT>(-1), 102};
    const wchar_t* texts[] = {L"&Open...\tCtrl+O", L"", L"&Recent", L"E&xit"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->m_nID, ids[i]) << i;
        EXPECT_EQ(items[i]->m_strText, CString(texts[i])) << i;
        EXPECT_EQ(items[i]->m_bDefault, i == 3) << i;
        // Only Exit was appended with MF_MENUBREAK, and only its style carries this bit.
        // CreateMenu must turn it into the break again, as checked on the built menu.
        EXPECT_EQ((items[i]->m_nStyle & 0x20000000) != 0, i == 3) << i;
    }
    ASSERT_EQ(Items(*items[2]).size(), 1u);
    EXPECT_EQ(Items(*items[2])[0]->m_nID, 201u);
    EXPECT_EQ(button.m_strText, CString(L"&File"));

    HMENU built = button.CreateMenu();
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(::GetMenuItemCount(built), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(::GetMenuItemID(built, i), ids[i]) << i;
        EXPECT_EQ(ItemText(built, i), std::wstring(texts[i])) << i;
    }
    EXPECT_TRUE(::GetMenuState(built, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(::GetMenuState(built, 3, MF_BYPOSITION) & MF_MENUBREAK);
    // TRUE asks for a position instead of an id, so the answer is 3 and not 102.
    EXPECT_EQ(::GetMenuDefaultItem(built, TRUE, 0), 3u);
    HMENU recent = ::GetSubMenu(built, 2);
    ASSERT_EQ(::GetMenuItemCount(recent), 1);
    EXPECT_EQ(ItemText(recent, 0), L"1 Plan.pmk");
    EXPECT_TRUE(::DestroyMenu(built));
    // Destroying a menu takes its attached sub-menus along, so a handle that is now dead proves
    // that Recent really belonged to the built menu.
    EXPECT_FALSE(::IsMenu(recent));
}

TEST_F(MenuButtonTest, NoMenuOrADeadOneGivesNoItemsAndACommandButtonBuildsNone) {
    HMENU dead = ::CreatePopupMenu();
    ::DestroyMenu(dead);
    // A null handle and a destroyed one must behave alike: no sub-items, and no failure in the
    // constructor.
    for (HMENU menu : {static_cast<HMENU>(nullptr), dead}) {
        CRXKMToolbarMenuButton button(static_cast<UINT>(-1), menu, -1, L"Edit");
        EXPECT_TRUE(button.GetCommands().IsEmpty());
        // An empty menu is still a menu for a button without a command of its own.
        HMENU built = button.CreateMenu();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(::GetMenuItemCount(built), 0);
        ::DestroyMenu(built);
    }
    // With a command id of its own and no sub-items the button has no menu to build. m_bMenuOnly
    // overrides that and gives a menu again.
    CRXKMToolbarMenuButton command(57603, nullptr, -1, L"Save");
    EXPECT_EQ(command.CreateMenu(), nullptr);
    command.m_bMenuOnly = TRUE;
    HMENU built = command.CreateMenu();
    EXPECT_NE(built, nullptr);
    ::DestroyMenu(built);
}

TEST_F(MenuButtonTest, TearOffIdsTravelInTheTextsOfSubMenus) {
    CRXKMTearOffManager manager;
    manager.Initialize(40, 49);
    // The global points at a manager on the stack, so it has to be cleared before the test ends.
    // The button in the block below dies while it is still set.
    g_pTearOffMenuManager = &manager;
    HMENU view = ::CreatePopupMenu();
    ::AppendMenuW(view, MF_STRING, 301, L"Gantt");
    // The id stands in front of the text between two 0x01 characters. The literal is split because
    // the digits of 41 would otherwise be read as part of the hex escape.
    HMENU bar = ::CreatePopupMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view),
                  L"\x01"
                  L"41\x01"
                  L"&View");
    {
        CRXKMToolbarMenuButton button(static_cast<UINT>(-1), bar, -1);
        const auto items = Items(button);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->GetTearOffId(), 41u);
        EXPECT_TRUE(items[0]->IsTearOffMenu());
        EXPECT_EQ(items[0]->m_strText, CString(L"&View"));
        // Taken while the item lives: the next free id passes it by.
        EXPECT_EQ(manager.GetFreeTearOffId(), 40u);
        // The call before has taken 40 for itself and the item holds 41, so 42 is the next one
        // free.
        EXPECT_EQ(manager.GetFreeTearOffId(), 42u);

        // The stored text is the bare "&View"; building the menu puts the id prefix back, so
        // another import would find 41 again.
        HMENU built = button.CreateMenu();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(ItemText(built, 0), L"\x01"
                                      L"41\x01"
                                      L"&View");
        EXPECT_TRUE(::GetMenuState(built, 0, MF_BYPOSITION) & 0x20);
        ::DestroyMenu(built);
    }
    g_pTearOffMenuManager = nullptr;
    // Without the manager the text stays as it is and no id is taken.
    CRXKMToolbarMenuButton plain(static_cast<UINT>(-1), bar, -1);
    EXPECT_EQ(Items(plain)[0]->GetTearOffId(), 0u);
    ::DestroyMenu(bar);
}

TEST_F(MenuButtonTest, SameCommandMeansTheSameCommandsInTheSameOrder) {
    // Builds a button with the given sub-commands. The sub-items are handed over as raw pointers
    // and not deleted here.
    auto make = [](UINT id, std::vector<UINT> subIds) {
        auto button = std::make_unique<CRXKMToolbarMenuButton>(id, -1);
        for (UINT sub : subIds) {
            button->AddSubItem(new CRXKMToolbarMenuButton(sub, -1));
        }
        return button;
    };
    // The 0 entry counts like the others: {1, 2} has the same real commands but is not the same
    // menu, and {2, 0, 1} fails on order alone.
    const auto reference = make(5, {1, 0, 2});
    struct Case {
        UINT id;
        std::vector<UINT> subIds;
        bool same;
    };
    const Case cases[] = {
        {5, {1, 0, 2}, true},  {6, {1, 0, 2}, false}, {5, {1, 2}, false},
        {5, {2, 0, 1}, false}, {5, {}, false},
    };
    for (const Case& c : cases) {
        // The comparison with FALSE turns the BOOL into a bool that can be matched with the
        // expected value.
        EXPECT_EQ(reference->IsSameCommand(*make(c.id, c.subIds)) != FALSE, c.same) << c.id;
    }
    // A plain button is the same only as a menu button without sub-items.
    const CRXKMToolbarButton plain(5, -1);
    EXPECT_FALSE(reference->IsSameCommand(plain));
    // Id 5 matches in both checks, so the sub-items alone decide: the reference has three, this
    // button none.
    EXPECT_TRUE(make(5, {})->IsSameCommand(plain));
}

} // namespace
