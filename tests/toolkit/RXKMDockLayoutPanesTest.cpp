// The whole docking layout with panes: saved from one frame and applied to a fresh one made as
// the program makes it (every pane in one group at the left), and damaged streams, each of which
// is refused as a whole and leaves the windows and the screen as they were.

#include "DockingFixture.h"
#include "RegistryFixture.h"

#include "platform/base/Registry.h"
#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMCaptionBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMMultiMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"
#include "toolkit/docking/RXKMTabbedControlBar.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t* const kProfile = L"Software\\Varnholt\\Pellmark\\Layout\\";
const wchar_t* const kLayoutKey = L"Software\\Varnholt\\Pellmark\\Layout\\RXKMDockManager-128";
constexpr DWORD kPaneStyle = RXKM_CBRS_FLOAT | RXKM_CBRS_CLOSE | RXKM_CBRS_RESIZE;

// A frame as the program makes it: panes 101 to 106 in one group at the left, a fixed tabbed
// bar 300 at the bottom holding panes 107 and 108, and a toolbar-like bar 200 at the top.
struct PaneFrame {
    CRXKMMDIFrameWnd* frame = nullptr;
    std::map<UINT, std::unique_ptr<CRXKMDockingControlBar>> panes;
    std::unique_ptr<CRXKMTabbedControlBar> fixed;
    std::unique_ptr<FixedBar> toolbar;

    CRXKMDockingControlBar* Pane(UINT id) { return panes.at(id).get(); }
    CRXKMDockManager* Manager() const { return frame->GetDockManager(); }

    void Make() {
        frame = MakeDockingFrame();
        for (UINT id = 101; id <= 108; ++id) {
            auto pane = std::make_unique<CRXKMDockingControlBar>();
            CString title;
            title.Format(L"Pane %u", id);
            EXPECT_TRUE(pane->Create(title, frame, CRect(0, 0, 200, 120), TRUE, id,
                                     WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI, 0,
                                     kPaneStyle));
            pane->EnableDocking(CBRS_ALIGN_ANY);
            panes[id] = std::move(pane);
        }
        // The fixed bar's group is not in the stream: it comes first, so that the groups the
        // stream brings back lie out after it as they did.
        fixed = std::make_unique<CRXKMTabbedControlBar>();
        EXPECT_TRUE(fixed->Create(L"Fixed", frame, CRect(0, 0, 300, 150), TRUE, 300,
                                  WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0x20, RXKM_CBRS_RESIZE));
        EXPECT_TRUE(fixed->DockToFrameEdge(CBRS_ALIGN_BOTTOM, nullptr, RXKM_DOCK_METHOD_RECT));
        EXPECT_TRUE(Pane(101)->DockToFrameEdge(CBRS_ALIGN_LEFT, nullptr, RXKM_DOCK_METHOD_RECT));
        for (UINT id = 102; id <= 106; ++id) {
            EXPECT_TRUE(Pane(id)->DockNextToBar(Pane(id - 1), CBRS_ALIGN_BOTTOM, nullptr));
        }
        for (UINT id : {107U, 108U}) {
            CRXKMDockingControlBar* tabbed = nullptr;
            EXPECT_NE(
                Pane(id)->AttachToTabbedBar(fixed.get(), RXKM_DOCK_METHOD_RECT, FALSE, tabbed),
                nullptr);
        }
        fixed->GetTabWnd()->SetActiveTab(0);
        toolbar = std::make_unique<FixedBar>(CSize(120, 24));
        EXPECT_TRUE(toolbar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), frame, 200,
                                    RXKM_CBRS_FLOAT));
        toolbar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(toolbar.get(), RXKM_IDW_DOCKBAR_TOP);
        Manager()->AdjustDockingLayout();
    }
    void Destroy() {
        if (frame != nullptr && ::IsWindow(frame->GetSafeHwnd())) {
            frame->DestroyWindow();
        }
        panes.clear();
        fixed.reset();
        toolbar.reset();
        frame = nullptr;
    }
};

// What a round trip must keep: every pane's rectangle, group, tab group, floating frame and
// visibility, the tab orders and active tabs, and the floating frames' rectangles.
struct Snapshot {
    std::map<UINT, CRect> rects;
    std::map<UINT, bool> visible;
    std::map<UINT, std::vector<UINT>> groups; // by the first pane of each group's tree
    std::map<UINT, std::vector<UINT>> tabs;   // by the first tab, in tab order
    std::map<UINT, UINT> activeTab;           // by the first tab
    std::map<UINT, CRect> floatingFrames;     // by the first pane of the frame's tree
    CRect toolbar;

    static std::vector<UINT> Ids(const std::vector<CRXKMDockingControlBar*>& bars) {
        std::vector<UINT> ids;
        for (CRXKMDockingControlBar* bar : bars) {
            auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(bar);
            ids.push_back(static_cast<UINT>(tabbed != nullptr && tabbed->GetTabsNum() > 0
                                                ? tabbed->GetTabBar(0)->GetDlgCtrlID()
                                                : bar->GetDlgCtrlID()));
        }
        return ids;
    }

    static Snapshot Of(PaneFrame& f) {
        Snapshot s;
        for (auto& [id, pane] : f.panes) {
            CRect rect;
            pane->GetWindowRect(rect);
            s.rects[id] = rect;
            s.visible[id] = pane->IsWindowVisible() != FALSE;
            if (CRXKMBaseTabbedBar* tabbed = pane->GetParentTabbedBar()) {
                std::vector<UINT> order;
                for (int i = 0; i < tabbed->GetTabsNum(); ++i) {
                    order.push_back(static_cast<UINT>(tabbed->GetTabBar(i)->GetDlgCtrlID()));
                }
                s.tabs[order.front()] = order;
                s.activeTab[order.front()] = static_cast<UINT>(
                    tabbed->GetTabBar(tabbed->GetTabWnd()->GetActiveTab())->GetDlgCtrlID());
            }
        }
        for (CRXKMBaseControlBar* bar : f.Manager()->GetControlBars()) {
            auto* slider = dynamic_cast<CRXKMSlider*>(bar);
            if (slider != nullptr && slider->IsDefault()) {
                const std::vector<UINT> ids = Ids(slider->GetContainerManager()->GetBars());
                s.groups[ids.front()] = ids;
            }
        }
        for (CRXKMMiniFrameWnd* mini : f.Manager()->GetMiniFrames()) {
            if (auto* multi = dynamic_cast<CRXKMMultiMiniFrameWnd*>(mini)) {
                const std::vector<UINT> ids = Ids(multi->GetContainerManager().GetBars());
                if (!ids.empty() && multi->IsWindowVisible()) {
                    CRect rect;
                    multi->GetWindowRect(rect);
                    s.floatingFrames[ids.front()] = rect;
                    s.groups[ids.front()] = ids;
                }
            }
        }
        f.toolbar->GetWindowRect(s.toolbar);
        return s;
    }
};

class DockLayoutPanesTest : public RegistryFixture {
protected:
    void TearDown() override {
        m_first.Destroy();
        m_second.Destroy();
        RegistryFixture::TearDown();
    }
    void CursorAt(CPoint screen) {
        m_harness.MoveTo(screen);
        m_harness.Pump();
    }
    // The layout every test starts from: a group at the left, a tab group at the right, a
    // floating group of two side by side, a floating toolbar and the fixed bar's second tab
    // active.
    void Arrange(PaneFrame& f) {
        f.Pane(103)->UndockControlBar(FALSE);
        EXPECT_TRUE(f.Pane(103)->DockToFrameEdge(CBRS_ALIGN_RIGHT, nullptr, RXKM_DOCK_METHOD_RECT));
        CRXKMDockingControlBar* tabbed = nullptr;
        EXPECT_NE(f.Pane(104)->AttachToTabbedBar(f.Pane(103), RXKM_DOCK_METHOD_RECT, TRUE, tabbed),
                  nullptr);
        EXPECT_TRUE(
            f.Pane(105)->FloatControlBar(CRect(300, 150, 520, 330), RXKM_DOCK_METHOD_RECENT));
        auto* group = dynamic_cast<CRXKMMultiMiniFrameWnd*>(f.Pane(105)->GetParentMiniFrame());
        ASSERT_NE(group, nullptr);
        m_harness.Pump();
        CRect window;
        f.Pane(105)->GetWindowRect(window);
        CursorAt({window.right - 5, window.CenterPoint().y});
        ASSERT_EQ(group->DockBarAtCursor(f.Pane(106)), 0);
        f.fixed->GetTabWnd()->SetActiveTab(1);
        EXPECT_TRUE(
            f.toolbar->FloatControlBar(CRect(500, 400, 620, 440), RXKM_DOCK_METHOD_PROGRAM));
        f.Manager()->AdjustDockingLayout();
        m_harness.Pump();
    }
    static std::vector<BYTE> StoredLayout() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kLayoutKey, 0, KEY_READ, &key) != 0) {
            return {};
        }
        DWORD size = 0;
        RegQueryValueExW(key, L"DockingCBAndSliders", nullptr, nullptr, nullptr, &size);
        std::vector<BYTE> bytes(size);
        RegQueryValueExW(key, L"DockingCBAndSliders", nullptr, nullptr, bytes.data(), &size);
        RegCloseKey(key);
        bytes.resize(size);
        return bytes;
    }
    static void WriteLayout(const std::vector<BYTE>& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kLayoutKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  0);
        RegSetValueExW(key, L"DockingCBAndSliders", 0, REG_BINARY, bytes.data(),
                       static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
    }

    platform::testing::Harness m_harness;
    PaneFrame m_first;
    PaneFrame m_second;
};

TEST_F(DockLayoutPanesTest, TheWholeLayoutComesBackInAFreshFrame) {
    m_first.Make();
    Arrange(m_first);
    const Snapshot saved = Snapshot::Of(m_first);
    ASSERT_EQ(saved.groups.size(), 4U) << "left, right, fixed and floating groups";
    ASSERT_EQ(saved.floatingFrames.size(), 1U);
    ASSERT_TRUE(m_first.Manager()->SaveState(kProfile, 128));
    EXPECT_LT(StoredLayout().size(), 4096U);
    m_first.Destroy();
    m_harness.Pump();

    m_second.Make();
    m_harness.Pump();
    ASSERT_TRUE(m_second.Manager()->LoadState(kProfile, 128));
    m_second.Manager()->ApplyLoadedDockState();
    m_harness.Pump();
    const Snapshot restored = Snapshot::Of(m_second);
    EXPECT_EQ(restored.groups, saved.groups);
    EXPECT_EQ(restored.tabs, saved.tabs);
    EXPECT_EQ(restored.activeTab, saved.activeTab);
    EXPECT_EQ(restored.visible, saved.visible);
    EXPECT_EQ(restored.floatingFrames, saved.floatingFrames);
    EXPECT_EQ(restored.toolbar, saved.toolbar);
    for (const auto& [id, rect] : saved.rects) {
        if (saved.visible.at(id)) {
            EXPECT_EQ(restored.rects.at(id), rect) << id;
        }
    }
}

// A bar that cannot float, docked by the program in a group of panes that can (as a shortcut
// bar above them), comes back in that group as the same window: no group of its own is left
// behind and no copy of it is made.
TEST_F(DockLayoutPanesTest, AFixedBarInAGroupComesBackInThatGroup) {
    auto make = [this](PaneFrame& f) {
        f.Make();
        EXPECT_TRUE(f.fixed->DockNextToBar(f.Pane(101), CBRS_ALIGN_TOP, nullptr));
        f.Manager()->AdjustDockingLayout();
        m_harness.Pump();
    };
    make(m_first);
    Arrange(m_first);
    const Snapshot saved = Snapshot::Of(m_first);
    ASSERT_EQ(saved.groups.size(), 3U) << "left with the fixed bar, right and floating groups";
    ASSERT_TRUE(m_first.Manager()->SaveState(kProfile, 128));
    m_first.Destroy();
    m_harness.Pump();

    make(m_second);
    ASSERT_TRUE(m_second.Manager()->LoadState(kProfile, 128));
    m_second.Manager()->ApplyLoadedDockState();
    m_harness.Pump();
    const Snapshot restored = Snapshot::Of(m_second);
    EXPECT_EQ(restored.groups, saved.groups);
    EXPECT_EQ(restored.tabs, saved.tabs);
    EXPECT_EQ(m_second.fixed->GetSlider(), m_second.Pane(101)->GetSlider());
    int tabbedBars = 0;
    for (CRXKMBaseControlBar* bar : m_second.Manager()->GetControlBars()) {
        auto* slider = dynamic_cast<CRXKMSlider*>(bar);
        if (slider != nullptr && slider->IsDefault()) {
            for (CRXKMDockingControlBar* pane : slider->GetContainerManager()->GetBars()) {
                tabbedBars += dynamic_cast<CRXKMTabbedControlBar*>(pane) != nullptr ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(tabbedBars, 2) << "the fixed bar and the right group's tabs, nothing more";
}

// A caption bar added after the groups lies inside them, over the view only. The groups a
// layout brings back take the place of those the frame made, so it stays there: it used to
// come back above the left group, spanning the frame's whole width.
TEST_F(DockLayoutPanesTest, ABarAddedAfterTheGroupsKeepsItsPlaceAmongThem) {
    std::unique_ptr<CRXKMCaptionBar> caption[2];
    auto make = [this](PaneFrame& f, std::unique_ptr<CRXKMCaptionBar>& bar) {
        f.Make();
        bar = std::make_unique<CRXKMCaptionBar>();
        EXPECT_TRUE(bar->Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, f.frame, 400));
        bar->SetMessage(L"Caption", CRXKMCaptionBar::ALIGN_LEFT);
        f.frame->RecalcLayout();
        m_harness.Pump();
    };
    make(m_first, caption[0]);
    Arrange(m_first);
    const Snapshot saved = Snapshot::Of(m_first);
    CRect left;
    m_first.Pane(101)->GetWindowRect(left);
    CRect savedCaption;
    caption[0]->GetWindowRect(savedCaption);
    ASSERT_GE(savedCaption.left, left.right) << "the caption bar lies right of the left group";
    ASSERT_TRUE(m_first.Manager()->SaveState(kProfile, 128));
    m_first.Destroy();
    m_harness.Pump();

    make(m_second, caption[1]);
    ASSERT_TRUE(m_second.Manager()->LoadState(kProfile, 128));
    m_second.Manager()->ApplyLoadedDockState();
    m_harness.Pump();
    CRect restoredCaption;
    caption[1]->GetWindowRect(restoredCaption);
    EXPECT_EQ(restoredCaption, savedCaption);
    const Snapshot restored = Snapshot::Of(m_second);
    EXPECT_EQ(restored.groups, saved.groups);
    for (const auto& [id, rect] : saved.rects) {
        if (saved.visible.at(id)) {
            EXPECT_EQ(restored.rects.at(id), rect) << id;
        }
    }
    // The caption bars' windows go with their frames, before the bars themselves.
    m_second.Destroy();
    m_harness.Pump();
}

// Little-endian stream pieces for hand-made damage.
struct Bytes {
    std::vector<BYTE> data;
    Bytes& Int(int value) {
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<BYTE>(static_cast<unsigned>(value) >> (8 * i)));
        }
        return *this;
    }
    Bytes& Word(WORD value) {
        data.push_back(static_cast<BYTE>(value));
        data.push_back(static_cast<BYTE>(value >> 8));
        return *this;
    }
    Bytes& Text(const char* text) {
        data.insert(data.end(), text, text + std::strlen(text));
        return *this;
    }
    // A default slider's record at the left, up to its tree.
    Bytes& DefaultSlider() {
        Int(CBRS_ALIGN_LEFT).Int(1).Int(-1).Int(-1);
        Int(0).Int(0).Int(204).Int(600).Int(1).Int(0x2).Int(4).Int(1).Int(0).Int(0);
        return *this;
    }
};

// Each damaged stream is refused: no window the read made stays, no pane counts as restored,
// applying changes nothing and the frame keeps its layout.
TEST_F(DockLayoutPanesTest, DamagedLayoutsAreRefusedAsAWhole) {
    m_first.Make();
    Arrange(m_first);
    ASSERT_TRUE(m_first.Manager()->SaveState(kProfile, 128));
    const std::vector<BYTE> good = StoredLayout();
    ASSERT_GT(good.size(), 100U);
    const Snapshot before = Snapshot::Of(m_first);
    const size_t windows = m_harness.AllWindows().size();

    struct Case {
        std::string name;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"a pane listed first", Bytes().Int(0).Int(1).Int(1).Int(101).Int(0).Int(0).data});
    cases.push_back({"an unknown part-1 id", Bytes().Int(1).Int(999).Int(0).Int(-1).Int(0).data});
    Bytes deep;
    deep.Int(0).Int(1).Int(0).DefaultSlider();
    for (int depth = 0; depth < 10000; ++depth) {
        deep.Int(101).Int(0).Int(0).Int(1).Int(0);
    }
    cases.push_back({"depth 10,000", deep.data});
    Bytes ids;
    ids.Int(0).Int(1).Int(0).DefaultSlider().Int(101).Int(0).Int(0).Int(0).Int(0).Int(0x7FFFFFFF);
    cases.push_back({"an id count of 0x7FFFFFFF", ids.data});
    Bytes wrong;
    wrong.Int(0).Int(1).Int(0).DefaultSlider().Int(-1).Int(1).Int(101);
    wrong.Word(0xFFFF).Word(2).Word(17).Text("CRXKMMiniFrameWnd");
    wrong.Int(WS_POPUP).Int(0).Int(0).Int(100).Int(100).Int(1).Int(101).Int(0).Int(0);
    wrong.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    cases.push_back({"a floating frame where a tabbed bar belongs", wrong.data});
    for (size_t cut = 0; cut < good.size(); ++cut) {
        cases.push_back({"cut at " + std::to_string(cut),
                         std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(cut))});
    }

    for (const Case& c : cases) {
        WriteLayout(c.bytes);
        EXPECT_FALSE(m_first.Manager()->LoadState(kProfile, 128)) << c.name;
        for (auto& [id, pane] : m_first.panes) {
            EXPECT_FALSE(pane->IsStateRestored()) << c.name << ": " << id;
        }
        m_first.Manager()->ApplyLoadedDockState();
        m_harness.Pump();
        EXPECT_EQ(m_harness.AllWindows().size(), windows) << c.name;
        const Snapshot after = Snapshot::Of(m_first);
        EXPECT_EQ(after.rects, before.rects) << c.name;
        EXPECT_EQ(after.groups, before.groups) << c.name;
        EXPECT_EQ(after.tabs, before.tabs) << c.name;
        EXPECT_EQ(after.floatingFrames, before.floatingFrames) << c.name;
    }
    // The good stream still loads.
    WriteLayout(good);
    EXPECT_TRUE(m_first.Manager()->LoadState(kProfile, 128));
}

} // namespace
