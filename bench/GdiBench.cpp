// Drawing speed: a full-screen memory context filled with thin lines and rectangles, text
// measurement of many short strings, and lines of text drawn with TextOutW beside the same
// lines drawn by Pango alone (the cost of text going through the GDI calls), again and again in
// one process and once each in fresh processes.

#include "ThousandLines.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextRendering.h"
#include "platform/gdi/UserDraw.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 10000;

using thousandlines::kHeight;
using thousandlines::kWidth;
using thousandlines::Screen;
using thousandlines::TextScreen;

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

// A thousand lines, each drawn at its place on a full-screen context (lines laid out once,
// on the first run, by the font cache). The yardstick draws its lines in the same iteration,
// first on every other one, so that both meet the same load on the machine; both are timed in
// the thread's processor time. The time reported is TextOutW's, with the yardstick's and the
// ratio of the two as counters.
void BM_TextOutThousandLines(benchmark::State& state) {
    using namespace thousandlines;
    TextScreen screen(13, L"Arial");
    RawPangoLines yardstick;
    const std::vector<std::wstring> lines = TextLines();
    auto textOut = [&] { TextOutLines(screen.dc, lines); };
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

// The processor microseconds the cold text program reports for one way of drawing ("ours" or
// "pango"); negative when it failed.
double ColdDraw(const char* way) {
    int out[2];
    if (pipe(out) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(PELLMARK_TEXT_COLD_PROGRAM), const_cast<char*>(way), nullptr};
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, PELLMARK_TEXT_COLD_PROGRAM, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char buffer[64];
    for (ssize_t n = 0; spawned == 0 && (n = read(out[0], buffer, sizeof(buffer))) > 0;)
        line.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || line.rfind("cold ", 0) != 0)
        return -1.0;
    return std::stod(line.substr(5));
}

// The same thousand lines drawn once in a fresh process each, with TextOutW and by Pango alone,
// each way from its first text call (the font machinery, the font and the lines' layouts are
// made on the way): the two ways take turns at going first, and the ratio is the median over the
// pairs, as a process may land on a processor slower than the one before. Processor time.
void BM_TextOutThousandLinesCold(benchmark::State& state) {
    std::vector<double> ratios;
    double ours = 0.0;
    double pango = 0.0;
    for (auto _ : state) {
        const bool pangoFirst = ratios.size() % 2 == 1;
        const double pangoBefore = pangoFirst ? ColdDraw("pango") : 0.0;
        const double oursNow = ColdDraw("ours");
        const double pangoNow = pangoFirst ? pangoBefore : ColdDraw("pango");
        if (oursNow <= 0.0 || pangoNow <= 0.0) {
            state.SkipWithError("the cold text program failed");
            return;
        }
        ours += oursNow;
        pango += pangoNow;
        ratios.push_back(oursNow / pangoNow);
        state.SetIterationTime(oursNow * 1e-6);
    }
    std::sort(ratios.begin(), ratios.end());
    const double runs = static_cast<double>(state.iterations());
    state.counters["pango_ms"] = 1e-3 * pango / runs;
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_TextOutThousandLinesCold)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

// The yardstick alone.
void BM_RawPangoThousandLines(benchmark::State& state) {
    thousandlines::RawPangoLines yardstick;
    for (auto _ : state)
        yardstick.Draw();
}
BENCHMARK(BM_RawPangoThousandLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
