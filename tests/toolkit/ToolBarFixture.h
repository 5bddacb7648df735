#pragma once
// A toolkit MDI frame of 800 × 600 that records the commands, prompts, resets and menu requests its
// toolbars send, with the demo's accelerators (Ctrl+S saves) and a fresh registry; toolbars
// loaded from the program's toolbar resources, docked at the top or floating (out of every
// dock bar).

#include "RegistryFixture.h"

#include "tests/toolkit/demo/program/resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxTypes.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIFrameWnd.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <memory>
#include <utility>
#include <vector>

// The indexes the bar keeps to itself, open to the tests.
class ProbeToolBar : public CRXKMToolBar {
public:
    using CRXKMToolBar::m_iButtonCapture;
    using CRXKMToolBar::m_iHighlighted;
    using CRXKMToolBar::m_iSelected;
    using CRXKMToolBar::m_nMRUWidth;
};

class RecordingFrame : public CRXKMMDIFrameWnd {
public:
    std::vector<UINT> commands;
    // Commands from controls: (id, notification code).
    std::vector<std::pair<UINT, UINT>> controlCommands;
    std::vector<UINT> prompts;
    std::vector<WPARAM> resets;
    std::vector<LPARAM> popups;
    // Help requests (data, command), passed on to the frame's own.
    std::vector<std::pair<DWORD_PTR, UINT>> helps;

    void WinHelp(DWORD_PTR dwData, UINT nCmd) override {
        helps.emplace_back(dwData, nCmd);
        CRXKMMDIFrameWnd::WinHelp(dwData, nCmd);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && lParam == 0) {
            commands.push_back(LOWORD(wParam));
        } else if (message == WM_COMMAND) {
            controlCommands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        } else if (message == WM_SETMESSAGESTRING) {
            prompts.push_back(static_cast<UINT>(wParam));
        } else if (message == RXKTOOLBAR_RESETTOOLBAR) {
            resets.push_back(wParam);
        } else if (message == RXKTOOLBAR_POPUPMENU) {
            // Recorded, not shown: the menu would wait for a choice.
            popups.push_back(lParam);
            return 0;
        }
        return CRXKMMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class ToolBarFixture : public RegistryFixture {
protected:
    static constexpr DWORD kStyle = 0x50402834;

    void SetUp() override {
        RegistryFixture::SetUp();
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        CRXKMToolBar::ResetClassState();
        RXKMGetCommandManager()->ClearAll();
        m_frame = new RecordingFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 800, 600)));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        // No handlers here: the buttons keep the state the tests give them.
        m_frame->m_bAutoMenuEnable = FALSE;
        m_frame->m_hAccelTable =
            ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_DEMO_FRAME));
    }
    void TearDown() override {
        if (::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();
        }
        CRXKMToolBar::ResetClassState();
        CRXKMVisualManager::SetManagerClass(nullptr);
        RegistryFixture::TearDown();
    }

    ProbeToolBar* AddToolBar(UINT resource, UINT id, bool dock = true) {
        m_bars.push_back(std::make_unique<ProbeToolBar>());
        ProbeToolBar* bar = m_bars.back().get();
        EXPECT_TRUE(bar->Create(m_frame, kStyle, id));
        EXPECT_TRUE(bar->LoadToolBar(resource));
        bar->SetWindowText(L"Tb");
        bar->EnableDocking(CBRS_ALIGN_ANY);
        if (dock) {
            m_frame->DockControlBar(bar);
        } else {
            // Out of every dock bar, as a floating bar is.
            bar->SetBarStyle(bar->GetBarStyle() | CBRS_FLOATING);
            bar->SetWindowPos(nullptr, 0, 0, 400, 40, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return bar;
    }

    static CPoint Centre(const CRXKMToolBar* bar, int index) {
        CRect rect;
        bar->GetItemRect(index, rect);
        return rect.CenterPoint();
    }
    static LPARAM At(CPoint point) { return MAKELPARAM(point.x, point.y); }

    platform::testing::Harness m_harness;
    RecordingFrame* m_frame = nullptr;
    std::vector<std::unique_ptr<ProbeToolBar>> m_bars;
};
