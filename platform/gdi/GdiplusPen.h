#pragma once
// A GDI+ pen: colour (or brush), width in world units (0 draws one device pixel), dash style
// in multiples of the width, caps and joins.

#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>
#include <vector>

namespace Gdiplus {

class Brush;

class Pen {
public:
    explicit Pen(const Color& color, REAL width = 1.0f) : color_(color), width_(width) {}
    Pen(const Brush* brush, REAL width = 1.0f);
    Pen(const Pen& other);
    Pen& operator=(const Pen&) = delete;
    ~Pen();

    Pen* Clone() const { return new Pen(*this); }
    Status SetWidth(REAL width);
    REAL GetWidth() const { return width_; }
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const { return dashStyle_; }
    Status SetDashPattern(const REAL* pattern, INT count);
    Status SetLineCap(LineCap start, LineCap end, INT dashCap);
    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetLineJoin(LineJoin join);
    Status SetMiterLimit(REAL limit);
    const Brush* GetBrush() const { return brush_; }
    Status GetLastStatus() const { return Ok; }

    // Sets width, dashes, caps and joins on a context whose user space is world space.
    void Apply(cairo_t* cr) const;

private:
    Color color_;
    REAL width_;
    Brush* brush_ = nullptr;
    DashStyle dashStyle_ = DashStyleSolid;
    std::vector<REAL> dashes_;
    LineCap cap_ = LineCapFlat;
    LineJoin join_ = LineJoinMiter;
    REAL miterLimit_ = 10.0f;
};

} // namespace Gdiplus
