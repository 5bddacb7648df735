/*
 * Runs window and thread timers on virtual time that the tests advance themselves, so firings can
 * be compared to the millisecond. ProcA, ProcB and the window handler for WM_TIMER all add to one
 * list, stamped with the time since SetUp. A test sets timers, advances the clock and compares the
 * list, clearing it between stages.
 */
#include "platform/base/ProcessClock.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

struct Firing {
    DWORD at;
    HWND hwnd;
    UINT_PTR id;
    // "A" or "B" for the procedure that ran, "message" when WM_TIMER reached the window instead.
    std::string by;
};

// A timer procedure gets no user pointer, so it finds the running fixture's list through this
// global, which SetUp points anew for each test.
std::vector<Firing>* g_firings = nullptr;
DWORD g_start = 0;

void ProcA(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    g_firings->push_back({GetTickCount() - g_start, hwnd, id, "A"});
}

void ProcB(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    g_firings->push_back({GetTickCount() - g_start, hwnd, id, "B"});
}

class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        g_firings = &firings;
        g_start = GetTickCount();
        first = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
        second = windows.Create(WS_POPUP, CRect(0, 0, 10, 10));
        windows.SetHandler(
            [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                if (message == WM_TIMER)
                    firings.push_back({GetTickCount() - g_start, hwnd, wParam, "message"});
                return std::nullopt;
            });
    }
    // Leaves out the window and the source, so tests that compare these pairs give each timer its
    // own id.
    std::vector<std::pair<DWORD, UINT_PTR>> Times() const {
        std::vector<std::pair<DWORD, UINT_PTR>> times;
        for (const Firing& f : firings)
            times.emplace_back(f.at, f.id);
        return times;
    }

    Harness harness;
    TestWindowClass windows{L"TimerWindow", harness.Log()};
    std::vector<Firing> firings;
    HWND first = nullptr;
    HWND second = nullptr;
};

TEST_F(Timers, FireInOrderOnVirtualTime) {
    SetTimer(first, 1, 30, nullptr);
    SetTimer(second, 2, 80, nullptr);
    SetTimer(first, 3, 500, nullptr);
    // Stops one millisecond before the third timer is due. The 30 ms timer fires 16 times and the
    // 80 ms one 6 times; at 240 and 480 both are due, and the one set first comes first.
    harness.Advance(499);
    const std::vector<std::pair<DWORD, UINT_PTR>> expected = {
        {30, 1},  {60, 1},  {80, 2},  {90, 1},  {120, 1}, {150, 1}, {160, 2}, {180, 1},
        {210, 1}, {240, 1}, {240, 2}, {270, 1}, {300, 1}, {320, 2}, {330, 1}, {360, 1},
        {390, 1}, {400, 2}, {420, 1}, {450, 1}, {480, 1}, {480, 2}};
    EXPECT_EQ(Times(), expected);
    firings.clear();
    // At 500 only the third timer is due; the others come next at 510 and 560.
    harness.Advance(1);
    EXPECT_EQ(Times(), (std::vector<std::pair<DWORD, UINT_PTR>>{{500, 3}}));
}

TEST_F(Timers, TheSameWindowAndIdReplacesTheTimerAndItsProcedure) {
    SetTimer(first, 7, 100, &ProcA);
    harness.Advance(60);
    EXPECT_EQ(SetTimer(first, 7, 200, &ProcB), 7u); // starts anew at 60 ms
    SetTimer(second, 7, 150, nullptr);              // another window: another timer
    // Runs to 460 ms. The replaced timer counts from 60 and fires at 260 and 460; the second
    // window's fires at 210 and 360 and would be next at 510.
    harness.Advance(400);
    ASSERT_EQ(firings.size(), 4u);
    EXPECT_EQ(firings[0].by, "message");
    EXPECT_EQ(firings[0].at, 210u);
    EXPECT_EQ(firings[1].by, "B");
    EXPECT_EQ(firings[1].at, 260u);
    EXPECT_EQ(firings[2].at, 360u);
    EXPECT_EQ(firings[3].by, "B");
    EXPECT_EQ(firings[3].at, 460u);
    // Replacing with no procedure sends WM_TIMER again.
    firings.clear();
    SetTimer(first, 7, 100, nullptr);
    // Without this the second window's timer would fire at 510, inside the next 100 ms.
    KillTimer(second, 7);
    harness.Advance(100);
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_EQ(firings[0].by, "message");
}

TEST_F(Timers, PeriodsHaveATenMillisecondFloor) {
    SetTimer(first, 1, 1, nullptr);
    SetTimer(second, 2, 0, nullptr);
    // Both periods, 1 and 0, are raised to 10, so 30 ms holds three firings of each.
    harness.Advance(30);
    const std::vector<std::pair<DWORD, UINT_PTR>> expected = {{10, 1}, {10, 2}, {20, 1},
                                                              {20, 2}, {30, 1}, {30, 2}};
    EXPECT_EQ(Times(), expected);
}

TEST_F(Timers, ALateTimerFiresOnceAndKilledTimersNotAtAll) {
    SetTimer(first, 1, 100, nullptr);
    SetTimer(first, 2, 100, nullptr);
    platform::ProcessClock::Instance().Advance(1000); // the program did not look meanwhile
    EXPECT_TRUE(KillTimer(first, 2));
    EXPECT_FALSE(KillTimer(first, 2));
    // Ten periods have passed, yet one firing is recorded, stamped 1000. The next is counted from
    // there and comes at 1100, not in a burst to catch up.
    harness.Pump();
    EXPECT_EQ(Times(), (std::vector<std::pair<DWORD, UINT_PTR>>{{1000, 1}}));
    firings.clear();
    harness.Advance(99);
    EXPECT_TRUE(firings.empty());
    harness.Advance(1);
    EXPECT_EQ(Times(), (std::vector<std::pair<DWORD, UINT_PTR>>{{1100, 1}}));
}

TEST_F(Timers, TimersEndWithTheirWindow) {
    SetTimer(first, 1, 50, &ProcA);
    SetTimer(second, 1, 50, nullptr);
    DestroyWindow(first);
    harness.Advance(50);
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_EQ(firings[0].hwnd, second);
    // A destroyed window can't be given a timer; 0 means none was set.
    EXPECT_EQ(SetTimer(first, 1, 50, nullptr), 0u);
}

TEST_F(Timers, ThreadTimersGetTheirOwnIdsAndRunTheirProcedure) {
    const UINT_PTR a = SetTimer(nullptr, 0, 40, &ProcA);
    const UINT_PTR b = SetTimer(nullptr, 0, 40, &ProcB);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(SetTimer(nullptr, a, 70, &ProcB), a); // a known id is replaced
    // The replaced timer now runs ProcB at 70 ms, while the other fires at 40 and would be next at
    // 80.
    harness.Advance(70);
    ASSERT_EQ(firings.size(), 2u);
    EXPECT_EQ(firings[0].id, b);
    EXPECT_EQ(firings[0].at, 40u);
    EXPECT_EQ(firings[1].id, a);
    EXPECT_EQ(firings[1].by, "B");
    EXPECT_EQ(firings[1].hwnd, nullptr);
    KillTimer(nullptr, a);
    KillTimer(nullptr, b);
}

TEST_F(Timers, AForgedTimerMessageRunsNoProcedure) {
    // Id 5 was never set, so the procedure address in lParam must not be called. The list also
    // stays empty if the window is not sent the message.
    MSG forged{first, WM_TIMER, 5, reinterpret_cast<LPARAM>(&ProcA), 0, {0, 0}};
    DispatchMessageW(&forged);
    EXPECT_TRUE(firings.empty());
}

} // namespace
