#pragma once
// A plan-like view for pictures and the real-display demo: task bars over alternate row
// shading, a hint per row, inside a page frame with its scroller bars.

#include "tests/framework/plan/PageFrameFor.h"

#include "framework/HintWindow.h"
#include "framework/View.h"

class PlanView : public CVNView, public IVNHintWindow {
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kRows = 40;

    void GetContentSize(SIZE& size) override { size = SIZE{900, kRows * kRowHeight}; }
    void DrawContent(IVNGraphics& g, const RECT& box) override;
    bool GetHint(int x, int y, CString& text, int& style) override;
    CWnd* GetHintWnd() override { return this; }
};

using PlanFrame = PageFrameFor<PlanView>;
