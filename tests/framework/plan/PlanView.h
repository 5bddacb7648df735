#pragma once
// A plan-like view for pictures and the real-display demo: task bars over alternate row
// shading, a hint per row, inside a page frame with its scroller bars.

#include "framework/HintWindow.h"
#include "framework/View.h"
#include "framework/WinBasePageFrame.h"

#include "platform/afx/FrameWnd.h"

class PlanView : public CVNView, public IVNHintWindow {
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kRows = 40;

    void GetContentSize(SIZE& size) override { size = SIZE{900, kRows * kRowHeight}; }
    void DrawContent(IVNGraphics& g, const RECT& box) override;
    bool GetHint(int x, int y, CString& text, int& style) override;
    CWnd* GetHintWnd() override { return this; }
};

// Hands its scroller bars' scrolling to the view.
class PlanFrame : public CFrameWnd, public CVNWinBasePageFrame {
public:
    PlanView* view = nullptr;

protected:
    BOOL OnCreateClient(CREATESTRUCTW*, CCreateContext*) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
