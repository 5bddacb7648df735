// The grid on a 1920 x 1080 image: a full repaint of a six-column sheet (goal: under 8 ms and
// within 2 times drawing the same fills, lines and texts straight through the drawing
// interface), the same repaint at the end of 20,000 rows (within 1.2 times the top), filling
// 10,000 rows (under 100 ms), the memory of a row (at most 1 KB), and deleting every row of a
// large sheet scrolled to its end or inserting rows above its screen.

#include "grid/KTGDraw.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossCell.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridGraphics.h"

#include "framework/GraphicsImage.h"
#include "framework/IVNGraphics.h"
#include "framework/VNGdiPlusDraw.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long long> g_allocated{0};
} // namespace

void* operator new(std::size_t size) {
    g_allocated += static_cast<long long>(size);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const double kColumnWidths[] = {50, 420, 160, 180, 260, 300};
const wchar_t* const kCaptions[] = {L"#", L"Name", L"Initials", L"Group", L"Rate", L"Cost"};

// Draws what the grid asks on the image, or only counts when no target is set.
class ImageHost : public IKTGDraw {
public:
    ImageHost() { font.SetFont(L"Arial", 8, 0, 3); }
    int GetDefaultSpacing() override { return 3; }
    bool GetClientRect(DoubleRect& rect) override {
        rect = DoubleRect{0, 0, kWidth, kHeight};
        return true;
    }
    void GetSysColor(GraphicsColor& colour, int kind) override {
        static const COLORREF colours[] = {
            RGB(255, 255, 255), RGB(0, 0, 0),      RGB(128, 128, 128), RGB(0, 84, 227),
            RGB(255, 255, 255), RGB(0, 0, 0),      RGB(185, 209, 234), RGB(255, 255, 255),
            RGB(51, 153, 255),  RGB(255, 255, 255)};
        colour = GraphicsColor(kind >= 0 && kind < 10 ? colours[kind] : 0);
    }
    CVNFont* GetFont() override { return &font; }
    void SetCursor(int) override {}
    void SetFocus() override {}
    void InvertRect(const DoubleRect&) override {}
    void DrawCheckBox(const DoubleRect& rect, bool checked) override {
        GridDrawCheckBox(*graphics, rect, checked);
    }
    void DrawText(const std::wstring& text, const DoubleRect& rect, const CVNFont* textFont,
                  const CVNBrush& brush, unsigned format, bool) override {
        GridDrawText(*graphics, text, rect, *textFont, brush, format,
                     DoubleRect{0, 0, kWidth, kHeight});
    }
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) override {
        GridDrawLine(*graphics, x1, y1, x2, y2, pen);
    }
    void FillRect(double left, double top, double right, double bottom, const GraphicsPen& pen,
                  const CVNBrush& brush) override {
        GridFillRect(*graphics, DoubleRect{left, top, right, bottom}, pen, brush);
    }
    void DrawHeaderCell(double left, double top, double right, double bottom, bool) override {
        GridDrawHeaderCell(*graphics, DoubleRect{left, top, right, bottom},
                           GraphicsColor(RGB(240, 240, 240)), GraphicsColor(RGB(160, 160, 160)));
    }
    bool IsRectVisible(const DoubleRect&) override { return true; }
    void DrawOutlineGlyph(const DoubleRect&, bool, bool) override {}
    void InvalidateRect(const DoubleRect*, bool) override {}

    IVNGraphics* graphics = nullptr;
    CVNFont font;
};

// A recorded paint: the same primitives, for drawing them again without the grid.
struct Recorded {
    enum Kind { kFill, kLine, kText } kind;
    DoubleRect rect;
    GraphicsColor colour;
    std::wstring text;
    unsigned format = 0;
};

class RecordingHost : public ImageHost {
public:
    void DrawText(const std::wstring& text, const DoubleRect& rect, const CVNFont*,
                  const CVNBrush& brush, unsigned format, bool) override {
        items.push_back({Recorded::kText, rect, brush.m_color1, text, format});
    }
    void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) override {
        items.push_back({Recorded::kLine, DoubleRect{x1, y1, x2, y2}, pen.color, {}, 0});
    }
    void FillRect(double left, double top, double right, double bottom, const GraphicsPen&,
                  const CVNBrush& brush) override {
        items.push_back(
            {Recorded::kFill, DoubleRect{left, top, right, bottom}, brush.m_color1, {}, 0});
    }
    void DrawHeaderCell(double left, double top, double right, double bottom, bool) override {
        items.push_back({Recorded::kFill,
                         DoubleRect{left, top, right, bottom},
                         GraphicsColor(RGB(240, 240, 240)),
                         {},
                         0});
    }
    std::vector<Recorded> items;
};

struct Sheet {
    explicit Sheet(int rows, IKTGDraw* host = nullptr) {
        grid.AttachHost(host != nullptr ? host : &image, nullptr, nullptr, nullptr);
        for (int column = 0; column < 6; ++column)
            grid.AppendColumn(kColumnWidths[column], kCaptions[column]);
        grid.SetFixedColumnCount(1);
        Fill(grid, rows);
    }
    ~Sheet() {
        grid.DetachHost();
        grid.DestroyContents();
    }
    // What the resource sheet does when it lists its resources.
    static void Fill(CKTGridCross& grid, int rows) {
        grid.BeginDeferredPaint();
        for (int i = 0; i < rows; ++i) {
            const int row = grid.AppendRow();
            CKTGridCrossRow* object = grid.GetRow(row);
            object->GetCell(0)->SetText(std::to_wstring(row));
            object->GetCell(1)->SetText(L"Resource " + std::to_wstring(i + 1));
            object->GetCell(2)->SetText(L"R" + std::to_wstring(i % 100));
            object->GetCell(3)->SetText(L"Group");
            object->GetCell(4)->SetText(L"$40.00/h");
            object->GetCell(5)->SetText(L"$1,200.00");
            object->GetCell(4)->SetHorzAlign(kGCellHorzRight);
            object->GetCell(5)->SetHorzAlign(kGCellHorzRight);
        }
        grid.EndDeferredPaint();
    }

    ImageHost image;
    CKTGridCross grid;
};

void Repaint(benchmark::State& state, int rows, bool atEnd) {
    Sheet sheet(rows);
    if (atEnd)
        sheet.grid.SetVertScrollPos(sheet.grid.GetVertScrollMax());
    sheet.grid.SetCurrentCell(atEnd ? rows : 3, 1, true);
    GraphicsImage target;
    target.Create(kWidth, kHeight, GraphicsImage::kFormat32bppARGB);
    for (auto _ : state) {
        CVNGdiPlusDraw draw(target);
        sheet.image.graphics = &draw;
        sheet.grid.Paint();
        sheet.image.graphics = nullptr;
    }
}

void BM_GridRepaint(benchmark::State& state) {
    Repaint(state, 60, false);
}
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMillisecond);

void BM_GridRepaintTopOf20000(benchmark::State& state) {
    Repaint(state, 20000, false);
}
BENCHMARK(BM_GridRepaintTopOf20000)->Unit(benchmark::kMillisecond);

void BM_GridRepaintEndOf20000(benchmark::State& state) {
    Repaint(state, 20000, true);
}
BENCHMARK(BM_GridRepaintEndOf20000)->Unit(benchmark::kMillisecond);

// The same primitives as one repaint, straight through the drawing interface.
void BM_DirectDrawOfTheSameRepaint(benchmark::State& state) {
    RecordingHost recorder;
    {
        Sheet sheet(60, &recorder);
        sheet.grid.SetCurrentCell(3, 1, true);
        recorder.items.clear();
        sheet.grid.Paint();
    }
    GraphicsImage target;
    target.Create(kWidth, kHeight, GraphicsImage::kFormat32bppARGB);
    for (auto _ : state) {
        CVNGdiPlusDraw draw(target);
        for (const Recorded& item : recorder.items) {
            CVNBrush brush;
            brush.m_color1 = item.colour;
            switch (item.kind) {
            case Recorded::kFill:
                draw.BeginPath();
                draw.AddRectangle(item.rect.left, item.rect.top, item.rect.Width(),
                                  item.rect.Height());
                draw.FillPath(brush);
                break;
            case Recorded::kLine:
                draw.BeginPath();
                draw.AddRectangle(item.rect.left, item.rect.top, std::max(item.rect.Width(), 1.0),
                                  std::max(item.rect.Height(), 1.0));
                draw.FillPath(brush);
                break;
            case Recorded::kText:
                draw.DrawTextInRect(item.rect.left, item.rect.top, item.rect.Width(),
                                    item.rect.Height(), item.text.c_str(),
                                    static_cast<int>(item.text.size()), recorder.font, brush,
                                    item.format);
                break;
            }
        }
    }
}
BENCHMARK(BM_DirectDrawOfTheSameRepaint)->Unit(benchmark::kMillisecond);

void BM_GridFill10000Rows(benchmark::State& state) {
    ImageHost host;
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<CKTGridCross>();
        grid->AttachHost(&host, nullptr, nullptr, nullptr);
        for (int column = 0; column < 6; ++column)
            grid->AppendColumn(kColumnWidths[column], kCaptions[column]);
        const long long before = g_allocated.load();
        state.ResumeTiming();
        Sheet::Fill(*grid, 10000);
        state.PauseTiming();
        bytes = g_allocated.load() - before;
        grid->DetachHost();
        grid->DestroyContents();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = static_cast<double>(bytes) / 10000.0;
}
BENCHMARK(BM_GridFill10000Rows)->Unit(benchmark::kMillisecond);

// Times `change` on a sheet of `rows` rows scrolled to its end, the current row its last, under
// one deferred paint; the sheet is made and dropped outside the timing.
template <class Change> void TimeChangeAtTheEnd(benchmark::State& state, const Change& change) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<Sheet>(rows);
        sheet->grid.SetVertScrollPos(sheet->grid.GetVertScrollMax());
        sheet->grid.SetCurrentCell(rows, 1, true);
        state.ResumeTiming();
        sheet->grid.BeginDeferredPaint();
        change(sheet->grid, rows);
        sheet->grid.EndDeferredPaint();
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}

// Every row deleted, last first, as a Delete of a whole selected plan does (goal: well under a
// second; each row deleted walked every row above the screen again, a minute and more).
void BM_GridDeleteEveryRowFromTheEnd(benchmark::State& state) {
    TimeChangeAtTheEnd(state, [](CKTGridCross& grid, int) {
        for (int row = grid.GetRowCount() - 1; row >= 1; --row)
            grid.DeleteRow(row);
    });
}
BENCHMARK(BM_GridDeleteEveryRowFromTheEnd)->Arg(100000)->Unit(benchmark::kMillisecond);

// 10,000 rows inserted one by one in the middle, as an undo brings back a block deleted above
// the screen (each row walked every row above the screen again: 24 seconds).
void BM_GridInsertRowsAboveTheScreen(benchmark::State& state) {
    TimeChangeAtTheEnd(state, [](CKTGridCross& grid, int rows) {
        for (int row = rows / 2; row < rows / 2 + 10000; ++row)
            grid.InsertRow(row, true);
    });
}
BENCHMARK(BM_GridInsertRowsAboveTheScreen)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
