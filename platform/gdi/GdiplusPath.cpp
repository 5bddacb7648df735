/*
 * Records figures as a list of move, line, curve and close segments, then replays them into a
 * Cairo context or measures them. The Add methods enter through MoveOrJoin, directly or by way of
 * each other, except AddPath, which copies segments; figureOpen_ decides whether a new part is
 * joined by a line or starts with a move. Arcs become cubic curves when added, so later code
 * handles only the four segment kinds. GetBounds replays the path through Emit into a per-thread
 * context.
 */
#include "platform/gdi/GdiplusPath.h"

#include "platform/gdi/GdiplusPen.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

constexpr double kRadians = M_PI / 180.0;

// The parameter of the point at a geometric angle on an ellipse with radii a, b.
double ParameterOf(double degrees, double a, double b) {
    double angle = degrees * kRadians;
    if (a == b)
        return angle;
    double t = std::atan2(std::sin(angle) / b, std::cos(angle) / a);
    // Keep the parameter in the same turn as the angle.
    double turns = std::floor(angle / (2 * M_PI));
    // The result of atan2 lies within half a turn of zero, so whole turns are added back. For 200
    // degrees at a = 2, b = 1 it gives about -144, which the test below lifts to 216.
    t += turns * 2 * M_PI;
    if (t < angle - M_PI)
        t += 2 * M_PI;
    else if (t > angle + M_PI)
        t -= 2 * M_PI;
    return t;
}

} // namespace

Status GraphicsPath::Reset() {
    segments_.clear();
    figureOpen_ = false;
    fillMode_ = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode mode) {
    fillMode_ = mode;
    return Ok;
}

Status GraphicsPath::StartFigure() {
    figureOpen_ = false;
    return Ok;
}

Status GraphicsPath::CloseFigure() {
    // Closing without an open figure adds nothing, so repeated calls do not pile up Close
    // segments.
    if (figureOpen_)
        segments_.push_back(Segment{Segment::Close, {}});
    figureOpen_ = false;
    return Ok;
}

// Callers that need a figure of their own clear figureOpen_ first, which turns the join into a
// move.
void GraphicsPath::MoveOrJoin(const PointF& p) {
    if (figureOpen_)
        segments_.push_back(Segment{Segment::Line, {p}});
    else
        segments_.push_back(Segment{Segment::Move, {p}});
    figureOpen_ = true;
    current_ = p;
}

void GraphicsPath::Curve(const PointF& c1, const PointF& c2, const PointF& end) {
    segments_.push_back(Segment{Segment::Curve, {c1, c2, end}});
    current_ = end;
}

// The start point is added even if it equals the current end: lines (0,0)-(10,0) and
// (10,0)-(10,10) give four points, with a zero-length line between them.
Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
    MoveOrJoin(PointF(x1, y1));
    segments_.push_back(Segment{Segment::Line, {PointF(x2, y2)}});
    current_ = PointF(x2, y2);
    return Ok;
}

Status GraphicsPath::AddLines(const PointF* points, INT count) {
    if (!points || count < 2)
        return InvalidParameter;
    MoveOrJoin(points[0]);
    for (INT i = 1; i < count; ++i)
        segments_.push_back(Segment{Segment::Line, {points[i]}});
    current_ = points[count - 1];
    return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& r) {
    figureOpen_ = false;
    MoveOrJoin(PointF(r.X, r.Y));
    segments_.push_back(Segment{Segment::Line, {PointF(r.X + r.Width, r.Y)}});
    segments_.push_back(Segment{Segment::Line, {PointF(r.X + r.Width, r.Y + r.Height)}});
    segments_.push_back(Segment{Segment::Line, {PointF(r.X, r.Y + r.Height)}});
    // The Close segment draws the fourth side, so a rectangle counts four points.
    return CloseFigure();
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
    figureOpen_ = false;
    // A full turn gives one move and four curves, 13 points in all. If the size is refused no
    // figure is open, and CloseFigure adds nothing.
    Status status = AddArc(x, y, width, height, 0, 360);
    CloseFigure();
    return status;
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                            REAL sweepAngle) {
    // Checked before anything is added, so a refused arc leaves the segments alone.
    if (width <= 0 || height <= 0)
        return InvalidParameter;
    double a = width / 2.0, b = height / 2.0;
    double cx = x + a, cy = y + b;
    double sweep = std::clamp<double>(sweepAngle, -360, 360);
    double t0 = ParameterOf(startAngle, a, b);
    double t1 = ParameterOf(startAngle + sweep, a, b);
    // A full turn starts and ends at the same place, so its end is set from the start directly.
    // Otherwise the end is shifted by a turn if it fell on the wrong side, to keep the direction
    // of the sweep.
    if (std::abs(sweep) >= 360)
        t1 = t0 + (sweep > 0 ? 2 * M_PI : -2 * M_PI);
    else if (sweep > 0 && t1 < t0)
        t1 += 2 * M_PI;
    else if (sweep < 0 && t1 > t0)
        t1 -= 2 * M_PI;
    auto point = [&](double t) {
        return PointF(static_cast<REAL>(cx + a * std::cos(t)),
                      static_cast<REAL>(cy + b * std::sin(t)));
    };
    MoveOrJoin(point(t0));
    // Cubic pieces of at most a quarter turn.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(t1 - t0) / (M_PI / 2) - 1e-9)));
    double step = (t1 - t0) / pieces;
    // Length of the control handles relative to the radii, about 0.5523 for a quarter turn. It is
    // negative for a negative sweep, which turns the handles round to match.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        double s = t0 + i * step, e = s + step;
        PointF c1(static_cast<REAL>(cx + a * (std::cos(s) - k * std::sin(s))),
                  static_cast<REAL>(cy + b * (std::sin(s) + k * std::cos(s))));
        PointF c2(static_cast<REAL>(cx + a * (std::cos(e) + k * std::sin(e))),
                  static_cast<REAL>(cy + b * (std::sin(e) - k * std::cos(e))));
        Curve(c1, c2, point(e));
    }
    return Ok;
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3,
                               const PointF& p4) {
    MoveOrJoin(p1);
    Curve(p2, p3, p4);
    return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
    // Checked before figureOpen_ is cleared, so a refused call does not end the current figure.
    // AddLines can then no longer fail.
    if (!points || count < 3)
        return InvalidParameter;
    figureOpen_ = false;
    AddLines(points, count);
    return CloseFigure();
}

Status GraphicsPath::AddPath(const GraphicsPath* path, BOOL connect) {
    if (!path)
        return InvalidParameter;
    for (std::size_t i = 0; i < path->segments_.size(); ++i) {
        Segment s = path->segments_[i];
        // Connecting changes only the first move into a line, and only while a figure is open
        // here; later figures of the added path stay separate.
        if (i == 0 && connect && figureOpen_ && s.kind == Segment::Move)
            s.kind = Segment::Line;
        segments_.push_back(s);
    }
    figureOpen_ = path->figureOpen_;
    current_ = path->current_;
    return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix) {
    if (!matrix)
        return Ok;
    // Moving the control points is enough, since an affine map of a Bézier curve is the curve of
    // the mapped points. Close segments carry no points.
    for (Segment& s : segments_) {
        int n = s.kind == Segment::Curve ? 3 : (s.kind == Segment::Close ? 0 : 1);
        matrix->TransformPoints(s.p, n);
    }
    matrix->TransformPoints(&current_, 1);
    return Ok;
}

INT GraphicsPath::GetPointCount() const {
    INT count = 0;
    for (const Segment& s : segments_)
        count += s.kind == Segment::Curve ? 3 : (s.kind == Segment::Close ? 0 : 1);
    return count;
}

// Adds to whatever path the context already holds, and does not set the fill rule; the caller sees
// to both.
void GraphicsPath::Emit(cairo_t* cr) const {
    for (const Segment& s : segments_) {
        switch (s.kind) {
        case Segment::Move:
            cairo_move_to(cr, s.p[0].X, s.p[0].Y);
            break;
        case Segment::Line:
            cairo_line_to(cr, s.p[0].X, s.p[0].Y);
            break;
        case Segment::Curve:
            cairo_curve_to(cr, s.p[0].X, s.p[0].Y, s.p[1].X, s.p[1].Y, s.p[2].X, s.p[2].Y);
            break;
        case Segment::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

namespace {

// Measuring a path needs a context but no pixels: one per thread serves every measurement
// (fills with gradients measure each path).
struct MeasuringSurface {
    MeasuringSurface()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr(cairo_create(surface)) {}
    ~MeasuringSurface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    MeasuringSurface(const MeasuringSurface&) = delete;
    MeasuringSurface& operator=(const MeasuringSurface&) = delete;
    // Must stay declared before cr: members are initialised in declaration order, and the context
    // is created from the surface.
    cairo_surface_t* surface;
    cairo_t* cr;
};

// The context is lent, not given: callers must not destroy it, and the next measurement on the
// same thread reuses it.
cairo_t* MeasuringContext() {
    thread_local MeasuringSurface measuring;
    // A bad matrix puts a context in error for good; the next measurement starts afresh.
    if (cairo_status(measuring.cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(measuring.cr);
        measuring.cr = cairo_create(measuring.surface);
    }
    // Removes any transform a previous user left behind.
    cairo_identity_matrix(measuring.cr);
    return measuring.cr;
}

} // namespace

// Coordinates are compared exactly, and only the points a segment kind uses. Whether the last
// figure is still open is not compared.
bool GraphicsPath::operator==(const GraphicsPath& other) const {
    if (fillMode_ != other.fillMode_ || segments_.size() != other.segments_.size())
        return false;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& a = segments_[i];
        const Segment& b = other.segments_[i];
        const int points = a.kind == Segment::Curve ? 3 : a.kind == Segment::Close ? 0 : 1;
        if (a.kind != b.kind)
            return false;
        for (int k = 0; k < points; ++k)
            if (a.p[k].X != b.p[k].X || a.p[k].Y != b.p[k].Y)
                return false;
    }
    return true;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const {
    if (!bounds)
        return InvalidParameter;
    *bounds = RectF();
    if (segments_.empty())
        return Ok;
    cairo_t* cr = MeasuringContext();
    cairo_new_path(cr);
    if (matrix)
        cairo_set_matrix(cr, &matrix->Native());
    Emit(cr);
    double x1, y1, x2, y2;
    // Cairo stored the points transformed while the matrix was set. Going back to identity before
    // measuring gives the box in transformed space: a 10 x 10 square scaled by 2 measures 20 x 20,
    // where it would otherwise measure 10 x 10 again.
    if (matrix)
        cairo_identity_matrix(cr);
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // Leaves no path behind in the shared context.
    cairo_new_path(cr);
    if (pen) {
        // Half the pen width is added on each side, unscaled by the matrix: a width of 4 turns
        // 0..20 into -2..22.
        double grow = pen->GetWidth() / 2.0;
        x1 -= grow;
        y1 -= grow;
        x2 += grow;
        y2 += grow;
    }
    *bounds = RectF(static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2 - x1),
                    static_cast<REAL>(y2 - y1));
    return Ok;
}

} // namespace Gdiplus
