/*
 * Checks an up-down control: its steps, its range, repeating while held and its work with a buddy
 * edit. The fixture's handler on the host records each step offered and each scroll message, and
 * can refuse the step. Tests click the arrows or hold one while the harness advances the time,
 * then compare the position with those records.
 */
#include "ControlFixture.h"

namespace platform::controls::testing {
namespace {

class UpDownTest : public ControlTest {
protected:
    UpDownTest() {
        OnHost([this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_NOTIFY) {
                const auto* header = reinterpret_cast<const NMHDR*>(lParam);
                if (header->code == UDN_DELTAPOS) {
                    const auto* step = reinterpret_cast<const NMUPDOWN*>(lParam);
                    // The notice comes before the step is taken, so iPos is still the old
                    // position. A nonzero answer refuses the step.
                    deltas.emplace_back(step->iPos, step->iDelta);
                    return refuse ? 1 : 0;
                }
            }
            // The position arrives as an unsigned word and is cast back to a signed one, so
            // negative positions are recorded correctly.
            if (message == WM_VSCROLL || message == WM_HSCROLL)
                scrolls.emplace_back(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
            return std::nullopt;
        });
    }
    HWND MakeUpDown(DWORD style, int minimum, int maximum, int position) {
        const HWND updown = Make(UPDOWN_CLASSW, L"", style, CRect(100, 10, 116, 34), 200);
        // The range goes first because a position is cut to the range in force when it is set.
        SendMessageW(updown, UDM_SETRANGE32, static_cast<WPARAM>(minimum), maximum);
        SendMessageW(updown, UDM_SETPOS32, 0, position);
        return updown;
    }
    // The control is 24 pixels high with one arrow above the other, so y = 3 is on the upper arrow
    // and y = 20 on the lower one.
    void ClickUp(HWND updown) { Click(updown, {8, 3}); }
    void ClickDown(HWND updown) { Click(updown, {8, 20}); }
    int Position(HWND updown) const {
        return static_cast<int>(SendMessageW(updown, UDM_GETPOS32, 0, 0));
    }

    std::vector<std::pair<int, int>> deltas;
    std::vector<std::pair<WORD, int>> scrolls;
    bool refuse = false;
};

TEST_F(UpDownTest, AClickOffersTheStepThenTakesItAndReportsThePosition) {
    const HWND updown = MakeUpDown(0, 0, 10, 5);
    ClickUp(updown);
    EXPECT_EQ(deltas, (std::vector<std::pair<int, int>>{{5, 1}}));
    EXPECT_EQ(Position(updown), 6);
    // Only the click is listed, so setting the position in MakeUpDown sent no scroll message.
    EXPECT_EQ(scrolls,
              (std::vector<std::pair<WORD, int>>{{SB_THUMBPOSITION, 6}, {SB_ENDSCROLL, 6}}));
    harness.Advance(1000);
    ClickDown(updown);
    EXPECT_EQ(deltas.back(), (std::pair<int, int>{6, -1}));
    EXPECT_EQ(Position(updown), 5);
}

TEST_F(UpDownTest, TheParentCanRefuseAStep) {
    const HWND updown = MakeUpDown(0, 0, 10, 5);
    refuse = true;
    ClickUp(updown);
    EXPECT_EQ(deltas.size(), 1u);
    EXPECT_EQ(Position(updown), 5);
    // The end of the scroll is still reported after a refusal, with the unchanged position and no
    // SB_THUMBPOSITION before it.
    EXPECT_EQ(scrolls, (std::vector<std::pair<WORD, int>>{{SB_ENDSCROLL, 5}}));
}

TEST_F(UpDownTest, EndsOfTheRangeStopOrWrap) {
    struct Case {
        DWORD style;
        int start;
        bool up;
        int expected;
    };
    const Case cases[] = {
        {0, 10, true, 10},        {0, 0, false, 0},       {UDS_WRAP, 10, true, 0},
        {UDS_WRAP, 0, false, 10}, {UDS_WRAP, 4, true, 5},
    };
    for (const Case& c : cases) {
        const HWND updown = MakeUpDown(c.style, 0, 10, c.start);
        c.up ? ClickUp(updown) : ClickDown(updown);
        EXPECT_EQ(Position(updown), c.expected) << c.start << (c.up ? " up" : " down");
        DestroyWindow(updown);
        harness.Advance(1000);
    }
    // Until a range is set it runs from 100 down to 0: the up arrow steps towards 0.
    const HWND fresh = Make(UPDOWN_CLASSW, L"", 0, CRect(100, 10, 116, 34), 201);
    // The low word holds the upper limit, 0, and the high word the lower one, 100. The down arrow
    // heads for the lower limit, so it adds 1.
    EXPECT_EQ(SendMessageW(fresh, UDM_GETRANGE, 0, 0), MAKELRESULT(0, 100));
    ClickDown(fresh);
    EXPECT_EQ(Position(fresh), 1);
    EXPECT_EQ(deltas.back(), (std::pair<int, int>{0, 1}));
}

TEST_F(UpDownTest, HoldingRepeatsAndSpeedsUp) {
    const HWND updown = MakeUpDown(0, 0, 1000, 0);
    harness.MoveTo(updown, {8, 3});
    harness.Press();
    harness.Pump();
    EXPECT_EQ(Position(updown), 1);
    harness.Advance(350);
    EXPECT_EQ(Position(updown), 1);
    harness.Advance(150); // at 400 and 500 ms
    EXPECT_EQ(Position(updown), 3);
    harness.Advance(1500); // every 100 ms up to two seconds, then by five
    const int atTwoSeconds = Position(updown);
    // Three steps by 500 ms, fourteen more from 600 to 1900 ms, then one of five at 2000 ms: 22.
    EXPECT_EQ(atTwoSeconds, 3 + 14 + 5);
    harness.Release();
    harness.Pump();
    harness.Advance(500);
    EXPECT_EQ(Position(updown), atTwoSeconds);
}

TEST_F(UpDownTest, ABuddyShowsThePositionAndGivesItsText) {
    // The edit must be created first, because UDS_AUTOBUDDY takes the window before the control in
    // z-order as its buddy.
    const HWND edit = Make(WC_EDITW, L"", ES_AUTOHSCROLL, CRect(10, 10, 110, 31), 50);
    const HWND updown =
        Make(UPDOWN_CLASSW, L"", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS,
             CRect(0, 0, 16, 10), 200);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(updown, UDM_GETBUDDY, 0, 0)), edit);
    // The control sits at the buddy's right edge, as high as the buddy, which gave up room.
    const CRect buddyRect = harness.ScreenRect(edit);
    const CRect ownRect = harness.ScreenRect(updown);
    // The edit was 100 wide and gave 16 to the control, which leaves 84.
    EXPECT_EQ(buddyRect.Width(), 84);
    EXPECT_EQ(ownRect.left, buddyRect.right);
    EXPECT_EQ(ownRect.Height(), buddyRect.Height());

    SendMessageW(updown, UDM_SETRANGE32, 0, 5000);
    SendMessageW(updown, UDM_SETPOS32, 0, 1233);
    EXPECT_EQ(Text(edit), L"1,233");
    Click(updown, {8, 3});
    EXPECT_EQ(Text(edit), L"1,234");

    // Typed text is where the next step starts.
    SetWindowTextW(edit, L"42");
    SetFocus(edit);
    // The focus is in the edit, yet the arrows step the control, because UDS_ARROWKEYS makes it
    // handle the buddy's up and down keys.
    Key(VK_UP);
    EXPECT_EQ(Text(edit), L"43");
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Text(edit), L"41");
    SetWindowTextW(edit, L"forty");
    BOOL error = FALSE;
    // Text that is no number leaves the last good position, 41, and sets the error flag.
    // UDM_GETPOS has no such parameter and reports the error in its high word.
    EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 41);
    EXPECT_TRUE(error);
    EXPECT_NE(HIWORD(SendMessageW(updown, UDM_GETPOS, 0, 0)), 0);
}

TEST_F(UpDownTest, SixteenBitMessagesPackTheirValues) {
    const HWND updown = MakeUpDown(0, 0, 0, 0);
    // The low word is the upper limit and the high word the lower one, which gives -50 to 50.
    SendMessageW(updown, UDM_SETRANGE, 0, MAKELPARAM(50, static_cast<WORD>(-50)));
    int minimum = 0;
    int maximum = 0;
    SendMessageW(updown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum),
                 reinterpret_cast<LPARAM>(&maximum));
    EXPECT_EQ(minimum, -50);
    EXPECT_EQ(maximum, 50);
    EXPECT_EQ(SendMessageW(updown, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(-20), 0)), 0);
    // The word has to be read as signed; unsigned, -20 would come out as 65516.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessageW(updown, UDM_GETPOS, 0, 0))), -20);
    // Setting a position returns the one before it, -20, and not the new one.
    EXPECT_EQ(SendMessageW(updown, UDM_SETPOS32, 0, 99), -20);
    EXPECT_EQ(Position(updown), 50) << "kept in the range";
}

} // namespace
} // namespace platform::controls::testing
