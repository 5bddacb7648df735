// The small services: shortcut texts, menu sounds on their worker and mouse-leave tracking.

#include "toolkit/bars/RXKMKeyHelper.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMTrackMouseLeave.h"

#include "platform/shell/Sound.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace platform::testing;

namespace {

TEST(KeyHelperTest, FormatsModifiersAndKeys) {
    struct Case {
        ACCEL accel;
        const wchar_t* text;
    };
    const Case cases[] = {
        {{FVIRTKEY | FCONTROL | FSHIFT, VK_F5, 1}, L"Ctrl+Shift+F5"},
        {{FVIRTKEY | FALT, 'X', 1}, L"Alt+X"},
        {{FCONTROL, 'q', 1}, L"Ctrl+q"},
        {{FSHIFT, 27, 1}, L"Shift+"},
        // The navigation key, not the keypad's, and with only its initial in capitals.
        {{FVIRTKEY, VK_NEXT, 1}, L"Page down"},
        {{FVIRTKEY, VK_DELETE, 1}, L"Delete"},
    };
    for (const Case& c : cases) {
        CString text = L"stale";
        CRXKMKeyHelper(&c.accel).Format(text);
        EXPECT_EQ(text.Str(), std::wstring(c.text));
    }
    CString none = L"stale";
    CRXKMKeyHelper().Format(none);
    EXPECT_TRUE(none.IsEmpty());
}

std::vector<std::wstring> PlayedSounds() {
    std::vector<std::wstring> names;
    for (const platform::SoundRequest& request : platform::SoundRequests()) {
        names.push_back(request.sound);
    }
    return names;
}

bool WaitForPlays(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::SoundRequests().size() < count) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Yielding, not sleeping: a play is seen at once, so the pair below is written well
        // inside the worker's wait even when the machine is busy.
        std::this_thread::yield();
    }
    return true;
}

// One test for the whole life of the worker, which runs until the process ends.
TEST(MenuSoundTest, WorkerLifeAndRequestsBetweenTwoPolls) {
    platform::ClearSoundRequests();
    CRXKMMenuSound::Request(CRXKMMenuSound::Stop);
    EXPECT_FALSE(CRXKMMenuSound::IsWorkerStarted());
    EXPECT_TRUE(platform::SoundRequests().empty());

    CRXKMMenuSound::Request(CRXKMMenuSound::MenuPopup);
    EXPECT_TRUE(CRXKMMenuSound::IsWorkerStarted());
    ASSERT_TRUE(WaitForPlays(1));
    EXPECT_EQ(platform::SoundRequests()[0].flags, SND_ALIAS | SND_NOWAIT | SND_NODEFAULT);

    // Right after a play the worker waits 5 ms before it looks again: two requests written
    // in that time replace each other and play once. A busy machine may stall the test past
    // the wait, so only a pair written in time counts.
    bool checked = false;
    for (int attempt = 0; attempt < 500 && !checked; ++attempt) {
        platform::ClearSoundRequests();
        CRXKMMenuSound::Request(CRXKMMenuSound::MenuPopup);
        ASSERT_TRUE(WaitForPlays(1));
        const auto played = platform::SoundRequests()[0].when;
        CRXKMMenuSound::Request(CRXKMMenuSound::MenuCommand);
        CRXKMMenuSound::Request(CRXKMMenuSound::MenuPopup);
        const bool inTime =
            std::chrono::steady_clock::now() - played < std::chrono::milliseconds(4);
        ASSERT_TRUE(WaitForPlays(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (inTime) {
            EXPECT_EQ(PlayedSounds(), (std::vector<std::wstring>{L"MenuPopup", L"MenuPopup"}));
            checked = true;
        }
    }
    EXPECT_TRUE(checked);

    platform::ClearSoundRequests();
    CRXKMMenuSound::Request(CRXKMMenuSound::Stop);
    ASSERT_TRUE(WaitForPlays(1));
    EXPECT_EQ(platform::SoundRequests()[0].flags, SND_PURGE);
}

class MouseLeaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        windows.SetHandler(
            [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                if (message == WM_TIMER && hwnd == tracked && wParam == 2) {
                    ++ownTimerTicks;
                }
                return std::nullopt;
            });
        tracked = windows.Create(WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300));
        child = windows.Create(WS_CHILD | WS_VISIBLE, CRect(150, 10, 190, 50), tracked);
        harness.MoveTo(POINT{120, 120});
        harness.Pump();
    }

    BOOL Track() {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, tracked, 0};
        return RXKMTrackMouseLeave(&track);
    }
    int Leaves() { return harness.Log().Count(WM_MOUSELEAVE, tracked); }

    Harness harness;
    TestWindowClass windows{L"LeaveWindow", harness.Log()};
    HWND tracked = nullptr;
    HWND child = nullptr;
    int ownTimerTicks = 0;
};

TEST_F(MouseLeaveTest, ChildUnderTheCursorCountsAsLeaving) {
    ASSERT_TRUE(Track());
    harness.Advance(250);
    EXPECT_EQ(Leaves(), 0);
    harness.MoveTo(POINT{270, 130}); // over the child
    harness.Advance(100);
    EXPECT_EQ(Leaves(), 1);
    harness.Advance(300);
    EXPECT_EQ(Leaves(), 1); // the poll ended with the message
}

TEST_F(MouseLeaveTest, TheWindowsOwnTimerTwoSurvivesTracking) {
    SetTimer(tracked, 2, 50, nullptr);
    ASSERT_TRUE(Track());
    harness.MoveTo(POINT{500, 500});
    harness.Advance(200);
    EXPECT_EQ(Leaves(), 1);
    EXPECT_EQ(ownTimerTicks, 4);
}

TEST_F(MouseLeaveTest, RefusesSmallRecordsDeadWindowsAndOtherFlags) {
    TRACKMOUSEEVENT small{15, TME_LEAVE, tracked, 0};
    EXPECT_FALSE(RXKMTrackMouseLeave(&small));
    TRACKMOUSEEVENT hover{sizeof(TRACKMOUSEEVENT), 1, tracked, 0};
    EXPECT_FALSE(RXKMTrackMouseLeave(&hover));
    TRACKMOUSEEVENT gone{sizeof(TRACKMOUSEEVENT), TME_LEAVE, reinterpret_cast<HWND>(999999), 0};
    EXPECT_FALSE(RXKMTrackMouseLeave(&gone));
}

} // namespace
