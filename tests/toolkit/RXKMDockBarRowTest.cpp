// Dragging docked bars along and across their rows, rows that come and go with their bars,
// and bars that shrink when the frame narrows and grow back when it widens, and go back to
// the places the user gave them.

#include "DockingFixture.h"
#include "RegistryFixture.h"

#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMStatusBar.h"

#include <algorithm>
#include <utility>

namespace {

CPoint GripOf(const CWnd* bar) {
    CRect rect;
    bar->GetWindowRect(rect);
    return {rect.left + 5, rect.top + 5};
}

} // namespace

using DockBarRowTest = DockingFixture;

TEST_F(DockBarRowTest, DraggingAlongTheRowPushesTheNeighbour) {
    FixedBar* a = AddBar({100, 26}, 101);
    FixedBar* b = AddBarAt({100, 26}, 102, 100);
    CRXKMDockBar* top = DockBar(CBRS_ALIGN_TOP);
    ASSERT_EQ(top->GetRows().size(), 1U) << "docking at a place in the row shares it";
    ASSERT_EQ(InDockBar(a).left, 0);
    ASSERT_EQ(InDockBar(b).left, 100);

    const CPoint from = GripOf(a);
    m_harness.Drag(from, from + CSize(30, 2));
    m_harness.Pump();
    EXPECT_EQ(InDockBar(a), CRect(30, 0, 130, 26));
    EXPECT_EQ(InDockBar(b), CRect(130, 0, 230, 26)) << "pushed out of the way";
    EXPECT_EQ(top->GetRows().size(), 1U);
    EXPECT_FALSE(a->IsDragging());
    // The drag object is bound to the frame's dock manager and kept the cursor's last place.
    EXPECT_EQ(a->GetDragFrameImpl().m_pDockManager, m_frame->GetDockManager());
    EXPECT_EQ(a->GetDragFrameImpl().m_ptHot, from + CSize(30, 2));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DockBarRowTest, DraggingAcrossTwoThirdsMakesANewRow) {
    FixedBar* a = AddBar({100, 26}, 101);
    FixedBar* b = AddBarAt({100, 26}, 102, 100);
    CRXKMDockBar* top = DockBar(CBRS_ALIGN_TOP);

    // Sixteen pixels (less than two thirds of 26) keep the bar in its row.
    CPoint from = GripOf(b);
    m_harness.Drag(from, from + CSize(0, 16));
    m_harness.Pump();
    EXPECT_EQ(top->GetRows().size(), 1U);
    EXPECT_EQ(InDockBar(b).top, 0);

    // Twenty pixels down: a new row after the row, holding the bar. (A pause first, or the
    // press would make a double click.)
    m_harness.Advance(1000);
    from = GripOf(b);
    m_harness.Drag(from, from + CSize(0, 20));
    m_harness.Pump();
    ASSERT_EQ(top->GetRows().size(), 2U);
    EXPECT_EQ(top->GetRows()[1]->GetBars().front(), b);
    EXPECT_EQ(InDockBar(b).top, 26);
    EXPECT_EQ(InDockBar(a).top, 0);
    EXPECT_EQ(OnScreen(top).Height(), 52) << "the dock bar grows by the new row";
    EXPECT_EQ(m_frame->GetDockManager()->GetClientAreaRect().top, 52);

    // Back up under the first row's centre: the bar joins it and its own row goes away.
    m_harness.Advance(1000);
    from = GripOf(b);
    m_harness.Drag(from, from + CSize(0, -26), 6);
    m_harness.Pump();
    ASSERT_EQ(top->GetRows().size(), 1U);
    EXPECT_EQ(top->GetRows()[0]->GetBars().size(), 2U);
    EXPECT_EQ(OnScreen(top).Height(), 26) << "the dock bar shrinks by the removed row";
    EXPECT_EQ(m_frame->GetDockManager()->GetClientAreaRect().top, 26);
}

TEST_F(DockBarRowTest, AnExclusiveRowTakesNoOtherBarAndSwapsInstead) {
    FixedBar* menu = AddBar({300, 22}, 101);
    menu->SetExclusiveRow(TRUE);
    // Docked at a place in the menu bar's row, a toolbar still gets a row of its own.
    FixedBar* tools = AddBarAt({100, 26}, 102, 400);
    CRXKMDockBar* top = DockBar(CBRS_ALIGN_TOP);
    ASSERT_EQ(top->GetRows().size(), 2U);
    EXPECT_EQ(top->GetRows()[0]->GetBars().front(), menu);
    EXPECT_EQ(top->GetRows()[1]->GetBars().front(), tools);

    // Dragging the toolbar up onto the menu bar's row swaps the rows.
    const CPoint from = GripOf(tools);
    m_harness.Drag(from, from + CSize(0, -22), 4);
    m_harness.Pump();
    ASSERT_EQ(top->GetRows().size(), 2U);
    EXPECT_EQ(top->GetRows()[0]->GetBars().front(), tools);
    EXPECT_EQ(top->GetRows()[1]->GetBars().front(), menu);
    EXPECT_EQ(InDockBar(tools).top, 0);
    EXPECT_EQ(InDockBar(menu).top, 26);
}

TEST_F(DockBarRowTest, BarsShrinkFromTheLastWhenTheFrameNarrowsAndGrowBack) {
    FixedBar* a = AddBar({200, 26}, 101);
    FixedBar* b = AddBarAt({200, 26}, 102, 200);
    FixedBar* c = AddBarAt({200, 26}, 103, 400);
    ASSERT_EQ(DockBar(CBRS_ALIGN_TOP)->GetRows().size(), 1U);
    CRect frame = OnScreen(m_frame);
    CRect client;
    m_frame->GetClientRect(client);
    const int border = frame.Width() - client.Width();

    // 500 wide: 100 missing, all taken from the last bar (minimum 20).
    m_frame->SetWindowPos(nullptr, 0, 0, 500 + border, frame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_harness.Pump();
    EXPECT_EQ(InDockBar(a), CRect(0, 0, 200, 26));
    EXPECT_EQ(InDockBar(b), CRect(200, 0, 400, 26));
    EXPECT_EQ(InDockBar(c), CRect(400, 0, 500, 26));
    // 300 wide: the last bar stops at its minimum, the one before gives the rest.
    m_frame->SetWindowPos(nullptr, 0, 0, 300 + border, frame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_harness.Pump();
    EXPECT_EQ(InDockBar(c).Width(), 20);
    EXPECT_EQ(InDockBar(b).Width(), 80);
    EXPECT_EQ(InDockBar(a).Width(), 200);
    EXPECT_EQ(InDockBar(c).right, 300);

    // Room returns: each bar grows back to its own length.
    m_frame->SetWindowPos(nullptr, 0, 0, 800 + border, frame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_harness.Pump();
    EXPECT_EQ(InDockBar(a), CRect(0, 0, 200, 26));
    EXPECT_EQ(InDockBar(b), CRect(200, 0, 400, 26));
    EXPECT_EQ(InDockBar(c), CRect(400, 0, 600, 26));
}

TEST_F(DockBarRowTest, ABarWhoseWindowGoesLeavesItsRowAndTheLayout) {
    FixedBar* a = AddBar({100, 26}, 101);
    FixedBar* b = AddBar({100, 26}, 102);
    CRXKMDockBar* top = DockBar(CBRS_ALIGN_TOP);
    ASSERT_EQ(top->GetRows().size(), 2U);
    b->DestroyWindow();
    EXPECT_EQ(top->GetRows().size(), 1U);
    EXPECT_EQ(top->GetDockedBars(), std::vector<CRXKMControlBar*>{a});
    EXPECT_EQ(OnScreen(top).Height(), 26);
    CRXKMStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    const auto& bars = m_frame->GetDockManager()->GetControlBars();
    ASSERT_NE(std::find(bars.begin(), bars.end(), &status), bars.end());
    status.DestroyWindow();
    EXPECT_EQ(std::find(bars.begin(), bars.end(), &status), bars.end());
    m_frame->RecalcLayout();
}

TEST_F(DockBarRowTest, RecentRowIndexOutsideTheRowsMakesOneNewRow) {
    FixedBar* a = AddBar({100, 26}, 101);
    CRXKMDockBar* top = DockBar(CBRS_ALIGN_TOP);
    for (int index : {-5, 2147483647, 3}) {
        auto bar = std::make_unique<FixedBar>(CSize(100, 26));
        ASSERT_TRUE(bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 200,
                                RXKM_CBRS_FLOAT));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        bar->GetRecentDockInfo().m_nRecentRowIndex = index;
        bar->GetRecentDockInfo().m_pRecentDockBar = top;
        const size_t rows = top->GetRows().size();
        ASSERT_TRUE(bar->DockControlBar(top, nullptr, RXKM_DOCK_METHOD_PROGRAM)) << index;
        EXPECT_EQ(top->GetRows().size(), rows + 1) << index;
        EXPECT_EQ(top->GetRows().back()->GetBars().front(), bar.get()) << index;
        m_bars.push_back(std::move(bar));
    }
    EXPECT_EQ(top->GetRows().front()->GetBars().front(), a);
    // An index inside the rows joins that row.
    auto joining = std::make_unique<FixedBar>(CSize(100, 26));
    ASSERT_TRUE(joining->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, 201,
                                RXKM_CBRS_FLOAT));
    joining->EnableDocking(CBRS_ALIGN_ANY);
    joining->GetRecentDockInfo().m_nRecentRowIndex = 0;
    joining->GetRecentDockInfo().m_pRecentDockBar = top;
    const size_t rows = top->GetRows().size();
    ASSERT_TRUE(joining->DockControlBar(top, nullptr, RXKM_DOCK_METHOD_RECENT));
    EXPECT_EQ(top->GetRows().size(), rows);
    EXPECT_EQ(top->GetRows().front()->GetBars().size(), 2U);
    m_bars.push_back(std::move(joining));
}

// A row of A (0–100) and B (100–220) back to back, and C 40 pixels after B (260–360).
class DockBarRowGapTest : public DockingFixture {
protected:
    void DragTheMiddleBarOut(CSize drag, int steps) {
        m_a = AddBarAt({100, 26}, 101, 0);
        m_b = AddBarAt({120, 26}, 102, 100);
        m_c = AddBarAt({100, 26}, 103, 260);
        ASSERT_EQ(DockBar(CBRS_ALIGN_TOP)->GetRows().size(), 1U);
        ASSERT_EQ(InDockBar(m_b).left, 100);
        ASSERT_EQ(InDockBar(m_c).left, 260);
        const CPoint from = GripOf(m_b);
        m_harness.Drag(from, from + drag, steps);
        m_harness.Pump();
    }
    FixedBar* m_a = nullptr;
    FixedBar* m_b = nullptr;
    FixedBar* m_c = nullptr;
};

// The bars behind a bar dragged out of their row move up by its length; the space the user
// had left between the bars stays.
TEST_F(DockBarRowGapTest, ABarDraggedIntoARowOfItsOwnLeavesNoGap) {
    ASSERT_NO_FATAL_FAILURE(DragTheMiddleBarOut({0, 20}, 8));
    const auto& rows = DockBar(CBRS_ALIGN_TOP)->GetRows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1]->GetBars(), std::vector<CRXKMControlBar*>{m_b});
    EXPECT_EQ(InDockBar(m_a), CRect(0, 0, 100, 26));
    EXPECT_EQ(InDockBar(m_c), CRect(140, 0, 240, 26));
    // Where the bars now stand is where they belong: a later re-arrangement keeps it.
    m_frame->RecalcLayout();
    EXPECT_EQ(InDockBar(m_c), CRect(140, 0, 240, 26));
}

TEST_F(DockBarRowGapTest, ABarPulledOffTheDockBarsLeavesNoGap) {
    ASSERT_NO_FATAL_FAILURE(DragTheMiddleBarOut({0, 200}, 1));
    EXPECT_TRUE(m_b->IsFloating());
    EXPECT_EQ(DockBar(CBRS_ALIGN_TOP)->GetRows().size(), 1U);
    EXPECT_EQ(InDockBar(m_a), CRect(0, 0, 100, 26));
    EXPECT_EQ(InDockBar(m_c), CRect(140, 0, 240, 26));
}

// A row of bars the user spread out (A at 0, B at 300, C at 600), in the frame of a program
// that keeps its settings.
class PushedBarsTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        m_frame = MakeDockingFrame();
        for (const auto& [id, x] :
             {std::pair{101U, 0}, std::pair{102U, 300}, std::pair{103U, 600}}) {
            m_bars.push_back(std::make_unique<FixedBar>(CSize(100, 26)));
            FixedBar* bar = m_bars.back().get();
            ASSERT_TRUE(bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(), m_frame, id,
                                    RXKM_CBRS_FLOAT));
            bar->EnableDocking(CBRS_ALIGN_ANY);
            const CRect place(x, 0, x + 100, 26);
            m_frame->DockControlBar(bar, RXKM_IDW_DOCKBAR_TOP, &place);
        }
        m_harness.Pump();
    }
    void TearDown() override {
        if (::IsWindow(m_frame->GetSafeHwnd())) {
            m_frame->DestroyWindow();
        }
        RegistryFixture::TearDown();
    }
    std::vector<int> Starts() const {
        std::vector<int> starts;
        for (const auto& bar : m_bars) {
            CRect rect;
            bar->GetWindowRect(rect);
            bar->GetParent()->ScreenToClient(rect);
            starts.push_back(rect.left);
        }
        return starts;
    }
    // Drags the frame's right border by dx, as a hand sizes it.
    void SizeBy(int dx) {
        CRect frame;
        m_frame->GetWindowRect(frame);
        const CPoint grip(frame.right - 2, frame.CenterPoint().y);
        m_harness.Advance(1000);
        m_harness.Drag(grip, grip + CSize(dx, 0), 8);
        m_harness.Pump();
    }

    platform::testing::Harness m_harness;
    CRXKMMDIFrameWnd* m_frame = nullptr;
    std::vector<std::unique_ptr<FixedBar>> m_bars;
};

// Bars a narrower frame pushed aside go back to their places when it widens again, and the
// places saved are theirs, not where the narrow frame had pushed them.
TEST_F(PushedBarsTest, ShrinkingAndGrowingTheFrameBringsTheBarsBackToTheirPlaces) {
    ASSERT_EQ(Starts(), (std::vector<int>{0, 300, 600}));
    SizeBy(-450);
    const std::vector<int> pushed = Starts();
    EXPECT_LT(pushed[2], 600);
    EXPECT_LT(pushed[1], 300);

    FixedBar* middle = m_bars[1].get();
    middle->CRXKMControlBar::SaveState(nullptr, -1, UINT(-1));
    CRXKMRegistry reg(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(RXKMGetRegistryKey(L"RXKControlBars", nullptr, L"RXKMControlBar-102")));
    CRect saved;
    ASSERT_TRUE(reg.Read(L"RectRecentDocked", saved));
    EXPECT_EQ(saved, CRect(300, 0, 400, 26));

    SizeBy(450);
    EXPECT_EQ(Starts(), (std::vector<int>{0, 300, 600}));
}
