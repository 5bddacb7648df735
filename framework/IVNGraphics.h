#pragma once
// The drawing interface of every view, pane and framework window: double-precision logical
// coordinates, an explicit current path (begin, add figures, then stroke, fill or both), a
// world-transform stack and a clip stack. Paint is described by value (CVNBrush,
// GraphicsPen); drawing code never sees the back end's types. Drawing operations answer the
// back end's status of their last call (0 = success). Arc angles are radians, the rotation
// degrees.

#include "framework/DoubleRect.h"
#include "framework/GraphicsPen.h"
#include "framework/VNBrush.h"

#include "platform/base/WinTypes.h"

class CVNFontData;
class GraphicsImage;

struct TextMetricsInfo {
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int underlinePosition = 0; // from the top of the cell
    int underlineThickness = 0;
    int strikeOutPosition = 0; // from the top of the cell
    int strikeOutThickness = 0;
};

// Bits of a text format: the back end's string format flags in the low 16 bits, horizontal
// alignment in bits 16-17 and vertical in 18-19 (0 near, 1 centre, 2 far), and grow to fit.
constexpr UINT kTextNoWrap = 0x1000;
constexpr UINT kTextCenter = 1u << 16;
constexpr UINT kTextFar = 2u << 16;
constexpr UINT kTextLineCenter = 1u << 18;
constexpr UINT kTextLineFar = 2u << 18;
constexpr UINT kTextGrowToFit = 0x10000000;

class IVNGraphics {
public:
    virtual ~IVNGraphics() = default;
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    virtual void SetSmoothing(bool on) = 0;
    virtual double GetDpiY() = 0;
    virtual void SetFixedDpiMode(bool on) = 0;
    virtual bool IsFixedDpiMode() { return false; }
    virtual void SetFixedDpi(float dpi) = 0;
    virtual int BeginPath() = 0;
    virtual int CloseFigure() = 0;
    virtual bool IsPathBegun() = 0;
    virtual int StrokePath(const GraphicsPen& pen) = 0;
    virtual int FillPath(const CVNBrush& brush) = 0;
    virtual int FillStrokePath(const GraphicsPen& pen, const CVNBrush& brush) = 0;
    virtual int AddLine(double x1, double y1, double x2, double y2) = 0;
    virtual int AddLine(const DoublePoint& from, const DoublePoint& to) {
        return AddLine(from.x, from.y, to.x, to.y);
    }
    virtual int AddPolyline(const DoublePoint* points, int count) = 0;
    virtual int AddRectangle(double x, double y, double width, double height) = 0;
    virtual int AddRectangle(const DoublePoint& topLeft, const DoublePoint& bottomRight) {
        return AddRectangle(DoubleRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
    }
    virtual int AddRectangle(const DoubleRect& rect) {
        DoubleRect normal = rect;
        normal.Normalize();
        return AddRectangle(normal.left, normal.top, normal.Width(), normal.Height());
    }
    virtual int AddEllipse(double x, double y, double width, double height) = 0;
    virtual int AddArc(double x, double y, double width, double height, double start,
                       double sweep) = 0;
    // The rectangle as given, not normalised.
    virtual int AddArc(const DoubleRect& rect, double start, double sweep) {
        return AddArc(rect.left, rect.top, rect.Width(), rect.Height(), start, sweep);
    }
    // Each puts the new transform in front of the world transform.
    virtual int Translate(double dx, double dy) = 0;
    virtual int Rotate(double degrees) = 0;
    virtual int Scale(double sx, double sy) = 0;
    virtual int SaveTransform() = 0;
    virtual int RestoreTransform() = 0;
    // At the image's own size. With a clip rectangle the clip is replaced by it for the call
    // and removed after it (a pushed clip is then gone until it is popped).
    virtual int DrawImage(double x, double y, const GraphicsImage& image,
                          const DoubleRect* clip) = 0;
    virtual int DrawImage(const DoublePoint& at, const GraphicsImage& image,
                          const DoubleRect* clip) {
        return DrawImage(at.x, at.y, image, clip);
    }
    virtual int DrawImageRect(double x, double y, double width, double height,
                              const GraphicsImage& image, const DoubleRect* clip) = 0;
    virtual int DrawImageRect(const DoubleRect& rect, const GraphicsImage& image,
                              const DoubleRect* clip) {
        return DrawImageRect(rect.left, rect.top, rect.Width(), rect.Height(), image, clip);
    }
    virtual int DrawTextInRect(double x, double y, double width, double height, const wchar_t* text,
                               int length, const CVNFontData& font, const CVNBrush& brush,
                               UINT format) = 0;
    // Draws with the brush when one is given, and measures into `width` when it is given.
    virtual int DrawTextAt(double x, double y, const wchar_t* text, int length,
                           const CVNFontData& font, const CVNBrush* brush, double* width) = 0;
    // The width of each of the first min(length, count) characters; answers how many were
    // measured. A negative length means the whole terminated text.
    virtual int MeasureCharacterWidths(const wchar_t* text, int length, const CVNFontData& font,
                                       double* widths, int count) = 0;
    virtual int GetTextMetrics(const CVNFontData& font, TextMetricsInfo& metrics) = 0;
    // Saves the clip and replaces it by the rectangle.
    virtual int PushClipRect(double x, double y, double width, double height) = 0;
    virtual int PopClip() = 0;
};

// The intermediate classes of the drawing hierarchy; they add nothing.
class CVNGraphics : public IVNGraphics {};
class CVNWinGraphics : public CVNGraphics {};
