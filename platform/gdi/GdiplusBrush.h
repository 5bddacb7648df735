#pragma once
// Brushes of the GDI+ subset: solid, hatch (8×8 patterns aligned to the device) and linear
// gradient with its own transform.

#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>

namespace Gdiplus {

class Brush {
public:
    virtual ~Brush() = default;
    virtual Brush* Clone() const = 0;
    BrushType GetType() const { return type_; }
    Status GetLastStatus() const { return Ok; }
    // A Cairo source for a context whose user space is world space; `deviceFromUser` maps
    // user space to device pixels (hatches align to the device).
    virtual cairo_pattern_t* CreatePattern(const cairo_matrix_t& deviceFromUser) const = 0;

protected:
    explicit Brush(BrushType type) : type_(type) {}

private:
    BrushType type_;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), color_(color) {}
    Brush* Clone() const override { return new SolidBrush(color_); }
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);
    cairo_pattern_t* CreatePattern(const cairo_matrix_t& deviceFromUser) const override;

private:
    Color color_;
};

class HatchBrush : public Brush {
public:
    HatchBrush(HatchStyle style, const Color& fore, const Color& back = Color());
    Brush* Clone() const override { return new HatchBrush(style_, fore_, back_); }
    HatchStyle GetHatchStyle() const { return style_; }
    Status GetForegroundColor(Color* color) const;
    Status GetBackgroundColor(Color* color) const;
    cairo_pattern_t* CreatePattern(const cairo_matrix_t& deviceFromUser) const override;
    // Whether the pattern's pixel (x, y), device-aligned, takes the foreground colour.
    static bool IsForeground(HatchStyle style, int x, int y);

private:
    HatchStyle style_;
    Color fore_;
    Color back_;
};

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);
    LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2,
                        LinearGradientMode mode);
    Brush* Clone() const override { return new LinearGradientBrush(*this); }
    // The gradient's rectangle: the box of its two points, made square when they share an x
    // or a y, so that it can always be stretched over a shape.
    Status GetRectangle(RectF* rect) const;
    Status GetLinearColors(Color* colors) const;
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return wrap_; }
    Status SetGammaCorrection(BOOL) { return Ok; }
    Status GetTransform(Matrix* matrix) const;
    Status SetTransform(const Matrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL degrees, MatrixOrder order = MatrixOrderPrepend);
    cairo_pattern_t* CreatePattern(const cairo_matrix_t& deviceFromUser) const override;

private:
    PointF p1_;
    PointF p2_;
    Color c1_;
    Color c2_;
    RectF rect_;
    WrapMode wrap_ = WrapModeTile;
    Matrix transform_;
};

} // namespace Gdiplus
