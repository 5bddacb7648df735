#pragma once
// A view's drawing surface in logical units, which the chart draws and prints through. Every
// coordinate is scaled by the view's coordinate tool; pens are widened by the smaller zoom.
// A null pen or brush means none.

#include "framework/DoubleRect.h"
#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"

class CKTTool;
class IVNGraphics;

class IKTPrintDrawing {
public:
    virtual ~IKTPrintDrawing() = default;
    virtual CKTTool* GetTool() = 0;
    virtual IVNGraphics* GetGraphics() = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) = 0;
    virtual void DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                               const CVNBrush* brush) = 0;
    virtual void DrawEllipse(const DoubleRect& rect, const GraphicsPen* pen,
                             const CVNBrush* brush) = 0;
    virtual void DrawArc(const DoubleRect& rect, double startAngle, double sweepAngle,
                         const GraphicsPen* pen, const CVNBrush* brush) = 0;
    // Points are rounded to whole device pixels.
    virtual void DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                             const CVNBrush* brush) = 0;
    virtual void DrawText(const wchar_t* text, int length, const CVNFontData* font,
                          const CVNBrush* brush, int flags, const DoubleRect& rect,
                          const DoubleRect* clip) = 0;
    // Width and height in logical units; (0, 0) without a text or a font.
    virtual DoublePoint MeasureText(const wchar_t* text, int length, const CVNFontData* font) = 0;
    virtual void PushClipRect(const DoubleRect& rect) = 0;
    virtual void PopClip() = 0;
};
