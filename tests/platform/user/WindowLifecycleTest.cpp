#include "platform/base/LastError.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

class WindowLifecycle : public ::testing::Test {
protected:
    Harness harness;
    TestWindowClass frames{L"TestFrame", harness.Log()};
};

TEST_F(WindowLifecycle, CreateShowActivateAndDestroyInOrder) {
    const HWND frame = frames.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310));
    ASSERT_TRUE(frame);
    const std::vector<UINT> created = {
        WM_GETMINMAXINFO, WM_NCCREATE,   WM_NCCALCSIZE,        WM_CREATE,      WM_SIZE,
        WM_MOVE,          WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE,
        WM_ACTIVATE,      WM_SETFOCUS,   WM_WINDOWPOSCHANGED};
    EXPECT_EQ(harness.Log().Messages(frame), created);
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(GetFocus(), frame);

    harness.Log().Clear();
    EXPECT_TRUE(DestroyWindow(frame));
    const std::vector<UINT> destroyed = {WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE,
                                         WM_ACTIVATEAPP,       WM_KILLFOCUS,  WM_WINDOWPOSCHANGED,
                                         WM_DESTROY,           WM_NCDESTROY};
    EXPECT_EQ(harness.Log().Messages(frame), destroyed);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

} // namespace
