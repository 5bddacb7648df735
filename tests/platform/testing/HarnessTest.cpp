/*
 * Tests the harness that other tests stand on: scripts that answer modal loops, a clock moved by
 * Advance, a pump that gives up on endless work, and a desktop made anew for each Harness. Window
 * behaviour is supplied through TestWindowClass handlers, which return a result for messages they
 * answer and nullopt for the rest. RunDialog plays the program's modal dialog and blocks in its
 * own loop, so whatever is to end it must be registered beforehand. Failures the harness is meant
 * to report are caught with EXPECT_NONFATAL_FAILURE.
 */
#include "platform/testing/Harness.h"
#include "platform/base/ProcessClock.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace platform::testing;

namespace {

// A modal dialog as the code under test runs one: shown, then its own loop until it ends.
int RunDialog(TestWindowClass& windows, HWND owner, const wchar_t* caption, int& result) {
    // The handler refers to this local and to result, so it is taken out again before the function
    // returns.
    bool done = false;
    result = 0;
    windows.SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND) {
            result = static_cast<int>(wParam);
            done = true;
            return 0;
        }
        return std::nullopt;
    });
    const HWND dialog = windows.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                       CRect(300, 300, 500, 400), owner, 0, caption);
    EnableWindow(owner, FALSE);
    MSG msg{};
    // Ends in two ways: a WM_COMMAND sets done, or GetMessageW returns 0. In the second case
    // result is still 0.
    while (!done && GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner is enabled before the dialog goes; a disabled owner could not take the activation
    // back.
    EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    windows.SetHandler(nullptr);
    return result;
}

TEST(Harness, ScriptsRunInsideTheModalLoopOfTheWindowTheyWaitFor) {
    Harness harness;
    TestWindowClass windows{L"DialogLike", harness.Log()};
    const HWND owner = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600));
    std::vector<std::wstring> seen;
    // Registered before the dialog exists; it runs later, from within the loop in RunDialog.
    harness.WhenCaption(L"Delete Task", [&](HWND dialog) {
        seen.push_back(harness.Text(dialog));
        EXPECT_FALSE(IsWindowEnabled(owner)); // the dialog's loop is running
        // The 2 travels as wParam, becomes result in the handler and is what RunDialog returns.
        PostMessageW(dialog, WM_COMMAND, 2, 0);
    });
    int result = 0;
    EXPECT_EQ(RunDialog(windows, owner, L"Delete Task", result), 2);
    EXPECT_EQ(seen, std::vector<std::wstring>{L"Delete Task"});
    EXPECT_EQ(harness.PendingScripts(), 0);
}

TEST(Harness, ScriptedInputDrivesALoopAndScriptsNest) {
    Harness harness;
    TestWindowClass windows{L"NestedDialog", harness.Log()};
    const HWND owner = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600));
    int inner = 0;
    // This script blocks in a dialog of its own, so the calls stack up: outer loop, outer script,
    // inner loop, inner script. The inner script is registered first because RunDialog does not
    // return until something answers it.
    harness.WhenCaption(L"Outer", [&](HWND outer) {
        harness.WhenCaption(L"Inner", [&](HWND dialog) { PostMessageW(dialog, WM_COMMAND, 7, 0); });
        // A second class object is needed because RunDialog sets and then clears the handler of
        // the one it is given. With the outer one reused, nothing would take the command 1 posted
        // afterwards.
        TestWindowClass nested{L"InnerDialog", harness.Log()};
        RunDialog(nested, outer, L"Inner", inner);
        PostMessageW(outer, WM_COMMAND, 1, 0);
    });
    int outer = 0;
    RunDialog(windows, owner, L"Outer", outer);
    EXPECT_EQ(inner, 7);
    EXPECT_EQ(outer, 1);
}

TEST(Harness, ALoopWaitingForInputThatNeverComesFailsInsteadOfHanging) {
    Harness harness;
    TestWindowClass windows{L"Forgotten", harness.Log()};
    const HWND owner = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600));
    int result = 0;
    // No script is registered, so no WM_COMMAND comes and done stays false. The call can return
    // only because GetMessageW gives 0, along with the failure that is expected here.
    EXPECT_NONFATAL_FAILURE(RunDialog(windows, owner, L"Nobody answers", result), "never gives");
    EXPECT_EQ(result, 0);
}

TEST(Harness, AdvanceFiresTimersAtTheirTimesAndPumpsBetween) {
    Harness harness;
    TestWindowClass windows{L"Ticker", harness.Log()};
    const HWND hwnd = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
    const DWORD start = GetTickCount();
    std::vector<DWORD> ticks;
    windows.SetHandler([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            ticks.push_back(GetTickCount() - start);
            // Each tick posts work that must be done before the next tick.
            PostMessageW(window, WM_APP, 0, 0);
        }
        // The 0 marks when the posted work was handled, so the list shows its place between the
        // ticks.
        if (message == WM_APP)
            ticks.push_back(0);
        return std::nullopt;
    });
    SetTimer(hwnd, 1, 250, nullptr);
    harness.Advance(600);
    // A 250 ms timer fires at 250 and 500 within 600 ms; the next would be at 750. Pumping just
    // once at the end would put both zeros after the 500.
    EXPECT_EQ(ticks, (std::vector<DWORD>{250, 0, 500, 0}));
    // The clock stops at the full time asked for, not at the last tick.
    EXPECT_EQ(GetTickCount() - start, 600u);
}

TEST(Harness, AMessageStormEndsThePump) {
    Harness harness;
    TestWindowClass windows{L"Storm", harness.Log()};
    const HWND hwnd = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
    // Each WM_APP posts the next, so the queue holds one message however many are handled.
    windows.SetHandler([](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_APP)
            PostMessageW(window, WM_APP, 0, 0);
        return std::nullopt;
    });
    PostMessageW(hwnd, WM_APP, 0, 0);
    EXPECT_NONFATAL_FAILURE(harness.Pump(), "never empties");
}

TEST(Harness, EachDesktopStartsFreshWithItsOwnConfigurationFolder) {
    // Declared outside the block so the path can still be checked once the harness has ended.
    std::string folder;
    {
        DesktopOptions options;
        options.width = 800;
        options.height = 600;
        options.bitsPerPixel = 8;
        Harness harness(options);
        const HDC screenDC = GetDC(nullptr);
        EXPECT_EQ(GetDeviceCaps(screenDC, BITSPIXEL), 8);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
        ReleaseDC(nullptr, screenDC);
        TestWindowClass windows{L"Fresh", harness.Log()};
        // Not destroyed explicitly; the next desktop must not find its caption.
        windows.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0, L"Left over");
        const char* config = std::getenv("PELLMARK_CONFIG_DIR");
        ASSERT_NE(config, nullptr);
        folder = config;
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        RECT screen{};
        GetWindowRect(GetDesktopWindow(), &screen);
        EXPECT_EQ(CRect(screen), CRect(0, 0, 800, 600));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    Harness next;
    EXPECT_EQ(next.FindByText(L"Left over"), nullptr);
    EXPECT_TRUE(next.AllWindows().empty());
}

TEST(Harness, FindersLookThroughTheWholeDesktop) {
    Harness harness;
    TestWindowClass frames{L"FinderFrame", harness.Log()};
    TestWindowClass panes{L"FinderPane", harness.Log()};
    const HWND frame = frames.Create(WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0, L"Main");
    // For a child window the number is its id, which FindById looks up below. Neither window is
    // visible, so the finders must not depend on that.
    const HWND pane = panes.Create(WS_CHILD, CRect(0, 0, 10, 10), frame, 0xE800, L"Toolbar");
    EXPECT_EQ(harness.FindByClass(L"FinderPane"), pane);
    EXPECT_EQ(harness.FindByText(L"Main"), frame);
    EXPECT_EQ(harness.FindById(frame, 0xE800), pane);
    EXPECT_EQ(harness.FindById(frame, 1), nullptr);
}

} // namespace
