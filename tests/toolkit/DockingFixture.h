#pragma once
// A toolkit MDI frame of 800 × 600 on the headless desktop, docking enabled on every side,
// and bars of a fixed size that can float, as toolbars are.

#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMControlBar.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class FixedBar : public CRXKMControlBar {
public:
    explicit FixedBar(CSize size, int minimum = 20) : m_size(size), m_minimum(minimum) {}
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override {
        return bHorz ? m_size : CSize(m_size.cy, m_size.cx);
    }
    CSize GetMinSize() const override {
        return IsHorizontal() ? CSize(m_minimum, m_size.cy) : CSize(m_size.cy, m_minimum);
    }
    int GetDragMode() const override { return 1; }

private:
    CSize m_size;
    int m_minimum;
};

// The frame of the docking tests; it deletes itself with its window.
inline CRXKMMDIFrameWnd* MakeDockingFrame() {
    auto* frame = new CRXKMMDIFrameWnd;
    EXPECT_TRUE(
        frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    EXPECT_TRUE(frame->EnableDocking(CBRS_ALIGN_ANY));
    return frame;
}

class DockingFixture : public ::testing::Test {
protected:
    void SetUp() override { m_frame = MakeDockingFrame(); }
    void TearDown() override {
        if (::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();
        }
    }

    FixedBar* AddBar(CSize size, UINT id, UINT dockBarId = RXKM_IDW_DOCKBAR_TOP,
                     LPCRECT lpRect = nullptr) {
        m_bars.push_back(std::make_unique<FixedBar>(size));
        FixedBar* bar = m_bars.back().get();
        EXPECT_TRUE(bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, id,
                                RXKM_CBRS_FLOAT));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        m_frame->DockControlBar(bar, dockBarId, lpRect);
        return bar;
    }
    // Docked into the top dock bar's first row at x.
    FixedBar* AddBarAt(CSize size, UINT id, int x) {
        const CRect rect(x, 0, x + size.cx, size.cy);
        return AddBar(size, id, RXKM_IDW_DOCKBAR_TOP, &rect);
    }
    CRXKMDockBar* DockBar(DWORD alignment) {
        return m_frame->GetDockManager()->FindDockBarByAlignment(alignment, TRUE);
    }
    // The bar's rectangle in its dock bar.
    static CRect InDockBar(const CWnd* bar) {
        CRect rect;
        bar->GetWindowRect(rect);
        bar->GetParent()->ScreenToClient(rect);
        return rect;
    }
    static CRect OnScreen(const CWnd* wnd) {
        CRect rect;
        wnd->GetWindowRect(rect);
        return rect;
    }

    platform::testing::Harness m_harness;
    CRXKMMDIFrameWnd* m_frame = nullptr;
    std::vector<std::unique_ptr<FixedBar>> m_bars;
};
