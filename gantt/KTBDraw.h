#pragma once
// The chart background's host and the background drawing as the host sees it, in logical
// units.

#include "framework/DoubleRect.h"
#include "framework/GraphicsColor.h"
#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"

class IKTPrintDrawing;

class IKTBDrawListener {
public:
    virtual ~IKTBDrawListener() = default;
    virtual void Paint() = 0;
    virtual void PaintTo(const DoubleRect& target, double start, double finish) = 0;
};

class IKTBDraw {
public:
    // Colour kinds.
    static constexpr int kWindow = 0;
    static constexpr int kButtonFace = 1;

    virtual ~IKTBDraw() = default;
    // The background drawing the host paints; null for none.
    virtual void SetBackgroundListener(IKTBDrawListener* listener) = 0;
    virtual bool IsRectVisible(const DoubleRect& rect) = 0;
    // True when the area has no width or no height.
    virtual bool GetChartArea(DoubleRect& rect) = 0;
    virtual void FillRect(const DoubleRect& rect, const GraphicsPen* pen,
                          const CVNBrush* brush) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) = 0;
    virtual GraphicsColor GetColor(int kind) = 0;
    virtual IKTPrintDrawing* GetPrintDrawing() = 0;
};
