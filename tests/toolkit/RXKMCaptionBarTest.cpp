// The caption bar: its height from the font, where its elements go, the cut message, the
// command button's arrow and its pressed and hovered looks.

#include "Canvas.h"
#include "DockingFixture.h"

#include "platform/afx/GdiObject.h"
#include "platform/afx/PaintDc.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMCaptionBar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CaptionBarTest : public DockingFixture {
protected:
    CRXKMCaptionBar* MakeBar(UINT id = 600) {
        m_captions.push_back(std::make_unique<CRXKMCaptionBar>());
        CRXKMCaptionBar* bar = m_captions.back().get();
        EXPECT_TRUE(bar->Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, m_frame, id));
        m_frame->RecalcLayout();
        m_harness.Pump();
        return bar;
    }
    static CRect Client(const CWnd* wnd) {
        CRect rect;
        wnd->GetClientRect(rect);
        return rect;
    }
    void TearDown() override {
        DockingFixture::TearDown();
        m_captions.clear();
    }

    std::vector<std::unique_ptr<CRXKMCaptionBar>> m_captions;
};

// With a font 13 pixels high and no image the bar is 4 + 8 + 15 = 27 pixels; its client
// loses the border height at the top and at the bottom.
TEST_F(CaptionBarTest, AThirteenPixelFontMakesTwentySeven) {
    // The font whose text metrics give a height of 13.
    CFont font;
    for (int height = -8; height > -16; --height) {
        CFont probe;
        ASSERT_TRUE(probe.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
        CClientDC dc(nullptr);
        CFont* old = dc.SelectObject(&probe);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        if (tm.tmHeight == 13) {
            font.Attach(probe.Detach());
            break;
        }
    }
    ASSERT_NE(font.GetSafeHandle(), nullptr);
    CRXKMCaptionBar* bar = MakeBar();
    bar->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()));
    m_frame->RecalcLayout();
    m_harness.Pump();
    EXPECT_EQ(bar->GetCurrentHeight(), 27);
    EXPECT_EQ(OnScreen(bar).Height(), 27);
    EXPECT_EQ(Client(bar).Height(), 19);
    EXPECT_EQ(reinterpret_cast<HFONT>(bar->SendMessage(WM_GETFONT)),
              static_cast<HFONT>(font.GetSafeHandle()));
    bar->SetHeight(40);
    m_frame->RecalcLayout();
    EXPECT_EQ(OnScreen(bar).Height(), 40) << "a fixed height wins";
}

// Where each element goes: left after the margin, right against the margin, a command
// button ten pixels wider than a label with the same text, a message too wide cut at the
// margins.
TEST_F(CaptionBarTest, ElementsKeepTheirSidesAndMargins) {
    CRXKMCaptionBar* bar = MakeBar();
    const CRect client = Client(bar);

    bar->SetMessage(L"Right", CRXKMCaptionBar::ALIGN_RIGHT);
    EXPECT_EQ(bar->GetMessageRect().right, client.right - 4);
    bar->SetMessage(L"Left", CRXKMCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(bar->GetMessageRect().left, client.left + 4);

    bar->SetMessage(L"");
    bar->SetButton(L"Options", 0, CRXKMCaptionBar::ALIGN_LEFT);
    const CRect label = bar->GetButtonRect();
    EXPECT_EQ(label.left, client.left) << "nothing before it: at the client's edge";
    EXPECT_EQ(label.Height(), client.Height());
    bar->SetButton(L"Options", 4711, CRXKMCaptionBar::ALIGN_LEFT);
    EXPECT_EQ(bar->GetButtonRect().Width(), label.Width() + CRXKMCaptionBar::kArrowWidth);
    bar->EnableButton(FALSE);
    EXPECT_EQ(bar->GetButtonRect().Width(), label.Width()) << "no arrow while disabled";
    bar->EnableButton(TRUE);

    // The message follows the button, and a message too wide stops at the right margin.
    bar->SetMessage(CString(L'W', 400), CRXKMCaptionBar::ALIGN_LEFT);
    const CRect message = bar->GetMessageRect();
    EXPECT_GE(message.left, bar->GetButtonRect().right);
    EXPECT_EQ(message.right, client.right - 4);

    bar->SetButton(L"Options", 4711, CRXKMCaptionBar::ALIGN_RIGHT);
    bar->SetMessage(L"Centre", CRXKMCaptionBar::ALIGN_CENTER);
    EXPECT_EQ(bar->GetButtonRect().right, client.right) << "nothing after it: at the edge";
    EXPECT_NEAR(bar->GetMessageRect().CenterPoint().x, client.CenterPoint().x, 1);
}

// The cut message ends in an ellipsis: drawn into a canvas, its last ink sits just before
// the margin, where the full text would have run on.
TEST_F(CaptionBarTest, AMessageTooWideEndsInAnEllipsis) {
    CRXKMCaptionBar* bar = MakeBar();
    bar->m_clrBarText = RGB(0, 0, 0);
    bar->SetMessage(CString(L"A message much wider than the bar itself, ") + CString(L'M', 200));
    m_harness.Pump();
    const CRect rect = bar->GetMessageRect();
    const COLORREF ground = m_harness.ClientPixel(bar->GetSafeHwnd(), CPoint(2, 2));
    // The three dots: dark ink in the last dozen pixels, on the text's middle row.
    int ink = 0;
    for (int x = rect.right - 14; x < rect.right; ++x) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            ink += m_harness.ClientPixel(bar->GetSafeHwnd(), CPoint(x, y)) != ground ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(
        m_harness.ClientPixel(bar->GetSafeHwnd(), CPoint(rect.right + 1, rect.CenterPoint().y)),
        ground)
        << "nothing past the margin";
}

// Hovering raises the command button, a press sinks it and sends the command to the owner;
// pressing and leaving before the release brings back its flat look.
TEST_F(CaptionBarTest, ThePressedLookEndsWhenTheMouseLeaves) {
    CRXKMCaptionBar* bar = MakeBar();
    bar->SetButton(L"Filter", 4711, CRXKMCaptionBar::ALIGN_LEFT);
    bar->SetMessage(L"Filtered by resource", CRXKMCaptionBar::ALIGN_LEFT);
    m_harness.Pump();
    const CRect button = bar->GetButtonRect();
    const HWND hwnd = bar->GetSafeHwnd();
    const COLORREF flat = m_harness.ClientPixel(hwnd, button.TopLeft());
    RXKMGlobalData& global = RXKMGetGlobalData();

    m_harness.MoveTo(hwnd, button.CenterPoint());
    m_harness.Pump();
    EXPECT_TRUE(bar->IsButtonHighlighted());
    EXPECT_EQ(m_harness.ClientPixel(hwnd, button.TopLeft()), global.clrHighlight);

    m_harness.Press();
    m_harness.Pump();
    EXPECT_TRUE(bar->IsButtonPressed());
    EXPECT_EQ(m_harness.ClientPixel(hwnd, button.TopLeft()), global.clrDarkShadow);

    m_harness.MoveTo(
        platform::testing::Harness::ScreenPoint(m_frame->GetSafeHwnd(), CPoint(400, 400)));
    m_harness.Pump();
    m_harness.Release();
    m_harness.Pump();
    EXPECT_FALSE(bar->IsButtonPressed());
    EXPECT_FALSE(bar->IsButtonHighlighted());
    EXPECT_EQ(m_harness.ClientPixel(hwnd, button.TopLeft()), flat);
}

// The caption bar as a person sees it: an image, a command button and a message.
TEST_F(CaptionBarTest, Picture) {
    CRXKMCaptionBar* bar = MakeBar();
    bar->SetButton(L"Show", 4711, CRXKMCaptionBar::ALIGN_LEFT);
    bar->SetMessage(L"Only tasks of the critical path are shown", CRXKMCaptionBar::ALIGN_LEFT);
    CRXKMCaptionBar* right = MakeBar(601);
    right->SetMessage(L"Right-aligned message", CRXKMCaptionBar::ALIGN_RIGHT);
    right->SetFlatBorder(TRUE);
    m_frame->RecalcLayout();
    m_harness.Pump();
    EXPECT_TRUE(m_harness.WriteWindowPng(m_frame->GetSafeHwnd(),
                                         PELLMARK_PICTURE_DIR "/toolkit-caption-bar.png"));
}

} // namespace
