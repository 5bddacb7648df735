// A toolbar button dragged over a tab window reaches the tab window only in customise mode.

#include "platform/afx/AfxApi.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/docking/RXKMTabWnd.h"

#include <gtest/gtest.h>

namespace {

// The overrides accept whatever reaches them, so a refused drag in the test must have been stopped
// before it got here.
class RecordingTabWnd : public CRXKMTabWnd {
public:
    int enters = 0;
    int drops = 0;
    DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) override {
        ++enters;
        return DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
    BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) override {
        ++drops;
        return TRUE;
    }
};

TEST(TabDropTargetTest, ButtonsReachTheTabsOnlyInCustomiseMode) {
    platform::testing::Harness harness;
    InitCommonControls();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"Tabs", WS_POPUP | WS_VISIBLE,
                                CRect(50, 50, 650, 450), nullptr, 0));
    RecordingTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CRXKMTabWnd::STYLE_3D, CRect(0, 0, 400, 200), &parent, 1));
    harness.Pump();
    const CRect rect = harness.ScreenRect(tabs.GetSafeHwnd());

    // The counters are not reset between the passes: drops is 0 after the first and 1 after the
    // second.
    for (const BOOL customise : {FALSE, TRUE}) {
        CRXKMToolBar::SetCustomizeMode(customise);
        CRXKMToolbarButton button(57600, -1, L"New");
        COleDataSource source;
        ASSERT_TRUE(button.PrepareDrag(source));
        harness.MoveTo(POINT{rect.left - 20, rect.top - 20});
        harness.Press();
        harness.Pump();
        // These moves and the release are not pumped here. They wait for the loop inside
        // DoDragDrop, which returns once the button is up; the first move enters the tab window
        // and the second stays within it.
        harness.MoveTo(POINT{rect.left + 40, rect.top + 40});
        harness.MoveTo(POINT{rect.left + 41, rect.top + 40});
        harness.Release();
        const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        harness.Pump();
        EXPECT_EQ(tabs.drops, customise ? 1 : 0) << customise;
        EXPECT_EQ(effect, customise ? DROPEFFECT_MOVE : DROPEFFECT_NONE) << customise;
    }
    // One enter over both passes: outside customise mode the window was not even told of the drag.
    EXPECT_EQ(tabs.enters, 1);
    // The mode is static and the last pass left it on, so it is switched off for the tests that
    // follow.
    CRXKMToolBar::SetCustomizeMode(FALSE);
    tabs.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
