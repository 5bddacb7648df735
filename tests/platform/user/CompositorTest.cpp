// What the window system tells a real display about its top-level windows: what each window is
// (in the taskbar or not, a popup that never takes the keyboard), its title and icon, and which
// window gets the keyboard, also after a popup or a dialog goes away.

#include "platform/user/Compositor.h"
#include "RecordingDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace platform::testing;
using platform::backend::WindowRole;

namespace {

std::uint64_t Id(HWND hwnd) {
    return RecordingDisplay::Id(hwnd);
}

class Compositor : public ::testing::Test {
protected:
    void Present() {
        harness.Pump();
        platform::user::Desktop::Get().Composition().Present();
    }

    Harness harness;
    RecordingDisplay* display = RecordingDisplay::Install();
    TestWindowClass windows{L"Shown", harness.Log()};
};

TEST_F(Compositor, TheDisplayKnowsEachWindowsRoleTitleAndIcon) {
    const HWND main = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                                     nullptr, 0, L"Plan");
    const HBITMAP color = CreateBitmap(32, 32, 1, 32, nullptr);
    const HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    const HICON icon = CreateIconIndirect(&info);
    SendMessageW(main, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    const HWND dialog = windows.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(50, 50, 250, 150),
                                       main, 0, L"Options");
    const HWND menu = windows.Create(WS_POPUP | WS_VISIBLE, CRect(10, 10, 100, 100), main, 0, L"",
                                     WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE);
    const HWND splash = windows.Create(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 200), nullptr, 0,
                                       L"", WS_EX_NOACTIVATE);
    Present();
    EXPECT_EQ(display->roles[Id(main)], WindowRole::Main);
    EXPECT_EQ(display->roles[Id(dialog)], WindowRole::Secondary);
    EXPECT_EQ(display->roles[Id(menu)], WindowRole::Popup);
    EXPECT_EQ(display->roles[Id(splash)], WindowRole::Passive);
    EXPECT_EQ(display->titles[Id(dialog)], L"Options");
    EXPECT_EQ(display->iconWidths[Id(main)], 32);

    SetWindowTextW(main, L"Plan - Garden");
    Present();
    EXPECT_EQ(display->titles[Id(main)], L"Plan - Garden");
    DestroyWindow(main);
    DestroyIcon(icon);
    DeleteObject(color);
    DeleteObject(mask);
}

TEST_F(Compositor, TheKeyboardGoesBackToTheActiveWindowWhenAPopupOrDialogGoes) {
    const HWND main = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300));
    Present();
    EXPECT_EQ(display->focused, (std::vector<std::uint64_t>{Id(main)}));

    // A popup menu never takes the keyboard. Without a window manager the display gives the
    // keyboard to every window it maps, and when the popup goes it may leave the keyboard
    // nowhere: both times it is handed back.
    const HWND menu = windows.Create(WS_POPUP, CRect(10, 10, 100, 100), main, 0, L"",
                                     WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE);
    ShowWindow(menu, SW_SHOWNOACTIVATE);
    Present();
    EXPECT_EQ(display->focused, (std::vector<std::uint64_t>{Id(main), Id(main)}));
    // Moving it maps nothing new.
    SetWindowPos(menu, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Present();
    EXPECT_EQ(display->focused.size(), 2u);
    DestroyWindow(menu);
    Present();
    EXPECT_EQ(display->focused, (std::vector<std::uint64_t>(3, Id(main))));

    const HWND dialog =
        windows.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(50, 50, 250, 150), main);
    Present();
    EXPECT_EQ(display->focused.back(), Id(dialog));
    DestroyWindow(dialog);
    Present();
    EXPECT_EQ(display->focused.back(), Id(main));
}

} // namespace
