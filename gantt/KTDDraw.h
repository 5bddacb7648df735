#pragma once
// The services a drawing paints with, in logical units; the draw manager converts them for the
// host. A pen not wider than 0 and a brush of style 0 count as none.

#include "framework/DoubleRect.h"
#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"

class IKTDDraw {
public:
    virtual ~IKTDDraw() = default;
    virtual bool IsPaintingTo() const = 0;
    // Null: the whole chart.
    virtual void Invalidate(const DoubleRect* rect) = 0;
    virtual bool IsRectVisible(const DoubleRect& rect) = 0;
    virtual bool IsPointVisible(const DoublePoint& point) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) = 0;
    virtual void DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                               const CVNBrush* brush) = 0;
    virtual void DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                             const CVNBrush* brush) = 0;
    virtual void DrawText(const wchar_t* text, int length, const DoubleRect& rect,
                          const CVNFontData* font, const CVNBrush* brush, int flags) = 0;
    virtual DoublePoint& MeasureText(DoublePoint& size, const wchar_t* text, int length,
                                     const CVNFontData* font) = 0;
};
