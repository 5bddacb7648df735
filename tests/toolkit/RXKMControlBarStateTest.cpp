// A bar's own saved values (its recent floating and docked rectangles, its remembered length)
// read back: rectangles are fitted to the screen the program runs on, and a value no session
// writes keeps the bar's own.

#include "ToolBarFixture.h"

#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/docking/RXKMRecentDockInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>

namespace {

class ControlBarStateTest : public ToolBarFixture {
protected:
    // The values written into the bar's own key, then the bar's own load.
    void LoadValues(ProbeToolBar& bar, const CRect& floating, int length) {
        CRXKMRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(RXKMGetRegistryKey(
            L"RXKControlBars", nullptr,
            (L"RXKMControlBar-" + std::to_wstring(bar.GetDlgCtrlID())).c_str())));
        reg.Write(L"RectRecentFloat", floating);
        reg.Write(L"MRUWidth", length);
        bar.CRXKMControlBar::LoadState(nullptr, -1, UINT(-1));
    }
};

// The screen is the harness's one monitor of 1280 × 1024.
TEST_F(ControlBarStateTest, SavedRectanglesAreFittedToTheScreen) {
    const CRect kept(10, 20, 210, 60);
    const struct {
        const char* what;
        CRect stored;
        CRect loaded;
    } cases[] = {
        {"on the screen", CRect(100, 100, 400, 140), CRect(100, 100, 400, 140)},
        {"two billion high", CRect(0, 0, 100, 2000000000), CRect(0, 0, 100, 1024)},
        {"beyond the right edge", CRect(1200, 50, 1500, 90), CRect(980, 50, 1280, 90)},
        {"far above and left", CRect(-5000, -5000, -4800, -4960), CRect(0, 0, 200, 40)},
        {"of extreme numbers", CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), CRect(0, 0, 1280, 1024)},
        {"inverted: the bar's own", CRect(300, 300, 100, 100), kept},
        {"inverted by overflow", CRect(INT_MAX, 0, INT_MIN, 10), kept},
    };
    for (const auto& c : cases) {
        ProbeToolBar* bar = AddToolBar(128, 0xEA31, false);
        bar->GetRecentDockInfo().m_rectRecentFloatingRect = kept;
        const auto start = std::chrono::steady_clock::now();
        LoadValues(*bar, c.stored, 100);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.what;
        EXPECT_EQ(bar->GetRecentDockInfo().m_rectRecentFloatingRect, c.loaded) << c.what;
    }
}

TEST_F(ControlBarStateTest, ARememberedLengthNoBarHadKeepsTheDefault) {
    const struct {
        int stored;
        int loaded;
    } cases[] = {{0, 0},           {300, 300},        {0x7FFF, 0x7FFF},
                 {-1, 0x7FFF},     {INT_MIN, 0x7FFF}, {0x8000, 0x7FFF},
                 {INT_MAX, 0x7FFF}};
    for (const auto& c : cases) {
        ProbeToolBar* bar = AddToolBar(128, 0xEA31, false);
        LoadValues(*bar, CRect(10, 10, 100, 40), c.stored);
        EXPECT_EQ(bar->m_nMRUWidth, c.loaded) << c.stored;
    }
}

} // namespace
