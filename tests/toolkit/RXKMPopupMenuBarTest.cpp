// The popup menu's toolbar: items imported from a menu and exported back, rarely used items
// hidden with their mnemonics kept, and the system's menu-show delay.

#include "Canvas.h"
#include "ToolBarFixture.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/RecentFileList.h"
#include "platform/base/Registry.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "toolkit/bars/CmdUsageCount.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMeasureDC.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// Gives each test a popup menu bar already created on the frame. The switches and counters under
// test are class statics that outlive the fixture, so TearDown puts them back; otherwise one
// test's personalisation, sound or show-all setting would change the result of the next.
class PopupMenuBarTest : public ToolBarFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because the bar is created on m_frame. If the creation
        // fails, the fatal assertion keeps the test body from running on a bar without a window.
        ToolBarFixture::SetUp();
        ASSERT_TRUE(bar.Create(m_frame, kStyle, 0xE800));
    }
    void TearDown() override {
        CRXKMToolBar::m_lstBasicCommands.RemoveAll();
        CRXKMToolBar::m_UsageCount.Reset();
        // Restored from the member copied at construction, so a test may set any threshold without
        // saving the old one itself.
        CCmdUsageCount::m_nStartCount = startCount;
        CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
        CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
        CRXKMMenuSound::m_bEnableSounds = TRUE;
        // The window goes before the base fixture takes the frame down; the C++ object itself
        // lives on until the fixture is destroyed.
        bar.DestroyWindow();
        ToolBarFixture::TearDown();
    }
    // Reduces the bar to one comparable list, in button order. A separator shows up as 0 and an
    // item that opens a sub-menu as the unsigned -1, so a single comparison checks order,
    // separators and sub-menus together.
    std::vector<UINT> Ids() const {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            ids.push_back(bar.GetButton(i)->m_nID);
        return ids;
    }

    CRXKMPopupMenuBar bar;
    // Initialised when the fixture object is built, before SetUp and the test body. Since gtest
    // builds a new object for each test, this is the value from before the test's own changes.
    const UINT startCount = CCmdUsageCount::m_nStartCount;
};

using PopupMenuBarImportTest = PopupMenuBarTest;
using MenuShowDelayTest = PopupMenuBarTest;
using PopupMenuBarLayoutTest = PopupMenuBarTest;
using PopupMenuKeysTest = PopupMenuBarTest;

// An item's own measurement in a menu row, in the given font.
CSize MeasuredAlone(CRXKMToolbarButton& item, CFont& font) {
    // What comes back is the item alone: the one-pixel border and the extra room for shortcut text
    // are added by the bar, and the layout tests add them to this size by hand.
    RXKMMeasureDC dc(&font);
    return item.OnCalculateSize(dc.Get(), CRXKMPopupMenuBar::GetMenuRowSize(), TRUE);
}
using RecentFilesTest = PopupMenuBarTest;

// Seven entries go in: a separator, Open, two separators, Save, More, a separator. The import
// drops the leading and trailing ones and folds the pair into one, then the export is checked
// against the bar that results.
TEST_F(PopupMenuBarImportTest, SeparatorsOnlyBetweenItemsDefaultAndColumnBreakKept) {
    // Once appended with MF_POPUP, the sub-menu belongs to the outer menu and is destroyed along
    // with it, so it has no DestroyMenu of its own.
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, 2001, L"Inner");
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 1001, L"&Open");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED | MF_CHECKED, 1002, L"&Save");
    ::AppendMenuW(menu, MF_POPUP | MF_MENUBREAK, reinterpret_cast<UINT_PTR>(sub), L"&More");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::SetMenuDefaultItem(menu, 4, TRUE);

    // TRUE imports the menu as a top-level one, which keeps rarely used items visible; the order
    // checked below therefore depends on the separators alone.
    ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
    EXPECT_EQ(Ids(), (std::vector<UINT>{1001, 0, 1002, static_cast<UINT>(-1)}));
    // The default was set by position, 4 in the source menu, and is kept as a command. Save moves
    // to position 2 in the bar, so a stored position would point past the last button.
    EXPECT_EQ(bar.GetDefaultCommand(), 1002u);
    const CRXKMToolbarButton* save = bar.GetButton(2);
    // The menu's grey and check flags arrive as button styles, both at once on the same item.
    EXPECT_TRUE(save->m_nStyle & TBBS_DISABLED);
    EXPECT_TRUE(save->m_nStyle & TBBS_CHECKED);
    // The column break travels with the item that starts the new column.
    EXPECT_TRUE(bar.GetButton(3)->m_nStyle & TBBS_BREAK);
    EXPECT_TRUE(bar.GetButton(0)->m_bText);

    // The export is a new menu that the caller has to destroy, apart from the one imported.
    HMENU exported = bar.ExportToMenu();
    ASSERT_NE(exported, nullptr);
    // Positions match the bar's buttons one to one: the three separators dropped on import do not
    // come back.
    ASSERT_EQ(::GetMenuItemCount(exported), 4);
    EXPECT_EQ(::GetMenuItemID(exported, 0), 1001u);
    EXPECT_TRUE(::GetMenuState(exported, 1, MF_BYPOSITION) & MF_SEPARATOR);
    // Save is greyed, and without GMDI_USEDISABLED the search passes over disabled items and would
    // not report it. Asked by position, the answer is 2, not the 4 of the source menu.
    EXPECT_EQ(::GetMenuDefaultItem(exported, TRUE, GMDI_USEDISABLED), 2u);
    EXPECT_TRUE(::GetMenuState(exported, 3, MF_BYPOSITION) & MF_MENUBREAK);
    // The items of the sub-menu survive the round trip as well, not just the entry that opens it.
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(exported, 3), 0), 2001u);
    ::DestroyMenu(exported);
    ::DestroyMenu(menu);
}

// MF_SEPARATOR is 0x800. Counts of 8 and 15 give 0x0800 and 0x0F00, which contain that bit; 7 and
// 16 give 0x0700 and 0x1000, which do not. The cases sit on both sides of each limit, so an import
// that tests the bit before looking for a sub-menu is caught.
TEST_F(PopupMenuBarImportTest, ASubMenuOfEightToFifteenItemsIsNoSeparator) {
    // A sub-menu's state carries its item count in the high byte; 8 sets the separator bit.
    for (const int items : {7, 8, 9, 15, 16}) {
        // Built anew in each round, because destroying the outer menu at the end of the round
        // destroys this one too.
        HMENU sub = ::CreatePopupMenu();
        for (int i = 0; i < items; ++i)
            ::AppendMenuW(sub, MF_STRING, 2000 + i, L"Item");
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Sub");
        ::AppendMenuW(menu, MF_STRING, 1001, L"&Open");
        // Each import replaces the buttons of the round before, so nothing has to be cleared in
        // between.
        ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
        EXPECT_EQ(Ids(), (std::vector<UINT>{static_cast<UINT>(-1), 1001})) << items;
        ::DestroyMenu(menu);
    }
}

// Hiding takes several conditions at once: personalised menus on, enough commands counted, a menu
// that is not top-level, no show-all, and an item neither basic nor used. The cases switch off one
// condition at a time and expect the whole menu back.
TEST_F(PopupMenuBarImportTest, RarelyUsedItemsHideButTheirMnemonicsStay) {
    CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
    // A basic command stays visible without being used, which leaves 1002 as the one item that can
    // hide.
    CRXKMToolBar::AddBasicCommand(1001);
    CCmdUsageCount::m_nStartCount = 5;
    // The loop records 5 + 1 = 6 uses, past the threshold of 5. Counting them on 1002 would make
    // that item a used one and nothing would hide.
    for (UINT i = 0; i < CCmdUsageCount::m_nStartCount + 1; ++i)
        CRXKMToolBar::m_UsageCount.AddCommandUsage(1003); // used often, but not on this menu
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 1001, L"&Open");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 1002, L"Save &As");

    struct Case {
        BOOL topLevel;
        BOOL showAll;
        std::vector<UINT> ids;
        // The command that the A of "Save &As" finds among the hidden items; 0 when the item is
        // visible and so not among them.
        UINT hiddenA;
    };
    const Case cases[] = {
        {FALSE, FALSE, {1001}, 1002},      // the trailing separator goes with the item
        {TRUE, FALSE, {1001, 0, 1002}, 0}, // a free menu hides nothing
        {FALSE, TRUE, {1001, 0, 1002}, 0}, // shown whole after a show-all
    };
    for (const Case& c : cases) {
        // Set before the import, because the import decides which items are left out of the bar.
        CRXKMPopupMenuBar::m_bShowAllCommands = c.showAll;
        ASSERT_TRUE(bar.ImportFromMenu(menu, c.topLevel));
        EXPECT_EQ(Ids(), c.ids) << c.topLevel << c.showAll;
        // Being shown whole and having a hidden mnemonic exclude each other here, so one column of
        // the table serves both checks.
        EXPECT_EQ(bar.AreAllCommandsShown(), c.hiddenA == 0) << c.topLevel << c.showAll;
        EXPECT_EQ(bar.GetHiddenMnemonicCommand(L'A'), c.hiddenA) << c.topLevel << c.showAll;
    }
    // Until the usage counter has seen enough commands, nothing is rarely used.
    CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
    // The count falls back to 0, below the threshold of 5. With the same menu and the same flags
    // as the first case, 1002 and its separator return.
    CRXKMToolBar::m_UsageCount.Reset();
    ASSERT_TRUE(bar.ImportFromMenu(menu, FALSE));
    EXPECT_EQ(Ids(), (std::vector<UINT>{1001, 0, 1002}));
    ::DestroyMenu(menu);
}

// A failed import must report FALSE and still empty the bar, so that stale items cannot be chosen
// from a menu that no longer exists.
TEST_F(PopupMenuBarImportTest, NoMenuADeadOneOrAHugeOneIsHandled) {
    // The handle keeps its non-null value but no longer names a menu, so a check for null alone
    // does not catch it.
    HMENU dead = ::CreatePopupMenu();
    ::DestroyMenu(dead);
    // Something for the first failed import to remove. Without it the count of 0 would hold even
    // if the import returned before clearing the bar.
    bar.InsertButton(new CRXKMToolbarMenuButton(1001, -1, L"Left over"));
    // The cast gives both list entries the type HMENU; a bare nullptr beside an HMENU leaves the
    // list without a common type and does not compile.
    for (HMENU menu : {static_cast<HMENU>(nullptr), dead}) {
        EXPECT_FALSE(bar.ImportFromMenu(menu, TRUE));
        EXPECT_EQ(bar.GetButtonCount(), 0);
    }
    HMENU huge = ::CreatePopupMenu();
    // Commands 3000 to 6999, far more than a screen can show: the import sets no limit on the
    // number of items.
    for (UINT i = 0; i < 4000; ++i)
        ::AppendMenuW(huge, MF_STRING, 3000 + i, L"Item");
    ASSERT_TRUE(bar.ImportFromMenu(huge, TRUE));
    EXPECT_EQ(bar.GetButtonCount(), 4000);
    ::DestroyMenu(huge);
}

// ReadMenuShowDelay takes the value from the registry, and the two getters then answer with what
// it read. The close delay is one millisecond less than the opening delay.
TEST_F(MenuShowDelayTest, ReadFromTheDesktopSettingsAndClamped) {
    struct Case {
        // No value means that the registry entry is removed, not that it is written empty.
        std::optional<std::wstring> value;
        UINT delay;
        UINT closeDelay;
    };
    // 10000 is cut to 5000. With 0 the close delay stays 0, where subtracting one from an unsigned
    // 0 would give a huge number. Text without digits counts as 0, and -7 ends at the upper limit,
    // as a negative number does once it is taken as unsigned.
    const Case cases[] = {
        {std::nullopt, 500, 499}, {L"10000", 5000, 4999}, {L"300", 300, 299}, {L"0", 0, 0},
        {L"abc", 0, 0},           {L"-7", 5000, 4999},
    };
    for (const Case& c : cases) {
        HKEY key = nullptr;
        // Creating a key that exists simply opens it, so this works in an empty store as well as
        // in later rounds.
        ASSERT_EQ(::RegCreateKeyW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", &key),
                  ERROR_SUCCESS);
        // The size is in bytes and counts the closing null, so "300" is written as four
        // characters. The other branch deletes the entry, since an earlier case may have left one.
        if (c.value) {
            ::RegSetValueExW(key, L"MenuShowDelay", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(c.value->c_str()),
                             static_cast<DWORD>((c.value->size() + 1) * sizeof(wchar_t)));
        } else {
            ::RegDeleteValueW(key, L"MenuShowDelay");
        }
        ::RegCloseKey(key);
        // The failure message needs narrow text. The characters used here are plain ASCII, so
        // copying them one by one loses nothing.
        const std::wstring shown = c.value.value_or(L"(absent)");
        // This call has to come before the getters below, which would otherwise still answer with
        // the delay of the case before.
        EXPECT_EQ(CRXKMPopupMenuBar::ReadMenuShowDelay(), c.delay)
            << std::string(shown.begin(), shown.end());
        EXPECT_EQ(CRXKMPopupMenuBar::GetMenuShowDelay(), c.delay);
        EXPECT_EQ(CRXKMPopupMenuBar::GetSubMenuCloseDelay(), c.closeDelay);
    }
}

// File: New, a separator, the recent-file placeholder, a separator, Exit.
HMENU FileMenuWithRecentFiles() {
    // The caller receives the menu and has to destroy it. The separators on both sides of the
    // placeholder matter to the test of an empty list.
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 57600, L"&New");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 57616, L"Recent File");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 57665, L"E&xit");
    return menu;
}

// The entries take the place of the placeholder and count up from its command, 57616 then 57617.
// Both separators stay, as there is now something between them.
TEST_F(RecentFilesTest, EntriesReplaceThePlaceholderWithTheirAmpersandsAsText) {
    HMENU menu = FileMenuWithRecentFiles();
    // Room for four files, filled by the Add calls alone. Add puts the newest file in front, so
    // the order in the menu is the reverse of the order of the calls.
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    list.Add(L"/plans/Build.pmk");
    list.Add(L"/plans/R&D.pmk"); // first now
    ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
    // Has to follow the import: the placeholder to be replaced is looked for among the bar's
    // items.
    bar.InsertRecentFiles(list);
    EXPECT_EQ(Ids(), (std::vector<UINT>{57600, 0, 57616, 57617, 0, 57665}));
    // The single ampersand before the number marks the mnemonic; the one in the file name is
    // doubled so that it is drawn as a character. Left single, it would mark the D as well.
    EXPECT_EQ(bar.GetButton(2)->m_strText, CString(L"&1 /plans/R&&D.pmk"));
    EXPECT_EQ(bar.GetButton(3)->m_strText, CString(L"&2 /plans/Build.pmk"));
    // The item answers to 1, never to the D of its name.
    const CRXKMToolbarButton* item = bar.GetButton(2);
    EXPECT_EQ(RXKMMnemonicOf(item->m_strText), L'1');
    ::DestroyMenu(menu);
}

// With no files the placeholder goes, and its two separators would then stand side by side. One of
// them goes too, so five entries become three.
TEST_F(RecentFilesTest, AnEmptyListLeavesNoDoubledSeparator) {
    HMENU menu = FileMenuWithRecentFiles();
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
    bar.InsertRecentFiles(list);
    EXPECT_EQ(Ids(), (std::vector<UINT>{57600, 0, 57665}));
    ::DestroyMenu(menu);
}

} // namespace

// Coordinates start at (1, 1), inside a one-pixel border. Within a column each item begins where
// the one above ends, and all take the width of the widest; the expected rectangles are rebuilt
// from items measured alone.
TEST_F(PopupMenuBarLayoutTest, ItemsStackInColumnsWithInsetSeparators) {
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 1001, L"&Open");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 1002, L"&Save with a longer name");
    ::AppendMenuW(menu, MF_STRING | MF_MENUBREAK, 1003, L"&Print");
    ::AppendMenuW(menu, MF_STRING, 1004, L"E&xit");
    // The bar holds items of its own after the import, so the menu can be destroyed before the
    // layout.
    ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
    ::DestroyMenu(menu);
    // The rectangles and column edges read below are worked out by this call.
    bar.RepositionButtons();

    CFont& font = RXKMGetGlobalData().fontRegular;
    int imageInset = 0;
    int glyphWidth = 0;
    CRXKMToolbarMenuButton::GetMenuMetrics(imageInset, glyphWidth);
    // One right edge for each column. The single MF_MENUBREAK makes two columns, and the size
    // check guards the indexing that follows.
    const std::vector<int>& rights = bar.GetColumnRights();
    ASSERT_EQ(rights.size(), 2u);
    const CSize save = MeasuredAlone(*bar.GetButton(2), font);
    EXPECT_EQ(rights[0], 1 + save.cx) << "the first column is as wide as its widest item";

    const CRect open = bar.GetButton(0)->GetRect();
    // The width is stretched to the column, while the height stays the item's own.
    EXPECT_EQ(open, CRect(1, 1, rights[0], 1 + MeasuredAlone(*bar.GetButton(0), font).cy));
    const CRect separator = bar.GetButton(1)->GetRect();
    // A separator starts after the image column, stops a glyph's width short of the right edge and
    // is 8 pixels high, whatever the heights of its neighbours.
    EXPECT_EQ(separator,
              CRect(1 + imageInset, open.bottom, rights[0] - glyphWidth, open.bottom + 8));
    EXPECT_EQ(bar.GetButton(2)->GetRect(),
              CRect(1, separator.bottom, rights[0], separator.bottom + save.cy));

    // The break starts a column one pixel to the right, back at the top.
    const CRect print = bar.GetButton(3)->GetRect();
    const CRect exit = bar.GetButton(4)->GetRect();
    EXPECT_EQ(print.TopLeft(), CPoint(rights[0] + 1, 1));
    EXPECT_EQ(exit, CRect(print.left, print.bottom, rights[1], print.bottom + exit.Height()));
    // The second column is measured by its own two items; the long Save text in the first column
    // does not widen it.
    EXPECT_EQ(rights[1] - print.left, std::max(MeasuredAlone(*bar.GetButton(3), font).cx,
                                               MeasuredAlone(*bar.GetButton(4), font).cx));

    // The items start at 1, so taking 1 off the bottom edge gives the height of a column without
    // the border.
    const int firstColumnHeight = bar.GetButton(2)->GetRect().bottom - 1;
    const int secondColumnHeight = exit.bottom - 1;
    // The bar is as high as its taller column plus one pixel of border above and below. In width,
    // the last column's right edge already includes the left border, so one more pixel is enough.
    EXPECT_EQ(bar.CalcSize(TRUE),
              CSize(rights[1] + 1, std::max(firstColumnHeight, secondColumnHeight) + 2));
}

// Compares the whole bar with its single item: the item's size, a border of 2 in each direction,
// and 10 more pixels of width when text stands before a shortcut.
TEST_F(PopupMenuBarLayoutTest, ShortcutTextWidensAndTheDefaultItemIsMeasuredBold) {
    struct Case {
        const wchar_t* text;
        bool isDefault;
        // Width beyond the item's own measurement, for keeping the text and the shortcut apart.
        int extra;
    };
    const Case cases[] = {
        {L"&Plain", false, 0},
        {L"&Save\tCtrl+S", false, 10},
        {L"\tF5", false, 0}, // nothing before the tab: no room kept for shortcut text
        {L"&Default item", true, 0},
    };
    for (const Case& c : cases) {
        // Names the case in any failure inside this round. The length stands in for the wide text,
        // and the lengths differ from case to case.
        SCOPED_TRACE(testing::Message()
                     << std::wstring(c.text).size() << " chars, default " << c.isDefault);
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, 1001, c.text);
        if (c.isDefault) {
            ::SetMenuDefaultItem(menu, 0, TRUE);
        }
        ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
        ::DestroyMenu(menu);
        // Fetched after the import, which replaces the bar's buttons.
        CRXKMToolbarButton& item = *bar.GetButton(0);
        const CSize regular = MeasuredAlone(item, RXKMGetGlobalData().fontRegular);
        const CSize measured =
            c.isDefault ? MeasuredAlone(item, RXKMGetGlobalData().fontBold) : regular;
        if (c.isDefault) {
            // If bold were no wider than regular, the size check below would pass whichever font
            // the bar had used.
            ASSERT_GT(measured.cx, regular.cx);
        }
        EXPECT_EQ(bar.CalcSize(TRUE), CSize(measured.cx + c.extra + 2, measured.cy + 2));
    }

    HMENU empty = ::CreatePopupMenu();
    bar.ImportFromMenu(empty, TRUE);
    ::DestroyMenu(empty);
    EXPECT_EQ(bar.GetButtonCount(), 0);
    // An empty menu gets this fixed size instead of shrinking to its two-pixel border.
    EXPECT_EQ(bar.CalcSize(TRUE), CSize(52, 22));
}

// Button 1, the separator 2 and button 3 form one run, since the items on both sides of the
// separator are rarely used. Separator 4 borders on a basic item and stays outside; button 6 is a
// run of its own.
TEST_F(PopupMenuBarLayoutTest, RunsOfRarelyUsedItemsAreMarkedAcrossTheirSeparators) {
    CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
    CRXKMToolBar::AddBasicCommand(1001);
    CRXKMToolBar::AddBasicCommand(1004);
    CCmdUsageCount::m_nStartCount = 1;
    CRXKMToolBar::m_UsageCount.AddCommandUsage(1001);
    // Two uses pass the threshold of 1 set above. They go to a basic command, so 1002, 1003 and
    // 1005 remain rarely used.
    CRXKMToolBar::m_UsageCount.AddCommandUsage(1001);
    CRXKMPopupMenuBar::m_bShowAllCommands = TRUE; // expanded: rarely used items show
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 1001, L"&Open");
    ::AppendMenuW(menu, MF_STRING, 1002, L"&Rare");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 1003, L"R&are too");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, 1004, L"&Basic");
    ::AppendMenuW(menu, MF_STRING, 1005, L"&Last");

    ASSERT_TRUE(bar.ImportFromMenu(menu, FALSE));
    bar.RepositionButtons();
    ASSERT_EQ(bar.GetButtonCount(), 7);
    const CRect rare = bar.GetButton(1)->GetRect();
    const CRect last = bar.GetButton(6)->GetRect();
    const std::vector<CRect> runs = bar.GetRarelyUsedRuns();
    // The first run reaches from the top of button 1 to the bottom of button 3, the separator
    // included; the second is exactly the last item.
    EXPECT_EQ(runs, (std::vector<CRect>{
                        CRect(rare.left, rare.top, rare.right, bar.GetButton(3)->GetRect().bottom),
                        last}));

    // Painted: each run framed sunk and lightened, separators as a sunk line through the
    // middle, ordinary items on the plain face.
    const CSize size = bar.CalcSize(TRUE);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Laid out again after the window has taken its final size, so that the rectangles probed
    // below are those that get painted.
    bar.RepositionButtons();
    ToolkitCanvas canvas(size.cx, size.cy, RGB(0, 0, 255));
    bar.DoPaint(&canvas.cdc);
    const RXKMGlobalData& global = RXKMGetGlobalData();
    const CRect open = bar.GetButton(0)->GetRect();
    const CRect separator = bar.GetButton(2)->GetRect();
    // For a separator 8 pixels high this is top + 4 - 1 = top + 3; the dark line lies there and
    // the light one in the row below.
    const int middle = separator.top + separator.Height() / 2 - 1;
    const CPoint openSpot(open.right - 3, open.top + 2);
    // Two pixels down and three in from the right: inside the frame of the run and away from the
    // item's text. The plain item is probed at the matching spot.
    const CPoint rareSpot(rare.right - 3, rare.top + 2);
    struct Probe {
        const char* what;
        CPoint point;
        COLORREF colour;
    };
    // The right and bottom of a CRect lie just outside it, so its last pixel is one up and one to
    // the left.
    const Probe probes[] = {
        {"run, top left", runs[0].TopLeft(), global.clrShadow},
        {"run, bottom right", runs[0].BottomRight() - CSize(1, 1), global.clrHighlight},
        {"separator, upper line", CPoint(separator.left + 3, middle), global.clrShadow},
        {"separator, lower line", CPoint(separator.left + 3, middle + 1), global.clrHighlight},
        {"plain item", openSpot, global.clrFace},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(canvas.Pixel(probe.point.x, probe.point.y), probe.colour) << probe.what;
    }
    // Checks that the colour differs, without fixing the shade of the lightening.
    EXPECT_NE(canvas.Pixel(rareSpot.x, rareSpot.y), global.clrFace) << "run lightened";

    // A free menu marks nothing, nor does a menu without personalisation.
    ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
    bar.RepositionButtons();
    EXPECT_TRUE(bar.GetRarelyUsedRuns().empty());
    ASSERT_TRUE(bar.ImportFromMenu(menu, FALSE));
    // Switched off after the import and without a new one, so the runs have to follow the setting
    // at the time of the call.
    CRXKMToolBar::m_bRecentlyUsedMenus = FALSE;
    EXPECT_TRUE(bar.GetRarelyUsedRuns().empty());
    ::DestroyMenu(menu);
}

// Button 1 is a separator and button 3 gets hidden, so the stops are 0, 2 and 4. From 4, Down goes
// on to 0, and from 0, Up goes back to 4.
TEST_F(PopupMenuKeysTest, ArrowsHomeAndEndSkipSeparatorsAndHiddenItemsAndWrap) {
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 1001, L"&Open");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED, 1002, L"&Save"); // disabled items are visited
    ::AppendMenuW(menu, MF_STRING, 1003, L"&Close");
    ::AppendMenuW(menu, MF_STRING, 1004, L"E&xit");

    struct Case {
        std::vector<UINT> keys;
        // Index in the bar, where the separator and the hidden item still count; hence 0, 2, 4 and
        // not 0, 1, 2.
        int highlighted;
    };
    const Case cases[] = {
        {{VK_DOWN}, 0},
        {{VK_DOWN, VK_DOWN}, 2},
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 4}, // over the hidden item
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 0},
        {{VK_UP}, 4},
        {{VK_HOME, VK_UP}, 4},
        {{VK_END, VK_UP}, 2},
        {{VK_END, VK_HOME}, 0},
        {{VK_END, VK_DOWN}, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The import in each round starts the case with nothing highlighted, so the first Down
        // lands on 0 and the first Up on 4.
        ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
        bar.GetButton(3)->SetHidden(TRUE);
        for (const UINT key : cases[i].keys) {
            EXPECT_TRUE(bar.ProcessKey(key)) << "case " << i;
        }
        EXPECT_EQ(bar.GetHotButtonIndex(), cases[i].highlighted) << "case " << i;
    }
    EXPECT_FALSE(bar.ProcessKey(VK_LEFT)) << "left to the menu around it";

    HMENU empty = ::CreatePopupMenu();
    bar.ImportFromMenu(empty, TRUE);
    // With no item to land on, the key is reported as not handled and the search ends.
    EXPECT_FALSE(bar.ProcessKey(VK_DOWN));
    ::DestroyMenu(empty);
    ::DestroyMenu(menu);
}

// Each case presses its keys and then compares what the bar answered, what reached the frame, what
// is highlighted and whether a use was counted.
TEST_F(PopupMenuKeysTest, EnterAndMnemonicsRunTheChosenCommandOnce) {
    // Once asked for a sound, the sound worker runs for the rest of the process.
    CRXKMMenuSound::m_bEnableSounds = FALSE;
    CRXKMToolBar::m_bRecentlyUsedMenus = TRUE;
    // Open and Save are basic commands and stay visible; 1005 is not, so it is the item that
    // hides.
    CRXKMToolBar::AddBasicCommand(1001);
    CRXKMToolBar::AddBasicCommand(1002);
    CCmdUsageCount::m_nStartCount = 5;
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuW(sub, MF_STRING, 2001, L"Inner");
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 1001, L"&Open");
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED, 1002, L"&Save");
    ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
    ::AppendMenuW(menu, MF_STRING, 1005, L"&Zap"); // rarely used: hidden

    struct Case {
        std::vector<UINT> keys;
        BOOL handled; // of the last key
        // What the frame must have received once the pending messages are delivered.
        std::vector<UINT> commands;
        int highlighted;
        BOOL context = FALSE;
    };
    const Case cases[] = {
        {{'O'}, TRUE, {1001}, -1},
        {{'S'}, TRUE, {}, -1},     // disabled: the menu closes without a command
        {{'Z'}, TRUE, {1005}, -1}, // the hidden item's mnemonic still works
        {{'M'}, TRUE, {}, 2},      // a sub-menu is opened, not run
        {{'Q'}, FALSE, {}, -1},
        {{VK_DOWN, VK_RETURN}, TRUE, {1001}, 0},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, TRUE, {}, 1},
        {{VK_END, VK_RETURN}, TRUE, {}, 2},
        {{VK_RETURN}, TRUE, {}, -1}, // nothing highlighted
        {{'O'}, TRUE, {}, -1, TRUE}, // a context menu keeps its choice to itself
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Running 1005 counts as a use. Without the reset it would no longer be rarely used in the
        // later cases and would appear in the menu.
        CRXKMToolBar::m_UsageCount.Reset();
        for (UINT n = 0; n < CCmdUsageCount::m_nStartCount + 1; ++n)
            CRXKMToolBar::m_UsageCount.AddCommandUsage(1003); // enough data to shorten the menu
        // Imported as a menu that is not top-level, since a top-level one would show 1005 as well.
        ASSERT_TRUE(bar.ImportFromMenu(menu, FALSE));
        ASSERT_EQ(Ids(), (std::vector<UINT>{1001, 1002, static_cast<UINT>(-1)}));
        bar.m_bTrackMode = c.context;
        m_frame->commands.clear();
        BOOL handled = FALSE;
        for (const UINT key : c.keys) {
            handled = bar.ProcessKey(key);
        }
        // A chosen command is posted, so the frame has it once the queue has been pumped.
        m_harness.Pump();
        EXPECT_EQ(handled, c.handled) << "case " << i;
        EXPECT_EQ(m_frame->commands, c.commands) << "case " << i;
        EXPECT_EQ(bar.GetHotButtonIndex(), c.highlighted) << "case " << i;
        const bool ranZap = c.commands == std::vector<UINT>{1005};
        // A command run from the menu adds one use; opening the menu or pressing other keys adds
        // none.
        EXPECT_EQ(CRXKMToolBar::m_UsageCount.GetCount(1005), ranZap ? 1U : 0U) << "case " << i;
        // The prompts are looked at when a command ran. In the other cases the list may be empty,
        // and back() on an empty container is undefined.
        if (!c.commands.empty()) {
            EXPECT_EQ(m_frame->prompts.back(), static_cast<UINT>(AFX_IDS_IDLEMESSAGE))
                << "case " << i;
        }
    }
    bar.m_bTrackMode = FALSE;
    ::DestroyMenu(menu);
}

TEST_F(PopupMenuKeysTest, AClickedItemPostsItsCommandOnceAndADisabledOneNothing) {
    CRXKMMenuSound::m_bEnableSounds = FALSE;
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 1001, L"&Open");
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED, 1002, L"&Save");
    ASSERT_TRUE(bar.ImportFromMenu(menu, TRUE));
    ::DestroyMenu(menu);
    // The bar needs its real size and layout first, because the clicks aim at the centres of the
    // items' rectangles.
    const CSize size = bar.CalcSize(TRUE);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.RepositionButtons();

    for (const int index : {0, 1}) {
        m_frame->commands.clear();
        const CPoint centre = Centre(&bar, index);
        // Move, press and release arrive in the order of a real click, sent straight to the bar's
        // window in client coordinates. The greyed item goes through the same steps and must leave
        // the frame's list empty.
        bar.SendMessage(WM_MOUSEMOVE, 0, At(centre));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(centre));
        bar.SendMessage(WM_LBUTTONUP, 0, At(centre));
        m_harness.Pump();
        EXPECT_EQ(m_frame->commands, index == 0 ? std::vector<UINT>{1001} : std::vector<UINT>{})
            << "item " << index;
    }
}
