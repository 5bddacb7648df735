// Docking panes at the frame sides: groups split by sliders and sized by shares, slider drags,
// nodes that collapse or stay while a pane that left them may come back, and panes that return
// to their place on a double-click.

#include "PaneFixture.h"

#include "platform/afx/FrameWnd.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using DockingPaneTest = PaneFixture;

// A pane docked at a side gets a 4-px slider on the group's inner edge; both take the side of
// the frame's inner area.
TEST_F(DockingPaneTest, APaneDocksAtASideWithItsSliderOnTheInnerEdge) {
    CRXKMDockingControlBar* pane = DockedPane(10, {200, 150}, CBRS_ALIGN_LEFT);
    CRXKMSlider* slider = pane->GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsDefault());
    const CRect inner = Manager()->GetInnerDockRect();
    const CRect paneRect = InFrame(pane);
    const CRect sliderRect = InFrame(slider);
    EXPECT_EQ(paneRect.left, inner.left);
    EXPECT_EQ(paneRect.Width(), 200);
    EXPECT_EQ(sliderRect.left, paneRect.right);
    EXPECT_EQ(sliderRect.Width(), 4);
    EXPECT_EQ(paneRect.Height(), sliderRect.Height());
    EXPECT_EQ(Manager()->GetClientAreaRect().left, sliderRect.right);
}

// Two stacked panes split 30/70: each side grows and shrinks by its own share of the change.
TEST_F(DockingPaneTest, SidesGrowAndShrinkByTheirShares) {
    CRXKMDockingControlBar* top = DockedPane(10, {200, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* bottom = PaneBeside(top, 11, {200, 300}, CBRS_ALIGN_BOTTOM);
    CRXKMBarContainerManager* tree = Tree(top);
    ASSERT_EQ(tree->GetSliders().size(), 1U);
    CRXKMSlider* inner = tree->GetSliders().front();
    const auto split = [&](int a, int b) {
        top->MoveWindow(CRect(0, 0, 200, a));
        inner->MoveWindow(CRect(0, a, 200, a + 4));
        bottom->MoveWindow(CRect(0, a + 4, 200, a + 4 + b));
    };
    struct Case {
        int height;
        int top;
        int bottom;
    };
    for (const Case& c : {Case{600, 180, 416}, Case{400, 120, 276}, Case{500, 150, 346}}) {
        split(150, 346);
        HDWP direct = nullptr;
        tree->ResizeTree(CRect(0, 0, 200, c.height), direct);
        EXPECT_EQ(InFrame(top).Height(), c.top) << c.height;
        EXPECT_EQ(InFrame(bottom).Height(), c.bottom) << c.height;
        EXPECT_EQ(InFrame(bottom).top, c.top + 4) << c.height;
        EXPECT_EQ(top->GetStoredShare(), 30) << c.height;
        EXPECT_EQ(bottom->GetStoredShare(), 70) << c.height;
    }
}

// A hidden pane gives its place to the other side at once and hides the slider between them;
// shown again it takes half the node when it had half or more, else one point more.
TEST_F(DockingPaneTest, AHiddenPaneComesBackAtHalfOrItsShareAndOne) {
    CRXKMDockingControlBar* top = DockedPane(10, {200, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* bottom = PaneBeside(top, 11, {200, 300}, CBRS_ALIGN_BOTTOM);
    CRXKMSlider* inner = Tree(top)->GetSliders().front();
    const int whole = InFrame(top).Height() + 4 + InFrame(bottom).Height();

    bottom->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(InFrame(top).Height(), whole);
    EXPECT_FALSE(inner->IsWindowVisible());
    bottom->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(inner->IsWindowVisible());
    EXPECT_EQ(bottom->GetStoredShare(), 50);
    EXPECT_EQ(InFrame(top).Height(), whole - whole * 50 / 100);
    EXPECT_EQ(InFrame(bottom).bottom, InFrame(top).top + whole);

    bottom->SetStoredShare(20);
    bottom->ShowControlBar(FALSE, FALSE, FALSE);
    bottom->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(bottom->GetStoredShare(), 21);
    EXPECT_EQ(InFrame(top).Height(), whole - whole * 21 / 100);
}

// A 300-px pane put beside a 200-px pane takes half of it, then the 4-px slider, on any side.
TEST_F(DockingPaneTest, InsertingBesideAPaneTakesHalfOfIt) {
    struct Case {
        DWORD group;
        DWORD side;
    };
    for (const Case& c :
         {Case{CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT}, Case{CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT},
          Case{CBRS_ALIGN_TOP, CBRS_ALIGN_TOP}, Case{CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM}}) {
        const BOOL across = c.group == CBRS_ALIGN_LEFT;
        CRXKMDockingControlBar* target =
            DockedPane(20, across ? CSize(200, 100) : CSize(100, 200), c.group);
        CRXKMDockingControlBar* pane =
            PaneBeside(target, 21, across ? CSize(300, 100) : CSize(100, 300), c.side);
        const CRect t = InFrame(target);
        const CRect n = InFrame(pane);
        const int nExtent = across ? n.Width() : n.Height();
        const int tExtent = across ? t.Width() : t.Height();
        EXPECT_EQ(nExtent, 100) << c.side;
        EXPECT_EQ(tExtent, 96) << c.side;
        const BOOL before = c.side == CBRS_ALIGN_LEFT || c.side == CBRS_ALIGN_TOP;
        const int gap = across ? (before ? t.left - n.right : n.left - t.right)
                               : (before ? t.top - n.bottom : n.top - t.bottom);
        EXPECT_EQ(gap, 4) << c.side;
        EXPECT_EQ(pane->GetSlider(), target->GetSlider());
        pane->DestroyWindow();
        target->DestroyWindow();
        m_panes.clear();
        Manager()->AdjustDockingLayout();
    }
}

// Drag limits keep every pane at its minimum size: an inner slider lying horizontally gets one
// pixel more room at its top than one standing upright gets at its left; a group's own slider
// may go as far as 4 px inside the frame's free area.
TEST_F(DockingPaneTest, SliderDragLimits) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 300}, CBRS_ALIGN_BOTTOM);
    CRXKMDockingControlBar* c = PaneBeside(b, 12, {300, 300}, CBRS_ALIGN_RIGHT);
    CRXKMBarContainerManager* tree = Tree(a);
    ASSERT_EQ(tree->GetSliders().size(), 2U);
    CRXKMSlider* lying = tree->GetSliders()[0];
    CRXKMSlider* upright = tree->GetSliders()[1];
    ASSERT_TRUE(lying->IsHorizontal());
    ASSERT_FALSE(upright->IsHorizontal());
    int low = 0;
    int high = 0;
    int step = 0;
    tree->GetMinMaxOffsets(lying, low, high, step);
    EXPECT_EQ(low, OnScreen(a).top + 1 - OnScreen(lying).top + 1);
    EXPECT_EQ(high, OnScreen(b).bottom - 1 - OnScreen(lying).bottom - 1);
    EXPECT_EQ(step, -1);
    tree->GetMinMaxOffsets(upright, low, high, step);
    EXPECT_EQ(low, OnScreen(b).left + 1 - OnScreen(upright).left);
    EXPECT_EQ(high, OnScreen(c).right - 1 - OnScreen(upright).right - 1);

    CRect inner = Manager()->GetInnerDockRect();
    m_frame->ClientToScreen(inner);
    inner.DeflateRect(4, 4);
    CRXKMSlider* side = a->GetSlider();
    CSize treeMinimum;
    tree->GetMinSize(treeMinimum);
    EXPECT_EQ(treeMinimum, CSize(6, 6)) << "two sliders and three 1-px panes";
    tree->GetMinMaxOffsets(side, low, high, step);
    EXPECT_EQ(low, OnScreen(a).left + 6 - OnScreen(side).left + 1);
    EXPECT_EQ(high, inner.right - OnScreen(side).right - 1);

    struct Case {
        DWORD alignment;
        bool minFromFrame;
    };
    for (const Case& k : {Case{CBRS_ALIGN_TOP, false}, Case{CBRS_ALIGN_RIGHT, true},
                          Case{CBRS_ALIGN_BOTTOM, true}}) {
        CRXKMDockingControlBar* pane = DockedPane(20, {150, 150}, k.alignment);
        CRXKMSlider* slider = pane->GetSlider();
        CRect free = Manager()->GetInnerDockRect();
        m_frame->ClientToScreen(free);
        free.DeflateRect(4, 4);
        CRect root = OnScreen(pane);
        root.DeflateRect(1, 1);
        const CRect s = OnScreen(slider);
        Tree(pane)->GetMinMaxOffsets(slider, low, high, step);
        switch (k.alignment) {
        case CBRS_ALIGN_TOP:
            EXPECT_EQ(low, root.top - s.top + 1);
            EXPECT_EQ(high, free.bottom - s.bottom - 1);
            break;
        case CBRS_ALIGN_RIGHT:
            EXPECT_EQ(low, free.left - s.left + 1);
            EXPECT_EQ(high, root.right - s.right - 1);
            break;
        default:
            EXPECT_EQ(low, free.top - s.top + 1);
            EXPECT_EQ(high, root.bottom - s.bottom - 1);
            break;
        }
    }
}

// The outline of a dragged slider stops at its limit and the panes follow once, on release;
// a drag cancelled half-way leaves every size and every pixel as it was.
TEST_F(DockingPaneTest, ASliderDragClampsAndACancelledOneChangesNothing) {
    CRXKMDockingControlBar* a = DockedPane(10, {200, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {200, 300}, CBRS_ALIGN_RIGHT);
    m_harness.Pump();
    CRXKMSlider* upright = Tree(a)->GetSliders().front();
    const CRect before = OnScreen(upright);
    const CRect aBefore = OnScreen(a);
    const CRect bBefore = OnScreen(b);
    CRect area = OnScreen(a->GetSlider());
    area.UnionRect(area, aBefore);
    const auto snapshot = [&] {
        std::vector<COLORREF> pixels;
        for (int y = area.top; y < area.bottom; y += 3) {
            for (int x = area.left; x < area.right; ++x) {
                pixels.push_back(m_harness.ScreenPixel(CPoint(x, y)));
            }
        }
        return pixels;
    };
    const std::vector<COLORREF> pixels = snapshot();

    const CPoint grip = before.CenterPoint();
    m_harness.MoveTo(grip);
    m_harness.Press();
    m_harness.MoveTo(grip + CSize(-30, 0));
    m_harness.Pump();
    EXPECT_TRUE(upright->IsDragging());
    EXPECT_EQ(upright->GetDragRect().left, before.left - 30);
    upright->SendMessage(WM_CANCELMODE);
    m_harness.Release();
    m_harness.Pump();
    EXPECT_FALSE(upright->IsDragging());
    EXPECT_EQ(OnScreen(a), aBefore);
    EXPECT_EQ(OnScreen(b), bBefore);
    EXPECT_EQ(snapshot(), pixels);

    m_harness.Advance(1000);
    m_harness.MoveTo(grip);
    m_harness.Press();
    m_harness.MoveTo(grip + CSize(-300, 0));
    m_harness.Pump();
    EXPECT_EQ(upright->GetDragRect().left, upright->GetDragBounds().left) << "stopped at the limit";
    m_harness.Release();
    m_harness.Pump();
    EXPECT_EQ(OnScreen(a).Width(), 1) << "the left pane keeps its minimum";
    EXPECT_EQ(OnScreen(upright).left, OnScreen(a).right);
    EXPECT_EQ(OnScreen(b).left, OnScreen(upright).right);
    EXPECT_EQ(OnScreen(b).right, bBefore.right);
}

// Three panes: the top one, and below it two side by side. A node left with one pane folds into
// its parent, unless its parent is the root or a recent position still names it; the same node
// named twice is counted once.
TEST_F(DockingPaneTest, NodesCollapseUnlessTheRootOrARecordKeepsThem) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 300}, CBRS_ALIGN_BOTTOM);
    CRXKMDockingControlBar* c = PaneBeside(b, 12, {300, 300}, CBRS_ALIGN_RIGHT);
    CRXKMBarContainerManager* tree = Tree(a);
    ASSERT_EQ(tree->CountNodes(), 3);

    c->StoreRecentDockInfo();
    c->StoreRecentDockInfo();
    EXPECT_EQ(tree->SumRefCounts(), 1) << "the same node stored twice";
    c->UndockControlBar(FALSE);
    EXPECT_EQ(tree->CountNodes(), 3) << "named by c's recent position";
    EXPECT_EQ(tree->GetSliders().size(), 2U);
    CRXKMBarContainer* kept = c->GetRecentDockInfo().GetRecentContainer(TRUE);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetLeftBar(), b);

    // Letting go of the record folds the node: b takes its place, its slider goes.
    c->GetRecentDockInfo().GetRecord(TRUE).StoreDockInfo(nullptr, c);
    EXPECT_EQ(c->GetRecentDockInfo().GetRecentContainer(TRUE), nullptr);
    EXPECT_EQ(tree->CountNodes(), 2);
    EXPECT_EQ(tree->GetSliders().size(), 1U);
    BOOL left = TRUE;
    CRXKMBarContainer* holder = tree->FindContainerOfBar(b, left);
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(left);
    EXPECT_EQ(holder->GetLeftBar(), a);

    // Alone under the root, a node stays even with a single pane.
    b->UndockControlBar(FALSE);
    EXPECT_EQ(tree->CountNodes(), 2);
    EXPECT_EQ(tree->GetFirstBar(), a);
    EXPECT_EQ(InFrame(a).bottom, InFrame(a->GetSlider()).bottom) << "a fills the group";
}

// Copying a record takes a reference on each node it names and keeps the receiver's side.
TEST_F(DockingPaneTest, CopiedRecordsCountTheirNodesAndKeepTheirOwnSide) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 300}, CBRS_ALIGN_BOTTOM);
    b->StoreRecentDockInfo();
    CRXKMRecentContainerInfo copy;
    copy.m_bIsRecentLeftBar = TRUE;
    ASSERT_FALSE(b->GetRecentDockInfo().IsRecentLeftBar(TRUE));
    copy.SetInfo(b->GetRecentDockInfo().GetRecord(TRUE));
    EXPECT_TRUE(copy.m_bIsRecentLeftBar);
    EXPECT_EQ(copy.GetRecentContainer(), b->GetRecentDockInfo().GetRecentContainer(TRUE));
    EXPECT_EQ(Tree(a)->SumRefCounts(), 2);
    copy.StoreDockInfo(nullptr, a);
    EXPECT_EQ(Tree(a)->SumRefCounts(), 1);
}

// A group destroyed while a record still names one of its nodes: the record reads as empty,
// can be stored and copied again, and the pane docks back at its side in a new group.
TEST_F(DockingPaneTest, ARecordOfADestroyedGroupReadsAsNoNode) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 300}, CBRS_ALIGN_BOTTOM);
    b->StoreRecentDockInfo();
    ASSERT_TRUE(b->FloatControlBar(CRect(400, 300, 600, 450), RXKM_DOCK_METHOD_RECENT));
    ASSERT_NE(b->GetRecentDockInfo().GetRecentContainer(TRUE), nullptr);
    CRXKMSlider* group = a->GetSlider();
    a->UndockControlBar(FALSE);
    group->DestroyWindow();
    EXPECT_EQ(b->GetRecentDockInfo().GetRecentContainer(TRUE), nullptr);
    EXPECT_EQ(b->GetRecentDockInfo().GetRecentDefaultSlider(), nullptr);

    CRXKMDockingControlBar* other = MakePane(12, {100, 100});
    other->GetRecentDockInfo().SetInfo(TRUE, b->GetRecentDockInfo());
    b->GetRecentDockInfo().GetRecord(TRUE).StoreDockInfo(nullptr, b);
    EXPECT_EQ(other->GetRecentDockInfo().GetRecentContainer(TRUE), nullptr);

    ASSERT_TRUE(b->DockControlBar(nullptr, nullptr, RXKM_DOCK_METHOD_RECENT));
    ASSERT_NE(b->GetSlider(), nullptr);
    EXPECT_EQ(b->GetSlider()->GetCurrentAlignment() & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
    EXPECT_TRUE(b->IsDocked());
    EXPECT_EQ(InFrame(b).left, Manager()->GetInnerDockRect().left);
}

// A floating pane's frame dragged by its caption and dropped near a frame side docks the pane
// there in a new group.
TEST_F(DockingPaneTest, AFloatingPaneDroppedAtAFrameSideDocksThere) {
    CRXKMDockingControlBar* pane = MakePane(10, {200, 150});
    ASSERT_TRUE(pane->FloatControlBar(CRect(300, 200, 500, 350), RXKM_DOCK_METHOD_RECENT));
    CRXKMMiniFrameWnd* mini = pane->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    m_harness.Pump();
    CRect caption;
    mini->GetCaptionRect(caption);
    const CPoint grip =
        OnScreen(mini).TopLeft() + CSize(caption.left + 10, caption.CenterPoint().y);
    CRect client;
    m_frame->GetClientRect(client);
    m_frame->ClientToScreen(client);
    m_harness.Drag(grip, CPoint(client.right - 5, client.CenterPoint().y), 6);
    m_harness.Pump();
    EXPECT_EQ(pane->GetParentMiniFrame(), nullptr);
    ASSERT_NE(pane->GetSlider(), nullptr);
    EXPECT_EQ(pane->GetSlider()->GetCurrentAlignment() & CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT);
    EXPECT_EQ(InFrame(pane).right, Manager()->GetInnerDockRect().right);
}

// A floating pane dragged in immediate mode docks once it has rested for the pane delay over a
// frame side, beside a docked pane or on its caption (as a tab), without another move.
TEST_F(DockingPaneTest, AFloatingPaneRestingOverATargetDocksAfterThePaneDelay) {
    class ImmediatePane : public CRXKMDockingControlBar {
    public:
        ImmediatePane() { m_dragMode = 1; }
    };
    enum class Goes { side, beside, tab };
    for (Goes goes : {Goes::side, Goes::beside, Goes::tab}) {
        CRXKMDockingControlBar* docked = DockedPane(10, {250, 400}, CBRS_ALIGN_LEFT);
        m_panes.push_back(std::make_unique<ImmediatePane>());
        CRXKMDockingControlBar* pane = m_panes.back().get();
        ASSERT_TRUE(pane->Create(L"Moving", m_frame, CRect(0, 0, 200, 150), TRUE, 11,
                                 WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0, kPaneStyle));
        pane->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(pane->FloatControlBar(CRect(350, 200, 550, 350), RXKM_DOCK_METHOD_RECENT));
        CRXKMMiniFrameWnd* mini = pane->GetParentMiniFrame();
        ASSERT_NE(mini, nullptr);
        m_harness.Pump();

        CRect client;
        m_frame->GetClientRect(client);
        m_frame->ClientToScreen(client);
        const CRect target = OnScreen(docked);
        // Inside the frame's right edge, inside the docked pane's right edge, on its caption.
        CPoint over(target.left + 40, target.top + 5);
        if (goes == Goes::side) {
            over = CPoint(client.right - 5, client.CenterPoint().y);
        } else if (goes == Goes::beside) {
            over = CPoint(target.right - 5, target.CenterPoint().y);
        }
        CRect caption;
        mini->GetCaptionRect(caption);
        const CPoint grip =
            OnScreen(mini).TopLeft() + CSize(caption.left + 10, caption.CenterPoint().y);
        m_harness.MoveTo(grip);
        m_harness.Press();
        m_harness.MoveTo(grip + CSize(5, 5));
        m_harness.MoveTo(over);
        m_harness.Pump();
        m_harness.Advance(200);
        EXPECT_EQ(pane->GetParentMiniFrame(), mini) << int(goes);
        m_harness.Advance(30);
        m_harness.Release();
        m_harness.Pump();
        EXPECT_EQ(pane->GetParentMiniFrame(), nullptr) << int(goes);
        switch (goes) {
        case Goes::side:
            ASSERT_NE(pane->GetSlider(), nullptr);
            EXPECT_EQ(pane->GetSlider()->GetCurrentAlignment() & CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT);
            break;
        case Goes::beside:
            EXPECT_EQ(Tree(docked)->GetBars(),
                      (std::vector<CRXKMDockingControlBar*>{docked, pane}));
            EXPECT_LE(OnScreen(docked).right, OnScreen(pane).left);
            break;
        case Goes::tab:
            EXPECT_NE(pane->GetParentTabbedBar(), nullptr);
            EXPECT_EQ(pane->GetParentTabbedBar(), docked->GetParentTabbedBar());
            break;
        }
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << int(goes);
        EXPECT_TRUE(Manager()->GetMiniFrames().empty()) << int(goes);

        // Each case in a frame of its own.
        m_frame->DestroyWindow();
        m_panes.clear();
        m_harness.Pump();
        m_frame = MakeDockingFrame();
    }
}

// Double-clicking a docked pane floats it; double-clicking its frame's caption puts it back in
// its node, on its side, after the pane that stood before it.
TEST_F(DockingPaneTest, ADoubleClickPutsAPaneBackInItsPlace) {
    for (int leaving = 0; leaving < 3; ++leaving) {
        CRXKMDockingControlBar* a = DockedPane(10, {300, 500}, CBRS_ALIGN_LEFT);
        CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 300}, CBRS_ALIGN_BOTTOM);
        CRXKMDockingControlBar* c = PaneBeside(b, 12, {300, 300}, CBRS_ALIGN_BOTTOM);
        CRXKMBarContainerManager* tree = Tree(a);
        const std::vector<CRXKMDockingControlBar*> order{a, b, c};
        ASSERT_EQ(tree->GetBars(), order);
        CRXKMDockingControlBar* pane = order[static_cast<size_t>(leaving)];
        const CRect docked = InFrame(pane);

        pane->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
        CRXKMMiniFrameWnd* mini = pane->GetParentMiniFrame();
        ASSERT_NE(mini, nullptr) << leaving;
        EXPECT_EQ(tree->GetBars().size(), 2U);

        mini->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 5));
        EXPECT_EQ(pane->GetParentMiniFrame(), nullptr) << leaving;
        EXPECT_EQ(tree->GetBars(), order) << leaving;
        // The shares are whole percents: the pane comes back within a few pixels.
        const CRect back = InFrame(pane);
        EXPECT_EQ(back.left, docked.left) << leaving;
        EXPECT_EQ(back.right, docked.right) << leaving;
        EXPECT_NEAR(back.top, docked.top, 3) << leaving;
        EXPECT_NEAR(back.bottom, docked.bottom, 3) << leaving;

        for (CRXKMDockingControlBar* p : order) {
            p->DestroyWindow();
        }
        m_panes.clear();
        m_harness.Pump();
        Manager()->AdjustDockingLayout();
    }
}

// The close button needs the close bit; the auto-hide button also needs the frame to let panes
// of that side hide. Shown buttons stand from the right, 2 px apart.
TEST_F(DockingPaneTest, CaptionButtonsByStyleMaskAndSide) {
    struct Case {
        DWORD style;
        DWORD mask;
        DWORD side;
        bool close;
        bool autoHide;
    };
    const DWORD both = kPaneStyle | RXKM_CBRS_AUTOHIDE;
    const DWORD noClose = RXKM_CBRS_FLOAT | RXKM_CBRS_RESIZE | RXKM_CBRS_AUTOHIDE;
    for (const Case& c : {Case{kPaneStyle, CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT, true, false},
                          Case{both, 0, CBRS_ALIGN_LEFT, true, false},
                          Case{both, CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT, true, true},
                          Case{both, CBRS_ALIGN_RIGHT, CBRS_ALIGN_LEFT, true, false},
                          Case{noClose, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_BOTTOM, false, true}}) {
        Manager()->EnableAutoHideBars(c.mask);
        CRXKMDockingControlBar* pane = MakePane(30, {200, 200}, c.style);
        ASSERT_TRUE(pane->DockToFrameEdge(c.side, nullptr, RXKM_DOCK_METHOD_RECT));
        const CRXKMCaptionButton& close = pane->GetCaptionButton(0);
        const CRXKMCaptionButton& autoHide = pane->GetCaptionButton(1);
        EXPECT_EQ(!close.m_bHidden, c.close) << c.style << " " << c.mask;
        EXPECT_EQ(!autoHide.m_bHidden, c.autoHide) << c.style << " " << c.mask;
        const int width = OnScreen(pane).Width();
        const int cx = CRXKMCaptionButton::GetSize().cx;
        const CRXKMCaptionButton& rightmost = c.close ? close : autoHide;
        if (c.close || c.autoHide) {
            EXPECT_EQ(rightmost.GetRect().right, width) << c.style << " " << c.mask;
        }
        if (c.close && c.autoHide) {
            EXPECT_EQ(autoHide.GetRect().left, width - 2 * cx - 2);
        }
        pane->DestroyWindow();
        m_panes.clear();
        Manager()->AdjustDockingLayout();
    }
}

// The close button hides the pane when released over it; released elsewhere it only repaints.
TEST_F(DockingPaneTest, ACloseReleasedOutsideItsButtonDoesNothing) {
    CRXKMDockingControlBar* pane = DockedPane(10, {200, 300}, CBRS_ALIGN_LEFT);
    m_harness.Pump();
    const CPoint button =
        OnScreen(pane).TopLeft() + pane->GetCaptionButton(0).GetRect().CenterPoint();
    EXPECT_EQ(pane->HitTest(button), CRXKMDockingControlBar::kHitClose);
    m_harness.MoveTo(button);
    m_harness.Press();
    m_harness.MoveTo(button + CSize(-60, 40));
    m_harness.Release();
    m_harness.Pump();
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);

    m_harness.Advance(1000);
    m_harness.Click(button);
    m_harness.Pump();
    EXPECT_FALSE(pane->IsWindowVisible());
    EXPECT_FALSE(pane->GetSlider()->IsWindowVisible()) << "the group has nothing to show";
}

// Over a pane: its caption means a tab, its border band a place beside it, its middle nothing.
TEST_F(DockingPaneTest, DockZonesOfAPane) {
    CRXKMDockingControlBar* pane = DockedPane(10, {300, 300}, CBRS_ALIGN_LEFT);
    const CRect window = OnScreen(pane);
    const int caption = pane->GetCaptionHeight();
    ASSERT_GT(caption, 0);
    EXPECT_EQ(pane->HitTestDockZone(window.TopLeft() + CSize(40, caption / 2), 15), 3);
    EXPECT_EQ(pane->HitTestDockZone(window.CenterPoint(), 15), 0);
    EXPECT_EQ(pane->HitTestDockZone(CPoint(window.left + 5, window.CenterPoint().y), 15), 2);
    EXPECT_EQ(pane->HitTestDockZone(CPoint(window.right - 5, window.CenterPoint().y), 15), 2);
    EXPECT_EQ(pane->HitTestDockZone(CPoint(window.CenterPoint().x, window.bottom - 5), 15), 2);
    EXPECT_EQ(pane->HitTestDockZone(CPoint(window.CenterPoint().x, window.top + caption + 5), 15),
              2);
}

// Docking by method: at a frame edge by the mouse, beside a pane by the mouse (the edge of the
// pane under the cursor) or by a rectangle; Ctrl never docks.
TEST_F(DockingPaneTest, DockByMethod) {
    CRXKMDockingControlBar* target = DockedPane(10, {300, 400}, CBRS_ALIGN_LEFT);
    const CRect t = OnScreen(target);

    CRXKMDockingControlBar* byRect = MakePane(11, {200, 200});
    const CRect below(t.left, t.bottom - 50, t.right, t.bottom + 100);
    ASSERT_TRUE(byRect->DockControlBar(target, &below, RXKM_DOCK_METHOD_RECT));
    EXPECT_EQ(byRect->GetSlider(), target->GetSlider());
    EXPECT_GT(OnScreen(byRect).top, OnScreen(target).bottom) << "below the target";
    EXPECT_FALSE(byRect->DockControlBar(target, nullptr, RXKM_DOCK_METHOD_RECT)) << "no rectangle";

    CRXKMDockingControlBar* byMouse = MakePane(12, {150, 150});
    const CRect upper = OnScreen(target);
    m_harness.MoveTo(CPoint(upper.right - 4, upper.CenterPoint().y));
    m_harness.Pump();
    ASSERT_TRUE(byMouse->DockControlBar(target, nullptr, RXKM_DOCK_METHOD_OUTLINE));
    EXPECT_EQ(OnScreen(byMouse).left, OnScreen(target).right + 4) << "right of the target";

    CRXKMDockingControlBar* atEdge = MakePane(13, {150, 150});
    CRect client;
    m_frame->GetClientRect(client);
    m_frame->ClientToScreen(client);
    m_harness.MoveTo(CPoint(client.right - 5, client.CenterPoint().y));
    m_harness.Pump();
    ASSERT_TRUE(atEdge->DockControlBar(nullptr, nullptr, RXKM_DOCK_METHOD_MOUSE));
    EXPECT_EQ(atEdge->GetSlider()->GetCurrentAlignment() & CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT);

    CRXKMDockingControlBar* held = MakePane(14, {150, 150});
    ASSERT_TRUE(held->FloatControlBar(CRect(300, 300, 450, 450), RXKM_DOCK_METHOD_RECENT));
    m_harness.MoveTo(CPoint(client.right - 5, client.CenterPoint().y));
    m_harness.HoldModifiers(platform::testing::kCtrl);
    m_harness.Pump();
    BOOL docked = TRUE;
    EXPECT_EQ(held->DockWhileDragging(docked), nullptr);
    EXPECT_FALSE(docked);
    m_harness.ReleaseModifiers(platform::testing::kCtrl);
    EXPECT_NE(held->GetParentMiniFrame(), nullptr);
}

// A group docked at the outer edge enters the frame's bar list before the first floatable bar,
// pane first; any other goes to the end, pane then slider.
TEST_F(DockingPaneTest, TheBarListOrderFollowsTheOuterFlag) {
    CRXKMDockingControlBar* inner = DockedPane(10, {200, 200}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* outer = MakePane(11, {200, 200});
    ASSERT_TRUE(outer->DockToFrameEdgeEx(CBRS_ALIGN_LEFT, nullptr, RXKM_DOCK_METHOD_MOUSE, TRUE));
    const std::vector<CRXKMBaseControlBar*>& bars = Manager()->GetControlBars();
    const auto at = [&](const CRXKMBaseControlBar* bar) {
        return std::find(bars.begin(), bars.end(), bar) - bars.begin();
    };
    EXPECT_EQ(at(inner->GetSlider()), at(inner) + 1);
    EXPECT_EQ(at(outer->GetSlider()), at(outer) + 1);
    EXPECT_LT(at(outer->GetSlider()), at(inner)) << "the outer group comes first";
    EXPECT_EQ(InFrame(outer).left, 0);
    EXPECT_EQ(InFrame(inner).left, InFrame(outer->GetSlider()).right);
}

} // namespace
