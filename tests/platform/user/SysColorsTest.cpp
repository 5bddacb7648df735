// SetSysColors: the colours and the shared brushes change at once, and the top-level windows
// are told.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/SysColorsApi.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

TEST(SysColorsTest, NewColoursReachColoursBrushesAndTopLevelWindows) {
    Harness harness;
    TestWindowClass windows(L"SchemeWindow", harness.Log());
    HWND top = windows.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    HWND child = windows.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, top);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);

    const int elements[2] = {COLOR_BTNFACE, 9999};
    const COLORREF colors[2] = {RGB(192, 192, 192), RGB(1, 2, 3)};
    ASSERT_TRUE(SetSysColors(2, elements, colors));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    LOGBRUSH brush{};
    GetObjectW(face, sizeof(brush), &brush);
    EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
    EXPECT_EQ(harness.Log().Count(WM_SYSCOLORCHANGE, top), 1);
    // Children hear of it from their parents (the class library passes it on), not from here.
    EXPECT_EQ(harness.Log().Count(WM_SYSCOLORCHANGE, child), 0);
    EXPECT_FALSE(SetSysColors(1, nullptr, colors));
}

TEST(SysColorsTest, EveryTestsDesktopStartsWithTheClassicScheme) {
    Harness harness;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
}

} // namespace
