/*
 * Does set arithmetic on pixel regions stored as banded rectangles. Combine first tries answers
 * that need no walk; otherwise it cuts both operands into strips at every top and bottom edge,
 * fetches each strip's spans with SpansOfBand, merges them with CombineSpans and stores them
 * through AppendBand. Everything relies on one set having one rectangle list: operator== compares
 * the lists directly, and the shortcuts hand back an operand as the result.
 */
#include "platform/gdi/Region.h"

#include "platform/gdi/GdiTypes.h"

#include <algorithm>

namespace platform::gdi {

namespace {

using Spans = std::vector<std::pair<int, int>>;

// Compares the last band, which runs from bandStart to the end of the list, with the spans.
bool SameSpans(const std::vector<RECT>& rects, std::size_t bandStart, const Spans& spans) {
    if (rects.size() - bandStart != spans.size())
        return false;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (rects[bandStart + i].left != spans[i].first ||
            rects[bandStart + i].right != spans[i].second)
            return false;
    }
    return true;
}

// Appends one band, extending the previous band instead when it touches and has equal spans.
void AppendBand(std::vector<RECT>& rects, std::size_t& lastBandStart, int top, int bottom,
                const Spans& spans) {
    if (spans.empty())
        return;
    // Without this merge equal sets could have different lists. Rows 3 and 4 both holding [2, 5)
    // become one rectangle from 3 to 5; an empty row between two bands keeps them apart, as the
    // bottom then differs from the top.
    if (!rects.empty() && rects.back().bottom == top && SameSpans(rects, lastBandStart, spans)) {
        for (std::size_t i = lastBandStart; i < rects.size(); ++i)
            rects[i].bottom = bottom;
        return;
    }
    lastBandStart = rects.size();
    for (const auto& s : spans)
        rects.push_back(RECT{s.first, top, s.second, bottom});
}

// Collects the spans of the band containing row y, or none if y falls in a gap. The cursor only
// moves forward, so calls sharing one must come with ascending y.
Spans SpansOfBand(const std::vector<RECT>& rects, std::size_t& cursor, int y) {
    while (cursor < rects.size() && rects[cursor].bottom <= y)
        ++cursor;
    Spans spans;
    for (std::size_t i = cursor; i < rects.size() && rects[i].top <= y; ++i) {
        if (rects[i].bottom > y)
            spans.emplace_back(rects[i].left, rects[i].right);
    }
    return spans;
}

bool Apply(Region::Op op, bool a, bool b) {
    switch (op) {
    case Region::Op::And:
        return a && b;
    case Region::Op::Or:
        return a || b;
    case Region::Op::Xor:
        return a != b;
    case Region::Op::Diff:
        return a && !b;
    }
    return false;
}

// Cuts the row at every span end of both lists; between two neighbouring cuts membership is
// constant, so testing the left one is enough. For [0, 10) Diff [4, 6) the cuts are 0, 4, 6, 10
// and the result is [0, 4) and [6, 10).
Spans CombineSpans(const Spans& a, const Spans& b, Region::Op op) {
    std::vector<int> xs;
    for (const auto& s : a) {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    for (const auto& s : b) {
        xs.push_back(s.first);
        xs.push_back(s.second);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    Spans result;
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        int x = xs[k];
        while (ia < a.size() && a[ia].second <= x)
            ++ia;
        while (ib < b.size() && b[ib].second <= x)
            ++ib;
        bool inA = ia < a.size() && a[ia].first <= x;
        bool inB = ib < b.size() && b[ib].first <= x;
        if (!Apply(op, inA, inB))
            continue;
        // Pieces that touch are joined, since spans of a band must never touch: [0, 4) Or [4, 6)
        // gives a single [0, 6).
        if (!result.empty() && result.back().second == x)
            result.back().second = xs[k + 1];
        else
            result.emplace_back(x, xs[k + 1]);
    }
    return result;
}

// Whether every pixel of a non-empty rectangle lies in the region of `rects`: band by band
// from the rectangle's top, each band down to its bottom must hold one span around it, and
// the bands must follow each other without a gap.
bool Holds(const std::vector<RECT>& rects, const RECT& rect) {
    // The first row not yet known to be covered.
    int y = rect.top;
    for (const RECT& r : rects) {
        if (r.bottom <= y)
            continue;
        // Reached for a gap between bands, and also when the band before had no span wide enough:
        // y then stayed behind, and this band starts below it.
        if (r.top > y)
            return false;
        if (r.left <= rect.left && r.right >= rect.right) {
            y = r.bottom;
            if (y >= rect.bottom)
                return true;
        }
    }
    return false;
}

} // namespace

// Inverted rectangles count as empty too.
bool IsRectEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Every empty overlap comes back as the same zero rectangle, whatever the inputs.
    if (IsRectEmpty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

RECT NormalizedRect(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

Region::Region(const RECT& rect) {
    // An empty rectangle is not stored, because IsEmpty looks only at whether the list is empty.
    if (!IsRectEmpty(rect))
        rects_.push_back(rect);
}

// Row i of the list is y = top + i. Spans of a row are stored as given, so the caller must already
// have joined those that touch; only equal rows are merged here.
Region Region::FromRows(int top, const std::vector<Spans>& rows) {
    Region region;
    std::size_t lastBand = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int y = top + static_cast<int>(i);
        AppendBand(region.rects_, lastBand, y, y + 1, rows[i]);
    }
    return region;
}

Region Region::Combine(const Region& a, const Region& b, Op op) {
    // Answered by an operand: a region with nothing, or with one rectangle that covers it or
    // misses it, as invalidating and clipping mostly do. Regions are kept in one form for
    // one set, so an operand is exactly what the band walk below would build.
    if (a.IsEmpty() || b.IsEmpty()) {
        if (op == Op::And)
            return Region();
        // Diff gives a in either case: nothing is taken away, or there was nothing to begin with.
        // Or and Xor give the operand that is not empty.
        return op == Op::Diff || b.IsEmpty() ? a : b;
    }
    const RECT boundsA = a.Bounds();
    const RECT boundsB = b.Bounds();
    // Or and Xor go on to the walk, as both operands contribute to the result.
    if (IsRectEmpty(IntersectRects(boundsA, boundsB))) {
        if (op == Op::And)
            return Region();
        if (op == Op::Diff)
            return a;
    }
    const auto covers = [](const Region& outer, const RECT& inner) {
        if (outer.rects_.size() != 1)
            return false;
        const RECT& r = outer.rects_.front();
        return r.left <= inner.left && r.top <= inner.top && r.right >= inner.right &&
               r.bottom >= inner.bottom;
    };
    // Xor is not answered here: it would be b with a cut out, which needs the walk.
    if (covers(b, boundsA)) {
        if (op == Op::And)
            return a;
        if (op == Op::Or)
            return b;
        if (op == Op::Diff)
            return Region();
    }
    // Diff and Xor leave a hole or a notch in a, so they go on.
    if (covers(a, boundsB)) {
        if (op == Op::And)
            return b;
        if (op == Op::Or)
            return a;
    }
    if (a.rects_.size() == 1 && b.rects_.size() == 1 && op == Op::And)
        return Region(IntersectRects(a.rects_.front(), b.rects_.front()));
    // One rectangle already inside a region of many (the update region of a window that is
    // invalidated again and again).
    if (b.rects_.size() == 1 && Holds(a.rects_, b.rects_.front())) {
        if (op == Op::And)
            return b;
        if (op == Op::Or)
            return a;
    }
    if (a.rects_.size() == 1 && Holds(b.rects_, a.rects_.front())) {
        if (op == Op::And)
            return a;
        if (op == Op::Or)
            return b;
        if (op == Op::Diff)
            return Region();
    }
    // No rectangle starts or ends between two neighbouring cuts, so the spans found at the upper
    // one hold for the whole strip.
    std::vector<int> ys;
    ys.reserve((a.rects_.size() + b.rects_.size()) * 2);
    for (const RECT& r : a.rects_) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    for (const RECT& r : b.rects_) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region result;
    // The cursors can start at 0 and move on because ys is sorted.
    std::size_t lastBand = 0, cursorA = 0, cursorB = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        Spans sa = SpansOfBand(a.rects_, cursorA, ys[k]);
        Spans sb = SpansOfBand(b.rects_, cursorB, ys[k]);
        AppendBand(result.rects_, lastBand, ys[k], ys[k + 1], CombineSpans(sa, sb, op));
    }
    return result;
}

RECT Region::Bounds() const {
    if (rects_.empty())
        return RECT{0, 0, 0, 0};
    // Bands are sorted, so the first has the top and the last the bottom; left and right can come
    // from any band.
    RECT box{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
    for (const RECT& r : rects_) {
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
    }
    return box;
}

int Region::Complexity() const {
    if (rects_.empty())
        return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::size_t Region::FirstRectOfRow(int y) const {
    // Binary search works because bottoms never decrease along the list: equal within a band,
    // larger in the next.
    auto it = std::partition_point(rects_.begin(), rects_.end(),
                                   [y](const RECT& r) { return r.bottom <= y; });
    return static_cast<std::size_t>(it - rects_.begin());
}

bool Region::Contains(int x, int y) const {
    bool inside = false;
    // Asks for the one-pixel span at x; the callback runs only if it is inside.
    ForEachSpan(y, x, x + 1, [&inside](int, int) { inside = true; });
    return inside;
}

bool Region::Intersects(const RECT& rect) const {
    if (IsRectEmpty(rect))
        return false;
    for (const RECT& r : rects_) {
        // Tops never decrease, so no later rectangle can reach the area.
        if (r.top >= rect.bottom)
            break;
        if (!IsRectEmpty(IntersectRects(r, rect)))
            return true;
    }
    return false;
}

// Shifting all rectangles alike keeps their order and bands, so nothing needs rebuilding.
void Region::Offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool Region::operator==(const Region& other) const {
    if (rects_.size() != other.rects_.size())
        return false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const RECT& a = rects_[i];
        const RECT& b = other.rects_[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
            return false;
    }
    return true;
}

} // namespace platform::gdi
