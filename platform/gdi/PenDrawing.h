#pragma once
// Outlines with the context's pen: one-pixel cosmetic lines (solid or styled, the end point
// left out) walked pixel by pixel, wide pens stroked through a mask with round ends.

#include "platform/base/WinTypes.h"

#include <cairo.h>
#include <cstdint>
#include <vector>

namespace platform::gdi {

class DeviceContext;
class SpanPainter;

class PenDrawing {
public:
    explicit PenDrawing(DeviceContext& dc);

    bool IsNull() const { return style_ < 0; }
    bool IsWide() const { return width_ > 1; }
    int Width() const { return width_; }
    // Connected lines through the points (surface coordinates); `closed` adds the closing
    // line.
    void Polyline(const std::vector<POINT>& points, bool closed);
    // A wide or cosmetic outline of an arbitrary path: the path is built in surface
    // coordinates by `build`, stroked with the pen's width (at least 1).
    void StrokePath(const RECT& box, void (*build)(cairo_t*, void*), void* data);

private:
    void CosmeticLine(SpanPainter& painter, POINT a, POINT b);

    DeviceContext& dc_;
    int style_ = -1; // PS_* of the pen, -1 for none
    int width_ = 1;
    std::uint32_t pixel_ = 0;
};

} // namespace platform::gdi
