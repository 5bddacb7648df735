// The base view in a frame as a user drives it: its grid, scroll bars, mouse, keys and wheel,
// and its logical drawing surface.

#include "tests/framework/RecordingGraphics.h"
#include "tests/platform/afx/AfxFixture.h"

#include "grid/KTBaseView.h"
#include "grid/KTBaseViewGridController.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTTool.h"

#include "app/KTDskStore_GridViewBase.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/user/User.h"

#include <algorithm>
#include <string>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

class CountingController : public CKTBaseViewGridController {
public:
    CountingController() : CKTBaseViewGridController(nullptr) {}
    void GetColumnIds(std::vector<int>& ids) override { ids = {1, 2, 3, 4, 5}; }
    void OnObjectChanged(ISUUndoObject*) override {}
    void OnObjectVanished(ISUUndoObject*) override {}
    void OnObjectReappeared(ISUUndoObject*) override {}
    void FillRows() override {
        for (int i = 0; i < 40; ++i)
            GetGrid()->GetCell(GetGrid()->AppendRow(), 1)->SetText(L"row " + std::to_wstring(i));
    }
    void CustomizeColumns() override { ++customized; }
    void OnMouseLeaveSeen() { ++leaves; }
    int customized = 0;
    int leaves = 0;
};

class TestBaseView : public CKTBaseView {
public:
    CKTDskStore_GridViewBase* GetLayoutStoreItem() override { return &record; }
    CKTBaseViewGridController* CreateController() override { return new CountingController; }
    void InsertItem() override { ++inserts; }
    void DeleteItem() override { ++deletes; }
    void OnUpdateDeleteItem(CCmdUI* ui) override { ui->Enable(deleteEnabled); }
    CountingController* Controller() { return static_cast<CountingController*>(GetController()); }

    CKTDskStore_ResourceItem record;
    int inserts = 0;
    int deletes = 0;
    BOOL deleteEnabled = TRUE;
};

class Frame : public CFrameWnd {
public:
    TestBaseView* view = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCTW*, CCreateContext*) override {
        view = new TestBaseView;
        return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                            AFX_IDW_PANE_FIRST, nullptr);
    }
};

class KTBaseViewTest : public AfxTest {
protected:
    void SetUp() override {
        frame = new Frame;
        ASSERT_TRUE(frame->Create(nullptr, L"Sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(20, 20, 620, 420)));
        view = frame->view;
        view->InitializeView();
        frame->RecalcLayout();
        RunPending();
        grid = view->GetGrid();
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        frame->DestroyWindow();
        RunPending();
    }
    POINT Screen(int x, int y) const { return Harness::ScreenPoint(view->GetSafeHwnd(), {x, y}); }

    CWinApp app{L"BaseView"};
    Frame* frame = nullptr;
    TestBaseView* view = nullptr;
    CKTGridCross* grid = nullptr;
};

TEST_F(KTBaseViewTest, InitializingMakesTheGridTheControllerAndTheLayout) {
    EXPECT_EQ(view->GetTitle(), L"");
    ASSERT_EQ(grid->GetColumnCount(), 5);
    EXPECT_EQ(grid->GetCell(0, 2)->GetText(), L"Column 3");
    EXPECT_EQ(grid->GetFixedColumnCount(), 1);
    EXPECT_EQ(grid->GetRowCount(), 41) << "the controller filled its rows";
    EXPECT_EQ(grid->GetColumn(4)->GetId(), 5);
    EXPECT_FALSE(view->record.IsDefault()) << "the default columns were stored";
    EXPECT_NE(::GetDlgItem(view->GetSafeHwnd(), 100), nullptr);
    EXPECT_NE(::GetDlgItem(view->GetSafeHwnd(), 101), nullptr);
    EXPECT_GT(grid->GetVertScrollMax(), 0);
}

TEST_F(KTBaseViewTest, MouseKeysAndWheelReachTheGrid) {
    harness.Click(Screen(120, 50)); // row 2, column 1
    RunPending();
    EXPECT_EQ(grid->GetCurrentRow(), 2);
    harness.Key(VK_DOWN);
    RunPending();
    EXPECT_EQ(grid->GetCurrentRow(), 3);
    // The framework gives one step a notch (the delta shifted right by 6).
    harness.Wheel(-120);
    harness.Wheel(-120);
    RunPending();
    EXPECT_EQ(grid->GetVertScrollPos(), 2);
    harness.Wheel(120);
    RunPending();
    EXPECT_EQ(grid->GetVertScrollPos(), 1) << "one notch away from the user scrolls up a row";
}

TEST_F(KTBaseViewTest, HeaderDoubleClickCustomizesColumnsAndIsNotPassedOn) {
    harness.DoubleClick(Screen(120, 10));
    RunPending();
    EXPECT_EQ(view->Controller()->customized, 1);
    harness.DoubleClick(Screen(120, 50));
    RunPending();
    EXPECT_EQ(view->Controller()->customized, 1);
    EXPECT_EQ(grid->GetCurrentRow(), 2);
}

TEST_F(KTBaseViewTest, InsertAndDeleteKeys) {
    struct Case {
        UINT key;
        UINT modifiers;
        BOOL deleteEnabled;
        int inserts, deletes;
    } cases[] = {
        {VK_DELETE, 0, TRUE, 0, 1},
        {VK_DELETE, platform::testing::kShift, TRUE, 0, 0},
        {VK_DELETE, platform::testing::kCtrl, TRUE, 0, 0},
        {VK_DELETE, platform::testing::kAlt, TRUE, 0, 0},
        {VK_DELETE, 0, FALSE, 0, 0},
        {VK_INSERT, 0, TRUE, 1, 0},
    };
    for (const Case& c : cases) {
        view->inserts = view->deletes = 0;
        view->deleteEnabled = c.deleteEnabled;
        ::SetFocus(view->GetSafeHwnd());
        harness.Key(c.key, c.modifiers);
        RunPending();
        EXPECT_EQ(view->inserts, c.inserts) << c.key << " " << c.modifiers;
        EXPECT_EQ(view->deletes, c.deletes) << c.key << " " << c.modifiers;
    }
}

TEST_F(KTBaseViewTest, ThumbTrackScrollsAndThumbPositionDoesNot) {
    HWND bar = ::GetDlgItem(view->GetSafeHwnd(), 101);
    ::SendMessageW(view->GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3),
                   reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(grid->GetVertScrollPos(), 0);
    ::SendMessageW(view->GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3),
                   reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(grid->GetVertScrollPos(), 3);
}

TEST_F(KTBaseViewTest, LeavingTheGridAreaSendsOneLeave) {
    struct LeaveCounter : IKTGMouseListener {
        int OnLButtonUp(int, double, double) override { return 0; }
        int OnLButtonDown(int, double, double) override { return 0; }
        int OnMouseMove(int, double, double) override { return 0; }
        int OnLButtonDblClk(int, double, double) override { return 0; }
        int OnRButtonUp(int, double, double) override { return 0; }
        int OnRButtonDown(int, double, double) override { return 0; }
        int OnMouseLeave(int, double, double) override { return ++leaves; }
        int leaves = 0;
    } counter;
    static_cast<IKTGMouseBroadcaster*>(view)->AddListener(&counter);
    harness.MoveTo(Screen(100, 100));
    RunPending();
    const RECT bar = view->GetVertScrollBarRect();
    harness.MoveTo(Screen(bar.left + 2, 100));
    RunPending();
    harness.MoveTo(Screen(bar.left + 3, 110));
    RunPending();
    EXPECT_EQ(counter.leaves, 1);
    static_cast<IKTGMouseBroadcaster*>(view)->RemoveListener(&counter);
}

TEST_F(KTBaseViewTest, PrintSurfaceScalesPensAndMeasuresNothingWithoutText) {
    RecordingGraphics graphics;
    view->SetGraphics(&graphics);
    CKTTool* tool = view->GetTool();
    tool->zoomX = 0.5;
    tool->zoomY = 0.8;
    tool->UpdateScaleFactors();
    GraphicsPen pen;
    pen.width = 2.0;
    CVNBrush brush;
    view->DrawRectangle(DoubleRect{10, 10, 20, 20}, &pen, &brush);
    ASSERT_GE(graphics.calls.size(), 2u);
    const auto stroke =
        std::find_if(graphics.calls.begin(), graphics.calls.end(),
                     [](const std::string& call) { return call.rfind("StrokePath", 0) == 0; });
    const auto fill =
        std::find_if(graphics.calls.begin(), graphics.calls.end(),
                     [](const std::string& call) { return call.rfind("FillPath", 0) == 0; });
    ASSERT_NE(stroke, graphics.calls.end());
    ASSERT_NE(fill, graphics.calls.end());
    EXPECT_LT(fill, stroke) << "the fill first, then the outline";
    EXPECT_EQ(stroke->substr(0, 14), "StrokePath 0 1") << *stroke;
    EXPECT_EQ(view->MeasureText(L"", 0, grid->GetDrawHost()->GetFont()).x, 0.0);
    EXPECT_EQ(view->MeasureText(L"abc", 3, nullptr).y, 0.0);
    tool->zoomX = tool->zoomY = 1.0;
    tool->UpdateScaleFactors();
    view->SetGraphics(nullptr);
}

} // namespace
