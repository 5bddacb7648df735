// The Gantt view over a plan of 100,000 one-day tasks, every tenth linked to the task 500 rows
// further on: the chart holds the drawings of the rows it has shown, the first and the last
// rows scrolled to show their bars and the arrows that reach them from rows far off screen, and
// a page printed from the middle of the plan is drawn exactly as by a chart holding every
// drawing.

#include "bench/GanttPlan.h"
#include "bench/RawCairoPicture.h"
#include "bench/RecordingGraphics.h"
#include "tests/grid/ViewFrame.h"
#include "tests/platform/afx/AfxFixture.h"

#include "gantt/KTDDrawingIface.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttLink.h"
#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttGraphItem.h"
#include "gantt/KTGanttView.h"

#include "app/KTPrintSettings.h"
#include "framework/GraphicsImage.h"
#include "framework/VNGdiPlusDraw.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTPrintPageModel.h"
#include "kernel/IteratorT.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"
#include "platform/afx/WinApp.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace gantttest {
namespace {

constexpr int kTasks = 100000;
constexpr double kRow = 20.0;

// One page: three weeks beside no grid columns, over twenty rows from the middle of the plan.
class MiddlePage : public IKTPrintPageModel {
public:
    MiddlePage() {
        rows.firstRow = kTasks / 2 + 1;
        rows.lastRow = kTasks / 2 + 20;
        rows.startOffset = kRow * (kTasks / 2);
        rows.endOffset = rows.startOffset + 20 * kRow;
    }
    DoubleRect GetPrintableRect() const override { return DoubleRect{20, 20, 620, 500}; }
    double GetTitleBandHeight() const override { return 0; }
    double GetPageNumberBandHeight() const override { return 0; }
    int GetColumnStripCount() const override { return 1; }
    int GetRowStripCount() const override { return 1; }
    const CKTPrintPageInfoH* GetColumnStrip(int) const override { return &columns; }
    const CKTPrintPageInfoV* GetRowStrip(int) const override { return &rows; }
    CKTPrintPageInfoH columns;
    CKTPrintPageInfoV rows;
};

class MiddlePageView : public CKTGanttView {
public:
    MiddlePageView() {
        settings.SetRangeMode(1);
        settings.SetTitleMode(0);
        settings.SetLegendMode(0);
        settings.SetPrintPageNumbers(false);
    }
    IKTPrintPageModel* GetPageModel() override { return &pages; }
    CKTPrintSettings* GetPrintSettings() override { return &settings; }
    MiddlePage pages;
    CKTPrintSettings settings{nullptr};
};

// The view's first printed page recorded, handed to `read` while the record lasts.
template <class Read> auto ReadPrintedPage(CKTGanttView& view, Read read) {
    GraphicsImage image;
    image.Create(640, 520, GraphicsImage::kFormat32bppARGB);
    CVNGdiPlusDraw answering(image);
    RecordingGraphics record(answering);
    view.PreparePrintPage(record, 1);
    view.PrintPage(record, 1);
    view.EndPrintPage();
    return read(record);
}

// What a printed page draws, an operation a line, in order.
std::vector<std::string> PrintRecord(CKTGanttView& view) {
    return ReadPrintedPage(view, [](RecordingGraphics& record) {
        std::vector<std::string> lines;
        for (const RecordingGraphics::Operation& operation : record.Operations()) {
            std::ostringstream line;
            line << operation.kind;
            for (const RecordingGraphics::Segment& segment : operation.path) {
                line << " [" << segment.kind;
                for (const DoublePoint& point : segment.points)
                    line << " " << point.x << "," << point.y;
                line << "]";
            }
            const GraphicsColor& pen = operation.pen.color;
            line << " pen " << operation.pen.width << ":" << int(pen.red) << "," << int(pen.green)
                 << "," << int(pen.blue) << " brush " << operation.brush.m_style << ":"
                 << int(operation.brush.m_color1.red) << "," << int(operation.brush.m_color1.green)
                 << "," << int(operation.brush.m_color1.blue) << " rect " << operation.rect.left
                 << "," << operation.rect.top << "," << operation.rect.right << ","
                 << operation.rect.bottom << " text "
                 << std::string(operation.text.begin(), operation.text.end());
            lines.push_back(line.str());
        }
        return lines;
    });
}

// A printed page drawn: its recorded operations replayed on a picture of the page's size.
std::vector<std::uint32_t> PrintPicture(CKTGanttView& view) {
    return ReadPrintedPage(view, [](RecordingGraphics& record) {
        cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 520);
        RawCairoPicture(record, page).Draw(page);
        cairo_surface_flush(page);
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(page));
        std::vector<std::uint32_t> picture(pixels,
                                           pixels + cairo_image_surface_get_stride(page) / 4 * 520);
        cairo_surface_destroy(page);
        return picture;
    });
}

class KTGanttLargePlanTest : public platform::afx::testing::AfxTest {
protected:
    void SetUp() override {
        FillPlan(document, kTasks, kTasks / 10);
        project = document.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
        IKTTreeItemManager* items = project->GetTreeItemManager();
        for (auto it = items->GetItems(items->GetRoot(), true); !it.IsDone(); ++it)
            tasks.push_back(it.GetCurrent()->GetObject());
        ASSERT_EQ(tasks.size(), static_cast<std::size_t>(kTasks));
        frame = new ViewFrame<MiddlePageView>;
        ASSERT_TRUE(frame->Open(document, L"Gantt", CRect(0, 0, 1000, 480)));
        view = frame->view;
        RunPending();
        view->SetProject(project, true);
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
    // Scrolls the rows so that the task's row is in view, as the grid does for its current
    // row, and paints.
    void ScrollTo(int task) {
        view->GetGrid()->EnsureVisible(task + 2, 1);
        Repaint();
    }
    CKTGanttGraphController& Chart() { return *view->GetGraphController(); }
    IKTDDrawing* Bar(int task) {
        CKTGanttGraphItem* graphItem = Chart().FindGraphItem(tasks[task]->GetTreeItem());
        return graphItem != nullptr ? graphItem->GetLayout().bar : nullptr;
    }
    IKTLink* LinkInto(int task) {
        auto it = document.GetKernel()->GetLinkManager()->GetLinksOf(tasks[task]);
        for (; !it.IsDone(); ++it)
            if (it.GetCurrent()->GetTo() == tasks[task])
                return it.GetCurrent();
        return nullptr;
    }
    // The task's bar shows on its row, from the day it starts, and the arrow into it comes
    // from its predecessor's bar 500 rows up, far out of view.
    void ExpectBarAndArrowInto(int task) {
        SCOPED_TRACE("task " + std::to_string(task));
        IKTDDrawing* bar = Bar(task);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->IsVisible());
        DoubleRect bounds;
        bar->GetBounds(bounds);
        EXPECT_DOUBLE_EQ((bounds.top + bounds.bottom) / 2, kRow * (task + 1) + kRow / 2);
        // A start at a day's first working hour is drawn from the day's 0:00.
        const double start = tasks[task]->GetDesignStartDate();
        EXPECT_TRUE(bounds.left == Chart().DateToChartX(start) ||
                    bounds.left == Chart().DateToChartX(std::floor(start)))
            << bounds.left;
        IKTLink* link = LinkInto(task);
        ASSERT_NE(link, nullptr);
        auto* arrow = dynamic_cast<CKTDGanttLink*>(Chart().FindLinkDrawing(link));
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->IsVisible());
        DoubleRect from;
        Bar(task - 500)->GetBounds(from);
        const std::vector<DoublePoint> route = arrow->CopyPoints();
        ASSERT_GE(route.size(), 4u);
        EXPECT_DOUBLE_EQ(route.front().x, from.right);
        EXPECT_DOUBLE_EQ(route.front().y, (from.top + from.bottom) / 2);
        EXPECT_DOUBLE_EQ(route.back().x, bounds.left);
        EXPECT_DOUBLE_EQ(route.back().y, (bounds.top + bounds.bottom) / 2);
    }

    CWinApp app{L"GanttLargePlan"};
    ViewDocument document;
    IKTProject* project = nullptr;
    std::vector<IKTTask*> tasks;
    ViewFrame<MiddlePageView>* frame = nullptr;
    MiddlePageView* view = nullptr;
};

TEST_F(KTGanttLargePlanTest, TheFirstAndLastRowsScrolledToShowTheirBarsAndArrows) {
    // The first paint made the drawings of the rows on screen and the arrows crossing them.
    EXPECT_LT(view->GetDrawManager()->GetCount(), 200);
    ASSERT_NE(Bar(0), nullptr);
    EXPECT_EQ(Bar(1000), nullptr);
    EXPECT_EQ(Bar(kTasks - 1), nullptr);
    ExpectBarAndArrowInto(510);
    DoubleRect first;
    Bar(0)->GetBounds(first);

    // Kept to a few rows' drawings, the chart drops those of the first rows at the plan's end.
    Chart().SetKeptRows(10);
    Repaint();
    ASSERT_NE(Bar(0), nullptr);
    ScrollTo(kTasks - 1);
    EXPECT_EQ(Bar(0), nullptr);
    ExpectBarAndArrowInto(kTasks - 10);
    ASSERT_NE(Bar(kTasks - 1), nullptr);
    EXPECT_TRUE(Bar(kTasks - 1)->IsVisible());
    EXPECT_LT(view->GetDrawManager()->GetCount(), 200);

    // Back at the start, the first rows have their bars again where they were.
    ScrollTo(0);
    ASSERT_NE(Bar(0), nullptr);
    DoubleRect again;
    Bar(0)->GetBounds(again);
    EXPECT_EQ(again.left, first.left);
    EXPECT_EQ(again.top, first.top);
    EXPECT_EQ(again.right, first.right);
    EXPECT_EQ(again.bottom, first.bottom);
    EXPECT_EQ(Bar(kTasks - 1), nullptr);
    ExpectBarAndArrowInto(510);
}

// The whole plan deleted with the view at its end, then brought back by undo: the rows and
// drawings made for it are those the screen shows, and both ends show their bars and arrows.
TEST_F(KTGanttLargePlanTest, AWholePlanDeletedAndUndoneDrawsOnlyWhatItShows) {
    ScrollTo(kTasks - 1);
    CKTKernel& kernel = *document.GetKernel();
    IKTTask* root = project->GetTreeItemManager()->GetRoot()->GetObject();
    {
        CKTUpdateGuard update(kernel);
        for (int child = root->GetChildCount() - 1; child >= 0; --child)
            root->DeleteChild(child);
    }
    Repaint();
    CKTGridCross* grid = view->GetGrid();
    ASSERT_EQ(grid->GetRowCount(), 2);

    document.GetUndoManager()->Undo();
    Repaint();
    ASSERT_EQ(grid->GetRowCount(), kTasks + 2);
    EXPECT_LT(view->GetDrawManager()->GetCount(), 400);
    EXPECT_TRUE(grid->GetRow(kTasks / 2)->IsContentPending());
    ScrollTo(kTasks - 1);
    ExpectBarAndArrowInto(kTasks - 10);
    EXPECT_EQ(grid->GetCell(kTasks + 1, 1)->GetText(), tasks[kTasks - 1]->GetName());
    ScrollTo(0);
    ASSERT_NE(Bar(0), nullptr);
    ExpectBarAndArrowInto(510);
    EXPECT_LT(view->GetDrawManager()->GetCount(), 400);
}

// The plan's end reached as a user reaches it: the scroll bar's thumb dragged to the bottom,
// past the 65,535 rows a scroll message's position can count.
TEST_F(KTGanttLargePlanTest, TheThumbDraggedToTheBottomShowsTheLastRows) {
    const HWND window = view->GetSafeHwnd();
    const RECT bar = view->GetVertScrollBarRect();
    const int x = (bar.left + bar.right) / 2;
    harness.Drag(
        platform::testing::Harness::ScreenPoint(window, {x, bar.top + (bar.right - bar.left) + 2}),
        platform::testing::Harness::ScreenPoint(window, {x, bar.bottom + 40}));
    Repaint();
    CKTGridCross* grid = view->GetGrid();
    EXPECT_EQ(grid->GetVertScrollPos(), grid->GetVertScrollMax());
    ASSERT_NE(Bar(kTasks - 1), nullptr);
    EXPECT_TRUE(Bar(kTasks - 1)->IsVisible());
    ExpectBarAndArrowInto(kTasks - 10);
}

TEST_F(KTGanttLargePlanTest, ALinkMadeOrDeletedOnScreenShowsOrDropsItsArrowAtOnce) {
    // Rows far down the plan had the arrows crossing them found among all links at once.
    ScrollTo(kTasks - 1);
    ScrollTo(0);
    CKTKernel& kernel = *document.GetKernel();
    IKTLinkManager& links = *kernel.GetLinkManager();
    ASSERT_EQ(links.FindLink(tasks[2], tasks[4], FinishToStart), nullptr);
    {
        CKTUpdateGuard update(kernel);
        ASSERT_EQ(links.AddLink(tasks[2], tasks[4], FinishToStart, 0.0, kduDay), NoError);
    }
    Repaint();
    IKTLink* link = links.FindLink(tasks[2], tasks[4], FinishToStart);
    ASSERT_NE(link, nullptr);
    IKTDGanttLink* arrow = Chart().FindLinkDrawing(link);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsVisible());
    EXPECT_EQ(arrow->GetToDrawing(), Bar(4));

    const int drawings = view->GetDrawManager()->GetCount();
    {
        CKTUpdateGuard update(kernel);
        links.DeleteLink(tasks[2], tasks[4], FinishToStart);
    }
    Repaint();
    EXPECT_EQ(Chart().FindLinkDrawing(link), nullptr);
    EXPECT_EQ(view->GetDrawManager()->GetCount(), drawings - 1);
}

TEST_F(KTGanttLargePlanTest, APagePrintedFromTheMiddleIsDrawnAsByAChartHoldingEveryDrawing) {
    // The weeks of the page's first rows and of the predecessors whose arrows reach them.
    const double first = std::floor(tasks[kTasks / 2 - 500]->GetDesignStartDate());
    view->pages.columns.chartStart = first - 1;
    view->pages.columns.chartEnd = first + 20;
    const std::vector<std::string> made = PrintRecord(*view);
    // The page's rows and the arrows crossing them were made for the print.
    EXPECT_NE(Bar(kTasks / 2), nullptr);
    EXPECT_LT(view->GetDrawManager()->GetCount(), 400);
    // The printed dates are taken from every row, made band by band and dropped behind.
    double firstDate = 0.0;
    double lastDate = 0.0;
    ASSERT_TRUE(view->GetPrintChartDates(firstDate, lastDate));
    EXPECT_LE(firstDate, tasks.front()->GetDesignStartDate());
    EXPECT_GE(lastDate, tasks.back()->GetDesignFinishDate());
    EXPECT_LE(static_cast<std::size_t>(view->GetDrawManager()->GetCount()),
              4 * CKTGanttGraphController::kKeptRows);
    Chart().SetKeptRows(std::numeric_limits<std::size_t>::max());
    ASSERT_EQ(Bar(kTasks - 1) != nullptr, true) << "the chart holds every row's bar";
    const std::vector<std::string> whole = PrintRecord(*view);
    ASSERT_EQ(made.size(), whole.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        ASSERT_EQ(made[i], whole[i]) << "operation " << i;
    // The page's bars and the arrows passing it, whose ends lie off it, with the grid's
    // lines; trunks that only pass through the page are drawn once for all of them.
    int strokes = 0;
    for (const std::string& line : made)
        strokes += line.rfind("2", 0) == 0 ? 1 : 0;
    EXPECT_GT(strokes, 40);
}

TEST_F(KTGanttLargePlanTest, PagesBelowATaskManyFollowAreDrawnAsByAChartHoldingEveryDrawing) {
    // A fan: a thousand tasks from the middle on follow one task far above them, so every page
    // printed down through them is crossed by the trunks of the arrows into the rows below it.
    // The chart keeps few rows, and drops what lies far from each page but those arrows and the
    // bar they leave.
    Chart().SetKeptRows(100);
    const int fanFrom = kTasks / 2 - 3000;
    {
        CKTUpdateGuard update(*document.GetKernel());
        // One of them follows it already.
        for (int task = kTasks / 2; task < kTasks / 2 + 1000; ++task) {
            const EKTLinkError made = document.GetKernel()->GetLinkManager()->AddLink(
                tasks[fanFrom], tasks[task], FinishToStart, 0.0, kduDay);
            ASSERT_TRUE(made == NoError || made == LinkExists) << task;
        }
    }
    const double first = std::floor(tasks[fanFrom]->GetDesignStartDate());
    view->pages.columns.chartStart = first - 1;
    view->pages.columns.chartEnd = first + 20;
    // Page after page, as a print goes down the plan; the arrows kept from one page serve the
    // next. The rows' drawings are made in another order than by a chart made whole, so the
    // pages are compared as drawn.
    const auto printPages = [this] {
        std::vector<std::vector<std::uint32_t>> pages;
        for (int page = 0; page < 8; ++page) {
            view->pages.rows.firstRow = kTasks / 2 + 1 + 20 * page;
            view->pages.rows.lastRow = view->pages.rows.firstRow + 19;
            view->pages.rows.startOffset = kRow * (view->pages.rows.firstRow - 1);
            view->pages.rows.endOffset = view->pages.rows.startOffset + 20 * kRow;
            pages.push_back(PrintPicture(*view));
        }
        return pages;
    };
    const std::vector<std::vector<std::uint32_t>> made = printPages();
    // The fan's arrows and their bars, few of the plan's rows.
    EXPECT_LT(view->GetDrawManager()->GetCount(), 4000);
    Chart().SetKeptRows(std::numeric_limits<std::size_t>::max());
    const std::vector<std::vector<std::uint32_t>> whole = printPages();
    ASSERT_EQ(made.size(), whole.size());
    for (std::size_t page = 0; page < made.size(); ++page)
        EXPECT_TRUE(made[page] == whole[page]) << "page " << page;
}

} // namespace
} // namespace gantttest
