/*
 * Keeps the stroke settings of a pen and transfers them to a Cairo context in Apply. The setters
 * only store values, so a change takes effect at the next Apply. A pen made from a brush owns a
 * private clone of it, which copying clones again and the destructor deletes. Apply sets line
 * geometry only; colour or brush must be set as the source separately.
 */
#include "platform/gdi/GdiplusPen.h"

#include "platform/gdi/GdiplusBrush.h"

#include <cmath>

namespace Gdiplus {

Pen::Pen(const Brush* brush, REAL width) : width_(width) {
    if (brush)
        brush_ = brush->Clone();
}

Pen::Pen(const Pen& other)
    : color_(other.color_), width_(other.width_), dashStyle_(other.dashStyle_),
      dashes_(other.dashes_), cap_(other.cap_), join_(other.join_), miterLimit_(other.miterLimit_) {
    // A deep copy, because both pens delete their brush.
    if (other.brush_)
        brush_ = other.brush_->Clone();
}

Pen::~Pen() {
    delete brush_;
}

Status Pen::SetWidth(REAL width) {
    width_ = width;
    return Ok;
}

// A plain colour replaces the brush, which is deleted; the pointer is cleared so the destructor
// does not delete it twice.
Status Pen::SetColor(const Color& color) {
    color_ = color;
    delete brush_;
    brush_ = nullptr;
    return Ok;
}

Status Pen::GetColor(Color* color) const {
    if (!color)
        return InvalidParameter;
    *color = color_;
    return Ok;
}

Status Pen::SetDashStyle(DashStyle style) {
    if (style < DashStyleSolid || style > DashStyleCustom)
        return InvalidParameter;
    dashStyle_ = style;
    return Ok;
}

Status Pen::SetDashPattern(const REAL* pattern, INT count) {
    if (!pattern || count <= 0)
        return InvalidParameter;
    // The whole pattern is checked before any of it is stored, so a refused call keeps the old
    // dashes and style.
    for (INT i = 0; i < count; ++i)
        if (pattern[i] <= 0)
            return InvalidParameter;
    dashes_.assign(pattern, pattern + count);
    dashStyle_ = DashStyleCustom;
    return Ok;
}

// One cap serves both ends, so the start cap is used here, and of SetStartCap and SetEndCap the
// later call wins.
Status Pen::SetLineCap(LineCap start, LineCap, INT) {
    return SetStartCap(start);
}

Status Pen::SetStartCap(LineCap cap) {
    cap_ = cap;
    return Ok;
}

Status Pen::SetEndCap(LineCap cap) {
    cap_ = cap;
    return Ok;
}

Status Pen::SetLineJoin(LineJoin join) {
    join_ = join;
    return Ok;
}

Status Pen::SetMiterLimit(REAL limit) {
    miterLimit_ = limit;
    return Ok;
}

// The context's transform must be set beforehand, since a zero width is worked out from it.
void Pen::Apply(cairo_t* cr) const {
    double width = width_;
    if (width <= 0) {
        // A zero width draws one device pixel whatever the transform.
        double dx = 1, dy = 0;
        // At a scale of 2 one device pixel is 0.5 user units, so the width becomes 0.5.
        cairo_device_to_user_distance(cr, &dx, &dy);
        width = std::hypot(dx, dy);
    }
    cairo_set_line_width(cr, width);
    // Caps other than round and square fall back to butt.
    cairo_set_line_cap(cr, cap_ == LineCapRound    ? CAIRO_LINE_CAP_ROUND
                           : cap_ == LineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                   : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, join_ == LineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                            : join_ == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                     : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, miterLimit_);
    std::vector<double> dashes;
    switch (dashStyle_) {
    case DashStyleDash:
        dashes = {3, 1};
        break;
    case DashStyleDot:
        dashes = {1, 1};
        break;
    case DashStyleDashDot:
        dashes = {3, 1, 1, 1};
        break;
    case DashStyleDashDotDot:
        dashes = {3, 1, 1, 1, 1, 1};
        break;
    case DashStyleCustom:
        dashes.assign(dashes_.begin(), dashes_.end());
        break;
    // Solid leaves the list empty.
    default:
        break;
    }
    // Dash lengths are in pen widths.
    for (double& d : dashes)
        d *= width;
    // Called for solid lines too: a count of 0 switches off dashes left in the context by an
    // earlier pen.
    cairo_set_dash(cr, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()),
                   0);
}

} // namespace Gdiplus
