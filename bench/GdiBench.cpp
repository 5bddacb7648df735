// Drawing speed: a full-screen memory context filled with thin lines and rectangles, text
// measurement of many short strings, and lines of text drawn with TextOutW beside the same
// lines drawn by Pango alone (the cost of text going through the GDI calls).

#include "MemorySurface.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextRendering.h"
#include "platform/gdi/UserDraw.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kCount = 10000;

struct Screen : MemorySurface {
    Screen() : MemorySurface(kWidth, kHeight) {}
};

// The screen with text drawn as on the display, in a font of `height` pixels.
struct TextScreen : Screen {
    TextScreen(int height, const wchar_t* face) {
        platform::SetTextRendering({platform::TextAntialias::Gray, platform::TextHinting::Slight});
        font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
    }
    ~TextScreen() {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
    HFONT font;
};

void BM_TenThousandLinesAndRectangles(benchmark::State& state) {
    Screen screen;
    std::mt19937 random(42);
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), w(4, 120), h(4, 40),
        c(0, 255);
    std::vector<POINT> lines;
    std::vector<RECT> rects;
    for (int i = 0; i < kCount; ++i) {
        lines.push_back(POINT{x(random), y(random)});
        lines.push_back(POINT{x(random), y(random)});
        int left = x(random), top = y(random);
        rects.push_back(RECT{left, top, left + w(random), top + h(random)});
    }
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 128));
    HBRUSH brush = CreateSolidBrush(RGB(128, 128, 255));
    SelectObject(screen.dc, pen);
    SelectObject(screen.dc, brush);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            MoveToEx(screen.dc, lines[2 * i].x, lines[2 * i].y, nullptr);
            LineTo(screen.dc, lines[2 * i + 1].x, lines[2 * i + 1].y);
        }
        for (const RECT& r : rects)
            Rectangle(screen.dc, r.left, r.top, r.right, r.bottom);
        benchmark::DoNotOptimize(screen.dc);
    }
    SelectObject(screen.dc, GetStockObject(BLACK_PEN));
    SelectObject(screen.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}
BENCHMARK(BM_TenThousandLinesAndRectangles)->Unit(benchmark::kMillisecond);

void BM_MeasureTenThousandShortStrings(benchmark::State& state) {
    TextScreen screen(11, L"Tahoma");
    static const wchar_t* const words[] = {L"Task", L"Design", L"Review",    L"Phase",   L"Build",
                                           L"Test", L"Deploy", L"Milestone", L"Resource"};
    std::vector<std::wstring> texts;
    for (int i = 0; i < kCount; ++i)
        texts.push_back(std::wstring(words[i % 9]) + L" " + std::to_wstring(i * 7919 % 100000));
    for (auto _ : state) {
        long total = 0;
        for (const std::wstring& text : texts) {
            SIZE size;
            GetTextExtentPoint32W(screen.dc, text.c_str(), static_cast<int>(text.size()), &size);
            total += size.cx;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MeasureTenThousandShortStrings)->Unit(benchmark::kMillisecond);

void BM_DrawTenThousandCellTexts(benchmark::State& state) {
    TextScreen screen(11, L"Tahoma");
    std::vector<std::wstring> texts;
    for (int i = 0; i < 500; ++i)
        texts.push_back(L"Task " + std::to_wstring(i));
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            RECT cell{(i % 16) * 120, (i / 16) % 60 * 18, (i % 16) * 120 + 118,
                      (i / 16) % 60 * 18 + 17};
            const std::wstring& text = texts[static_cast<std::size_t>(i) % texts.size()];
            DrawTextW(screen.dc, text.c_str(), static_cast<int>(text.size()), &cell,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
}
BENCHMARK(BM_DrawTenThousandCellTexts)->Unit(benchmark::kMillisecond);

constexpr int kLines = 1000;
constexpr int kLineHeight = 16;

std::vector<std::wstring> TextLines() {
    std::vector<std::wstring> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back(L"Line " + std::to_wstring(i) +
                        L": design review of the foundation work package, phase two");
    return lines;
}

// The same lines by Pango onto a Cairo image surface of the same size, laid out before the
// clock starts and drawn with one Cairo context: the floor TextOutW is measured against.
class RawPangoLines {
public:
    RawPangoLines() {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cr_ = cairo_create(surface_);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        fontMap_ = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap_), 96.0);
        context_ = pango_font_map_create_context(fontMap_);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        PangoFontDescription* description = pango_font_description_from_string("Liberation Sans");
        pango_font_description_set_absolute_size(description, 13 * PANGO_SCALE);
        for (int i = 0; i < kLines; ++i) {
            PangoLayout* layout = pango_layout_new(context_);
            pango_layout_set_font_description(layout, description);
            const std::string text = "Line " + std::to_string(i) +
                                     ": design review of the foundation work package, phase two";
            pango_layout_set_text(layout, text.c_str(), -1);
            layouts_.push_back(layout);
        }
        pango_font_description_free(description);
        cairo_set_source_rgb(cr_, 0, 0, 0);
    }
    ~RawPangoLines() {
        for (PangoLayout* layout : layouts_)
            g_object_unref(layout);
        g_object_unref(context_);
        g_object_unref(fontMap_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    RawPangoLines(const RawPangoLines&) = delete;
    RawPangoLines& operator=(const RawPangoLines&) = delete;

    void Draw() {
        for (int i = 0; i < kLines; ++i) {
            cairo_move_to(cr_, (i / 60) * 110, (i % 60) * kLineHeight + 40);
            pango_cairo_show_layout(cr_, layouts_[static_cast<std::size_t>(i)]);
        }
        cairo_surface_flush(surface_);
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    PangoFontMap* fontMap_;
    PangoContext* context_;
    std::vector<PangoLayout*> layouts_;
};

// This thread's processor time: on a busy machine the time the thread waits for a processor
// falls on either side of the comparison at random and would swamp what the two draws cost.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A thousand lines, each drawn at its place on a full-screen context (lines laid out once,
// on the first run, by the font cache). The yardstick draws its lines in the same iteration,
// first on every other one, so that both meet the same load on the machine; both are timed in
// the thread's processor time. The time reported is TextOutW's, with the yardstick's and the
// ratio of the two as counters.
void BM_TextOutThousandLines(benchmark::State& state) {
    TextScreen screen(13, L"Arial");
    RawPangoLines yardstick;
    const std::vector<std::wstring> lines = TextLines();
    auto textOut = [&] {
        for (int i = 0; i < kLines; ++i) {
            const std::wstring& text = lines[static_cast<std::size_t>(i)];
            TextOutW(screen.dc, (i / 60) * 110, (i % 60) * kLineHeight + 40, text.c_str(),
                     static_cast<int>(text.size()));
        }
    };
    auto timed = [](auto&& draw) {
        const double start = ThreadSeconds();
        draw();
        return ThreadSeconds() - start;
    };
    textOut();
    yardstick.Draw();
    double ours = 0.0;
    double pango = 0.0;
    bool pangoFirst = false;
    for (auto _ : state) {
        if (pangoFirst)
            pango += timed([&] { yardstick.Draw(); });
        const double iteration = timed(textOut);
        if (!pangoFirst)
            pango += timed([&] { yardstick.Draw(); });
        pangoFirst = !pangoFirst;
        ours += iteration;
        state.SetIterationTime(iteration);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["pango_ms"] = 1e3 * pango / runs;
    state.counters["ratio"] = ours / pango;
}
BENCHMARK(BM_TextOutThousandLines)->UseManualTime()->Unit(benchmark::kMillisecond);

// The yardstick alone.
void BM_RawPangoThousandLines(benchmark::State& state) {
    RawPangoLines yardstick;
    for (auto _ : state)
        yardstick.Draw();
}
BENCHMARK(BM_RawPangoThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
