/*
 * Checks static controls: which clicks they pass on, how they place text, what their frames,
 * bitmaps and owner drawing paint, and where their background comes from. Most tests make a
 * control, render it and look at single pixels, colour counts or the bounds of the ink. Where the
 * parent has a say, a handler on the host stands in for it and answers the control's messages.
 */
#include "ControlFixture.h"

#include "platform/gdi/UserDraw.h"

namespace platform::controls::testing {
namespace {

using StaticTest = ControlTest;

TEST_F(StaticTest, ClicksReachTheParentUnlessTheStaticAsksToBeNotified) {
    const HWND plain = Make(WC_STATICW, L"Label", SS_LEFT, CRect(10, 10, 110, 30), 1);
    const HWND link = Make(WC_STATICW, L"Link", SS_LEFT | SS_NOTIFY, CRect(10, 40, 110, 60), 2);
    Click(plain, {5, 5});
    EXPECT_EQ(harness.Log().Count(WM_LBUTTONDOWN, host), 1) << "the label lets the click through";
    EXPECT_TRUE(Commands().empty());

    Click(link, {5, 5});
    // The pause separates the single click from the double click that follows, which reports
    // STN_CLICKED for its first press and STN_DBLCLK for its second.
    harness.Advance(1000);
    DoubleClick(link, {5, 5});
    EXPECT_EQ(CommandCodes(2), (std::vector<UINT>{STN_CLICKED, STN_CLICKED, STN_DBLCLK}));
    EXPECT_EQ(SendMessageW(plain, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, TextFollowsTheAlignmentStyle) {
    struct Case {
        DWORD style;
        int minLeft;
        int maxRight;
    };
    // The client area is 200 pixels wide; the word is far narrower.
    const Case cases[] = {
        {SS_LEFT, 0, 60},
        {SS_CENTER, 60, 140},
        {SS_RIGHT, 140, 200},
        {SS_SIMPLE, 0, 60},
    };
    for (const Case& c : cases) {
        const HWND label = Make(WC_STATICW, L"Word", c.style, CRect(10, 10, 210, 30), 1);
        const CRect ink(Render(label)->Ink(CRect(0, 0, 200, 20), GetSysColor(COLOR_BTNFACE)));
        // Without this check, an empty rectangle of zeros would pass the bounds for left-aligned
        // text.
        EXPECT_FALSE(ink.IsRectEmpty()) << "style " << c.style;
        EXPECT_GE(ink.left, c.minLeft) << "style " << c.style;
        EXPECT_LE(ink.right, c.maxRight) << "style " << c.style;
        // The next case puts its label in the same place with the same id.
        DestroyWindow(label);
    }
}

TEST_F(StaticTest, LongTextWrapsUnlessTheStyleKeepsOneLine) {
    const wchar_t* text = L"several words that cannot fit on one line";
    const HWND wrapped = Make(WC_STATICW, text, SS_LEFT, CRect(10, 10, 90, 110), 1);
    const HWND single = Make(WC_STATICW, text, SS_LEFTNOWORDWRAP, CRect(100, 10, 180, 110), 2);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Both controls are 80 by 100, so only the style differs: ink more than 30 high needs several
    // lines, less than 16 is a single one.
    EXPECT_GT(CRect(Render(wrapped)->Ink(CRect(0, 0, 80, 100), face)).Height(), 30);
    EXPECT_LT(CRect(Render(single)->Ink(CRect(0, 0, 80, 100), face)).Height(), 16);
}

TEST_F(StaticTest, FramesAndLinesUseTheThreeDColours) {
    const HWND etched = Make(WC_STATICW, L"", SS_ETCHEDHORZ, CRect(10, 10, 110, 12), 1);
    const HWND black = Make(WC_STATICW, L"", SS_BLACKFRAME, CRect(10, 20, 60, 50), 2);
    const HWND gray = Make(WC_STATICW, L"", SS_GRAYRECT, CRect(10, 60, 60, 90), 3);
    const auto line = Render(etched);
    // The control is two pixels high, so the etched line fills it: a shadow row above a highlight
    // row.
    EXPECT_EQ(line->Pixel(50, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(line->Pixel(50, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    const auto frame = Render(black);
    EXPECT_EQ(frame->Pixel(0, 15), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(frame->Pixel(25, 15), RGB(255, 255, 255)) << "a frame leaves its inside alone";
    // The whole area of 50 by 30 is filled, with no border in another colour.
    EXPECT_EQ(Render(gray)->Count(CRect(0, 0, 50, 30), GetSysColor(COLOR_BTNSHADOW)), 50 * 30);
}

TEST_F(StaticTest, SettingABitmapAnswersThePreviousOneAndSizesTheControl) {
    const HWND picture = Make(WC_STATICW, L"", SS_BITMAP, CRect(10, 10, 200, 200), 1);
    HDC screen = CreateCompatibleDC(nullptr);
    const HBITMAP first = CreateCompatibleBitmap(screen, 30, 20);
    const HBITMAP second = CreateCompatibleBitmap(screen, 40, 10);
    // There was no bitmap before, so the answer is 0. The control, made 190 by 190, shrinks to the
    // size of the image.
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)),
              0);
    EXPECT_EQ(harness.ClientRect(picture), CRect(0, 0, 30, 20));
    // The replaced bitmap is handed back rather than deleted, so it stays the caller's to free.
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0),
              reinterpret_cast<LRESULT>(second));
    EXPECT_EQ(harness.ClientRect(picture), CRect(0, 0, 40, 10));

    // The bitmap's pixels are what the control shows.
    HGDIOBJ previous = SelectObject(screen, second);
    PatBlt(screen, 0, 0, 40, 10, BLACKNESS);
    // A bitmap can be selected into only one device context at a time, so it is released here
    // before the control has to draw it.
    SelectObject(screen, previous);
    EXPECT_EQ(Render(picture)->Count(CRect(0, 0, 40, 10), RGB(0, 0, 0)), 400);
    // The control still refers to the second bitmap, so it goes before the bitmaps do.
    DestroyWindow(picture);
    DeleteObject(first);
    DeleteObject(second);
    DeleteDC(screen);
}

TEST_F(StaticTest, OwnerDrawnStaticsAskTheParent) {
    const HWND picture = Make(WC_STATICW, L"", SS_OWNERDRAW, CRect(10, 10, 60, 40), 12);
    std::optional<DRAWITEMSTRUCT> draw;
    OnHost([&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        // The structure behind lParam is only good while the message is handled, so a copy is kept
        // for the checks after rendering.
        draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return TRUE;
    });
    Render(picture);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->CtlType, ODT_STATIC);
    EXPECT_EQ(draw->CtlID, 12u);
    // The item rectangle is the control's whole client area, 50 by 30, starting at 0.
    EXPECT_EQ(CRect(draw->rcItem), CRect(0, 0, 50, 30));
}

TEST_F(StaticTest, TheParentChoosesTheBackgroundUnlessTheLabelIsTransparent) {
    const HWND label = Make(WC_STATICW, L"", SS_LEFT, CRect(10, 10, 60, 40), 1);
    const HWND clear = Make(WC_STATICW, L"", SS_LEFT, CRect(10, 50, 60, 80), 2, WS_EX_TRANSPARENT);
    const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // The host offers the same green brush to both labels, so any difference in the pictures comes
    // from WS_EX_TRANSPARENT.
    OnHost([&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CTLCOLORSTATIC)
            return reinterpret_cast<LRESULT>(green);
        return std::nullopt;
    });
    EXPECT_EQ(Render(label)->Pixel(25, 15), RGB(0, 255, 0));
    EXPECT_EQ(Render(clear)->Pixel(25, 15), RGB(255, 255, 255));
    // The brush stays the test's own and must outlive both renderings, which paint with it or ask
    // for it.
    DeleteObject(green);
}

} // namespace
} // namespace platform::controls::testing
