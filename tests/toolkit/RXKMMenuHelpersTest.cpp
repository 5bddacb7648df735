// Tear-off ids in menu item texts, the tear-off id manager, and the shortcut text of a command
// in a frame's accelerator table.

#include "toolkit/bars/RXKMFindCommandKey.h"
#include "toolkit/bars/RXKMTearOffId.h"
#include "toolkit/bars/RXKMTearOffManager.h"

#include "platform/afx/FrameWnd.h"
#include "platform/testing/Harness.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads by position because an item that opens a sub-menu has no command id to look up. The buffer
// holds 63 characters plus the terminator, and the returned length leaves the terminator out; a
// failed read gives 0 and so an empty string.
CString Text(HMENU menu, int position) {
    wchar_t text[64] = {};
    const int length = GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return CString(text, length);
}

TEST(TearOffIdTest, IdsTravelInItemTexts) {
    struct Case {
        std::wstring text;
        UINT id;
        std::wstring rest;
    };
    // The literals are split because a hex escape takes in each hex digit after it: joined up, the
    // 12 or the E of Edit would become part of the \x01 character. Text without the marker yields
    // id 0 and stays as it was.
    const Case cases[] = {
        {L"\x01"
         L"12\x01"
         L"Edit",
         12, L"Edit"},
        {L"Edit", 0, L"Edit"},
        {L"", 0, L""},
        {L"\x01"
         L"7\x01",
         7, L""},
    };
    for (const Case& c : cases) {
        // A fresh, writable copy is needed, since extraction cuts the id prefix out of the string
        // it is given.
        CString text(c.text.c_str(), static_cast<int>(c.text.size()));
        EXPECT_EQ(RXKMExtractTearOffId(text), c.id);
        EXPECT_EQ(text.Str(), c.rest);
    }
    CString text = L"View";
    RXKMSetTearOffIdText(40, text);
    EXPECT_EQ(text.Str(), std::wstring(L"\x01"
                                       L"40\x01"
                                       L"View"));
}

TEST(TearOffManagerTest, RangeCountsAndMenus) {
    CRXKMTearOffManager unset;
    // With no range set there is nothing to hand out, and 0 stands for "no id".
    EXPECT_EQ(unset.GetFreeTearOffId(), 0u);

    CRXKMTearOffManager manager;
    manager.Initialize(100, 102);
    EXPECT_EQ(manager.GetFreeTearOffId(), 100u);
    EXPECT_EQ(manager.GetFreeTearOffId(), 101u);
    EXPECT_EQ(manager.GetFreeTearOffId(), 102u);
    EXPECT_EQ(manager.GetFreeTearOffId(), 0u);
    // All three ids are taken here. The second release must leave the count of 101 at 0; at -1,
    // the following TRUE would only bring it back to 0 and 101 would wrongly be handed out again.
    manager.SetInUse(101, FALSE);
    manager.SetInUse(101, FALSE); // never below 0
    manager.SetInUse(101, TRUE);
    EXPECT_EQ(manager.GetFreeTearOffId(), 0u);
    // Frees every id but keeps the range, so Build below starts again at 100.
    manager.Reset(nullptr);

    platform::testing::Harness harness;
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU tools = CreatePopupMenu();
    HMENU colours = CreatePopupMenu();
    AppendMenuW(colours, MF_STRING, 10, L"Red");
    AppendMenuW(tools, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(colours), L"Colours");
    AppendMenuW(file, MF_STRING, 11, L"Open");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
    AppendMenuW(bar, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(tools), L"Tools");

    // Only items with MF_MENUBARBREAK get an id, and a parent is numbered before its sub-menu:
    // Tools takes 100, Colours 101, File none.
    manager.Build(bar);
    EXPECT_EQ(Text(bar, 0).Str(), L"File");
    EXPECT_EQ(Text(bar, 1).Str(), std::wstring(L"\x01"
                                               L"100\x01"
                                               L"Tools"));
    EXPECT_EQ(Text(tools, 0).Str(), std::wstring(L"\x01"
                                                 L"101\x01"
                                                 L"Colours"));
    EXPECT_EQ(GetSubMenu(tools, 0), colours); // the item keeps its sub-menu
    manager.Build(bar);                       // marked items keep their ids
    EXPECT_EQ(manager.GetFreeTearOffId(), 102u);

    // Releases the ids found in the items of tools, here 101. Tools' own id, 100, sits in the
    // bar's item and stays in use, as does 102, taken just above.
    manager.Reset(tools);
    EXPECT_EQ(manager.GetFreeTearOffId(), 101u);
    DestroyMenu(bar);
}

TEST(FindCommandKeyTest, ShortcutTextFromTheFramesTable) {
    platform::testing::Harness harness;
    // Allocated with new and not deleted here, because a CFrameWnd deletes itself once its window
    // is destroyed.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame"));
    ACCEL entries[2] = {{FVIRTKEY | FCONTROL, 'N', 200}, {FVIRTKEY, VK_F5, 201}};
    frame->m_hAccelTable = CreateAcceleratorTableW(entries, 2);

    // Starts non-empty to show that a hit replaces the text and a miss clears it.
    CString text = L"stale";
    EXPECT_TRUE(RXKMFindCommandKey(201, text, frame, TRUE));
    EXPECT_EQ(text.Str(), L"F5");
    EXPECT_FALSE(RXKMFindCommandKey(999, text, frame, TRUE));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(RXKMFindCommandKey(200, text, nullptr, TRUE));
    EXPECT_TRUE(RXKMIsAcceleratorKey('N', FVIRTKEY | FCONTROL, frame, TRUE));
    // Modifiers must match exactly: the table has N only with Ctrl.
    EXPECT_FALSE(RXKMIsAcceleratorKey('N', FVIRTKEY, frame, TRUE));

    // A frame with another table refills the cache.
    ACCEL other[1] = {{FVIRTKEY | FALT, 'Q', 200}};
    // The first table stays alive so that the second gets a different handle. Command 200 was on
    // Ctrl+N before, so Alt+Q can only come from the new table.
    HACCEL first = frame->m_hAccelTable;
    frame->m_hAccelTable = CreateAcceleratorTableW(other, 1);
    EXPECT_TRUE(RXKMFindCommandKey(200, text, frame, TRUE));
    EXPECT_EQ(text.Str(), L"Alt+Q");

    EXPECT_EQ(RXKMCharFromVirtualKey('a'), L'A');
    DestroyAcceleratorTable(first);
    DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->DestroyWindow();
}

} // namespace
