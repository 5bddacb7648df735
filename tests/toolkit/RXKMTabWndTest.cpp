// The tab control: which tab is active after a tab goes, shrinking and scrolling tabs, the
// parent's veto, renaming in place, the saved tab records, Ctrl+Page Down and the shared
// scroll bar; and the MDI client's tab window, made and kept hidden.

#include "DockingFixture.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Edit.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/controls/Controls.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMTabWnd.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The tab control's parent: it counts the notifications and can veto or refuse.
class TabParent : public CWnd {
public:
    int changes = 0;
    int moves = 0;
    bool veto = false;
    bool refuseRename = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CRXKMBaseTabWnd::ChangeActiveTabMessage()) {
            ++changes;
            return 0;
        }
        if (message == CRXKMBaseTabWnd::ChangingActiveTabMessage()) {
            return veto ? 1 : 0;
        }
        if (message == CRXKMBaseTabWnd::MoveTabMessage()) {
            ++moves;
            return 0;
        }
        if (message == CRXKMBaseTabWnd::RenameTabMessage()) {
            return refuseRename ? 1 : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TabWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControls();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Tabs", WS_POPUP | WS_VISIBLE,
                                      CRect(50, 50, 650, 450), nullptr, 0));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    void Make(CRXKMTabWnd::Style style, int width = 400,
              CRXKMBaseTabWnd::Location location = CRXKMBaseTabWnd::LOCATION_BOTTOM) {
        ASSERT_TRUE(m_tabs.Create(style, CRect(0, 0, width, 200), &m_parent, 1, location));
    }
    // A child window for a tab, owned here (the tab control destroys only its window).
    CWnd* Page(UINT id) {
        m_pages.push_back(std::make_unique<CWnd>());
        CWnd* page = m_pages.back().get();
        EXPECT_TRUE(
            page->Create(AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &m_tabs, id));
        return page;
    }
    void AddTabs(int count, const wchar_t* prefix = L"Tab ") {
        for (int i = 0; i < count; ++i) {
            m_tabs.AddTab(Page(100 + static_cast<UINT>(i)),
                          (std::wstring(prefix) + std::to_wstring(i)).c_str());
        }
    }
    CString ActiveLabel() const {
        CString label;
        m_tabs.GetTabLabel(m_tabs.GetActiveTab(), label);
        return label;
    }

    platform::testing::Harness m_harness;
    TabParent m_parent;
    CRXKMTabWnd m_tabs;
    std::vector<std::unique_ptr<CWnd>> m_pages;
};

// Removing an earlier tab keeps the same tab active; removing the active one activates the
// first visible tab after it, else the nearest visible one before it, never a hidden tab.
TEST_F(TabWndTest, ActiveTabAfterARemoval) {
    struct Case {
        const char* name;
        std::vector<int> hidden;
        int active;
        int removed;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"an earlier tab goes", {}, 4, 1, L"Tab 4"},
        {"the active one goes", {}, 2, 2, L"Tab 3"},
        {"the next ones are hidden", {3, 4}, 2, 2, L"Tab 1"},
        {"a hidden one is passed over", {3}, 2, 2, L"Tab 4"},
        {"the last tab goes", {}, 4, 4, L"Tab 3"},
        {"a later tab goes", {}, 1, 3, L"Tab 1"},
    };
    Make(CRXKMTabWnd::STYLE_3D);
    for (const Case& c : cases) {
        m_tabs.RemoveAllTabs();
        AddTabs(5);
        EXPECT_EQ(m_tabs.GetActiveTab(), 0) << "the first tab added is active";
        m_tabs.SetActiveTab(c.active);
        for (int hidden : c.hidden) {
            m_tabs.ShowTab(hidden, FALSE);
        }
        ASSERT_TRUE(m_tabs.RemoveTab(c.removed));
        EXPECT_EQ(ActiveLabel(), CString(c.expected)) << c.name;
        EXPECT_TRUE(m_tabs.GetActiveWnd()->IsWindowVisible()) << c.name;
    }
    // Appending from a position out of range; the only tab going empties the window.
    m_tabs.RemoveAllTabs();
    AddTabs(2);
    m_tabs.InsertTab(Page(120), L"End", 99);
    m_tabs.InsertTab(Page(121), L"Start", 0);
    CString label;
    m_tabs.GetTabLabel(3, label);
    EXPECT_EQ(label, CString(L"End"));
    m_tabs.RemoveAllTabs();
    m_tabs.AddTab(Page(122), L"Only");
    EXPECT_TRUE(m_tabs.RemoveTab(0));
    EXPECT_EQ(m_tabs.GetTabsNum(), 0);
    EXPECT_EQ(m_tabs.GetActiveTab(), -1);
    EXPECT_FALSE(m_tabs.RemoveTab(0));
    CWnd nameless;
    ASSERT_TRUE(nameless.Create(AfxRegisterWndClass(0), L"", WS_CHILD, CRect(), &m_tabs,
                                static_cast<UINT>(-1)));
    m_tabs.AddTab(&nameless, L"No id");
    EXPECT_EQ(m_tabs.GetTabsNum(), 0) << "a window without an id is no tab";
}

// Plain 3-D tabs that do not fit shrink to share the strip; narrow tabs keep their width and
// cut tabs show their label as a tip.
TEST_F(TabWndTest, PlainTabsShrinkToTheStrip) {
    Make(CRXKMTabWnd::STYLE_3D, 300);
    m_tabs.AddTab(Page(100), L"A");
    for (UINT i = 1; i < 6; ++i) {
        m_tabs.AddTab(Page(100 + i), L"A rather long label of a tab");
    }
    const CRect strip = m_tabs.GetTabsArea();
    CRect first;
    ASSERT_TRUE(m_tabs.GetTabRect(0, first));
    CRect tip;
    EXPECT_FALSE(m_tabs.GetTabTipRect(0, tip)) << "the narrow tab keeps its width";
    for (int i = 1; i < 6; ++i) {
        CRect rect;
        ASSERT_TRUE(m_tabs.GetTabRect(i, rect));
        EXPECT_LE(rect.right, strip.right + 1) << i;
        EXPECT_TRUE(m_tabs.GetTabTipRect(i, tip)) << i;
        EXPECT_EQ(tip, rect);
    }
}

// The 3-D frame around the active window: the face-coloured band reaches the window itself,
// with nothing of what the screen showed before left between them, at every size; the frame's
// side toward bottom tabs is a line in the text colour.
TEST_F(TabWndTest, TheBandAroundTheWindowAreaIsPaintedWhole) {
    Make(CRXKMTabWnd::STYLE_3D, 300);
    AddTabs(2);
    const RXKMGlobalData& global = RXKMGetGlobalData();
    for (const int height : {200, 260, 150}) {
        m_tabs.SetWindowPos(nullptr, 0, 0, 300, height, SWP_NOZORDER | SWP_NOACTIVATE);
        m_harness.Pump();
        CRect area;
        m_pages[0]->GetWindowRect(area);
        m_tabs.ScreenToClient(area);
        const int b = m_tabs.GetTabBorderSize();
        ASSERT_GT(b, 0);
        for (int ring = 1; ring <= b; ++ring) {
            CRect band = area;
            band.InflateRect(ring, ring);
            for (const CPoint at : {CPoint(band.left, area.CenterPoint().y),
                                    CPoint(band.right - 1, area.CenterPoint().y),
                                    CPoint(area.CenterPoint().x, band.top),
                                    CPoint(area.CenterPoint().x, band.bottom - 1)}) {
                EXPECT_EQ(m_harness.ClientPixel(m_tabs.GetSafeHwnd(), at), global.clrFace)
                    << "ring " << ring << " at " << at.x << "," << at.y << ", height " << height;
            }
        }
        EXPECT_EQ(m_harness.ClientPixel(m_tabs.GetSafeHwnd(),
                                        CPoint(area.CenterPoint().x, area.bottom + b)),
                  global.clrText)
            << height;
    }
}

// Scrolled tabs move by 20 pixels per arrow click, never past their ends; activating a tab
// that is out of sight brings it in.
TEST_F(TabWndTest, ScrolledTabsMoveByTwentyWithinBounds) {
    Make(CRXKMTabWnd::STYLE_3D_SCROLLED, 300);
    AddTabs(10, L"Resource pool ");
    const auto& buttons = m_tabs.GetButtons();
    ASSERT_EQ(buttons.size(), 3u) << "left, right and close";
    const auto click = [&](CWnd* button) {
        m_tabs.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(-1), BN_CLICKED),
                           reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    };
    const int maximum = m_tabs.GetScrollOffsetMax();
    ASSERT_GT(maximum, 40);
    click(buttons[1]);
    EXPECT_EQ(m_tabs.GetScrollOffset(), 20);
    click(buttons[0]);
    click(buttons[0]);
    EXPECT_EQ(m_tabs.GetScrollOffset(), 0) << "not before the first tab";
    for (int i = 0; i < 100; ++i) {
        click(buttons[1]);
    }
    EXPECT_EQ(m_tabs.GetScrollOffset(), maximum) << "not past the last tab";
    m_tabs.SetActiveTab(1);
    CRect rect;
    m_tabs.GetTabRect(1, rect);
    EXPECT_GE(rect.left, m_tabs.GetTabsArea().left) << "the activated tab came into view";
    EXPECT_LT(m_tabs.GetScrollOffset(), maximum);
}

// The parent can keep the active tab; Ctrl+Page Down goes round the visible tabs.
TEST_F(TabWndTest, VetoAndCtrlPageDown) {
    Make(CRXKMTabWnd::STYLE_3D);
    AddTabs(3);
    m_parent.veto = true;
    EXPECT_TRUE(m_tabs.SetActiveTab(2));
    EXPECT_EQ(m_tabs.GetActiveTab(), 0);
    m_parent.veto = false;
    m_tabs.SetActiveTab(2);
    m_tabs.ShowTab(0, FALSE);

    m_harness.HoldModifiers(platform::testing::kCtrl);
    m_harness.Pump();
    MSG msg{};
    msg.hwnd = m_tabs.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_NEXT;
    EXPECT_TRUE(m_tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(m_tabs.GetActiveTab(), 1) << "round the end, past the hidden first tab";
    msg.wParam = VK_PRIOR;
    EXPECT_TRUE(m_tabs.PreTranslateMessage(&msg));
    EXPECT_EQ(m_tabs.GetActiveTab(), 2);
    m_harness.ReleaseModifiers(platform::testing::kCtrl);
}

// Flat tabs rename in place: Enter commits, a refused name beeps and keeps the edit open.
TEST_F(TabWndTest, RenamingInPlace) {
    Make(CRXKMTabWnd::STYLE_FLAT);
    AddTabs(2);
    m_tabs.EnableInPlaceEdit(TRUE);
    ASSERT_TRUE(m_tabs.StartRenameTab(1));
    ASSERT_NE(m_tabs.GetInPlaceEdit(), nullptr);
    m_tabs.GetInPlaceEdit()->SetWindowText(L"Costs");
    MSG enter{};
    enter.hwnd = m_tabs.GetInPlaceEdit()->GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    m_parent.refuseRename = true;
    const int beeps = m_harness.Beeps();
    EXPECT_TRUE(m_tabs.PreTranslateMessage(&enter));
    EXPECT_EQ(m_harness.Beeps(), beeps + 1);
    EXPECT_NE(m_tabs.GetInPlaceEdit(), nullptr) << "the edit stays open";
    m_parent.refuseRename = false;
    EXPECT_TRUE(m_tabs.PreTranslateMessage(&enter));
    EXPECT_EQ(m_tabs.GetInPlaceEdit(), nullptr);
    CString label;
    m_tabs.GetTabLabel(1, label);
    EXPECT_EQ(label, CString(L"Costs"));

    CRXKMTabWnd plain;
    ASSERT_TRUE(plain.Create(CRXKMTabWnd::STYLE_3D, CRect(0, 0, 100, 100), &m_parent, 2));
    plain.EnableInPlaceEdit(TRUE);
    EXPECT_FALSE(plain.IsInPlaceEditEnabled()) << "only flat tabs rename";
}

// The saved tab records bring back labels, visibility and order.
TEST_F(TabWndTest, SavedTabsComeBackInTheirOrder) {
    Make(CRXKMTabWnd::STYLE_3D);
    m_tabs.AddTab(Page(11), L"Tasks");
    m_tabs.AddTab(Page(12), L"Resources");
    m_tabs.AddTab(Page(13), L"Costs");
    m_tabs.ShowTab(2, FALSE);
    m_tabs.SetActiveTab(1);
    m_tabs.SetTabTextColor(0, RGB(1, 2, 3));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_tabs.Serialize(ar);
    }

    CRXKMTabWnd other;
    ASSERT_TRUE(other.Create(CRXKMTabWnd::STYLE_3D, CRect(0, 0, 400, 200), &m_parent, 2));
    for (UINT id : {13u, 11u, 12u}) {
        m_pages.push_back(std::make_unique<CWnd>());
        ASSERT_TRUE(m_pages.back()->Create(AfxRegisterWndClass(0), L"", WS_CHILD,
                                           CRect(0, 0, 10, 10), &other, id));
        other.AddTab(m_pages.back().get(), L"?");
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        other.Serialize(ar);
    }
    EXPECT_EQ(other.GetRestoredTabs().size(), 3u);
    other.ApplyRestoredTabInfo(TRUE);
    const wchar_t* labels[] = {L"Tasks", L"Resources", L"Costs"};
    for (int i = 0; i < 3; ++i) {
        CString label;
        other.GetTabLabel(i, label);
        EXPECT_EQ(label, CString(labels[i])) << i;
        EXPECT_EQ(other.GetTabWnd(i)->GetDlgCtrlID(), 11 + i);
    }
    EXPECT_FALSE(other.IsTabVisible(2));
    EXPECT_EQ(other.GetTabTextColor(0), RGB(1, 2, 3));
    EXPECT_EQ(other.GetActiveTab(), 1);
}

// The shared scroll bar stands for the active window's own, and is off while the content fits.
TEST_F(TabWndTest, SharedScrollBarFollowsTheActiveWindow) {
    Make(CRXKMTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, 500);
    CWnd* wide = Page(100);
    wide->ModifyStyle(0, WS_HSCROLL);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = 400;
    info.nPage = 100;
    wide->SetScrollInfo(SB_HORZ, &info);
    CWnd* narrow = Page(101);
    narrow->ModifyStyle(0, WS_HSCROLL);
    info.nMax = 50;
    narrow->SetScrollInfo(SB_HORZ, &info);
    m_tabs.AddTab(wide, L"Wide");
    m_tabs.AddTab(narrow, L"Narrow");
    m_tabs.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 200));
    EXPECT_TRUE(m_tabs.GetSharedScrollBar().IsWindowEnabled());
    m_tabs.SetActiveTab(1);
    EXPECT_FALSE(m_tabs.GetSharedScrollBar().IsWindowEnabled()) << "the content fits";
    EXPECT_EQ(narrow->GetStyle() & WS_HSCROLL, 0u) << "the window's own bar is hidden";
}

// The MDI client's tab window is made with the client area and stays hidden.
TEST(MdiTabsTest, TheClientAreasTabWindowIsMadeAndHidden) {
    platform::testing::Harness harness;
    InitCommonControls(); // the tab window's buttons
    CRXKMMDIFrameWnd* frame = MakeDockingFrame();
    CRXKMTabWnd& tabs = frame->GetClientArea().GetMDITabs();
    ASSERT_NE(tabs.GetSafeHwnd(), nullptr);
    EXPECT_EQ(tabs.GetParent(), frame);
    EXPECT_FALSE(tabs.IsWindowVisible());
    EXPECT_TRUE(tabs.IsDrawNoPrefix());
    frame->RecalcLayout();
    EXPECT_FALSE(tabs.IsWindowVisible());
    frame->DestroyWindow();
}

} // namespace
