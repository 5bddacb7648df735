// The chart's drawing layer and its time axis. Goals: 1,000 bars (half with captions) and
// 2,000 links painted into a 1920 x 1080 image in under 16 ms and within 3 times raw Cairo
// drawing the same gradient rectangles, outlines, polylines and heads; GetTickAround and
// CountUnits 50 years out at the minute zoom within 10 us; a hit test over 20,000 bars within
// 1 ms; Hide All and Show All over 20,000 rows with two listeners within 20 ms; at most 2 KB a
// bar with handles and caption and 1 KB a link (the "bytes" counters).

#include "ImageHost.h"

#include "app/KTDocumentCore.h"
#include "app/KTGanttListManager.h"
#include "app/KTTimeScale.h"
#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttLink.h"
#include "gantt/KTDGanttTask.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<std::size_t> g_allocated{0};

} // namespace

// Every allocation of the program is counted, so one drawing's footprint can be read off.
void* operator new(std::size_t size) {
    g_allocated += size;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kBars = 1000;
constexpr int kLinks = 2000;
constexpr double kRowHeight = 20.0;

struct Scene {
    gantttest::CImageHost host{kWidth, kHeight};
    CKTDGanttDrawManager manager{&host};
    std::vector<CKTDGanttTask*> bars;
    std::vector<CKTDGanttLink*> links;
};

// Bars of 40 to 240 units one to a row, every row on the image through the vertical factor;
// finish-to-start links between pseudo-random bars.
std::unique_ptr<Scene> BuildScene(int bars, int links) {
    auto scene = std::make_unique<Scene>();
    scene->host.tool.zoomY = kHeight / (bars * kRowHeight);
    scene->host.tool.UpdateScaleFactors();
    scene->host.Attach(&scene->manager);
    std::uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int row = 0; row < bars; ++row) {
        CKTDGanttTask* bar = scene->manager.CreateTask(row, 2);
        const double left = next(kWidth - 400);
        const double top = row * kRowHeight + 4;
        bar->PutBounds({left, top, left + 40 + next(200), top + 12});
        bar->SetComplete(next(40));
        if (row % 2 == 0) {
            bar->SetCaptionText(L"Task caption");
        }
        scene->bars.push_back(bar);
    }
    for (int i = 0; i < links; ++i) {
        CKTDGanttTask* from = scene->bars[static_cast<std::size_t>(next(bars))];
        CKTDGanttTask* to = scene->bars[static_cast<std::size_t>(next(bars))];
        scene->links.push_back(scene->manager.CreateLink(i, 1, from, to, 2));
    }
    return scene;
}

void DrawLayerBench_PaintScene(benchmark::State& state) {
    const std::unique_ptr<Scene> scene = BuildScene(kBars, kLinks);
    gantttest::CImageHost& host = scene->host;
    for (auto _ : state) {
        scene->manager.Paint(nullptr);
        // The test host keeps every call for the tests to read, a window keeps none: the
        // records are dropped (their room kept) so that they do not grow from paint to paint.
        host.rectangles.clear();
        host.pens.clear();
        host.brushes.clear();
        host.texts.clear();
        host.textFlags.clear();
    }
}
BENCHMARK(DrawLayerBench_PaintScene)->Unit(benchmark::kMillisecond);

// The same rectangles, outlines, polylines and heads straight into Cairo, in pixels.
void DrawLayerBench_RawCairo(benchmark::State& state) {
    const std::unique_ptr<Scene> scene = BuildScene(kBars, kLinks);
    const double factorY = scene->host.tool.zoomY;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    struct Box {
        double left, top, right, bottom, complete;
    };
    std::vector<Box> boxes;
    for (CKTDGanttTask* bar : scene->bars) {
        DoubleRect b;
        bar->GetBounds(b);
        boxes.push_back(
            {b.left, b.top * factorY, b.right, b.bottom * factorY, b.left + bar->GetComplete()});
    }
    std::vector<std::vector<DoublePoint>> routes;
    for (CKTDGanttLink* link : scene->links) {
        std::vector<DoublePoint> route = link->CopyPoints();
        for (DoublePoint& p : route) {
            p.y *= factorY;
        }
        routes.push_back(std::move(route));
    }
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        for (const Box& box : boxes) {
            for (const double right : {box.right, box.complete}) {
                cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.top, 0, box.bottom);
                cairo_pattern_add_color_stop_rgb(gradient, 0, 0.5, 0.5, 1);
                cairo_pattern_add_color_stop_rgb(gradient, 1, 0, 0, 0.5);
                cairo_rectangle(cr, box.left, box.top, right - box.left, box.bottom - box.top);
                cairo_set_source(cr, gradient);
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_stroke(cr);
                cairo_pattern_destroy(gradient);
            }
        }
        for (const auto& route : routes) {
            if (route.size() < 2) {
                continue;
            }
            cairo_set_source_rgb(cr, 0, 0, 1);
            cairo_move_to(cr, route[0].x, route[0].y);
            for (std::size_t i = 1; i < route.size(); ++i) {
                cairo_line_to(cr, route[i].x, route[i].y);
            }
            cairo_stroke(cr);
            const DoublePoint& tip = route.back();
            const DoublePoint& previous = route[route.size() - 2];
            cairo_move_to(cr, previous.x, previous.y);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_stroke(cr);
            cairo_pattern_t* gradient = cairo_pattern_create_linear(0, tip.y - 5, 0, tip.y + 5);
            cairo_pattern_add_color_stop_rgb(gradient, 0, 0.5, 0.5, 1);
            cairo_pattern_add_color_stop_rgb(gradient, 1, 0, 0, 0.5);
            cairo_move_to(cr, tip.x, tip.y);
            cairo_line_to(cr, tip.x - 5, tip.y - 5);
            cairo_line_to(cr, tip.x - 5, tip.y + 5);
            cairo_close_path(cr);
            cairo_set_source(cr, gradient);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 1);
            cairo_stroke(cr);
            cairo_pattern_destroy(gradient);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(DrawLayerBench_RawCairo)->Unit(benchmark::kMillisecond);

void DrawLayerBench_HitTest20000Bars(benchmark::State& state) {
    const std::unique_ptr<Scene> scene = BuildScene(20000, 0);
    // A point beside every bar: the whole scene is asked.
    const DoublePoint miss{kWidth + 500.0, 10.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene->manager.HitTest(miss));
    }
}
BENCHMARK(DrawLayerBench_HitTest20000Bars)->Unit(benchmark::kMicrosecond);

void DrawLayerBench_MemoryPerDrawing(benchmark::State& state) {
    gantttest::CFakeHost host;
    CKTDGanttDrawManager manager(&host);
    // Styles are made once per manager, not per drawing.
    manager.CreateTask(0, 2)->SetCaptionText(L"Warm up");
    CKTDGanttTask* from = manager.CreateTask(1, 2);
    std::size_t barBytes = 0;
    std::size_t linkBytes = 0;
    for (auto _ : state) {
        const std::size_t before = g_allocated;
        CKTDGanttTask* bar = manager.CreateTask(2, 2);
        bar->PutBounds({0, 0, 100, 12});
        bar->SetCaptionText(L"Task caption");
        const std::size_t middle = g_allocated;
        CKTDGanttLink* link = manager.CreateLink(3, 1, from, bar, 2);
        link->CopyPoints();
        barBytes = middle - before;
        linkBytes = g_allocated - middle;
        state.PauseTiming();
        link->Delete();
        bar->Delete();
        state.ResumeTiming();
    }
    state.counters["bar_bytes"] = static_cast<double>(barBytes);
    state.counters["link_bytes"] = static_cast<double>(linkBytes);
}
BENCHMARK(DrawLayerBench_MemoryPerDrawing);

double FiftyYearsOut(double start) {
    return start + 50 * 365.25 + 0.37;
}

void DrawLayerBench_TickAroundFiftyYearsAtMinutes(benchmark::State& state) {
    CSUUndoManager undo(5);
    CKTTimeScale scale(&undo);
    scale.ApplyPreset(8);
    const double date = FiftyYearsOut(scale.GetOrigin());
    double start = 0;
    double end = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scale.GetTickAround(date, start, end));
    }
}
BENCHMARK(DrawLayerBench_TickAroundFiftyYearsAtMinutes)->Unit(benchmark::kMicrosecond);

void DrawLayerBench_CountUnitsFiftyYearsAtMinutes(benchmark::State& state) {
    CSUUndoManager undo(5);
    CKTTimeScale scale(&undo);
    scale.ApplyPreset(8);
    const double start = scale.GetOrigin();
    const double end = FiftyYearsOut(start);
    for (auto _ : state) {
        // A unit that is neither tier's is never cached.
        benchmark::DoNotOptimize(scale.CountUnits(dsuDay, start, end));
        scale.SetVisibleRange(start, end);
        benchmark::DoNotOptimize(scale.CountUnits(dsuMinute, start, end));
    }
}
BENCHMARK(DrawLayerBench_CountUnitsFiftyYearsAtMinutes)->Unit(benchmark::kMicrosecond);

class CCountingRows : public CKTGanttListListener {
public:
    void OnItemVisible(IKTTreeItem* /*item*/, CKTGanttListItem* /*row*/) override { ++events; }
    void OnVisibleSubItems(IKTTreeItem* /*item*/, CKTGanttListItem* /*row*/) override { ++events; }
    int events = 0;
};

// 2,000 phases of nine tasks: 20,000 rows.
void DrawLayerBench_HideAndShowAll20000Rows(benchmark::State& state) {
    CKTDocumentCore document;
    document.OnNewDocument();
    CKTKernel& kernel = *document.GetKernel();
    auto* project =
        static_cast<CKTProject*>(kernel.GetProjectManager()->GetProjects().GetCurrent());
    {
        CKTUpdateGuard update(kernel);
        for (int p = 0; p < 2000; ++p) {
            CKTTask* phase = kernel.GetTaskManager()->InsertChild(project->GetRootTask(), p);
            for (int t = 0; t < 9; ++t) {
                kernel.GetTaskManager()->InsertChild(phase, t);
            }
        }
    }
    CKTGanttListManager& rows = *document.GetGanttListManager();
    CCountingRows grid;
    CCountingRows chart;
    rows.AttachListener(&grid);
    rows.AttachListener(&chart);
    IKTTreeItem* root = project->GetRootTask()->GetTreeItem();
    bool visible = false;
    for (auto _ : state) {
        rows.SetOutlineSubItemsVisible(root, visible);
        visible = !visible;
    }
    state.counters["events"] = grid.events;
}
BENCHMARK(DrawLayerBench_HideAndShowAll20000Rows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
