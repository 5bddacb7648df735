#pragma once
// A clip region of the GDI+ subset: everything, nothing, or the intersection of closed paths.
// Union, exclusion and exclusive-or are not needed by the program and answer NotImplemented.

#include "platform/gdi/GdiplusPath.h"

#include <vector>

namespace Gdiplus {

class Graphics;

class Region {
public:
    Region() = default;
    explicit Region(const RectF& rect);
    explicit Region(const Rect& rect);
    explicit Region(const GraphicsPath* path);

    Region* Clone() const { return new Region(*this); }
    Status MakeInfinite();
    Status MakeEmpty();
    Status Intersect(const RectF& rect);
    Status Intersect(const GraphicsPath* path);
    Status Intersect(const Region* region);
    Status Union(const Region* region);
    Status Exclude(const RectF& rect);
    Status Xor(const Region* region);
    Status Transform(const Matrix* matrix);
    Status Translate(REAL dx, REAL dy);
    Status GetBounds(RectF* bounds, const Graphics* graphics) const;
    BOOL IsInfinite(const Graphics* graphics) const;
    BOOL IsEmpty(const Graphics* graphics) const;
    BOOL IsVisible(const PointF& point, const Graphics* graphics = nullptr) const;
    Status GetLastStatus() const { return Ok; }

    // Clips a Cairo context to the region (in the context's user space).
    void Clip(cairo_t* cr) const;
    bool Infinite() const { return infinite_; }
    // Whether the two clip the same way (made of the same parts).
    bool operator==(const Region& other) const {
        return infinite_ == other.infinite_ && empty_ == other.empty_ && parts_ == other.parts_;
    }
    bool Empty() const { return empty_; }

private:
    bool infinite_ = true;
    bool empty_ = false;
    std::vector<GraphicsPath> parts_;
};

} // namespace Gdiplus
