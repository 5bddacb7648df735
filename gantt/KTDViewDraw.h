#pragma once
// The host's drawing surface for the draw layer, in device pixels of the host's client area.
// A null pen or brush means none.

#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"
#include "framework/VNFontData.h"
#include "platform/base/WinTypes.h"

#include <string>

class CKTTool;
class IKTPrintDrawing;

class IKTDViewDraw {
public:
    virtual ~IKTDViewDraw() = default;
    // Where the scene is shown.
    virtual void GetChartRect(RECT& rect) = 0;
    // The chart rectangle less one pixel on each side: mouse input counts only inside it.
    virtual void GetInnerRect(RECT& rect) = 0;
    // Null: the whole chart; `updateNow` repaints at once.
    virtual void InvalidateRect(const RECT* rect, bool updateNow) = 0;
    virtual bool RectVisible(const RECT& rect) = 0;
    virtual bool PtVisible(const POINT& point) = 0;
    virtual std::wstring GetFontFace() = 0;
    virtual void DrawBackground(const RECT& rect) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) = 0;
    virtual void DrawRectangle(const RECT& rect, const GraphicsPen* pen, const CVNBrush* brush) = 0;
    virtual void DrawPolygon(const POINT* points, int count, const GraphicsPen* pen,
                             const CVNBrush* brush) = 0;
    virtual void DrawText(const wchar_t* text, int length, const RECT& rect,
                          const CVNFontData* font, const CVNBrush* brush, int flags) = 0;
    // Width and height in logical units.
    virtual DoublePoint& MeasureText(DoublePoint& size, const wchar_t* text, int length,
                                     const CVNFontData* font) = 0;
    virtual void PushClip(const RECT& rect) = 0;
    virtual void PopClip() = 0;
    virtual void SetCursor(int kind) = 0;
    virtual CKTTool* GetTool() = 0;
    virtual void ScrollRect(const RECT& rect, int dx, int dy) = 0;
    // Null when the host has none.
    virtual IKTPrintDrawing* GetPrintDrawing() = 0;
};
