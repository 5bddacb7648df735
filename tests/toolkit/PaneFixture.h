/*
 * Adds docking panes to the frame of the base fixture. MakePane creates a pane that is not yet
 * docked; DockedPane and PaneBeside build on it and differ in whether the alignment refers to the
 * frame or to another pane. The remaining helpers give access to the dock manager, a pane's
 * position and its container tree, so that a test can check the resulting layout.
 */
#pragma once
// A toolkit frame of 800 × 600 with docking panes: panes are made at a size and docked at a
// frame side or beside another pane; the frame owns their windows, the fixture their objects.

#include "DockingFixture.h"

#include "toolkit/docking/RXKMBarContainer.h"
#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMSlider.h"

class PaneFixture : public DockingFixture {
protected:
    static constexpr DWORD kPaneStyle = RXKM_CBRS_FLOAT | RXKM_CBRS_CLOSE | RXKM_CBRS_RESIZE;

    // The returned pointer stays valid while m_panes grows, since only the owning pointers move. A
    // size of 200 × 150 gives the rectangle (0, 0, 200, 150).
    CRXKMDockingControlBar* MakePane(UINT id, CSize size, DWORD dwControlBarStyle = kPaneStyle) {
        m_panes.push_back(std::make_unique<CRXKMDockingControlBar>());
        CRXKMDockingControlBar* pane = m_panes.back().get();
        CString title;
        title.Format(L"Pane %u", id);
        EXPECT_TRUE(pane->Create(title, m_frame, CRect(CPoint(0, 0), size), TRUE, id,
                                 WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0, dwControlBarStyle));
        pane->EnableDocking(CBRS_ALIGN_ANY);
        return pane;
    }
    CRXKMDockingControlBar* DockedPane(UINT id, CSize size, DWORD alignment) {
        CRXKMDockingControlBar* pane = MakePane(id, size);
        // A failed docking is recorded but the pane is still returned, as ASSERT can't be used in
        // a function that returns a value.
        EXPECT_TRUE(pane->DockToFrameEdge(alignment, nullptr, RXKM_DOCK_METHOD_RECT));
        return pane;
    }
    CRXKMDockingControlBar* PaneBeside(CRXKMDockingControlBar* target, UINT id, CSize size,
                                       DWORD alignment) {
        CRXKMDockingControlBar* pane = MakePane(id, size);
        EXPECT_TRUE(pane->DockNextToBar(target, alignment, nullptr));
        return pane;
    }
    CRXKMDockManager* Manager() { return m_frame->GetDockManager(); }
    // In the frame's client coordinates.
    CRect InFrame(const CWnd* wnd) {
        CRect rect = OnScreen(wnd);
        m_frame->ScreenToClient(rect);
        return rect;
    }
    // Only for a pane that has a slider: the pointer is used without a check.
    static CRXKMBarContainerManager* Tree(const CRXKMDockingControlBar* pane) {
        return pane->GetSlider()->GetContainerManager();
    }

    // Destroyed with the fixture, after TearDown has destroyed the frame, so the pane objects
    // outlive their windows.
    std::vector<std::unique_ptr<CRXKMDockingControlBar>> m_panes;
};
