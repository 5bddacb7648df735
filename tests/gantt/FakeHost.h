#pragma once
// A host for the draw layer without a window: a 400 x 300 chart at (20, 10), a coordinate tool
// with unit factors, every rectangle visible; it keeps what it is asked to invalidate, scroll
// and draw, and measures text as 6 units a character by 12.

#include "gantt/KTDViewDraw.h"
#include "grid/KTTool.h"

#include <string>
#include <vector>

namespace gantttest {

class CFakeHost : public IKTDViewDraw {
public:
    void GetChartRect(RECT& rect) override { rect = chart; }
    void GetInnerRect(RECT& rect) override {
        rect = {chart.left + 1, chart.top + 1, chart.right - 1, chart.bottom - 1};
    }
    void InvalidateRect(const RECT* rect, bool updateNow) override {
        invalidated.push_back(rect != nullptr ? *rect : RECT{-1, -1, -1, -1});
        repaintsNow += updateNow ? 1 : 0;
    }
    bool RectVisible(const RECT& /*rect*/) override { return true; }
    bool PtVisible(const POINT& /*point*/) override { return true; }
    std::wstring GetFontFace() override { return L"Liberation Sans"; }
    void DrawBackground(const RECT& /*rect*/) override {}
    void DrawLine(double, double, double, double, const GraphicsPen*) override {}
    void DrawRectangle(const RECT& rect, const GraphicsPen* pen, const CVNBrush* brush) override {
        rectangles.push_back(rect);
        pens.push_back(pen != nullptr);
        brushes.push_back(brush != nullptr);
    }
    void DrawPolygon(const POINT*, int, const GraphicsPen*, const CVNBrush*) override {}
    void DrawText(const wchar_t* text, int length, const RECT& /*rect*/, const CVNFontData*,
                  const CVNBrush*, int flags) override {
        texts.emplace_back(text, static_cast<std::size_t>(length));
        textFlags.push_back(flags);
    }
    DoublePoint& MeasureText(DoublePoint& size, const wchar_t* /*text*/, int length,
                             const CVNFontData*) override {
        size = {6.0 * length, 12.0};
        return size;
    }
    void PushClip(const RECT& /*rect*/) override {}
    void PopClip() override {}
    void SetCursor(int kind) override { cursor = kind; }
    CKTTool* GetTool() override { return &tool; }
    IKTPrintDrawing* GetPrintDrawing() override { return nullptr; }
    void ScrollRect(const RECT& /*rect*/, int dx, int dy) override { scrolls.push_back({dx, dy}); }

    RECT chart{20, 10, 420, 310};
    // Unit zoom at a fixed resolution; tests that zoom set the factors and update them.
    CKTTool tool{96.0, 96.0};
    std::vector<RECT> invalidated;
    int repaintsNow = 0;
    std::vector<RECT> rectangles;
    std::vector<bool> pens;
    std::vector<bool> brushes;
    std::vector<std::wstring> texts;
    std::vector<int> textFlags;
    std::vector<POINT> scrolls;
    int cursor = -1;
};

} // namespace gantttest
