// Repainting a 1920 x 1080 framework view whose content is 2,000 filled rectangles and 500
// text lines, through the back buffer and drawn directly (goal: the buffer costs at most 1.25
// times the direct repaint and stays within 16 ms), and the 5 % band a scroll uncovers
// (goal: at most 0.2 times the full repaint, same run). The view runs on the headless desktop.

#include "framework/IVNGraphics.h"
#include "framework/VNFontData.h"
#include "framework/View.h"
#include "framework/WinBasePageFrame.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"

#include "HeadlessDesktop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRectangles = 2000;
constexpr int kLines = 500;

class BenchView : public CVNView {
public:
    bool buffered = true;

    bool UsesBackBuffer() override { return buffered; }
    void GetContentSize(SIZE& size) override { size = SIZE{kWidth, kHeight}; }
    // Like the program's views, only what meets the box is drawn.
    void DrawContent(IVNGraphics& g, const RECT& box) override {
        POINT origin;
        GetOrigin(origin);
        const CRect area(box.left - origin.x, box.top - origin.y, box.right - origin.x,
                         box.bottom - origin.y);
        const auto meets = [&area](int x, int y, int w, int h) {
            return x < area.right && x + w > area.left && y < area.bottom && y + h > area.top;
        };
        static const CVNBrush fills[] = {
            CVNBrush(CVNBrush::kSolid, RGB(210, 225, 245), RGB(0, 0, 0)),
            CVNBrush(CVNBrush::kSolid, RGB(80, 130, 200), RGB(0, 0, 0)),
        };
        static const CVNBrush ink(CVNBrush::kSolid, RGB(20, 20, 20), RGB(0, 0, 0));
        static const CVNFontData font;
        for (int i = 0; i < kRectangles; ++i) {
            const int x = (i * 97) % (kWidth - 120);
            const int y = (i * 53) % (kHeight - 20);
            if (!meets(x, y, 120, 18))
                continue;
            g.BeginPath();
            g.AddRectangle(x, y, 120, 18);
            g.FillPath(fills[i % 2]);
        }
        for (int i = 0; i < kLines; ++i) {
            if (!meets(10 + (i % 4) * 480, static_cast<int>((i / 4) * 8.6), 480, 12))
                continue;
            const std::wstring text = L"Task " + std::to_wstring(i) + L" Build the barn";
            g.DrawTextAt(10 + (i % 4) * 480, (i / 4) * 8.6, text.c_str(),
                         static_cast<int>(text.size()), font, &ink, nullptr);
        }
    }
};

class BenchFrame : public CFrameWnd, public CVNWinBasePageFrame {
public:
    BenchView* view = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCTW*, CCreateContext*) override {
        if (!CreateScrollerBars(this))
            return FALSE;
        view = new BenchView;
        return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                            AFX_IDW_PANE_FIRST, nullptr);
    }
};

// One desktop, frame and view for the whole run.
struct Scene {
    Scene() {
        harness = StartHeadlessDesktop(2200, 1400);
        frame = new BenchFrame;
        frame->Create(nullptr, L"Bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 2100, 1300));
        frame->RecalcLayout();
        view = frame->view;
        view->MoveWindow(0, 0, kWidth, kHeight, FALSE);
        view->InitializeView();
        harness->Pump();
    }
    void Repaint() {
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
    }

    CWinApp app{L"Bench"};
    std::unique_ptr<platform::testing::Harness> harness;
    BenchFrame* frame = nullptr;
    BenchView* view = nullptr;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void FrameworkViewBench_FullRepaintBuffered(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.view->buffered = true;
    for (auto _ : state)
        scene.Repaint();
}
BENCHMARK(FrameworkViewBench_FullRepaintBuffered)->Unit(benchmark::kMillisecond);

void FrameworkViewBench_FullRepaintDirect(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.view->buffered = false;
    for (auto _ : state)
        scene.Repaint();
    scene.view->buffered = true;
}
BENCHMARK(FrameworkViewBench_FullRepaintDirect)->Unit(benchmark::kMillisecond);

// Scrolling down by 5 % of the height: only the uncovered band is drawn again.
void FrameworkViewBench_ScrollBand(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.view->buffered = true;
    const int band = kHeight / 20;
    int direction = -1;
    for (auto _ : state) {
        scene.view->ScrollClient(0, 0, direction * band);
        direction = -direction;
    }
}
BENCHMARK(FrameworkViewBench_ScrollBand)->Unit(benchmark::kMillisecond);

// The window system's share of a scroll: moving the pixels, nothing drawn.
void FrameworkViewBench_PixelMoveOnly(benchmark::State& state) {
    Scene& scene = TheScene();
    int direction = -1;
    CRect client(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        scene.view->ScrollWindow(&client, 0, direction * (kHeight / 20));
        direction = -direction;
    }
    scene.view->ValidateRect(nullptr);
}
BENCHMARK(FrameworkViewBench_PixelMoveOnly)->Unit(benchmark::kMillisecond);
// The view's share of a scroll: drawing the uncovered band.
void FrameworkViewBench_BandPaintOnly(benchmark::State& state) {
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.view->InvalidateRect(CRect(0, 0, kWidth, kHeight / 20), FALSE);
        scene.view->UpdateWindow();
    }
}
BENCHMARK(FrameworkViewBench_BandPaintOnly)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
