// What toolbars look like: probes of the button states, the separator, the gripper and the
// chevron's glyphs, and pictures of the demo's four toolbars (plain, large, labelled and
// narrowed behind their chevrons) for a person to look at.

#include "Canvas.h"
#include "ToolBarFixture.h"

#include "tests/toolkit/demo/program/DemoFrame.h"

#include "platform/afx/AfxTypes.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/RXKMMenuImages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Paints toolbars into a canvas through their own DoPaint and probes the pixels where borders,
// separators, grippers and glyphs should be. The probe tests set button styles and the highlighted
// index directly, then paint once and compare, so neither mouse nor command updates take part. The
// picture test instead drives the whole demo frame, whose handlers set the button states, and
// writes a picture after each change of size, labels or width. Toolbar options are class-wide, so
// that test resets them before it starts and when it ends.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Halfway between face and white, rounded down: (212 + 255) / 2 = 233, (208 + 255) / 2 = 231 and
// (200 + 255) / 2 = 227.
constexpr COLORREF kLight = RGB(233, 231, 227);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The canvas starts in this blue, so a spot the bar failed to paint stands out from the scheme's
// colours.
constexpr COLORREF kGround = RGB(0, 0, 255);

class ToolBarLookTest : public ToolBarFixture {
protected:
    // The bar as it paints itself.
    static std::unique_ptr<ToolkitCanvas> Paint(CRXKMToolBar* bar) {
        CRect client;
        bar->GetClientRect(client);
        auto canvas = std::make_unique<ToolkitCanvas>(client.Width(), client.Height(), kGround);
        bar->DoPaint(&canvas->cdc);
        return canvas;
    }
    // The right and bottom edges are left out, as usual for a CRect. The result is a set, so count
    // gives 0 or 1: whether a colour occurs at all, not how many pixels have it.
    static std::set<COLORREF> ColoursIn(const ToolkitCanvas& canvas, const CRect& rect) {
        std::set<COLORREF> colours;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                colours.insert(canvas.Pixel(x, y));
            }
        }
        return colours;
    }
};

TEST_F(ToolBarLookTest, ButtonStatesProbe) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    // Makes button 0 look hot without a mouse over it.
    bar->m_iHighlighted = 0;
    bar->GetButton(2)->m_nStyle = TBBS_PRESSED;
    bar->GetButton(3)->m_nStyle = TBBS_CHECKBOX | TBBS_CHECKED;
    bar->GetButton(5)->m_nStyle = TBBS_DISABLED;
    const std::unique_ptr<ToolkitCanvas> canvas = Paint(bar);
    auto rect = [bar](int index) { return bar->GetButton(index)->GetRect(); };
    struct Probe {
        const char* what;
        CPoint point;
        COLORREF colour;
    };
    const Probe probes[] = {
        {"hot, top left", rect(0).TopLeft(), kWhite},
        {"hot, bottom right", rect(0).BottomRight() - CSize(1, 1), kShadow},
        {"plain, no border", rect(1).TopLeft(), kFace},
        {"pressed, top left", rect(2).TopLeft(), kShadow},
        {"pressed, bottom right", rect(2).BottomRight() - CSize(1, 1), kWhite},
        {"checked, sunk", rect(3).TopLeft(), kShadow},
        {"checked, light interior", rect(3).TopLeft() + CSize(2, 2), kLight},
        {"separator, shadow", CPoint(rect(4).left + 3, rect(4).CenterPoint().y), kShadow},
        {"separator, light", CPoint(rect(4).left + 4, rect(4).CenterPoint().y), kWhite},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(canvas->Pixel(probe.point.x, probe.point.y), probe.colour) << probe.what;
    }
    // Embossed: no black left, shadow with a light copy beside it.
    const std::set<COLORREF> disabled = ColoursIn(*canvas, rect(5));
    EXPECT_EQ(disabled.count(kBlack), 0U);
    EXPECT_EQ(disabled.count(kShadow), 1U);
    EXPECT_EQ(disabled.count(kWhite), 1U);
    // Button 6 keeps its normal state and does show black, so the missing black in button 5 comes
    // from its disabled look.
    EXPECT_GT(ColoursIn(*canvas, rect(6)).count(kBlack), 0U);
    // The gripper's raised lines left of the first button.
    const int middle = rect(0).CenterPoint().y;
    const std::set<COLORREF> gripper =
        ColoursIn(*canvas, CRect(0, middle, rect(0).left, middle + 1));
    EXPECT_EQ(gripper.count(kWhite), 1U);
    EXPECT_EQ(gripper.count(kShadow), 1U);
}

TEST_F(ToolBarLookTest, ChevronGlyphsProbe) {
    ProbeToolBar* bar = AddToolBar(128, 0xEA31);
    bar->EnableCustomizeButton(TRUE);
    // At 150 pixels the buttons no longer fit, which brings out the chevron; the assertion below
    // makes sure of it before it is probed.
    bar->SetWindowPos(nullptr, 0, 0, 150, 25, SWP_NOMOVE | SWP_NOZORDER);
    CCustomizeButton* chevron = bar->GetCustomizeButton();
    ASSERT_FALSE(chevron->IsHidden());
    const CRect rect = chevron->GetRect();
    // With glyphs 9 pixels high this is 13, so the upper area takes rows 0 to 12 of the chevron
    // and the lower one starts at row 12.
    const int glyph = CRXKMMenuImages::GetSize().cy + 4;
    const CRect upper(rect.left + 5, rect.top, rect.right, rect.top + glyph);
    // The lower glyph's rows, below where the upper one can reach.
    const CRect lower(rect.left + 5, rect.top + glyph - 1, rect.right, rect.bottom);
    struct Case {
        UINT customize;
        bool hot;
        bool lowerGlyph;
    };
    // Without a customise command only the upper glyph is expected; with one, a second glyph
    // appears below it. The second case also makes the chevron hot.
    for (const Case& c : {Case{0, false, false}, Case{0x9000, true, true}}) {
        chevron->SetCustomizeCommand(c.customize, L"Customize...");
        // The chevron is the last button, so count - 1 is its index; -1 highlights nothing.
        bar->m_iHighlighted = c.hot ? bar->GetButtonCount() - 1 : -1;
        const std::unique_ptr<ToolkitCanvas> canvas = Paint(bar);
        EXPECT_GT(ColoursIn(*canvas, upper).count(kBlack), 0U) << c.customize;
        EXPECT_EQ(ColoursIn(*canvas, lower).count(kBlack) > 0, c.lowerGlyph) << c.customize;
        EXPECT_EQ(canvas->Pixel(rect.left + 5, rect.top), c.hot ? kWhite : kFace) << c.customize;
        // The hot border starts 5 pixels in from the left, so this spot stays face in both cases.
        EXPECT_EQ(canvas->Pixel(rect.left + 2, rect.top + 2), kFace) << c.customize;
    }
}

TEST(ToolBarPicturesTest, TheFourToolbarsPlainLargeLabelledAndNarrowed) {
    platform::testing::Harness harness;
    InitCommonControls();
    RXKMGetGlobalData().UpdateSysColors();
    CRXKMToolBar::ResetClassState();
    auto* frame = new CDemoFrame(nullptr);
    ASSERT_TRUE(frame->CreateDemo(CRect(20, 20, 1000, 740)));
    frame->ShowWindow(SW_SHOWNORMAL);
    ASSERT_NE(frame->OpenDocument(1), nullptr);
    // The order matters: button states are updated first, the layout follows from them, and
    // pumping lets the windows paint before the picture is taken.
    auto picture = [&](const char* name) {
        // No idle loop runs here, so the idle update is sent by hand. The first TRUE disables
        // commands that have no handler.
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        frame->RecalcLayout();
        harness.Pump();
        EXPECT_TRUE(harness.WriteWindowPng(frame->GetSafeHwnd(),
                                           (std::string(PELLMARK_PICTURE_DIR "/") + name).c_str()))
            << name;
    };
    picture("toolkit-toolbars.png");
    // The command state came from the frame's handlers.
    EXPECT_TRUE((frame->GetBar(0)->GetButton(12)->m_nStyle & TBBS_DISABLED) != 0);
    EXPECT_TRUE((frame->GetBar(1)->GetButton(5)->m_nStyle & TBBS_CHECKED) != 0);

    CRXKMToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(frame->GetBar(0)->GetButtonSize(), CSize(44, 42));
    picture("toolkit-toolbars-large.png");
    // Back to small icons, so that the next picture differs from the first by its labels alone.
    CRXKMToolBar::SetLargeIcons(FALSE);

    for (size_t i = 0; i < frame->GetBarCount(); ++i) {
        frame->GetBar(i)->EnableTextLabels(TRUE);
    }
    picture("toolkit-toolbars-labels.png");
    for (size_t i = 0; i < frame->GetBarCount(); ++i) {
        frame->GetBar(i)->EnableTextLabels(FALSE);
    }

    // Narrow enough that the bars checked below must hide buttons behind their chevrons.
    frame->SetWindowPos(nullptr, 0, 0, 240, 500, SWP_NOMOVE | SWP_NOZORDER);
    picture("toolkit-toolbars-chevron.png");
    for (size_t i : {0U, 2U, 3U}) {
        EXPECT_FALSE(frame->GetBar(i)->GetCustomizeButton()->IsHidden()) << i;
        // A visible chevron is not enough; it must also list the buttons that were left out.
        EXPECT_FALSE(frame->GetBar(i)->GetCustomizeButton()->GetInvisibleButtons().empty()) << i;
    }
    frame->DestroyWindow();
    CRXKMToolBar::ResetClassState();
    CRXKMVisualManager::SetManagerClass(nullptr);
}

} // namespace
