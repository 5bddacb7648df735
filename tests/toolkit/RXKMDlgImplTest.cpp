// Toolkit popup menus opened from a toolkit dialog: the dialog's routing closes them on presses
// outside, swallows a press on the button that opened one, closes them on Alt, hands them the
// arrow keys, and removes its mouse hook when the menu goes.

#include "ToolBarFixture.h"
#include "resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/customize/RXKMDialog.h"
#include "toolkit/customize/RXKMDlgImpl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::testing::Harness;

class HostDialog : public CRXKMDialog {
public:
    explicit HostDialog(CWnd* parent) : CRXKMDialog(IDD_MENU_HOST, parent) {}
    using CRXKMDialog::m_Impl;
};

class DialogMenuTest : public ToolBarFixture {
protected:
    void SetUp() override {
        ToolBarFixture::SetUp();
        m_bar = AddToolBar(128, 0xEA31);
    }

    // A menu of three items whose commands go to the dialog, opened from the button when
    // one is given.
    static CRXKMPopupMenu* Open(CWnd& dialog, CRXKMToolbarMenuButton* button = nullptr) {
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, 57600, L"&New");
        ::AppendMenuW(menu, MF_STRING, 57601, L"&Open");
        ::AppendMenuW(menu, MF_STRING, 57603, L"&Save");
        auto* popup = new CRXKMPopupMenu;
        popup->m_pParentBtn = button;
        CRect rect;
        dialog.GetWindowRect(rect);
        EXPECT_TRUE(popup->Create(&dialog, rect.left + 10, rect.bottom - 20, menu, FALSE, TRUE));
        return popup;
    }

    // Delivers the queued input as the dialog's own loop does, through every window's
    // message pre-translation.
    static void Deliver() {
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            AfxPumpMessage();
        }
    }

    ProbeToolBar* m_bar = nullptr;
};

TEST_F(DialogMenuTest, TheDialogRoutesItsMenusAndLetsTheHookGoWithThem) {
    // Modeless, as the pages of the customise sheet are: the frame around it takes presses.
    auto host = std::make_unique<HostDialog>(m_frame);
    HostDialog& dialog = *host;
    ASSERT_TRUE(dialog.Create(IDD_MENU_HOST, m_frame));
    dialog.ShowWindow(SW_SHOW);
    dialog.SetFocus();
    m_harness.Pump();

    // Arrow keys reach the menu though the dialog has the focus.
    CRXKMPopupMenu* popup = Open(dialog);
    HWND window = popup->GetSafeHwnd();
    EXPECT_EQ(CRXKMDlgImpl::GetActiveMenu(), popup);
    EXPECT_TRUE(CRXKMDlgImpl::IsHookInstalled());
    m_harness.Key(VK_DOWN);
    Deliver();
    EXPECT_GE(popup->GetMenuBar()->GetHotButtonIndex(), 0);
    // Alt closes it, and the hook goes with it.
    m_harness.Key(VK_MENU);
    Deliver();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(CRXKMDlgImpl::IsHookInstalled());
    EXPECT_EQ(CRXKMDlgImpl::GetActiveMenu(), nullptr);

    // A press outside the dialog and the menu closes the menu: on the frame, and on a window
    // of its own, which no frame watches.
    popup = Open(dialog);
    window = popup->GetSafeHwnd();
    CRect frame;
    m_frame->GetWindowRect(frame);
    m_harness.Click(POINT{frame.right - 20, frame.bottom - 40});
    Deliver();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(CRXKMDlgImpl::IsHookInstalled());
    CWnd elsewhere;
    ASSERT_TRUE(elsewhere.CreateEx(0, AfxRegisterWndClass(0), L"Elsewhere", WS_POPUP | WS_VISIBLE,
                                   CRect(1000, 800, 1100, 900), nullptr, 0));
    popup = Open(dialog);
    window = popup->GetSafeHwnd();
    m_harness.Click(POINT{1050, 850});
    Deliver();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(CRXKMDlgImpl::IsHookInstalled());
    elsewhere.DestroyWindow();

    // A press on the toolbar button that opened it closes it and is used up, so that the
    // button does not open it again.
    auto* button = new CRXKMToolbarMenuButton(0, nullptr, -1, L"Menu");
    const int index = m_bar->InsertButton(button);
    ASSERT_GE(index, 0);
    m_bar->AdjustLayout();
    popup = Open(dialog, button);
    window = popup->GetSafeHwnd();
    CRect rect;
    m_bar->GetItemRect(index, rect);
    m_bar->ClientToScreen(rect);
    EXPECT_TRUE(dialog.m_Impl.ProcessMouseClick(rect.CenterPoint()));
    Deliver();
    EXPECT_FALSE(::IsWindow(window));
    // With no menu open a press is nobody's business.
    EXPECT_FALSE(dialog.m_Impl.ProcessMouseClick(rect.CenterPoint()));

    // A dialog that goes while its menu is open closes the menu and takes the hook with it.
    window = Open(dialog)->GetSafeHwnd();
    EXPECT_TRUE(CRXKMDlgImpl::IsHookInstalled());
    dialog.DestroyWindow();
    host.reset();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(CRXKMDlgImpl::IsHookInstalled());
}

} // namespace
