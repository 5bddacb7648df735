// Hints over registered windows: shown after the tooltip's initial delay when the mouse rests
// on a window that has one, never over other windows, balloon or plain as the window asks,
// cut to the buffer, and manual hints that track a point only while manual mode lasts.

#include "tests/framework/plan/HintApp.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/HintManagerWin.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/user/User.h"

#include <string>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

// A window with a hint in its left half.
class HintPane : public CWnd, public IVNHintWindow {
public:
    CString text = L"Task A";
    int style = 0;
    int asked = 0;

    bool GetHint(int x, int, CString& hint, int& hintStyle) override {
        ++asked;
        if (x >= 100)
            return false;
        hint = text;
        hintStyle = style;
        return true;
    }
    CWnd* GetHintWnd() override { return this; }
};

class HintManagerTest : public AfxTest {
protected:
    HintManagerTest() {
        char program[] = "hints";
        char* argv[] = {program};
        AfxWinInit(1, argv);
        main->Create(nullptr, L"Hints", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400));
        main->ShowWindow(SW_SHOW);
        app.m_pMainWnd = main;
        pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), main, 1);
        other.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 150, 200, 250), main, 2);
        manager = GetHintManager();
        EXPECT_TRUE(manager->Start());
        manager->AddWindow(&pane);
        RunPending();
    }
    ~HintManagerTest() override {
        DeleteHintManager();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        RunPending();
    }

    void Hover(CWnd& wnd, POINT point) {
        harness.MoveTo(wnd.m_hWnd, point);
        RunPending();
    }
    // The flags of the pane's tool, 0 when it has none.
    UINT PaneToolFlags() {
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.hwnd = pane.m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(pane.m_hWnd);
        const LRESULT found =
            manager->GetToolTip().SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info));
        return found ? info.uFlags : 0;
    }
    bool TipShown() const { return ::IsWindowVisible(manager->GetToolTip().m_hWnd) != FALSE; }

    HintApp app;
    // Deletes itself with its window.
    CFrameWnd* main = new CFrameWnd;
    HintPane pane;
    CWnd other;
    CVNHintManagerWin* manager = nullptr;
};

TEST_F(HintManagerTest, AHintShowsOnceTheMouseHasRestedOnTheWindow) {
    // A plain window tool: the tip is not tracking, so it shows by itself.
    EXPECT_EQ(PaneToolFlags(), TTF_IDISHWND);

    Hover(pane, POINT{20, 20});
    harness.Advance(900);
    EXPECT_FALSE(TipShown());
    harness.Advance(150);
    EXPECT_TRUE(TipShown());
    EXPECT_STREQ(manager->GetText(), L"Task A");

    // Where the window has no hint, the tip goes.
    Hover(pane, POINT{150, 20});
    harness.Advance(1100);
    EXPECT_FALSE(TipShown());
}

TEST_F(HintManagerTest, AWindowThatIsNotRegisteredShowsNoHint) {
    Hover(other, POINT{20, 20});
    harness.Advance(1500);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(manager->GetToolTip().m_hintWnd, nullptr);
    // A window that unregisters itself is no longer asked.
    manager->RemoveWindow(&pane);
    const int asked = pane.asked;
    Hover(pane, POINT{20, 20});
    harness.Advance(1500);
    EXPECT_EQ(pane.asked, asked);
    EXPECT_FALSE(TipShown());
}

TEST_F(HintManagerTest, SmallMovesDoNotUpdateTheShownTip) {
    Hover(pane, POINT{20, 20});
    harness.Advance(1100);
    ASSERT_TRUE(TipShown());
    Hover(pane, POINT{26, 20});
    const POINT updated = manager->GetToolTip().m_lastPoint;
    EXPECT_EQ(updated.x, 26);
    Hover(pane, POINT{29, 20});
    // Within 5 pixels of the last update: no update, and the next move updates again.
    EXPECT_EQ(manager->GetToolTip().m_lastPoint.x, -1);
}

TEST_F(HintManagerTest, TheWindowChoosesBalloonOrPlainAndLongTextsAreCut) {
    struct Case {
        int style;
        bool balloon;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}, Case{2, true}, Case{7, false}}) {
        pane.style = c.style;
        Hover(pane, POINT{20 + c.style, 20});
        EXPECT_EQ((manager->GetToolTip().GetStyle() & TTS_BALLOON) != 0, c.balloon) << c.style;
    }
    pane.text = CString(std::wstring(5000, L'x').c_str());
    Hover(pane, POINT{40, 30});
    EXPECT_EQ(std::wstring(manager->GetText()).size(), 4095u);
}

TEST_F(HintManagerTest, ManualHintsTrackAPointOnlyWhileManualModeLasts) {
    pane.style = 2;
    Hover(pane, POINT{20, 20});
    ASSERT_NE(manager->GetToolTip().GetStyle() & TTS_BALLOON, 0u);
    // Outside manual mode a requested hint is ignored.
    manager->ShowHintAt(&pane, L"ignored", 300, 300);
    EXPECT_FALSE(TipShown());

    manager->BeginManualHint(&pane);
    EXPECT_TRUE(manager->IsManualMode());
    EXPECT_EQ(PaneToolFlags(), TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE);
    EXPECT_EQ(manager->GetToolTip().GetStyle() & TTS_BALLOON, 0u);
    manager->ShowHintAt(&pane, L"Moved to 12 May", 300, 320);
    RunPending();
    EXPECT_TRUE(TipShown());
    EXPECT_STREQ(manager->GetText(), L"Moved to 12 May");
    const CRect tip = harness.ScreenRect(manager->GetToolTip().m_hWnd);
    EXPECT_EQ(tip.TopLeft(), CPoint(300, 320));

    manager->EndManualHint(&pane);
    RunPending();
    EXPECT_FALSE(manager->IsManualMode());
    EXPECT_FALSE(TipShown());
    EXPECT_NE(manager->GetToolTip().GetStyle() & TTS_BALLOON, 0u);
    EXPECT_EQ(PaneToolFlags(), TTF_IDISHWND);
    // Ordinary hints come back once the mouse comes onto the window again.
    Hover(other, POINT{30, 30});
    Hover(pane, POINT{30, 30});
    harness.Advance(1100);
    EXPECT_TRUE(TipShown());
    EXPECT_STREQ(manager->GetText(), L"Task A");
}

TEST_F(HintManagerTest, AHintWindowUnregistersItselfWhenItGoes) {
    auto* passing = new HintPane;
    passing->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(300, 0, 400, 100), main, 3);
    manager->AddWindow(passing);
    ASSERT_TRUE(manager->IsRegistered(passing));
    passing->DestroyWindow();
    delete passing;
    EXPECT_FALSE(manager->IsRegistered(passing));
    // The manager goes on with the windows that stay.
    Hover(pane, POINT{20, 20});
    harness.Advance(1100);
    EXPECT_TRUE(TipShown());
}

TEST_F(HintManagerTest, StartingTwiceMakesOneTooltip) {
    const HWND tip = manager->GetToolTip().m_hWnd;
    EXPECT_TRUE(manager->Start());
    EXPECT_EQ(manager->GetToolTip().m_hWnd, tip);
    int tooltips = 0;
    for (HWND hwnd : harness.AllWindows()) {
        wchar_t name[64] = {};
        ::GetClassNameW(hwnd, name, 64);
        tooltips += std::wstring(name) == L"tooltips_class32";
    }
    EXPECT_EQ(tooltips, 1);
}

} // namespace
