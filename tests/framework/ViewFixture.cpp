/*
 * Builds a visible page frame around a test view and gives tests short access to its scroll bars
 * and origin. Constructor, destructor and SizeView each end with RunPending, so a test starts from
 * settled windows. Drawing records its box and update region, then fills the content area with
 * solid blue.
 */
#include "tests/framework/ViewFixture.h"

#include "framework/IVNGraphics.h"

#include "platform/afx/ScrollBar.h"
#include "platform/user/User.h"

namespace framework_testing {

void TestView::DrawContent(IVNGraphics& g, const RECT& box) {
    drawn.push_back(box);
    GetUpdateRects(updateRects, updateBounds);
    g.BeginPath();
    g.AddRectangle(0, 0, content.cx, content.cy);
    g.FillPath(CVNBrush(CVNBrush::kSolid, RGB(0, 0, 255), RGB(0, 0, 255)));
}

ViewTest::ViewTest() {
    frame = new PageFrame;
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(frame->Create(nullptr, L"Views", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CRect(0, 0, 640, 480)));
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    view = frame->view;
    view->InitializeView();
    RunPending();
}

ViewTest::~ViewTest() {
    frame->DestroyWindow();
    RunPending();
}

void ViewTest::SizeView(int width, int height) {
    view->MoveWindow(0, 0, width, height, TRUE);
    view->ResetOrigin();
    RunPending();
}

int ViewTest::Pos(CScrollBar* bar) {
    return bar->GetScrollPos();
}

int ViewTest::Max(CScrollBar* bar) {
    int min = 0;
    int max = 0;
    bar->GetScrollRange(&min, &max);
    return max;
}

int ViewTest::Page(CScrollBar* bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    bar->GetScrollInfo(&info, SIF_PAGE);
    return static_cast<int>(info.nPage);
}

POINT ViewTest::Origin() const {
    POINT origin;
    view->GetOrigin(origin);
    return origin;
}

} // namespace framework_testing
