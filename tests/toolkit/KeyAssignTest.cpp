// The shortcut edit box: a key that arrives without a click only arms it, modifiers join the
// key by "+", Escape clears and Tab moves on.

#include "toolkit/customize/KeyAssign.h"
#include "platform/afx/AfxApi.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

namespace {

class KeyAssignTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Keys", WS_POPUP | WS_VISIBLE,
                                      CRect(100, 100, 400, 200), nullptr, 0));
        ASSERT_TRUE(m_key.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                 CRect(10, 10, 200, 30), &m_parent, 1));
        ASSERT_TRUE(m_other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 40, 200, 60),
                                   &m_parent, 2));
        m_harness.Pump();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Delivers what is queued as the application's loop does: pre-translation first. Returns
    // whether a Tab was left to the dialog.
    void Run() {
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
                if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
                    ++m_tabsLeft;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        m_harness.Pump();
    }
    std::wstring Text() {
        CString text;
        m_key.GetWindowText(text);
        return text.GetString();
    }
    void ClickKeyBox() {
        CRect rect;
        m_key.GetWindowRect(rect);
        m_harness.Click(rect.CenterPoint());
        Run();
    }

    platform::testing::Harness m_harness;
    CWnd m_parent;
    CKeyAssign m_key;
    CEdit m_other;
    int m_tabsLeft = 0;
};

// Focus that came without a click (as after Tab): the first key only arms the box, the next
// one is taken.
TEST_F(KeyAssignTest, AKeyAfterFocusWithoutAClickOnlyArms) {
    m_key.SetFocus();
    Run();
    m_harness.KeyDown('A');
    Run();
    EXPECT_FALSE(m_key.IsKeyDefined());
    EXPECT_EQ(Text(), L"");
    m_harness.KeyUp('A');
    m_harness.Key('B');
    Run();
    EXPECT_TRUE(m_key.IsKeyDefined());
    EXPECT_EQ(Text(), L"B");
    EXPECT_EQ(m_key.GetAccel()->key, 'B');
    EXPECT_EQ(m_key.GetAccel()->fVirt, FVIRTKEY);
}

// After a click the combination shows as the keys go down; the next press starts over.
TEST_F(KeyAssignTest, ModifiersAndKeyAreJoinedByPlus) {
    ClickKeyBox();
    m_harness.Key('A', platform::testing::kCtrl | platform::testing::kShift);
    Run();
    EXPECT_EQ(Text(), L"Ctrl+Shift+A");
    EXPECT_EQ(m_key.GetAccel()->fVirt, FVIRTKEY | FCONTROL | FSHIFT);

    m_harness.Key(VK_F5, platform::testing::kAlt);
    Run();
    EXPECT_EQ(Text(), L"Alt+F5") << "a new press replaces the shown key";
}

// Escape clears the box and stays; Tab clears it and is left to the dialog.
TEST_F(KeyAssignTest, EscapeClearsAndTabMovesOn) {
    ClickKeyBox();
    m_harness.Key('K');
    Run();
    ASSERT_EQ(Text(), L"K");
    m_harness.Key(VK_ESCAPE);
    Run();
    EXPECT_FALSE(m_key.IsKeyDefined());
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(m_tabsLeft, 0);

    m_harness.Key('K');
    m_harness.Key(VK_TAB);
    Run();
    EXPECT_FALSE(m_key.IsKeyDefined());
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(m_tabsLeft, 1);

    m_key.ResetKey();
    m_other.SetFocus();
    Run();
    ASSERT_EQ(::GetFocus(), m_other.GetSafeHwnd());
    m_key.SetFocus();
    Run();
    m_harness.KeyDown('Q');
    Run();
    EXPECT_EQ(Text(), L"") << "losing the focus disarmed the box";
    m_harness.KeyUp('Q');
    Run();
    EXPECT_FALSE(m_key.IsKeyDefined());
}

} // namespace
