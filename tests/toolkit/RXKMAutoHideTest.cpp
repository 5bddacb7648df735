// Auto-hide: strips in their auto-hide dock bar (start offsets, groups), resting on a button,
// the slide on the virtual clock and the rule that sends a pane back, tab groups as grouped
// strips, and the saved record of an auto-hidden pane.

#include "PaneFixture.h"
#include "RegistryFixture.h"

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/base/Registry.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMAutoHideBarSaveInfo.h"
#include "toolkit/docking/RXKMAutoHideButton.h"
#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"

#include <string>
#include <vector>

namespace {

CRect OnScreenRect(const CWnd* wnd) {
    CRect rect;
    wnd->GetWindowRect(rect);
    return rect;
}

// A strip of a given length, as its button would make it.
class FixedStrip : public CRXKMAutoHideToolBar {
public:
    explicit FixedStrip(int length) : m_length(length) {}
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override {
        const CSize size = bHorz ? CSize(m_length, 20) : CSize(20, m_length);
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return size;
    }

private:
    int m_length;
};

class AutoHideTest : public PaneFixture {
protected:
    static constexpr DWORD kHideStyle = kPaneStyle | RXKM_CBRS_AUTOHIDE;

    void SetUp() override {
        PaneFixture::SetUp();
        ASSERT_TRUE(Manager()->EnableAutoHideBars(CBRS_ALIGN_ANY));
    }
    CRXKMDockingControlBar* HidingPane(UINT id, CSize size, DWORD alignment) {
        CRXKMDockingControlBar* pane = MakePane(id, size, kHideStyle);
        EXPECT_TRUE(pane->DockToFrameEdge(alignment, nullptr, RXKM_DOCK_METHOD_RECT));
        return pane;
    }
    CRXKMAutoHideDockBar* AutoHideDockBar(DWORD alignment) {
        return Manager()->FindAutoHideDockBar(alignment);
    }
    FixedStrip* DockStrip(DWORD alignment, int length, BOOL first = TRUE, BOOL last = TRUE) {
        auto* strip = new FixedStrip(length);
        EXPECT_TRUE(strip->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(), m_frame, 1, 0));
        strip->EnableDocking(CBRS_ALIGN_ANY);
        strip->SetFirstInGroup(first);
        strip->SetLastInGroup(last);
        EXPECT_TRUE(
            strip->DockControlBar(AutoHideDockBar(alignment), nullptr, RXKM_DOCK_METHOD_RECT));
        return strip;
    }
    // The strip's start along its dock bar, from the dock bar's start.
    static int Along(const CWnd* strip) {
        const CRect rect = InDockBar(strip);
        return static_cast<const CRXKMControlBar*>(strip)->IsHorizontal() ? rect.left : rect.top;
    }
    CRect ButtonOnScreen(CRXKMDockingControlBar* pane) {
        CRect button = pane->GetAutoHideButton()->GetRect();
        pane->GetAutoHideStrip()->ClientToScreen(button);
        return button;
    }
    // Advances the clock in timer periods until the pane stops sliding; answers the steps.
    int RunSlide(CRXKMDockingControlBar* pane) {
        int steps = 0;
        while (pane->IsSliding() && steps < 100) {
            m_harness.Advance(10);
            ++steps;
        }
        return steps;
    }
    CPoint Away() { return OnScreen(m_frame).CenterPoint(); }
};

// The first strip makes a row 2 px thicker than itself; the strips lie against the frame's
// outer edge, so on the right and at the bottom they sit 2 px into the row.
TEST_F(AutoHideTest, TheFirstStripMakesARowAgainstTheOuterEdge) {
    for (const DWORD side :
         {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM}) {
        FixedStrip* strip = DockStrip(side, 60);
        CRXKMAutoHideDockBar* dockBar = AutoHideDockBar(side);
        ASSERT_EQ(dockBar->GetRows().size(), 1u);
        EXPECT_EQ(dockBar->GetRows().front()->GetRowHeight(), 22) << side;
        const CRect rect = InDockBar(strip);
        const int across = (side & CBRS_ORIENT_HORZ) ? rect.top : rect.left;
        const bool far = side == CBRS_ALIGN_RIGHT || side == CBRS_ALIGN_BOTTOM;
        EXPECT_EQ(across, far ? 2 : 0) << side;
        EXPECT_FALSE(dockBar->CanAcceptBar(MakePane(40, {100, 100})));
    }
}

// Strips start 4 px after the row's start plus the start offset; strips of a group overlap by
// one pixel, groups lie 14 px apart.
TEST_F(AutoHideTest, StripsLieInGroupsFromTheStartOffset) {
    struct Case {
        int offset;
        bool grouped;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{0, false, {4, 78, 116, 154}}, Case{22, false, {26, 100, 138, 176}},
                          Case{0, true, {4, 63, 86, 124}}}) {
        std::vector<FixedStrip*> strips;
        const int lengths[] = {60, 24, 24, 30};
        for (int i = 0; i < 4; ++i) {
            const BOOL first = !c.grouped || i == 0 || i == 3;
            const BOOL last = !c.grouped || i >= 2;
            strips.push_back(DockStrip(CBRS_ALIGN_TOP, lengths[i], first, last));
        }
        CRXKMAutoHideDockBar* dockBar = AutoHideDockBar(CBRS_ALIGN_TOP);
        dockBar->SetOffsetLeft(c.offset);
        CRect client;
        dockBar->GetClientRect(client);
        dockBar->OnResize(client);
        for (size_t i = 0; i < strips.size(); ++i) {
            EXPECT_EQ(Along(strips[i]), c.expected[i]) << c.offset << " " << c.grouped << " " << i;
        }
        std::vector<CRXKMControlBar*> group;
        EXPECT_EQ(dockBar->GetRows().front()->CollectBarGroup(strips[1], group), TRUE);
        EXPECT_EQ(group.size(), c.grouped ? 3u : 1u);
        for (FixedStrip* strip : strips) {
            strip->DestroyWindow();
        }
    }
}

// A strip whose neighbour auto-hide dock bar meets it at the corner starts clear of it.
TEST_F(AutoHideTest, TheCornerOffsetsFollowTheNeighbouringSide) {
    DockStrip(CBRS_ALIGN_TOP, 60);
    DockStrip(CBRS_ALIGN_LEFT, 60);
    m_frame->RecalcLayout();
    const int left = OnScreen(AutoHideDockBar(CBRS_ALIGN_LEFT)).Width();
    EXPECT_EQ(left, 22);
    // Left below top: the top's strips start behind the left's width... only when they meet.
    const CRect top = OnScreen(AutoHideDockBar(CBRS_ALIGN_TOP));
    const CRect side = OnScreen(AutoHideDockBar(CBRS_ALIGN_LEFT));
    if (side.top == top.bottom) {
        EXPECT_EQ(AutoHideDockBar(CBRS_ALIGN_TOP)->GetOffsetLeft(), left);
    }
    if (side.right == top.left) {
        EXPECT_EQ(AutoHideDockBar(CBRS_ALIGN_LEFT)->GetOffsetLeft(), top.Height());
    }
}

// A pane made auto-hidden without the timer hides at once behind its strip; resting on the
// button for 400 ms brings it out, and it stands against the auto-hide dock bar.
TEST_F(AutoHideTest, RestingOnTheButtonSlidesThePaneOut) {
    CRXKMDockingControlBar* pane = HidingPane(10, {240, 300}, CBRS_ALIGN_LEFT);
    CRXKMAutoHideToolBar* strip = pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(strip, nullptr);
    m_harness.Pump();
    EXPECT_TRUE(pane->IsAutoHideMode());
    EXPECT_FALSE(pane->IsWindowVisible());
    EXPECT_FALSE(pane->IsBarVisible());
    EXPECT_EQ(Manager()->FindBarById(10), pane);
    const CRect dockBar = OnScreen(AutoHideDockBar(CBRS_ALIGN_LEFT));
    EXPECT_GT(dockBar.Width(), 0);

    m_harness.MoveTo(ButtonOnScreen(pane).CenterPoint());
    m_harness.Advance(390);
    EXPECT_FALSE(pane->IsWindowVisible());
    m_harness.Advance(10);
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_EQ(RunSlide(pane), 12);
    EXPECT_EQ(OnScreen(pane).left, dockBar.right);
    EXPECT_EQ(OnScreen(pane->GetSlider()).left, OnScreen(pane).right);
}

// Coming back to the button while its hover is pending restarts nothing; a timer that fires
// over no button brings nothing out.
TEST_F(AutoHideTest, TheHoverIsNotRestartedAndFiresOnlyOverAButton) {
    CRXKMDockingControlBar* pane = HidingPane(10, {240, 300}, CBRS_ALIGN_LEFT);
    ASSERT_NE(pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    m_harness.Pump();
    const CPoint button = ButtonOnScreen(pane).CenterPoint();
    m_harness.MoveTo(button);
    m_harness.Advance(200);
    m_harness.MoveTo(Away());
    m_harness.MoveTo(button);
    m_harness.Advance(200);
    EXPECT_TRUE(pane->IsWindowVisible()) << "400 ms after the first rest";
    RunSlide(pane);

    CRXKMDockingControlBar* other = HidingPane(11, {200, 200}, CBRS_ALIGN_RIGHT);
    ASSERT_NE(other->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE), nullptr);
    m_harness.Pump();
    m_harness.MoveTo(ButtonOnScreen(other).CenterPoint());
    m_harness.Advance(100);
    m_harness.MoveTo(Away());
    m_harness.Advance(400);
    EXPECT_FALSE(other->IsWindowVisible());
}

// Out of its edge, a pane slides back in 12 steps once the mouse has left it, its slider and
// its button, unless it has the focus or a slider of its tree is dragged.
TEST_F(AutoHideTest, AShownPaneStaysOutWhileItIsInUse) {
    CRXKMDockingControlBar* pane = HidingPane(10, {240, 300}, CBRS_ALIGN_LEFT);
    ASSERT_NE(pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    m_harness.Pump();
    enum Hold { OverPane, OverSlider, OverButton, Focus, SliderLock };
    for (const Hold hold : {OverPane, OverSlider, OverButton, Focus, SliderLock}) {
        m_harness.MoveTo(Away());
        pane->Slide(TRUE, TRUE);
        RunSlide(pane);
        ASSERT_TRUE(pane->IsWindowVisible());
        switch (hold) {
        case OverPane:
            m_harness.MoveTo(OnScreen(pane).CenterPoint());
            break;
        case OverSlider:
            m_harness.MoveTo(OnScreen(pane->GetSlider()).CenterPoint());
            break;
        case OverButton:
            m_harness.MoveTo(ButtonOnScreen(pane).CenterPoint());
            break;
        case Focus:
            pane->SetFocus();
            break;
        case SliderLock:
            pane->SetSliderDragLock(TRUE);
            break;
        }
        m_harness.Advance(2000);
        EXPECT_TRUE(pane->IsWindowVisible()) << hold;
        m_frame->SetFocus();
        pane->SetSliderDragLock(FALSE);
        m_harness.MoveTo(Away());
        int waited = 0;
        while (!pane->IsSliding() && waited < 800) {
            m_harness.Advance(10);
            waited += 10;
        }
        EXPECT_LE(waited, 700) << hold;
        const int steps = RunSlide(pane);
        EXPECT_EQ(steps, 12) << hold;
        EXPECT_FALSE(pane->IsWindowVisible()) << hold;
    }
}

// A step that would carry the pane past the auto-hide dock bar's inner edge stops at it.
TEST_F(AutoHideTest, AnOvershootingStepStopsAtTheEdge) {
    CRXKMDockingControlBar* pane = HidingPane(10, {250, 300}, CBRS_ALIGN_LEFT);
    ASSERT_NE(pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    m_harness.Pump();
    m_harness.MoveTo(Away());
    pane->Slide(TRUE, TRUE);
    EXPECT_EQ(RunSlide(pane), 13);
    EXPECT_EQ(OnScreen(pane).left, OnScreen(AutoHideDockBar(CBRS_ALIGN_LEFT)).right);
}

// Showing one auto-hidden pane sends every other one that is out back to its edge.
TEST_F(AutoHideTest, ShowingOnePaneSlidesTheOthersBack) {
    CRXKMDockingControlBar* left = HidingPane(10, {240, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* right = HidingPane(11, {240, 300}, CBRS_ALIGN_RIGHT);
    ASSERT_NE(left->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    ASSERT_NE(right->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE), nullptr);
    m_harness.Pump();
    left->Slide(TRUE, TRUE);
    RunSlide(left);
    right->Slide(TRUE, TRUE);
    EXPECT_TRUE(left->IsSliding());
    for (int i = 0; i < 30; ++i) {
        m_harness.Advance(10);
    }
    EXPECT_FALSE(left->IsWindowVisible());
    EXPECT_TRUE(right->IsWindowVisible());
    EXPECT_EQ(OnScreen(right).right, OnScreen(AutoHideDockBar(CBRS_ALIGN_RIGHT)).left);
}

// Leaving auto-hide puts the pane back in its group; the strip, the auto-hide slider and the
// button go. A pane that left auto-hide, or whose slider is gone, takes no slide step.
TEST_F(AutoHideTest, LeavingAutoHideReturnsThePaneToItsGroup) {
    CRXKMDockingControlBar* top = HidingPane(10, {240, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* pane = PaneBeside(top, 11, {240, 200}, CBRS_ALIGN_BOTTOM);
    const CRect before = InFrame(pane);
    CRXKMSlider* group = top->GetSlider();
    ASSERT_NE(pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    const HWND strip = pane->GetAutoHideStrip()->GetSafeHwnd();
    const HWND slider = pane->GetSlider()->GetSafeHwnd();
    EXPECT_EQ(Manager()->GetAutoHideBars().size(), 1u);
    EXPECT_EQ(pane->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT), nullptr);
    m_harness.Pump();
    EXPECT_FALSE(pane->IsAutoHideMode());
    EXPECT_FALSE(::IsWindow(strip));
    EXPECT_FALSE(::IsWindow(slider));
    EXPECT_TRUE(Manager()->GetAutoHideBars().empty());
    EXPECT_EQ(pane->GetSlider(), group);
    EXPECT_EQ(InFrame(pane).left, before.left);
    EXPECT_EQ(InFrame(pane).bottom, before.bottom);
    EXPECT_GE(InFrame(pane).top, InFrame(top).bottom) << "below its neighbour again";

    const CRect rect = OnScreen(pane);
    pane->SlideStep(TRUE);
    EXPECT_EQ(OnScreen(pane), rect) << "not auto-hidden";
    ASSERT_NE(pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    pane->GetSlider()->DestroyWindow();
    const CRect hidden = OnScreen(pane);
    pane->SlideStep(TRUE);
    EXPECT_EQ(OnScreen(pane), hidden) << "slider gone";
}

// A tabbed bar hides as a group of strips, flagged first, last and active for the active tab,
// and the group comes back as tabs of one bar in their order.
TEST_F(AutoHideTest, ATabGroupHidesAsGroupedStripsAndReturnsAsTabs) {
    CRXKMDockingControlBar* a = HidingPane(10, {240, 300}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = MakePane(11, {240, 300}, kHideStyle);
    CRXKMDockingControlBar* c = MakePane(12, {240, 300}, kHideStyle);
    CRXKMDockingControlBar* tabbed = nullptr;
    ASSERT_NE(b->AttachToTabbedBar(a, RXKM_DOCK_METHOD_RECT, FALSE, tabbed), nullptr);
    ASSERT_NE(c->AttachToTabbedBar(a, RXKM_DOCK_METHOD_RECT, FALSE, tabbed), nullptr);
    auto* bar = dynamic_cast<CRXKMBaseTabbedBar*>(tabbed);
    ASSERT_NE(bar, nullptr);
    bar->GetTabWnd()->SetActiveTab(1);
    const HWND barWnd = bar->GetSafeHwnd();
    bar->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    m_harness.Pump();
    EXPECT_FALSE(::IsWindow(barWnd)) << "emptied, the tabbed bar goes";
    struct Flags {
        CRXKMDockingControlBar* pane;
        BOOL first, last, active;
    };
    for (const Flags& f : {Flags{a, TRUE, FALSE, FALSE}, Flags{b, FALSE, FALSE, TRUE},
                           Flags{c, FALSE, TRUE, FALSE}}) {
        ASSERT_TRUE(f.pane->IsAutoHideMode());
        CRXKMAutoHideToolBar* strip = f.pane->GetAutoHideStrip();
        EXPECT_EQ(strip->IsFirstInGroup(), f.first);
        EXPECT_EQ(strip->IsLastInGroup(), f.last);
        EXPECT_EQ(strip->GetAutoHideFlag() != 0, f.active != 0);
    }
    EXPECT_LT(Along(a->GetAutoHideStrip()), Along(b->GetAutoHideStrip()));

    c->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT);
    m_harness.Pump();
    for (CRXKMDockingControlBar* pane : {a, b, c}) {
        EXPECT_FALSE(pane->IsAutoHideMode());
    }
    CRXKMBaseTabbedBar* back = a->GetParentTabbedBar();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(b->GetParentTabbedBar(), back);
    EXPECT_EQ(c->GetParentTabbedBar(), back);
    ASSERT_EQ(back->GetTabsNum(), 3);
    EXPECT_EQ(back->GetTabBar(0), a);
    EXPECT_EQ(back->GetTabBar(1), b);
    EXPECT_EQ(back->GetTabBar(2), c);
    EXPECT_TRUE(back->IsWindowVisible());
    EXPECT_TRUE(Manager()->GetAutoHideBars().empty());
}

// Auto-hidden panes in the saved layout: they hide again at their sides, in their groups of
// strips; a damaged count changes nothing.
class AutoHideLayoutTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        m_frame = MakeDockingFrame();
        ASSERT_TRUE(m_frame->GetDockManager()->EnableAutoHideBars(CBRS_ALIGN_ANY));
    }
    void TearDown() override {
        if (::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();
        }
        RegistryFixture::TearDown();
    }
    CRXKMDockingControlBar* Pane(UINT id) {
        m_panes.push_back(std::make_unique<CRXKMDockingControlBar>());
        CRXKMDockingControlBar* pane = m_panes.back().get();
        EXPECT_TRUE(pane->Create(L"Pane", m_frame, CRect(0, 0, 200, 340), TRUE, id,
                                 WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0, 0xF));
        pane->EnableDocking(CBRS_ALIGN_ANY);
        return pane;
    }
    CRXKMDockManager* Manager() { return m_frame->GetDockManager(); }
    static constexpr const wchar_t* kProfile = L"Software\\Varnholt\\Pellmark\\Layout\\";

    platform::testing::Harness m_harness;
    CRXKMMDIFrameWnd* m_frame = nullptr;
    std::vector<std::unique_ptr<CRXKMDockingControlBar>> m_panes;
};

TEST_F(AutoHideLayoutTest, AutoHiddenPanesHideAgainInTheirGroups) {
    CRXKMDockingControlBar* single = Pane(501);
    ASSERT_TRUE(single->DockToFrameEdge(CBRS_ALIGN_RIGHT, nullptr, RXKM_DOCK_METHOD_RECT));
    CRXKMDockingControlBar* a = Pane(502);
    CRXKMDockingControlBar* b = Pane(503);
    CRXKMDockingControlBar* c = Pane(504);
    ASSERT_TRUE(a->DockToFrameEdge(CBRS_ALIGN_LEFT, nullptr, RXKM_DOCK_METHOD_RECT));
    CRXKMDockingControlBar* tabbed = nullptr;
    b->AttachToTabbedBar(a, RXKM_DOCK_METHOD_RECT, FALSE, tabbed);
    c->AttachToTabbedBar(a, RXKM_DOCK_METHOD_RECT, FALSE, tabbed);
    auto* bar = dynamic_cast<CRXKMBaseTabbedBar*>(tabbed);
    ASSERT_NE(bar, nullptr);
    bar->GetTabWnd()->SetActiveTab(2);
    bar->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(single->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, nullptr, FALSE), nullptr);
    m_harness.Pump();
    struct Expect {
        CRXKMDockingControlBar* pane;
        DWORD side;
        BOOL first, last, active;
    };
    const Expect expected[] = {{a, CBRS_ALIGN_LEFT, TRUE, FALSE, FALSE},
                               {b, CBRS_ALIGN_LEFT, FALSE, FALSE, FALSE},
                               {c, CBRS_ALIGN_LEFT, FALSE, TRUE, TRUE},
                               {single, CBRS_ALIGN_RIGHT, TRUE, TRUE, TRUE}};
    std::vector<CRect> restored;
    for (const Expect& e : expected) {
        restored.push_back(e.pane->GetRectRestored());
    }
    ASSERT_TRUE(Manager()->SaveState(kProfile, 128));

    // Back out of auto-hide, then the saved layout puts them back.
    Manager()->UnsetAutoHideForLoad();
    for (const Expect& e : expected) {
        ASSERT_FALSE(e.pane->IsAutoHideMode());
    }
    ASSERT_TRUE(Manager()->LoadState(kProfile, 128));
    Manager()->ApplyLoadedDockState();
    m_harness.Pump();
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expect& e = expected[i];
        ASSERT_TRUE(e.pane->IsAutoHideMode()) << i;
        EXPECT_FALSE(e.pane->IsWindowVisible()) << i;
        EXPECT_EQ(e.pane->GetCurrentAlignment() & CBRS_ALIGN_ANY, e.side) << i;
        CRXKMAutoHideToolBar* strip = e.pane->GetAutoHideStrip();
        EXPECT_EQ(strip->IsFirstInGroup(), e.first) << i;
        EXPECT_EQ(strip->IsLastInGroup(), e.last) << i;
        EXPECT_EQ(strip->GetAutoHideFlag() != 0, e.active != 0) << i;
        // Across its side the pane keeps its size; along it, it spans the docking area.
        EXPECT_EQ(e.pane->GetRectRestored().Width(), restored[i].Width()) << i;
    }
    EXPECT_EQ(Manager()->GetAutoHideBarsInfo().size(), 4u);

    // The group still comes back as tabs.
    a->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT);
    ASSERT_NE(a->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(a->GetParentTabbedBar()->GetTabsNum(), 3);
}

TEST_F(AutoHideLayoutTest, ADamagedAutoHideCountChangesNothing) {
    CRXKMDockingControlBar* pane = Pane(501);
    ASSERT_TRUE(pane->DockToFrameEdge(CBRS_ALIGN_LEFT, nullptr, RXKM_DOCK_METHOD_RECT));
    ASSERT_TRUE(Manager()->SaveState(kProfile, 128));
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                              L"Software\\Varnholt\\Pellmark\\Layout\\RXKMDockManager-128", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              0);
    const BYTE damaged[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    RegSetValueExW(key, L"DockingCBAndSliders", 0, REG_BINARY, damaged, sizeof(damaged));
    RegCloseKey(key);
    const CRect before = OnScreenRect(pane);
    EXPECT_FALSE(Manager()->LoadState(kProfile, 128));
    Manager()->ApplyLoadedDockState();
    m_harness.Pump();
    EXPECT_FALSE(pane->IsAutoHideMode());
    EXPECT_EQ(OnScreenRect(pane), before);
    EXPECT_TRUE(Manager()->GetAutoHideBars().empty());
}

// The stream record of an auto-hidden pane, to the byte, and a count that cannot fit.
TEST(AutoHideRecordTest, TheRecordHasItsBytes) {
    RXKM_AUTOHIDEBAR_SAVE_INFO record;
    record.m_nBarID = 501;
    record.m_dwBarAlignment = CBRS_ALIGN_LEFT;
    record.m_bIsVisible = TRUE;
    record.m_rectBar = CRect(0, 60, 200, 400);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
    }
    const std::vector<BYTE> expected = {
        0xF5, 0x01, 0,    0, 0, 0x10, 0,    0,    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3C, 0,
        0,    0,    0xC8, 0, 0, 0,    0x90, 0x01, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0,    0};
    const ULONGLONG length = file.GetLength();
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(length));
    EXPECT_EQ(bytes, expected);

    // Sibling ids of −1 are skipped; a count beyond the stream is damage.
    std::vector<BYTE> withIds = expected;
    withIds[12] = 2;
    const BYTE ids[] = {0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0};
    withIds.insert(withIds.begin() + 16, std::begin(ids), std::end(ids));
    CMemFile in(withIds.data(), static_cast<UINT>(withIds.size()));
    CArchive load(&in, CArchive::load);
    RXKM_AUTOHIDEBAR_SAVE_INFO read;
    read.Serialize(load);
    EXPECT_EQ(read.m_nBarID, 501u);
    EXPECT_EQ(read.m_lstSiblingBars, std::vector<UINT>{7});
    EXPECT_EQ(read.m_rectBar, CRect(0, 60, 200, 400));

    std::vector<BYTE> huge = expected;
    huge[12] = huge[13] = huge[14] = 0xFF;
    huge[15] = 0x7F;
    CMemFile bad(huge.data(), static_cast<UINT>(huge.size()));
    CArchive badLoad(&bad, CArchive::load);
    RXKM_AUTOHIDEBAR_SAVE_INFO refused;
    EXPECT_THROW(refused.Serialize(badLoad), CArchiveException);
}

} // namespace
