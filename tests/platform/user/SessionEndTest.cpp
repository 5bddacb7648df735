// The end of the session (SIGTERM, a log-out) while a modal loop of the window system runs: a
// menu, a message box, a window being moved. The loop gives way, the main window is asked
// whether the session may end at the turn of a loop that can ask, and closes at the main
// loop's turn; or it refuses, and everything stays as it was.

#include "TestControls.h"

#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/Desktop.h"
#include "platform/user/DialogApi.h"
#include "platform/user/InputRouter.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MessageBox.h"
#include "platform/user/SessionEnd.h"
#include "platform/user/User.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::testing;
using platform::user::Desktop;

namespace {

// The session asks the program to end, from a timer of the loop that runs.
void QuitFromTheLoop() {
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        Desktop::Get().Router().Quit();
    });
}

class SessionEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        mains.SetHandler([this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_QUERYENDSESSION)
                return std::nullopt;
            askedInTheLoop = inTheLoop;
            return agrees ? TRUE : FALSE;
        });
        main = mains.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 600));
    }
    // The main loop's turn once the loop has returned.
    void MainLoopTurn() {
        harness.Pump();
        Desktop::Get().Session().GivesWay();
    }

    Harness harness;
    TestControls controls;
    TestWindowClass mains{L"SessionMain", harness.Log()};
    HWND main = nullptr;
    bool agrees = true;
    bool inTheLoop = false;
    bool askedInTheLoop = false;
};

TEST_F(SessionEndTest, EachModalLoopGivesWayAndTheMainWindowClosesAfterIt) {
    const HMENU bar = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_CONTEXT));
    const CRect frame = harness.ScreenRect(main);
    struct Case {
        const char* name;
        // Runs the loop; answers what it returned.
        std::function<INT_PTR()> run;
        INT_PTR gaveWay;
        // Whether the loop itself asks (a dialog's loop), or leaves the question to the loop
        // it returns to (a menu's or a move's).
        bool asks;
    };
    const Case cases[] = {
        {"menu",
         [&] {
             return TrackPopupMenu(GetSubMenu(bar, 0), TPM_RETURNCMD, 200, 200, 0, main, nullptr);
         },
         0, false},
        {"message box", [&] { return MessageBoxW(main, L"Go on?", L"Box", MB_YESNO); }, IDCANCEL,
         true},
        {"moving the window",
         [&] {
             harness.MoveTo(CPoint(frame.CenterPoint().x, frame.top + 10));
             harness.Press();
             harness.Pump();
             harness.Release();
             return harness.Log().Count(WM_ENTERSIZEMOVE, main) == 1 &&
                            harness.Log().Count(WM_EXITSIZEMOVE, main) == 1
                        ? 0
                        : -1;
         },
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!IsWindow(main))
            main = mains.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 600));
        harness.Log().Clear();
        askedInTheLoop = false;
        QuitFromTheLoop();
        inTheLoop = true;
        EXPECT_EQ(c.run(), c.gaveWay);
        inTheLoop = false;
        EXPECT_EQ(askedInTheLoop, c.asks);
        EXPECT_EQ(harness.Log().Count(WM_CLOSE, main), 0) << "closed under the loop";
        EXPECT_TRUE(IsWindowEnabled(main));

        MainLoopTurn();
        EXPECT_EQ(harness.Log().Count(WM_QUERYENDSESSION, main), 1);
        const auto ended = harness.Log().Find(WM_ENDSESSION, main);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].wParam, static_cast<WPARAM>(TRUE));
        EXPECT_EQ(harness.Log().Count(WM_CLOSE, main), 1);
        EXPECT_FALSE(IsWindow(main));
    }
    DestroyMenu(bar);
}

// The main window refuses (the user cancelled the question about a changed document): the box
// stays up and is answered as any other, and nothing closes.
TEST_F(SessionEndTest, ARefusalLeavesTheLoopRunningAndTheWindowsOpen) {
    agrees = false;
    harness.WhenWindowOpens([](HWND hwnd) { return GetWindow(hwnd, GW_OWNER) != nullptr; },
                            [](HWND box) {
                                QuitFromTheLoop();
                                SetTimer(box, 1, 50, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
                                    KillTimer(hwnd, id);
                                    EndDialog(hwnd, IDYES);
                                });
                            });
    inTheLoop = true;
    EXPECT_EQ(MessageBoxW(main, L"Go on?", L"Box", MB_YESNO), IDYES);
    EXPECT_TRUE(askedInTheLoop);
    const auto ended = harness.Log().Find(WM_ENDSESSION, main);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].wParam, static_cast<WPARAM>(FALSE));
    MainLoopTurn();
    EXPECT_EQ(harness.Log().Count(WM_QUERYENDSESSION, main), 1) << "asked once";
    EXPECT_EQ(harness.Log().Count(WM_CLOSE, main), 0);
    EXPECT_TRUE(IsWindow(main));
}

} // namespace
