#pragma once
// A set of pixels as non-overlapping rectangles in y-x bands: rectangles of one band share
// top and bottom, are sorted by left and never touch; bands are sorted by top and adjacent
// bands never have the same spans, so equal sets have equal rectangle lists.

#include "platform/base/WinTypes.h"

#include <vector>

namespace platform::gdi {

class Region {
public:
    enum class Op { And, Or, Xor, Diff };

    Region() = default;
    explicit Region(const RECT& rect);
    // Builds a region from one span list per row, rows from `top` downwards; spans of a row
    // are [left, right) pairs sorted by left.
    static Region FromRows(int top, const std::vector<std::vector<std::pair<int, int>>>& rows);

    static Region Combine(const Region& a, const Region& b, Op op);

    bool IsEmpty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    RECT Bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;
    void Offset(int dx, int dy);
    bool operator==(const Region& other) const;

    // Calls `paint` for every part of [x0, x1) on row y inside the region.
    template <class Fn> void ForEachSpan(int y, int x0, int x1, Fn&& paint) const {
        std::size_t i = FirstRectOfRow(y);
        for (; i < rects_.size() && rects_[i].top <= y; ++i) {
            const RECT& r = rects_[i];
            if (r.left >= x1)
                break;
            int a = r.left > x0 ? r.left : x0;
            int b = r.right < x1 ? r.right : x1;
            if (a < b)
                paint(a, b);
        }
    }

private:
    // Index of the first rectangle of the band containing row y, or of the first band below.
    std::size_t FirstRectOfRow(int y) const;

    std::vector<RECT> rects_;
};

bool IsRectEmpty(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);
RECT NormalizedRect(int left, int top, int right, int bottom);

} // namespace platform::gdi
