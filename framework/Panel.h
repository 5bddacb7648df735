#pragma once
// The panel the program's panes derive from: a press and a move of more than 5 pixels start a
// drag, and scrolling the content moves the window's pixels and repaints only the uncovered
// strip.

#include "framework/WinPanel.h"

class CVNPanel : public CVNWinPanel {
public:
    static constexpr int kDragThreshold = 5;

    // Invalidates with erasing only with the flag; paints at once always.
    void Redraw(bool flag) override;
    int GetLineHeight() override { return 1; }
    void OnSizeHook() override {}
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    void ScrollContent(int dx, int dy) override;

protected:
    int m_pressX = 0;
    int m_pressY = 0;
};
