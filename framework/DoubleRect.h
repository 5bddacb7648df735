#pragma once
// Points and rectangles in logical (floating-point) units, shared by the drawing interface,
// the views and everything that lays out or draws in logical units.

#include "platform/base/WinTypes.h"

struct DoublePoint {
    double x = 0.0;
    double y = 0.0;
};

// Rounds half away from zero with a bias of 0.5000001, then truncates: 2.4999999 gives 3.
int RoundToInt(double value);

struct DoubleRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    // Inside with the edges, with a tolerance of 1e-8 on every side.
    bool Contains(const DoublePoint& point) const;
    // The overlap of a and b into this rectangle (which may be a or b). False, with all
    // zeros, when either has no width or height or they do not overlap; touching overlaps.
    bool Intersect(const DoubleRect& a, const DoubleRect& b);
    void Normalize();
    void Offset(double dx, double dy);
    void Deflate(double dx, double dy);
    DoublePoint GetCenter() const;
    // Left, top, right, bottom with RoundToInt, or truncated toward zero.
    void ToRect(RECT& out, bool round) const;

    // The larger of the width and height ratios of source to target; 0 when the target has
    // no width or height.
    static double ScaleToFit(const DoubleRect& source, const DoubleRect& target);
    // The source scaled to fill the target in one direction and centred in the other. When
    // no scale exists (no width or height on either side) the answer is the target.
    static DoubleRect FitRect(const DoubleRect& source, const DoubleRect& target);
    static RECT FitRectRounded(int sourceLeft, int sourceTop, int sourceRight, int sourceBottom,
                               int targetLeft, int targetTop, int targetRight, int targetBottom);
};

// The four corners of a rectangle: top-left, top-right, bottom-right, bottom-left.
struct DoubleQuad {
    DoublePoint corners[4];

    DoubleQuad() = default;
    explicit DoubleQuad(const DoubleRect& rect);
    // With `reset` out becomes the corners' bounding box; otherwise out grows to hold them.
    void GetBounds(DoubleRect& out, bool reset) const;
};
