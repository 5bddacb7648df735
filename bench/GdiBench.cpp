// Drawing speed: a full-screen memory context filled with thin lines and rectangles, and text
// measurement of many short strings.

#include "MemorySurface.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextRendering.h"
#include "platform/gdi/UserDraw.h"

#include <benchmark/benchmark.h>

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
    platform::SetTextRendering({platform::TextAntialias::Gray, platform::TextHinting::Slight});
    Screen screen;
    HFONT font =
        CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    SelectObject(screen.dc, font);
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
    SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK(BM_MeasureTenThousandShortStrings)->Unit(benchmark::kMillisecond);

void BM_DrawTenThousandCellTexts(benchmark::State& state) {
    platform::SetTextRendering({platform::TextAntialias::Gray, platform::TextHinting::Slight});
    Screen screen;
    HFONT font =
        CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    SelectObject(screen.dc, font);
    SetBkMode(screen.dc, TRANSPARENT);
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
    SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK(BM_DrawTenThousandCellTexts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
