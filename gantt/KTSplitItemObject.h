#pragma once
// One windowless part of the Gantt view under its split manager: a rectangle in client pixels
// that the view paints. Moving it scrolls what stays visible and repaints the uncovered strip
// through the view.

#include "framework/DoubleRect.h"
#include "framework/SplitItem.h"

class IKTSplitItemWindowManipulator {
public:
    virtual ~IKTSplitItemWindowManipulator() = default;
    virtual void ScrollRect(const DoubleRect& rect, int dx, int dy) = 0;
    virtual void RepaintRect(const DoubleRect& rect) = 0;
};

class CKTSplitItemObject : public CVNSplitItem {
public:
    CKTSplitItemObject(IKTSplitItemWindowManipulator* manipulator, const RECT& rect);

    int GetWidth() override;
    int GetHeight() override;
    void GetPosition(POINT& position) override;
    void GetClientRect(RECT& rect) override;
    void GetRect(RECT& rect) override;
    void SetRect(const RECT& rect) override;
    void Resize(int width, int height, int dx, int dy) override;
    void Hide() override { m_visible = false; }
    void Show() override { m_visible = true; }
    // Moves the left edge by dx, the right by dx + dWidth and the bottom by dHeight; nothing
    // when dy is set (a side-by-side split never moves its parts vertically).
    void OffsetWindow(int dx, int dy, int dWidth, int dHeight) override;

    void SetWidth(double width);
    void SetHeight(double height);
    bool IsVisible() const { return m_visible; }
    DoubleRect GetBounds() const { return {m_left, m_top, m_right, m_bottom}; }

private:
    void Repaint();

    double m_left, m_top, m_right, m_bottom;
    IKTSplitItemWindowManipulator* m_manipulator;
    bool m_visible = true;
};
