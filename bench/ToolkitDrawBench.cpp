// The toolkit's pixel effects against plain copies of the same area: a popup menu's shadow
// against a copy of the area it covers, a disabled button image against a normal one, and a
// full-screen highlight.

#include "FaceSurface.h"

#include "platform/afx/Dc.h"
#include "platform/gdi/Gdi.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBarImages.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMenuWidth = 250;
constexpr int kMenuHeight = 600;
constexpr int kDepth = 6;

void BM_DrawShadowOfAMenu(benchmark::State& state) {
    RXKMGetGlobalData();
    // The surface is 262 by 612, so a shadow reaching 6 pixels beyond the 250 by 600 rectangle
    // still lands on it.
    FaceSurface screen(kMenuWidth + 2 * kDepth, kMenuHeight + 2 * kDepth);
    CRXKMDrawManager dm(screen.cdc);
    for (auto _ : state) {
        dm.DrawShadow(CRect(0, 0, kMenuWidth, kMenuHeight), kDepth, 100, 65);
    }
}
BENCHMARK(BM_DrawShadowOfAMenu);

void BM_BitBltOfTheShadowArea(benchmark::State& state) {
    FaceSurface screen(kMenuWidth + 2 * kDepth, kMenuHeight + 2 * kDepth);
    // Covers 256 by 606: the menu's own area plus the shadow's depth to the right and below.
    FaceSurface copy(kMenuWidth + kDepth, kMenuHeight + kDepth);
    for (auto _ : state) {
        BitBlt(copy.cdc.GetSafeHdc(), 0, 0, kMenuWidth + kDepth, kMenuHeight + kDepth,
               screen.cdc.GetSafeHdc(), 0, 0, SRCCOPY);
        // GDI may batch calls; flushing makes the copy's cost fall inside the timed iteration.
        GdiFlush();
    }
}
BENCHMARK(BM_BitBltOfTheShadowArea);

// Times one image draw for both variants, which differ only in `disabled`. The strip holds four
// cells of 16 by 15 pixels; the black block spans x from 2 to 41, so cell 1, at 16 to 31, is black
// across its full width in rows 2 to 11.
void DrawImage(benchmark::State& state, BOOL disabled) {
    RXKMGetGlobalData();
    FaceSurface source(16 * 4, 15);
    source.cdc.FillSolidRect(2, 2, 40, 10, RGB(0, 0, 0));
    HBITMAP strip = CreateCompatibleBitmap(source.cdc.GetSafeHdc(), 16 * 4, 15);
    {
        HDC to = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(to, strip);
        BitBlt(to, 0, 0, 64, 15, source.cdc.GetSafeHdc(), 0, 0, SRCCOPY);
        // A bitmap can be selected into only one device context at a time, so it is released here
        // before the image list receives it.
        SelectObject(to, old);
        DeleteDC(to);
    }
    CRXKMToolBarImages images;
    images.AddImage(strip);
    DeleteObject(strip);
    FaceSurface target(32, 32);
    CRXKMDrawState ds;
    // Begin and end stay outside the loop, leaving only the draw and its flush in the measured
    // time.
    images.BeginDraw(ds);
    for (auto _ : state) {
        images.Draw(&target.cdc, 4, 4, 1, disabled);
        GdiFlush();
    }
    images.EndDraw(ds);
}

void BM_NormalImage(benchmark::State& state) {
    DrawImage(state, FALSE);
}
BENCHMARK(BM_NormalImage);

void BM_DisabledImage(benchmark::State& state) {
    DrawImage(state, TRUE);
}
BENCHMARK(BM_DisabledImage);

// Each pass covers 2,073,600 pixels, hence milliseconds as the unit.
void BM_HighlightRectFullHd(benchmark::State& state) {
    RXKMGetGlobalData();
    FaceSurface screen(1920, 1080);
    CRXKMDrawManager dm(screen.cdc);
    for (auto _ : state) {
        dm.HighlightRect(CRect(0, 0, 1920, 1080));
    }
}
BENCHMARK(BM_HighlightRectFullHd)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
