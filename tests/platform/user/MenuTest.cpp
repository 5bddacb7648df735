/*
 * Checks menus from three sides: loading them from templates, editing and querying their items,
 * and attaching them to windows as menu bars or system menus. Small helpers turn an item into
 * plain values, so that a whole menu can be compared with a table. The item tests need no window;
 * the window tests share a fixture with a harness and a window class. Ownership runs through all
 * of it, as destroying a menu takes its submenus along while merely removing an item does not.
 */
#include "platform/base/LastError.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTemplate.h"
#include "platform/user/User.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// What the queries return when there is no such item, command or default; SetMenuDefaultItem takes
// the same value to clear the default.
constexpr UINT kNone = static_cast<UINT>(-1);

// Reads up to 127 characters and the terminator. The buffer starts zeroed, so an item without
// text, such as a separator, gives an empty string.
std::wstring ItemText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

struct ItemInfo {
    UINT type;
    UINT state;
    UINT id;
    bool popup;
};

// The size field must be set first, since a record of unknown size is refused. A failed query is
// reported with EXPECT because ASSERT needs a function that returns void; the caller then gets
// zeros.
ItemInfo Info(HMENU menu, UINT position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
    return ItemInfo{info.fType, info.fState, info.wID, info.hSubMenu != nullptr};
}

struct ExpectedItem {
    const wchar_t* text;
    UINT id;
    UINT type;
    UINT state;
};

// The ASSERT on the count leaves only this helper, before any item is read past the end, and the
// calling test goes on. Types and states are compared as whole values, so an unexpected extra flag
// fails too.
void ExpectItems(HMENU menu, const std::vector<ExpectedItem>& expected) {
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(expected.size()));
    for (UINT i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ItemInfo info = Info(menu, i);
        EXPECT_EQ(ItemText(menu, i), expected[i].text);
        EXPECT_EQ(info.id, expected[i].id);
        EXPECT_EQ(info.type, expected[i].type);
        EXPECT_EQ(info.state, expected[i].state);
    }
}

TEST(MenuTemplate, ExtendedTemplateKeepsItemsStatesAndIds) {
    const HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_EDITOR));
    ASSERT_TRUE(menu);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(GetMenuItemID(menu, 0), kNone) << "an item that opens a submenu has no command";
    // An extended template can give a popup an id of its own. GetMenuItemID still reports none for
    // it, and the id shows only through the item record.
    EXPECT_EQ(Info(menu, 0).id, static_cast<UINT>(IDM_EDIT_POPUP));
    EXPECT_EQ(Info(menu, 1).type, MFT_RIGHTJUSTIFY);

    const HMENU edit = GetSubMenu(menu, 0);
    ExpectItems(edit, {
                          {L"&Undo\tCtrl+Z", ID_EDIT_UNDO, MFT_STRING, 0},
                          {L"", 0, MFT_SEPARATOR, 0},
                          {L"Cu&t\tCtrl+X", ID_EDIT_CUT, MFT_STRING, MFS_GRAYED},
                          {L"&Bold", ID_FORMAT_BOLD, MFT_STRING, MFS_CHECKED},
                          {L"&Left", ID_ALIGN_LEFT, MFT_RADIOCHECK, MFS_CHECKED | MFS_DEFAULT},
                          {L"&Insert", IDM_INSERT_POPUP, MFT_STRING, 0},
                      });
    ExpectItems(GetSubMenu(edit, 5), {
                                         {L"&Task", ID_INSERT_TASK, MFT_STRING, 0},
                                         {L"&Milestone", ID_INSERT_MILESTONE, MFT_MENUBARBREAK, 0},
                                     });
    // Insert holds two items, so the value is 0x200 with MF_POPUP, 0x10, added: 0x210.
    EXPECT_EQ(GetMenuState(edit, 5, MF_BYPOSITION), (2u << 8) | MF_POPUP)
        << "a popup's state carries its item count in the high byte";
    // The search starts at the menu bar although Cut sits one level down. MFS_GRAYED from the
    // template comes back as the two older flags together.
    EXPECT_EQ(GetMenuState(menu, ID_EDIT_CUT, MF_BYCOMMAND), MF_GRAYED | MF_DISABLED)
        << "a command is found in the submenus";
    EXPECT_EQ(GetMenuDefaultItem(edit, FALSE, 0), static_cast<UINT>(ID_ALIGN_LEFT));
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST(MenuTemplate, StandardTemplateMarksSeparatorsAndStates) {
    const HMENU bar = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_CONTEXT));
    ASSERT_TRUE(bar);
    const HMENU context = GetSubMenu(bar, 0);
    // A popup in a standard template has no id in its data, so the one of Zoom is read from the
    // menu and compared with itself; its submenu is checked separately below. Grayed is the bare
    // MF_GRAYED here, unlike the MFS_GRAYED of the extended template.
    ExpectItems(context, {
                             {L"&Open", ID_OPEN, MFT_STRING, 0},
                             {L"&Properties", ID_PROPERTIES, MFT_STRING, MF_GRAYED},
                             {L"", 0, MFT_SEPARATOR, 0},
                             {L"&Zoom", Info(context, 3).id, MFT_STRING, 0},
                             {L"&Close", ID_CLOSE, MFT_STRING, 0},
                         });
    EXPECT_TRUE(Info(context, 3).popup);
    EXPECT_EQ(GetMenuState(context, ID_ZOOM_OUT, MF_BYCOMMAND), MF_CHECKED);
    DestroyMenu(bar);
}

TEST(MenuTemplate, DamagedTemplatesAreRefused) {
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},                                  // nothing
        {0, 0},                              // header cut short
        {2, 0, 0, 0, 0x80, 0, 1, 0, 0, 0},   // unknown version
        {0, 0, 0, 0, 0x00, 0, 1, 0, 'A', 0}, // text runs off the end, no last item
        {0, 0, 0, 0, 0x10, 0, 'P', 0, 0, 0}, // a popup without items
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        // Cleared in each round, so that the error found afterwards must come from this call and
        // not from the previous template.
        SetLastError(0);
        EXPECT_EQ(platform::user::LoadMenuFromTemplate(bytes), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    }
    // A resource that does not exist also ends in a null menu.
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(9999)), nullptr);
}

TEST(MenuItems, InsertModifyRemoveAndDelete) {
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(sub, MF_STRING, 21, L"Inner"));
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 10, L"&First"));
    ASSERT_TRUE(AppendMenuW(menu, MF_STRING | MF_GRAYED, 30, L"Third"));
    // Positions count from 0, so Second lands between First and Third. The separator then goes in
    // front of the item with id 30, and position 99 lies past the end, which appends.
    ASSERT_TRUE(InsertMenuW(menu, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                            L"&Second"));
    ASSERT_TRUE(InsertMenuW(menu, 30, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(InsertMenuW(menu, 99, MF_BYPOSITION, 40, L"Appended past the end"));

    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA;
    // The field is not const because the same record also receives text in queries; the cast lets
    // a literal serve as input.
    info.dwTypeData = const_cast<LPWSTR>(L"Zeroth");
    info.wID = 5;
    info.fState = MFS_CHECKED;
    info.dwItemData = 77;
    ASSERT_TRUE(InsertMenuItemW(menu, 0, TRUE, &info));

    ExpectItems(menu, {
                          {L"Zeroth", 5, MFT_STRING, MFS_CHECKED},
                          {L"&First", 10, MFT_STRING, 0},
                          {L"&Second", Info(menu, 2).id, MFT_STRING, 0},
                          {L"", 0, MFT_SEPARATOR, 0},
                          {L"Third", 30, MFT_STRING, MF_GRAYED},
                          {L"Appended past the end", 40, MFT_STRING, 0},
                      });
    EXPECT_EQ(GetSubMenu(menu, 2), sub);

    // Modifying replaces the id along with the text and state, so the item answers to 11 from here
    // on and a search for 10 finds nothing.
    ASSERT_TRUE(ModifyMenuW(menu, 10, MF_BYCOMMAND | MF_CHECKED, 11, L"Renamed"));
    EXPECT_EQ(ItemText(menu, 1), L"Renamed");
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), kNone);

    // Removing keeps the submenu for its owner; deleting destroys it.
    ASSERT_TRUE(RemoveMenu(menu, 2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub));
    ASSERT_TRUE(
        InsertMenuW(menu, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Again"));
    // The call names the outer menu, but id 21 lives in `sub`; only that inner item is deleted,
    // and the popup entry stays.
    ASSERT_TRUE(DeleteMenu(menu, 21, MF_BYCOMMAND)) << "a command inside a submenu";
    EXPECT_EQ(GetMenuItemCount(sub), 0);
    ASSERT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub));
    // Six items at first, five after the removal, six again after the insertion, and five now.
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    DestroyMenu(menu);
}

TEST(MenuItems, ChecksEnablesRadioGroupsAndDefaults) {
    const HMENU menu = CreatePopupMenu();
    for (UINT id = 1; id <= 4; ++id)
        AppendMenuW(menu, MF_STRING, id, (L"Item " + std::to_wstring(id)).c_str());

    // The result is the state before the call, so each line also confirms what the line above it
    // set. The same holds for the EnableMenuItem chain below.
    EXPECT_EQ(CheckMenuItem(menu, 2, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 2, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(menu, 3, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, 3, MF_DISABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 3, MF_ENABLED), static_cast<BOOL>(MF_DISABLED));
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_GRAYED), -1);

    ASSERT_TRUE(CheckMenuRadioItem(menu, 1, 3, 2, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND), MF_CHECKED | MFT_RADIOCHECK);
    // By position the group covers 0 to 2, the ids 1 to 3. Checking position 0 must clear id 2,
    // which the call before had checked.
    ASSERT_TRUE(CheckMenuRadioItem(menu, 0, 2, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_FALSE(CheckMenuRadioItem(menu, 1, 2, 4, MF_BYCOMMAND)) << "4 is outside the group";

    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), kNone);
    ASSERT_TRUE(SetMenuDefaultItem(menu, 3, FALSE));
    // The default was set by id 3 and is read back by position, which is 2.
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 2u);
    EnableMenuItem(menu, 3, MF_GRAYED);
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), kNone) << "a disabled default is not offered";
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), 3u);
    ASSERT_TRUE(SetMenuDefaultItem(menu, kNone, FALSE));
    // Item 3 is still grayed, so the query has to include disabled items; otherwise it could not
    // tell a cleared default from a hidden one.
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED), kNone);
    EXPECT_FALSE(SetMenuDefaultItem(menu, 99, FALSE));
    DestroyMenu(menu);
}

TEST(MenuItems, DefaultItemGoesIntoPopupsOnRequest) {
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 7, L"Inner");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Outer");
    SetMenuDefaultItem(menu, 0, TRUE);
    SetMenuDefaultItem(sub, 7, FALSE);
    // Both levels have a default. Without the flag the search stops at the outer item, at position
    // 0; with GMDI_GOINTOPOPUPS it goes on to command 7 inside.
    EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 0u);
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, GMDI_GOINTOPOPUPS), 7u);
    DestroyMenu(menu);
}

TEST(MenuItems, ItemInfoCopiesTextAsTheCallerAsks) {
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Properties");
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 1, FALSE, &info));
    EXPECT_EQ(info.cch, 10u) << "without a buffer the length is reported";

    // Filled with x so that the terminator after "Prop" must have been written by the call. Five
    // places hold four characters and the terminator, and cch comes back as the 4 characters
    // copied.
    wchar_t buffer[5] = {L'x', L'x', L'x', L'x', L'x'};
    info.dwTypeData = buffer;
    info.cch = 5;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &info));
    EXPECT_EQ(std::wstring(buffer), L"Prop");
    EXPECT_EQ(info.cch, 4u);

    // A null buffer asks for the length only, 10 for "Properties".
    EXPECT_EQ(GetMenuStringW(menu, 1, nullptr, 0, MF_BYCOMMAND), 10);
    info.cbSize = 12;
    EXPECT_FALSE(GetMenuItemInfoW(menu, 0, TRUE, &info)) << "a record of unknown size";
    DestroyMenu(menu);
}

TEST(MenuItems, BadHandlesAndLoopsAreRefused) {
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub");

    SetLastError(0);
    // `sub` already hangs below `menu`, so this would close a circle, and anything walking down
    // the submenus, such as DestroyMenu, would find no end.
    EXPECT_FALSE(AppendMenuW(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), L"Loop"));
    EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), L"Self"));
    EXPECT_EQ(GetMenuItemCount(sub), 0);

    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)) << "a menu takes its submenus with it";
    SetLastError(0);
    // The count of a dead handle is -1 rather than 0, which keeps it apart from an empty menu.
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 1, L"Late"));
    EXPECT_EQ(GetMenuItemID(CreatePopupMenu(), 0), kNone);
}

class WindowMenus : public ::testing::Test {
protected:
    // Declared before the window class, which takes the harness's log when it is initialised and
    // is destroyed first.
    Harness harness;
    TestWindowClass frames{L"MenuFrame", harness.Log()};
};

TEST_F(WindowMenus, SystemMenuFollowsTheWindowState) {
    const HWND frame = frames.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310));
    const HMENU system = GetSystemMenu(frame, FALSE);
    ASSERT_TRUE(system);
    EXPECT_EQ(GetSystemMenu(frame, FALSE), system) << "one copy per window";
    // The 0 stands for the separator, whose id is 0. The order matters, as the loop compares
    // position by position.
    const std::vector<UINT> commands = {SC_RESTORE,  SC_MOVE, SC_SIZE, SC_MINIMIZE,
                                        SC_MAXIMIZE, 0,       SC_CLOSE};
    ASSERT_EQ(GetMenuItemCount(system), static_cast<int>(commands.size()));
    for (int i = 0; i < GetMenuItemCount(system); ++i)
        EXPECT_EQ(GetMenuItemID(system, i), commands[static_cast<std::size_t>(i)]);

    // Fetches the menu anew on each call instead of using `system`, so that it still works after
    // the revert has destroyed that copy.
    auto grayed = [&](WPARAM command) {
        return (GetMenuState(GetSystemMenu(frame, FALSE), static_cast<UINT>(command),
                             MF_BYCOMMAND) &
                MF_GRAYED) != 0;
    };
    EXPECT_TRUE(grayed(SC_RESTORE));
    EXPECT_FALSE(grayed(SC_MAXIMIZE));
    ShowWindow(frame, SW_MAXIMIZE);
    EXPECT_FALSE(grayed(SC_RESTORE));
    EXPECT_TRUE(grayed(SC_MAXIMIZE));
    EXPECT_TRUE(grayed(SC_SIZE));

    // The program's own state of Close stays.
    EnableMenuItem(system, SC_CLOSE, MF_GRAYED);
    ShowWindow(frame, SW_RESTORE);
    // Restoring the window changes what Restore and Maximise offer, but must not touch the gray
    // the program itself put on Close.
    EXPECT_TRUE(grayed(SC_CLOSE));
    EXPECT_EQ(GetSystemMenu(frame, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(system)) << "reverting drops the copy";
    // The call inside `grayed` makes a fresh copy, in which Close is enabled again.
    EXPECT_FALSE(grayed(SC_CLOSE));

    const HMENU again = GetSystemMenu(frame, FALSE);
    DestroyWindow(frame);
    EXPECT_FALSE(IsMenu(again)) << "the system menu goes with its window";
}

TEST_F(WindowMenus, MdiChildSystemMenuHasNext) {
    const HWND frame = frames.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310));
    // The parent is an ordinary frame without an MDI client: the extended style alone decides that
    // the child gets the MDI form of the system menu.
    const HWND child = frames.Create(WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 200, 150), frame, 0, L"", WS_EX_MDICHILD);
    const HMENU system = GetSystemMenu(child, FALSE);
    EXPECT_EQ(GetMenuItemID(system, GetMenuItemCount(system) - 1), SC_NEXTWINDOW);
    wchar_t text[64] = {};
    GetMenuStringW(system, SC_CLOSE, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), L"&Close\tCtrl+F4");
    const HWND plain = frames.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50));
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr) << "no WS_SYSMENU, no system menu";
}

TEST_F(WindowMenus, TopLevelWindowsKeepTheirMenu) {
    const HMENU menu = CreateMenu();
    const HWND frame = frames.Create(WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310));
    const HWND child = frames.Create(WS_CHILD, CRect(0, 0, 20, 20), frame, 5);
    EXPECT_EQ(GetMenu(frame), nullptr);
    ASSERT_TRUE(SetMenu(frame, menu));
    EXPECT_EQ(GetMenu(frame), menu);
    EXPECT_TRUE(DrawMenuBar(frame));
    // A child window is created with its id in the place where other windows take a menu. The
    // refusal must leave that id, 5, as it was.
    EXPECT_FALSE(SetMenu(child, menu)) << "child windows have ids, not menus";
    EXPECT_EQ(GetDlgCtrlID(child), 5);
    // Detached before it is destroyed, so the frame does not keep a dead handle; attaching the
    // destroyed menu again must fail.
    ASSERT_TRUE(SetMenu(frame, nullptr));
    EXPECT_EQ(GetMenu(frame), nullptr);
    DestroyMenu(menu);
    EXPECT_FALSE(SetMenu(frame, menu));
}

} // namespace
