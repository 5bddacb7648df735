// The Keyboard page of the customise sheet over the demo frame with its real keyboard
// manager: keys listed per command, a used key named and refused, a free key assigned into
// the frame's table and removed again, and Reset All.

#include "CustomizeSheetFixture.h"
#include "QueuedInput.h"

#include "platform/afx/ComboBox.h"
#include "platform/afx/Edit.h"
#include "platform/afx/WinApp.h"
#include "platform/testing/ModalScripts.h"
#include "platform/user/AcceleratorTable.h"
#include "platform/user/User.h"
#include "tests/toolkit/demo/program/resources/resource.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMKeyboardPage.h"

#include <memory>

namespace {

// Counts the reset message the page sends the frame, whatever the frame does with it.
WNDPROC g_framePrevious = nullptr;
int g_keyboardResets = 0;

LRESULT CountingFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == RXKTOOLBAR_RESETKEYBAORD) {
        ++g_keyboardResets;
    }
    return ::CallWindowProcW(g_framePrevious, hwnd, message, wParam, lParam);
}

class KeyboardPageTest : public CustomizeSheetFixture {
protected:
    void SetUp() override {
        // The workspace keeps its state under the application's registry key.
        m_app.SetRegistryKey(L"Pellmark");
        m_workspace = std::make_unique<CRXKMWorkspace>();
        CDemoFrame::EnablePeripheryManagers(*m_workspace);
        CustomizeSheetFixture::SetUp();
        // The keyboard manager resets the main window's table.
        m_app.m_pMainWnd = m_frame;
        m_sheet = Open();
        m_page = ShowPage(m_sheet, L"Keyboard");
        ASSERT_NE(m_page, nullptr);
    }
    void TearDown() override {
        m_app.m_pMainWnd = nullptr;
        CustomizeSheetFixture::TearDown();
        m_workspace.reset();
    }

    void Run() { DeliverQueued(m_harness); }
    CWnd* Item(UINT id) { return m_page->GetDlgItem(static_cast<int>(id)); }
    std::wstring Text(UINT id) {
        CString text;
        Item(id)->GetWindowText(text);
        return text.Str();
    }
    void Choose(UINT id, const wchar_t* text, bool combo) {
        CWnd* control = Item(id);
        const int index = static_cast<int>(
            control->SendMessage(combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                                 static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
        ASSERT_GE(index, 0) << CString(text).Str().size();
        control->SendMessage(combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index));
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(control->m_hWnd));
        Run();
    }
    void ClickOn(UINT id) {
        CRect rect;
        Item(id)->GetWindowRect(rect);
        m_harness.Click(rect.CenterPoint());
        Run();
    }
    // A key pressed in the key box after a click into it.
    void PressNewKey(UINT vk, UINT modifiers) {
        ClickOn(IDC_RXKBARRES_KEYBOARD_NEW_KEY);
        m_harness.Key(vk, modifiers);
        Run();
    }
    std::vector<std::wstring> CurrentKeys() {
        return Items(*static_cast<CListBox*>(Item(IDC_RXKBARRES_KEYBOARD_CURRENT_KEYS)));
    }
    bool FrameHas(WORD key, BYTE flags, WORD command) {
        std::vector<ACCEL> entries(
            static_cast<std::size_t>(::CopyAcceleratorTableW(m_frame->m_hAccelTable, nullptr, 0)));
        ::CopyAcceleratorTableW(m_frame->m_hAccelTable, entries.data(),
                                static_cast<int>(entries.size()));
        for (const ACCEL& entry : entries) {
            if (entry.key == key && entry.fVirt == flags && entry.cmd == command) {
                return true;
            }
        }
        return false;
    }

    CWinApp m_app{L"Demo"};
    std::unique_ptr<CRXKMWorkspace> m_workspace;
    CRXKMToolbarCustomize* m_sheet = nullptr;
    CPropertyPage* m_page = nullptr;
};

// The frame's table is "Default"; a command shows its keys; a key already used names its
// command and cannot be assigned; a free key shows "[Unassigned]", is assigned into the
// frame's table and removed again, after which Remove is off.
TEST_F(KeyboardPageTest, UsedKeysNameTheirCommandAndFreeKeysAreAssignedAndRemoved) {
    EXPECT_EQ(Text(IDC_RXKBARRES_KEYBOARD_TEMPLATES), L"Default");
    Choose(IDC_RXKBARRES_KEYBOARD_CATEGORY, L"File", true);
    Choose(IDC_RXKBARRES_KEYBOARD_COMMANDS, L"Open...", false);
    EXPECT_EQ(CurrentKeys(), (std::vector<std::wstring>{L"Ctrl+O"}));
    EXPECT_FALSE(Item(IDC_RXKBARRES_KEYBOARD_REMOVE)->IsWindowEnabled());

    PressNewKey('N', platform::testing::kCtrl);
    EXPECT_EQ(Text(IDC_RXKBARRES_KEYBOARD_NEW_KEY), L"Ctrl+N");
    EXPECT_TRUE(Item(IDC_RXKBARRES_KEYBOARD_ASSIGNED_TO_LABEL)->IsWindowVisible());
    EXPECT_EQ(Text(IDC_RXKBARRES_KEYBOARD_ASSIGNED_TO), L"New");
    EXPECT_FALSE(Item(IDC_RXKBARRES_KEYBOARD_ASSIGN)->IsWindowEnabled()) << "a used key";

    PressNewKey('A', platform::testing::kCtrl | platform::testing::kShift);
    EXPECT_EQ(Text(IDC_RXKBARRES_KEYBOARD_NEW_KEY), L"Ctrl+Shift+A");
    EXPECT_EQ(Text(IDC_RXKBARRES_KEYBOARD_ASSIGNED_TO), L"[Unassigned]");
    ASSERT_TRUE(Item(IDC_RXKBARRES_KEYBOARD_ASSIGN)->IsWindowEnabled());
    ClickOn(IDC_RXKBARRES_KEYBOARD_ASSIGN);
    EXPECT_EQ(CurrentKeys(), (std::vector<std::wstring>{L"Ctrl+O", L"Ctrl+Shift+A"}));
    EXPECT_EQ(Text(IDC_RXKBARRES_KEYBOARD_NEW_KEY), L"");
    EXPECT_TRUE(FrameHas('A', FVIRTKEY | FCONTROL | FSHIFT, 57601));

    PressNewKey('A', platform::testing::kCtrl | platform::testing::kShift);
    EXPECT_EQ(Text(IDC_RXKBARRES_KEYBOARD_ASSIGNED_TO), L"Open...") << "now it is used";

    Choose(IDC_RXKBARRES_KEYBOARD_CURRENT_KEYS, L"Ctrl+Shift+A", false);
    ASSERT_TRUE(Item(IDC_RXKBARRES_KEYBOARD_REMOVE)->IsWindowEnabled());
    ClickOn(IDC_RXKBARRES_KEYBOARD_REMOVE);
    Choose(IDC_RXKBARRES_KEYBOARD_CURRENT_KEYS, L"Ctrl+O", false);
    ClickOn(IDC_RXKBARRES_KEYBOARD_REMOVE);
    EXPECT_TRUE(CurrentKeys().empty());
    EXPECT_FALSE(Item(IDC_RXKBARRES_KEYBOARD_REMOVE)->IsWindowEnabled());
    EXPECT_FALSE(FrameHas('A', FVIRTKEY | FCONTROL | FSHIFT, 57601));
    EXPECT_FALSE(FrameHas('O', FVIRTKEY | FCONTROL, 57601));
}

// Reset All asks first: No changes nothing; Yes puts the frame's table back as its resource
// has it, tells the frame with the registered message and shows the restored keys.
TEST_F(KeyboardPageTest, ResetAllAsksThenRestoresTheTablesAndTellsTheFrame) {
    g_keyboardResets = 0;
    // As a frame loaded from its resource (the program's main frame) knows it.
    m_frame->GetFrameImpl().m_nIDDefaultResource = IDR_DEMO_FRAME;
    g_framePrevious = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        m_frame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingFrameProc)));
    Choose(IDC_RXKBARRES_KEYBOARD_CATEGORY, L"File", true);
    Choose(IDC_RXKBARRES_KEYBOARD_COMMANDS, L"Open...", false);
    Choose(IDC_RXKBARRES_KEYBOARD_CURRENT_KEYS, L"Ctrl+O", false);
    ClickOn(IDC_RXKBARRES_KEYBOARD_REMOVE);
    ASSERT_TRUE(CurrentKeys().empty());

    platform::testing::ModalScripts scripts(m_harness);
    scripts.AnswerMessageBoxes({IDNO, IDYES});
    ClickOn(IDC_RXKBARRES_KEYBOARD_RESET_ALL);
    EXPECT_EQ(g_keyboardResets, 0);
    EXPECT_TRUE(CurrentKeys().empty());
    ClickOn(IDC_RXKBARRES_KEYBOARD_RESET_ALL);
    ASSERT_EQ(scripts.MessageBoxes().size(), 2u);
    EXPECT_EQ(scripts.MessageBoxes()[0].text,
              L"All your changes will be lost! Do you really want to reset the keyboard "
              L"assignments?");
    EXPECT_EQ(g_keyboardResets, 1);
    EXPECT_TRUE(FrameHas('O', FVIRTKEY | FCONTROL, 57601));
    EXPECT_EQ(CurrentKeys(), (std::vector<std::wstring>{L"Ctrl+O"}));
    ::SetWindowLongPtrW(m_frame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_framePrevious));
}

} // namespace
