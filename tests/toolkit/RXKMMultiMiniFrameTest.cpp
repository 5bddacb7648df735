// Floating pane groups: panes that may join floating groups float in a frame holding a tree of
// panes; the group docks whole beside a pane, at a frame side or as tabs, merges into another
// group, goes back docked on a caption double-click, hides with its last visible pane and shows
// its single visible pane's title.

#include "PaneFixture.h"

#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMMultiMiniFrameWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A pane whose floating frame moves with the mouse and docks once it rests.
class ImmediatePane : public CRXKMDockingControlBar {
public:
    ImmediatePane() { m_dragMode = 1; }
};

class MultiMiniFrameTest : public PaneFixture {
protected:
    CRXKMDockingControlBar* GroupPane(UINT id, CSize size, bool immediate = false) {
        if (immediate) {
            m_panes.push_back(std::make_unique<ImmediatePane>());
        } else {
            m_panes.push_back(std::make_unique<CRXKMDockingControlBar>());
        }
        CRXKMDockingControlBar* pane = m_panes.back().get();
        CString title;
        title.Format(L"Pane %u", id);
        EXPECT_TRUE(pane->Create(title, m_frame, CRect(CPoint(0, 0), size), TRUE, id,
                                 WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI, 0,
                                 kPaneStyle));
        pane->EnableDocking(CBRS_ALIGN_ANY);
        return pane;
    }
    // The cursor, as the next message reports it.
    void CursorAt(CPoint screen) {
        m_harness.MoveTo(screen);
        m_harness.Pump();
    }
    // Just inside the given edge of the window.
    static CPoint InsideEdge(const CWnd* wnd, DWORD alignment) {
        const CRect rect = OnScreen(wnd);
        const CPoint centre = rect.CenterPoint();
        switch (alignment) {
        case CBRS_ALIGN_TOP:
            return {centre.x, rect.top + 5};
        case CBRS_ALIGN_BOTTOM:
            return {centre.x, rect.bottom - 5};
        case CBRS_ALIGN_LEFT:
            return {rect.left + 5, centre.y};
        default:
            return {rect.right - 5, centre.y};
        }
    }
    // A floating group of three panes stacked top to bottom: a, b, c.
    CRXKMMultiMiniFrameWnd* FloatingGroup(UINT firstId, CPoint at, bool immediate = false) {
        CRXKMDockingControlBar* a = GroupPane(firstId, {200, 120}, immediate);
        EXPECT_TRUE(a->FloatControlBar(CRect(at, CSize(220, 400)), RXKM_DOCK_METHOD_RECENT));
        auto* group = dynamic_cast<CRXKMMultiMiniFrameWnd*>(a->GetParentMiniFrame());
        EXPECT_NE(group, nullptr);
        m_harness.Pump();
        CRXKMDockingControlBar* above = a;
        for (UINT id = firstId + 1; id < firstId + 3; ++id) {
            CRXKMDockingControlBar* pane = GroupPane(id, {200, 120}, immediate);
            CursorAt(InsideEdge(above, CBRS_ALIGN_BOTTOM));
            EXPECT_EQ(group->DockBarAtCursor(pane), 0) << id;
            above = pane;
        }
        return group;
    }
    static std::vector<CRXKMDockingControlBar*> Panes(CRXKMMultiMiniFrameWnd* group) {
        return group->GetContainerManager().GetBars();
    }
};

TEST_F(MultiMiniFrameTest, PanesBuildAFloatingGroupAndTheCaptionFollowsTheVisiblePanes) {
    CRXKMMultiMiniFrameWnd* group = FloatingGroup(20, {300, 100});
    const std::vector<CRXKMDockingControlBar*> panes = Panes(group);
    ASSERT_EQ(panes.size(), 3U);
    EXPECT_LT(OnScreen(panes[0]).bottom, OnScreen(panes[1]).top);
    EXPECT_LT(OnScreen(panes[1]).bottom, OnScreen(panes[2]).top);
    // A second pane given as a first one is refused: panes join through docking.
    CRXKMDockingControlBar* stray = GroupPane(29, {100, 100});
    group->AddControlBar(stray);
    EXPECT_EQ(group->GetControlBarCount(), 3);
    EXPECT_EQ(stray->GetParentMiniFrame(), nullptr);

    // Several visible: an empty frame caption and a caption on every pane.
    EXPECT_EQ(group->GetCaptionText(), CString());
    for (CRXKMDockingControlBar* pane : panes) {
        EXPECT_GT(pane->GetCaptionHeight(), 0);
    }
    panes[1]->ShowControlBar(FALSE, FALSE, FALSE);
    panes[2]->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(group->GetCaptionText(), CString(L"Pane 20"));
    EXPECT_EQ(panes[0]->GetCaptionHeight(), 0) << "the frame's caption shows its title";
    EXPECT_TRUE(group->IsWindowVisible());
    // The last visible pane hidden hides the frame; any pane shown shows it again.
    panes[0]->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(group->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(group->GetSafeHwnd()));
    panes[2]->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(group->IsWindowVisible());
    EXPECT_EQ(group->GetCaptionText(), CString(L"Pane 22"));
}

// Kind 1 docks the group whole beside a docked pane (keeping its order) or at a frame side in a
// new group; kind 2 makes every pane a tab of the target. Either way the frame is gone.
TEST_F(MultiMiniFrameTest, AGroupDocksWholeBesideAPaneAtASideOrAsTabs) {
    enum Where { kBeside, kSide, kTabs };
    for (Where where : {kBeside, kSide, kTabs}) {
        CRXKMDockingControlBar* target = DockedPane(10, {250, 500}, CBRS_ALIGN_LEFT);
        Manager()->AdjustDockingLayout();
        CRXKMMultiMiniFrameWnd* group = FloatingGroup(20, {400, 80});
        const std::vector<CRXKMDockingControlBar*> panes = Panes(group);
        const HWND frame = group->GetSafeHwnd();
        int result = 1;
        if (where == kBeside) {
            CursorAt(InsideEdge(target, CBRS_ALIGN_RIGHT));
            result = group->DockFrame(1, target, 5);
        } else if (where == kSide) {
            CRect client;
            m_frame->GetClientRect(client);
            m_frame->ClientToScreen(client);
            CursorAt({client.right - 5, client.CenterPoint().y});
            result = group->DockFrame(1, nullptr, 5);
        } else {
            result = group->DockFrame(2, target, 5);
        }
        if (where != kTabs) {
            EXPECT_EQ(result, 0) << where;
        }
        EXPECT_FALSE(::IsWindow(frame)) << where;
        for (CRXKMDockingControlBar* pane : panes) {
            EXPECT_EQ(pane->GetParentMiniFrame(), nullptr) << where;
            EXPECT_TRUE(where == kTabs || pane->IsWindowVisible()) << where;
        }
        if (where == kTabs) {
            CRXKMBaseTabbedBar* tabbed = target->GetParentTabbedBar();
            ASSERT_NE(tabbed, nullptr);
            EXPECT_EQ(tabbed->GetTabsNum(), 4);
            for (CRXKMDockingControlBar* pane : panes) {
                EXPECT_EQ(pane->GetParentTabbedBar(), tabbed);
            }
        } else {
            CRXKMSlider* slider = panes[0]->GetSlider();
            ASSERT_NE(slider, nullptr) << where;
            for (CRXKMDockingControlBar* pane : panes) {
                EXPECT_EQ(pane->GetSlider(), slider) << where;
                EXPECT_TRUE(pane->IsDocked()) << where;
            }
            EXPECT_EQ(slider->GetCurrentAlignment() & CBRS_ALIGN_ANY,
                      where == kBeside ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT);
            const std::vector<CRXKMDockingControlBar*>& bars =
                slider->GetContainerManager()->GetBars();
            std::vector<CRXKMDockingControlBar*> expected = panes;
            if (where == kBeside) {
                expected.insert(expected.begin(), target);
                EXPECT_LE(OnScreen(target).right, OnScreen(panes[0]).left);
            }
            EXPECT_EQ(bars, expected) << where;
            // The tree kept its shape: still stacked top to bottom.
            EXPECT_LT(OnScreen(panes[0]).bottom, OnScreen(panes[1]).top) << where;
            EXPECT_LT(OnScreen(panes[1]).bottom, OnScreen(panes[2]).top) << where;
            for (CRXKMDockingControlBar* pane : panes) {
                const auto& list = Manager()->GetControlBars();
                EXPECT_NE(std::find(list.begin(), list.end(), pane), list.end()) << where;
            }
        }
        for (CRXKMDockingControlBar* pane : panes) {
            pane->DestroyWindow();
        }
        target->DestroyWindow();
        m_panes.clear();
        m_harness.Pump();
    }
}

// A group dragged by its caption and dropped near a frame side docks there whole.
TEST_F(MultiMiniFrameTest, AGroupDroppedAtAFrameSideDocksWhole) {
    CRXKMMultiMiniFrameWnd* group = FloatingGroup(20, {300, 100});
    const std::vector<CRXKMDockingControlBar*> panes = Panes(group);
    const HWND frame = group->GetSafeHwnd();
    CRect caption;
    group->GetCaptionRect(caption);
    const CPoint grip =
        OnScreen(group).TopLeft() + CSize(caption.left + 10, caption.CenterPoint().y);
    CRect client;
    m_frame->GetClientRect(client);
    m_frame->ClientToScreen(client);
    m_harness.Drag(grip, CPoint(client.right - 5, client.CenterPoint().y), 6);
    m_harness.Pump();
    EXPECT_FALSE(::IsWindow(frame));
    ASSERT_NE(panes[0]->GetSlider(), nullptr);
    for (CRXKMDockingControlBar* pane : panes) {
        EXPECT_EQ(pane->GetSlider(), panes[0]->GetSlider());
    }
    EXPECT_EQ(panes[0]->GetSlider()->GetCurrentAlignment() & CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT);
}

// A double-click on the caption docks all three panes at their recent places, and the empty
// frame is destroyed before the message returns.
TEST_F(MultiMiniFrameTest, ADoubleClickDocksEveryPaneAndTheFrameGoesAtOnce) {
    CRXKMMultiMiniFrameWnd* group = FloatingGroup(20, {300, 100});
    const std::vector<CRXKMDockingControlBar*> panes = Panes(group);
    const DWORD sides[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
    for (size_t i = 0; i < panes.size(); ++i) {
        panes[i]->GetRecentDockInfo().m_dwRecentAlignmentToFrame = sides[i];
    }
    const HWND frame = group->GetSafeHwnd();
    group->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 5));
    EXPECT_FALSE(::IsWindow(frame));
    for (size_t i = 0; i < panes.size(); ++i) {
        EXPECT_EQ(panes[i]->GetParentMiniFrame(), nullptr) << i;
        ASSERT_NE(panes[i]->GetSlider(), nullptr) << i;
        EXPECT_EQ(panes[i]->GetSlider()->GetCurrentAlignment() & CBRS_ALIGN_ANY, sides[i]) << i;
    }
}

// A group dropped onto a pane of another group hands over every pane; the emptied frame goes.
// Over a pane's caption the panes come as tabs.
TEST_F(MultiMiniFrameTest, ADropOnAnotherGroupMovesEveryPane) {
    for (BOOL asTabs : {FALSE, TRUE}) {
        CRXKMMultiMiniFrameWnd* moving = FloatingGroup(20, {100, 100});
        CRXKMDockingControlBar* target = GroupPane(30, {200, 300});
        ASSERT_TRUE(target->FloatControlBar(CRect(450, 100, 670, 450), RXKM_DOCK_METHOD_RECENT));
        auto* receiving = dynamic_cast<CRXKMMultiMiniFrameWnd*>(target->GetParentMiniFrame());
        ASSERT_NE(receiving, nullptr);
        // With two panes the target shows its own caption: a tab drop can aim at it.
        CRXKMDockingControlBar* second = GroupPane(31, {200, 150});
        CursorAt(InsideEdge(target, CBRS_ALIGN_BOTTOM));
        ASSERT_EQ(receiving->DockBarAtCursor(second), 0);
        const std::vector<CRXKMDockingControlBar*> moved = Panes(moving);
        const HWND frame = moving->GetSafeHwnd();

        CRect window = OnScreen(target);
        CursorAt(asTabs ? CPoint(window.left + 30, window.top + 5)
                        : InsideEdge(target, CBRS_ALIGN_LEFT));
        EXPECT_EQ(receiving->AddMiniFrameContents(moving, 5), 0) << asTabs;
        EXPECT_FALSE(::IsWindow(frame)) << asTabs;
        for (CRXKMDockingControlBar* pane : moved) {
            EXPECT_EQ(pane->GetParentMiniFrame(), receiving) << asTabs;
            EXPECT_EQ(pane->GetParentTabbedBar() != nullptr, asTabs != FALSE) << asTabs;
        }
        EXPECT_EQ(receiving->GetControlBarCount(), asTabs ? 2 : 5) << asTabs;
        if (!asTabs) {
            EXPECT_LE(OnScreen(moved[0]).right, OnScreen(target).left);
        }
        receiving->DestroyWindow();
        m_panes.clear();
        m_harness.Pump();
    }
}

// One pane dragged out of a group by its own caption floats alone where it was dropped; the
// group keeps the others.
TEST_F(MultiMiniFrameTest, APaneDraggedOutByItsCaptionFloatsAlone) {
    CRXKMMultiMiniFrameWnd* group = FloatingGroup(20, {100, 100});
    const std::vector<CRXKMDockingControlBar*> panes = Panes(group);
    CRXKMDockingControlBar* middle = panes[1];
    ASSERT_GT(middle->GetCaptionHeight(), 0);
    const CRect before = OnScreen(middle);
    const CPoint grip(before.left + 30, before.top + middle->GetCaptionHeight() / 2 + 1);
    const CPoint drop(520, 250);
    m_harness.Drag(grip, drop, 6);
    m_harness.Pump();

    ASSERT_TRUE(::IsWindow(group->GetSafeHwnd()));
    EXPECT_EQ(Panes(group), (std::vector<CRXKMDockingControlBar*>{panes[0], panes[2]}));
    CRXKMMiniFrameWnd* alone = middle->GetParentMiniFrame();
    ASSERT_NE(alone, nullptr);
    EXPECT_NE(alone, group);
    EXPECT_EQ(alone->GetControlBarCount(), 1);
    EXPECT_TRUE(alone->IsWindowVisible());
    EXPECT_TRUE(middle->IsWindowVisible());
    const CRect after = OnScreen(alone);
    EXPECT_TRUE(after.PtInRect(drop)) << after.left << "," << after.top;
    // The group's remaining panes share its client again.
    EXPECT_LT(OnScreen(panes[0]).bottom, OnScreen(panes[2]).top);
}

// Over another floating group the drag outline shows where the drop would put the dragged
// window: the target pane's half at the side near the cursor, or the whole pane (as a tab) over
// its caption. Its own group, and a window that may not join groups, show no docking outline.
TEST_F(MultiMiniFrameTest, TheOutlineOverAGroupShowsWhereTheDropGoes) {
    CRXKMMultiMiniFrameWnd* moving = FloatingGroup(20, {100, 100});
    CRXKMDockingControlBar* target = GroupPane(30, {200, 300});
    ASSERT_TRUE(target->FloatControlBar(CRect(450, 100, 670, 450), RXKM_DOCK_METHOD_RECENT));
    auto* receiving = dynamic_cast<CRXKMMultiMiniFrameWnd*>(target->GetParentMiniFrame());
    ASSERT_NE(receiving, nullptr);
    CRXKMDockingControlBar* second = GroupPane(31, {200, 150});
    CursorAt(InsideEdge(target, CBRS_ALIGN_BOTTOM));
    ASSERT_EQ(receiving->DockBarAtCursor(second), 0);
    const CRect window = OnScreen(target);

    struct Case {
        const char* name;
        CPoint point;
        CRect outline;
        BOOL tab;
    };
    const Case cases[] = {
        {"left edge", InsideEdge(target, CBRS_ALIGN_LEFT),
         CRect(window.left, window.top, window.left + window.Width() / 2, window.bottom), FALSE},
        {"right edge", InsideEdge(target, CBRS_ALIGN_RIGHT),
         CRect(window.right - window.Width() / 2, window.top, window.right, window.bottom), FALSE},
        {"caption", CPoint(window.left + 30, window.top + 5), window, TRUE},
        {"middle of the pane", window.CenterPoint(), CRect(), FALSE},
    };
    for (const Case& c : cases) {
        for (CWnd* dragged : {static_cast<CWnd*>(moving), static_cast<CWnd*>(Panes(moving)[1])}) {
            CRXKMBaseControlBar* found = nullptr;
            BOOL tab = FALSE;
            const CRect outline = Manager()->CalcDockOutlineRect(dragged, c.point, found, &tab);
            EXPECT_EQ(outline, c.outline) << c.name;
            EXPECT_EQ(found, c.outline.IsRectEmpty() ? nullptr : target) << c.name;
            EXPECT_EQ(tab, c.tab) << c.name;
        }
    }

    // A pane of the receiving group over its own group, and a pane that may not join groups.
    CRXKMBaseControlBar* found = nullptr;
    EXPECT_TRUE(Manager()
                    ->CalcDockOutlineRect(second, InsideEdge(target, CBRS_ALIGN_LEFT), found)
                    .IsRectEmpty());
    EXPECT_EQ(found, nullptr);
    CRXKMDockingControlBar* single = MakePane(40, {150, 150});
    ASSERT_TRUE(single->FloatControlBar(CRect(120, 460, 300, 600), RXKM_DOCK_METHOD_RECENT));
    ASSERT_NE(single->GetParentMiniFrame(), nullptr);
    EXPECT_TRUE(Manager()
                    ->CalcDockOutlineRect(single->GetParentMiniFrame(),
                                          InsideEdge(target, CBRS_ALIGN_LEFT), found)
                    .IsRectEmpty());
    EXPECT_EQ(found, nullptr);
}

// In immediate mode a group that rests on another group of the frame for more than the pane
// delay is taken by it, without another move; moving off the other group on the way ends the
// count, and the next visit starts it afresh.
TEST_F(MultiMiniFrameTest, AGroupRestingOnAnotherGroupJoinsIt) {
    CRXKMMultiMiniFrameWnd* moving = FloatingGroup(20, {100, 100}, true);
    CRXKMDockingControlBar* target = GroupPane(30, {200, 300}, true);
    ASSERT_TRUE(target->FloatControlBar(CRect(450, 100, 670, 450), RXKM_DOCK_METHOD_RECENT));
    auto* receiving = dynamic_cast<CRXKMMultiMiniFrameWnd*>(target->GetParentMiniFrame());
    ASSERT_NE(receiving, nullptr);
    m_harness.Pump();
    const std::vector<CRXKMDockingControlBar*> moved = Panes(moving);
    const HWND frame = moving->GetSafeHwnd();

    CRect caption;
    moving->GetCaptionRect(caption);
    const CPoint grip =
        OnScreen(moving).TopLeft() + CSize(caption.left + 10, caption.CenterPoint().y);
    const CPoint over = InsideEdge(target, CBRS_ALIGN_LEFT);
    m_harness.MoveTo(grip);
    m_harness.Press();
    m_harness.MoveTo(grip + CSize(5, 5));
    m_harness.MoveTo(over);
    m_harness.Pump();
    ASSERT_TRUE(moving->IsMoving());
    m_harness.Advance(150);
    m_harness.MoveTo(over - CSize(120, 0));
    m_harness.MoveTo(over);
    m_harness.Pump();
    m_harness.Advance(150);
    EXPECT_TRUE(::IsWindow(frame)) << "the count started again on the second visit";
    EXPECT_EQ(Panes(receiving).size(), 1U);
    m_harness.Advance(100);
    EXPECT_FALSE(::IsWindow(frame));
    for (CRXKMDockingControlBar* pane : moved) {
        EXPECT_EQ(pane->GetParentMiniFrame(), receiving);
    }
    EXPECT_EQ(Panes(receiving).size(), 4U);
    EXPECT_LE(OnScreen(moved[0]).right, OnScreen(target).left) << "beside the target, at its left";
    m_harness.Release();
    m_harness.Pump();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(Manager()->GetMiniFrames(), std::vector<CRXKMMiniFrameWnd*>{receiving});
}

} // namespace
