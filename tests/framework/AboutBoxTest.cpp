// The framework's about box: still at first, then scrolling a pixel a tick; laid out at its
// designed pixel size on a denser display; links, version and clicks.
#include "framework/BaseApplication.h"
#include "framework/VNAboutDialog.h"
#include "tests/platform/afx/AfxFixture.h"

#include "platform/afx/Dialog.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::afx::testing::AfxTest;

// An application without settings, templates or main frame. Links are recorded instead of opened,
// so a test can see which address was asked for and in what order.
class AboutApp : public CVNBaseApplication {
public:
    void WriteSettings() override {}
    void LoadSettings() override {}
    void OnResetToolBar(UINT) override {}
    void RegisterDocTemplates() override {}
    CFrameWnd* CreateMainFrame() override { return nullptr; }
    // The test resources' 2 x 2 picture.
    UINT GetAboutBitmapId() override { return 4400; }
    bool OpenWebAddress(const CString& address) override {
        opened.push_back(address);
        return true;
    }
    std::vector<CString> opened;
};

class AboutBoxTest : public AfxTest {
protected:
    ~AboutBoxTest() override {
        // Some tests close the box themselves, hence the question whether the window still exists.
        if (::IsWindow(box.GetSafeHwnd()))
            box.DestroyWindow();
    }
    void Open() {
        box.m_firstLinkText = L"Pellmark on the web";
        box.m_firstLinkTarget = L"https://pellmark.example/";
        box.m_secondLinkText = L"Write to us";
        box.m_secondLinkTarget = L"mailto:plans@pellmark.example";
        // The link texts and targets are set before the window is created. A failed ASSERT here
        // leaves only Open, not the test that called it.
        ASSERT_TRUE(box.Create(CVNAboutDialog::kTemplateId, nullptr));
        box.ShowWindow(SW_SHOW);
        RunPending();
    }
    CString ItemText(UINT id) const {
        wchar_t text[128] = {};
        ::GetWindowTextW(::GetDlgItem(box.m_hWnd, static_cast<int>(id)), text, 128);
        return CString(text);
    }

    // The application is declared before the box, so it exists first and is destroyed last.
    AboutApp app;
    CVNAboutDialog box;
};

TEST_F(AboutBoxTest, ThePictureStaysStillForThreeSecondsThenMovesAPixelEveryTick) {
    Open();
    // Fifteen milliseconds short of the three seconds; the next step of 15 reaches them exactly.
    harness.Advance(2985);
    EXPECT_FALSE(box.IsScrolling());
    EXPECT_EQ(box.GetOffset(), 0);
    harness.Advance(15);
    EXPECT_TRUE(box.IsScrolling());
    const int started = box.GetOffset();
    // The tick that starts the scrolling may already have moved the picture, so only the direction
    // is fixed here.
    EXPECT_LE(started, -1);
    harness.Advance(150);
    // 150 milliseconds are ten ticks of 15, and each takes one pixel off the offset.
    EXPECT_EQ(box.GetOffset(), started - 10);
}

TEST_F(AboutBoxTest, LinksOpenTheirTargetsAndTheVersionFollowsItsPrefix) {
    Open();
    // The second link is clicked first, so the recorded order shows that each link opens its own
    // target.
    for (const UINT id : {CVNAboutDialog::kSecondLinkId, CVNAboutDialog::kFirstLinkId}) {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(box.m_hWnd, static_cast<int>(id)), &rect);
        // Near the left edge, where the text starts.
        harness.Click(CPoint(rect.left + 3, rect.CenterPoint().y));
        RunPending();
    }
    EXPECT_EQ(app.opened, (std::vector<CString>{L"mailto:plans@pellmark.example",
                                                L"https://pellmark.example/"}));
    EXPECT_EQ(ItemText(CVNAboutDialog::kVersionId), CString(L"Version ") + app.GetVersionText());
    EXPECT_FALSE(app.GetVersionText().IsEmpty());
    // The background picture comes from the template itself.
    const HWND background = ::GetWindow(box.m_hWnd, GW_CHILD);
    EXPECT_EQ(::GetDlgCtrlID(background), -1);
    EXPECT_NE(::SendMessageW(background, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}

// A link draws only its text: hovering must not leave the text of its other colour under the
// new one, and leaving it puts back exactly what was there.
TEST_F(AboutBoxTest, AHoveredLinkIsRedrawnOverItsGroundNotOverItsOldText) {
    // Two colours far apart, so that exact matches can be counted on the screen.
    constexpr COLORREF kNormal = RGB(255, 0, 0);
    constexpr COLORREF kHover = RGB(0, 160, 0);
    CVNAboutSettings& settings = CVNAboutDialog::Settings();
    const CVNAboutSettings saved = settings;
    settings.linkColor = kNormal;
    settings.textColor = kHover;
    Open();
    // The settings are shared by all boxes. They are put back at once, before any check below can
    // end the test early; the open box goes on showing the colours it was opened with.
    settings = saved;
    CRect link;
    ::GetWindowRect(::GetDlgItem(box.m_hWnd, static_cast<int>(CVNAboutDialog::kFirstLinkId)),
                    &link);
    // Reads the link's rectangle from the screen row by row, so two readings can be compared pixel
    // by pixel.
    const auto pixels = [&] {
        std::vector<COLORREF> shown;
        for (int y = link.top; y < link.bottom; ++y)
            for (int x = link.left; x < link.right; ++x)
                shown.push_back(harness.ScreenPixel(CPoint(x, y)));
        return shown;
    };
    const auto count = [](const std::vector<COLORREF>& shown, COLORREF colour) {
        return std::count(shown.begin(), shown.end(), colour);
    };
    const std::vector<COLORREF> before = pixels();
    // Without this, finding none of the normal colour later would prove nothing.
    ASSERT_GT(count(before, kNormal), 0);
    harness.MoveTo(CPoint(link.left + 3, link.CenterPoint().y));
    RunPending();
    const std::vector<COLORREF> hovered = pixels();
    EXPECT_GT(count(hovered, kHover), 0);
    EXPECT_EQ(count(hovered, kNormal), 0) << "the text of the other colour shows through";
    // Forty pixels above the link is off it, so it goes back to its normal colour.
    harness.MoveTo(CPoint(link.left + 3, link.top - 40));
    RunPending();
    EXPECT_TRUE(pixels() == before) << "leaving the link left it changed";
}

TEST_F(AboutBoxTest, AClickGoesToTheHandlerWhenThereIsOne) {
    std::vector<CPoint> clicks;
    box.SetClickHandler([&](const POINT& point) { clicks.push_back(point); });
    Open();
    CRect client;
    box.GetClientRect(client);
    box.ClientToScreen(client);
    harness.Click(CPoint(client.left + 5, client.top + 5));
    RunPending();
    ASSERT_EQ(clicks.size(), 1u);
    // The handler gets client coordinates: the click was made on the screen, five pixels in from
    // the client area's corner.
    EXPECT_EQ(clicks[0], CPoint(5, 5));
}

// The sizes the template alone gives on this display: the box and its scaled controls.
std::vector<CRect> TemplateLayout(HWND dialog) {
    std::vector<CRect> rects;
    CRect box;
    ::GetWindowRect(dialog, &box);
    // Only the size of the box is kept, moved to the origin, since two boxes may open at different
    // places.
    rects.push_back(CRect(0, 0, box.Width(), box.Height()));
    // The fixed order lets two layouts be compared by index, the box itself first.
    for (const UINT id : {CVNAboutDialog::kFirstLinkId, CVNAboutDialog::kSecondLinkId,
                          CVNAboutDialog::kVersionId, CVNAboutDialog::kPictureId, UINT{IDOK}}) {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(dialog, static_cast<int>(id)), &rect);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        rects.push_back(rect);
    }
    return rects;
}

TEST_F(AboutBoxTest, OnA120DpiDisplayTheBoxAndItsControlsAreFourFifthsOfTheTemplatesSize) {
    // Set before either dialog is created, as both are laid out for this density. The plain dialog
    // has the template's own scaling; the about box has to undo it, and 96/120 is 4/5.
    platform::SetDisplayLogPixels(120);
    CDialog plain(CVNAboutDialog::kTemplateId);
    ASSERT_TRUE(plain.Create(CVNAboutDialog::kTemplateId, nullptr));
    const std::vector<CRect> designed = TemplateLayout(plain.m_hWnd);
    plain.DestroyWindow();

    Open();
    const std::vector<CRect> fitted = TemplateLayout(box.m_hWnd);
    ASSERT_EQ(fitted.size(), designed.size());
    for (std::size_t i = 0; i < designed.size(); ++i) {
        const CRect& d = designed[i];
        // Each edge is scaled by itself in whole numbers with the fraction dropped: an edge at 101
        // goes to 80.
        const CRect expected(d.left * 4 / 5, d.top * 4 / 5, d.right * 4 / 5, d.bottom * 4 / 5);
        EXPECT_EQ(fitted[i], expected) << i;
    }
}

TEST_F(AboutBoxTest, ClosingBeforeTheScrollingStartsLeavesNoTimer) {
    Open();
    // The handle is kept because the box no longer has it once the window is destroyed.
    const HWND window = box.m_hWnd;
    harness.Advance(100);
    box.DestroyWindow();
    // KillTimer fails when there is no such timer.
    EXPECT_FALSE(::KillTimer(window, CVNAboutDialog::kTimerId));
    // Goes well past the three seconds at which the scrolling would have begun.
    harness.Advance(4000);
    EXPECT_FALSE(box.IsScrolling());
}

} // namespace
