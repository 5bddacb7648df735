// The toolkit's owner-drawn button: repeating while held, check boxes and radio groups by mouse
// and keys, the full text as tip when it is cut, whichever image was set last; the menu button.

#include "toolkit/customize/RXKMButton.h"
#include "platform/afx/AfxApi.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/testing/Harness.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/customize/RXKMMenuButton.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// A popup that counts the commands of its buttons.
class CommandCounter : public CWnd {
public:
    std::map<UINT, int> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            ++commands[LOWORD(wParam)];
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Buttons", WS_POPUP | WS_VISIBLE,
                                      CRect(100, 100, 500, 400), nullptr, 0));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CRXKMButton& Add(LPCWSTR text, DWORD style, const CRect& rect, UINT id) {
        m_buttons.push_back(std::make_unique<CRXKMButton>());
        CRXKMButton& button = *m_buttons.back();
        EXPECT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | style, rect, &m_parent, id));
        return button;
    }
    CPoint Centre(const CWnd& wnd) const {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect.CenterPoint();
    }

    platform::testing::Harness m_harness;
    CommandCounter m_parent;
    std::vector<std::unique_ptr<CRXKMButton>> m_buttons;
};

// Held over the button the command repeats every interval; off the button it pauses, back on
// it goes on, and the release ends it. Without a delay nothing repeats.
TEST_F(ButtonTest, AutoRepeatWhileHeldOverTheButton) {
    CRXKMButton& repeat = Add(L"Next", BS_PUSHBUTTON, CRect(10, 10, 90, 40), 10);
    repeat.SetAutoRepeatDelay(50);
    CRXKMButton& plain = Add(L"Once", BS_PUSHBUTTON, CRect(10, 50, 90, 80), 11);
    m_harness.Pump();

    m_harness.MoveTo(Centre(plain));
    m_harness.Press();
    m_harness.Pump();
    m_harness.Advance(500);
    EXPECT_EQ(m_parent.commands[11], 0) << "a zero delay repeats nothing";
    m_harness.Release();
    m_harness.Pump();
    EXPECT_EQ(m_parent.commands[11], 1) << "the click itself";

    m_harness.Advance(1000);
    m_harness.MoveTo(Centre(repeat));
    m_harness.Press();
    m_harness.Pump();
    m_harness.Advance(500);
    const int held = m_parent.commands[10];
    EXPECT_GE(held, 9);
    EXPECT_LE(held, 10);
    m_harness.MoveTo(CPoint(300, 300));
    m_harness.Pump();
    m_harness.Advance(200);
    EXPECT_EQ(m_parent.commands[10], held) << "off the button it pauses";
    m_harness.MoveTo(Centre(repeat));
    m_harness.Pump();
    m_harness.Advance(100);
    EXPECT_GE(m_parent.commands[10], held + 2);
    m_harness.Release();
    m_harness.Pump();
    const int released = m_parent.commands[10];
    m_harness.Advance(300);
    EXPECT_EQ(m_parent.commands[10], released) << "the release ends it";
}

// Automatic check boxes and radio buttons check themselves; a plain check box only by message.
// The arrow keys move the check round the radio group.
TEST_F(ButtonTest, CheckBoxesAndRadioGroups) {
    CRXKMButton& manual = Add(L"Manual", BS_CHECKBOX, CRect(10, 10, 120, 30), 20);
    CRXKMButton& automatic = Add(L"Auto", BS_AUTOCHECKBOX, CRect(10, 40, 120, 60), 21);
    CRXKMButton& first =
        Add(L"Days", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, CRect(10, 70, 120, 90), 22);
    CRXKMButton& second = Add(L"Weeks", BS_AUTORADIOBUTTON, CRect(10, 100, 120, 120), 23);
    CRXKMButton& third = Add(L"Months", BS_AUTORADIOBUTTON, CRect(10, 130, 120, 150), 24);
    Add(L"After", BS_PUSHBUTTON | WS_GROUP, CRect(10, 160, 120, 180), 25);
    m_harness.Pump();
    EXPECT_EQ(first.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);

    m_harness.Click(Centre(manual));
    m_harness.Pump();
    EXPECT_EQ(manual.GetCheck(), BST_UNCHECKED) << "not automatic";
    manual.SetCheck(BST_CHECKED);
    EXPECT_EQ(manual.GetCheck(), BST_CHECKED);
    m_harness.Advance(1000);
    m_harness.Click(Centre(automatic));
    m_harness.Pump();
    EXPECT_EQ(automatic.GetCheck(), BST_CHECKED);

    m_harness.Advance(1000);
    m_harness.Click(Centre(second));
    m_harness.Pump();
    EXPECT_EQ(second.GetCheck(), BST_CHECKED);
    m_harness.Advance(1000);
    m_harness.Click(Centre(second));
    m_harness.Pump();
    EXPECT_EQ(second.GetCheck(), BST_CHECKED) << "a checked radio button stays checked";
    EXPECT_EQ(first.GetCheck() + third.GetCheck(), 0);

    // Keys reach a button through the translation before dispatch, as a message loop gives it.
    const auto key = [](CRXKMButton& button, UINT vk) {
        MSG msg{};
        msg.hwnd = button.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return button.PreTranslateMessage(&msg);
    };
    second.SetFocus();
    EXPECT_TRUE(key(second, VK_DOWN));
    EXPECT_EQ(third.GetCheck(), BST_CHECKED);
    EXPECT_EQ(second.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(CWnd::GetFocus(), &third);
    EXPECT_TRUE(key(third, VK_RIGHT));
    EXPECT_EQ(first.GetCheck(), BST_CHECKED) << "round the group";
    EXPECT_EQ(m_parent.commands[22], 1);
    EXPECT_TRUE(key(first, VK_UP));
    EXPECT_EQ(third.GetCheck(), BST_CHECKED);
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    const int before = m_parent.commands[21];
    EXPECT_TRUE(key(automatic, VK_SPACE));
    EXPECT_EQ(automatic.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(m_parent.commands[21], before + 1);
    EXPECT_FALSE(key(manual, VK_SPACE)) << "a plain check box leaves Space to the default";
    EXPECT_EQ(manual.GetCheck(), BST_CHECKED) << "other groups are left alone";
}

// A cut text becomes the tip on the next paint after a resize; when it fits, the tip goes.
TEST_F(ButtonTest, CutTextBecomesTheTip) {
    CRXKMButton& button =
        Add(L"A rather long button text", BS_PUSHBUTTON, CRect(10, 10, 300, 40), 30);
    button.m_bAutoTooltip = true;
    button.SetWindowPos(nullptr, 0, 0, 60, 30, SWP_NOMOVE | SWP_NOZORDER);
    button.UpdateWindow();
    m_harness.Pump();
    ASSERT_NE(button.GetToolTipCtrl().GetSafeHwnd(), nullptr);
    CString tip;
    button.GetToolTipCtrl().GetText(tip, &button, 1);
    EXPECT_EQ(tip, CString(L"A rather long button text"));
}

// SetImage drops a standard glyph and SetStdImage drops the images: the last one set shows.
TEST_F(ButtonTest, TheImageSetLastWins) {
    CRXKMButton& button = Add(L"", BS_PUSHBUTTON, CRect(10, 10, 60, 40), 40);
    HBITMAP bitmap = ::CreateBitmap(16, 15, 1, 32, nullptr);
    button.SetImage(bitmap);
    EXPECT_TRUE(button.HasImage());
    EXPECT_EQ(button.GetImageSize(), CSize(16, 15));
    button.SetStdImage(CRXKMMenuImages::IdArowDown);
    EXPECT_FALSE(button.HasImage());
    EXPECT_EQ(button.GetStdImage(), static_cast<int>(CRXKMMenuImages::IdArowDown));
    EXPECT_EQ(button.GetImageSize(), CRXKMMenuImages::GetSize());
    button.SetImage(::CreateBitmap(20, 20, 1, 32, nullptr), TRUE, nullptr, FALSE, TRUE);
    EXPECT_EQ(button.GetStdImage(), -1);
    EXPECT_TRUE(button.HasImage(TRUE));
    EXPECT_EQ(button.GetImageSize(), CSize(20, 20));
    button.UpdateWindow();
    const CSize size = button.SizeToContent(TRUE);
    EXPECT_EQ(size, CSize(30, 30)) << "the image and the margins";
}

// A menu button opens its menu under itself; the chosen command is kept and reported as the
// button's click; Enter clicks the button without the menu.
TEST_F(ButtonTest, MenuButtonReportsTheChosenCommand) {
    CRXKMMenuButton button;
    ASSERT_TRUE(button.Create(L"Zoom", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                              CRect(10, 10, 110, 40), &m_parent, 50));
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 701, L"Days");
    ::AppendMenuW(menu, MF_STRING, 702, L"Weeks");
    button.m_hMenu = menu;
    EXPECT_EQ(button.SizeToContent(TRUE).cx, button.CRXKMButton::SizeToContent(TRUE).cx + 9);
    m_harness.Pump();

    m_harness.Click(Centre(button));
    m_harness.Key(VK_DOWN);
    m_harness.Key(VK_DOWN);
    m_harness.Key(VK_RETURN);
    m_harness.Pump();
    EXPECT_EQ(button.m_nMenuResult, 702);
    EXPECT_EQ(m_parent.commands[50], 1);
    EXPECT_FALSE(button.IsMenuShowing());

    MSG enter{};
    enter.hwnd = button.GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(button.PreTranslateMessage(&enter));
    EXPECT_EQ(m_parent.commands[50], 2) << "Enter clicks without the menu";
    ::DestroyMenu(menu);
}

} // namespace
