#pragma once
// A path of figures made of lines and Bézier curves (arcs and ellipses become curves). Lines
// and arcs join the open figure; rectangles, ellipses and polygons are closed figures of their
// own; after CloseFigure or StartFigure the next part starts a new figure.

#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>
#include <vector>

namespace Gdiplus {

class Pen;

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate) : fillMode_(fillMode) {}

    GraphicsPath* Clone() const { return new GraphicsPath(*this); }
    Status Reset();
    FillMode GetFillMode() const { return fillMode_; }
    Status SetFillMode(FillMode mode);
    Status StartFigure();
    Status CloseFigure();
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const PointF& a, const PointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
    Status AddLines(const PointF* points, INT count);
    Status AddRectangle(const RectF& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const RectF& rect) {
        return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
    }
    // Angles in degrees, clockwise on the screen, measured geometrically on the ellipse.
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle) {
        return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    }
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status AddPolygon(const PointF* points, INT count);
    Status AddPath(const GraphicsPath* path, BOOL connect);
    Status Transform(const Matrix* matrix);
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    INT GetPointCount() const;
    Status GetLastStatus() const { return Ok; }

    // Emits the path into a Cairo context in its current user space.
    void Emit(cairo_t* cr) const;
    bool IsEmpty() const { return segments_.empty(); }
    // The same figures, point for point, with the same fill mode.
    bool operator==(const GraphicsPath& other) const;

private:
    struct Segment {
        enum Kind { Move, Line, Curve, Close } kind;
        PointF p[3];
    };
    void MoveOrJoin(const PointF& p);
    void Curve(const PointF& c1, const PointF& c2, const PointF& end);

    FillMode fillMode_;
    std::vector<Segment> segments_;
    bool figureOpen_ = false;
    PointF current_;
};

} // namespace Gdiplus
