// The test program's about dialog: every control on it paints through the framework.
#include "tests/framework/panes/AboutDialog.h"
#include "tests/framework/panes/resources/resource.h"
#include "tests/platform/afx/AfxFixture.h"

#include "framework/ScrolledBitmapControlImp.h"

#include "platform/user/User.h"

namespace {

using platform::afx::testing::AfxTest;

class AboutDialogTest : public AfxTest {};

TEST_F(AboutDialogTest, LabelPictureLinkAndImagePaint) {
    AboutDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_ABOUT, nullptr));
    dialog.ShowWindow(SW_SHOW);
    RunPending();
    const HWND label = ::GetDlgItem(dialog.m_hWnd, IDC_ABOUT_LABEL);
    const HWND image = ::GetDlgItem(dialog.m_hWnd, IDC_ABOUT_IMAGE);
    const CRect labelRect = harness.ClientRect(label);
    EXPECT_GT(harness.CountClientPixels(label, labelRect, AboutDialog::kLabelColor), 0);
    // The image on black: the picture at the top left, black beyond it.
    const CRect imageRect = harness.ClientRect(image);
    ASSERT_GT(imageRect.Width(), 64);
    EXPECT_NE(harness.ClientPixel(image, POINT{5, 5}), RGB(0, 0, 0));
    EXPECT_EQ(harness.ClientPixel(image, POINT{imageRect.Width() - 2, 5}), RGB(0, 0, 0));
    // The timer scrolls the picture up.
    harness.Advance(500);
    RunPending();
    EXPECT_LT(dialog.m_offset, 0);
    EXPECT_EQ(dialog.m_picture.GetImp()->PictureTop(), dialog.m_offset);
    EXPECT_TRUE(harness.WriteScreenPng(PELLMARK_PICTURE_DIR "/framework-about.png"));
    dialog.DestroyWindow();
    RunPending();
}

} // namespace
