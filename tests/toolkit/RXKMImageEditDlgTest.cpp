// The image editor on a 16 × 15 image: the drawing tools driven with the mouse on the pixel
// grid, the colour picker, and copy and paste through the clipboard's bitmap format.

#include "ToolBarFixture.h"

#include "platform/afx/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/Clipboard.h"
#include "platform/testing/ModalScripts.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/ColorButton.h"
#include "toolkit/customize/RXKMImageEditDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

using platform::testing::DialogDriver;
using platform::testing::Harness;
using platform::testing::ModalScripts;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Each test gets a fresh 16 by 15 bitmap filled with the toolkit's face colour, so a pixel that
// differs from m_face was put there by the editor. The dialogs are modal: Edit registers a script
// first, the script works the dialog from inside DoModal, and the pixels are read from m_image
// after it has returned.
class ImageEditorTest : public ToolBarFixture {
protected:
    void SetUp() override {
        ToolBarFixture::SetUp();
        // The clipboard would carry a bitmap from one test into the next. The copy test counts on
        // an empty one at its start, so it is reset both here and in TearDown.
        platform::shell::ResetClipboard();
        m_app.m_pMainWnd = m_frame;
        // Read before the bitmap is made, since it is both the fill colour and the value Drawn
        // compares with.
        m_face = RXKMGetGlobalData().clrFace;
        m_image.Attach(MakeBitmap(16, 15, m_face));
    }
    void TearDown() override {
        m_app.m_pMainWnd = nullptr;
        platform::shell::ResetClipboard();
        ToolBarFixture::TearDown();
    }

    // The caller owns the returned handle: Attach or SetClipboardData takes it over. The bitmap is
    // made for the screen's DC because one made for a fresh memory DC would be monochrome and lose
    // the colours.
    static HBITMAP MakeBitmap(int width, int height, COLORREF color) {
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        HDC dc = ::CreateCompatibleDC(nullptr);
        // The previous bitmap is kept and selected back before the DC is deleted. A bitmap still
        // selected here could not be selected into another DC, which is what Pixel and the editor
        // need.
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        HBRUSH brush = ::CreateSolidBrush(color);
        // FillRect leaves out the right and bottom edges, so width and height as limits cover the
        // bitmap exactly.
        const RECT all{0, 0, width, height};
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return bitmap;
    }
    // Works on a bitmap the test still owns, so it has to run before Put gives the handle to the
    // clipboard.
    static void SetPixelOf(HBITMAP bitmap, int x, int y, COLORREF color) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::SetPixel(dc, x, y, color);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    // Opens and closes its own DC for each read and so leaves the image unselected between calls.
    // A position outside the bitmap gives CLR_INVALID, which Drawn would count as a drawn pixel.
    COLORREF Pixel(int x, int y) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, m_image.GetSafeHandle());
        const COLORREF color = ::GetPixel(dc, x, y);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return color;
    }
    // The pixels of the image that are not the face colour.
    std::set<std::pair<int, int>> Drawn() {
        // A set makes the comparison independent of the order in which a tool draws or a case
        // lists its pixels.
        std::set<std::pair<int, int>> drawn;
        // The limits are those of the 16 by 15 image; pixels beyond them would go unnoticed if a
        // test attached a larger bitmap.
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (Pixel(x, y) != m_face) {
                    drawn.emplace(x, y);
                }
            }
        }
        return drawn;
    }
    // After a successful SetClipboardData the system owns the bitmap, so callers neither delete it
    // nor use it again. EmptyClipboard comes first: it frees what was there and makes the frame
    // the clipboard's owner.
    void Put(HBITMAP bitmap) {
        ASSERT_TRUE(::OpenClipboard(m_frame->GetSafeHwnd()));
        ASSERT_TRUE(::EmptyClipboard());
        ASSERT_NE(::SetClipboardData(CF_BITMAP, bitmap), nullptr);
        ::CloseClipboard();
    }

    // Runs the editor on the image; the action works it and OK ends it.
    INT_PTR Edit(std::function<void(DialogDriver&, CRXKMImageEditDlg&)> action) {
        CRXKMImageEditDlg dlg(&m_image, m_frame);
        // The script must be registered before DoModal, which does not return until the dialog
        // ends. It may hold references to action and dlg because both outlive that call.
        m_scripts.OnDialog(L"Edit Button Image", [&](DialogDriver& d) {
            action(d, dlg);
            d.Press(IDOK);
        });
        return dlg.DoModal();
    }
    static void Tool(DialogDriver& d, UINT command) {
        ::SendMessageW(d.Dialog(), WM_COMMAND, command, 0);
    }
    // Goes from an image pixel to the screen point the mouse needs. The cell's rectangle is in the
    // paint area's client coordinates, and its centre keeps clear of the borders to the
    // neighbouring cells.
    POINT Cell(CRXKMImageEditDlg& dlg, int x, int y) {
        CImagePaintArea& area = dlg.GetPaintArea();
        return Harness::ScreenPoint(area.GetSafeHwnd(),
                                    area.GetCellRect(CPoint(x, y)).CenterPoint());
    }
    void Drag(DialogDriver& d, CRXKMImageEditDlg& dlg, CPoint from, CPoint to) {
        m_harness.Drag(Cell(dlg, from.x, from.y), Cell(dlg, to.x, to.y));
        // The dialog has to work through the mouse input before the caller chooses the next tool
        // or presses OK.
        d.Deliver();
    }

    CBitmap m_image;
    COLORREF m_face = 0;
    // Built on the inherited m_harness, which is constructed before this member and destroyed
    // after it.
    ModalScripts m_scripts{m_harness};
};

using Pixels = std::set<std::pair<int, int>>;

TEST_F(ImageEditorTest, ToolsDrawIntoTheImageCellByCell) {
    struct Case {
        const char* name;
        UINT tool;
        CPoint from;
        CPoint to;
        // The complete set of changed pixels, so a stray pixel fails the case as much as a missing
        // one.
        Pixels expected;
    };
    // GDI's own line drawing leaves out the end point, hence the line from 0 to 4 that must give
    // five pixels. The rectangle is dragged backwards, from (3,2) to (1,1): columns 1 to 3 in rows
    // 1 and 2 make six pixels, all of them outline.
    const Case cases[] = {
        {"pencil", ID_RXKBARRES_PENCIL, {2, 3}, {2, 3}, {{2, 3}}},
        {"a line keeps its end pixel",
         ID_RXKBARRES_LINE,
         {0, 0},
         {4, 0},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"a line of one cell is one pixel", ID_RXKBARRES_LINE, {8, 8}, {8, 8}, {{8, 8}}},
        {"a rectangle includes its end cells",
         ID_RXKBARRES_RECT,
         {3, 2},
         {1, 1},
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"a rectangle of one cell is one pixel", ID_RXKBARRES_RECT, {5, 5}, {5, 5}, {{5, 5}}},
    };
    for (const Case& c : cases) {
        // The old bitmap is freed before Attach replaces the handle; each case then starts from a
        // blank image and a new dialog with its default colour.
        m_image.DeleteObject();
        m_image.Attach(MakeBitmap(16, 15, m_face));
        EXPECT_EQ(Edit([&](DialogDriver& d, CRXKMImageEditDlg& dlg) {
                      Tool(d, c.tool);
                      Drag(d, dlg, c.from, c.to);
                  }),
                  IDOK)
            << c.name;
        EXPECT_EQ(Drawn(), c.expected) << c.name;
        // Drawn only tells that a pixel is not the face colour; this pins the default drawing
        // colour to black.
        EXPECT_EQ(Pixel(c.from.x, c.from.y), kBlack) << c.name;
    }

    // An ellipse reaches its end cells on both axes, and stays inside them.
    m_image.DeleteObject();
    m_image.Attach(MakeBitmap(16, 15, m_face));
    Edit([&](DialogDriver& d, CRXKMImageEditDlg& dlg) {
        Tool(d, ID_RXKBARRES_ELLIPSE);
        Drag(d, dlg, {2, 2}, {10, 8});
    });
    // The start values lie beyond the opposite edges, so the first drawn pixel replaces them. If
    // nothing was drawn they stay, and the checks below fail.
    int left = 16, right = -1, top = 15, bottom = -1;
    for (const auto& [x, y] : Drawn()) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 10);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(bottom, 8);
    // The middle of the dragged box: (2 + 10) / 2 = 6 across and (2 + 8) / 2 = 5 down.
    EXPECT_EQ(Pixel(6, 5), m_face); // unfilled
}

TEST_F(ImageEditorTest, FillStopsAtTheOutlineAndThePaletteAndPickerChooseColours) {
    COLORREF picked = 0;
    int modeAfterPick = -1;
    Edit([&](DialogDriver& d, CRXKMImageEditDlg& dlg) {
        Tool(d, ID_RXKBARRES_RECT);
        // The outline from (1,1) to (6,5) encloses columns 2 to 5 and rows 2 to 4. The fill must
        // reach (5,4), the far inner corner, and must not leak to (7,3).
        Drag(d, dlg, {1, 1}, {6, 5});
        // Red from the colour bar.
        CRXKMColorBar& colors = dlg.GetColorBar();
        EXPECT_EQ(colors.GetColor(), kBlack);
        // Stays −1 when the bar has no red cell. The cast passes over buttons that are not colour
        // cells, and the loop ends at the first match.
        int red = -1;
        for (int i = 0; i < colors.GetButtonCount() && red < 0; ++i) {
            auto* cell = dynamic_cast<CColorButton*>(colors.GetButton(i));
            if (cell != nullptr && cell->m_Color == kRed) {
                red = i;
            }
        }
        // A failed ASSERT leaves only this lambda. Edit's script still presses OK afterwards, so
        // the modal dialog ends and the test does not hang.
        ASSERT_GE(red, 0);
        CRect cell;
        colors.GetItemRect(red, cell);
        m_harness.Click(Harness::ScreenPoint(colors.GetSafeHwnd(), cell.CenterPoint()));
        d.Deliver();
        EXPECT_EQ(dlg.GetPaintArea().GetColor(), kRed);
        Tool(d, ID_RXKBARRES_FILL);
        m_harness.Click(Cell(dlg, 3, 3));
        d.Deliver();
        // Back to black, then the picker takes the red again and hands back the pencil.
        dlg.GetPaintArea().SetColor(kBlack);
        Tool(d, ID_RXKBARRES_PICK);
        m_harness.Click(Cell(dlg, 2, 2));
        d.Deliver();
        picked = dlg.GetPaintArea().GetColor();
        EXPECT_EQ(dlg.GetColorBar().GetColor(), kRed);
        modeAfterPick = dlg.GetPaintArea().GetMode();
        // No tool is chosen before this click. If the picker were still active, it would take the
        // face colour here and leave the pixel undrawn.
        m_harness.Click(Cell(dlg, 12, 12));
        d.Deliver();
    });
    EXPECT_EQ(Pixel(3, 3), kRed);
    EXPECT_EQ(Pixel(5, 4), kRed);
    EXPECT_EQ(Pixel(1, 1), kBlack);
    EXPECT_EQ(Pixel(7, 3), m_face);
    EXPECT_EQ(picked, kRed);
    EXPECT_EQ(modeAfterPick, CImagePaintArea::IMAGE_EDIT_MODE_PEN);
    EXPECT_EQ(Pixel(12, 12), kRed);
}

TEST_F(ImageEditorTest, PasteKeepsTheTopLeftOfALargerPictureAndCentresASmallerOne) {
    HBITMAP larger = MakeBitmap(20, 20, kBlue);
    // The red corner shows which part is kept: had the 20 by 20 picture been centred, (16 − 20) /
    // 2 = −2 would put the blue pixel of column 2 at the image's left edge.
    SetPixelOf(larger, 0, 0, kRed);
    Put(larger);
    Edit([](DialogDriver& d, CRXKMImageEditDlg&) { Tool(d, ID_RXKBARRES_PASTE); });
    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_EQ(Pixel(15, 14), kBlue);

    // The image still holds the first paste, blue with a red corner. Finding only the 4 by 3 block
    // drawn afterwards therefore also shows that pasting clears what was around it.
    Put(MakeBitmap(4, 3, kBlue));
    Edit([](DialogDriver& d, CRXKMImageEditDlg&) { Tool(d, ID_RXKBARRES_PASTE); });
    // (16 − 4) / 2 = 6 across, (15 − 3) / 2 = 6 down, on the face colour.
    Pixels expected;
    for (int y = 6; y < 9; ++y) {
        for (int x = 6; x < 10; ++x) {
            expected.emplace(x, y);
        }
    }
    EXPECT_EQ(Drawn(), expected);
    EXPECT_EQ(Pixel(6, 6), kBlue);
}

TEST_F(ImageEditorTest, CopyThenClearThenPasteGivesTheImageBack) {
    // Both flags start with the value that fails the checks, so a script that never ran, or left
    // early, cannot pass.
    bool pasteEnabled = true;
    bool pencilChecked = false;
    Edit([&](DialogDriver& d, CRXKMImageEditDlg& dlg) {
        // Nothing to paste yet: the idle pass greys the paste tool and checks the pencil.
        ::SendMessageW(d.Dialog(), WM_KICKIDLE, 0, 0);
        CImageEditorPaletteBar& bar = dlg.GetPaletteBar();
        ASSERT_EQ(bar.GetButtonCount(), 10);
        const auto style = [&bar](UINT command) {
            return bar.GetButton(bar.CommandToIndex(command))->m_nStyle;
        };
        pasteEnabled = (style(ID_RXKBARRES_PASTE) & TBBS_DISABLED) == 0;
        pencilChecked = (style(ID_RXKBARRES_PENCIL) & TBBS_CHECKED) != 0;
        Tool(d, ID_RXKBARRES_LINE);
        // The diagonal touches the bottom left and top right corners but not (0,0), which gives
        // the second dialog two drawn pixels and a blank one to recognise the picture by.
        Drag(d, dlg, {0, 14}, {15, 0});
        Tool(d, ID_RXKBARRES_COPY);
        Tool(d, ID_RXKBARRES_CLEAR);
    });
    EXPECT_FALSE(pasteEnabled);
    EXPECT_TRUE(pencilChecked);
    EXPECT_TRUE(Drawn().empty());
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    // A second dialog does the pasting, on an image already cleared, so the clipboard is the only
    // place the line can come from.
    Edit([](DialogDriver& d, CRXKMImageEditDlg&) { Tool(d, ID_RXKBARRES_PASTE); });
    EXPECT_EQ(Pixel(0, 14), kBlack);
    EXPECT_EQ(Pixel(15, 0), kBlack);
    EXPECT_EQ(Pixel(0, 0), m_face);
}

} // namespace

namespace {

TEST_F(ImageEditorTest, ImagesOfFewColoursGetTheSixteenStandardColours) {
    // Each pair is the third constructor argument and the number of colours expected for it: 4
    // gives 16 colours, −1 gives 20.
    for (const auto& [bits, count] : {std::pair{4, 16u}, std::pair{-1, 20u}}) {
        CRXKMImageEditDlg dlg(&m_image, m_frame, bits);
        std::vector<COLORREF> colors;
        // The palette is laid out in the four columns it was asked for.
        std::set<int> columns;
        m_scripts.OnDialog(L"Edit Button Image", [&](DialogDriver& d) {
            CRXKMColorBar& bar = dlg.GetColorBar();
            colors = bar.GetColors();
            for (int i = 0; i < bar.GetButtonCount(); ++i) {
                auto* cell = dynamic_cast<CColorButton*>(bar.GetButton(i));
                // Columns are counted by their distinct left edges. Text buttons and cells without
                // a rectangle are left out because their edges would add columns the palette does
                // not have.
                if (cell != nullptr && !cell->IsTextButton() && !cell->GetRect().IsRectEmpty()) {
                    columns.insert(cell->GetRect().left);
                }
            }
            d.Press(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(colors.size(), count) << bits;
        EXPECT_EQ(columns.size(), 4u) << bits;
        // The money green of the system's static colours is not one of the sixteen.
        EXPECT_EQ(std::count(colors.begin(), colors.end(), RGB(192, 220, 192)), bits == 4 ? 0 : 1)
            << bits;
    }
}

} // namespace
