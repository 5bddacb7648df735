// The base view in a frame as a user drives it: its grid, scroll bars, mouse, keys and wheel,
// and its logical drawing surface.

#include "tests/framework/RecordingGraphics.h"
#include "tests/platform/afx/AfxFixture.h"

#include "grid/KTBaseView.h"
#include "grid/KTBaseViewGridController.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossEventsListener.h"
#include "grid/KTPrintManager.h"
#include "grid/KTPrintPageModel.h"
#include "grid/KTTool.h"

#include "app/KTDskStore_GridViewBase.h"
#include "app/KTPrintSettings.h"
#include "framework/HintManagerWin.h"

#include "framework/GraphicsImage.h"
#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/PixelProbe.h"
#include "platform/user/User.h"

#include <algorithm>
#include <string>

namespace {

using platform::afx::testing::AfxTest;
using platform::testing::Harness;

// Supplies five columns and forty text rows without a document or an undo manager, and counts the
// requests to customize columns.
class CountingController : public CKTBaseViewGridController {
public:
    CountingController() : CKTBaseViewGridController(nullptr) {}
    void GetColumnIds(std::vector<int>& ids) override { ids = {1, 2, 3, 4, 5}; }
    void OnObjectChanged(ISUUndoObject*) override {}
    void OnObjectVanished(ISUUndoObject*) override {}
    void OnObjectReappeared(ISUUndoObject*) override {}
    // AppendRow returns the new row's index, which picks the cell to fill. Row 0 is the header, so
    // "row 0" lands in grid row 1 and "row 39" in grid row 40, always in column 1.
    void FillRows() override {
        for (int i = 0; i < 40; ++i)
            GetGrid()->GetCell(GetGrid()->AppendRow(), 1)->SetText(L"row " + std::to_wstring(i));
    }
    void CustomizeColumns() override { ++customized; }
    void OnMouseLeaveSeen() { ++leaves; }
    int customized = 0;
    int leaves = 0;
};

// A page model of two column strips by two row strips on a 600 x 400 printable area.
class TwoByTwoPages : public IKTPrintPageModel {
public:
    // The two column strips together cover all five columns, 0 to 2 and 3 to 4. The row strips
    // take rows 1 to 10 and 11 to 20, so the header row belongs to neither and the later rows are
    // on no page of this model.
    TwoByTwoPages() {
        columns[0].firstColumn = 0;
        columns[0].lastColumn = 2;
        columns[1].firstColumn = 3;
        columns[1].lastColumn = 4;
        for (CKTPrintPageInfoH& strip : columns)
            strip.width = 200;
        rows[0].firstRow = 1;
        rows[0].lastRow = 10;
        rows[1].firstRow = 11;
        rows[1].lastRow = 20;
        for (CKTPrintPageInfoV& strip : rows)
            strip.endOffset = 200;
    }
    // The edges 20, 20, 620 and 420 come back as line coordinates in the border test, so changing
    // them means changing the strings expected there.
    DoubleRect GetPrintableRect() const override { return DoubleRect{20, 20, 620, 420}; }
    double GetTitleBandHeight() const override { return 30; }
    double GetPageNumberBandHeight() const override { return 20; }
    int GetColumnStripCount() const override { return 2; }
    int GetRowStripCount() const override { return 2; }
    const CKTPrintPageInfoH* GetColumnStrip(int index) const override { return &columns[index]; }
    const CKTPrintPageInfoV* GetRowStrip(int index) const override { return &rows[index]; }
    CKTPrintPageInfoH columns[2];
    CKTPrintPageInfoV rows[2];
};

// A base view whose page model, print settings, layout record and controller come from its own
// members and overrides, so that tests can set each of them directly and count the insert and
// delete commands.
class TestBaseView : public CKTBaseView {
public:
    IKTPrintPageModel* GetPageModel() override { return model; }
    CKTPrintSettings* GetPrintSettings() override { return &settings; }
    TwoByTwoPages pages;
    // Kept as a pointer so that a test can put a real print manager in place of the fixed pages.
    IKTPrintPageModel* model = &pages;
    CKTPrintSettings settings{nullptr};

    CKTDskStore_GridViewBase* GetLayoutStoreItem() override { return &record; }
    CKTBaseViewGridController* CreateController() override { return new CountingController; }
    void InsertItem() override { ++inserts; }
    void DeleteItem() override { ++deletes; }
    // The answer given here decides whether the Delete key acts, so a test can disable the command
    // by clearing deleteEnabled.
    void OnUpdateDeleteItem(CCmdUI* ui) override { ui->Enable(deleteEnabled); }
    // The downcast holds because CreateController makes nothing but a CountingController.
    CountingController* Controller() { return static_cast<CountingController*>(GetController()); }

    CKTDskStore_ResourceItem record;
    int inserts = 0;
    int deletes = 0;
    BOOL deleteEnabled = TRUE;
};

class Frame : public CFrameWnd {
public:
    TestBaseView* view = nullptr;

protected:
    // The view is created with an empty rectangle, since the frame sizes the pane with the id
    // AFX_IDW_PANE_FIRST when it lays itself out.
    BOOL OnCreateClient(CREATESTRUCTW*, CCreateContext*) override {
        view = new TestBaseView;
        return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                            AFX_IDW_PANE_FIRST, nullptr);
    }
};

class KTBaseViewTest : public AfxTest {
protected:
    // The order matters: creating the frame runs OnCreateClient, which sets frame->view;
    // InitializeView then makes the grid and its controller; RecalcLayout gives the view its size.
    // Only after the pending messages have run is the grid fetched for the tests.
    void SetUp() override {
        frame = new Frame;
        ASSERT_TRUE(frame->Create(nullptr, L"Sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(20, 20, 620, 420)));
        view = frame->view;
        view->InitializeView();
        frame->RecalcLayout();
        RunPending();
        grid = view->GetGrid();
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        // No delete follows, because a frame window frees itself once its window is destroyed, as
        // usual in MFC.
        frame->DestroyWindow();
        RunPending();
    }
    // Tests think in client coordinates of the view, while the harness moves the mouse in screen
    // coordinates.
    POINT Screen(int x, int y) const { return Harness::ScreenPoint(view->GetSafeHwnd(), {x, y}); }

    CWinApp app{L"BaseView"};
    Frame* frame = nullptr;
    TestBaseView* view = nullptr;
    CKTGridCross* grid = nullptr;
};

TEST_F(KTBaseViewTest, InitializingMakesTheGridTheControllerAndTheLayout) {
    EXPECT_EQ(view->GetTitle(), L"");
    ASSERT_EQ(grid->GetColumnCount(), 5);
    EXPECT_EQ(grid->GetCell(0, 2)->GetText(), L"Column 3");
    EXPECT_EQ(grid->GetFixedColumnCount(), 1);
    EXPECT_EQ(grid->GetRowCount(), 41) << "the controller filled its rows";
    EXPECT_EQ(grid->GetColumn(4)->GetId(), 5);
    EXPECT_FALSE(view->record.IsDefault()) << "the default columns were stored";
    EXPECT_NE(::GetDlgItem(view->GetSafeHwnd(), 100), nullptr);
    // Child 101 is the vertical scroll bar, which the thumb test names as the sender of its
    // WM_VSCROLL message.
    EXPECT_NE(::GetDlgItem(view->GetSafeHwnd(), 101), nullptr);
    EXPECT_GT(grid->GetVertScrollMax(), 0);
    EXPECT_TRUE(GetHintManager()->IsRegistered(view)) << "the view joined the hint manager";
    EXPECT_EQ(view->Controller()->GetSpaceConvert(), static_cast<IKTSpaceConvert*>(view));
    CKTTool* tool = view->GetTool();
    tool->zoomX = 1.5;
    // A changed zoom takes effect through this call, so it follows each change of zoomX or zoomY
    // in these tests.
    tool->UpdateScaleFactors();
    // Each edge is multiplied by its zoom and loses its fraction: left 1.0 gives 1.5 and then 1,
    // right 10.9 gives 16.35 and then 16. With the vertical zoom at 1, top 2.5 becomes 2 and
    // bottom 20.5 becomes 20.
    DoubleRect rect{1.0, 2.5, 10.9, 20.5};
    view->LogicalToDevice(rect);
    EXPECT_DOUBLE_EQ(rect.left, 1.0);
    EXPECT_DOUBLE_EQ(rect.top, 2.0);
    EXPECT_DOUBLE_EQ(rect.right, 16.0);
    EXPECT_DOUBLE_EQ(rect.bottom, 20.0);
    tool->zoomX = 1.0;
    tool->UpdateScaleFactors();
}

TEST_F(KTBaseViewTest, MouseKeysAndWheelReachTheGrid) {
    harness.Click(Screen(120, 50)); // row 2, column 1
    RunPending();
    EXPECT_EQ(grid->GetCurrentRow(), 2);
    harness.Key(VK_DOWN);
    RunPending();
    EXPECT_EQ(grid->GetCurrentRow(), 3);
    // The framework gives one step a notch (the delta shifted right by 6).
    harness.Wheel(-120);
    harness.Wheel(-120);
    RunPending();
    // Both notches were sent before the messages ran and both must count, taking the position from
    // 0 to 2.
    EXPECT_EQ(grid->GetVertScrollPos(), 2);
    harness.Wheel(120);
    RunPending();
    EXPECT_EQ(grid->GetVertScrollPos(), 1) << "one notch away from the user scrolls up a row";
}

TEST_F(KTBaseViewTest, HeaderDoubleClickCustomizesColumnsAndIsNotPassedOn) {
    harness.DoubleClick(Screen(120, 10));
    RunPending();
    EXPECT_EQ(view->Controller()->customized, 1);
    // At y 50 the pointer is in row 2, below the header, so the customize count stays at 1 and the
    // click makes row 2 current.
    harness.DoubleClick(Screen(120, 50));
    RunPending();
    EXPECT_EQ(view->Controller()->customized, 1);
    EXPECT_EQ(grid->GetCurrentRow(), 2);
}

TEST_F(KTBaseViewTest, InsertAndDeleteKeys) {
    // A case holds the key, the modifiers held with it, whether the delete command is enabled, and
    // the calls expected. Delete acts only when it is pressed alone and its command is enabled.
    struct Case {
        UINT key;
        UINT modifiers;
        BOOL deleteEnabled;
        int inserts, deletes;
    } cases[] = {
        {VK_DELETE, 0, TRUE, 0, 1},
        {VK_DELETE, platform::testing::kShift, TRUE, 0, 0},
        {VK_DELETE, platform::testing::kCtrl, TRUE, 0, 0},
        {VK_DELETE, platform::testing::kAlt, TRUE, 0, 0},
        {VK_DELETE, 0, FALSE, 0, 0},
        {VK_INSERT, 0, TRUE, 1, 0},
    };
    for (const Case& c : cases) {
        // Resetting both counters makes the expected numbers those of one key press, not running
        // totals.
        view->inserts = view->deletes = 0;
        view->deleteEnabled = c.deleteEnabled;
        ::SetFocus(view->GetSafeHwnd());
        harness.Key(c.key, c.modifiers);
        RunPending();
        EXPECT_EQ(view->inserts, c.inserts) << c.key << " " << c.modifiers;
        EXPECT_EQ(view->deletes, c.deletes) << c.key << " " << c.modifiers;
    }
}

// The rows follow the thumb while it is dragged, also past the 65,535 rows a scroll message's
// position can count; letting the thumb go moves nothing more.
TEST_F(KTBaseViewTest, TheRowsFollowTheDraggedThumbPastWhatAMessageCanCount) {
    grid->AppendRows(70000, true);
    grid->UpdateScrollBars();
    RunPending();
    const int maximum = grid->GetVertScrollMax();
    // With a smaller range every position would fit in the 16 bits of a scroll message, and the
    // test would prove nothing.
    ASSERT_GT(maximum, 65535);
    const RECT bar = view->GetVertScrollBarRect();
    const int x = (bar.left + bar.right) / 2;
    // The arrow button is taken to be as high as the bar is wide. At position 0 the thumb starts
    // right below it, so two pixels further down is a point on the thumb.
    const int thumbTop = bar.top + (bar.right - bar.left);
    const int middle = (bar.top + bar.bottom) / 2;
    harness.Drag(Screen(x, thumbTop + 2), Screen(x, middle));
    RunPending();
    // The window is 400 pixels high, so one pixel of thumb travel is worth more than 160 rows; the
    // tolerance of a twentieth of the range absorbs that coarseness.
    EXPECT_NEAR(grid->GetVertScrollPos(), maximum / 2, maximum / 20);
    // This drag picks the thumb up where the last one left it and ends 40 pixels below the bar,
    // which must stop at the maximum and not run past it.
    harness.Drag(Screen(x, middle), Screen(x, bar.bottom + 40));
    RunPending();
    EXPECT_EQ(grid->GetVertScrollPos(), maximum);
    ::SendMessageW(view->GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3),
                   reinterpret_cast<LPARAM>(::GetDlgItem(view->GetSafeHwnd(), 101)));
    // Taking the 3 carried by the message would have thrown the view from its end back to row 3.
    EXPECT_EQ(grid->GetVertScrollPos(), maximum);
}

TEST_F(KTBaseViewTest, LeavingTheGridAreaSendsOneLeave) {
    struct LeaveCounter : IKTGMouseListener {
        int OnLButtonUp(int, double, double) override { return 0; }
        int OnLButtonDown(int, double, double) override { return 0; }
        int OnMouseMove(int, double, double) override { return 0; }
        int OnLButtonDblClk(int, double, double) override { return 0; }
        int OnRButtonUp(int, double, double) override { return 0; }
        int OnRButtonDown(int, double, double) override { return 0; }
        int OnMouseLeave(int, double, double) override { return ++leaves; }
        int leaves = 0;
    } counter;
    static_cast<IKTGMouseBroadcaster*>(view)->AddListener(&counter);
    // The pointer has to be over the grid first, or there would be no area to leave.
    harness.MoveTo(Screen(100, 100));
    RunPending();
    const RECT bar = view->GetVertScrollBarRect();
    harness.MoveTo(Screen(bar.left + 2, 100));
    RunPending();
    // A second move inside the scroll bar must not report another leave.
    harness.MoveTo(Screen(bar.left + 3, 110));
    RunPending();
    EXPECT_EQ(counter.leaves, 1);
    // The counter lives on the stack, so it has to be removed before the test returns and the view
    // is destroyed.
    static_cast<IKTGMouseBroadcaster*>(view)->RemoveListener(&counter);
}

TEST_F(KTBaseViewTest, PrintSurfaceScalesPensAndMeasuresNothingWithoutText) {
    RecordingGraphics graphics;
    view->SetGraphics(&graphics);
    CKTTool* tool = view->GetTool();
    tool->zoomX = 0.5;
    tool->zoomY = 0.8;
    tool->UpdateScaleFactors();
    GraphicsPen pen;
    pen.width = 2.0;
    CVNBrush brush;
    view->DrawRectangle(DoubleRect{10, 10, 20, 20}, &pen, &brush);
    ASSERT_GE(graphics.calls.size(), 2u);
    // The recorder logs each call as text that starts with the call's name, so a match at position
    // 0 finds the first stroke. Both iterators point into the same list, which lets their order
    // stand for the drawing order.
    const auto stroke =
        std::find_if(graphics.calls.begin(), graphics.calls.end(),
                     [](const std::string& call) { return call.rfind("StrokePath", 0) == 0; });
    const auto fill =
        std::find_if(graphics.calls.begin(), graphics.calls.end(),
                     [](const std::string& call) { return call.rfind("FillPath", 0) == 0; });
    ASSERT_NE(stroke, graphics.calls.end());
    ASSERT_NE(fill, graphics.calls.end());
    EXPECT_LT(fill, stroke) << "the fill first, then the outline";
    EXPECT_EQ(stroke->substr(0, 14), "StrokePath 0 1") << *stroke;
    // Empty text has no width even with a font, and a null font gives no height even for three
    // characters.
    EXPECT_EQ(view->MeasureText(L"", 0, grid->GetDrawHost()->GetFont()).x, 0.0);
    EXPECT_EQ(view->MeasureText(L"abc", 3, nullptr).y, 0.0);
    tool->zoomX = tool->zoomY = 1.0;
    tool->UpdateScaleFactors();
    // The recorder is a local object, so the view must let go of it before the test returns.
    view->SetGraphics(nullptr);
}

// Prints one page into a recording target between the view's page hooks.
std::vector<std::string> PrintRecorded(TestBaseView& view, int page) {
    RecordingGraphics graphics;
    view.PreparePrintPage(graphics, page);
    view.PrintPage(graphics, page);
    // Ends the page while the recorder still exists. The zoom and the screen fonts are expected to
    // be back after this call.
    view.EndPrintPage();
    return graphics.calls;
}

// Counts the calls that begin with the given text, unlike Has, which looks anywhere inside a call.
int Count(const std::vector<std::string>& calls, const std::string& start) {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(start, 0) == 0; }));
}

// A plain substring search: "row 1" is also found in "row 10", so a caller that needs the exact
// number must add what follows it.
bool Has(const std::vector<std::string>& calls, const std::string& part) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.find(part) != std::string::npos; });
}

TEST_F(KTBaseViewTest, OuterBordersOnATwoByTwoMatrixOfPages) {
    view->settings.SetBorderMode(2);
    view->settings.SetBorderWidth(1);
    view->settings.SetPrintPageNumbers(false);
    // Left x 20, right 620, top y 20, bottom 420.
    const struct {
        // Pages run across the column strips first, then down the row strips: page 2 is the top
        // right of the matrix and page 3 the bottom left. In border mode 2 a page gets only the
        // edges that lie on the outside of the whole matrix.
        int page;
        bool left, right, top, bottom;
    } cases[] = {
        {1, true, false, true, false},
        {2, false, true, true, false},
        {3, true, false, false, true},
        {4, false, true, false, true},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> calls = PrintRecorded(*view, c.page);
        EXPECT_EQ(Has(calls, "AddLine 20 20 20 420"), c.left) << c.page;
        EXPECT_EQ(Has(calls, "AddLine 620 20 620 420"), c.right) << c.page;
        EXPECT_EQ(Has(calls, "AddLine 20 20 620 20"), c.top) << c.page;
        EXPECT_EQ(Has(calls, "AddLine 20 420 620 420"), c.bottom) << c.page;
    }
    view->settings.SetBorderMode(1);
    // Page 4 had no left edge in mode 2, so finding one here shows that mode 1 frames inner edges
    // as well.
    EXPECT_TRUE(Has(PrintRecorded(*view, 4), "AddLine 20 20 20 420")) << "every page framed";
}

TEST_F(KTBaseViewTest, TitlePageThenCellsWithPageNumbers) {
    // Index 2 is the column headed "Column 3". It lies in the first column strip, so it would
    // appear on the first page of cells if it were printable.
    grid->GetColumn(2)->SetPrintable(false);
    // Mode 2 gives the title a page of its own, which moves the first block of cells to page 2.
    view->settings.SetTitleMode(2);
    view->settings.SetTitleText(L"Staff");
    view->settings.SetPrintPageNumbers(true);
    view->settings.SetFirstPageNumber(1);
    const std::vector<std::string> title = PrintRecorded(*view, 1);
    EXPECT_TRUE(Has(title, "Staff"));
    EXPECT_EQ(Count(title, "DrawTextInRect"), 1) << "the title page holds the title alone";
    const std::vector<std::string> first = PrintRecorded(*view, 2);
    EXPECT_FALSE(Has(first, "Staff"));
    EXPECT_TRUE(Has(first, "Page 2"));
    EXPECT_TRUE(Has(first, "row 0")) << "the first block of cells";
    EXPECT_FALSE(Has(first, "Column 3")) << "an unprintable column is left out";
    EXPECT_TRUE(Has(first, "Column 2"));
}

TEST_F(KTBaseViewTest, PaginatedPagesPrintEveryRowOnceWithTheirNumbers) {
    // The document's print manager over this view: a page of 600 x 300 pixels inside its
    // margins, the title on a page of its own, numbers from 7.
    CKTPrintManager manager;
    manager.SetView(view);
    view->model = &manager;
    // An inch is 254 tenths of a millimetre, so this is the length of one pixel in the unit of the
    // print settings. A sheet of 640 by 340 pixels less margins of 20 on each side leaves the 600
    // by 300 wanted.
    const double tenths = 254.0 / view->GetTool()->dpiX;
    view->settings.SetPaperSize(640 * tenths, 340 * tenths);
    for (auto margin : {&CKTPrintSettings::SetLeftMargin, &CKTPrintSettings::SetTopMargin,
                        &CKTPrintSettings::SetRightMargin, &CKTPrintSettings::SetBottomMargin})
        (view->settings.*margin)(20 * tenths);
    view->settings.SetTitleMode(2);
    view->settings.SetTitleText(L"Staff");
    view->settings.SetPrintPageNumbers(true);
    view->settings.SetFirstPageNumber(7);
    // Pagination works from the paper, margins and title set above, so it comes after them and
    // before any strip or page count is read.
    manager.Paginate();
    ASSERT_GE(manager.GetRowStripCount(), 2) << "forty rows need more than one page";
    // One title page comes before the matrix: 2 column strips by 3 row strips, for example, would
    // make 7 pages.
    ASSERT_EQ(manager.GetPageCount(),
              1 + manager.GetColumnStripCount() * manager.GetRowStripCount());

    const std::vector<std::string> title = PrintRecorded(*view, 1);
    EXPECT_TRUE(Has(title, "Staff"));
    EXPECT_FALSE(Has(title, "row 0"));
    std::vector<int> printed(40, 0);
    for (int page = 2; page <= manager.GetPageCount(); ++page) {
        const std::vector<std::string> calls = PrintRecorded(*view, page);
        // The title page takes number 7 without being checked for it, so page 2 must show 8, which
        // is the page plus 6.
        EXPECT_TRUE(Has(calls, "Page " + std::to_string(page + 6))) << page;
        EXPECT_FALSE(Has(calls, "Staff")) << page;
        // The space after the number keeps "row 1" from also matching "row 10" to "row 19", which
        // would spoil the tally.
        for (int row = 0; row < 40; ++row)
            printed[row] += Has(calls, "row " + std::to_string(row) + " ") ? 1 : 0;
    }
    // Column 1 holds the text: each row is printed on the one page of its row strip that
    // shows that column.
    for (int row = 0; row < 40; ++row)
        EXPECT_EQ(printed[row], 1) << "row " << row;
}

TEST_F(KTBaseViewTest, FontsAndZoomAreRestoredAfterAPage) {
    // Scales other than 1, and different for each axis, make the page print at a zoom that has to
    // be undone afterwards.
    view->pages.columns[0].scale = 0.5;
    view->pages.rows[0].scale = 0.8;
    CKTTool* tool = view->GetTool();
    // The pointer is kept so that the check after printing asks for the very same font object, not
    // just a similar one.
    CVNFont* screen = view->GetFonts()->GetRegularFont();
    PrintRecorded(*view, 1);
    EXPECT_DOUBLE_EQ(tool->zoomX, 1.0);
    EXPECT_DOUBLE_EQ(tool->workY, 1.0);
    EXPECT_FALSE(view->GetFonts()->usePrintSet);
    EXPECT_EQ(view->GetFonts()->GetRegularFont(), screen);
    EXPECT_FALSE(view->GetFonts()->IsScaled());
}

TEST_F(KTBaseViewTest, APrintedPageForAPersonToLookAt) {
    view->settings.SetTitleMode(1);
    view->settings.SetTitleText(L"Resource list");
    view->settings.SetBorderMode(1);
    view->settings.SetBorderWidth(2);
    view->settings.SetPrintPageNumbers(true);
    view->settings.SetFirstPageNumber(1);
    GraphicsImage image;
    // The bitmap leaves 20 pixels on every side of the printable rectangle, which runs from 20 to
    // 620 and from 20 to 420.
    image.Create(640, 440, GraphicsImage::kFormat32bppARGB);
    {
        // The inner block ends the drawing object's life before the image's pixels are read for
        // the PNG.
        CVNGdiPlusDraw graphics(image);
        graphics.BeginPath();
        graphics.AddRectangle(0, 0, 640, 440);
        // The white fill covers the whole bitmap first, as paper for the page to be drawn on.
        graphics.FillPath(CVNBrush(CVNBrush::kSolid, RGB(255, 255, 255), RGB(255, 255, 255)));
        view->PreparePrintPage(graphics, 1);
        view->PrintPage(graphics, 1);
        view->EndPrintPage();
    }
    // Only the writing of the picture is checked; how the page looks is left to the person who
    // opens it.
    EXPECT_TRUE(platform::WritePng(image.GetBitmap()->Surface(),
                                   PELLMARK_PICTURE_DIR "/base-view-page.png"));
}

} // namespace
