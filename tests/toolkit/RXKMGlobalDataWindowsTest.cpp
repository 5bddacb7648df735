// The window services of the global display data: the parent paints the background behind a
// control, and the frame that owns a window is found through its parents.

#include "toolkit/bars/RXKMGlobalData.h"

#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

namespace {

class ErasingFrame : public CFrameWnd {
public:
    CPoint originSeen{-1, -1};
    int erases = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        ++erases;
        originSeen = pDC->GetWindowOrg();
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ErasingFrame, CFrameWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(GlobalDataWindowsTest, ParentBackgroundAndOwnerFrame) {
    platform::testing::Harness harness;
    InitCommonControls();
    auto* frame = new ErasingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CWnd panel;
    ASSERT_TRUE(
        panel.Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(30, 20, 200, 150), frame, 1));
    CWnd control;
    ASSERT_TRUE(
        control.Create(L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(5, 7, 50, 30), &panel, 2));

    CClientDC dc(&control);
    frame->erases = 0;
    const RECT clip{0, 0, 10, 10};
    EXPECT_TRUE(RXKMGetGlobalData().DrawParentBackground(&control, &dc, &clip));
    // The control's parent is the panel, which erases for it; the frame is asked only for the
    // panel's background, with its origin moved to the panel's place.
    CClientDC panelDc(&panel);
    EXPECT_TRUE(RXKMGetGlobalData().DrawParentBackground(&panel, &panelDc));
    EXPECT_EQ(frame->erases, 1);
    EXPECT_EQ(frame->originSeen, CPoint(30, 20));
    EXPECT_EQ(panelDc.GetWindowOrg(), CPoint(0, 0));

    EXPECT_EQ(RXKMGetParentFrame(&control), frame);
    EXPECT_EQ(RXKMGetParentFrame(frame), nullptr);
    EXPECT_EQ(RXKMGetParentFrame(nullptr), nullptr);
    frame->DestroyWindow();
}

} // namespace
