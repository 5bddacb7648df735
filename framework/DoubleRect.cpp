/*
 * Does rectangle arithmetic on floating-point edges: hit tests, overlap, shifting, and scaling one
 * rectangle to fit inside another. FitRectRounded runs the whole fitting path, through FitRect and
 * ScaleToFit to ToRect. Width and height are plain differences, so swapped edges give negative
 * sizes until Normalize puts them in order. DoubleQuad holds a rectangle as four corners and turns
 * them back into bounds.
 */
#include "framework/DoubleRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kRoundingBias = 0.5000001;
constexpr double kContainsTolerance = 1e-8;

} // namespace

int RoundToInt(double value) {
    // The cast cuts toward zero, so the bias must take the sign of the value: -2.5 becomes
    // -3.0000001 and gives -3.
    return static_cast<int>(value < 0 ? value - kRoundingBias : value + kRoundingBias);
}

bool DoubleRect::Contains(const DoublePoint& point) const {
    return point.x >= left - kContainsTolerance && point.x <= right + kContainsTolerance &&
           point.y >= top - kContainsTolerance && point.y <= bottom + kContainsTolerance;
}

// The result is built completely before it is assigned, which is why a or b may be this very
// rectangle.
bool DoubleRect::Intersect(const DoubleRect& a, const DoubleRect& b) {
    const bool empty =
        a.left == a.right || a.top == a.bottom || b.left == b.right || b.top == b.bottom;
    // The comparisons are strict, so 0..10 and 10..20 pass and give an overlap of zero width at
    // 10.
    if (empty || a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom) {
        *this = DoubleRect{};
        return false;
    }
    *this = DoubleRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    return true;
}

void DoubleRect::Normalize() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void DoubleRect::Offset(double dx, double dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

// Both sides move, so the width shrinks by twice dx; negative amounts enlarge the rectangle.
void DoubleRect::Deflate(double dx, double dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
}

DoublePoint DoubleRect::GetCenter() const {
    return {left + (right - left) * 0.5, top + (bottom - top) * 0.5};
}

void DoubleRect::ToRect(RECT& out, bool round) const {
    const auto convert = [round](double value) {
        return round ? RoundToInt(value) : static_cast<int>(value);
    };
    out = RECT{convert(left), convert(top), convert(right), convert(bottom)};
}

double DoubleRect::ScaleToFit(const DoubleRect& source, const DoubleRect& target) {
    if (target.Width() == 0 || target.Height() == 0)
        return 0.0;
    // The larger ratio is the tighter limit, and dividing by it makes both directions fit: 200 by
    // 100 into 100 by 100 gives max(2, 1) = 2.
    return std::max(source.Width() / target.Width(), source.Height() / target.Height());
}

DoubleRect DoubleRect::FitRect(const DoubleRect& source, const DoubleRect& target) {
    const double scale = ScaleToFit(source, target);
    // Keeps the division below from running with a zero scale.
    if (scale == 0 || !std::isfinite(scale))
        return target;
    const double factor = 1.0 / scale;
    const double fittedRight = target.left + source.Width() * factor;
    const double fittedBottom = target.top + source.Height() * factor;
    const double shiftX = (target.right - fittedRight) / 2;
    const double shiftY = (target.bottom - fittedBottom) / 2;
    // For a source of 200 by 100 and a target of 0, 0, 100, 100 the factor is 0.5 and the fitted
    // size 100 by 50; shiftY is 25, so the answer is 0, 25, 100, 75.
    return {target.left + shiftX, target.top + shiftY, fittedRight + shiftX, fittedBottom + shiftY};
}

RECT DoubleRect::FitRectRounded(int sourceLeft, int sourceTop, int sourceRight, int sourceBottom,
                                int targetLeft, int targetTop, int targetRight, int targetBottom) {
    const DoubleRect fitted = FitRect(DoubleRect{double(sourceLeft), double(sourceTop),
                                                 double(sourceRight), double(sourceBottom)},
                                      DoubleRect{double(targetLeft), double(targetTop),
                                                 double(targetRight), double(targetBottom)});
    RECT out{};
    fitted.ToRect(out, true);
    return out;
}

DoubleQuad::DoubleQuad(const DoubleRect& rect)
    : corners{{rect.left, rect.top},
              {rect.right, rect.top},
              {rect.right, rect.bottom},
              {rect.left, rect.bottom}} {}

void DoubleQuad::GetBounds(DoubleRect& out, bool reset) const {
    // Starting at a corner rather than at zero keeps the origin out of the box.
    if (reset)
        out = DoubleRect{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    // Testing the right side only when the left test fails relies on out having left <= right and
    // top <= bottom on entry, which matters when reset is false.
    for (const DoublePoint& corner : corners) {
        if (corner.x < out.left)
            out.left = corner.x;
        else if (corner.x > out.right)
            out.right = corner.x;
        if (corner.y < out.top)
            out.top = corner.y;
        else if (corner.y > out.bottom)
            out.bottom = corner.y;
    }
}
