// The classic look and its 2000 variant, probed where the geometry puts the lines, on the
// button-face colour of the scheme; the choice of the active look; the gallery of every
// operation, whose pictures are written for a person to look at.

#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMBaseControlBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMShowAllButton.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/docking/RXKMCaptionBar.h"
#include "toolkit/docking/RXKMCaptionButton.h"
#include "toolkit/docking/RXKMOutlookButton.h"
#include "toolkit/docking/RXKMTabWnd.h"

#include "tests/toolkit/demo/program/LookGallery.h"

#include "Canvas.h"

#include "platform/testing/Harness.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// Draws bars, buttons, tabs, panes and separators through the active look onto small canvases
// filled with a ground colour, then compares single pixels with the colours expected there. The
// fixture refreshes the global colours before each test and resets the manager class after it,
// because the look is one shared object whose settings would otherwise reach the next test. One
// test swaps the manager class itself. The last test has no fixture: it opens the gallery window,
// clicks its switch, and does its own set-up and reset.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(64, 64, 64);
// Each channel lies halfway between kFace and kWhite, rounded down: (212 + 255) / 2 = 233, (208 +
// 255) / 2 = 231, (200 + 255) / 2 = 227. A change to kFace therefore needs a new value here.
constexpr COLORREF kLight = RGB(233, 231, 227);
// Differs from all the colours the looks are expected to paint, so a probe that still finds it
// proves that nothing was drawn at that pixel.
constexpr COLORREF kGround = RGB(0, 0, 255);

// Overrides nothing. It only has to be a distinct runtime class, creatable through its
// CRuntimeClass, so that ManagerClassChoice can tell it from the default look.
class OtherLook : public CRXKMVisualManager {
    DECLARE_DYNCREATE(OtherLook)
};
IMPLEMENT_DYNCREATE(OtherLook, CRXKMVisualManager)

class VisualManagerLookTest : public ::testing::Test {
protected:
    void SetUp() override { RXKMGetGlobalData().UpdateSysColors(); }
    // Runs while harness still exists, since members are destroyed after TearDown.
    // ClassicAndLook2000Probes, for one, ends with Look 2000 switched on.
    void TearDown() override { CRXKMVisualManager::SetManagerClass(nullptr); }

    struct Probe {
        int x;
        int y;
        COLORREF color;
    };
    // Uses EXPECT, not ASSERT, so one wrong pixel does not hide the others; the message carries
    // the position because the loop's source line is the same for all probes.
    static void ExpectProbes(ToolkitCanvas& canvas, const std::vector<Probe>& probes,
                             const char* what) {
        for (const Probe& p : probes) {
            EXPECT_EQ(canvas.Pixel(p.x, p.y), p.color) << what << " at " << p.x << "," << p.y;
        }
    }

    // gtest builds a new fixture object for each test, so every test gets its own harness, ready
    // before SetUp runs.
    Harness harness;
};

TEST_F(VisualManagerLookTest, ClassicAndLook2000Probes) {
    CRXKMVisualManager& look = *CRXKMVisualManager::GetInstance();
    CRXKMBaseControlBar bar;
    for (BOOL look2000 : {FALSE, TRUE}) {
        look.SetLook2000(look2000);
        // New canvases in each pass keep classic pixels from satisfying the 2000 probes. The width
        // of 10 leaves room beyond the 8-pixel gripper rect, since the second classic column
        // reaches x = 8.
        ToolkitCanvas gripper(10, 30, kGround);
        look.OnDrawBarGripper(&gripper.cdc, CRect(0, 0, 8, 30), TRUE, &bar);
        // No rect is set, so the button draws at its default place in the top-left corner. With a
        // size of 13 × 13 its outer corners are (0, 0) and (12, 12), and the inner edge runs from
        // (1, 1) to (11, 11).
        CRXKMCaptionButton closeButton(HTCLOSE);
        ToolkitCanvas caption(20, 20, kGround);
        look.OnDrawCaptionButton(&caption.cdc, &closeButton, TRUE, FALSE, FALSE, FALSE);
        CRXKMCaptionButton hotButton(HTCLOSE);
        hotButton.m_bFocused = TRUE;
        ToolkitCanvas hot(20, 20, kGround);
        look.OnDrawCaptionButton(&hot.cdc, &hotButton, TRUE, FALSE, FALSE, FALSE);
        if (!look2000) {
            // Two columns, each with its highlight pixel at the bottom-left.
            ExpectProbes(gripper,
                         {{2, 2, kWhite},
                          {4, 2, kShadow},
                          {2, 27, kWhite},
                          {3, 27, kShadow},
                          {6, 2, kWhite},
                          {8, 10, kShadow},
                          {2, 1, kGround}},
                         "classic gripper");
            ExpectProbes(caption,
                         {{0, 0, kFace}, {12, 12, kDark}, {1, 1, kWhite}, {11, 11, kShadow}},
                         "classic caption button");
        } else {
            // One column instead of two: it covers x 3 to 5, and x = 7, where the second classic
            // column would be, stays ground.
            ExpectProbes(gripper,
                         {{3, 3, kWhite},
                          {5, 3, kShadow},
                          {3, 26, kShadow},
                          {7, 3, kGround},
                          {2, 2, kGround}},
                         "2000 gripper");
            ExpectProbes(caption, {{0, 0, kGround}, {1, 1, kGround}}, "2000 caption button");
            // A single raised edge, and only while hot; the idle button above leaves the ground
            // showing even at its corner.
            ExpectProbes(hot, {{0, 0, kWhite}, {12, 12, kShadow}}, "2000 hot caption button");
        }
        // The pressed and hot button sinks in both looks.
        CRXKMCaptionButton pressedButton(HTCLOSE);
        pressedButton.m_bFocused = pressedButton.m_bPushed = TRUE;
        ToolkitCanvas pressed(20, 20, kGround);
        look.OnDrawCaptionButton(&pressed.cdc, &pressedButton, TRUE, FALSE, FALSE, FALSE);
        // The light is reversed against the raised classic button: dark at the top-left corner,
        // face and white at the bottom right.
        ExpectProbes(pressed, {{0, 0, kDark}, {12, 12, kFace}, {1, 1, kDark}, {11, 11, kWhite}},
                     "pressed caption button");
    }
    EXPECT_EQ(CRXKMCaptionButton::GetSize(), CSize(13, 13));
}

TEST_F(VisualManagerLookTest, BarBordersSeparatorsAndBackgrounds) {
    CRXKMVisualManager& look = *CRXKMVisualManager::GetInstance();
    CRXKMBaseControlBar docked;
    docked.SetBarStyle(CBRS_BORDER_ANY);
    ToolkitCanvas canvas(40, 20, kGround);
    CRect rect(0, 0, 40, 20);
    // The rect is passed by reference and comes back without the border, one pixel less on each of
    // the four sides. The etched top line is two rows deep, so its white row at y = 1 still lies
    // inside the returned rect.
    look.OnDrawBarBorder(&canvas.cdc, &docked, rect);
    EXPECT_EQ(rect, CRect(1, 1, 39, 19));
    // A bar that cannot float gets the etched line over its top border.
    ExpectProbes(canvas,
                 {{10, 0, kShadow},
                  {10, 1, kWhite},
                  {0, 10, kWhite},
                  {39, 10, kShadow},
                  {10, 19, kShadow},
                  {10, 10, kGround}},
                 "docked bar border");

    CRXKMBaseControlBar floating;
    floating.SetBarStyle(CBRS_BORDER_ANY | CBRS_FLOATING);
    ToolkitCanvas none(10, 10, kGround);
    CRect untouched(0, 0, 10, 10);
    // The same border styles as above, but the floating flag must suppress both the drawing and
    // the shrinking of the rect.
    look.OnDrawBarBorder(&none.cdc, &floating, untouched);
    EXPECT_EQ(untouched, CRect(0, 0, 10, 10));
    EXPECT_EQ(none.Pixel(0, 0), kGround);

    ToolkitCanvas separator(8, 22, kGround);
    // The line is a shadow and highlight pair around the middle of the rect: with a width of 8 it
    // falls on x = 3 and x = 4.
    look.OnDrawSeparator(&separator.cdc, &docked, CRect(0, 0, 8, 22), TRUE);
    ExpectProbes(separator, {{3, 10, kShadow}, {4, 10, kWhite}, {2, 10, kGround}}, "separator");

    ToolkitCanvas background(20, 10, kGround);
    CRXKMCaptionBar captionBar;
    look.OnFillBarBackground(&background.cdc, &captionBar, CRect(0, 0, 10, 10),
                             CRect(0, 0, 10, 10));
    // The kind of bar picks the colour: shadow for the caption bar, face for a plain one. The
    // empty last rect must not stop the fill.
    look.OnFillBarBackground(&background.cdc, &docked, CRect(10, 0, 20, 10), CRect());
    ExpectProbes(background, {{5, 5, kShadow}, {15, 5, kFace}}, "backgrounds");
}

TEST_F(VisualManagerLookTest, ButtonsBordersInteriorsAndTextColours) {
    CRXKMVisualManager& look = *CRXKMVisualManager::GetInstance();
    CRXKMToolbarButton button(100, -1, nullptr, FALSE, TRUE);
    CRXKMOutlookButton shortcut;
    // Four cells of 20 pixels side by side, one for each drawing call, so the last column of the
    // cells is 19, 39, 59 and 79.
    ToolkitCanvas canvas(80, 20, kGround);
    look.OnDrawButtonBorder(&canvas.cdc, &button, CRect(0, 0, 20, 20),
                            CRXKMVisualManager::ButtonsIsPressed);
    look.OnDrawButtonBorder(&canvas.cdc, &button, CRect(20, 0, 40, 20),
                            CRXKMVisualManager::ButtonsIsHighlighted);
    look.OnDrawButtonBorder(&canvas.cdc, &shortcut, CRect(40, 0, 60, 20),
                            CRXKMVisualManager::ButtonsIsPressed);
    // Set only after the borders are drawn, so it affects the interior alone. The checked fill
    // stays one pixel inside its cell: 60 to 80 is filled from 61 to 78.
    button.m_nStyle = TBBS_CHECKED;
    look.OnFillButtonInterior(&canvas.cdc, &button, CRect(60, 0, 80, 20),
                              CRXKMVisualManager::ButtonsIsPressed);
    ExpectProbes(canvas,
                 {{0, 0, kShadow},
                  {19, 19, kWhite},
                  {20, 0, kWhite},
                  {39, 19, kShadow},
                  {40, 0, kDark},
                  {60, 0, kGround},
                  {61, 1, kLight},
                  {78, 18, kLight},
                  {79, 19, kGround}},
                 "buttons");

    CRXKMShowAllButton showAll;
    // Starts in the face colour, not the blue ground, so the probe shows that highlighting
    // lightens a button already lying on a face-coloured bar.
    ToolkitCanvas hot(10, 10, kFace);
    look.OnFillButtonInterior(&hot.cdc, &showAll, CRect(0, 0, 10, 10),
                              CRXKMVisualManager::ButtonsIsHighlighted);
    EXPECT_EQ(hot.Pixel(5, 5), kLight);

    // Clears the checked style left from the fill above, so that only the highlighted state
    // decides the text colour.
    button.m_nStyle = 0;
    EXPECT_EQ(look.GetButtonTextColor(&button, CRXKMVisualManager::ButtonsIsHighlighted),
              RGB(0, 0, 0));
    button.m_nStyle = TBBS_DISABLED;
    EXPECT_EQ(look.GetButtonTextColor(&button, CRXKMVisualManager::ButtonsIsRegular), kShadow);
    EXPECT_EQ(look.GetButtonTextColor(&shortcut, CRXKMVisualManager::ButtonsIsRegular), kWhite);
}

TEST_F(VisualManagerLookTest, StatusPanesAndProgress) {
    CRXKMVisualManager& look = *CRXKMVisualManager::GetInstance();
    ToolkitCanvas canvas(120, 20, kGround);
    // Three cells of 10 pixels that differ only in the last argument: 0 gives a sunken edge,
    // 0x0200 a raised one, and 0x0100 leaves the corner unpainted.
    look.OnDrawStatusBarPaneBorder(&canvas.cdc, nullptr, CRect(0, 0, 10, 10), 0, 0);
    look.OnDrawStatusBarPaneBorder(&canvas.cdc, nullptr, CRect(10, 0, 20, 10), 0, 0x0200);
    look.OnDrawStatusBarPaneBorder(&canvas.cdc, nullptr, CRect(20, 0, 30, 10), 0, 0x0100);
    ExpectProbes(
        canvas,
        {{0, 0, kShadow}, {9, 9, kWhite}, {10, 0, kWhite}, {19, 9, kShadow}, {20, 0, kGround}},
        "panes");

    ToolkitCanvas progress(100, 10, kGround);
    // A total of 0 must paint nothing, as no share can be worked out from it.
    look.OnDrawStatusBarProgress(&progress.cdc, nullptr, CRect(0, 0, 100, 10), 0, 0, RGB(255, 0, 0),
                                 (COLORREF)-1, (COLORREF)-1, FALSE);
    EXPECT_EQ(progress.Pixel(0, 5), kGround);
    // The total comes before the current value: 1 of 4 over 100 pixels fills 25, so x = 24 is the
    // last red column and x = 25 keeps the ground.
    look.OnDrawStatusBarProgress(&progress.cdc, nullptr, CRect(0, 0, 100, 10), 4, 1, RGB(255, 0, 0),
                                 (COLORREF)-1, (COLORREF)-1, FALSE);
    ExpectProbes(progress, {{0, 5, RGB(255, 0, 0)}, {24, 5, RGB(255, 0, 0)}, {25, 5, kGround}},
                 "progress");
}

// Three-dimensional tabs, as the tab window draws them: label-less, so only lines are probed.
class LabelTabs : public CRXKMTabWnd {
public:
    // TRUE with an empty string reports a valid tab that has no text, so no glyph pixels can fall
    // on a probe.
    BOOL GetTabLabel(int, CString& strLabel) const override {
        strLabel.Empty();
        return TRUE;
    }
    // RGB leaves the top byte zero, so (COLORREF)-1 cannot be mistaken for a real colour.
    COLORREF GetTabBkColor(int) const override { return (COLORREF)-1; }
    COLORREF GetTabTextColor(int) const override { return (COLORREF)-1; }
    HICON GetTabHicon(int) const override { return nullptr; }
    UINT GetTabIcon(int) const override { return (UINT)-1; }
    BOOL IsFlatTab() const override { return FALSE; }
    int GetTabsHeight() const override { return 20; }
    // Returns a plain member, which lets a test move the tabs from top to bottom between two
    // drawings.
    Location GetLocation() const override { return location; }
    CSize GetImageSize() const override { return CSize(16, 15); }
    CImageList* GetImageList() const override { return nullptr; }
    BOOL IsDrawNoPrefix() const override { return TRUE; }
    int FindTabByWindow(const CWnd* /*pWnd*/) const override { return -1; }
    BOOL IsTabDetachable(int /*iTab*/) const override { return FALSE; }

    Location location = LOCATION_TOP;
};

TEST_F(VisualManagerLookTest, TabLinesAndCaptionButtonBorders) {
    CRXKMVisualManager& look = *CRXKMVisualManager::GetInstance();
    LabelTabs tabs;
    ToolkitCanvas top(100, 40, kGround);
    // The tab draws past its rect: the black side is at x = 60, the rect's exclusive right edge,
    // and the join to the pane reaches y = 31, below the bottom of 30. The second tab starts at 64
    // to keep clear of that side.
    look.OnDrawTab(&top.cdc, CRect(10, 10, 60, 30), 0, TRUE, &tabs);
    look.OnDrawTab(&top.cdc, CRect(64, 10, 95, 30), 1, FALSE, &tabs);
    ExpectProbes(top,
                 {{60, 20, RGB(0, 0, 0)}, // active: black right side
                  {59, 20, kShadow},      // and its shadow inside
                  {10, 20, kWhite},       // highlight left side
                  {30, 10, kWhite},       // and top
                  {30, 31, kFace},        // joined to the pane below
                  {80, 11, kGround},      // the inactive tab is two pixels lower
                  {80, 12, kWhite}},
                 "tabs at the top");
    tabs.location = CRXKMBaseTabWnd::LOCATION_BOTTOM;
    ToolkitCanvas bottom(100, 40, kGround);
    look.OnDrawTab(&bottom.cdc, CRect(10, 10, 60, 30), 0, TRUE, &tabs);
    // Upside down against the top case: the black line and its shadow lie at y = 30 and 29, and
    // the join reaches up to y = 8, two pixels above the rect.
    ExpectProbes(bottom,
                 {{10, 20, kWhite}, {30, 30, RGB(0, 0, 0)}, {30, 29, kShadow}, {30, 8, kFace}},
                 "tabs at the bottom");

    // A caption button with another hit-test code draws its border only.
    CRXKMCaptionButton other(HTCAPTION);
    ToolkitCanvas canvas(20, 20, kGround);
    look.OnDrawCaptionButton(&canvas.cdc, &other, TRUE, FALSE, FALSE, FALSE);
    ExpectProbes(canvas, {{1, 1, kWhite}, {6, 6, kGround}}, "border only");
}

TEST_F(VisualManagerLookTest, ManagerClassChoice) {
    CRXKMVisualManager* first = CRXKMVisualManager::GetInstance();
    // Marks this object, so the checks after the next call show that both the instance and its
    // setting survived.
    first->SetLook2000(TRUE);
    // A class that is not a look must be refused, leaving the active one in place.
    CRXKMVisualManager::SetManagerClass(RUNTIME_CLASS(CRXKMRegistry));
    EXPECT_EQ(CRXKMVisualManager::GetInstance(), first);
    EXPECT_TRUE(first->IsLook2000());

    CRXKMVisualManager::SetManagerClass(RUNTIME_CLASS(OtherLook));
    CRXKMVisualManager* other = CRXKMVisualManager::GetInstance();
    EXPECT_TRUE(other->IsKindOf(RUNTIME_CLASS(OtherLook)));
    EXPECT_EQ(CRXKMVisualManager::GetInstance(), other);
    // The setting belongs to the object: the new look starts classic although the previous one had
    // Look 2000 on.
    EXPECT_FALSE(other->IsLook2000());

    // A temporary manager never becomes the active one.
    CRXKMVisualManager temporary(TRUE);
    EXPECT_EQ(CRXKMVisualManager::GetInstance(), other);
}

// The look gallery draws every operation; its pictures are written beside the tests for a
// person to look at, and its switch changes the look and says so.
TEST(LookGalleryTest, PicturesOfBothLooksAndTheSwitch) {
    Harness harness;
    RXKMGetGlobalData().UpdateSysColors();
    std::vector<std::wstring> reports;
    // The callback holds reports by reference, so the vector is declared before the window and
    // must outlive it.
    auto* gallery =
        new CLookGalleryWnd([&](const CString& line) { reports.push_back(line.Str()); });
    ASSERT_TRUE(gallery->CreateGallery());
    gallery->ShowWindow(SW_SHOW);
    // Handles the waiting messages, painting included, before the picture and the pixel are taken.
    harness.Pump();
    HWND hwnd = gallery->GetSafeHwnd();
    EXPECT_TRUE(harness.WriteWindowPng(hwnd, PELLMARK_PICTURE_DIR "/toolkit-look.png"));
    // The classic caption button frame; none in the 2000 look.
    const COLORREF classicButton = harness.ClientPixel(hwnd, POINT{294, 65});

    // The gallery supplies the rect, so the click follows a moved switch; the fixed sample point
    // (294, 65) does not and must be kept on the caption button's frame.
    const CRect toggle = gallery->GetToggleRect();
    harness.Click(Harness::ScreenPoint(hwnd, toggle.CenterPoint()));
    harness.Pump();
    // Compares the whole list, so a second report from the one click would fail too.
    EXPECT_EQ(reports, (std::vector<std::wstring>{L"look 2000"}));
    EXPECT_TRUE(CRXKMVisualManager::GetInstance()->IsLook2000());
    EXPECT_TRUE(harness.WriteWindowPng(hwnd, PELLMARK_PICTURE_DIR "/toolkit-look-2000.png"));
    EXPECT_NE(harness.ClientPixel(hwnd, POINT{294, 65}), classicButton);

    gallery->DestroyWindow();
    // No fixture resets the look here, and the click has left Look 2000 on.
    CRXKMVisualManager::SetManagerClass(nullptr);
}

} // namespace
