/*
 * Checks when a tooltip appears, where it is put, what text it asks for and when it goes. The
 * fixture creates the tip with the host as owner and registers two tools on it. The host's handler
 * feeds mouse messages to the tip, and the tip's notices come back through the same handler, which
 * fills in text and records them. Tests move the mouse, advance the harness by exact milliseconds
 * and then look at the tip's visibility and at those records.
 */
#include "ControlFixture.h"

#include <cwchar>

namespace platform::controls::testing {
namespace {

// The host relays its mouse messages to the tooltip, as an owner of tools does, and answers
// the tooltip's requests for text.
class ToolTipTest : public ControlTest {
protected:
    // The tip must exist before AddTool runs, since the tools are registered by messages to it.
    // The tools cover x 0 to 100 and 200 to 300, which leaves a gap between them that belongs to
    // neither.
    ToolTipTest() {
        tip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, host,
                              nullptr, nullptr, nullptr);
        OnHost([this](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
                // The tooltip works out the tool under the mouse from the window and the client
                // coordinates in lParam, so these are passed on as they came. Time and screen
                // point are left at zero.
                MSG msg{host, message, wParam, lParam, 0, {0, 0}};
                SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
            }
            if (message == WM_NOTIFY) {
                auto* header = reinterpret_cast<NMHDR*>(lParam);
                if (header->code == TTN_NEEDTEXTW) {
                    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                    asked.push_back(static_cast<int>(header->idFrom));
                    const std::wstring text = L"Tool " + std::to_wstring(header->idFrom);
                    // At most 79 characters are copied, which leaves the last of the 80 in szText
                    // alone. Shorter text such as "Tool 1" is padded with zeros and so ends
                    // properly.
                    wcsncpy(info->szText, text.c_str(), 79);
                    // The pointer goes to the buffer inside the notice, because the local string
                    // is gone once the handler returns.
                    info->lpszText = info->szText;
                }
                if (header->code == TTN_SHOW || header->code == TTN_POP)
                    shownAndPopped.push_back(header->code);
            }
            return std::nullopt;
        });
        AddTool(1, CRect(0, 0, 100, 100));
        AddTool(2, CRect(200, 0, 300, 100));
    }
    // Window and id together name a tool in later messages. The default text is the callback
    // value, which makes the tip send TTN_NEEDTEXTW; a tool with its own text never adds to asked.
    void AddTool(UINT_PTR id, const RECT& rect, UINT flags = 0, LPWSTR text = LPSTR_TEXTCALLBACKW) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.uFlags = flags;
        info.hwnd = host;
        info.uId = id;
        info.rect = rect;
        info.lpszText = text;
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    bool Shown() const { return IsWindowVisible(tip) != FALSE; }

    HWND tip = nullptr;
    std::vector<int> asked;
    std::vector<UINT> shownAndPopped;
};

TEST_F(ToolTipTest, ATipShowsAfterTheInitialDelayAndGoesAfterTheAutoPopDelay) {
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1000);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 3000);
    harness.MoveTo(host, {50, 50});
    harness.Pump();
    // One millisecond short of the delay and then the last one pin the moment to exactly 1000 ms.
    // The auto-pop check below does the same with 2999 and 1.
    harness.Advance(999);
    EXPECT_FALSE(Shown());
    harness.Advance(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(asked, std::vector<int>{1}) << "the text is asked for when the tip shows";
    const CRect rect = harness.ScreenRect(tip);
    const POINT cursor = Harness::ScreenPoint(host, {50, 50});
    EXPECT_EQ(rect.left, cursor.x);
    EXPECT_GT(rect.top, cursor.y) << "under the pointer";
    EXPECT_GT(rect.Width(), 20);
    harness.Advance(2999);
    EXPECT_TRUE(Shown());
    harness.Advance(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(shownAndPopped, (std::vector<UINT>{TTN_SHOW, TTN_POP}));
    // It stays away while the mouse rests on the same tool.
    harness.MoveTo(host, {55, 50});
    harness.Advance(5000);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, MovingToAnotherToolUsesTheReshowDelay) {
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1000);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_RESHOW, 200);
    harness.MoveTo(host, {50, 50});
    harness.Advance(1000);
    ASSERT_TRUE(Shown());
    // This point is in tool 2, so the wait is the 200 ms reshow delay and not the 1000 ms initial
    // one.
    harness.MoveTo(host, {250, 50});
    harness.Pump();
    EXPECT_FALSE(Shown()) << "the old tip goes at once";
    harness.Advance(200);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    // Off every tool the tip goes and nothing comes.
    harness.MoveTo(host, {150, 150});
    harness.Advance(2000);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, AClickHidesTheTipUntilTheMouseLeavesTheTool) {
    harness.MoveTo(host, {50, 50});
    // No delay is set here, so the tip must show within 500 ms by its default initial delay.
    harness.Advance(500);
    ASSERT_TRUE(Shown());
    harness.Click(Harness::ScreenPoint(host, {50, 50}));
    harness.Pump();
    EXPECT_FALSE(Shown());
    // Still inside tool 1, and the wait is twice the one that showed the tip before.
    harness.MoveTo(host, {52, 50});
    harness.Advance(1000);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, AnInactiveToolTipShowsNothing) {
    SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
    harness.MoveTo(host, {50, 50});
    harness.Advance(2000);
    EXPECT_FALSE(Shown());
    SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
    // The mouse goes to tool 2, so the tip has a newly entered tool to show.
    harness.MoveTo(host, {250, 50});
    harness.Advance(2000);
    EXPECT_TRUE(Shown());
}

TEST_F(ToolTipTest, TrackingTipsShowAtOnceWhereTheyArePut) {
    AddTool(7, CRect(0, 0, 0, 0), TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND,
            const_cast<LPWSTR>(L"Tracked"));
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = host;
    info.uId = 7;
    // The position is set before the tip is activated, so it first shows at the right place.
    // TTF_ABSOLUTE makes the tip take the coordinates as they are.
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 400));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(harness.ScreenRect(tip).TopLeft(), CPoint(300, 400));
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(320, 410));
    EXPECT_EQ(harness.ScreenRect(tip).TopLeft(), CPoint(320, 410));
    harness.Advance(60000);
    EXPECT_TRUE(Shown()) << "a tracking tip does not pop by itself";
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
    EXPECT_FALSE(Shown());
    wchar_t text[16] = {};
    info.lpszText = text;
    // The 16 is the size of the buffer in characters; "Tracked" needs 8 with its terminator.
    SendMessageW(tip, TTM_GETTEXTW, 16, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::wstring(text), L"Tracked");
    // Two tools from the fixture and the tracking one make 3.
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 3);
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
}

TEST_F(ToolTipTest, ASubclassedToolWindowNeedsNoRelaying) {
    TestWindowClass panes{L"Pane", harness.Log()};
    const HWND pane = panes.Create(WS_CHILD | WS_VISIBLE, CRect(400, 300, 500, 400), host, 5);
    // With TTF_IDISHWND the id is the window itself, so the whole pane is the tool and the empty
    // rectangle plays no part. TTF_SUBCLASS lets the tip watch the pane's messages, which the
    // host's relay does not cover.
    AddTool(reinterpret_cast<UINT_PTR>(pane), CRect(0, 0, 0, 0), TTF_IDISHWND | TTF_SUBCLASS,
            const_cast<LPWSTR>(L"Pane"));
    harness.MoveTo(pane, {50, 50});
    harness.Advance(500);
    EXPECT_TRUE(Shown());
    harness.MoveTo(host, {150, 150});
    harness.Pump();
    EXPECT_FALSE(Shown()) << "the host's relayed move left the tool";
    DestroyWindow(pane);
    EXPECT_FALSE(IsWindow(pane));
}

TEST_F(ToolTipTest, AMaximumWidthWrapsLongTipsAndTheBalloonStyleRounds) {
    AddTool(9, CRect(0, 200, 100, 300), 0,
            const_cast<LPWSTR>(L"a long tip with many words that cannot fit in a narrow width"));
    harness.MoveTo(host, {50, 250});
    harness.Advance(500);
    ASSERT_TRUE(Shown());
    const CRect wide = harness.ScreenRect(tip);
    // The message returns the former limit, and -1 means there was none, so the tip was a single
    // line until now. TTM_UPDATE then makes the visible tip lay itself out again.
    EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 100), -1);
    SendMessageW(tip, TTM_UPDATE, 0, 0);
    const CRect narrow = harness.ScreenRect(tip);
    EXPECT_LE(narrow.Width(), 110);
    EXPECT_GT(narrow.Height(), 2 * wide.Height());

    EXPECT_EQ(Render(tip)->Pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME)) << "a square frame";
    SetWindowLongW(tip, GWL_STYLE, GetWindowLongW(tip, GWL_STYLE) | TTS_BALLOON);
    EXPECT_NE(Render(tip)->Pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME)) << "rounded corners";
}

} // namespace
} // namespace platform::controls::testing
