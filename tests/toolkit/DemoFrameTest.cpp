// The demo's MDI frame: its picture is written beside the tests for a person to look at, and
// a drag of a toolbar into the row below is reported with the rows.

#include "tests/toolkit/demo/program/DemoFrame.h"
#include "tests/toolkit/demo/program/LookGallery.h"

#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::Harness;

TEST(DemoFrameTest, PictureAndABarDraggedIntoTheRowBelow) {
    Harness harness;
    InitCommonControls();
    RXKMGetGlobalData().UpdateSysColors();
    std::vector<std::wstring> reports;
    auto* frame = new CDemoFrame([&](const CString& line) { reports.push_back(line.Str()); });
    ASSERT_TRUE(frame->CreateDemo(CRect(20, 20, 1000, 740)));
    frame->ShowWindow(SW_SHOWNORMAL);
    ASSERT_NE(frame->OpenDocument(1), nullptr);
    ASSERT_NE(frame->OpenDocument(0), nullptr);
    frame->RecalcLayout();
    harness.Pump();
    EXPECT_EQ(frame->DescribeRows(), CString(L"rows top Main Toolbar|View|Workspace|Task left "));
    EXPECT_TRUE(
        harness.WriteWindowPng(frame->GetSafeHwnd(), PELLMARK_PICTURE_DIR "/toolkit-frame.png"));

    CRect bar;
    frame->GetBar(2)->GetWindowRect(bar);
    const CPoint grip(bar.left + 4, bar.top + bar.Height() / 2);
    harness.Drag(grip, grip + CSize(40, 22), 6);
    harness.Pump();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), L"rows top Main Toolbar|View|Task,Workspace left ");
    frame->DestroyWindow();
    CRXKMVisualManager::SetManagerClass(nullptr);
}

} // namespace
