// A plan-like view in its page frame, scrolled a little, with a hint up over a task: a
// picture for a person to look at.

#include "tests/framework/ViewFixture.h"

#include "framework/HintManagerWin.h"
#include "framework/HintWindow.h"
#include "framework/IVNGraphics.h"
#include "framework/VNFontData.h"

#include "platform/afx/WinApp.h"
#include "platform/user/User.h"

#include <string>

namespace framework_testing {
namespace {

constexpr int kRowHeight = 24;
constexpr int kRows = 40;

class HintApp : public CWinApp {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (CVNHintManagerWin* manager = FindHintManager())
            manager->FilterMessage(msg);
        return CWinApp::PreTranslateMessage(msg);
    }
};

// Task bars over a time scale; each bar's hint names its task.
class PlanView : public TestView, public IVNHintWindow {
public:
    void DrawContent(IVNGraphics& g, const RECT&) override {
        static const CVNFontData font;
        const CVNBrush grid(CVNBrush::kSolid, RGB(235, 238, 245), RGB(0, 0, 0));
        const CVNBrush bar(CVNBrush::kSolid, RGB(70, 120, 200), RGB(0, 0, 0));
        const CVNBrush ink(CVNBrush::kSolid, RGB(30, 30, 30), RGB(0, 0, 0));
        for (int row = 0; row < kRows; ++row) {
            if (row % 2 == 0) {
                g.BeginPath();
                g.AddRectangle(0, row * kRowHeight, content.cx, kRowHeight);
                g.FillPath(grid);
            }
            const std::wstring name = L"Task " + std::to_wstring(row + 1);
            g.DrawTextAt(8, row * kRowHeight + 5, name.c_str(), static_cast<int>(name.size()), font,
                         &ink, nullptr);
            g.BeginPath();
            g.AddRectangle(120 + (row * 37) % 500, row * kRowHeight + 5, 80 + (row * 23) % 160,
                           kRowHeight - 10);
            g.FillPath(bar);
        }
    }
    bool GetHint(int, int y, CString& text, int& style) override {
        POINT origin;
        GetOrigin(origin);
        const int row = (y - origin.y) / kRowHeight;
        if (row < 0 || row >= kRows)
            return false;
        text = CString((L"Task " + std::to_wstring(row + 1) + L": 5 days").c_str());
        style = 0;
        return true;
    }
    CWnd* GetHintWnd() override { return this; }
};

class ViewPictureTest : public ViewTest {
protected:
    HintApp app;
};

TEST_F(ViewPictureTest, WritesAPictureOfAScrolledViewWithAHint) {
    char program[] = "demo";
    char* argv[] = {program};
    AfxWinInit(1, argv);
    app.m_pMainWnd = frame;
    auto* plan = new PlanView;
    plan->content = SIZE{900, kRows * kRowHeight};
    frame->view->DestroyWindow();
    frame->view = plan;
    ASSERT_TRUE(plan->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame,
                             AFX_IDW_PANE_FIRST, nullptr));
    frame->RecalcLayout();
    plan->InitializeView();
    GetHintManager()->Start();
    GetHintManager()->AddWindow(plan);
    plan->OnScroll((SB_LINEDOWN << 8) | 0xFF, 0);
    harness.MoveTo(plan->m_hWnd, POINT{200, 100});
    RunPending();
    harness.Advance(1100);
    EXPECT_TRUE(::IsWindowVisible(GetHintManager()->GetToolTip().m_hWnd));
    const std::string folder = PELLMARK_PICTURE_DIR;
    EXPECT_TRUE(harness.WriteScreenPng((folder + "/framework-demo.png").c_str()));
    DeleteHintManager();
    app.m_pMainWnd = nullptr;
}

} // namespace
} // namespace framework_testing
