/*
 * Checks accelerator tables from loading to the command that reaches the window. A key press from
 * the harness is queued, RunLoop offers each message to TranslateAcceleratorW before the usual
 * dispatch, and the tests read the outcome from the harness's message log. Most use the program's
 * own table, loaded from its resources; the system command and refusal tests build small ones.
 * Menu state counts too: a grayed item holds back the command of the key that shares its id.
 */
#include "platform/base/LastError.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::testing;

namespace {

class Accelerators : public ::testing::Test {
protected:
    void SetUp() override {
        frame = frames.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310));
        table = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(IDR_MAIN));
        // A fatal failure here skips the test body, so the tests can use the table without
        // checking it.
        ASSERT_TRUE(table);
    }
    void TearDown() override { DestroyAcceleratorTable(table); }

    // The program's message loop: accelerators first, then the usual translation.
    void RunLoop() {
        MSG msg{};
        // Peeking ends the loop when the queue is empty, where GetMessageW would wait for more.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A translated key is used up; dispatching it as well would let the window act on it
            // twice.
            if (TranslateAcceleratorW(frame, table, &msg))
                continue;
            // Turns key presses into character messages, which come round the loop again. The
            // character entry 0x1A can match only then.
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    std::vector<WPARAM> Commands(UINT message = WM_COMMAND) {
        std::vector<WPARAM> commands;
        for (const auto& entry : harness.Log().Find(message, frame))
            commands.push_back(entry.wParam);
        return commands;
    }

    // Declared before frames, which is built with this harness's log; members are destroyed in
    // reverse, so the log also outlasts it.
    Harness harness;
    TestWindowClass frames{L"AccelFrame", harness.Log()};
    HWND frame = nullptr;
    HACCEL table = nullptr;
};

TEST_F(Accelerators, ResourceEntriesAreReadInOrder) {
    ACCEL entries[8] = {};
    // With no buffer the call returns the number of entries instead of copying.
    ASSERT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 5);
    ASSERT_EQ(CopyAcceleratorTableW(table, entries, 8), 5);
    // Order matters because the entries are compared by index. The last has no FVIRTKEY, so its
    // key is a character code and not a virtual key: Ctrl+Z gives 0x5A & 0x1F = 0x1A.
    const std::vector<std::tuple<BYTE, WORD, WORD>> expected = {
        {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
        {FVIRTKEY, VK_F5, ID_REFRESH},
        {FVIRTKEY | FSHIFT | FNOINVERT, VK_DELETE, ID_DELETE},
        {FVIRTKEY | FCONTROL | FALT, 'G', ID_GOTO},
        {0, 0x1A, ID_EDIT_UNDO},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].fVirt, std::get<0>(expected[i]));
        EXPECT_EQ(entries[i].key, std::get<1>(expected[i]));
        EXPECT_EQ(entries[i].cmd, std::get<2>(expected[i]));
    }
    // A buffer smaller than the table limits the copy: 2 of the 5 entries.
    EXPECT_EQ(CopyAcceleratorTableW(table, entries, 2), 2);
}

TEST_F(Accelerators, KeysReachTheWindowAsCommandsMarkedOne) {
    struct Case {
        UINT vk;
        UINT modifiers;
        int command; // 0: no command
    };
    const Case cases[] = {
        {'N', kCtrl, ID_FILE_NEW},      {'N', kNone, 0},
        {'N', kCtrl | kShift, 0}, // modifiers must match exactly
        {VK_F5, kNone, ID_REFRESH},     {VK_F5, kCtrl, 0},
        {VK_DELETE, kShift, ID_DELETE}, {'G', kCtrl | kAlt, ID_GOTO},
        {'Z', kCtrl, ID_EDIT_UNDO}, // a character entry: Ctrl+Z types 0x1A
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        // Drops the messages of the case before, so a count of one belongs to this key.
        harness.Log().Clear();
        harness.Key(c.vk, c.modifiers);
        RunLoop();
        const auto commands = Commands();
        if (c.command) {
            ASSERT_EQ(commands.size(), 1u);
            // The high word 1 marks a command from an accelerator; one from a menu has 0 there.
            EXPECT_EQ(commands[0], MAKEWPARAM(static_cast<WORD>(c.command), 1));
        } else {
            EXPECT_TRUE(commands.empty());
        }
    }
}

TEST_F(Accelerators, DisabledMenuItemsGiveNoCommand) {
    const HMENU menu = CreateMenu();
    const HMENU file = CreatePopupMenu();
    // The item is tied to the key by the id ID_FILE_NEW; the "Ctrl+N" after the tab is just text
    // shown in the menu.
    AppendMenuW(file, MF_STRING | MF_GRAYED, ID_FILE_NEW, L"&New\tCtrl+N");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    // From here the window owns the menu and its submenu, so the test does not destroy them.
    SetMenu(frame, menu);

    harness.Log().Clear();
    harness.Key('N', kCtrl);
    RunLoop();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(harness.Log().Count(WM_INITMENU, frame), 1) << "the program may update the menu";
    ASSERT_EQ(harness.Log().Count(WM_INITMENUPOPUP, frame), 1);
    EXPECT_EQ(harness.Log().Find(WM_INITMENUPOPUP, frame)[0].wParam,
              reinterpret_cast<WPARAM>(file));

    // Called on the menu bar though the item sits in the submenu: a search by command id goes down
    // into submenus.
    EnableMenuItem(menu, ID_FILE_NEW, MF_ENABLED);
    harness.Key('N', kCtrl);
    RunLoop();
    // The log was not cleared, but the first press left no command in it, so this one is from the
    // second.
    EXPECT_EQ(Commands().size(), 1u);
}

TEST_F(Accelerators, SystemMenuCommandsArriveAsSystemCommands) {
    GetSystemMenu(frame, FALSE);
    ACCEL close{FVIRTKEY | FCONTROL, VK_F4, static_cast<WORD>(SC_CLOSE)};
    const HACCEL own = CreateAcceleratorTableW(&close, 1);
    harness.Key(VK_F4, kCtrl);
    MSG msg{};
    int translated = 0;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Adds up the results over all messages of the key press, its releases included; exactly
        // one may count as translated.
        translated += TranslateAcceleratorW(frame, own, &msg);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(translated, 1);
    EXPECT_FALSE(IsWindow(frame)) << "SC_CLOSE closed the window";
    DestroyAcceleratorTable(own);
}

TEST_F(Accelerators, BadTablesAreRefused) {
    // Cleared first, so the code read below was set by the refused call.
    SetLastError(0);
    EXPECT_EQ(CreateAcceleratorTableW(nullptr, 3), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    ACCEL one{FVIRTKEY, VK_F1, 1};
    EXPECT_EQ(CreateAcceleratorTableW(&one, 0), nullptr);
    EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(9999)), nullptr);

    const HACCEL own = CreateAcceleratorTableW(&one, 1);
    ASSERT_TRUE(DestroyAcceleratorTable(own));
    // The handle is stale after the first call, so a second destroy has to report failure.
    EXPECT_FALSE(DestroyAcceleratorTable(own));
    EXPECT_EQ(CopyAcceleratorTableW(own, nullptr, 0), 0);
    // Built by hand to match the destroyed table's F1 entry, so a result of 0 comes from the dead
    // handle and not from a wrong key.
    MSG msg{frame, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAcceleratorW(frame, own, &msg), 0);
}

} // namespace
