// The flat look: its colour set worked out from the system colours (checked against the
// colour rules computed here, not against the code's own steps), the collapse on displays of
// 8 bits or fewer, and the pixels of a hot, pressed and checked button, of the gap that joins
// a popup menu to its button, and of caption-button glyphs. Its gallery picture is written for
// a person to look at.

#include "toolkit/customize/RXKMVisualManagerXP.h"

#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/customize/RXKMColorBar.h"
#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMCaptionButton.h"
#include "toolkit/docking/RXKMTabWnd.h"

#include "tests/toolkit/demo/program/LookGallery.h"

#include "Canvas.h"

#include "platform/testing/Harness.h"
#include "platform/user/SysColorsApi.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform::testing;

namespace {

constexpr COLORREF kGround = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

void SetColors(const std::vector<std::pair<int, COLORREF>>& colors) {
    std::vector<int> elements;
    std::vector<COLORREF> values;
    for (const auto& [element, value] : colors) {
        elements.push_back(element);
        values.push_back(value);
    }
    SetSysColors(static_cast<int>(elements.size()), elements.data(), values.data());
    RXKMGetGlobalData().UpdateSysColors();
}

struct Hls {
    double h;
    double l;
    double s;
};

// Hue, luminance and saturation by the textbook formulas, for the oracle.
Hls ToHls(COLORREF color) {
    const double r = GetRValue(color) / 255.0;
    const double g = GetGValue(color) / 255.0;
    const double b = GetBValue(color) / 255.0;
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    const double l = (hi + lo) / 2;
    if (hi == lo) {
        return {0, l, 0};
    }
    const double d = hi - lo;
    const double s = l < 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
    return {0, l, s};
}

class VisualManagerXPTest : public ::testing::Test {
protected:
    void SetUp() override { RXKMGetGlobalData().UpdateSysColors(); }
    void TearDown() override { CRXKMVisualManager::SetManagerClass(nullptr); }

    Harness harness;
};

// The soft face keeps a grey face grey, and otherwise gains saturation (0.1 below a
// saturation of 0.1, doubling above it) while its luminance goes half-way to white; the bar
// face is 3 % lighter, white from a luminance of 1/1.03 up.
TEST_F(VisualManagerXPTest, FaceColoursFollowTheSystemFace) {
    enum Soft { kGrey, kPlusTenth, kDoubled, kNearWhite };
    struct Case {
        COLORREF face;
        Soft soft;
        COLORREF barFace; // expected exactly; kGround: not checked
    };
    const Case cases[] = {
        {RGB(212, 212, 212), kGrey, RGB(218, 218, 218)},
        {RGB(130, 118, 107), kPlusTenth, kGround}, // saturation 0.097
        {RGB(140, 126, 126), kPlusTenth, kGround}, // 0.057
        {RGB(160, 120, 100), kDoubled, kGround},   // 0.231
        {RGB(250, 250, 250), kGrey, kWhite},
        {RGB(252, 250, 248), kNearWhite, kWhite},
    };
    for (const Case& c : cases) {
        SetColors({{COLOR_BTNFACE, c.face}});
        CRXKMVisualManagerXP look(TRUE);
        const Hls face = ToHls(c.face);
        const COLORREF softColor = look.GetSoftFaceColor();
        const Hls soft = ToHls(softColor);
        switch (c.soft) {
        case kGrey:
            EXPECT_TRUE(GetRValue(softColor) == GetGValue(softColor) &&
                        GetGValue(softColor) == GetBValue(softColor))
                << std::hex << softColor;
            break;
        case kPlusTenth:
            EXPECT_NEAR(soft.s, face.s + 0.1, 0.02) << "face " << std::hex << c.face;
            break;
        case kDoubled:
            EXPECT_NEAR(soft.s, face.s * 2, 0.02) << "face " << std::hex << c.face;
            break;
        case kNearWhite:
            break;
        }
        EXPECT_NEAR(soft.l, (face.l + 1) / 2, 0.01) << "face " << std::hex << c.face;
        EXPECT_NEAR(ToHls(look.GetBarFaceColor()).l, std::min(face.l * 1.03, 1.0), 0.005);
        if (c.barFace != kGround) {
            EXPECT_EQ(look.GetBarFaceColor(), c.barFace) << "face " << std::hex << c.face;
        }
        EXPECT_NEAR(ToHls(look.GetDimTextColor()).l, face.l * 0.4, 0.005);
        EXPECT_EQ(look.GetMenuBorderColor(), CRXKMDrawManager::ScaleColorPercent(c.face, 55));
    }
}

// Channels of the window colour are scaled by their own factors; the fills mix the highlight
// into that menu colour; on a dark fill (any channel 128 or less) highlighted text is white.
TEST_F(VisualManagerXPTest, FillsMixTheHighlightAndChooseTheirTextColour) {
    struct Case {
        COLORREF window;
        COLORREF highlight;
        COLORREF menu;
        COLORREF highlightFill;
        COLORREF text;
    };
    const Case cases[] = {
        // Menu (96·0.976, 255·0.973, 255·0.969); fill red ((163 + 2·94) / 3) · 1.1 = 128.
        {RGB(96, 255, 255), RGB(163, 255, 255), RGB(94, 248, 247), RGB(128, 255, 255), kWhite},
        {RGB(96, 255, 255), RGB(166, 255, 255), RGB(94, 248, 247), RGB(129, 255, 255), kBlack},
        // A black window: every channel 0, scaled below 1, stays 0.
        {RGB(0, 0, 0), RGB(0, 0, 120), RGB(0, 0, 0), RGB(0, 0, 44), kWhite},
    };
    for (const Case& c : cases) {
        SetColors({{COLOR_WINDOW, c.window}, {COLOR_HIGHLIGHT, c.highlight}});
        CRXKMVisualManagerXP look(TRUE);
        EXPECT_EQ(look.GetMenuBackgroundColor(), c.menu);
        EXPECT_EQ(look.GetHighlightFillColor(), c.highlightFill);
        EXPECT_EQ(look.GetPressedFillColor(),
                  CRXKMDrawManager::ScaleColorFactor(c.highlightFill, 0.87));
        EXPECT_EQ(look.GetHighlightFrameColor(), c.highlight);

        CRXKMToolbarMenuButton item(100, -1, L"Item");
        ToolkitCanvas canvas(40, 20, kGround);
        COLORREF text = kGround;
        look.OnFillHighlightedArea(&canvas.cdc, &item, CRect(0, 0, 40, 20), &text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(canvas.Pixel(10, 10), c.highlightFill);
        EXPECT_EQ(canvas.Pixel(0, 0), c.highlight);
        EXPECT_EQ(look.OnFillCommandsListBackground(&canvas.cdc, CRect(0, 0, 40, 20), TRUE),
                  c.text);
        item.m_nStyle = TBBS_DISABLED;
        look.OnFillHighlightedArea(&canvas.cdc, &item, CRect(0, 0, 40, 20), &text);
        EXPECT_EQ(text, GetSysColor(COLOR_GRAYTEXT));
        EXPECT_EQ(canvas.Pixel(10, 10), c.menu);
    }
}

// With 8 bits per pixel or fewer every derived colour is a plain system colour.
TEST(VisualManagerXPDepthTest, EightBitDisplaysCollapseToSystemColours) {
    DesktopOptions eightBits;
    eightBits.bitsPerPixel = 8;
    Harness harness(eightBits);
    RXKMGlobalData& global = RXKMGetGlobalData();
    global.UpdateSysColors();
    ASSERT_EQ(global.bitsPerPixel, 8);
    CRXKMVisualManagerXP look(TRUE);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(look.GetMenuBackgroundColor(), window);
    EXPECT_EQ(look.GetCheckedFillColor(), window);
    for (COLORREF c : {look.GetBarFaceColor(), look.GetHighlightFillColor(),
                       look.GetPressedFillColor(), look.GetSoftFaceColor()}) {
        EXPECT_EQ(c, global.clrFace);
    }
    for (COLORREF c : {look.GetGripperColor(), look.GetPaneBorderColor(), look.GetSeparatorColor(),
                       look.GetFrameColor()}) {
        EXPECT_EQ(c, global.clrShadow);
    }
    EXPECT_EQ(look.GetDimTextColor(), global.clrDarkShadow);
    EXPECT_EQ(look.GetMenuBorderColor(), global.clrDarkShadow);
}

// A hot button is filled with the highlight fill one pixel inside a highlight frame that
// leaves its last column and row; pressed and checked buttons take their own fills, a checked
// one up to its frame.
TEST_F(VisualManagerXPTest, ButtonFillsAndFrames) {
    CRXKMVisualManagerXP look(TRUE);
    const COLORREF frame = GetSysColor(COLOR_HIGHLIGHT);
    struct Case {
        UINT style;
        CRXKMVisualManager::RXKMBUTTON_STATE state;
        COLORREF fill;
        COLORREF atFrameInside; // the pixel just inside the frame
    };
    const Case cases[] = {
        {0, CRXKMVisualManager::ButtonsIsHighlighted, look.GetHighlightFillColor(), kGround},
        {TBBS_PRESSED, CRXKMVisualManager::ButtonsIsPressed, look.GetPressedFillColor(), kGround},
        {TBBS_CHECKED, CRXKMVisualManager::ButtonsIsPressed, look.GetCheckedFillColor(),
         look.GetCheckedFillColor()},
    };
    for (const Case& c : cases) {
        CRXKMToolbarButton button(100, -1, nullptr);
        button.m_nStyle = c.style;
        ToolkitCanvas canvas(30, 30, kGround);
        // The frame goes on the ground first, so the fill's extent shows where it is not.
        look.OnFillButtonInterior(&canvas.cdc, &button, CRect(0, 0, 24, 22), c.state);
        EXPECT_EQ(canvas.Pixel(10, 10), c.fill) << c.style;
        EXPECT_EQ(canvas.Pixel(0, 0), c.atFrameInside) << c.style;
        EXPECT_EQ(canvas.Pixel(23, 21), kGround) << c.style;
        look.OnDrawButtonBorder(&canvas.cdc, &button, CRect(0, 0, 24, 22), c.state);
        EXPECT_EQ(canvas.Pixel(0, 0), frame) << c.style;
        EXPECT_EQ(canvas.Pixel(22, 20), frame) << c.style;
        EXPECT_EQ(canvas.Pixel(23, 21), kGround) << c.style;
        EXPECT_EQ(canvas.Pixel(10, 10), c.fill) << c.style;
    }
    // Regular buttons, and every button while customising, are left alone.
    CRXKMToolbarButton button(100, -1, nullptr);
    ToolkitCanvas canvas(30, 30, kGround);
    look.OnFillButtonInterior(&canvas.cdc, &button, CRect(0, 0, 24, 22),
                              CRXKMVisualManager::ButtonsIsRegular);
    look.OnDrawButtonBorder(&canvas.cdc, &button, CRect(0, 0, 24, 22),
                            CRXKMVisualManager::ButtonsIsRegular);
    EXPECT_EQ(canvas.Pixel(10, 10), kGround);
    EXPECT_EQ(canvas.Pixel(0, 0), kGround);
}

// A popup menu opened by a bar button paints the part of its border that touches the button
// in the bar face, on the side it opened to; a menu opened from an item of another menu
// keeps its whole border.
TEST_F(VisualManagerXPTest, PopupMenuJoinsTheButtonThatOpenedIt) {
    CRXKMVisualManagerXP look(TRUE);
    const COLORREF border = look.GetMenuBorderColor();
    const COLORREF face = look.GetBarFaceColor();
    struct Case {
        int direction;
        CPoint inGap;
        CPoint pastGap;
    };
    // The menu is 60 × 50 at (5, 5); the button 30 × 20.
    const Case cases[] = {
        {CRXKMPopupMenu::DROP_DIRECTION_BOTTOM, {5 + 15, 5}, {5 + 30, 5}},
        {CRXKMPopupMenu::DROP_DIRECTION_TOP, {5 + 15, 5 + 49}, {5 + 30, 5 + 49}},
        {CRXKMPopupMenu::DROP_DIRECTION_RIGHT, {5, 5 + 10}, {5, 5 + 20}},
        {CRXKMPopupMenu::DROP_DIRECTION_LEFT, {5 + 59, 5 + 10}, {5 + 59, 5 + 20}},
    };
    for (const Case& c : cases) {
        CRXKMToolbarMenuButton button(0, -1, L"File");
        button.SetRect(CRect(100, 100, 130, 120));
        CRXKMPopupMenu menu;
        menu.m_pParentBtn = &button;
        menu.m_DropDirection = c.direction;
        ToolkitCanvas canvas(70, 60, kGround);
        look.OnDrawDoubleBevel(&canvas.cdc, &menu, CRect(5, 5, 65, 55));
        EXPECT_EQ(canvas.Pixel(c.inGap.x, c.inGap.y), face) << c.direction;
        EXPECT_EQ(canvas.Pixel(c.pastGap.x, c.pastGap.y), border) << c.direction;
        // Inside the border a frame in the menu colour, but the image band reaches the border.
        EXPECT_EQ(canvas.Pixel(6, 30), face) << c.direction;
        EXPECT_EQ(canvas.Pixel(63, 30), look.GetMenuBackgroundColor()) << c.direction;

        CRXKMPopupMenuBar parentMenu;
        button.OnChangeParentWnd(&parentMenu);
        ToolkitCanvas nested(70, 60, kGround);
        look.OnDrawDoubleBevel(&nested.cdc, &menu, CRect(5, 5, 65, 55));
        EXPECT_EQ(nested.Pixel(c.inGap.x, c.inGap.y), border) << c.direction;
    }
}

// Toolbars on the bar face, popup menus on the menu colour with the face band under the
// images, auto-hide strips on the soft face; a menu's separator starts right of the band and
// runs on to the edge, a colour bar's spans its rect.
TEST_F(VisualManagerXPTest, BarBackgroundsAndSeparators) {
    CRXKMVisualManagerXP look(TRUE);
    const int band = CRXKMToolBar::GetMenuImageSize().cx + 2 * look.GetMenuImageMargin() + 1;
    CRXKMToolBar toolbar;
    CRXKMPopupMenuBar menu;
    CRXKMAutoHideDockBar strip;
    ToolkitCanvas canvas(200, 30, kGround);
    look.OnFillBarBackground(&canvas.cdc, &toolbar, CRect(0, 0, 10, 10), CRect());
    look.OnFillBarBackground(&canvas.cdc, &strip, CRect(10, 0, 20, 10), CRect(10, 0, 20, 10));
    look.OnFillBarBackground(&canvas.cdc, &menu, CRect(100, 0, 200, 30), CRect(100, 0, 200, 30));
    EXPECT_EQ(canvas.Pixel(5, 5), look.GetBarFaceColor());
    EXPECT_EQ(canvas.Pixel(15, 5), look.GetSoftFaceColor());
    EXPECT_EQ(canvas.Pixel(100 + band - 1, 5), look.GetBarFaceColor());
    EXPECT_EQ(canvas.Pixel(100 + band, 5), look.GetMenuBackgroundColor());

    look.OnDrawSeparator(&canvas.cdc, &menu, CRect(100, 20, 150, 28), FALSE);
    const int start = 100 + CRXKMToolBar::GetMenuImageSize().cx + look.GetMenuImageMargin() + 1;
    EXPECT_EQ(canvas.Pixel(start - 1, 24), look.GetBarFaceColor());
    EXPECT_EQ(canvas.Pixel(start, 24), look.GetSeparatorColor());
    EXPECT_EQ(canvas.Pixel(199, 24), look.GetSeparatorColor());
    // A colour bar's separator spans its rect; its ground is the bar face when torn off, the
    // menu colour inside a popup.
    CRXKMColorBar tornOff;
    CRXKMColorBar inPopup({RGB(255, 0, 0)}, RGB(255, 0, 0), nullptr, nullptr, nullptr, {}, 5, -1,
                          -1, RGB(0, 0, 0), 100);
    look.OnFillBarBackground(&canvas.cdc, &tornOff, CRect(30, 0, 40, 10), CRect());
    look.OnFillBarBackground(&canvas.cdc, &inPopup, CRect(40, 0, 50, 10), CRect());
    EXPECT_EQ(canvas.Pixel(35, 5), look.GetBarFaceColor());
    EXPECT_EQ(canvas.Pixel(45, 5), look.GetMenuBackgroundColor());
    look.OnDrawSeparator(&canvas.cdc, &inPopup, CRect(30, 12, 50, 16), FALSE);
    EXPECT_EQ(canvas.Pixel(30, 14), look.GetSeparatorColor());
    EXPECT_EQ(canvas.Pixel(49, 14), look.GetSeparatorColor());
    EXPECT_EQ(canvas.Pixel(50, 14), kGround);

    look.OnDrawSeparator(&canvas.cdc, &toolbar, CRect(20, 0, 28, 22), TRUE);
    EXPECT_EQ(canvas.Pixel(24, 0), look.GetSeparatorColor());
    EXPECT_EQ(canvas.Pixel(24, 20), look.GetSeparatorColor());
    EXPECT_EQ(canvas.Pixel(24, 21), kGround);
}

// Flat tabs as a tab window draws them: label-less, so only the lines and fills show.
class FlatTabs : public CRXKMTabWnd {
public:
    BOOL GetTabLabel(int, CString& strLabel) const override {
        strLabel.Empty();
        return TRUE;
    }
    HICON GetTabHicon(int) const override { return nullptr; }
    UINT GetTabIcon(int) const override { return (UINT)-1; }
    BOOL IsFlatTab() const override { return TRUE; }
    BOOL IsDrawFrame() const override { return drawFrame; }
    int GetActiveTab() const override { return 1; }
    Location GetLocation() const override { return location; }

    Location location = LOCATION_TOP;
    BOOL drawFrame = TRUE;
};

// The active flat tab is a face-coloured box open towards the window area, lit on the left and
// dark on the right; other tabs are split by a shadow line, except before the active one.
TEST_F(VisualManagerXPTest, FlatTabs) {
    CRXKMVisualManagerXP look(TRUE);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    FlatTabs tabs;
    ToolkitCanvas top(120, 40, kGround);
    look.OnDrawTab(&top.cdc, CRect(0, 10, 20, 30), 0, FALSE, &tabs);
    look.OnDrawTab(&top.cdc, CRect(60, 10, 100, 30), 2, FALSE, &tabs);
    EXPECT_EQ(top.Pixel(20, 20), kGround) << "no line before the active tab";
    EXPECT_EQ(top.Pixel(100, 20), shadow);
    EXPECT_EQ(top.Pixel(100, 11), kGround);
    look.OnDrawTab(&top.cdc, CRect(20, 10, 60, 30), 1, TRUE, &tabs);
    EXPECT_EQ(top.Pixel(40, 20), face);
    EXPECT_EQ(top.Pixel(40, 30), face) << "open towards the window";
    EXPECT_EQ(top.Pixel(40, 10), kWhite);
    EXPECT_EQ(top.Pixel(20, 20), kWhite);
    EXPECT_EQ(top.Pixel(60, 20), kBlack);

    tabs.location = CRXKMBaseTabWnd::LOCATION_BOTTOM;
    for (BOOL drawFrame : {TRUE, FALSE}) {
        tabs.drawFrame = drawFrame;
        ToolkitCanvas bottom(120, 40, kGround);
        look.OnDrawTab(&bottom.cdc, CRect(20, 10, 60, 30), 1, TRUE, &tabs);
        EXPECT_EQ(bottom.Pixel(40, 9), face);
        EXPECT_EQ(bottom.Pixel(40, 8), drawFrame ? kGround : face);
        EXPECT_EQ(bottom.Pixel(40, 30), kBlack);
        EXPECT_EQ(bottom.Pixel(60, 20), kBlack);
        EXPECT_EQ(bottom.Pixel(20, 20), kWhite);
    }
}

// Caption-button glyphs: white on a pressed hot button and on an idle one of an active
// caption, black while only hot or only pushed, grey when disabled.
TEST_F(VisualManagerXPTest, CaptionButtonGlyphTints) {
    CRXKMVisualManagerXP look(TRUE);
    const COLORREF grey = RGB(128, 128, 128);
    struct Case {
        BOOL hot;
        BOOL pushed;
        BOOL active;
        BOOL disabled;
        COLORREF glyph;
    };
    const Case cases[] = {
        {TRUE, TRUE, FALSE, FALSE, kWhite},   {FALSE, FALSE, TRUE, FALSE, kWhite},
        {TRUE, FALSE, TRUE, FALSE, kBlack},   {FALSE, TRUE, FALSE, FALSE, kBlack},
        {FALSE, FALSE, FALSE, FALSE, kBlack}, {FALSE, FALSE, TRUE, TRUE, grey},
    };
    for (const Case& c : cases) {
        CRXKMCaptionButton button(HTCLOSE);
        button.m_bFocused = c.hot;
        button.m_bPushed = c.pushed;
        ToolkitCanvas canvas(20, 20, kGround);
        look.OnDrawCaptionButton(&canvas.cdc, &button, TRUE, c.active, FALSE, c.disabled);
        const CRect rect = button.GetRect();
        EXPECT_GT(canvas.Count(c.glyph), 4) << c.hot << c.pushed << c.active << c.disabled;
        const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
        EXPECT_EQ(canvas.Pixel(rect.left, rect.top) == dark, c.hot || c.pushed);
    }
}

// The gallery under the flat look, for a person to look at; the flat look withdraws Look 2000.
TEST_F(VisualManagerXPTest, GalleryPicture) {
    CRXKMVisualManager::SetManagerClass(RUNTIME_CLASS(CRXKMVisualManagerXP));
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    ASSERT_TRUE(look->IsKindOf(RUNTIME_CLASS(CRXKMVisualManagerXP)));
    EXPECT_FALSE(look->IsLook2000Allowed());
    auto* gallery = new CLookGalleryWnd([](const CString&) {});
    ASSERT_TRUE(gallery->CreateGallery());
    gallery->ShowWindow(SW_SHOW);
    harness.Pump();
    EXPECT_TRUE(harness.WriteWindowPng(gallery->GetSafeHwnd(),
                                       PELLMARK_PICTURE_DIR "/toolkit-look-xp.png"));
    gallery->DestroyWindow();
}

} // namespace
