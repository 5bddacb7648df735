// The Gantt view in a frame on the worked plan, as a user sees and works it: pixels of the
// painted chart at the hand-computed places, scrolled and zoomed, dragged with the mouse.

#include "GanttChartFixture.h"
#include "tests/grid/PickedRows.h"
#include "tests/grid/ScreenPixels.h"
#include "tests/grid/ViewFrame.h"
#include "tests/platform/afx/AfxFixture.h"

#include "gantt/KTDDrawing.h"
#include "gantt/KTDDrawingIface.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttGraphItem.h"
#include "gantt/KTGanttView.h"
#include "gantt/KTTimeScaleDlg.h"

#include "app/KTDocumentProperty.h"
#include "app/KTGanttListManager.h"
#include "app/KTPrintSettings.h"
#include "framework/GraphicsImage.h"
#include "framework/ProgressInterface.h"
#include "framework/VNGdiPlusDraw.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossSelectManager.h"
#include "grid/KTPrintPageModel.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/gdi/PixelProbe.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/ControlTypes.h"
#include "platform/testing/DialogDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace gantttest {
namespace {

using platform::afx::testing::AfxTest;
using platform::testing::DialogDriver;
using platform::testing::Harness;

struct Probe : CCmdUI {
    void Enable(BOOL on = TRUE) override { enabled = on != FALSE; }
    bool enabled = false;
};

bool Bluish(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF;
    const int g = (pixel >> 8) & 0xFF;
    const int b = pixel & 0xFF;
    return b > 120 && b > r + 40 && b > g + 40;
}

bool Greenish(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF;
    const int g = (pixel >> 8) & 0xFF;
    const int b = pixel & 0xFF;
    return g > 120 && g > r + 40 && g > b + 40;
}

// A user's pick in a drop-down list: the selection moves and the dialog hears of it.
void Pick(DialogDriver& dialog, int id, int index) {
    HWND list = dialog.Item(id);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog.Dialog(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

// Two week-wide column strips over one row strip of the plan's seven rows, on a 600 x 400
// printable area; the grid's part of each page is left out (no width).
class TwoWeeks : public IKTPrintPageModel {
public:
    TwoWeeks() {
        for (int week = 0; week < 2; ++week) {
            columns[week].chartStart = kSunday + 7 * week;
            columns[week].chartEnd = kSunday + 7 * (week + 1);
        }
        rows.firstRow = 1;
        rows.lastRow = 7;
        rows.endOffset = 140;
    }
    DoubleRect GetPrintableRect() const override { return DoubleRect{20, 20, 620, 420}; }
    double GetTitleBandHeight() const override { return 30; }
    double GetPageNumberBandHeight() const override { return 20; }
    int GetColumnStripCount() const override { return 2; }
    int GetRowStripCount() const override { return 1; }
    const CKTPrintPageInfoH* GetColumnStrip(int index) const override { return &columns[index]; }
    const CKTPrintPageInfoV* GetRowStrip(int) const override { return &rows; }
    CKTPrintPageInfoH columns[2];
    CKTPrintPageInfoV rows;
};

// A progress window that only counts.
class CountedProgress : public CVNProgressInterface {
public:
    explicit CountedProgress(int& steps) : m_steps(steps) {}
    int StepIt() override { return ++m_steps; }
    int GetPos() override { return m_steps; }
    int SetPos(int position) override { return m_steps = position; }
    int GetRangeMax() override { return 0; }

private:
    int& m_steps;
};

class PrintedGanttView : public CKTGanttView {
public:
    CVNProgressInterface* CreateProgress(int range) override {
        progressRanges.push_back(range);
        return new CountedProgress(progressSteps);
    }
    std::vector<int> progressRanges;
    int progressSteps = 0;
    IKTPrintPageModel* GetPageModel() override { return &pages; }
    CKTPrintSettings* GetPrintSettings() override { return &settings; }
    TwoWeeks pages;
    CKTPrintSettings settings{nullptr};
};

class KTGanttViewTest : public AfxTest {
protected:
    void SetUp() override {
        frame = new ViewFrame<PrintedGanttView>;
        ASSERT_TRUE(frame->Open(document, L"Gantt", CRect(0, 0, 1000, 480)));
        view = frame->view;
        RunPending();
        view->SetProject(plan.project, true);
        Repaint();
    }
    void TearDown() override {
        frame->Close(document);
        RunPending();
    }
    void Repaint() {
        frame->Repaint();
        RunPending();
    }
    // The chart's corner: x of the origin, y of the first row's top, in client pixels.
    POINT Origin() {
        const RECT chart = view->GetChartRect();
        return POINT{chart.left, chart.top};
    }
    std::uint32_t Pixel(int x, int y) {
        const std::vector<std::uint32_t> pixels = ClientPixels(harness, view->GetSafeHwnd());
        RECT client;
        ::GetClientRect(view->GetSafeHwnd(), &client);
        return pixels[static_cast<std::size_t>(y) * client.right + x];
    }
    // Whether every pixel of the run [x0, x1) on row y is bluish.
    bool BlueRun(int x0, int x1, int y) {
        const std::vector<std::uint32_t> pixels = ClientPixels(harness, view->GetSafeHwnd());
        RECT client;
        ::GetClientRect(view->GetSafeHwnd(), &client);
        for (int x = x0; x < x1; ++x)
            if (!Bluish(pixels[static_cast<std::size_t>(y) * client.right + x]))
                return false;
        return true;
    }
    POINT Screen(int x, int y) const { return Harness::ScreenPoint(view->GetSafeHwnd(), {x, y}); }
    void Scroll(UINT code, int position = 0) {
        view->ScrollTimeline(code, position);
        RunPending();
    }

    CWinApp app{L"GanttView"};
    ViewDocument document;
    CChartPlan plan{document};
    ViewFrame<PrintedGanttView>* frame = nullptr;
    PrintedGanttView* view = nullptr;
};

TEST_F(KTGanttViewTest, TheChartShowsTheHandComputedBarsUnderItsRuler) {
    EXPECT_TRUE(view->HasProject());
    EXPECT_EQ(view->GetTimeScale()->GetOrigin(), kSunday);
    const POINT o = Origin();
    RECT item;
    view->GetChartItem()->GetRect(item);
    EXPECT_EQ(o.y - item.top, 40) << "the ruler is 40 high";
    // A: Monday 0:00 to Wednesday 0:00 on row 1 (20 to 40, bar 25 to 35).
    EXPECT_TRUE(BlueRun(o.x + 28 + 3, o.x + 84 - 3, o.y + 30));
    EXPECT_FALSE(Bluish(Pixel(o.x + 20, o.y + 30)));
    EXPECT_FALSE(Bluish(Pixel(o.x + 100, o.y + 30)));
    // B: half done, green up to Thursday 12:00, blue after it.
    EXPECT_TRUE(Greenish(Pixel(o.x + 100, o.y + 50)));
    EXPECT_TRUE(Bluish(Pixel(o.x + 140, o.y + 50)));
    // A to B: the route leaves A's end and bends below its row.
    EXPECT_TRUE(Bluish(Pixel(o.x + 91, o.y + 30)) || Bluish(Pixel(o.x + 92, o.y + 31)));
    // The two tiers: a week label in the top band.
    const std::string folder = PELLMARK_PICTURE_DIR;
    EXPECT_TRUE(harness.WriteWindowPng(view->GetSafeHwnd(), (folder + "/gantt-view.png").c_str()));

    // A line right moves the origin a day: every bar one cell to the left, the ruler too.
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(view->GetTimeScale()->GetOrigin(), kSunday + 1);
    EXPECT_TRUE(BlueRun(o.x + 3, o.x + 56 - 3, o.y + 30));
    EXPECT_FALSE(Bluish(Pixel(o.x + 72, o.y + 30)));
    Scroll(SB_LINELEFT);
    EXPECT_TRUE(BlueRun(o.x + 28 + 3, o.x + 84 - 3, o.y + 30));
    // A page is a week: A leaves the chart to the left.
    Scroll(SB_PAGERIGHT);
    EXPECT_EQ(view->GetTimeScale()->GetOrigin(), kSunday + 7);
    EXPECT_FALSE(Bluish(Pixel(o.x + 30, o.y + 30)));
    Scroll(SB_PAGELEFT);
    EXPECT_TRUE(BlueRun(o.x + 28 + 3, o.x + 84 - 3, o.y + 30));
}

TEST_F(KTGanttViewTest, ScrolledChartsEqualAFreshPaintRulerIncluded) {
    const HWND window = view->GetSafeHwnd();
    RECT client;
    ::GetClientRect(window, &client);
    const auto fresh = [&] {
        Repaint();
        return ClientPixels(harness, window);
    };
    for (UINT code : {SB_LINERIGHT, SB_LINERIGHT, SB_PAGERIGHT, SB_LINELEFT, SB_PAGELEFT}) {
        Scroll(code);
        const std::vector<std::uint32_t> scrolled = ClientPixels(harness, window);
        EXPECT_EQ(FirstDifference(scrolled, fresh(), client.right), "") << "code " << code;
    }
    int minimum = 0;
    int maximum = 0;
    view->GetTimeScale()->GetScrollRange(minimum, maximum);
    Scroll(SB_THUMBTRACK, (minimum + maximum) / 2);
    const std::vector<std::uint32_t> thumbed = ClientPixels(harness, window);
    EXPECT_EQ(FirstDifference(thumbed, fresh(), client.right), "");
}

// The y of a bar's centre on the screen and of its grid row's centre, in client pixels; a
// row scrolled out of the grid has none.
struct RowAndBar {
    bool shown;
    double row;
    double bar;
};

TEST_F(KTGanttViewTest, VerticalScrollsMoveGridAndChartRowsTogether) {
    // A short window: rows 1 to 7 do not all fit, so the shared bar scrolls.
    frame->MoveWindow(0, 0, 1000, 200);
    RunPending();
    Repaint();
    const HWND window = view->GetSafeHwnd();
    RECT client;
    ::GetClientRect(window, &client);
    CKTGridCross* grid = view->GetGrid();
    const auto centres = [&](CKTTask* task) {
        const int row = static_cast<int>(task->GetTreeItem()->GetTreePos()) + 1;
        DoubleRect rect;
        const bool shown = grid->GetRowRect(row, rect) && rect.Height() > 0;
        DoubleRect bar;
        view->GetGraphController()
            ->FindGraphItem(task->GetTreeItem())
            ->GetLayout()
            .bar->GetBounds(bar);
        const double scroll = view->GetDrawManager()->GetScrollOrigin().y;
        return RowAndBar{shown, (rect.top + rect.bottom) / 2,
                         Origin().y + (bar.top + bar.bottom) / 2 - scroll};
    };
    for (UINT code : {SB_LINEDOWN, SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEUP}) {
        ::SendMessageW(window, WM_VSCROLL, MAKEWPARAM(code, 0),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, 101)));
        RunPending();
        const std::vector<std::uint32_t> scrolled = ClientPixels(harness, window);
        Repaint();
        EXPECT_EQ(FirstDifference(scrolled, ClientPixels(harness, window), client.right), "")
            << "code " << code;
        int compared = 0;
        for (CKTTask* task : {plan.a, plan.b, plan.c, plan.d, plan.m}) {
            const RowAndBar at = centres(task);
            if (!at.shown)
                continue;
            EXPECT_NEAR(at.row, at.bar, 0.5) << "code " << code;
            ++compared;
        }
        EXPECT_GT(compared, 0);
    }
    // Collapsing P: M moves up to P's next row in both halves.
    ASSERT_EQ(grid->GetVertScrollPos(), 0);
    plan.document.GetGanttListManager()->SetSubItemsVisible(plan.p->GetTreeItem(), false);
    RunPending();
    const RowAndBar m = centres(plan.m);
    ASSERT_TRUE(m.shown);
    EXPECT_NEAR(m.row, m.bar, 0.5);
    EXPECT_NEAR(m.bar, Origin().y + 4 * 20 + 10, 0.5) << "the fifth row";
}

TEST_F(KTGanttViewTest, AProjectOfMoreThanAHundredItemsShowsProgressAndWeekStartsFollow) {
    // The plan's project has seven items: no progress window.
    EXPECT_TRUE(view->progressRanges.empty());
    const auto projectOf = [&](int tasks) {
        CKTUpdateGuard update(plan.kernel);
        IKTProject* project = plan.kernel.GetProjectManager()->CreateProject();
        project->SetStartDate(kMonday);
        CKTTask* root = static_cast<CKTProject*>(project)->GetRootTask();
        for (int i = 0; i < tasks; ++i)
            plan.Add(root, L"T", 1);
        return project;
    };
    // A hundred items, the project's own included, show none; 101 one, three steps an item.
    view->SetProject(projectOf(99), true);
    EXPECT_TRUE(view->progressRanges.empty());
    view->SetProject(projectOf(100), true);
    ASSERT_EQ(view->progressRanges, std::vector<int>{303});
    EXPECT_GT(view->progressSteps, 0);
    // The workspace's first day of the week reaches the ruler's weeks.
    plan.document.GetDocumentProperty()->SetWeekStartDay(1);
    EXPECT_EQ(view->GetTimeScale()->GetWeekStartDay(), 1);
}

TEST_F(KTGanttViewTest, ATasksNoteIsTheHintOverItsRow) {
    {
        CKTUpdateGuard update(plan.kernel);
        plan.a->SetNote(L"Order the paint first");
    }
    RunPending();
    DoubleRect row;
    ASSERT_TRUE(view->GetGrid()->GetRowRect(2, row));
    CString text;
    int style = 0;
    const int y = static_cast<int>((row.top + row.bottom) / 2);
    ASSERT_TRUE(view->GetHint(100, y, text, style));
    EXPECT_EQ(std::wstring(text.GetString()), L"Order the paint first");
    EXPECT_FALSE(view->GetHint(100, y + 20, text, style)) << "B has no note";
    EXPECT_FALSE(view->GetHint(Origin().x + 50, y, text, style)) << "the chart shows none";
}

TEST_F(KTGanttViewTest, RowsPickedByTheirNumbersShowTheSelectionColour) {
    CheckRowPickCases(harness, view->GetSafeHwnd(), *view->GetGrid(), 7, 6,
                      [this] { RunPending(); });
}

TEST_F(KTGanttViewTest, ZoomStepsThroughThePresetsAndBack) {
    const POINT o = Origin();
    Probe in;
    Probe out;
    view->OnUpdateZoomIn(&in);
    view->OnUpdateZoomOut(&out);
    EXPECT_TRUE(in.enabled);
    EXPECT_TRUE(out.enabled);
    // Day over six hours, then over two; and back to week over day, where the bars stand
    // where they stood.
    view->OnZoomIn();
    view->OnZoomIn();
    Repaint();
    EXPECT_EQ(view->GetTimeScale()->GetBottomUnit(), dsuHour);
    EXPECT_EQ(view->GetTimeScale()->GetBottomCount(), 2);
    view->OnZoomOut();
    view->OnZoomOut();
    view->GetTimeScale()->SetOrigin(kSunday);
    Repaint();
    EXPECT_EQ(view->GetTimeScale()->GetBottomUnit(), dsuDay);
    EXPECT_TRUE(BlueRun(o.x + 28 + 3, o.x + 84 - 3, o.y + 30));
    for (int step = 0; step < 10; ++step)
        view->OnZoomIn();
    view->OnUpdateZoomIn(&in);
    EXPECT_FALSE(in.enabled) << "the finest preset";
    for (int step = 0; step < 10; ++step)
        view->OnZoomOut();
    view->OnUpdateZoomOut(&out);
    EXPECT_FALSE(out.enabled) << "the coarsest preset";
}

// Zooming keeps in view what the user looks at: the current row's bar where the chart shows
// it, else the date under the chart's centre, also when the current row's task lies far off
// (the chart used to jump to that task); at the first and last zoom level nothing moves.
TEST_F(KTGanttViewTest, ZoomKeepsTheCentreOrTheCurrentBarInView) {
    CKTTimeScale& scale = *view->GetTimeScale();
    const RECT chart = view->GetChartRect();
    const double width = chart.right - chart.left;
    CKTGridCross* grid = view->GetGrid();
    struct Case {
        const char* what;
        int preset;
        bool in;
        double origin;
        CKTTask* current; // none: no current row
    };
    const Case cases[] = {
        {"week over day, out", 5, false, kSunday, nullptr},
        {"week over day, in", 5, true, kSunday, nullptr},
        {"quarter over month, in", 2, true, kSunday - 60, nullptr},
        {"day over two hours, out", 7, false, kMonday + 1, nullptr},
        {"B shown, out", 5, false, kSunday, plan.b},
        {"M shown, in", 5, true, kSunday, plan.m},
        {"half of B shown, out", 6, false, kMonday + 3, plan.b},
        {"B far off, out", 5, false, kSunday + 70, plan.b},
        {"B far off, in", 3, true, kSunday + 400, plan.b},
        {"the coarsest, out", 0, false, kSunday, plan.b},
        {"the finest, in", 8, true, kMonday + 2, nullptr},
    };
    // Where the task's bar stands on the chart, from its left edge.
    const auto bar = [&](CKTTask* task) {
        DoubleRect bounds;
        view->GetGraphController()
            ->FindGraphItem(task->GetTreeItem())
            ->GetLayout()
            .bar->GetBounds(bounds);
        const double scroll = view->GetDrawManager()->GetScrollOrigin().x;
        return std::make_pair(bounds.left - scroll, bounds.right - scroll);
    };
    const auto shown = [&](std::pair<double, double> span) {
        return span.second >= 0 && span.first <= width;
    };
    for (const Case& c : cases) {
        scale.ApplyPreset(c.preset);
        scale.SetOrigin(c.origin);
        if (c.current != nullptr)
            grid->SetCurrentCell(c.current->GetTreeItem()->GetTreePos() + 1, 1, true);
        else
            grid->SetCurrentCell(-1, -1, true);
        RunPending();
        const double origin = scale.GetOrigin();
        const double centre = scale.OffsetXToDate(width / 2);
        const bool barShown = c.current != nullptr && shown(bar(c.current));
        if (c.in)
            view->OnZoomIn();
        else
            view->OnZoomOut();
        RunPending();
        if (c.preset == 0 || c.preset == CKTTimeScale::kPresetCount - 1) {
            EXPECT_EQ(CKTTimeScale::FindNearestPreset(scale.GetZoom()), c.preset) << c.what;
            EXPECT_EQ(scale.GetOrigin(), origin) << c.what;
            continue;
        }
        EXPECT_NE(CKTTimeScale::FindNearestPreset(scale.GetZoom()), c.preset) << c.what;
        if (barShown) {
            EXPECT_TRUE(shown(bar(c.current))) << c.what;
            continue;
        }
        const double x = scale.DateToOffsetX(centre);
        EXPECT_GE(x, 0) << c.what;
        EXPECT_LE(x, width) << c.what;
        EXPECT_NEAR(x, width / 2, 0.4 * scale.GetTickWidth() * 1.1) << c.what;
    }
}

TEST_F(KTGanttViewTest, DraggingABarMovesItsTaskTwoWorkingDaysInOneUndoStep) {
    const POINT o = Origin();
    const double duration = plan.a->GetDesignDuration();
    const int version = plan.Version();
    harness.Drag(Screen(o.x + 40, o.y + 30), Screen(o.x + 96, o.y + 30), 6);
    RunPending();
    EXPECT_NEAR(plan.a->GetDesignStartDate(), kMonday + 2 + 8.0 / 24, 1e-9) << "Wednesday 8:00";
    EXPECT_NEAR(plan.a->GetDesignDuration(), duration, 1e-9);
    EXPECT_EQ(plan.Version(), version + 1);
    Repaint();
    EXPECT_TRUE(BlueRun(o.x + 84 + 3, o.x + 140 - 3, o.y + 30));
    // Released outside the chart: nothing changes and nothing is recorded.
    harness.Drag(Screen(o.x + 100, o.y + 30), Screen(o.x + 100, 1000), 6);
    RunPending();
    EXPECT_NEAR(plan.a->GetDesignStartDate(), kMonday + 2 + 8.0 / 24, 1e-9);
    EXPECT_EQ(plan.Version(), version + 1);
}

TEST_F(KTGanttViewTest, MenusByPlaceAndTheTimescaleDialogFromTheCommand) {
    const POINT o = Origin();
    EXPECT_EQ(view->MenuAt(100, 100), CKTGanttView::kTaskMenu);
    EXPECT_EQ(view->MenuAt(o.x + 50, o.y - 10), CKTGanttView::kRulerMenu);
    EXPECT_EQ(view->MenuAt(o.x + 50, o.y + 50), 0);
    scripts.OnDialog(L"Timescale", [](DialogDriver& dialog) {
        Pick(dialog, CKTTimeScaleDlg::kBottomUnits, dsuWeek);
        Pick(dialog, CKTTimeScaleDlg::kTopUnits, dsuMonth);
        dialog.Press(IDOK);
    });
    view->OnTimeScale();
    RunPending();
    EXPECT_EQ(view->GetTimeScale()->GetTopUnit(), dsuMonth);
    EXPECT_EQ(view->GetTimeScale()->GetBottomUnit(), dsuWeek);
}

// Prints a page into a white image of the printable area's size plus its margins.
std::vector<std::uint32_t> PrintToImage(CKTGanttView& view, int page, const char* name) {
    GraphicsImage image;
    image.Create(640, 440, GraphicsImage::kFormat32bppARGB);
    {
        CVNGdiPlusDraw graphics(image);
        graphics.SetSmoothing(false);
        graphics.BeginPath();
        graphics.AddRectangle(0, 0, 640, 440);
        graphics.FillPath(CVNBrush(CVNBrush::kSolid, RGB(255, 255, 255), RGB(255, 255, 255)));
        view.PreparePrintPage(graphics, page);
        view.PrintPage(graphics, page);
        view.EndPrintPage();
    }
    if (name != nullptr)
        platform::WritePng(image.GetBitmap()->Surface(),
                           (std::string(PELLMARK_PICTURE_DIR) + "/" + name).c_str());
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 640; ++x) {
            Gdiplus::Color colour;
            image.GetBitmap()->GetPixel(x, y, &colour);
            pixels.push_back(colour.GetValue() & 0xFFFFFF);
        }
    return pixels;
}

int BluishIn(const std::vector<std::uint32_t>& pixels, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += Bluish(pixels[static_cast<std::size_t>(y) * 640 + x]) ? 1 : 0;
    return count;
}

int InkIn(const std::vector<std::uint32_t>& pixels, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += pixels[static_cast<std::size_t>(y) * 640 + x] != 0xFFFFFF ? 1 : 0;
    return count;
}

TEST_F(KTGanttViewTest, PagesCarryTheirWeeksStripAndTheLegendComesLastAlone) {
    view->settings.SetTitleMode(2);
    view->settings.SetTitleText(L"Plan");
    view->settings.SetLegendMode(2);
    view->settings.SetRangeMode(1);
    view->settings.SetPrintPageNumbers(false);
    ASSERT_EQ(view->GetPrintedPageCount(), 4) << "title, two strips, legend";
    // Page 2, the first week: the ruler at the top (20 to 60), A's bar on row 1 (rows from
    // y 60): Monday and Tuesday, x 48 to 104.
    const auto first = PrintToImage(*view, 2, "gantt-page.png");
    EXPECT_GT(BluishIn(first, 52, 86, 100, 94), 48 * 6);
    EXPECT_EQ(BluishIn(first, 20, 20, 620, 60), 0) << "the ruler has no bars";
    EXPECT_GT(InkIn(first, 20, 20, 620, 60), 100) << "the ruler's lines and labels";
    // Page 3, the second week: none of A, B, C or D, whose dates lie in the first.
    const auto second = PrintToImage(*view, 3, nullptr);
    EXPECT_EQ(BluishIn(second, 20, 60, 620, 200), 0);
    // Page 1 holds the title alone, page 4 the legend alone at the bottom.
    const auto title = PrintToImage(*view, 1, nullptr);
    EXPECT_EQ(BluishIn(title, 0, 0, 640, 440), 0);
    const auto legend = PrintToImage(*view, 4, "gantt-legend-page.png");
    EXPECT_EQ(InkIn(legend, 0, 0, 640, 300), 0);
    EXPECT_GT(BluishIn(legend, 20, 340, 620, 420), 0);
}

// The dates a printed chart takes in reach every drawing: the project's summary bar with its
// end caps, a bar's resource label, the milestone's date beside it and a deadline mark.
TEST_F(KTGanttViewTest, ThePrintedChartDatesHoldEveryDrawing) {
    CKTGanttGraphController* controller = view->GetGraphController();
    const auto bar = [controller](CKTTask* task) {
        return controller->FindGraphItem(task->GetTreeItem())->GetLayout().bar;
    };
    IKTDDrawing* deadline = controller->FindGraphItem(plan.b->GetTreeItem())->GetLayout().deadline;
    ASSERT_NE(deadline, nullptr);
    struct Case {
        const char* name;
        IKTDDrawing* drawing;
    };
    const Case cases[] = {
        {"summary bar", bar(plan.root)},
        {"resource label", bar(plan.b)->FindChild(CKTDDrawing::kCaptionId)},
        {"milestone", bar(plan.m)},
        {"milestone date", bar(plan.m)->FindChild(CKTDDrawing::kCaptionId)},
        {"deadline mark", deadline},
    };
    double first = 0;
    double last = 0;
    ASSERT_TRUE(view->GetPrintChartDates(first, last));
    for (const Case& c : cases) {
        ASSERT_NE(c.drawing, nullptr) << c.name;
        DoubleRect bounds;
        c.drawing->GetBounds(bounds);
        // Outlines stand half a pen beyond their boxes.
        EXPECT_LE(first, view->XToDate(bounds.left - 1)) << c.name;
        EXPECT_GE(last, view->XToDate(bounds.right + 1)) << c.name;
    }
    // The label reaches past the project's last day.
    DoubleRect label;
    bar(plan.b)->FindChild(CKTDDrawing::kCaptionId)->GetBounds(label);
    EXPECT_GT(view->XToDate(label.right), plan.root->GetDesignFinishDate());
}

} // namespace
} // namespace gantttest
