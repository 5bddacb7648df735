#pragma once
// The bar window of a splitter: it paints the bar and its grip, follows a drag with a 4-pixel
// XOR line on the screen and moves the panes on release, and collapses or restores a side on
// a double-click (Shift: the first side).

#include "framework/SplitterIFace.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/Wnd.h"

#include <memory>

class CVNSplitterWin : public CWnd, public CVNSplitterIFace {
public:
    CVNSplitterWin(bool sideBySide, int barLength);
    ~CVNSplitterWin() override;

    void Redraw() override;
    void MoveEdge(int offset, bool sideBySide, bool grows, bool move, bool resize) override {
        CVNSplitItem::MoveEdge(offset, sideBySide, grows, move, resize);
    }
    void HideBar() override;
    void ShowBar() override;
    void GetTrackLimits(int& low, int& high) override;
    void MoveBar(int dx, int dy, int width, int height) override;
    bool Create(const RECT& rect, CWnd* parent, UINT id, bool visible) override;
    using CWnd::ShowWindow;
    virtual void ShowWindow(bool show);
    virtual void MoveAlong(int offset);

    // The drag offset the tracking line shows (0 when not dragging).
    int GetDragOffset() const { return m_dragOffset; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool HoldsCapture() const;
    // Draws (and, drawn again, erases) the tracking line at the offset.
    void DrawTrackingLine(int offset);
    int AlongAxis(POINT point) const { return m_sideBySide ? point.x : point.y; }

    // The pen outlives the context it is selected into.
    std::unique_ptr<CPen> m_trackingPen;
    std::unique_ptr<CDC> m_trackingDC;
    int m_dragOffset = 0;
};
