/*
 * Keeps a clip shape as two flags and a list of paths whose common area is the shape, and replays
 * it into Cairo. Drawing and queries look at the flags first, so the paths count only when the
 * region is neither infinite nor empty. Intersecting just appends the other region's paths; the
 * overlap is taken later, by clipping to one path after another or testing a point against each.
 * Unions and exclusions beyond the trivial cases answer NotImplemented and leave the region
 * unchanged.
 */
#include "platform/gdi/GdiplusRegion.h"

#include <algorithm>

namespace Gdiplus {

Region::Region(const RectF& rect) : infinite_(false) {
    GraphicsPath path;
    path.AddRectangle(rect);
    parts_.push_back(path);
    empty_ = rect.IsEmptyArea();
}

Region::Region(const Rect& rect)
    : Region(RectF(static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y),
                   static_cast<REAL>(rect.Width), static_cast<REAL>(rect.Height))) {}

Region::Region(const GraphicsPath* path) : infinite_(false) {
    if (path)
        parts_.push_back(*path);
    // A null path gives an empty region, not an infinite one.
    empty_ = !path || path->IsEmpty();
}

Status Region::MakeInfinite() {
    infinite_ = true;
    empty_ = false;
    parts_.clear();
    return Ok;
}

Status Region::MakeEmpty() {
    infinite_ = false;
    empty_ = true;
    parts_.clear();
    return Ok;
}

Status Region::Intersect(const RectF& rect) {
    Region other(rect);
    return Intersect(&other);
}

Status Region::Intersect(const GraphicsPath* path) {
    Region other(path);
    return Intersect(&other);
}

Status Region::Intersect(const Region* region) {
    if (!region)
        return InvalidParameter;
    if (region->empty_ || empty_)
        return MakeEmpty();
    if (region->infinite_)
        return Ok;
    // An infinite region has no paths of its own, so once the flag is cleared the appended ones
    // alone define it.
    infinite_ = false;
    parts_.insert(parts_.end(), region->parts_.begin(), region->parts_.end());
    return Ok;
}

Status Region::Union(const Region* region) {
    if (!region)
        return InvalidParameter;
    if (region->empty_)
        return Ok;
    // Either this region adds nothing or the other covers everything; in both cases the union is
    // the other region itself.
    if (empty_ || region->infinite_) {
        *this = *region;
        return Ok;
    }
    return infinite_ ? Ok : NotImplemented;
}

Status Region::Exclude(const RectF& rect) {
    return rect.IsEmptyArea() || empty_ ? Ok : NotImplemented;
}

Status Region::Xor(const Region* region) {
    if (!region)
        return InvalidParameter;
    return region->empty_ ? Ok : NotImplemented;
}

Status Region::Transform(const Matrix* matrix) {
    for (GraphicsPath& part : parts_)
        part.Transform(matrix);
    return Ok;
}

Status Region::Translate(REAL dx, REAL dy) {
    Matrix m;
    m.Translate(dx, dy);
    return Transform(&m);
}

void Region::Clip(cairo_t* cr) const {
    if (infinite_)
        return;
    if (empty_) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    }
    // cairo_clip narrows the clip already set and consumes the path, so clipping to one path after
    // another leaves their intersection, within whatever clip the caller had.
    for (const GraphicsPath& part : parts_) {
        cairo_new_path(cr);
        part.Emit(cr);
        cairo_set_fill_rule(cr, part.GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                      : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
    }
}

Status Region::GetBounds(RectF* bounds, const Graphics*) const {
    if (!bounds)
        return InvalidParameter;
    if (infinite_) {
        *bounds = RectF(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);
        return Ok;
    }
    *bounds = RectF();
    if (empty_)
        return Ok;
    bool first = true;
    REAL left = 0, top = 0, right = 0, bottom = 0;
    for (const GraphicsPath& part : parts_) {
        RectF r;
        part.GetBounds(&r);
        if (first) {
            left = r.X;
            top = r.Y;
            right = r.GetRight();
            bottom = r.GetBottom();
            first = false;
        } else {
            // Overlap of the boxes: spans 0 to 10 and 5 to 20 give left 5 and right 10, so width
            // 5. The result encloses the region but need not fit tightly, as a path may cover less
            // than its box.
            left = std::max(left, r.X);
            top = std::max(top, r.Y);
            right = std::min(right, r.GetRight());
            bottom = std::min(bottom, r.GetBottom());
        }
    }
    // Boxes that do not meet, such as 0 to 10 and 20 to 30, end with right below left; the bounds
    // then stay zero.
    if (right > left && bottom > top)
        *bounds = RectF(left, top, right - left, bottom - top);
    return Ok;
}

BOOL Region::IsInfinite(const Graphics*) const {
    return infinite_ ? TRUE : FALSE;
}

BOOL Region::IsEmpty(const Graphics* graphics) const {
    if (empty_)
        return TRUE;
    if (infinite_)
        return FALSE;
    RectF bounds;
    GetBounds(&bounds, graphics);
    return bounds.IsEmptyArea() ? TRUE : FALSE;
}

BOOL Region::IsVisible(const PointF& point, const Graphics*) const {
    if (infinite_)
        return TRUE;
    if (empty_)
        return FALSE;
    // The one-pixel surface only supplies a context: cairo_in_fill ignores the surface size, so
    // points far outside it can be tested.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    bool inside = true;
    for (const GraphicsPath& part : parts_) {
        cairo_new_path(cr);
        part.Emit(cr);
        cairo_set_fill_rule(cr, part.GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                      : CAIRO_FILL_RULE_EVEN_ODD);
        inside = inside && cairo_in_fill(cr, point.X, point.Y);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return inside ? TRUE : FALSE;
}

} // namespace Gdiplus
