// Toolbars the user made: saved with the frame, made again at the next start with their
// buttons and in their places; a deleted one stays gone; one whose stored state is damaged is
// not made, and the rest comes back as it was.

#include "RegistryFixture.h"

#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "tests/toolkit/demo/program/DemoFrame.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/docking/RXKMDockBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kFirst = CDemoFrame::kUserToolbarFirst;

class UserToolbarsTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        InitCommonControls();
        RXKMGetGlobalData().UpdateSysColors();
        m_workspace.SetRegistryBase(L"Settings");
    }
    void TearDown() override {
        if (m_frame != nullptr) {
            m_frame->DestroyWindow();
            m_harness.Pump();
        }
        CRXKMToolBar::ResetClassState();
        RegistryFixture::TearDown();
    }

    // A start of the demo: its frame loads what the workspace holds.
    CDemoFrame& Start() {
        m_frame = new CDemoFrame({});
        EXPECT_TRUE(m_frame->CreateDemo(CRect(20, 20, 1000, 740)));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_harness.Pump();
        return *m_frame;
    }
    // The end of a run: the frame saves as it does when it closes, then goes.
    void Quit() {
        ASSERT_TRUE(m_workspace.SaveState(nullptr, &m_frame->GetFrameImpl()));
        m_frame->DestroyWindow();
        m_harness.Pump();
        m_frame = nullptr;
    }
    // What the customise sheet's New does: the frame makes the bar on request.
    CRXKMToolBar* New(const wchar_t* name, std::vector<UINT> commands) {
        auto* bar = reinterpret_cast<CRXKMToolBar*>(
            m_frame->SendMessage(RXKTOOLBAR_CREATE, 0, reinterpret_cast<LPARAM>(name)));
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr) {
            return nullptr;
        }
        for (UINT command : commands) {
            EXPECT_GE(bar->InsertButtonCopy(CRXKMToolbarButton(command, -1, L"Cmd")), 0);
        }
        bar->AdjustLayout();
        m_harness.Pump();
        return bar;
    }
    CRXKMToolBar* UserBar(UINT id) const {
        for (CRXKMToolBar* bar : m_frame->GetFrameImpl().GetUserToolbars()) {
            if (static_cast<UINT>(bar->GetDlgCtrlID()) == id) {
                return bar;
            }
        }
        return nullptr;
    }
    static int LiveBarsWithId(UINT id) {
        int count = 0;
        for (CRXKMToolBar* bar : CRXKMToolBar::GetAllToolbars()) {
            count += bar->GetSafeHwnd() != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id;
        }
        return count;
    }
    static std::vector<UINT> Commands(const CRXKMToolBar* bar) {
        std::vector<UINT> commands;
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            const CRXKMToolbarButton* button = bar->GetButton(i);
            if (static_cast<const void*>(button) != bar->GetCustomizeButton()) {
                commands.push_back(button->m_nID);
            }
        }
        return commands;
    }
    static std::wstring Name(const CWnd* bar) {
        CString name;
        bar->GetWindowText(name);
        return name.Str();
    }
    // The bar's place in the frame's client area.
    CRect Place(const CWnd* bar) const {
        CRect rect;
        bar->GetWindowRect(rect);
        m_frame->ScreenToClient(rect);
        return rect;
    }
    // The key a user toolbar's buttons are kept under.
    static CString ButtonsKey(UINT id) {
        return RXKMGetRegistryKey(L"RXKToolBars", L"",
                                  (L"RXKToolBar-" + std::to_wstring(id)).c_str());
    }

    platform::testing::Harness m_harness;
    CRXKMWorkspace m_workspace;
    CDemoFrame* m_frame = nullptr;
};

TEST_F(UserToolbarsTest, AUserToolbarComesBackDockedWhereItWasAndADeletedOneStaysGone) {
    Start();
    CRXKMToolBar* mine = New(L"Mine", {57600, 57601, 57603});
    CRXKMToolBar* other = New(L"Other", {57635});
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(other, nullptr);
    // New bars float; the user docks one at the frame's left edge.
    ASSERT_TRUE(mine->IsFloating());
    m_frame->DockControlBar(mine, RXKM_IDW_DOCKBAR_LEFT);
    m_frame->RecalcLayout();
    m_harness.Pump();
    ASSERT_FALSE(mine->IsFloating());
    const CRect place = Place(mine);
    Quit();

    Start();
    ASSERT_EQ(m_frame->GetFrameImpl().GetUserToolbars().size(), 2U);
    CRXKMToolBar* again = UserBar(kFirst);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Name(again), L"Mine");
    EXPECT_EQ(Commands(again), (std::vector<UINT>{57600, 57601, 57603}));
    EXPECT_FALSE(again->IsFloating());
    ASSERT_NE(again->GetParentDockBar(), nullptr);
    EXPECT_EQ(again->GetParentDockBar()->GetCurrentAlignment(),
              static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(Place(again), place);
    EXPECT_TRUE(again->IsUserDefined());
    CRXKMToolBar* otherAgain = UserBar(kFirst + 1);
    ASSERT_NE(otherAgain, nullptr);
    EXPECT_EQ(Name(otherAgain), L"Other");
    EXPECT_EQ(Commands(otherAgain), (std::vector<UINT>{57635}));

    // Deleted as the sheet's Delete does it: the next start has no such bar.
    ASSERT_TRUE(m_frame->SendMessage(RXKTOOLBAR_DELETE, 0, reinterpret_cast<LPARAM>(otherAgain)));
    Quit();
    Start();
    ASSERT_EQ(m_frame->GetFrameImpl().GetUserToolbars().size(), 1U);
    EXPECT_NE(UserBar(kFirst), nullptr);
    EXPECT_EQ(LiveBarsWithId(kFirst + 1), 0);

    // A second load on the running frame replaces the bars instead of doubling them.
    m_workspace.LoadState(nullptr, &m_frame->GetFrameImpl());
    EXPECT_EQ(m_frame->GetFrameImpl().GetUserToolbars().size(), 1U);
    EXPECT_EQ(LiveBarsWithId(kFirst), 1);
}

TEST_F(UserToolbarsTest, ADamagedStoredToolbarIsNotMadeAndNothingElseChanges) {
    Start();
    New(L"Kept", {57600, 57601});
    New(L"Damaged", {57603, 57635});
    const std::vector<UINT> mainButtons = Commands(m_frame->GetBar(0));
    Quit();

    // The second bar's buttons cut in half.
    std::vector<BYTE> cut;
    {
        CRXKMRegistry reg(FALSE, FALSE);
        ASSERT_TRUE(reg.Open(ButtonsKey(kFirst + 1)));
        BYTE* data = nullptr;
        UINT size = 0;
        ASSERT_TRUE(reg.Read(L"Buttons", data, size));
        std::unique_ptr<BYTE[]> owned(data);
        ASSERT_GT(size, 8U);
        cut.assign(data, data + size / 2);
        ASSERT_TRUE(reg.Write(L"Buttons", cut.data(), static_cast<UINT>(cut.size())));
    }

    Start();
    ASSERT_EQ(m_frame->GetFrameImpl().GetUserToolbars().size(), 1U);
    CRXKMToolBar* kept = UserBar(kFirst);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Name(kept), L"Kept");
    EXPECT_EQ(Commands(kept), (std::vector<UINT>{57600, 57601}));
    EXPECT_EQ(LiveBarsWithId(kFirst + 1), 0);
    EXPECT_EQ(Commands(m_frame->GetBar(0)), mainButtons);
    // The damaged value is left as it was found.
    CRXKMRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(ButtonsKey(kFirst + 1)));
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(reg.Read(L"Buttons", data, size));
    std::unique_ptr<BYTE[]> owned(data);
    EXPECT_EQ(std::vector<BYTE>(data, data + size), cut);
}

} // namespace
