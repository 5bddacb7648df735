// The colour bar: its grid in each form, the layout of its rows, the current colour, its
// stored state, its command state and a choice made in it or in a colour button's popup.

#include "ToolBarFixture.h"

#include "toolkit/customize/CellObj.h"
#include "toolkit/customize/ColorButton.h"
#include "toolkit/customize/ColorPopup.h"
#include "toolkit/customize/RXKMColorBar.h"
#include "toolkit/customize/RXKMColorMenuButton.h"
#include "toolkit/customize/RXKMColorPickerCtrl.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"
#include "platform/testing/ModalScripts.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMPopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Bars and buttons in these tests share this command, which is how a choice in one reaches the
// others. It is 0x814D, so the stored state holds it low byte first as 0x4D, 0x81, 0, 0.
constexpr UINT kColorCmd = 33101;
// All bits set, a value RGB() cannot produce because it leaves the top byte zero. It stands for
// the automatic choice: selecting it checks the automatic button if the bar has one.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr DWORD kBarStyle = 0x50402808;

// Makes distinct colours whose position can be read back from the value: index 2 gives RGB(20,
// 235, 14). Keep count at 26 or less, because at i = 26 the red term reaches 260 and no longer
// fits its byte.
std::vector<COLORREF> Colors(int count) {
    std::vector<COLORREF> colors;
    for (int i = 0; i < count; ++i) {
        colors.push_back(RGB(10 * i, 255 - 10 * i, 7 * i));
    }
    return colors;
}

// A bar that shows what it keeps to itself.
class ProbeColorBar : public CRXKMColorBar {
public:
    using CRXKMColorBar::CRXKMColorBar;
    // Gives null for a button that is not a CColorButton, so loops over all buttons must check the
    // result, as Find does. Indexes count every button: with an automatic button at 0, palette
    // colour n sits at n + 1.
    CColorButton* Cell(int index) const { return dynamic_cast<CColorButton*>(GetButton(index)); }
    // The first button of the kind asked for.
    CColorButton* Find(bool (*match)(const CColorButton&)) const {
        for (int i = 0; i < GetButtonCount(); ++i) {
            if (CColorButton* cell = Cell(i); cell != nullptr && match(*cell)) {
                return cell;
            }
        }
        return nullptr;
    }
    CColorButton* Current() const {
        return Find([](const CColorButton& c) { return c.m_bIsCurrentCell != FALSE; });
    }
    CColorButton* Other() const {
        return Find([](const CColorButton& c) { return c.m_bIsOther != FALSE; });
    }
    // Includes separators that the layout has hidden. Those keep their place in the list with an
    // empty rectangle, so a test can tell a hidden separator from a missing one.
    std::vector<CRect> Separators() const {
        std::vector<CRect> rects;
        for (int i = 0; i < GetButtonCount(); ++i) {
            if ((GetButton(i)->m_nStyle & TBBS_SEPARATOR) != 0) {
                rects.push_back(GetButton(i)->GetRect());
            }
        }
        return rects;
    }
};

class ColorBarTest : public ToolBarFixture {
protected:
    // The switches and the command colours are static and outlive a test. Clearing the colours
    // keeps a choice made in one test from showing up in the next, since the tests use the same
    // command.
    void SetUp() override {
        ToolBarFixture::SetUp();
        CRXKMMenuSound::m_bEnableSounds = FALSE;
        CRXKMToolBar::m_AnimationType = 0;
        CRXKMColorBar::GetCommandColors().clear();
    }
    void TearDown() override {
        // The bars are children of the frame, so their windows go before the base fixture takes
        // its turn. A bar whose window has already gone is skipped.
        for (auto& bar : m_colorBars) {
            if (bar->GetSafeHwnd() != nullptr) {
                bar->DestroyWindow();
            }
        }
        CRXKMMenuSound::m_bEnableSounds = TRUE;
        ToolBarFixture::TearDown();
    }

    // A bar in toolbar form with the colours and labels, docked or floating.
    ProbeColorBar* AddColorBar(std::vector<COLORREF> colors, COLORREF current, LPCWSTR automatic,
                               LPCWSTR other, LPCWSTR documents, bool dock, int rowsHorz = 0,
                               int columnsVert = 0) {
        // The bar is built in two steps: first the popup form, which takes the colours and labels,
        // then the toolbar form made from it. The two document colours are fixed, but their
        // section needs a label in documents.
        ProbeColorBar popupForm(colors, current, automatic, other, documents,
                                {RGB(1, 2, 3), RGB(4, 5, 6)}, 0, rowsHorz, columnsVert,
                                RGB(0, 0, 0), kColorCmd);
        // Held by pointer so that the address returned to the test stays valid when a later call
        // makes the vector grow. The control ID below uses the size after this push, so the first
        // bar gets 0xE901 and each further one the next number.
        m_colorBars.push_back(std::make_unique<ProbeColorBar>(popupForm, kColorCmd));
        ProbeColorBar* bar = m_colorBars.back().get();
        EXPECT_TRUE(
            bar->Create(m_frame, kBarStyle, 0xE900 + static_cast<UINT>(m_colorBars.size())));
        bar->SetWindowText(L"Colours");
        bar->EnableDocking(CBRS_ALIGN_ANY);
        if (dock) {
            m_frame->DockControlBar(bar);
        } else {
            // The bar stays a child of the main frame and is merely marked as floating. The mark
            // comes before the size is computed, so that the layout is the floating one.
            bar->SetBarStyle(bar->GetBarStyle() | CBRS_FLOATING);
            const CSize size = bar->CalcFixedLayout(FALSE, TRUE);
            // Clear of the dock bars along the frame's edges.
            bar->SetWindowPos(&CWnd::wndTop, 200, 200, size.cx, size.cy, SWP_NOACTIVATE);
        }
        bar->RepositionButtons();
        return bar;
    }

    std::vector<std::unique_ptr<ProbeColorBar>> m_colorBars;
};

TEST_F(ColorBarTest, TheGridFollowsTheColumnsOrTheDockedSettings) {
    struct Case {
        int colours;
        bool dock;
        int rowsHorz;
        int columnsVert;
        CSize grid;
    };
    // With 20 colours, two docked rows need 20 / 2 = 10 columns, and three docked columns need 7
    // rows, the last holding two cells. A single colour still gets floor(√1) + 1 = 2 columns,
    // which leaves one place empty.
    const Case cases[] = {
        {20, false, 0, 0, CSize(5, 4)}, // floor(√20) + 1 columns
        {20, true, 0, 0, CSize(5, 4)},  {20, true, 2, 0, CSize(10, 2)},
        {20, false, 2, 3, CSize(5, 4)}, // floating: neither docked setting
        {20, true, 0, 3, CSize(3, 7)},  {1, false, 0, 0, CSize(2, 1)},
    };
    for (const Case& c : cases) {
        ProbeColorBar* bar = AddColorBar(Colors(c.colours), kNone, nullptr, nullptr, nullptr,
                                         c.dock, c.rowsHorz, c.columnsVert);
        EXPECT_EQ(bar->GetGridSize(TRUE), c.grid) << c.colours << " " << c.dock;
        const CSize cell = bar->GetCellSize();
        // The bar adds 8 pixels to the cells in each direction. No labels were passed, so there
        // are no text rows to count here.
        EXPECT_EQ(bar->CalcSize(FALSE), CSize(c.grid.cx * cell.cx + 8, c.grid.cy * cell.cy + 8));
        // The cells fill the rows in order.
        const CRect first = bar->Cell(0)->GetRect();
        const CRect last = bar->Cell(c.colours - 1)->GetRect();
        EXPECT_EQ(first.Size(), cell);
        // The distance between the first and last cell in whole cells is the last row's index: 20
        // colours in 3 columns put cell 19 in row 6 of 7.
        EXPECT_EQ((last.top - first.top) / cell.cy, c.grid.cy - 1);
        // The first cell of the second row exists only if the colours overflow one row. The case
        // with one colour in two columns has no such cell to ask for.
        if (c.colours > c.grid.cx) {
            EXPECT_EQ(bar->Cell(c.grid.cx)->GetRect().TopLeft(),
                      CPoint(first.left, first.top + cell.cy));
        }
    }
}

TEST_F(ColorBarTest, TextRowsSpanTheBarAndTheCurrentCellShowsOnlyAColourTheOthersLack) {
    // RGB(1, 1, 1) is not among these colours, and that is what makes the current cell appear at
    // first.
    const std::vector<COLORREF> colors = Colors(20);
    ProbeColorBar* bar =
        AddColorBar(colors, RGB(1, 1, 1), L"Automatic", L"More Colors...", nullptr, false);
    const CSize cell = bar->GetCellSize();
    const CRect automatic = bar->Cell(0)->GetRect();
    EXPECT_TRUE(bar->Cell(0)->m_bIsAutomatic);
    EXPECT_EQ(automatic.Width(), 5 * cell.cx);
    EXPECT_EQ(bar->Cell(1)->GetRect().top, automatic.bottom);
    // The two text rows are the automatic and the other-colours button. The 20 colours take 4 rows
    // between them, and 8 pixels are added as in the plain grid.
    EXPECT_EQ(bar->CalcSize(TRUE).cy, 2 * bar->GetTextRowHeight() + 4 * cell.cy + 8);

    // A colour found nowhere else: the cell beside the other-colours button shows it, checked.
    CColorButton* current = bar->Current();
    // Both pointers are used again after SelectColor, so a selection has to update the existing
    // buttons and must not rebuild them.
    CColorButton* other = bar->Other();
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->GetRect().IsRectEmpty());
    EXPECT_TRUE(current->m_bChecked);
    // The current cell is one cell wide and starts 2 pixels after the other-colours button. The
    // two checks below ask for vertical overlap, not equal tops, so the heights may differ.
    EXPECT_EQ(current->GetRect().right, other->GetRect().right + 2 + cell.cx);
    EXPECT_LT(current->GetRect().top, other->GetRect().bottom);
    EXPECT_GT(current->GetRect().bottom, other->GetRect().top);

    // A palette colour instead: its cell is checked and highlighted, the current cell hidden.
    bar->SelectColor(colors[7]);
    // Palette colour 7 is button 8, because the automatic button holds index 0.
    EXPECT_TRUE(bar->Cell(8)->m_bChecked);
    EXPECT_EQ(bar->GetHotButtonIndex(), 8);
    EXPECT_TRUE(current->GetRect().IsRectEmpty());
    // With the current cell hidden, the other-colours button grows into its place, up to 2 pixels
    // short of the automatic button's right edge.
    EXPECT_EQ(other->GetRect().right, automatic.right - 2);

    // Automatic: the automatic button.
    bar->SelectColor(kNone);
    EXPECT_TRUE(bar->Cell(0)->m_bChecked);
    EXPECT_FALSE(bar->Cell(8)->m_bChecked);
    EXPECT_EQ(bar->GetColor(), kNone);
}

TEST_F(ColorBarTest, DocumentColoursShowFloatingButNotDockedAndSeparatorsNeverDouble) {
    struct Case {
        bool dock;
        bool documentsShown;
    };
    // Both bars get the same labels and colours, so docking alone decides whether the document
    // section shows.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        ProbeColorBar* bar =
            AddColorBar(Colors(20), kNone, L"Automatic", L"Other...", L"Document", c.dock);
        const CColorButton* label =
            bar->Find([](const CColorButton& b) { return b.m_bIsLabel != FALSE; });
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(!label->GetRect().IsRectEmpty(), c.documentsShown);
        const std::vector<CRect> separators = bar->Separators();
        // Two separators exist in both cases. Docked, the section between them is hidden, and
        // drawing both would put two rules next to each other.
        ASSERT_EQ(separators.size(), 2u);
        // The separator before the hidden section is drawn, the one after it is not.
        EXPECT_FALSE(separators[0].IsRectEmpty());
        EXPECT_EQ(separators[1].IsRectEmpty(), !c.documentsShown);
        EXPECT_EQ(separators[0].Height(), 2);
    }
}

TEST_F(ColorBarTest, CellsDrawTheirColoursFramedAndTipsNameTheirChannels) {
    // No labels, so cell 0 is red and cell 1 is blue. Painting into a bitmap keeps the pixels
    // independent of whatever covers the bar on the screen.
    ProbeColorBar* bar =
        AddColorBar({RGB(255, 0, 0), RGB(0, 0, 255)}, kNone, nullptr, nullptr, nullptr, true);
    m_frame->RecalcLayout();
    // The bar painted into a bitmap of its client size.
    CRect client;
    bar->GetClientRect(client);
    CClientDC screen(bar);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made from the screen's context, not from memory: a new memory context holds a one-pixel
    // monochrome bitmap, and a bitmap compatible with that would lose the colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
    CBitmap* old = memory.SelectObject(&bitmap);
    bar->DoPaint(&memory);
    const CRect cell = bar->Cell(1)->GetRect();
    EXPECT_EQ(memory.GetPixel(cell.CenterPoint()), RGB(0, 0, 255));
    EXPECT_EQ(memory.GetPixel(CPoint(cell.left + CColorButton::kMargin, cell.top + 5)),
              RXKMGetGlobalData().clrShadow);
    // The bitmap is destroyed before the memory context, and GDI does not delete a bitmap that is
    // still selected, so the old one goes back first.
    memory.SelectObject(old);
    EXPECT_EQ(bar->Cell(0)->GetTooltipText(), CString(L"Hex={FF,00,00}"));
    bar->Cell(0)->m_nStyle |= TBBS_DISABLED;
    EXPECT_TRUE(bar->Cell(0)->GetTooltipText().IsEmpty());
}

// A frame with a handler for the colour command, and one without.
class HandlingFrame : public RecordingFrame {
public:
    int handled = 0;

protected:
    afx_msg void OnColor() { ++handled; }
    DECLARE_MESSAGE_MAP()
};

// The ON_COMMAND entry is what sets this frame apart in the test below. Messages not listed here
// go on to RecordingFrame's map.
BEGIN_MESSAGE_MAP(HandlingFrame, RecordingFrame)
ON_COMMAND(kColorCmd, &HandlingFrame::OnColor)
END_MESSAGE_MAP()

TEST_F(ColorBarTest, ABarIsEnabledOnlyWhenItsCommandHasAHandler) {
    ProbeColorBar* bar = AddColorBar(Colors(4), kNone, L"Auto", nullptr, nullptr, false);
    // Frames delete themselves when destroyed.
    auto* handling = new HandlingFrame;
    ASSERT_TRUE(handling->Create(nullptr, L"Handling", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    struct Case {
        CFrameWnd* target;
        BOOL disableIfNoHandler;
        BOOL enabled;
    };
    // The bar is enabled when the flag is TRUE and the target also handles the command; either one
    // alone is not enough. The third case follows an enabled one, so it also shows that an update
    // switches the bar off again.
    const Case cases[] = {{m_frame, TRUE, FALSE},
                          {handling, TRUE, TRUE},
                          {handling, FALSE, FALSE},
                          {m_frame, FALSE, FALSE}};
    for (const Case& c : cases) {
        bar->OnUpdateCmdUI(c.target, c.disableIfNoHandler);
        EXPECT_EQ(bar->IsEnabled(), c.enabled);
        for (int i = 0; i < bar->GetButtonCount(); ++i) {
            // The bar's state is carried into the style of each button, so a disabled bar has no
            // button left that looks enabled.
            EXPECT_EQ((bar->GetButton(i)->m_nStyle & TBBS_DISABLED) == 0, c.enabled != FALSE);
        }
    }
    handling->DestroyWindow();
}

TEST_F(ColorBarTest, AClickChoosesTheColourForTheOwnerAndTheCommandsButtons) {
    const std::vector<COLORREF> colors = Colors(20);
    ProbeColorBar* bar = AddColorBar(colors, kNone, L"Automatic", nullptr, nullptr, false);
    bar->ShowWindow(SW_SHOWNOACTIVATE);
    ProbeToolBar* toolbar = AddToolBar(128, 0xE901 + 40);
    // The button shares nothing with the bar but the command ID. It is given no palette, yet must
    // still take the colour chosen in the bar.
    auto* button = new CRXKMColorMenuButton(kColorCmd, L"Fill");
    toolbar->InsertButton(button);
    // Emptied after the setup, so that whatever is recorded from here on comes from the clicks.
    m_frame->commands.clear();

    CPoint point = bar->Cell(3)->GetRect().CenterPoint();
    bar->ClientToScreen(&point);
    m_harness.Click(point);
    m_harness.Pump();
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{kColorCmd});
    // Button 3 is palette colour 2, RGB(20, 235, 14), again because of the automatic button in
    // front.
    EXPECT_EQ(bar->GetColor(), colors[2]);
    EXPECT_TRUE(bar->Cell(3)->m_bChecked);
    EXPECT_EQ(button->GetColor(), colors[2]);
    EXPECT_EQ(CRXKMColorBar::GetCommandColors()[kColorCmd], colors[2]);

    // A label or a disabled cell chooses nothing.
    bar->Cell(5)->m_nStyle |= TBBS_DISABLED;
    point = bar->Cell(5)->GetRect().CenterPoint();
    bar->ClientToScreen(&point);
    m_harness.Click(point);
    m_harness.Pump();
    // Still the single command from the first click: the click on the disabled cell added none.
    EXPECT_EQ(m_frame->commands.size(), 1u);
}

TEST_F(ColorBarTest, AColourFromTheDialogThatThePaletteLacksShowsBesideTheOtherButton) {
    const std::vector<COLORREF> colors = Colors(20);
    ProbeColorBar* bar = AddColorBar(colors, kNone, nullptr, L"More Colors...", nullptr, false);
    bar->ShowWindow(SW_SHOWNOACTIVATE);
    m_frame->commands.clear();
    platform::testing::ModalScripts scripts(m_harness);
    COLORREF chosen = kNone;
    // The script has to be registered before the click, because the click opens a modal dialog and
    // control does not come back here until the script has pressed OK.
    scripts.OnDialog(L"Colors", [&](platform::testing::DialogDriver& dialog) {
        // The honeycomb of the Standard page: its fortieth cell.
        for (HWND hwnd : m_harness.AllWindows()) {
            // Windows without a permanent CWnd give null, and the cast then gives null too. The
            // kind must be checked as well, since the dialog's other pickers are of the same
            // class.
            auto* hex = dynamic_cast<CRXKMColorPickerCtrl*>(CWnd::FromHandlePermanent(hwnd));
            if (hex != nullptr && hex->GetKind() == CRXKMColorPickerCtrl::HEX) {
                const CCellObj& cell = *hex->GetCells()[40];
                chosen = cell.m_Color;
                // The messages go straight to the picker with the cell's centre in client
                // coordinates, so nothing has to be converted to the screen.
                hex->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.m_nX, cell.m_nY));
                hex->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.m_nX, cell.m_nY));
            }
        }
        dialog.Press(IDOK);
    });
    CPoint point = bar->Other()->GetRect().CenterPoint();
    bar->ClientToScreen(&point);
    m_harness.Click(point);
    m_harness.Pump();
    ASSERT_NE(chosen, kNone);
    // Guards the premise of the test: a colour that is in the palette would check its own cell and
    // leave the current cell hidden.
    ASSERT_EQ(std::count(colors.begin(), colors.end(), chosen), 0);
    EXPECT_EQ(bar->GetColor(), chosen);
    EXPECT_EQ(bar->Current()->m_Color, chosen);
    EXPECT_FALSE(bar->Current()->GetRect().IsRectEmpty());
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{kColorCmd});
}

// Returns exactly the bytes that an object writes, for comparing or for damaging before Load.
std::vector<BYTE> Store(CObject& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        // The archive buffers its output, so it must be closed before the file's length is right.
        ar.Close();
    }
    const auto length = static_cast<size_t>(file.GetLength());
    // Detach hands the buffer to the caller and leaves the file empty. That is why the length is
    // read first and the buffer freed here after copying.
    BYTE* bytes = file.Detach();
    std::vector<BYTE> data(bytes, bytes + length);
    std::free(bytes);
    return data;
}

// Takes the bytes by value because the file works on a writable buffer, which must also outlive
// it. An exception from Serialize passes through to the caller, and the damage tests rely on that.
void Load(CObject& object, std::vector<BYTE> data) {
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

TEST_F(ColorBarTest, StateHoldsTheSettingsInOrderAndDamageChangesNothing) {
    ProbeColorBar* bar =
        AddColorBar({RGB(1, 2, 3), RGB(4, 5, 6)}, kNone, L"A", L"", L"", false, 2, 3);
    // The expected tail is 54 bytes long. Each text starts with FF FE FF and a length byte,
    // followed by two bytes per character; numbers are stored low byte first.
    const std::vector<BYTE> data = Store(*bar);
    // Alignment and visibility of the bar, then this bar's own fields.
    const std::vector<BYTE> own = {
        0,    0,    0,    0, 2,    0,    0,    0, 3, 0, 0, 0, // columns, rows, columns
        0,    0,    0,    0,                                  // automatic colour
        0xFF, 0xFE, 0xFF, 1, 'A',  0,                         // "A"
        0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFE, 0xFF, 0,             // "", ""
        1,    0,    0,    0, 0x4D, 0x81, 0,    0,             // toolbar form, command
        0,    0,    0,    0, 2,    0,    0,    0,             // system dialog, count
        1,    2,    3,    0, 4,    5,    6,    0,             // two colours
    };
    // Stops the test before the iterator arithmetic below could step in front of the data's
    // beginning.
    ASSERT_GE(data.size(), own.size());
    EXPECT_EQ(std::vector<BYTE>(data.end() - static_cast<std::ptrdiff_t>(own.size()), data.end()),
              own);

    // Starts without any of the settings, so whatever matches after Load came from the bytes. The
    // empty labels create no buttons, which leaves three.
    ProbeColorBar restored;
    ASSERT_TRUE(restored.Create(m_frame, kBarStyle, 0xE950));
    Load(restored, data);
    EXPECT_EQ(restored.GetColors(), bar->GetColors());
    EXPECT_EQ(restored.GetCommandID(), kColorCmd);
    EXPECT_EQ(restored.GetButtonCount(), 3); // automatic and two cells

    // A count beyond the bytes left, or a text cut short: nothing changes.
    std::vector<BYTE> tooMany = data;
    // The last 12 bytes are the count and two colours of 4 bytes each, so this is the count's low
    // byte. Three colours would need 12 bytes where 8 remain.
    tooMany[tooMany.size() - 12] = 3;
    // Keeps 18 of the bar's own 54 bytes: 12 for the grid settings, 4 for the automatic colour and
    // 2 of the three marker bytes that open the text "A".
    std::vector<BYTE> cut(
        data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data.size() - own.size() + 18));
    // Both damaged streams go into the same bar that was loaded correctly, so a field changed
    // before the exception would show in its colours or its button count.
    for (const std::vector<BYTE>& damaged : {tooMany, cut}) {
        EXPECT_THROW(Load(restored, damaged), CArchiveException);
        EXPECT_EQ(restored.GetColors(), bar->GetColors());
        EXPECT_EQ(restored.GetButtonCount(), 3);
    }
    // This bar is not in m_colorBars, so TearDown would not destroy its window.
    restored.DestroyWindow();
}

// A bar that lost its colours on the way to the screen.
class EmptyColorBar : public CRXKMColorBar {
public:
    // CreateControl has to come through this override, so that its fitting starts with a bar that
    // has no colours. Declaring it hides the base class's other Create overloads, hence the using
    // declaration below.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, HPALETTE hPalette, int nColumns,
                int nRowsDockHorz, int nColDockVert) override {
        const BOOL created = CRXKMColorBar::Create(pParentWnd, dwStyle, nID, hPalette, nColumns,
                                                   nRowsDockHorz, nColDockVert);
        m_colors.clear();
        RebuildButtons();
        return created;
    }
    using CRXKMColorBar::Create;
};

TEST_F(ColorBarTest, ADialogControlFitsItsCellsAndABarWithoutColoursStops) {
    CRXKMColorBar control;
    // The control is 150 by 100 pixels. One pixel of border on each side leaves the 148 by 98 used
    // below.
    ASSERT_TRUE(control.CreateControl(m_frame, CRect(10, 10, 160, 110), 0xE960));
    const CSize cell = control.GetCellSize();
    EXPECT_EQ(cell.cx, cell.cy);
    // Fitted and centred inside the control's one-pixel inner border, where the cells go.
    const CSize size = control.CalcSize(TRUE);
    EXPECT_LE(size.cx, 148);
    EXPECT_LE(size.cy, 98);
    EXPECT_GT(cell.cx, 15);
    // Whatever the cells leave free is split evenly: cells 140 pixels wide, for instance, would
    // start (148 - 140) / 2 = 4 pixels in.
    EXPECT_EQ(control.GetCentringOffset(), CPoint((148 - size.cx) / 2, (98 - size.cy) / 2));
    EXPECT_EQ(control.GetOwner(), m_frame);
    control.DestroyWindow();

    // Without colours the computed height never reaches the client's: the fitting still ends.
    EmptyColorBar bare;
    // If the fitting did not end, this call would hang and not fail.
    ASSERT_TRUE(bare.CreateControl(m_frame, CRect(0, 0, 100, 80), 0xE961));
    EXPECT_TRUE(bare.GetColors().empty());
    bare.DestroyWindow();
}

class ColorPopupTest : public ColorBarTest {
protected:
    void SetUp() override {
        ColorBarTest::SetUp();
        m_toolbar = AddToolBar(128, 0xE990);
        // Two buttons with the same command and settings: tests open the popup from the first and
        // watch the twin follow. Both are handed to the toolbar, and the tests keep plain pointers
        // that they do not delete.
        for (CRXKMColorMenuButton** button : {&m_button, &m_twin}) {
            *button = new CRXKMColorMenuButton(kColorCmd, L"Fill");
            (*button)->SetColors(Colors(20));
            (*button)->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
            (*button)->EnableOtherButton(L"More Colors...", FALSE);
            m_toolbar->InsertButton(*button, 0);
        }
        m_toolbar->AdjustLayout();
        m_frame->RecalcLayout();
        m_harness.Pump();
        m_frame->commands.clear();
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave its popup open. It is closed here
        // while the toolbar it belongs to still exists.
        if (CRXKMPopupMenu* menu = CRXKMPopupMenu::GetActiveMenu()) {
            menu->DestroyWindow();
        }
        ColorBarTest::TearDown();
    }
    // The bar returned lives inside the popup, so it is valid only while the popup is open; a
    // choice closes it. The result is null if no colour popup came up.
    CRXKMColorBar* Open() {
        EXPECT_TRUE(m_button->OpenPopupMenu());
        m_harness.Pump();
        auto* popup = dynamic_cast<CColorPopup*>(m_button->GetPopupMenu());
        return popup != nullptr ? &popup->GetColorBar() : nullptr;
    }
    // The index counts all buttons, the automatic one included. The screen position is worked out
    // before the click, since the click may destroy the bar; callers must not use the bar
    // afterwards either.
    void ClickCell(CRXKMColorBar* bar, int index) {
        CPoint point = bar->GetButton(index)->GetRect().CenterPoint();
        bar->ClientToScreen(&point);
        m_harness.Click(point);
        m_harness.Pump();
    }

    ProbeToolBar* m_toolbar = nullptr;
    CRXKMColorMenuButton* m_button = nullptr;
    CRXKMColorMenuButton* m_twin = nullptr;
};

TEST_F(ColorPopupTest, AChoiceInThePopupColoursTwinsAndBarsAndRunsTheCommandOnce) {
    ProbeColorBar* standalone = AddColorBar(Colors(20), kNone, nullptr, nullptr, nullptr, false);
    CRXKMColorBar* bar = Open();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetCommandID(), kColorCmd);
    ClickCell(bar, 5); // the fifth palette colour, after the automatic button
    EXPECT_EQ(m_button->GetPopupMenu(), nullptr);
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{kColorCmd});
    EXPECT_EQ(m_button->GetColor(), Colors(20)[4]);
    EXPECT_EQ(m_twin->GetColor(), Colors(20)[4]);
    EXPECT_EQ(standalone->GetColor(), Colors(20)[4]);
    // The standalone bar has no automatic button, so the same colour is cell 4 here but button 5
    // in the popup.
    EXPECT_TRUE(standalone->Cell(4)->m_bChecked);
}

TEST_F(ColorPopupTest, CancellingTheColourDialogClosesTheChainWithoutACommand) {
    platform::testing::ModalScripts scripts(m_harness);
    bool shown = false;
    // The title "Color" belongs to the system dialog, which the buttons open because their
    // other-colours button was enabled with FALSE. The toolkit's own dialog is titled "Colors".
    scripts.OnDialog(L"Color", [&shown](platform::testing::DialogDriver& dialog) {
        shown = true;
        dialog.Press(IDCANCEL);
    });
    CRXKMColorBar* bar = Open();
    ASSERT_NE(bar, nullptr);
    // Counted from the end, where one more button follows the other-colours button, so the index
    // does not depend on the size of the palette.
    ClickCell(bar, bar->GetButtonCount() - 2); // the other-colours button
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_button->GetPopupMenu(), nullptr);
    EXPECT_EQ(CRXKMPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_TRUE(m_frame->commands.empty());
    // The button had no colour before the dialog, and cancelling must leave it that way.
    EXPECT_EQ(m_button->GetColor(), kNone);
}

TEST_F(ColorPopupTest, ARestoredButtonTakesItsTwinsColourAndDamageThrows) {
    m_twin->SetColor(RGB(9, 8, 7), FALSE);
    // The button is stored without a colour of its own, so RGB(9, 8, 7) below can only come from
    // the twin with the same command. It is set after the twin, so that kNone is its final value.
    m_button->SetColor(kNone, FALSE);
    const std::vector<BYTE> data = Store(*m_button);
    CRXKMColorMenuButton restored;
    Load(restored, data);
    EXPECT_EQ(restored.GetColor(), RGB(9, 8, 7));
    EXPECT_EQ(restored.GetColors(), Colors(20));

    std::vector<BYTE> cut(data.begin(), data.end() - 10);
    CRXKMColorMenuButton damaged;
    EXPECT_THROW(Load(damaged, cut), CArchiveException);
    // The palette must stay empty even though most of the stream was intact: a failed load leaves
    // no partial result behind.
    EXPECT_TRUE(damaged.GetColors().empty());
}

TEST_F(ColorPopupTest, TheStripeShowsTheColourUnderTheImageAndShadowWhenDisabled) {
    // The test reads pixels from the window itself, so the toolbar has to be visible, laid out and
    // repainted before the stripe is looked at.
    m_toolbar->ShowWindow(SW_SHOWNOACTIVATE);
    m_button->SetImage(0);
    m_button->m_bImage = TRUE;
    m_button->SetColor(RGB(200, 0, 0), FALSE);
    m_toolbar->AdjustLayout();
    m_toolbar->RedrawWindow();
    m_harness.Pump();
    CRect stripe = m_button->GetStripeRect();
    // An empty rectangle would make the pixel checks look at a meaningless point, so the test
    // stops here.
    ASSERT_FALSE(stripe.IsRectEmpty());
    EXPECT_EQ(stripe.Height(), 5);
    EXPECT_LT(stripe.right, m_button->GetRect().right - 10); // left of the arrow
    EXPECT_EQ(m_harness.ClientPixel(m_toolbar->GetSafeHwnd(), stripe.CenterPoint()),
              RGB(200, 0, 0));

    m_button->m_nStyle |= TBBS_DISABLED;
    m_toolbar->RedrawWindow();
    m_harness.Pump();
    // Asked for again after the repaint, so the check does not depend on the stripe keeping its
    // old place.
    stripe = m_button->GetStripeRect();
    EXPECT_EQ(m_harness.ClientPixel(m_toolbar->GetSafeHwnd(), stripe.CenterPoint()),
              RXKMGetGlobalData().clrShadow);
}

} // namespace
