// Tabbed bars: a pane dropped on another's caption makes a tabbed bar in the target's place,
// tabbed bars merge, the caption's close button hides one tab or the whole bar, the last tab
// stays, tabs float out; ordinary windows become tabs through the docking wrapper, which keeps
// its name in the registry.

#include "PaneFixture.h"
#include "RegistryFixture.h"

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/controls/Controls.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMDockingCBWrapper.h"
#include "toolkit/docking/RXKMDragFrameImpl.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMTabbedControlBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class TabbedBarTest : public PaneFixture {
protected:
    void SetUp() override {
        PaneFixture::SetUp();
        InitCommonControls();
    }
    // Two panes made one tabbed bar in the first one's place.
    CRXKMTabbedControlBar* Tabs(CRXKMDockingControlBar* target, CRXKMDockingControlBar* pane) {
        CRXKMDockingControlBar* tabbed = nullptr;
        EXPECT_EQ(pane->AttachToTabbedBar(target, RXKM_DOCK_METHOD_OUTLINE, TRUE, tabbed), pane);
        return dynamic_cast<CRXKMTabbedControlBar*>(tabbed);
    }
    static CPoint CaptionPoint(const CRXKMDockingControlBar* pane) {
        return OnScreen(pane).TopLeft() + CSize(20, pane->GetCaptionHeight() / 2);
    }
};

// Dragged by its caption onto another pane's caption, a pane becomes a tab: a tabbed control
// bar takes the target's place in the group and shows the dropped pane.
TEST_F(TabbedBarTest, ACaptionDropMakesATabbedBar) {
    CRXKMDockingControlBar* target = DockedPane(10, {300, 500}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* dropped = PaneBeside(target, 11, {300, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMBarContainerManager* tree = Tree(target);
    const CRect place = InFrame(target);
    m_harness.Pump();

    m_harness.Drag(CaptionPoint(dropped), CaptionPoint(target), 6);
    m_harness.Pump();
    auto* tabbed = dynamic_cast<CRXKMTabbedControlBar*>(target->GetParentTabbedBar());
    ASSERT_NE(tabbed, nullptr);
    EXPECT_EQ(dropped->GetParentTabbedBar(), tabbed);
    EXPECT_EQ(tabbed->GetTabsNum(), 2);
    EXPECT_EQ(tabbed->GetTabWnd()->GetActiveWnd(), dropped);
    CString caption;
    tabbed->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Pane 11")) << "the caption follows the active tab";
    const std::vector<CRXKMDockingControlBar*> bars{tabbed};
    EXPECT_EQ(tree->GetBars(), bars);
    EXPECT_EQ(tabbed->GetSlider(), target->GetRecentDockInfo().GetRecentDefaultSlider());
    EXPECT_EQ(InFrame(tabbed), CRect(place.left, place.top, place.right, InFrame(tabbed).bottom));
    EXPECT_EQ(InFrame(tabbed).bottom, InFrame(tabbed->GetSlider()).bottom)
        << "the group's only pane";
    EXPECT_EQ(target->GetCaptionHeight(), 0) << "tabs show no caption of their own";
}

// While a pane is dragged over another pane's caption, a tab-shaped outline shows where it
// would go; over a tabbed bar a placeholder tab with its name does, and it follows the cursor
// from one tabbed bar to the next.
TEST_F(TabbedBarTest, ThePlaceholderFollowsTheDragFromBarToBar) {
    CRXKMDockingControlBar* a = DockedPane(10, {250, 500}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {250, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMDockingControlBar* c = MakePane(12, {250, 300});
    ASSERT_TRUE(c->DockToFrameEdge(CBRS_ALIGN_RIGHT, nullptr, RXKM_DOCK_METHOD_RECT));
    CRXKMDockingControlBar* d = PaneBeside(c, 13, {250, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMDockingControlBar* dragged = MakePane(14, {200, 120});
    ASSERT_TRUE(dragged->DockToFrameEdge(CBRS_ALIGN_BOTTOM, nullptr, RXKM_DOCK_METHOD_RECT));
    m_harness.Pump();

    const CRXKMDragFrameImpl& drag = dragged->GetDragFrameImpl();
    m_harness.MoveTo(CaptionPoint(dragged));
    m_harness.Press();
    m_harness.MoveTo(CaptionPoint(dragged) + CSize(0, -40));
    m_harness.MoveTo(CaptionPoint(a));
    m_harness.Pump();
    EXPECT_EQ(drag.GetPlaceholder(), CRXKMDragFrameImpl::kTabOutline) << "a plain pane";
    dragged->SendMessage(WM_CANCELMODE);
    m_harness.Release();
    m_harness.Pump();
    EXPECT_EQ(drag.GetPlaceholder(), -1);

    CRXKMTabbedControlBar* left = Tabs(a, b);
    CRXKMTabbedControlBar* right = Tabs(c, d);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    m_harness.Pump();
    m_harness.Advance(1000);
    m_harness.MoveTo(CaptionPoint(dragged));
    m_harness.Press();
    m_harness.MoveTo(CaptionPoint(dragged) + CSize(0, -40));
    m_harness.MoveTo(CaptionPoint(left));
    m_harness.Pump();
    ASSERT_EQ(left->GetTabsNum(), 3);
    CString label;
    left->GetTabWnd()->GetTabLabel(2, label);
    EXPECT_EQ(label, CString(L"Pane 14"));
    EXPECT_EQ(drag.GetPlaceholder(), 2);

    m_harness.MoveTo(CaptionPoint(right));
    m_harness.Pump();
    EXPECT_EQ(left->GetTabsNum(), 2);
    EXPECT_EQ(right->GetTabsNum(), 3);
    m_harness.MoveTo(OnScreen(m_frame).CenterPoint());
    m_harness.Pump();
    EXPECT_EQ(right->GetTabsNum(), 2);
    EXPECT_EQ(drag.GetPlaceholder(), -1);

    // Dropped on the caption, the pane becomes the tabbed bar's third tab, and no placeholder
    // is left behind.
    m_harness.MoveTo(CaptionPoint(right));
    m_harness.Release();
    m_harness.Pump();
    ASSERT_EQ(right->GetTabsNum(), 3);
    EXPECT_EQ(right->GetTabBar(2), dragged);
    EXPECT_EQ(left->GetTabsNum(), 2);
}

// A tabbed bar added to another hands over every tab with its flags and goes, freed once.
TEST_F(TabbedBarTest, AddingATabbedBarMovesAllItsTabs) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 500}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMDockingControlBar* c = MakePane(12, {200, 200});
    CRXKMDockingControlBar* d = MakePane(13, {200, 200});
    ASSERT_TRUE(c->DockToFrameEdge(CBRS_ALIGN_RIGHT, nullptr, RXKM_DOCK_METHOD_RECT));
    ASSERT_TRUE(d->DockNextToBar(c, CBRS_ALIGN_BOTTOM, nullptr));
    CRXKMTabbedControlBar* left = Tabs(a, b);
    CRXKMTabbedControlBar* right = Tabs(c, d);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    right->GetTabWnd()->EnableTabDetach(0, FALSE);
    const HWND gone = right->GetSafeHwnd();

    EXPECT_FALSE(left->AddTab(right));
    EXPECT_FALSE(::IsWindow(gone));
    ASSERT_EQ(left->GetTabsNum(), 4);
    EXPECT_EQ(left->GetTabBar(2), c);
    EXPECT_EQ(left->GetTabBar(3), d);
    EXPECT_FALSE(left->GetTabWnd()->IsTabDetachable(2));
    EXPECT_TRUE(left->GetTabWnd()->IsTabDetachable(3));
    EXPECT_EQ(c->GetParentTabbedBar(), left);
}

// The caption's close button hides the active tab while two show; with one left the whole bar
// closes.
TEST_F(TabbedBarTest, ClosingWithTwoTabsHidesOneAndWithOneTheBar) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 500}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMTabbedControlBar* tabbed = Tabs(a, b);
    ASSERT_NE(tabbed, nullptr);
    tabbed->CloseFromCaption();
    EXPECT_EQ(tabbed->GetVisibleTabsNum(), 1);
    EXPECT_TRUE(tabbed->IsWindowVisible());
    EXPECT_EQ(tabbed->GetTabWnd()->GetActiveWnd(), a);
    tabbed->CloseFromCaption();
    EXPECT_EQ(tabbed->GetVisibleTabsNum(), 0);
    EXPECT_FALSE(tabbed->IsWindowVisible());
}

// A tab floats out in a frame of its own; the last tab of a tabbed control bar stays.
TEST_F(TabbedBarTest, TabsFloatOutButTheLastStays) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 500}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMTabbedControlBar* tabbed = Tabs(a, b);
    ASSERT_NE(tabbed, nullptr);
    EXPECT_TRUE(tabbed->DetachTabBar(b, FALSE));
    ASSERT_NE(b->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(b->GetParentTabbedBar(), nullptr);
    EXPECT_TRUE(b->IsWindowVisible());
    ASSERT_EQ(tabbed->GetTabsNum(), 1);
    EXPECT_FALSE(tabbed->DetachTabBar(a, FALSE)) << "the last tab stays";
    EXPECT_FALSE(tabbed->FloatTab(a, 0, RXKM_DOCK_METHOD_RECENT));
    EXPECT_EQ(a->GetParentTabbedBar(), tabbed);
    EXPECT_FALSE(tabbed->DetachTabBar(b, FALSE)) << "not one of its tabs";

    // A double-click on its frame's caption puts it back as a tab of the same bar.
    b->GetParentMiniFrame()->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(b->GetParentTabbedBar(), tabbed);
    EXPECT_EQ(tabbed->GetTabsNum(), 2);
    EXPECT_EQ(Tree(a->GetParentTabbedBar())->GetBars().size(), 1U);
}

// A tab dragged out of a pair by the mouse floats in a frame of its own that goes on following
// the mouse as an outline and shows where it is dropped; its partner takes the tabbed bar's
// place in the group, and the bar goes once the drag ends.
TEST_F(TabbedBarTest, ATabDraggedOutOfAPairLeavesItsPartnerInTheBarsPlace) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 500}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMTabbedControlBar* tabbed = Tabs(a, b);
    ASSERT_NE(tabbed, nullptr);
    m_harness.Pump();
    const CRect place = InFrame(tabbed);
    const HWND bar = tabbed->GetSafeHwnd();
    CRXKMBaseTabWnd* tabs = tabbed->GetTabWnd();
    CRect tab;
    ASSERT_TRUE(tabs->GetTabRect(tabs->FindTabByWindow(b), tab));

    const CPoint drop(520, 300);
    // Pressed on the tab itself: the tab window takes the mouse for the drag.
    tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                      MAKELPARAM(tab.CenterPoint().x, tab.CenterPoint().y));
    ASSERT_EQ(CWnd::GetCapture(), tabs);
    tabs->ClientToScreen(tab);
    m_harness.MoveTo(tab.CenterPoint() + CSize(0, -60));
    m_harness.Pump();
    CRXKMMiniFrameWnd* mini = b->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->IsMoving()) << "the mouse goes on dragging the new frame";
    EXPECT_FALSE(mini->IsWindowVisible()) << "only its outline shows";
    EXPECT_EQ(a->GetParentTabbedBar(), nullptr);
    EXPECT_EQ(Tree(a)->GetBars(), std::vector<CRXKMDockingControlBar*>{a});
    EXPECT_EQ(InFrame(a).TopLeft(), place.TopLeft());
    EXPECT_EQ(InFrame(a).Width(), place.Width());
    EXPECT_GT(a->GetCaptionHeight(), 0);
    m_harness.MoveTo(drop + CSize(-20, 0));
    m_harness.MoveTo(drop);
    m_harness.Release();
    m_harness.Pump();

    EXPECT_FALSE(mini->IsMoving());
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_TRUE(OnScreen(mini).PtInRect(drop));
    EXPECT_FALSE(::IsWindow(bar)) << "the emptied bar went with the drag";
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(a->IsWindowVisible());
}

// A double-click on a tab floats its pane at the rectangle the pane would float at, the pane
// told first that it will float; a pane with no area to float at stays a tab and nothing changes.
TEST_F(TabbedBarTest, ADoubleClickedTabFloatsWhereItsPaneWouldFloat) {
    struct Case {
        DWORD side;
        CRect floating;
        bool floats;
    };
    UINT id = 10;
    for (const Case& c : {Case{CBRS_ALIGN_LEFT, CRect(400, 200, 640, 360), true},
                          Case{CBRS_ALIGN_RIGHT, CRect(400, 200, 400, 360), false}}) {
        CRXKMDockingControlBar* a = DockedPane(id++, {250, 500}, c.side);
        CRXKMDockingControlBar* b = PaneBeside(a, id++, {250, 200}, CBRS_ALIGN_BOTTOM);
        CRXKMTabbedControlBar* tabbed = Tabs(a, b);
        ASSERT_NE(tabbed, nullptr);
        m_harness.Pump();
        b->GetRecentDockInfo().m_rectRecentFloatingRect = c.floating;
        CRXKMBaseTabWnd* tabs = tabbed->GetTabWnd();
        CRect tab;
        ASSERT_TRUE(tabs->GetTabRect(tabs->FindTabByWindow(b), tab));
        const CRect place = InFrame(tabbed);

        tabs->SendMessage(WM_LBUTTONDBLCLK, 0,
                          MAKELPARAM(tab.CenterPoint().x, tab.CenterPoint().y));
        m_harness.Pump();
        if (c.floats) {
            CRXKMMiniFrameWnd* mini = b->GetParentMiniFrame();
            ASSERT_NE(mini, nullptr);
            EXPECT_EQ(OnScreen(mini), c.floating);
            EXPECT_TRUE(mini->IsWindowVisible());
            EXPECT_TRUE(b->IsPreparedToFloat());
            b->SendMessage(WM_CANCELMODE);
            EXPECT_FALSE(b->IsPreparedToFloat());
        } else {
            EXPECT_EQ(b->GetParentTabbedBar(), tabbed);
            EXPECT_EQ(tabbed->GetTabsNum(), 2);
            EXPECT_EQ(InFrame(tabbed), place);
            EXPECT_FALSE(b->IsPreparedToFloat());
        }
    }
}

// An ordinary window added to a tabbed bar is wrapped into a docking pane with its id.
TEST_F(TabbedBarTest, AnOrdinaryWindowIsWrapped) {
    CRXKMDockingControlBar* a = DockedPane(10, {300, 500}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {300, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMTabbedControlBar* tabbed = Tabs(a, b);
    ASSERT_NE(tabbed, nullptr);
    auto* list = new CWnd;
    ASSERT_TRUE(list->CreateEx(0, L"SysListView32", L"Tasks", WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 50, 50), m_frame, 77));
    ASSERT_TRUE(tabbed->AddTab(list));
    auto* wrapper = dynamic_cast<CRXKMDockingCBWrapper*>(tabbed->GetTabBar(2));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetWrappedWnd(), list);
    EXPECT_EQ(list->GetParent(), wrapper);
    EXPECT_EQ(wrapper->GetDlgCtrlID(), 77);
    EXPECT_EQ(wrapper->GetEnabledAlignment(), CBRS_ALIGN_ANY);
    EXPECT_EQ(wrapper->GetCaptionHeight(), 0) << "a tab shows no caption of its own";
    CString label;
    tabbed->GetTabWnd()->GetTabLabel(2, label);
    EXPECT_EQ(label, CString(L"Tasks"));
    list->DestroyWindow();
    delete list;
}

// A group's tree goes through its default slider's record and comes back with the same nodes,
// its panes attached by their ids and its tabbed bar re-made with the ids of its tabs.
TEST_F(TabbedBarTest, AGroupsTreeComesBackFromItsRecord) {
    CRXKMDockingControlBar* a = DockedPane(10, {250, 500}, CBRS_ALIGN_LEFT);
    CRXKMDockingControlBar* b = PaneBeside(a, 11, {250, 200}, CBRS_ALIGN_BOTTOM);
    CRXKMDockingControlBar* c = PaneBeside(b, 12, {250, 200}, CBRS_ALIGN_RIGHT);
    CRXKMDockingControlBar* d = PaneBeside(c, 13, {250, 200}, CBRS_ALIGN_BOTTOM);
    ASSERT_NE(Tabs(c, d), nullptr);
    CRXKMBarContainerManager* tree = Tree(a);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        a->GetSlider()->Serialize(ar);
    }
    const int nodes = tree->CountNodes();

    auto* loaded = new CRXKMSlider(TRUE, m_frame);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        loaded->Serialize(ar);
    }
    CRXKMBarContainerManager* copy = loaded->GetContainerManager();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CountNodes(), nodes);
    EXPECT_EQ(copy->GetSliders().size(), tree->GetSliders().size());
    ASSERT_EQ(copy->GetBars().size(), 3U);
    EXPECT_EQ(copy->GetBars()[0], a);
    EXPECT_EQ(copy->GetBars()[1], b);
    auto* tabbed = dynamic_cast<CRXKMTabbedControlBar*>(copy->GetBars()[2]);
    ASSERT_NE(tabbed, nullptr);
    EXPECT_NE(tabbed, c->GetParentTabbedBar()) << "a new tabbed bar";
    BOOL left = FALSE;
    CRXKMBarContainer* holder = copy->FindContainerOfBar(tabbed, left);
    ASSERT_NE(holder, nullptr);
    const std::vector<int> tabs{12, 13};
    EXPECT_EQ(holder->GetPendingTabIds(left), tabs);
    EXPECT_EQ(copy->FindContainerOfBar(a, left)->GetSlider()->IsHorizontal(), TRUE);
    loaded->DestroyWindow();
}

// Damaged trees are refused with an archive exception and leave no window behind: nesting
// beyond 256 nodes, a count the stream cannot hold, a tab list of a class that is no tabbed bar.
TEST_F(TabbedBarTest, DamagedTreesThrowAndLeaveNoWindows) {
    const auto windows = [this] {
        int count = 0;
        ::EnumChildWindows(
            m_frame->GetSafeHwnd(),
            [](HWND, LPARAM counter) {
                ++*reinterpret_cast<int*>(counter);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    };
    const auto empty = [](CArchive& ar) { ar << 0 << 0 << 0 << 0 << 0; };
    const std::vector<std::function<void(CArchive&)>> damages{
        [](CArchive& ar) {
            for (int i = 0; i < 10000; ++i) {
                ar << 0 << 0 << 0 << 1;
            }
        },
        [](CArchive& ar) { ar << -1 << 0x7FFFFFFF; },
        [&](CArchive& ar) {
            empty(ar);
            ar << 0x7FFFFFFF;
        },
        [](CArchive& ar) {
            ar << -1 << 1 << 12 << static_cast<WORD>(0xFFFF) << static_cast<WORD>(2)
               << static_cast<WORD>(17);
            ar.Write("CRXKMMiniFrameWnd", 17);
            ar << 0 << 0;
        },
    };
    for (size_t i = 0; i < damages.size(); ++i) {
        CRXKMSlider* slider = CRXKMDockingControlBar::CreateDefaultSlider(CBRS_ALIGN_LEFT, m_frame);
        ASSERT_NE(slider, nullptr);
        const int before = windows();
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            damages[i](ar);
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(slider->GetContainerManager()->Serialize(ar), CArchiveException) << i;
        EXPECT_EQ(windows(), before) << i;
        slider->DestroyWindow();
    }
}

class WrapperStateTest : public RegistryFixture {};

// The wrapper keeps its name under "…RXKMDockingCBWrapper-<id><index in hex>"; without that
// key loading answers no and leaves the name alone.
TEST_F(WrapperStateTest, TheNameIsKeptUnderTheIdAndIndex) {
    CRXKMMDIFrameWnd* frame = MakeDockingFrame();
    CRXKMDockingCBWrapper wrapper;
    ASSERT_TRUE(wrapper.Create(L"Resources", frame, CRect(0, 0, 100, 100), TRUE, 200,
                               WS_CHILD | CBRS_LEFT, 0, RXKM_CBRS_FLOAT));
    EXPECT_FALSE(wrapper.LoadState(nullptr, 3));
    CString name;
    wrapper.GetWindowText(name);
    EXPECT_EQ(name, CString(L"Resources"));
    EXPECT_TRUE(wrapper.SaveState(nullptr, 3));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER,
                            L"SOFTWARE\\Varnholt\\Pellmark\\RXKMDockingCBWrappers\\"
                            L"RXKMDockingCBWrapper-2003",
                            0, KEY_READ, &key),
              0);
    wchar_t stored[64] = {};
    DWORD size = sizeof(stored);
    EXPECT_EQ(
        RegQueryValueExW(key, L"BarName", nullptr, nullptr, reinterpret_cast<BYTE*>(stored), &size),
        0);
    RegCloseKey(key);
    EXPECT_STREQ(stored, L"Resources");

    wrapper.SetWindowText(L"Renamed");
    EXPECT_TRUE(wrapper.LoadState(nullptr, 3));
    wrapper.GetWindowText(name);
    EXPECT_EQ(name, CString(L"Resources"));
    frame->DestroyWindow();
}

} // namespace
