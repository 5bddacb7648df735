// The dock manager lays the bars out edge by edge and leaves the rest to the MDI client; edge
// zones find where a bar would dock; print preview and "hide all" put bars away and back.

#include "DockingFixture.h"

#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

TEST(DockManagerGeometryTest, AlignRectToAreaKeepsThicknessAndClampsAtTheOuterEdge) {
    const CRect area(10, 20, 210, 120);
    struct Case {
        DWORD alignment;
        CRect rect;
        BOOL clamp;
        CRect expected;
    };
    const Case cases[] = {
        {CBRS_ALIGN_TOP, CRect(0, 0, 50, 30), FALSE, CRect(10, 20, 210, 50)},
        {CBRS_ALIGN_BOTTOM, CRect(0, 0, 50, 30), FALSE, CRect(10, 90, 210, 120)},
        {CBRS_ALIGN_LEFT, CRect(0, 0, 50, 30), FALSE, CRect(10, 20, 60, 120)},
        {CBRS_ALIGN_RIGHT, CRect(0, 0, 50, 30), FALSE, CRect(160, 20, 210, 120)},
        {CBRS_ALIGN_TOP, CRect(0, 0, 50, 300), TRUE, CRect(10, 20, 210, 120)},
        {CBRS_ALIGN_BOTTOM, CRect(0, 0, 50, 300), TRUE, CRect(10, 20, 210, 120)},
        {CBRS_ALIGN_RIGHT, CRect(0, 0, 500, 30), TRUE, CRect(10, 20, 210, 120)},
        {CBRS_ALIGN_BOTTOM, CRect(0, 0, 50, 300), FALSE, CRect(10, -180, 210, 120)},
    };
    for (const Case& c : cases) {
        CRect rect = c.rect;
        CRXKMDockManager::AlignRectToArea(area, rect, c.alignment, TRUE, c.clamp);
        EXPECT_EQ(rect, c.expected) << std::hex << c.alignment << " clamp " << c.clamp;
    }
}

TEST(DockManagerGeometryTest, EdgeZonesPreferTopThenLeftThenBottomAndExcludeFarEdges) {
    const CRect w(100, 100, 300, 200);
    const CRXKMGlobalUtils& utils = CRXKMGlobalUtils::Instance();
    struct Case {
        CPoint point;
        BOOL outer;
        DWORD expected; // 0: no zone
    };
    const Case cases[] = {
        {{150, 90}, TRUE, CBRS_ALIGN_TOP},
        {{150, 100}, TRUE, 0},                 // on the window: outside every outer zone
        {{90, 90}, TRUE, CBRS_ALIGN_TOP},      // top-left corner: top wins
        {{90, 205}, TRUE, CBRS_ALIGN_LEFT},    // bottom-left corner: left wins
        {{305, 205}, TRUE, CBRS_ALIGN_BOTTOM}, // bottom-right corner: bottom wins
        {{305, 150}, TRUE, CBRS_ALIGN_RIGHT},
        {{315, 150}, TRUE, 0},               // the right edge of the right zone is outside
        {{150, 215}, TRUE, 0},               // the bottom edge of the bottom zone is outside
        {{150, 114}, FALSE, CBRS_ALIGN_TOP}, // inner zones reach into the window
        {{114, 150}, FALSE, CBRS_ALIGN_LEFT},
        {{200, 150}, FALSE, 0},
    };
    for (const Case& c : cases) {
        DWORD alignment = 0;
        const BOOL hit = utils.FindEdgeAlignmentAtPoint(c.point, nullptr, 15, c.outer, alignment,
                                                        CBRS_ALIGN_ANY, w);
        EXPECT_EQ(hit, c.expected != 0) << c.point.x << "," << c.point.y;
        if (hit) {
            EXPECT_EQ(alignment, c.expected) << c.point.x << "," << c.point.y;
        }
    }
    DWORD alignment = 0;
    EXPECT_FALSE(
        utils.FindEdgeAlignmentAtPoint({150, 90}, nullptr, 15, TRUE, alignment, CBRS_ALIGN_LEFT, w))
        << "a side without a dock bar does not count";
}

using DockManagerTest = DockingFixture;

TEST_F(DockManagerTest, LayoutGivesEdgesToBarsAndTheRestToTheClient) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    CRect frameClient;
    m_frame->GetClientRect(frameClient);
    // Dock bars without bars take no room: inner dock rectangle and client area agree.
    EXPECT_EQ(manager->GetClientAreaRect(), frameClient);
    EXPECT_EQ(manager->GetInnerDockRect(), frameClient);

    FixedBar* top = AddBar({200, 26}, 101);
    FixedBar* left = AddBar({150, 24}, 102, RXKM_IDW_DOCKBAR_LEFT);
    CRXKMStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    const UINT indicators[] = {0};
    ASSERT_TRUE(status.SetIndicators(indicators, 1));
    m_frame->RecalcLayout();

    EXPECT_EQ(OnScreen(DockBar(CBRS_ALIGN_TOP)).Height(), 26);
    EXPECT_EQ(OnScreen(DockBar(CBRS_ALIGN_LEFT)).Width(), 24);
    EXPECT_EQ(InDockBar(top).TopLeft(), CPoint(0, 0));
    EXPECT_EQ(InDockBar(left).TopLeft(), CPoint(0, 0));
    const int statusHeight = status.CalcFixedLayout(FALSE, TRUE).cy;
    const CRect client = manager->GetClientAreaRect();
    EXPECT_EQ(client, CRect(24, 26, frameClient.right, frameClient.bottom - statusHeight));
    // The MDI client fills exactly what is left.
    CRect mdi;
    ::GetWindowRect(m_frame->m_hWndMDIClient, &mdi);
    m_frame->ScreenToClient(mdi);
    EXPECT_EQ(mdi, client);
    // The status bar follows the dock bars in the list, so it sits inside them.
    CRect statusRect = OnScreen(&status);
    m_frame->ScreenToClient(statusRect);
    EXPECT_EQ(statusRect.bottom, frameClient.bottom);
}

TEST_F(DockManagerTest, DockedSizeIsLimitedToHalfTheClientArea) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    const CRect client = manager->GetClientAreaRect();
    CRect tall(0, 10, 100, 10 + client.Height());
    EXPECT_TRUE(manager->LimitDockedSizeToMaxPercent(tall, CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(tall.Height(), client.Height() / 2);
    EXPECT_EQ(tall.bottom, 10 + client.Height()) << "the bottom side keeps its bottom edge";
    CRect wide(5, 0, 5 + client.Width(), 40);
    EXPECT_TRUE(manager->LimitDockedSizeToMaxPercent(wide, CBRS_ALIGN_LEFT));
    EXPECT_EQ(wide, CRect(5, 0, 5 + client.Width() / 2, 40));
    CRect small(0, 0, 30, 30);
    EXPECT_FALSE(manager->LimitDockedSizeToMaxPercent(small, CBRS_ALIGN_TOP));
    EXPECT_EQ(small, CRect(0, 0, 30, 30));
}

TEST_F(DockManagerTest, PrintPreviewAndHideAllAreSeparateModes) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    AddBar({200, 26}, 101);
    CRXKMStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    CRXKMDockBar* top = DockBar(CBRS_ALIGN_TOP);
    ASSERT_TRUE(top->IsWindowVisible());

    EXPECT_TRUE(manager->ShowAllControlBars(FALSE));
    EXPECT_FALSE(manager->ShowAllControlBars(FALSE)) << "already hidden";
    EXPECT_FALSE(top->IsWindowVisible());
    EXPECT_TRUE(status.IsWindowVisible()) << "the status bar stays";
    EXPECT_EQ(manager->GetClientAreaRect().top, 0);

    // Leaving print preview while every bar is hidden shows nothing again.
    manager->SetPrintPreviewMode(TRUE);
    manager->SetPrintPreviewMode(FALSE);
    EXPECT_FALSE(top->IsWindowVisible());

    EXPECT_TRUE(manager->ShowAllControlBars(TRUE));
    EXPECT_FALSE(manager->ShowAllControlBars(TRUE));
    EXPECT_TRUE(top->IsWindowVisible());

    manager->SetPrintPreviewMode(TRUE);
    EXPECT_FALSE(top->IsWindowVisible());
    EXPECT_TRUE(status.IsWindowVisible());
    manager->SetPrintPreviewMode(FALSE);
    EXPECT_TRUE(top->IsWindowVisible());
}

TEST_F(DockManagerTest, PointsNearTheDockSitesFollowTheLayout) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    AddBar({200, 26}, 101);
    CRect client = manager->GetClientAreaRect();
    m_frame->ClientToScreen(client);
    DWORD alignment = 0;
    BOOL outer = FALSE;
    // Just inside the client area below the toolbar row: the inner top zone.
    EXPECT_TRUE(manager->IsPointNearDockSite(CPoint(client.CenterPoint().x, client.top + 5),
                                             alignment, outer));
    EXPECT_EQ(alignment, CBRS_ALIGN_TOP);
    EXPECT_FALSE(outer);
    EXPECT_FALSE(manager->IsPointNearDockSite(client.CenterPoint(), alignment, outer));
}

// Bars in mini frames are found by id through the process-wide map, also by the dock manager,
// whose own lists no longer hold them; a bar destroyed while floating reads as none.
TEST_F(DockManagerTest, FloatingBarsAreFoundByIdUntilRemovedOrDestroyed) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    auto floating = std::make_unique<FixedBar>(CSize(120, 26));
    ASSERT_TRUE(
        floating->Create(nullptr, WS_CHILD | CBRS_TOP, CRect(), m_frame, 205, RXKM_CBRS_FLOAT));
    auto nameless = std::make_unique<FixedBar>(CSize(120, 26));
    ASSERT_TRUE(nameless->Create(nullptr, WS_CHILD | CBRS_TOP, CRect(), m_frame, (UINT)-1,
                                 RXKM_CBRS_FLOAT));

    EXPECT_EQ(manager->FindBarById(205), nullptr);
    EXPECT_TRUE(CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(floating.get(), TRUE));
    EXPECT_FALSE(CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(nameless.get(), TRUE));
    EXPECT_EQ(CRXKMMiniFrameWnd::FindFloatingBarById(205), floating.get());
    EXPECT_EQ(manager->FindBarById(205), floating.get());
    EXPECT_EQ(CRXKMMiniFrameWnd::FindFloatingBarById((UINT)-1), nullptr);

    EXPECT_TRUE(CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(floating.get(), FALSE));
    EXPECT_EQ(manager->FindBarById(205), nullptr);

    EXPECT_TRUE(CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(floating.get(), TRUE));
    floating->DestroyWindow();
    EXPECT_EQ(CRXKMMiniFrameWnd::FindFloatingBarById(205), nullptr);
    EXPECT_EQ(manager->FindBarById(205), nullptr);
}
