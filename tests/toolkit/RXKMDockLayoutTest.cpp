// The dock manager's saved layout and its floating frames: the stream and its damaged forms,
// floating frames following the application's and the document window's activation and print
// preview, the frame's border-space answers, the toolbar base and its non-client area, bars
// made from dialog templates and the top-level frame lookup.

#include "DockingFixture.h"
#include "RegistryFixture.h"
#include "resources/resource.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/PrintPreviewState.h"
#include "platform/base/Registry.h"
#include "platform/controls/Controls.h"
#include "toolkit/bars/RXKMBaseToolBar.h"
#include "toolkit/bars/RXKMControlBarImpl.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <string>
#include <vector>

namespace {

const wchar_t* const kProfile = L"Software\\Varnholt\\Pellmark\\Layout\\";
const wchar_t* const kLayoutKey = L"Software\\Varnholt\\Pellmark\\Layout\\RXKMDockManager-128";

class DockLayoutTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        m_frame = MakeDockingFrame();
        ASSERT_TRUE(m_status.Create(m_frame));
        m_frame->RecalcLayout();
    }
    void TearDown() override {
        if (::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();
        }
        RegistryFixture::TearDown();
    }

    static void WriteLayout(const std::vector<BYTE>& bytes, DWORD type = REG_BINARY) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kLayoutKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  0);
        RegSetValueExW(key, L"DockingCBAndSliders", 0, type, bytes.data(),
                       static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
    }
    static std::vector<BYTE> StoredLayout() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kLayoutKey, 0, KEY_READ, &key) != 0) {
            return {};
        }
        std::vector<BYTE> bytes(256);
        DWORD size = static_cast<DWORD>(bytes.size());
        RegQueryValueExW(key, L"DockingCBAndSliders", nullptr, nullptr, bytes.data(), &size);
        RegCloseKey(key);
        bytes.resize(size);
        return bytes;
    }

    platform::testing::Harness m_harness;
    CRXKMMDIFrameWnd* m_frame = nullptr;
    CRXKMStatusBar m_status;
};

// The layout of a frame without floating frames or panes is four empty parts; the bars' own
// values come back with it, and applying them puts a fixed bar back as it was shown.
TEST_F(DockLayoutTest, SavedLayoutComesBackAndAppliesTheBarsOwnState) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    m_status.ShowControlBar(FALSE, FALSE, FALSE);
    ASSERT_TRUE(manager->SaveState(kProfile, 128));
    EXPECT_EQ(StoredLayout(), std::vector<BYTE>(16, 0));

    m_status.ShowControlBar(TRUE, FALSE, FALSE);
    ASSERT_TRUE(manager->LoadState(kProfile, 128));
    EXPECT_TRUE(m_status.IsStateRestored());
    EXPECT_TRUE(m_status.IsWindowVisible()) << "nothing shows before the layout is applied";
    manager->ApplyLoadedDockState();
    EXPECT_FALSE(m_status.IsWindowVisible());
    EXPECT_FALSE(CRXKMDockManager::m_bRestoringDockState);
    CRect client;
    m_frame->GetClientRect(client);
    EXPECT_EQ(manager->GetClientAreaRect().bottom, client.bottom);
}

// A damaged or foreign value is refused as a whole: nothing of it is applied, later applies
// stay off, and the next save writes a good layout that loads again.
TEST_F(DockLayoutTest, DamagedLayoutsAreRefusedAndTheNextSaveIsGood) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    m_status.ShowControlBar(FALSE, FALSE, FALSE);
    ASSERT_TRUE(manager->SaveState(kProfile, 128));
    m_status.ShowControlBar(TRUE, FALSE, FALSE);

    auto withCount = [](int part, BYTE value) {
        std::vector<BYTE> bytes(16, 0);
        bytes[static_cast<size_t>(part) * 4] = value;
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        DWORD type;
    };
    std::vector<Case> cases = {
        {"empty", {}, REG_BINARY},
        {"cut in the last count", std::vector<BYTE>(15, 0), REG_BINARY},
        {"cut after the first count", std::vector<BYTE>(4, 0), REG_BINARY},
        {"tabbed bars", withCount(0, 1), REG_BINARY},
        {"panes and sliders", withCount(1, 1), REG_BINARY},
        {"floating frames", withCount(2, 1), REG_BINARY},
        {"huge frame count",
         {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0},
         REG_BINARY},
        {"auto-hidden panes", withCount(3, 1), REG_BINARY},
        {"a trailing byte", std::vector<BYTE>(17, 0), REG_BINARY},
        {"text value", std::vector<BYTE>(16, 0), REG_SZ},
    };
    for (const Case& c : cases) {
        WriteLayout(c.bytes, c.type);
        EXPECT_FALSE(manager->LoadState(kProfile, 128)) << c.name;
        EXPECT_TRUE(manager->IsLoadedLayoutInvalid()) << c.name;
        manager->ApplyLoadedDockState();
        EXPECT_TRUE(m_status.IsWindowVisible()) << c.name << ": applied";

        ASSERT_TRUE(manager->SaveState(kProfile, 128)) << c.name;
        EXPECT_EQ(StoredLayout(), std::vector<BYTE>(16, 0)) << c.name;
        m_status.ShowControlBar(FALSE, FALSE, FALSE);
        ASSERT_TRUE(manager->SaveState(kProfile, 128));
        m_status.ShowControlBar(TRUE, FALSE, FALSE);
    }
    // A missing value keeps the flag as it was; a good load clears it.
    RegDeleteKeyW(HKEY_CURRENT_USER, kLayoutKey);
    EXPECT_FALSE(manager->LoadState(kProfile, 128));
    EXPECT_TRUE(manager->IsLoadedLayoutInvalid());
    ASSERT_TRUE(manager->SaveState(kProfile, 128));
    EXPECT_TRUE(manager->LoadState(kProfile, 128));
    EXPECT_FALSE(manager->IsLoadedLayoutInvalid());
}

// A stand-in floating frame: a popup registered with its frame's dock manager.
class ListedMiniFrame : public CRXKMMiniFrameWnd {
public:
    ListedMiniFrame(bool toolbar, int bars) : m_bars(bars), m_toolbar(toolbar) {}
    BOOL HoldsToolBar() const override { return m_toolbar; }
    int GetControlBarCount() const override { return m_bars; }
    BOOL Make(CFrameWnd* pFrame, CRXKMDockManager* pManager, int x) {
        m_hParentWnd = pFrame->GetSafeHwnd();
        if (!CWnd::CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE,
                            CRect(x, 100, x + 80, 140), pFrame, 0)) {
            return FALSE;
        }
        return pManager->AddMiniFrame(this);
    }
    int m_bars;

protected:
    void PostNcDestroy() override {} // owned by the test

private:
    bool m_toolbar;
};

using MiniFrameListTest = DockingFixture;

// Floating toolbars go with the application's activation and the frame's minimising; a frame
// that no longer holds a bar stays hidden; print preview hides every floating frame.
TEST_F(MiniFrameListTest, FloatingFramesFollowActivationMinimisingAndPreview) {
    CRXKMDockManager* manager = m_frame->GetDockManager();
    ListedMiniFrame toolbar(true, 1);
    ListedMiniFrame emptied(true, 1);
    ListedMiniFrame pane(false, 1);
    ASSERT_TRUE(toolbar.Make(m_frame, manager, 100));
    ASSERT_TRUE(emptied.Make(m_frame, manager, 200));
    ASSERT_TRUE(pane.Make(m_frame, manager, 300));
    EXPECT_FALSE(manager->AddMiniFrame(&toolbar)) << "listed once";
    EXPECT_EQ(manager->FindMiniFrameAtPoint(CPoint(210, 120), nullptr), &emptied);
    EXPECT_EQ(manager->FindMiniFrameAtPoint(CPoint(210, 120), &emptied), nullptr);

    m_frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(toolbar.IsWindowVisible());
    EXPECT_FALSE(emptied.IsWindowVisible());
    EXPECT_TRUE(pane.IsWindowVisible()) << "only toolbars leave with the application";
    emptied.m_bars = 0;
    m_frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(toolbar.IsWindowVisible());
    EXPECT_FALSE(emptied.IsWindowVisible());

    m_frame->ShowWindow(SW_MINIMIZE);
    m_harness.Pump();
    EXPECT_FALSE(toolbar.IsWindowVisible());
    m_frame->ShowWindow(SW_RESTORE);
    m_harness.Pump();
    EXPECT_TRUE(toolbar.IsWindowVisible());

    CPrintPreviewState state;
    state.dwStates = 0x5;
    m_frame->OnSetPreviewMode(TRUE, &state);
    EXPECT_FALSE(toolbar.IsWindowVisible());
    EXPECT_FALSE(pane.IsWindowVisible());
    EXPECT_EQ(state.dwStates, 0x5u) << "the dock manager keeps its own record of the bars";
    m_frame->OnSetPreviewMode(FALSE, &state);
    EXPECT_TRUE(toolbar.IsWindowVisible());
    EXPECT_TRUE(pane.IsWindowVisible());

    pane.DestroyWindow();
    EXPECT_EQ(manager->GetMiniFrames().size(), 2u) << "a destroyed frame leaves the list";
    toolbar.DestroyWindow();
    emptied.DestroyWindow();
    EXPECT_TRUE(manager->GetMiniFrames().empty());
}

// A document window's floating bars all go when it is deactivated, and with it when it closes.
TEST_F(MiniFrameListTest, DocumentWindowsHideAndDestroyTheirFloatingFrames) {
    auto* first = new CRXKMMDIChildWnd;
    ASSERT_TRUE(first->Create(nullptr, L"One", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), m_frame));
    auto* floating = new ListedMiniFrame(false, 1);
    ASSERT_TRUE(floating->Make(first, first->GetDockManager(), 100));
    const HWND hFloating = floating->GetSafeHwnd();

    auto* second = new CRXKMMDIChildWnd;
    ASSERT_TRUE(second->Create(nullptr, L"Two", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(20, 20, 320, 220), m_frame));
    m_frame->MDIActivate(second);
    m_harness.Pump();
    EXPECT_FALSE(floating->IsWindowVisible());
    m_frame->MDIActivate(first);
    m_harness.Pump();
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(m_frame->MDIGetActive(), first);

    first->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hFloating));
    delete floating;
}

// Asked for its border space, the frame answers what its docking layout leaves; requests for
// border widths are granted.
TEST_F(MiniFrameListTest, BorderSpaceIsWhatTheLayoutLeaves) {
    AddBar({120, 26}, 301);
    m_frame->RecalcLayout();
    CRect space;
    EXPECT_TRUE(m_frame->NegotiateBorderSpace(CFrameWnd::borderGet, space));
    EXPECT_EQ(space, m_frame->GetDockManager()->GetClientAreaRect());
    EXPECT_GT(space.top, 0);
    CRect widths(0, 5000, 0, 0);
    EXPECT_TRUE(m_frame->NegotiateBorderSpace(CFrameWnd::borderRequest, widths));
}

// A toolbar-like bar with the non-client companion: the bar's insets come off the window, and
// the gripper is the window part before the client area.
class NcBar : public CRXKMBaseToolBar {
public:
    NcBar() : m_impl(this) {}
    CSize CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) override {
        return bHorz ? CSize(150, 30) : CSize(30, 150);
    }
    CRXKMControlBarImpl m_impl;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NCCALCSIZE) {
            CRXKMBaseToolBar::WindowProc(message, wParam, lParam);
            m_impl.CalcNcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
            return 0;
        }
        return CRXKMBaseToolBar::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MiniFrameListTest, ToolbarBaseNonClientAreaAndGripper) {
    struct Case {
        DWORD style;
        CRect window;  // in the frame
        CRect client;  // expected, relative to the window
        CRect gripper; // expected, relative to the window
        CSize minimum;
    };
    const Case cases[] = {
        // Borders 6, 6, 2, 2 plus 7 gripper pixels on the left.
        // The top bar's bottom border bit takes one more pixel.
        {CBRS_TOP | CBRS_GRIPPER, CRect(0, 0, 150, 30), CRect(13, 2, 144, 27), CRect(0, 0, 12, 30),
         CSize(40, 16)},
        // Vertical: the widths turn and the gripper goes to the top.
        {CBRS_LEFT | CBRS_GRIPPER, CRect(0, 0, 30, 150), CRect(2, 13, 27, 144), CRect(0, 0, 30, 12),
         CSize(16, 40)},
    };
    for (const Case& c : cases) {
        NcBar bar;
        ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | c.style, c.window, m_frame, 310,
                               RXKM_CBRS_FLOAT));
        bar.SetWindowPos(nullptr, 0, 0, c.window.Width(), c.window.Height(),
                         SWP_NOZORDER | SWP_NOMOVE | SWP_FRAMECHANGED);
        CRect window = OnScreen(&bar);
        CRect client;
        bar.GetClientRect(client);
        bar.ClientToScreen(client);
        client.OffsetRect(-window.left, -window.top);
        EXPECT_EQ(client, c.client) << std::hex << c.style;
        CRect gripper;
        bar.m_impl.GetGripperRect(gripper, FALSE);
        EXPECT_EQ(gripper, c.gripper) << std::hex << c.style;
        CRect inClient;
        bar.m_impl.GetGripperRect(inClient, TRUE);
        gripper.OffsetRect(-c.client.left, -c.client.top);
        EXPECT_EQ(inClient, gripper) << std::hex << c.style;
        EXPECT_EQ(bar.GetMinSize(), c.minimum);
        EXPECT_EQ(bar.GetDragMode(), 1);
        bar.m_impl.DrawNcArea();
    }
}

// A bar made from a dialog template: the template's controls, the bar's id, the size kept.
TEST_F(MiniFrameListTest, BarsFromDialogTemplates) {
    class TemplateBar : public CRXKMControlBar {
    public:
        TemplateBar() { m_lpszTemplateName = MAKEINTRESOURCEW(IDD_BAR_TEMPLATE); }
        CSize TemplateSize() const { return m_sizeDialog; }
    };
    InitCommonControls(); // the template's edit box
    TemplateBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 320,
                           RXKM_CBRS_FLOAT));
    EXPECT_EQ(bar.GetDlgCtrlID(), 320);
    EXPECT_NE(bar.GetDlgItem(IDC_BAR_EDIT), nullptr);
    CRect window = OnScreen(&bar);
    EXPECT_EQ(bar.TemplateSize(), window.Size());
    EXPECT_GT(window.Width(), 120);

    class MissingTemplateBar : public CRXKMControlBar {
    public:
        MissingTemplateBar() { m_lpszTemplateName = MAKEINTRESOURCEW(9999); }
    };
    MissingTemplateBar missing;
    EXPECT_FALSE(missing.Create(nullptr, WS_CHILD, CRect(), m_frame, 321, RXKM_CBRS_FLOAT));
}

// The top-level frame of a bar in a document window is the main frame.
TEST_F(MiniFrameListTest, TopLevelFrameOfNestedWindows) {
    auto* child = new CRXKMMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), m_frame));
    FixedBar bar({100, 24});
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), child, 400,
                           RXKM_CBRS_FLOAT));
    EXPECT_EQ(RXKMGetTopLevelFrame(&bar), m_frame);
    EXPECT_EQ(RXKMGetTopLevelFrame(child), m_frame);
    EXPECT_EQ(RXKMGetTopLevelFrame(m_frame), m_frame);
    EXPECT_EQ(RXKMGetTopLevelFrame(nullptr), nullptr);
    CWnd unmade;
    EXPECT_EQ(RXKMGetTopLevelFrame(&unmade), nullptr);
}

} // namespace
