#pragma once
// The host view's drawing surface in logical units, which the chart prints and draws its legend
// through: the operations the draw layer uses, in the view's slot order.

#include "framework/DoubleRect.h"
#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"

class IKTPrintDrawing {
public:
    virtual ~IKTPrintDrawing() = default;
    virtual void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) = 0;
    virtual void DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                               const CVNBrush* brush) = 0;
    virtual void DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                             const CVNBrush* brush) = 0;
    virtual void DrawText(const wchar_t* text, int length, const CVNFontData* font,
                          const CVNBrush* brush, int flags, const DoubleRect& rect,
                          const DoubleRect* clip) = 0;
    // Width and height in logical units.
    virtual DoublePoint MeasureText(const wchar_t* text, int length, const CVNFontData* font) = 0;
    virtual void PushClipRect(const DoubleRect& rect) = 0;
    virtual void PopClip() = 0;
};
