// The Gantt view on the headless desktop, 1920 x 1080, over a plan of 20,000 tasks (a day
// each, in chains of ten) with 2,000 links, many crossing the window. Goals:
// - a repaint under 16 ms and at most 3 times the raw drawing of the same rectangles, lines
//   and texts in the same run (GanttView_Repaint against GanttView_RawDrawing);
// - opening the view on the plan to its first paint under 300 ms (GanttView_OpenToFirstPaint);
// - at most 4 KB per task row (the counter bytes_per_row of GanttView_OpenToFirstPaint: what
//   opening the view leaves allocated, per task);
// - the chart's drawings at the first paint as many at 100,000 tasks as at 20,000: those of
//   the rows on screen (the counter drawings), the open of the 1,000-task plan timed in the
//   same iteration beside it (per_1000_task_open);
// - on a plan of 1,000 tasks, a page down (and back up) to its painted end under 16 ms and at
//   most 1.2 times a repaint of the same view (GanttView_PageDown1000 against
//   GanttView_Repaint1000);
// - a committed cell edit to the end of the next paint under 50 ms (GanttView_CellEditToPaint);
// - every task of a plan selected and deleted, and the deletion undone, each to the end of the
//   paint that follows, in time that grows with the plan and not with its square: the counters
//   delete_ms and undo_ms at 20,000 and at 100,000 tasks (GanttView_DeleteAllAndUndo);
// - a phase of 5,001 tasks deleted and the deletion undone, each at 500,000 tasks within twice
//   the same at 20,000 (GanttView_DeletePhaseAndUndo);
// - at 500,000 tasks every single edit, deletion and undo under 250 ms, and scrolling to the end
//   and zooming as quick as at 100,000 (GanttView_SingleStepsAt500000).

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTGanttGridController.h"
#include "gantt/KTGanttGridItem.h"
#include "gantt/KTGanttView.h"

#include "app/KTDocumentCore.h"
#include "framework/GraphicsImage.h"
#include "framework/IVNGraphics.h"
#include "framework/VNDocument.h"
#include "framework/VNFontData.h"
#include "framework/VNGdiPlusDraw.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossSelectManager.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"

#include "GanttPlan.h"
#include "HeadlessDesktop.h"
#include "RawCairoPicture.h"
#include "RecordingGraphics.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::atomic<std::size_t> g_allocated{0};

} // namespace

// Every allocation is counted while it lives, so the view's footprint per row can be read off
// as what opening it leaves allocated.
void* operator new(std::size_t size) {
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        g_allocated += malloc_usable_size(memory);
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    if (memory != nullptr)
        g_allocated -= malloc_usable_size(memory);
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTasks = 20000;
constexpr int kLinks = 2000;
// A frame of the window's size with a view on a document's plan, painted once; closed when it
// goes.
class ViewWindow {
public:
    ViewWindow(platform::testing::Harness& harness, BenchDocument& shown)
        : m_harness(harness), m_document(shown) {
        m_frame = new BenchFrame;
        m_frame->Create(nullptr, L"Bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight));
        shown.AddView(m_frame->view);
        m_frame->view->InitializeView();
        m_frame->RecalcLayout();
        IKTProject* project = shown.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
        m_frame->view->SetProject(project, true);
        Repaint();
    }
    ~ViewWindow() {
        m_document.RemoveView(m_frame->view);
        m_frame->DestroyWindow();
        m_harness.Pump();
    }
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    CKTGanttView* View() const { return m_frame->view; }
    BenchDocument& Document() const { return m_document; }
    // The whole window: the view's own InvalidateRect names the grid's part alone.
    void Repaint() {
        ::InvalidateRect(m_frame->view->GetSafeHwnd(), nullptr, FALSE);
        m_frame->view->UpdateWindow();
    }

private:
    platform::testing::Harness& m_harness;
    BenchDocument& m_document;
    BenchFrame* m_frame = nullptr;
};

struct Scene {
    Scene() {
        harness = StartHeadlessDesktop(2200, 1400);
        FillPlan(document, kTasks, kLinks);
        FillPlan(smaller, 1000, 100);
    }
    // The plan of `tasks` tasks, with a link every ten tasks as the others; made once. With
    // `phaseTasks`, the plan's middle task is a phase of that many, and with `linkRun` links stay
    // within runs of that many tasks (FillPlan).
    BenchDocument& PlanOf(int tasks, int phaseTasks = 0, int linkRun = 0) {
        if (tasks == kTasks && phaseTasks == 0 && linkRun == 0)
            return document;
        std::unique_ptr<BenchDocument>& plan = larger[{tasks, phaseTasks, linkRun}];
        if (!plan) {
            plan = std::make_unique<BenchDocument>();
            FillPlan(*plan, tasks, tasks / 10, phaseTasks, linkRun);
        }
        return *plan;
    }
    CKTGanttView* Open(BenchDocument& shown) {
        window = std::make_unique<ViewWindow>(*harness, shown);
        return window->View();
    }
    void Close() { window.reset(); }
    void Repaint() { window->Repaint(); }

    CWinApp app{L"Bench"};
    std::unique_ptr<platform::testing::Harness> harness;
    BenchDocument document;
    BenchDocument smaller;
    std::map<std::tuple<int, int, int>, std::unique_ptr<BenchDocument>> larger;
    std::unique_ptr<ViewWindow> window;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void GanttView_Repaint(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Open(scene.document);
    for (auto _ : state)
        scene.Repaint();
    scene.Close();
}
BENCHMARK(GanttView_Repaint)->Unit(benchmark::kMillisecond);

void GanttView_Repaint1000(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Open(scene.smaller);
    for (auto _ : state)
        scene.Repaint();
    scene.Close();
}
BENCHMARK(GanttView_Repaint1000)->Unit(benchmark::kMillisecond);

// Pages down and up in turn through the shared vertical bar, each to its painted end.
void GanttView_PageDown1000(benchmark::State& state) {
    Scene& scene = TheScene();
    CKTGanttView* view = scene.Open(scene.smaller);
    const HWND window = view->GetSafeHwnd();
    const HWND bar = ::GetDlgItem(window, 101);
    bool down = true;
    for (auto _ : state) {
        ::SendMessageW(window, WM_VSCROLL, MAKEWPARAM(down ? SB_PAGEDOWN : SB_PAGEUP, 0),
                       reinterpret_cast<LPARAM>(bar));
        view->UpdateWindow();
        down = !down;
    }
    scene.Close();
}
BENCHMARK(GanttView_PageDown1000)->Unit(benchmark::kMillisecond);

// A duration typed into the first task's cell and committed, to the end of the paint that
// follows; its successor, 500 rows down, moves with it. Opening the editor is not timed.
void GanttView_CellEditToPaint(benchmark::State& state) {
    Scene& scene = TheScene();
    CKTGanttView* view = scene.Open(scene.document);
    CKTGridCross* grid = view->GetGrid();
    const int row = 2; // the first task; row 1 is the project
    const int column = grid->FindColumnById(CKTGanttGridController::kColDuration);
    bool longer = true;
    for (auto _ : state) {
        state.PauseTiming();
        grid->StartEdit(row, column, longer ? L'2' : L'1');
        state.ResumeTiming();
        grid->CommitEdit();
        view->UpdateWindow();
        longer = !longer;
    }
    scene.Close();
}
BENCHMARK(GanttView_CellEditToPaint)->Unit(benchmark::kMillisecond);

// Rows 2 to the end (every task, not the project row) selected as a click and a shift-click
// select them, deleted, then the deletion undone; each timed to the end of the paint after it.
void GanttView_DeleteAllAndUndo(benchmark::State& state) {
    Scene& scene = TheScene();
    BenchDocument& plan = scene.PlanOf(static_cast<int>(state.range(0)));
    CKTGanttView* view = scene.Open(plan);
    CKTGridCross* grid = view->GetGrid();
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double deleteMs = 0.0;
    double undoMs = 0.0;
    for (auto _ : state) {
        grid->SetCurrentCell(2, 1, true);
        grid->GetSelectManager()->AddRange(CKTGridCrossRange{2, 1, grid->GetRowCount() - 1, 1});
        const Clock::time_point start = Clock::now();
        view->DeleteItem();
        view->UpdateWindow();
        const double deleted = since(start);
        const Clock::time_point undoStart = Clock::now();
        plan.GetUndoManager()->Undo();
        view->UpdateWindow();
        const double undone = since(undoStart);
        deleteMs += deleted;
        undoMs += undone;
        state.SetIterationTime((deleted + undone) / 1000.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["delete_ms"] = deleteMs / runs;
    state.counters["undo_ms"] = undoMs / runs;
    scene.Close();
}
BENCHMARK(GanttView_DeleteAllAndUndo)
    ->Arg(20000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// This thread's processor time in milliseconds: what a step costs, whatever else the machine
// runs meanwhile.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

constexpr int kPhaseTasks = 5000;

struct StepCost {
    double deleteMs = 0.0;
    double undoMs = 0.0;
};

// The phase in the middle of the window's plan (FillPlan) brought on screen and selected on its
// row as a click selects it (not timed), deleted, then the deletion undone, each to the end of
// the paint after it; false when the rows did not go or come back.
bool DeletePhaseAndUndo(ViewWindow& window, StepCost& cost) {
    CKTGanttView* view = window.View();
    CKTGridCross* grid = view->GetGrid();
    const int rows = grid->GetRowCount();
    // Row 1 is the project's; the phase is the plan's middle task.
    const int row = 2 + (rows - 2) / 2;
    grid->EnsureVisible(row, 1);
    grid->SetCurrentCell(row, 1, true);
    grid->GetSelectManager()->AddRange(CKTGridCrossRange{row, 1, row, 1});
    view->UpdateWindow();
    const std::vector<IKTTreeItem*> selected = view->GetSelectedTreeItems();
    if (selected.size() != 1 || selected.front()->GetChildCount() != kPhaseTasks)
        return false;
    const double start = ThreadMs();
    view->DeleteItem();
    view->UpdateWindow();
    const double deleted = ThreadMs();
    const bool gone = grid->GetRowCount() == rows - kPhaseTasks - 1;
    window.Document().GetUndoManager()->Undo();
    view->UpdateWindow();
    cost.deleteMs += deleted - start;
    cost.undoMs += ThreadMs() - deleted;
    return gone && grid->GetRowCount() == rows;
}

// Links stay within runs of this many tasks in the plans the phase is deleted from, so the
// deletion moves the same tasks at every size of plan and what grows is the program's own work.
constexpr int kLinkRun = 10000;

// The same phase of 5,001 rows (FillPlan) deleted and the deletion undone in the plan of
// 20,000, 100,000 or 500,000 tasks, and in the same iteration in the plan of 20,000, the
// yardstick: each in processor time to the end of the paint after it. Goal: at 500,000 tasks
// each within twice the yardstick's (delete_per_20k, undo_per_20k). The second argument 0 keeps
// the links within runs of kLinkRun tasks; 1 lets them chain through the whole plan, so that the
// deletion also moves every fiftieth task after the phase, 49 times as many at 500,000 tasks as
// at 20,000: a figure to watch, not the goal's.
void GanttView_DeletePhaseAndUndo(benchmark::State& state) {
    Scene& scene = TheScene();
    const int tasks = static_cast<int>(state.range(0));
    const int linkRun = state.range(1) == 0 ? kLinkRun : 0;
    ViewWindow window(*scene.harness, scene.PlanOf(tasks, kPhaseTasks, linkRun));
    std::unique_ptr<ViewWindow> yardstickWindow;
    if (tasks != kTasks)
        yardstickWindow = std::make_unique<ViewWindow>(*scene.harness,
                                                       scene.PlanOf(kTasks, kPhaseTasks, linkRun));
    StepCost cost;
    StepCost yardstick;
    for (auto _ : state) {
        StepCost iteration;
        if (!DeletePhaseAndUndo(window, iteration) ||
            (yardstickWindow && !DeletePhaseAndUndo(*yardstickWindow, yardstick))) {
            state.SkipWithError("the phase's rows did not go and come back");
            return;
        }
        cost.deleteMs += iteration.deleteMs;
        cost.undoMs += iteration.undoMs;
        state.SetIterationTime((iteration.deleteMs + iteration.undoMs) / 1000.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["delete_ms"] = cost.deleteMs / runs;
    state.counters["undo_ms"] = cost.undoMs / runs;
    if (yardstickWindow) {
        state.counters["delete_per_20k"] = cost.deleteMs / yardstick.deleteMs;
        state.counters["undo_per_20k"] = cost.undoMs / yardstick.undoMs;
    }
}
BENCHMARK(GanttView_DeletePhaseAndUndo)
    ->Args({kTasks, 0})
    ->Args({100000, 0})
    ->Args({500000, 0})
    ->Args({500000, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The single steps a user takes in a large plan, each in processor time to the end of the paint
// after it: the duration of a task in the middle of the plan changed, the edit undone, the task
// deleted, the deletion undone, the rows scrolled to the end (and back, not timed), and the chart
// zoomed out and in again.
struct SingleSteps {
    double edit = 0.0;
    double undoEdit = 0.0;
    double remove = 0.0;
    double undoRemove = 0.0;
    double scroll = 0.0;
    double zoom = 0.0;

    void KeepWorst(const SingleSteps& other) {
        for (auto field : {&SingleSteps::edit, &SingleSteps::undoEdit, &SingleSteps::remove,
                           &SingleSteps::undoRemove, &SingleSteps::scroll, &SingleSteps::zoom})
            this->*field = std::max(this->*field, other.*field);
    }
};

// Each step of SingleSteps once in the window's plan; false when a step did not take.
bool TakeSingleSteps(ViewWindow& window, bool longer, SingleSteps& steps) {
    CKTGanttView* view = window.View();
    CKTGridCross* grid = view->GetGrid();
    CSUUndoManager& undo = *window.Document().GetUndoManager();
    const int rows = grid->GetRowCount();
    const int row = 2 + (rows - 2) / 2;
    const int column = grid->FindColumnById(CKTGanttGridController::kColDuration);
    const auto timed = [view](double& into, const auto& step) {
        const double start = ThreadMs();
        step();
        view->UpdateWindow();
        into = ThreadMs() - start;
    };
    grid->EnsureVisible(row, column);
    view->UpdateWindow();
    // The task's duration set as its dialog or its cell sets it, in an update of its own.
    auto* item = static_cast<CKTGanttGridItem*>(grid->GetRow(row)->GetItem());
    IKTTask* task = item->GetTreeItem()->GetObject();
    const double before = task->GetDurationInUnit();
    timed(steps.edit, [&] {
        CKTUpdateGuard update(*window.Document().GetKernel());
        task->SetDurationInUnit(longer ? 2 : 3, kduDay);
    });
    const bool edited = task->GetDurationInUnit() != before;
    timed(steps.undoEdit, [&undo] { undo.Undo(); });
    grid->SetCurrentCell(row, 1, true);
    grid->GetSelectManager()->AddRange(CKTGridCrossRange{row, 1, row, 1});
    timed(steps.remove, [view] { view->DeleteItem(); });
    const bool removed = grid->GetRowCount() == rows - 1;
    timed(steps.undoRemove, [&undo] { undo.Undo(); });
    const HWND window_ = view->GetSafeHwnd();
    const HWND bar = ::GetDlgItem(window_, 101);
    const auto scroll = [window_, bar](int code) {
        ::SendMessageW(window_, WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar));
    };
    timed(steps.scroll, [&] { scroll(SB_BOTTOM); });
    scroll(SB_TOP);
    view->UpdateWindow();
    double zoomOut = 0.0;
    double zoomIn = 0.0;
    timed(zoomOut, [window_] { ::SendMessageW(window_, WM_COMMAND, CKTGanttView::kZoomOut, 0); });
    timed(zoomIn, [window_] { ::SendMessageW(window_, WM_COMMAND, CKTGanttView::kZoomIn, 0); });
    steps.zoom = zoomOut + zoomIn;
    return edited && removed && grid->GetRowCount() == rows;
}

// The single steps in the plan of 500,000 tasks, and in the same iteration in the plan of
// 100,000, the yardstick: goals, at 500,000 tasks an edit, a deletion and the undo of either each
// under 250 ms, and scrolling to the end and zooming as quick as at 100,000 (scroll_per_100k,
// zoom_per_100k). The worst of each step over the iterations is reported.
void GanttView_SingleStepsAt500000(benchmark::State& state) {
    Scene& scene = TheScene();
    ViewWindow yardstickWindow(*scene.harness, scene.PlanOf(100000));
    ViewWindow window(*scene.harness, scene.PlanOf(500000));

    SingleSteps worst;
    SingleSteps yardstick;
    bool longer = true;
    for (auto _ : state) {
        SingleSteps steps;
        SingleSteps atYardstick;
        if (!TakeSingleSteps(yardstickWindow, longer, atYardstick) ||
            !TakeSingleSteps(window, longer, steps)) {
            state.SkipWithError("an edit did not take, or a deleted row did not go or come back");
            return;
        }
        longer = !longer;
        worst.KeepWorst(steps);
        yardstick.KeepWorst(atYardstick);
        state.SetIterationTime((steps.edit + steps.undoEdit + steps.remove + steps.undoRemove) /
                               1000.0);
    }
    state.counters["edit_ms"] = worst.edit;
    state.counters["edit_undo_ms"] = worst.undoEdit;
    state.counters["delete_ms"] = worst.remove;
    state.counters["delete_undo_ms"] = worst.undoRemove;
    state.counters["scroll_end_ms"] = worst.scroll;
    state.counters["zoom_ms"] = worst.zoom;
    state.counters["scroll_per_100k"] = worst.scroll / yardstick.scroll;
    state.counters["zoom_per_100k"] = worst.zoom / yardstick.zoom;
}
BENCHMARK(GanttView_SingleStepsAt500000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The repaint's own picture drawn with raw Cairo: one paint of the view is recorded (every
// fill, stroke, text and clip, in device pixels) and replayed by Cairo and Pango alone, with
// text layouts and the hatch tile made beforehand. The counters say what each paint draws.
void GanttView_RawDrawing(benchmark::State& state) {
    Scene& scene = TheScene();
    CKTGanttView* view = scene.Open(scene.document);
    GraphicsImage answering;
    answering.Create(kWidth, kHeight, GraphicsImage::kFormat32bppARGB);
    CVNGdiPlusDraw measuring(answering);
    RecordingGraphics record(measuring);
    RECT client{0, 0, 0, 0};
    ::GetClientRect(view->GetSafeHwnd(), &client);
    view->Paint(record, client);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    {
        const RawCairoPicture picture(record, target);
        scene.Close();
        if (record.Unsupported() != 0)
            state.SkipWithError("the paint drew what the replay cannot");
        for (auto _ : state)
            picture.Draw(target);
        using Operation = RecordingGraphics::Operation;
        state.counters["fills"] = picture.Count(Operation::kFill);
        state.counters["strokes"] = picture.Count(Operation::kStroke);
        state.counters["texts"] = picture.Count(Operation::kText);
        state.counters["clips"] = picture.Count(Operation::kPushClip);
    }
    cairo_surface_destroy(target);
}
BENCHMARK(GanttView_RawDrawing)->Unit(benchmark::kMillisecond);

void GanttView_OpenToFirstPaint(benchmark::State& state) {
    Scene& scene = TheScene();
    const int tasks = static_cast<int>(state.range(0));
    BenchDocument& plan = scene.PlanOf(tasks);
    std::size_t bytes = 0;
    int drawings = 0;
    double opens = 0.0;
    double smallOpens = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::size_t before = g_allocated.load();
        CKTGanttView* view = scene.Open(plan);
        bytes = g_allocated.load() - before;
        opens += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        drawings = view->GetDrawManager()->GetCount();
        scene.Close();
        const auto smallStart = std::chrono::steady_clock::now();
        scene.Open(scene.smaller);
        smallOpens +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - smallStart).count();
        scene.Close();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = static_cast<double>(bytes) / tasks;
    state.counters["drawings"] = drawings;
    state.counters["per_1000_task_open"] = smallOpens > 0.0 ? opens / smallOpens : 0.0;
}
BENCHMARK(GanttView_OpenToFirstPaint)
    ->Arg(kTasks)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
