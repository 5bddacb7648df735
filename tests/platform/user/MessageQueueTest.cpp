/*
 * Checks the order in which the message queue hands out posted messages, input, timers and quit,
 * and how filters, nested loops, key translation and hooks act on it. Some tests take messages out
 * themselves with PeekMessageW or GetMessageW; others post a starting message and let the harness
 * pump, with a handler on the window class that may run a further loop from inside the dispatch.
 * Time is virtual, so timers fall due at exact ticks. The hook tests share their records through
 * global pointers, which must be set before a hook is installed.
 */
#include "platform/base/ProcessClock.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

class MessageQueue : public ::testing::Test {
protected:
    void SetUp() override {
        frame = windows.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
        child = windows.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1);
        // Creating visible windows queues and logs messages of its own. They are drained and
        // forgotten here because the tests compare exact sequences.
        harness.Pump();
        harness.Log().Clear();
    }

    Harness harness;
    TestWindowClass windows{L"QueueWindow", harness.Log()};
    HWND frame = nullptr;
    HWND child = nullptr;
};

TEST_F(MessageQueue, PostedMessagesComeBeforeInputAndTimersLast) {
    SetTimer(frame, 1, 10, nullptr);
    // Makes the 10 ms timer due before the first peek, so its last place comes from priority and
    // not from lateness.
    platform::ProcessClock::Instance().Advance(10);
    // The point lies outside the child's 50 x 50 area, so the input goes to the frame. It is
    // queued before the posted messages, yet must come out after them.
    harness.Click(Harness::ScreenPoint(frame, POINT{100, 100}));
    PostMessageW(frame, WM_USER, 1, 0);
    PostMessageW(child, WM_USER, 2, 0);
    std::vector<std::pair<UINT, WPARAM>> order;
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        order.emplace_back(msg.message, msg.wParam);
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_USER, 1},      {WM_USER, 2}, {WM_MOUSEMOVE, 0}, {WM_LBUTTONDOWN, MK_LBUTTON},
        {WM_LBUTTONUP, 0}, {WM_TIMER, 1}};
    EXPECT_EQ(order, expected);
}

TEST_F(MessageQueue, PeekFiltersByWindowAndRangeAndCanLeaveMessages) {
    PostMessageW(frame, WM_USER, 0, 0);
    PostMessageW(child, WM_USER + 5, 0, 0);
    PostMessageW(nullptr, WM_APP, 0, 0);
    MSG msg{};
    // PM_NOREMOVE leaves the message queued; the next peek has to find it again.
    EXPECT_TRUE(PeekMessageW(&msg, child, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5);
    // The range skips the frame's own WM_USER, which was posted earlier but lies just below the
    // lower bound, and matches WM_USER + 5.
    EXPECT_TRUE(PeekMessageW(&msg, frame, WM_USER + 1, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, child); // a window's filter takes its children's messages too
    // A window of -1 selects only messages posted to no window, so the WM_USER still waiting for
    // the frame is passed over.
    EXPECT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_APP);
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x77), WM_USER, 0, 0));
}

TEST_F(MessageQueue, QuitComesAfterWhatWasPostedBeforeIt) {
    PostMessageW(frame, WM_USER, 0, 0);
    PostQuitMessage(3);
    // Posted after the quit and still delivered before it: WM_QUIT is held back until no posted
    // message is left.
    PostMessageW(frame, WM_USER + 1, 0, 0);
    MSG msg{};
    EXPECT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

// A modal loop as dialogs and drags run them: it dispatches until its window says stop.
int RunModalLoop(HWND hwnd, bool& done) {
    MSG msg{};
    // The flag is set by a window procedure running inside DispatchMessageW and is tested before
    // the next fetch, so the loop returns without taking another message from the queue.
    while (!done) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // GetMessageW has consumed the quit. It is posted again with the same code, or the
            // loops further out would never learn of it and would go on waiting.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return -1;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    (void)hwnd;
    return 0;
}

TEST_F(MessageQueue, ModalLoopsNestAndEachEndsOnItsOwnSignal) {
    const UINT outerStart = WM_APP + 1;
    const UINT innerStart = WM_APP + 2;
    const UINT innerEnd = WM_APP + 3;
    const UINT outerEnd = WM_APP + 4;
    bool outerDone = false;
    bool innerDone = false;
    std::vector<std::string> trace;
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == outerStart) {
            trace.push_back("outer begins");
            PostMessageW(hwnd, innerStart, 0, 0);
            RunModalLoop(hwnd, outerDone);
            trace.push_back("outer ends");
        } else if (message == innerStart) {
            trace.push_back("inner begins");
            PostMessageW(hwnd, innerEnd, 0, 0);
            // Both end signals are queued before the inner loop starts. It takes innerEnd, finds
            // innerDone set and returns with outerEnd still queued, so the handler unwinds to the
            // outer loop, which then fetches its own signal.
            PostMessageW(hwnd, outerEnd, 0, 0);
            RunModalLoop(hwnd, innerDone);
            trace.push_back("inner ends");
        } else if (message == innerEnd) {
            innerDone = true;
        } else if (message == outerEnd) {
            // Records whether the inner loop had already been told to stop, so a wrong delivery
            // order shows up in the trace.
            trace.push_back(innerDone ? "outer told after inner" : "outer told first");
            outerDone = true;
        }
        return std::nullopt;
    });
    PostMessageW(frame, outerStart, 0, 0);
    harness.Pump();
    // The inner loop ends at its own signal and leaves the outer loop's to the outer loop.
    const std::vector<std::string> expected = {"outer begins", "inner begins", "inner ends",
                                               "outer told after inner", "outer ends"};
    EXPECT_EQ(trace, expected);
}

TEST_F(MessageQueue, QuitInsideAModalLoopReachesTheOuterLoop) {
    bool done = false;
    int result = 0;
    windows.SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_APP) {
            // The quit is pending before the loop begins. RunModalLoop meets it, returns -1 and
            // posts it again, which is how the harness's pump comes to see code 9.
            PostQuitMessage(9);
            result = RunModalLoop(hwnd, done);
        }
        return std::nullopt;
    });
    PostMessageW(frame, WM_APP, 0, 0);
    harness.Pump();
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(harness.QuitPosted());
    EXPECT_EQ(harness.QuitCode(), 9);
}

TEST_F(MessageQueue, WaitingInALoopLetsVirtualTimeReachTheNextTimer) {
    bool done = false;
    windows.SetHandler(
        [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_APP) {
                SetTimer(hwnd, 5, 750, nullptr);
                RunModalLoop(hwnd, done);
            } else if (message == WM_TIMER && wParam == 5) {
                // SetTimer repeats until killed.
                KillTimer(hwnd, 5);
                done = true;
            }
            return std::nullopt;
        });
    const DWORD start = GetTickCount();
    PostMessageW(frame, WM_APP, 0, 0);
    harness.Pump();
    EXPECT_TRUE(done);
    // Exact equality holds because the virtual clock jumps to the moment the timer is due; no real
    // time is measured.
    EXPECT_EQ(GetTickCount() - start, 750u);
}

TEST_F(MessageQueue, TranslateMessageTurnsKeysIntoCharacters) {
    // Key messages go to the window with the focus, so the characters are looked for on the child.
    SetFocus(child);
    harness.TypeText(L"aB!\u00e9");
    harness.Pump();
    std::wstring typed;
    for (const auto& entry : harness.Log().Find(WM_CHAR, child))
        typed += static_cast<wchar_t>(entry.wParam);
    EXPECT_EQ(typed, L"aB!\u00e9");
    harness.Log().Clear();
    // Ctrl with a letter gives its control code: S is the 19th letter, hence 0x13. Alt+X must give
    // WM_SYSCHAR instead, in lower case as Shift is up, and add no second WM_CHAR.
    harness.Key('S', kCtrl);
    harness.Key('X', kAlt);
    harness.Pump();
    ASSERT_EQ(harness.Log().Count(WM_CHAR, child), 1);
    EXPECT_EQ(harness.Log().Find(WM_CHAR, child).front().wParam, 0x13u); // Ctrl+S
    ASSERT_EQ(harness.Log().Count(WM_SYSCHAR, child), 1);
    EXPECT_EQ(harness.Log().Find(WM_SYSCHAR, child).front().wParam, static_cast<WPARAM>('x'));
}

struct HookRecord {
    std::vector<std::string> calls;
    HHOOK first = nullptr;
    HHOOK second = nullptr;
};
// Hook procedures are plain functions without captures, so they reach the running test's record
// through this pointer. It refers to a local, so the hooks must be removed before that test ends.
HookRecord* g_hooks = nullptr;

LRESULT FirstHook(int code, WPARAM wParam, LPARAM lParam) {
    g_hooks->calls.push_back("first");
    return CallNextHookEx(g_hooks->first, code, wParam, lParam);
}

LRESULT SecondHook(int code, WPARAM wParam, LPARAM lParam) {
    g_hooks->calls.push_back("second");
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // The MSG is changed in place, so the 99 reaches the caller of PeekMessageW although 1 was
    // posted.
    if (msg->message == WM_USER)
        msg->wParam = 99; // a message hook may change what the loop gets
    return CallNextHookEx(g_hooks->second, code, wParam, lParam);
}

TEST_F(MessageQueue, MessageHooksRunNewestFirstAndMayChangeTheMessage) {
    HookRecord record;
    g_hooks = &record;
    record.first = SetWindowsHookExW(WH_GETMESSAGE, &FirstHook, nullptr, GetCurrentThreadId());
    record.second = SetWindowsHookExW(WH_GETMESSAGE, &SecondHook, nullptr, 0);
    PostMessageW(frame, WM_USER, 1, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 99u);
    // The hook installed last is called first, and the older one runs only because SecondHook
    // passes the call on.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(UnhookWindowsHookEx(record.second));
    // A handle can be removed only once; a second attempt must report failure.
    EXPECT_FALSE(UnhookWindowsHookEx(record.second));
    record.calls.clear();
    PostMessageW(frame, WM_USER, 1, 0);
    PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"first"}));
    UnhookWindowsHookEx(record.first);
    EXPECT_EQ(SetWindowsHookExW(1234, &FirstHook, nullptr, 0), nullptr);
}

std::vector<UINT>* g_sent = nullptr;

LRESULT CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
    // For this kind of hook lParam points to a CWPSTRUCT, not to a MSG.
    g_sent->push_back(reinterpret_cast<CWPSTRUCT*>(lParam)->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MessageQueue, SentMessagesPassTheWindowProcedureHook) {
    std::vector<UINT> sent;
    g_sent = &sent;
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProcHook, nullptr, 0);
    SendMessageW(child, WM_USER + 7, 0, 0);
    PostMessageW(child, WM_USER + 8, 0, 0);
    harness.Pump();
    UnhookWindowsHookEx(hook);
    // The posted message reaches the window too, as the log shows below, but it is dispatched
    // rather than sent, so this hook does not see it.
    EXPECT_EQ(sent, (std::vector<UINT>{WM_USER + 7}));
    EXPECT_EQ(harness.Log().Messages(child), (std::vector<UINT>{WM_USER + 7, WM_USER + 8}));
}

} // namespace
