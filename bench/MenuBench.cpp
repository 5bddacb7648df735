// Popup menus, headless: a free menu of 40 items from its creation to its first finished paint
// (shadow on, no animation) beside the same 40 items painted on a toolbar, the toolbar's paint
// alone, and Right, Right, Right through a chain of four menus opened from a toolbar's menu
// button.

#include "FaceSurface.h"

#include "platform/afx/Dc.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/testing/Harness.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr int kItems = 40;

std::wstring ItemText(int i) {
    return L"Menu item &" + std::to_wstring(i) + L"\tCtrl+" + std::to_wstring(i % 10);
}

struct MenuDesktop {
    MenuDesktop() {
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        CRXKMMenuSound::m_bEnableSounds = FALSE;
        CRXKMToolBar::m_AnimationType = 0;
        CRXKMToolBar::m_bMenuShadows = TRUE;
        frame = new CRXKMMDIFrameWnd;
        frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 1000));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->m_bAutoMenuEnable = FALSE;
        harness.Pump();
    }
    ~MenuDesktop() { frame->DestroyWindow(); }
    MenuDesktop(const MenuDesktop&) = delete;
    MenuDesktop& operator=(const MenuDesktop&) = delete;

    platform::testing::Harness harness;
    CRXKMMDIFrameWnd* frame = nullptr;
};

// The 40 items painted on a toolbar, the popup menu's yardstick: rows as wide as the frame,
// with the window grown to hold every item, so that the paint draws all 40 items as the popup
// does.
class ToolbarOfItems {
public:
    explicit ToolbarOfItems(MenuDesktop& desktop) {
        m_bar.Create(desktop.frame, 0x50402834, 0xEA31);
        for (int i = 0; i < kItems; ++i) {
            auto* button = new CRXKMToolbarButton(5000 + i, -1, ItemText(i).c_str());
            button->m_bText = TRUE;
            m_bar.InsertButton(button);
        }
        const CSize rows = m_bar.CalcLayoutForLength(1200, FALSE);
        m_bar.SetWindowPos(nullptr, 0, 0, rows.cx, rows.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_bar.RepositionButtons();
        CRect items;
        for (int i = 0; i < kItems; ++i) {
            CRect item;
            m_bar.GetItemRect(i, item);
            items.UnionRect(items, item);
        }
        CRect client;
        m_bar.GetClientRect(client);
        m_bar.SetWindowPos(nullptr, 0, 0, rows.cx + std::max<LONG>(0, items.right - client.right),
                           rows.cy + std::max<LONG>(0, items.bottom - client.bottom),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        m_bar.RepositionButtons();
        m_bar.GetClientRect(client);
        for (int i = 0; i < kItems; ++i) {
            CRect item;
            m_bar.GetItemRect(i, item);
            CRect inside;
            m_shown += inside.IntersectRect(item, client) && inside == item ? 1 : 0;
        }
        m_window = std::make_unique<FaceSurface>(client.Width(), client.Height());
    }
    ~ToolbarOfItems() { m_bar.DestroyWindow(); }
    ToolbarOfItems(const ToolbarOfItems&) = delete;
    ToolbarOfItems& operator=(const ToolbarOfItems&) = delete;

    void Paint() {
        m_bar.DoPaint(&m_window->cdc);
        GdiFlush();
    }
    // The items wholly inside the bar: all 40 when the bar holds them.
    int Shown() const { return m_shown; }

private:
    CRXKMToolBar m_bar;
    std::unique_ptr<FaceSurface> m_window;
    int m_shown = 0;
};

// This thread's processor time in microseconds, page faults included: what a step costs,
// whatever else the machine runs meanwhile.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// A free menu of 40 items from its creation to its first finished paint, shadow on, and in the
// same iteration the same 40 items painted on a toolbar, the yardstick, both in processor time.
// Goal: the menu at most 3 times the toolbar (per_toolbar_paint).
void BM_MenuPopupToFirstPaint(benchmark::State& state) {
    MenuDesktop desktop;
    ToolbarOfItems toolbar(desktop);
    HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < kItems; ++i) {
        ::AppendMenuW(menu, MF_STRING, 5000 + i, ItemText(i).c_str());
    }
    int depth = 0;
    double popups = 0.0;
    double toolbars = 0.0;
    for (auto _ : state) {
        const double start = ThreadMicroseconds();
        auto* popup = new CRXKMPopupMenu;
        popup->m_bAutoDestroy = FALSE;
        popup->Create(desktop.frame, 100, 100, menu);
        popup->UpdateWindow();
        popup->GetMenuBar()->UpdateWindow();
        const double opened = ThreadMicroseconds();
        depth = popup->GetShadowDepth();
        popup->DestroyWindow();
        desktop.harness.Pump();
        const double toolbarStart = ThreadMicroseconds();
        toolbar.Paint();
        toolbars += ThreadMicroseconds() - toolbarStart;
        popups += opened - start;
        state.SetIterationTime((opened - start) * 1e-6);
    }
    state.counters["shadow"] = depth;
    state.counters["items"] = toolbar.Shown();
    state.counters["toolbar_paint_us"] = toolbars / static_cast<double>(state.iterations());
    state.counters["per_toolbar_paint"] = popups / toolbars;
    ::DestroyMenu(menu);
}
BENCHMARK(BM_MenuPopupToFirstPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MenuItemsOnAToolbar(benchmark::State& state) {
    MenuDesktop desktop;
    ToolbarOfItems toolbar(desktop);
    for (auto _ : state) {
        toolbar.Paint();
    }
    state.counters["items"] = toolbar.Shown();
}
BENCHMARK(BM_MenuItemsOnAToolbar)->Unit(benchmark::kMicrosecond);

void BM_MenuRightThroughFourLevels(benchmark::State& state) {
    MenuDesktop desktop;
    CRXKMToolBar bar;
    bar.Create(desktop.frame, 0x50402834, 0xEA31);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    desktop.frame->DockControlBar(&bar);
    // Four levels, each a few commands with the next level first.
    HMENU next = nullptr;
    for (int level = 4; level >= 1; --level) {
        HMENU menu = ::CreatePopupMenu();
        if (next != nullptr) {
            ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(next),
                          (L"Level " + std::to_wstring(level + 1)).c_str());
        }
        for (int i = 0; i < 8; ++i) {
            ::AppendMenuW(menu, MF_STRING, 6000 + level * 10 + i, ItemText(i).c_str());
        }
        next = menu;
    }
    auto* button = new CRXKMToolbarMenuButton(static_cast<UINT>(-1), next, -1, L"&Levels");
    ::DestroyMenu(next);
    bar.InsertButton(button, 0);
    bar.AdjustLayout();
    desktop.frame->RecalcLayout();
    desktop.harness.Pump();
    CRXKMFrameImpl& impl = desktop.frame->GetFrameImpl();
    button->OpenPopupMenu();
    desktop.harness.Pump();
    impl.ProcessKeyDown(VK_DOWN); // the first item: Level 2
    desktop.harness.Pump();
    int opened = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            impl.ProcessKeyDown(VK_RIGHT);
            desktop.harness.Pump();
        }
        state.PauseTiming();
        opened = 0;
        for (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu(); menu != nullptr;
             menu = menu->GetParentPopupMenu()) {
            ++opened;
        }
        for (int i = 0; i < 3; ++i) {
            impl.ProcessKeyDown(VK_LEFT);
        }
        desktop.harness.Pump();
        state.ResumeTiming();
    }
    state.counters["menus"] = opened;
    impl.ProcessKeyDown(VK_ESCAPE);
    desktop.harness.Pump();
    bar.DestroyWindow();
}
BENCHMARK(BM_MenuRightThroughFourLevels)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
