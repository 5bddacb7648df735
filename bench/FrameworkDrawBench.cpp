// 10,000 primitives (rectangles, lines, ellipses; solid, hatch and gradient brushes; plain
// and dashed pens) into a 1920 x 1080 image through the drawing interface, against raw Cairo
// drawing the same with its patterns made once (goal: within 1.5 times).

#include "framework/GraphicsImage.h"
#include "framework/VNGdiPlusDraw.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Times one list of shapes painted by two routes and reports the throughput of each. Primitives()
// builds the list from a fixed seed, so both benchmarks get identical shapes in identical order.
// Each sets up its target image and its brushes before the timed loop; an iteration then makes a
// fresh drawing context and paints the whole list over what the last iteration left. The
// benchmarks share no state beyond the constants, so either can run alone.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kCount = 10000;

struct Primitive {
    int kind;  // 0 rectangle, 1 line, 2 ellipse
    int brush; // 0 solid, 1 hatch, 2 gradient
    bool dashed;
    // For a line, the start point and the offset to its end; for the other kinds, the top left
    // corner and the size.
    double x, y, width, height;
};

std::vector<Primitive> Primitives() {
    std::vector<Primitive> primitives;
    std::uint32_t seed = 12345;
    // A linear congruential step whose unsigned overflow wraps modulo 2^32. The lowest eight bits
    // are shifted out because they repeat after short periods. The result is a whole number from 0
    // to range - 1.
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    // The remainders run through all 18 mixes of kind, brush and dash: i = 5 gives a dashed
    // ellipse (5 % 3 = 2) with the hatch brush (5 / 3 = 1). Shapes stay inside the image: x is at
    // most 1819 and width at most 99, so the right edge reaches 1918 at most.
    for (int i = 0; i < kCount; ++i)
        primitives.push_back({i % 3, (i / 3) % 3, i % 2 == 1, next(kWidth - 100),
                              next(kHeight - 60), 10 + next(90), 5 + next(55)});
    return primitives;
}

void FrameworkDrawBench_Interface(benchmark::State& state) {
    const std::vector<Primitive> primitives = Primitives();
    GraphicsImage image;
    image.Create(kWidth, kHeight, GraphicsImage::kFormat32bppARGB);
    CVNBrush solid(CVNBrush::kSolid, RGB(30, 90, 200), RGB(255, 255, 255));
    CVNBrush hatch(CVNBrush::kHatch, RGB(200, 30, 30), RGB(255, 255, 255));
    hatch.m_hatchDensity = 6;
    CVNBrush gradient(DoublePoint{0, 0}, DoublePoint{200, 0});
    gradient.m_color1 = GraphicsColor(RGB(0, 160, 0));
    gradient.m_color2 = GraphicsColor(RGB(255, 255, 0));
    // Indexed by Primitive::brush, so the order must stay solid, hatch, gradient.
    const std::array<const CVNBrush*, 3> brushes = {&solid, &hatch, &gradient};
    GraphicsPen plain;
    GraphicsPen dashed;
    dashed.style = GraphicsPen::kDash;
    dashed.width = 2;
    for (auto _ : state) {
        CVNGdiPlusDraw draw(image);
        for (const Primitive& p : primitives) {
            draw.BeginPath();
            const GraphicsPen& pen = p.dashed ? dashed : plain;
            // A line encloses no area, so it is stroked and its brush index goes unused.
            if (p.kind == 1) {
                draw.AddLine(p.x, p.y, p.x + p.width, p.y + p.height);
                draw.StrokePath(pen);
                continue;
            }
            if (p.kind == 0)
                draw.AddRectangle(p.x, p.y, p.width, p.height);
            else
                draw.AddEllipse(p.x, p.y, p.width, p.height);
            draw.FillStrokePath(pen, *brushes[static_cast<std::size_t>(p.brush)]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FrameworkDrawBench_Interface)->Unit(benchmark::kMillisecond);

void FrameworkDrawBench_RawCairo(benchmark::State& state) {
    const std::vector<Primitive> primitives = Primitives();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_pattern_t* solid = cairo_pattern_create_rgb(30 / 255.0, 90 / 255.0, 200 / 255.0);
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    {
        cairo_t* cr = cairo_create(tile);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 200 / 255.0, 30 / 255.0, 30 / 255.0);
        // A checkerboard: even rows start at x = 0 and odd rows at x = 1, so 32 of the 64 pixels
        // turn red in a single fill.
        for (int y = 0; y < 8; ++y) {
            for (int x = (y % 2); x < 8; x += 2)
                cairo_rectangle(cr, x, y, 1, 1);
        }
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    cairo_pattern_t* hatch = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(hatch, CAIRO_EXTEND_REPEAT);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 200, 0);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0, 160 / 255.0, 0);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 1, 1, 0);
    // Beyond its 200 units the gradient starts over, so x = 250 takes the colour of x = 50.
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_REPEAT);
    const std::array<cairo_pattern_t*, 3> patterns = {solid, hatch, gradient};
    const double dashes[] = {6, 2};
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        for (const Primitive& p : primitives) {
            if (p.kind == 1) {
                cairo_move_to(cr, p.x, p.y);
                cairo_line_to(cr, p.x + p.width, p.y + p.height);
            } else if (p.kind == 0) {
                cairo_rectangle(cr, p.x, p.y, p.width, p.height);
            } else {
                // The ellipse is a unit circle under a scaled matrix. The restore must come before
                // the stroke, or the pen would be stretched too; the path itself survives it.
                cairo_save(cr);
                cairo_translate(cr, p.x + p.width / 2, p.y + p.height / 2);
                cairo_scale(cr, p.width / 2, p.height / 2);
                cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
                cairo_restore(cr);
            }
            if (p.kind != 1) {
                cairo_set_source(cr, patterns[static_cast<std::size_t>(p.brush)]);
                // Keeps the path, which the stroke below still needs.
                cairo_fill_preserve(cr);
            }
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, p.dashed ? 2 : 1);
            // The context remembers its dashes, so they are set for every shape; a count of 0
            // makes the line plain again.
            cairo_set_dash(cr, dashes, p.dashed ? 2 : 0, 0);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    cairo_pattern_destroy(gradient);
    cairo_pattern_destroy(hatch);
    cairo_surface_destroy(tile);
    cairo_pattern_destroy(solid);
    cairo_surface_destroy(surface);
}
BENCHMARK(FrameworkDrawBench_RawCairo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
