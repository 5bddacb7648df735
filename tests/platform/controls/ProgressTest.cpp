/*
 * Drives a progress bar through its window messages and checks the answers, the painted pixels and
 * the update region. Each test makes its own bars and sends messages in sequence, so a later
 * expectation builds on the position, range and step left by earlier ones.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

using ProgressTest = ControlTest;

TEST_F(ProgressTest, PositionsStayInTheRangeAndMessagesAnswerThePreviousValue) {
    const HWND bar = Make(PROGRESS_CLASSW, L"", 0, CRect(10, 10, 210, 30), 1);
    PBRANGE range{};
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 0);
    EXPECT_EQ(range.iHigh, 100);
    struct Case {
        UINT message;
        WPARAM wParam;
        LRESULT answer;
        int position;
    };
    // The rows share one bar, so each starts from the position the row before it left. With the
    // step set to 25, 70 goes to 95; the next step would reach 120, and the 20 beyond the end
    // becomes the new position.
    const Case cases[] = {
        {PBM_SETPOS, 40, 0, 40},
        {PBM_SETPOS, 250, 40, 100},
        {PBM_DELTAPOS, static_cast<WPARAM>(-30), 100, 70},
        {PBM_SETSTEP, 25, 10, 70},
        {PBM_STEPIT, 0, 70, 95},
        {PBM_STEPIT, 0, 95, 20}, // past the end: over again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessageW(bar, c.message, c.wParam, 0), c.answer) << c.message;
        EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), c.position) << c.message;
    }
    EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE32, 10, 50), MAKELRESULT(0, 100));
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 50);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 20);
    // 5 lies below the new low limit and is raised to 10, while the 20 above was kept because it
    // fits 10..50.
    SendMessageW(bar, PBM_SETPOS, 5, 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 10);
}

TEST_F(ProgressTest, TheBarFillsInProportionToThePosition) {
    const HWND bar = Make(PROGRESS_CLASSW, L"", PBS_SMOOTH, CRect(10, 10, 212, 30), 1);
    SendMessageW(bar, PBM_SETPOS, 50, 0);
    const auto picture = Render(bar);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // A border of 1 on each side leaves 200 pixels, so half the range fills x from 1 to 100.
    EXPECT_EQ(picture->Pixel(50, 10), highlight);
    EXPECT_EQ(picture->Pixel(99, 10), highlight);
    EXPECT_EQ(picture->Pixel(103, 10), GetSysColor(COLOR_BTNFACE));
    // Without PBS_SMOOTH the same length shows as blocks with gaps.
    const HWND blocks = Make(PROGRESS_CLASSW, L"", 0, CRect(10, 40, 212, 60), 2);
    SendMessageW(blocks, PBM_SETPOS, 50, 0);
    const auto segmented = Render(blocks);
    const int filled = segmented->Count(CRect(1, 10, 101, 11), highlight);
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 100);
}

TEST_F(ProgressTest, OnlyAStepTheBarShowsAsksForARepaint) {
    // 200 pixels inside the border over 0..1000: five steps a pixel.
    const HWND bar = Make(PROGRESS_CLASSW, L"", PBS_SMOOTH, CRect(10, 10, 212, 30), 1);
    SendMessageW(bar, PBM_SETRANGE32, 0, 1000);
    SendMessageW(bar, PBM_SETSTEP, 1, 0);
    std::vector<bool> repaints;
    for (int step = 0; step < 10; ++step) {
        // Clears the update region, so that GetUpdateRect reports this step alone. Positions 5 and
        // 10 complete a pixel: the fifth and tenth entries.
        ValidateRect(bar, nullptr);
        SendMessageW(bar, PBM_STEPIT, 0, 0);
        repaints.push_back(GetUpdateRect(bar, nullptr, FALSE) != FALSE);
    }
    EXPECT_EQ(repaints, (std::vector<bool>{false, false, false, false, true, false, false, false,
                                           false, true}));
    ValidateRect(bar, nullptr);
    SendMessageW(bar, PBM_SETPOS, 500, 0);
    EXPECT_NE(GetUpdateRect(bar, nullptr, FALSE), FALSE);
}

} // namespace
} // namespace platform::controls::testing
