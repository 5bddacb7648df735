/*
 * Follows windows from creation through showing and activation to destruction, mostly by comparing
 * the logged messages with an exact expected order. The windows of a test share one class, whose
 * handler can be replaced to refuse a creation or to destroy windows from inside a message. Tests
 * clear the log before the step they look at, so the creation messages don't mix with it. One test
 * also puts its own procedure in front of the class's by means of a creation hook.
 */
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
    // The first six belong to creation itself; from WM_SHOWWINDOW on, the visible style shows and
    // activates the window. Activation and focus fall inside the position change, so
    // WM_WINDOWPOSCHANGED comes last.
    const std::vector<UINT> created = {
        WM_GETMINMAXINFO, WM_NCCREATE,   WM_NCCALCSIZE,        WM_CREATE,      WM_SIZE,
        WM_MOVE,          WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE,
        WM_ACTIVATE,      WM_SETFOCUS,   WM_WINDOWPOSCHANGED};
    EXPECT_EQ(harness.Log().Messages(frame), created);
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(GetFocus(), frame);

    harness.Log().Clear();
    EXPECT_TRUE(DestroyWindow(frame));
    // The window is first hidden and loses activation and focus, all while it still exists; only
    // then do the two destruction messages follow.
    const std::vector<UINT> destroyed = {WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE,
                                         WM_ACTIVATEAPP,       WM_KILLFOCUS,  WM_WINDOWPOSCHANGED,
                                         WM_DESTROY,           WM_NCDESTROY};
    EXPECT_EQ(harness.Log().Messages(frame), destroyed);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

} // namespace

namespace {

TEST_F(WindowLifecycle, ChildAndHiddenWindowsAreCreatedWithoutActivation) {
    const HWND frame = frames.Create(WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310));
    // Without WS_VISIBLE the sequence stops after WM_MOVE: nothing is shown and nothing activated.
    EXPECT_EQ(harness.Log().Messages(frame),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                 WM_MOVE}));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    const HWND child = frames.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 3);
    // A child gets no WM_GETMINMAXINFO here, and showing it brings the position messages but no
    // activation or focus.
    EXPECT_EQ(harness.Log().Messages(child),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                 WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindowVisible(child)); // its parent is hidden
    harness.Log().Clear();
    ShowWindow(frame, SW_SHOWNORMAL);
    // Painting waits for the message loop, so the log has no WM_PAINT to find until the queue is
    // pumped.
    harness.Pump();
    // Showing paints the frame, then the child.
    const auto paints = harness.Log().Find(WM_PAINT);
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].hwnd, frame);
    EXPECT_EQ(paints[1].hwnd, child);
}

TEST_F(WindowLifecycle, DestroyReachesParentsFirstAndFreesChildrenFirst) {
    const HWND parent = frames.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200));
    const HWND child = frames.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), parent, 1);
    const HWND grandchild = frames.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), child, 2);
    std::vector<bool> aliveAtNcDestroy;
    // Notes whether each handle still counts as a window while its last message is handled. Three
    // true values are expected, so a handle dies only after WM_NCDESTROY returns.
    frames.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCDESTROY)
            aliveAtNcDestroy.push_back(IsWindow(hwnd) != FALSE);
        return std::nullopt;
    });
    harness.Log().Clear();
    DestroyWindow(parent);

    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& entry : harness.Log().Entries()) {
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)
            order.emplace_back(entry.hwnd, entry.message);
    }
    // WM_DESTROY goes down the tree and WM_NCDESTROY comes back up. A parent handling WM_DESTROY
    // can therefore still reach its children, and none are left by its WM_NCDESTROY.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {parent, WM_DESTROY},       {child, WM_DESTROY},   {grandchild, WM_DESTROY},
        {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(aliveAtNcDestroy, std::vector<bool>(3, true));
    for (HWND hwnd : {parent, child, grandchild})
        EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowLifecycle, OwnedWindowsGoBeforeTheirOwner) {
    const HWND owner = frames.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200));
    const HWND popup = frames.Create(WS_POPUP, CRect(0, 0, 50, 50), owner);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    // For a pop-up GetParent answers the owner, though the pop-up is not its child.
    EXPECT_EQ(GetParent(popup), owner);
    harness.Log().Clear();
    DestroyWindow(owner);
    EXPECT_EQ(harness.Log().Messages(nullptr, {WM_DESTROY}),
              (std::vector<UINT>{WM_DESTROY, WM_DESTROY}));
    // The owned window gets its WM_DESTROY before the owner gets its own, the reverse of the order
    // between parent and child.
    EXPECT_EQ(harness.Log().Find(WM_DESTROY).front().hwnd, popup);
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(WindowLifecycle, RefusedCreationLeavesNoWindow) {
    struct Case {
        UINT refusedMessage;
        LRESULT answer;
        // The messages the log must end with. A refused WM_NCCREATE is followed by WM_NCDESTROY
        // alone, while a window that got as far as WM_CREATE is sent WM_DESTROY too.
        std::vector<UINT> tail;
    };
    const Case cases[] = {
        {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
        {WM_CREATE, -1, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& c : cases) {
        harness.Log().Clear();
        frames.SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == c.refusedMessage)
                return c.answer;
            return std::nullopt;
        });
        EXPECT_EQ(frames.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10)), nullptr);
        std::vector<UINT> messages = harness.Log().Messages();
        // Keeps the iterator below from being moved back past the start of a log that is too
        // short.
        ASSERT_GE(messages.size(), c.tail.size());
        EXPECT_EQ(
            std::vector<UINT>(messages.end() - static_cast<long>(c.tail.size()), messages.end()),
            c.tail);
        // A null return alone would not show that the half-made window was also taken off the
        // desktop.
        EXPECT_EQ(harness.AllWindows().size(), 0u);
    }
}

TEST_F(WindowLifecycle, CreationErrorsAreReported) {
    // Clears any earlier error, so the code read below must come from this call.
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // A child style without a parent fails with an error of its own, apart from the unknown class
    // above.
    EXPECT_EQ(frames.Create(WS_CHILD, CRect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
    EXPECT_FALSE(DestroyWindow(reinterpret_cast<HWND>(0x1234)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // The desktop window exists, but a program may not destroy it.
    EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
}

TEST_F(WindowLifecycle, HandlesAreNeverReused) {
    std::vector<HWND> seen;
    for (int i = 0; i < 50; ++i) {
        const HWND hwnd = frames.Create(WS_POPUP, CRect(0, 0, 10, 10));
        // Each new handle is compared with every earlier one, though those windows are already
        // gone. A handle kept too long thus never names a newer window.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), hwnd), seen.end());
        seen.push_back(hwnd);
        DestroyWindow(hwnd);
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

TEST_F(WindowLifecycle, AWindowMayDestroyItselfWhileHandlingASentMessage) {
    const UINT selfDestruct = RegisterWindowMessageW(L"TestSelfDestruct");
    const HWND parent = frames.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100));
    const HWND child = frames.Create(WS_CHILD, CRect(0, 0, 10, 10), parent, 7);
    frames.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == selfDestruct) {
            DestroyWindow(hwnd);
            // Still answering after the window has gone.
            return IsWindow(hwnd) ? 1 : 2;
        }
        // Makes the destructions nest: the child's WM_DESTROY has the parent destroy itself, and
        // the child, already on its way out, is still below it. The counts at the end check that
        // neither window is torn down twice.
        if (message == WM_DESTROY && hwnd == child)
            SendMessageW(GetParent(hwnd), selfDestruct, 0, 0);
        return std::nullopt;
    });
    // The 2 shows that the handler's answer still reaches the sender although the window went
    // while it ran.
    EXPECT_EQ(SendMessageW(child, selfDestruct, 0, 0), 2);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(parent));
    // The handler would answer 1 or 2, so 0 means that a message to a dead handle reaches no
    // procedure.
    EXPECT_EQ(SendMessageW(child, selfDestruct, 0, 0), 0);
    EXPECT_EQ(harness.Log().Count(WM_NCDESTROY, parent), 1);
    EXPECT_EQ(harness.Log().Count(WM_NCDESTROY, child), 1);
    EXPECT_EQ(harness.Log().Count(WM_DESTROY, child), 1);
}

// The hook and the window procedure are plain functions without a context argument, so the test
// shares its state with them through these three globals.
HHOOK g_cbtHook = nullptr;
WNDPROC g_original = nullptr;
std::vector<UINT>* g_subclassed = nullptr;

LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    g_subclassed->push_back(message);
    // Passing the message on lets the class's own procedure log it as well, which is why the two
    // lists can be compared.
    return CallWindowProcW(g_original, hwnd, message, wParam, lParam);
}

LRESULT CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto hwnd = reinterpret_cast<HWND>(wParam);
        // The hook is called with the new handle before the window gets any message. The call
        // returns the procedure it replaces, and SubclassProc needs that one to pass messages on.
        g_original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    }
    return CallNextHookEx(g_cbtHook, code, wParam, lParam);
}

TEST_F(WindowLifecycle, CreationHookSubclassesBeforeTheFirstMessage) {
    std::vector<UINT> subclassed;
    g_subclassed = &subclassed;
    g_cbtHook = SetWindowsHookExW(WH_CBT, &CbtHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(g_cbtHook);
    const HWND frame = frames.Create(WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100));
    // There is room for one replaced procedure only, so the hook is removed before another window
    // can be created.
    UnhookWindowsHookEx(g_cbtHook);
    ASSERT_TRUE(frame);
    // Equal lists mean that no message reached the class's procedure before the subclass was in
    // place.
    EXPECT_EQ(subclassed, harness.Log().Messages(frame));
    EXPECT_EQ(subclassed.front(), WM_GETMINMAXINFO);
}

} // namespace
