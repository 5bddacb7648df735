/*
 * Checks a horizontal trackbar's answers to keys, clicks and drags, the scroll messages it sends
 * to its parent and the shape of its thumb. Tests record the WM_HSCROLL codes in a handler on the
 * host, then compare them with the position read back from the control. The sliders are 216 pixels
 * wide, so a position maps to a pixel in a 200 pixel channel that starts at x = 8.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

using TrackbarTest = ControlTest;

TEST_F(TrackbarTest, KeysAndClicksMoveTheThumbAndTellTheParent) {
    std::vector<std::pair<WORD, int>> seen;
    OnHost([&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_HSCROLL)
            seen.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return std::nullopt;
    });
    const HWND slider = Make(TRACKBAR_CLASSW, L"", 0, CRect(10, 10, 226, 40), 1);
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageW(slider, TBM_SETRANGEMAX, FALSE, 200);
    SendMessageW(slider, TBM_SETPOS, TRUE, 100);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 200);
    SetFocus(slider);
    Key(VK_RIGHT);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 101);
    Key(VK_END);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 200);
    // The list holds nothing for TBM_SETPOS: only the user's input is reported, with the new
    // position in the high word and TB_ENDTRACK after each key.
    EXPECT_EQ(seen,
              (std::vector<std::pair<WORD, int>>{
                  {TB_LINEDOWN, 101}, {TB_ENDTRACK, 101}, {TB_BOTTOM, 200}, {TB_ENDTRACK, 200}}));

    seen.clear();
    SendMessageW(slider, TBM_SETPOS, TRUE, 100);
    // At position 100 of 200 the thumb is centred near x = 108, so a click at x = 20 is left of it
    // and pages down from 100 to 80.
    Click(slider, {20, 15});
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 80) << "a page, 20 until set";
    EXPECT_EQ(seen.front(), (std::pair<WORD, int>{TB_PAGEUP, 80}));
    // A position beyond the range is cut to its end, 200.
    SendMessageW(slider, TBM_SETPOS, TRUE, 999);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 200);
}

TEST_F(TrackbarTest, TheThumbPointsAtTheTicks) {
    // At position 0 the thumb spans x 3..13 and y 5..25 of the client area, its point down.
    const HWND slider = Make(TRACKBAR_CLASSW, L"", TBS_AUTOTICKS, CRect(10, 10, 226, 40), 1);
    harness.Pump();
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    EXPECT_EQ(harness.ClientPixel(slider, {8, 25}), dark) << "the point";
    EXPECT_NE(harness.ClientPixel(slider, {3, 25}), dark) << "no square corner";
    EXPECT_NE(harness.ClientPixel(slider, {13, 25}), dark);
    EXPECT_EQ(harness.ClientPixel(slider, {13, 10}), dark) << "the right side";
    EXPECT_EQ(harness.ClientPixel(slider, {3, 10}), GetSysColor(COLOR_3DHILIGHT));
}

TEST_F(TrackbarTest, DraggingTheThumbTracksThePosition) {
    std::vector<WORD> codes;
    OnHost([&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_HSCROLL)
            codes.push_back(LOWORD(wParam));
        return std::nullopt;
    });
    // A channel of 200 pixels from x = 8 holds the range 0 to 100.
    const HWND slider = Make(TRACKBAR_CLASSW, L"", 0, CRect(10, 10, 226, 40), 1);
    // The drag covers 100 of the 200 channel pixels, half of the range, which gives 50. It starts
    // on the thumb, centred at x = 8 for position 0.
    harness.Drag(Harness::ScreenPoint(slider, {8, 15}), Harness::ScreenPoint(slider, {108, 15}));
    harness.Pump();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 50);
    // The number of TB_THUMBTRACK codes depends on the moves in the drag, so only the first code
    // and the last two are fixed.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), TB_THUMBTRACK);
    EXPECT_EQ(codes[codes.size() - 2], TB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), TB_ENDTRACK);
}

} // namespace
} // namespace platform::controls::testing
