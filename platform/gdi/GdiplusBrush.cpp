/*
 * Turns brush settings into Cairo patterns and answers the getters and setters around them.
 * Drawing goes through CreatePattern, which builds a new pattern from the brush's current fields
 * on each call, so a changed colour, wrap mode or transform shows in the next pattern and not in
 * one already handed out. The caller owns the returned pattern and releases it. Solid and gradient
 * patterns live in world space and ignore the matrix argument, while hatches use it to stay fixed
 * to device pixels. Getters report a null output pointer as InvalidParameter.
 */
#include "platform/gdi/GdiplusBrush.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Gdiplus {

namespace {

void SetColorStop(cairo_pattern_t* pattern, double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.GetR() / 255.0, c.GetG() / 255.0,
                                      c.GetB() / 255.0, c.GetA() / 255.0);
}

// The 8×8 ordered-dither thresholds: a density of n/64 sets the cells below n, spread evenly.
constexpr int kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// The lookup subtracts HatchStyle05Percent, so the percentage styles must stay consecutive and in
// the order of the table. A style outside that range counts as 50, which lets IsForeground draw
// hatches it has no case for as an even checkerboard.
int PercentOf(HatchStyle style) {
    static const int percents[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    if (style >= HatchStyle05Percent && style <= HatchStyle90Percent)
        return percents[style - HatchStyle05Percent];
    return 50;
}

// CAIRO_FORMAT_ARGB32 stores colour already multiplied by alpha, with alpha in the top byte. Red
// 255 at alpha 128 becomes 255 * 128 / 255 = 128, giving 0x80800000. The division rounds down, so
// a channel can't exceed its alpha, as Cairo requires.
std::uint32_t Premultiplied(const Color& c) {
    std::uint32_t a = c.GetA();
    return (a << 24) | ((c.GetR() * a / 255) << 16) | ((c.GetG() * a / 255) << 8) |
           (c.GetB() * a / 255);
}

} // namespace

Status SolidBrush::GetColor(Color* color) const {
    if (!color)
        return InvalidParameter;
    *color = color_;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
    color_ = color;
    return Ok;
}

cairo_pattern_t* SolidBrush::CreatePattern(const cairo_matrix_t&) const {
    return cairo_pattern_create_rgba(color_.GetR() / 255.0, color_.GetG() / 255.0,
                                     color_.GetB() / 255.0, color_.GetA() / 255.0);
}

HatchBrush::HatchBrush(HatchStyle style, const Color& fore, const Color& back)
    : Brush(BrushTypeHatchFill), style_(style), fore_(fore), back_(back) {}

Status HatchBrush::GetForegroundColor(Color* color) const {
    if (!color)
        return InvalidParameter;
    *color = fore_;
    return Ok;
}

Status HatchBrush::GetBackgroundColor(Color* color) const {
    if (!color)
        return InvalidParameter;
    *color = back_;
    return Ok;
}

bool HatchBrush::IsForeground(HatchStyle style, int x, int y) {
    // Masking with 7 wraps the coordinates into the tile and works for negatives too: -1 becomes
    // 7, so the pattern continues without a seam left of and above the origin.
    x &= 7;
    y &= 7;
    switch (style) {
    case HatchStyleHorizontal:
        return y == 0;
    case HatchStyleVertical:
        return x == 0;
    case HatchStyleForwardDiagonal:
        return x == y;
    case HatchStyleBackwardDiagonal:
        return x == 7 - y;
    case HatchStyleCross:
        return x == 0 || y == 0;
    case HatchStyleDiagonalCross:
        return x == y || x == 7 - y;
    default:
        // The integer division rounds down: 25 percent gives 25 * 64 / 100 = 16 cells of 64, and 5
        // percent gives 3.
        return kBayer[y][x] < PercentOf(style) * 64 / 100;
    }
}

cairo_pattern_t* HatchBrush::CreatePattern(const cairo_matrix_t& deviceFromUser) const {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards;
    // without the second it may go on using stale contents.
    cairo_surface_flush(tile);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tile));
    // Cairo gives the stride in bytes, while data is indexed in 32-bit pixels.
    int stride = cairo_image_surface_get_stride(tile) / 4;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            data[y * stride + x] = Premultiplied(IsForeground(style_, x, y) ? fore_ : back_);
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference to the tile, so dropping this one leaves the pattern as
    // the tile's owner.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    // Nearest sampling keeps the cells crisp; a smoothing filter could blend fore and back
    // colours.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // Pattern space is device space: the tile stays put whatever the world transform.
    cairo_pattern_set_matrix(pattern, &deviceFromUser);
    return pattern;
}

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1,
                                         const Color& c2)
    : Brush(BrushTypeLinearGradient), p1_(p1), p2_(p2), c1_(c1), c2_(c2) {
    REAL w = std::abs(p2.X - p1.X), h = std::abs(p2.Y - p1.Y);
    // A vertical line from (10, 5) to (10, 25) has w = 0 and h = 20, so the rectangle becomes 20
    // by 20 at (10, 5). Two identical points leave both sides zero.
    if (w == 0)
        w = h;
    if (h == 0)
        h = w;
    rect_ = RectF(std::min(p1.X, p2.X), std::min(p1.Y, p2.Y), w, h);
}

// Derives the end points from the rectangle's corners, and keeps the rectangle as given, without
// the squaring done for two points. For a 100 by 50 rectangle at the origin, the forward diagonal
// runs from (0, 0) to (100, 50) and the backward one from (100, 0) to (0, 50). An unlisted mode
// runs left to right.
LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2,
                                         LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient), c1_(c1), c2_(c2), rect_(rect) {
    p1_ = PointF(rect.X, rect.Y);
    switch (mode) {
    case LinearGradientModeVertical:
        p2_ = PointF(rect.X, rect.Y + rect.Height);
        break;
    case LinearGradientModeForwardDiagonal:
        p2_ = PointF(rect.X + rect.Width, rect.Y + rect.Height);
        break;
    case LinearGradientModeBackwardDiagonal:
        p1_ = PointF(rect.X + rect.Width, rect.Y);
        p2_ = PointF(rect.X, rect.Y + rect.Height);
        break;
    default:
        p2_ = PointF(rect.X + rect.Width, rect.Y);
        break;
    }
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const {
    if (!rect)
        return InvalidParameter;
    *rect = rect_;
    return Ok;
}

// The caller's array must have room for two colours, start first.
Status LinearGradientBrush::GetLinearColors(Color* colors) const {
    if (!colors)
        return InvalidParameter;
    colors[0] = c1_;
    colors[1] = c2_;
    return Ok;
}

Status LinearGradientBrush::SetWrapMode(WrapMode mode) {
    wrap_ = mode;
    return Ok;
}

Status LinearGradientBrush::GetTransform(Matrix* matrix) const {
    if (!matrix)
        return InvalidParameter;
    matrix->SetNative(transform_.Native());
    return Ok;
}

Status LinearGradientBrush::SetTransform(const Matrix* matrix) {
    if (!matrix)
        return InvalidParameter;
    transform_.SetNative(matrix->Native());
    return Ok;
}

Status LinearGradientBrush::ResetTransform() {
    return transform_.Reset();
}

Status LinearGradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
    return transform_.Multiply(matrix, order);
}

Status LinearGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
    return transform_.Translate(dx, dy, order);
}

Status LinearGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
    return transform_.Scale(sx, sy, order);
}

Status LinearGradientBrush::RotateTransform(REAL degrees, MatrixOrder order) {
    return transform_.Rotate(degrees, order);
}

cairo_pattern_t* LinearGradientBrush::CreatePattern(const cairo_matrix_t&) const {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(p1_.X, p1_.Y, p2_.X, p2_.Y);
    SetColorStop(pattern, 0, c1_);
    SetColorStop(pattern, 1, c2_);
    // Past the end points, repeat jumps from the second colour back to the first, pad holds the
    // end colour, and reflect runs the gradient backwards. Each flipping wrap mode gets the same
    // reflection, since a linear gradient varies along one axis only.
    cairo_extend_t extend = CAIRO_EXTEND_REPEAT;
    if (wrap_ == WrapModeClamp)
        extend = CAIRO_EXTEND_PAD;
    else if (wrap_ != WrapModeTile)
        extend = CAIRO_EXTEND_REFLECT;
    cairo_pattern_set_extend(pattern, extend);
    // The brush transform maps gradient space to world space; Cairo wants the inverse.
    cairo_matrix_t inverse = transform_.Native();
    // With a scale of 2, a gradient from 0 to 10 covers 0 to 20 in world space, because the
    // inverse takes world 20 back to 10. A transform that can't be inverted, such as a zero scale,
    // is left out and the gradient is drawn untransformed.
    if (cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS)
        cairo_pattern_set_matrix(pattern, &inverse);
    return pattern;
}

} // namespace Gdiplus
