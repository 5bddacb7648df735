// The colour dialog: the honeycomb's and the grey row's cells, hit tests, the pickers' drags
// and keys, the numbers of the Custom page, and the system dialog on a shallow display.

#include "ToolBarFixture.h"

#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/CellObj.h"
#include "toolkit/customize/ColorPage1.h"
#include "toolkit/customize/ColorPage2.h"
#include "toolkit/customize/PropertySheetCtrl.h"
#include "toolkit/customize/RXKMColorDialog.h"
#include "toolkit/customize/RXKMColorPickerCtrl.h"

#include "platform/controls/ControlTypes.h"
#include "platform/testing/ModalScripts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace {

using platform::testing::DialogDriver;
using platform::testing::Harness;
using platform::testing::ModalScripts;

class ColorPickerTest : public ToolBarFixture {
protected:
    CRXKMColorPickerCtrl& Picker(int kind, const CRect& rect) {
        m_pickers.push_back(std::make_unique<CRXKMColorPickerCtrl>());
        CRXKMColorPickerCtrl& picker = *m_pickers.back();
        EXPECT_TRUE(picker.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, m_frame,
                                  static_cast<UINT>(2000 + m_pickers.size())));
        picker.SetKind(kind);
        // Above the frame's client window, which covers the rest of the frame.
        picker.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return picker;
    }
    void TearDown() override {
        for (auto& picker : m_pickers) {
            picker->DestroyWindow();
        }
        ToolBarFixture::TearDown();
    }
    std::vector<std::unique_ptr<CRXKMColorPickerCtrl>> m_pickers;
};

bool Snapped(int value, int tolerance) {
    // A channel near a strong value would have been moved onto it.
    const bool near = value < tolerance || value > 255 - tolerance ||
                      std::abs(value - 128) < tolerance || std::abs(value - 192) < tolerance;
    return !near || value == 0 || value == 255 || value == 128 || value == 192;
}

TEST_F(ColorPickerTest, TheHoneycombHas127CellsAroundAWhiteCentreWithSnappedColours) {
    // The Standard page's honeycomb: 143 × 107 dialog units, about 214 × 174 pixels.
    CRXKMColorPickerCtrl& hex = Picker(CRXKMColorPickerCtrl::HEX, CRect(10, 10, 224, 184));
    const auto& cells = hex.GetCells();
    ASSERT_EQ(cells.size(), 127u);
    const int size = 174 / 13 + 1;
    EXPECT_EQ(cells[0]->m_Color, RGB(255, 255, 255));
    EXPECT_EQ(CPoint(cells[0]->m_nX, cells[0]->m_nY), CPoint(107, 87));
    std::set<std::pair<int, int>> centres;
    for (const auto& cell : cells) {
        EXPECT_EQ(cell->m_nSize, size);
        centres.emplace(cell->m_nX, cell->m_nY);
        for (const int channel :
             {GetRValue(cell->m_Color), GetGValue(cell->m_Color), GetBValue(cell->m_Color)}) {
            EXPECT_TRUE(Snapped(channel, 16)) << channel;
        }
    }
    EXPECT_EQ(centres.size(), 127u); // no two cells in one place
    // The first cell of the first ring: straight right of the centre, hue 0 (red) at
    // luminance 6/7 + 0.1.
    EXPECT_EQ(CPoint(cells[1]->m_nX, cells[1]->m_nY), CPoint(107 + size, 87));
    EXPECT_EQ(cells[1]->m_Color,
              CCellObj::SnapColor(CRXKMDrawManager::HlsToRgbDegrees(0, 6.0 / 7 + 0.1, 1), 16));
    // The outer ring is six steps out.
    EXPECT_EQ(CPoint(cells[91]->m_nX, cells[91]->m_nY), CPoint(107 + 6 * size, 87));

    // Each cell is hit at its centre; a corner of the control lies outside all of them.
    for (const size_t index : {size_t{0}, size_t{1}, size_t{50}, size_t{126}}) {
        EXPECT_EQ(hex.HitTestCell(CPoint(cells[index]->m_nX, cells[index]->m_nY)),
                  cells[index].get());
    }
    EXPECT_EQ(hex.HitTestCell(CPoint(1, 1)), nullptr);
}

TEST_F(ColorPickerTest, TheGreyRowRunsFromWhiteThroughFifteenGreysToBlackCentred) {
    CRXKMColorPickerCtrl& grey =
        Picker(CRXKMColorPickerCtrl::HEX_GREYSCALE, CRect(10, 10, 224, 49));
    const auto& cells = grey.GetCells();
    ASSERT_EQ(cells.size(), 17u);
    int d = std::min(39 / 2 - 2, 214 / 13);
    d += d % 2;
    EXPECT_EQ(cells.front()->m_Color, RGB(255, 255, 255));
    EXPECT_EQ(cells.back()->m_Color, RGB(0, 0, 0));
    EXPECT_EQ(cells.front()->m_nSize, 2 * d);
    const int values[] = {240, 225, 210, 192, 180, 165, 150, 135, 120, 105, 90, 75, 60, 45, 30};
    for (int i = 0; i < 15; ++i) {
        const CCellObj& cell = *cells[static_cast<size_t>(i) + 1];
        EXPECT_EQ(cell.m_Color, RGB(values[i], values[i], values[i])) << i; // 195 snaps to 192
        EXPECT_EQ(cell.m_nSize, d);
        EXPECT_EQ(cell.m_nY < 19, i % 2 == 0) << i; // upper line first
    }
    // 13d − 1 pixels from the white cell's left corner to the black cell's right corner,
    // centred.
    const int left = cells.front()->m_Points[0].x;
    const int right = cells.back()->m_Points[2].x;
    EXPECT_EQ(right - left, 13 * d - 1);
    EXPECT_LE(std::abs(left - (214 - right - 1)), 1);
}

TEST_F(ColorPickerTest, CtrlDragsOnlyTheSaturationAndShiftOnlyTheHue) {
    CRXKMColorPickerCtrl& field = Picker(CRXKMColorPickerCtrl::PICKER, CRect(10, 10, 190, 140));
    m_harness.Pump();
    struct Case {
        UINT keys;
        bool hueMoves;
        bool saturationMoves;
    };
    for (const Case c :
         {Case{0, true, true}, Case{MK_CONTROL, false, true}, Case{MK_SHIFT, true, false}}) {
        field.SetHLS(0.5, 0.5, 0.5, TRUE);
        // Pressed at the marker, dragged up and right with the keys held.
        field.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | c.keys, MAKELPARAM(90, 65));
        field.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | c.keys, MAKELPARAM(135, 13));
        field.SendMessage(WM_LBUTTONUP, c.keys, MAKELPARAM(135, 13));
        EXPECT_EQ(field.GetHue() != 0.5, c.hueMoves) << c.keys;
        EXPECT_EQ(field.GetSaturation() != 0.5, c.saturationMoves) << c.keys;
        EXPECT_EQ(field.GetColor(),
                  CRXKMDrawManager::HlsToRgb(field.GetHue(), 0.5, field.GetSaturation()));
    }
    // Keys: Right moves the hue by 0.05, Down the saturation; both stop at the ends.
    field.SetHLS(0.98, 0.5, 0.5, TRUE);
    field.SetFocus();
    m_harness.Key(VK_RIGHT);
    m_harness.Key(VK_DOWN);
    m_harness.Pump();
    EXPECT_DOUBLE_EQ(field.GetHue(), 1.0);
    EXPECT_DOUBLE_EQ(field.GetSaturation(), 0.45);
}

class ColorDialogTest : public ColorPickerTest {};

TEST_F(ColorDialogTest, AHoneycombCellAndTheNumbersMakeTheNewColour) {
    ModalScripts scripts(m_harness);
    CRXKMColorDialog dialog(RGB(10, 20, 30), 0, m_frame);
    COLORREF chosen = 0;
    COLORREF hueOne = 0;
    COLORREF hueZero = 0;
    double hue = 0;
    scripts.OnDialog(L"Colors", [&](DialogDriver& driver) {
        CColorPage1* standard = dialog.GetPageOne();
        ASSERT_NE(standard->GetSafeHwnd(), nullptr);
        const auto& cells = standard->m_hexpicker.GetCells();
        const CCellObj& cell = *cells[40];
        chosen = cell.m_Color;
        m_harness.Click(Harness::ScreenPoint(standard->m_hexpicker.GetSafeHwnd(),
                                             CPoint(cell.m_nX, cell.m_nY)));
        m_harness.Pump();
        EXPECT_TRUE(
            m_harness.WriteWindowPng(driver.Dialog(), PELLMARK_PICTURE_DIR "/colour-dialog.png"));
        EXPECT_EQ(dialog.GetColor(), chosen);
        EXPECT_EQ(standard->m_hexpicker_greyscale.GetColor(), chosen);

        // The Custom page: hue 255 is hue 1, the same colour as hue 0.
        ASSERT_TRUE(dialog.GetSheet()->SetActivePage(1));
        CColorPage2* custom = dialog.GetPageTwo();
        ASSERT_NE(custom->GetSafeHwnd(), nullptr);
        DialogDriver page(custom->GetSafeHwnd());
        EXPECT_EQ(custom->m_r, GetRValue(chosen));
        page.SetText(IDC_RXKBARRES_SATURATION, L"255");
        page.SetText(IDC_RXKBARRES_LUMINANCE, L"128");
        page.SetText(IDC_RXKBARRES_HUE, L"255");
        m_harness.Pump();
        double luminance = 0;
        double saturation = 0;
        custom->m_wndColorPicker.GetHLS(&hue, &luminance, &saturation);
        hueOne = dialog.GetColor();
        hueZero = CRXKMDrawManager::HlsToRgb(0.0, luminance, saturation);
        driver.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(hue, 1.0);
    EXPECT_EQ(hueOne, hueZero);
    EXPECT_EQ(dialog.GetColor(), hueOne);
    EXPECT_NE(chosen, 0u);
}

class ShallowDisplayTest : public ::testing::Test {
protected:
    static platform::testing::DesktopOptions FourBits() {
        platform::testing::DesktopOptions options;
        options.bitsPerPixel = 4;
        return options;
    }
    platform::testing::Harness m_harness{FourBits()};
};

TEST_F(ShallowDisplayTest, OnFourBitsTheSystemDialogAnswersForTheColourDialog) {
    RXKMGetGlobalData().UpdateSysColors();
    ModalScripts scripts(m_harness);
    bool own = false;
    scripts.OnDialog(L"Colors", [&own](DialogDriver& driver) {
        own = true;
        driver.Press(IDCANCEL);
    });
    scripts.OnDialog(L"Color", [](DialogDriver& driver) { driver.Press(IDOK); });
    CRXKMColorDialog dialog(RGB(0, 128, 0));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(own);
    EXPECT_EQ(dialog.GetColor(), RGB(0, 128, 0));
    RXKMGetGlobalData().bitsPerPixel = 32;
}

} // namespace
