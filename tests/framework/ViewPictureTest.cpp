// A plan-like view in its page frame, scrolled a little, with a hint up over a task: a
// picture for a person to look at.

#include "tests/framework/plan/HintApp.h"
#include "tests/framework/plan/PlanView.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/HintManagerWin.h"

#include "platform/afx/WinApp.h"
#include "platform/user/User.h"

#include <string>

namespace {

using platform::afx::testing::AfxTest;

// The app object is a member of the fixture, so it outlives the frame, the view and the hint
// manager that the test creates and destroys.
class ViewPictureTest : public AfxTest {
protected:
    HintApp app;
};

TEST_F(ViewPictureTest, WritesAPictureOfAScrolledViewWithAHint) {
    char program[] = "demo";
    char* argv[] = {program};
    AfxWinInit(1, argv);
    auto* frame = new PlanFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Views", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CRect(0, 0, 640, 480)));
    frame->ShowWindow(SW_SHOW);
    app.m_pMainWnd = frame;
    frame->RecalcLayout();
    PlanView* plan = frame->view;
    plan->InitializeView();
    GetHintManager()->Start();
    GetHintManager()->AddWindow(plan);
    // OnScroll takes the horizontal code in the low byte and the vertical one in the high byte.
    // 0xFF in the low byte leaves the horizontal position alone.
    plan->OnScroll((SB_LINEDOWN << 8) | 0xFF, 0);
    harness.MoveTo(plan->m_hWnd, POINT{200, 100});
    RunPending();
    // Moves the harness's time on far enough for the hint to be up when the next line checks it.
    harness.Advance(1100);
    EXPECT_TRUE(::IsWindowVisible(GetHintManager()->GetToolTip().m_hWnd));
    const std::string folder = PELLMARK_PICTURE_DIR;
    EXPECT_TRUE(harness.WriteScreenPng((folder + "/framework-demo.png").c_str()));
    // The hint manager goes while the view it was given still exists, and the app lets go of the
    // frame before its window is destroyed.
    DeleteHintManager();
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    RunPending();
}

} // namespace
