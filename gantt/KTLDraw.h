#pragma once
// The ruler's host and the ruler drawing as the host sees it. The host answers in logical
// units; the ruler's rectangle starts at its own top (0 on screen).

#include "framework/DoubleRect.h"
#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"

class IKTPrintDrawing;

class IKTLDrawListener {
public:
    virtual ~IKTLDrawListener() = default;
    virtual void SetSize(double width, double height) = 0;
    virtual void Paint() = 0;
    // Prints the ruler of the span [start, finish] into the target rectangle.
    virtual void PaintTo(const DoubleRect& /*target*/, double /*start*/, double /*finish*/) {}
};

class IKTLDraw {
public:
    virtual ~IKTLDraw() = default;
    // The ruler drawing the host paints; null for none.
    virtual void SetRulerListener(IKTLDrawListener* listener) = 0;
    virtual void GetRulerRect(DoubleRect& rect) = 0;
    virtual void RulerChanged(int reason) = 0;
    virtual void FillRect(double left, double top, double right, double bottom,
                          const GraphicsPen& pen, const CVNBrush& brush) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) = 0;
    virtual void DrawHeaderCell(double left, double top, double right, double bottom) = 0;
    // An etched line: shadow, then highlight one pixel right (vertical) or down (horizontal).
    virtual void Draw3DLine(double x1, double y1, double x2, double y2) = 0;
    virtual void DrawText(const wchar_t* text, int length, const DoubleRect& rect,
                          const CVNFontData* font, const CVNBrush& brush, int flags) = 0;
    virtual double MeasureText(const wchar_t* text, int length, const CVNFontData* font) = 0;
    virtual IKTPrintDrawing* GetPrintDrawing() = 0;
};
