/*
 * Draws a link as a route of horizontal and vertical segments between two drawings, with an
 * arrowhead at the end. The route is kept in m_points, and m_routeDirty tells that it is out of
 * date. Changing an end or the type only sets that flag, and the route is worked out when points
 * are asked for or a paint may reach the link; a bounds change of an end routes at once. The link
 * listens to its end drawings, so replacing or deleting one must also take it off that drawing's
 * listeners.
 */
#include "gantt/KTDGanttLink.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDStyle.h"
#include "gantt/KTDUpdateScope.h"

#include <algorithm>

CKTDGanttLink::CKTDGanttLink(int id, int type, CKTDDrawing* from, CKTDDrawing* to, int value)
    : CKTDConnector(id, from, to, value), m_type(type) {}

// The copy joins the same two end drawings as this link and gets id 0.
CKTDDrawing* CKTDGanttLink::Clone() {
    CKTDGanttDrawManager* manager = GetGanttDrawManager();
    return manager != nullptr ? manager->CreateLink(0, m_type, GetFrom(), GetTo(), GetValue())
                              : nullptr;
}

CKTDGanttDrawManager* CKTDGanttLink::GetGanttDrawManager() const {
    return dynamic_cast<CKTDGanttDrawManager*>(GetDrawManager());
}

// `end` refers to the connector's own slot for that end. Null clears it; a drawing that is neither
// a task nor a milestone is ignored and the old end stays. The equality test keeps the link from
// being added as a listener again for an end it already has.
void CKTDGanttLink::SetEnd(CKTDDrawing*& end, CKTDDrawing* drawing) {
    if (drawing != nullptr && !drawing->IsKindOf(dtTask) && !drawing->IsKindOf(dtMilestone)) {
        return;
    }
    if (drawing == end) {
        return;
    }
    if (end != nullptr) {
        end->RemoveListener(this);
    }
    if (drawing != nullptr) {
        drawing->AddListener(this);
    }
    end = drawing;
    m_routeDirty = true;
    InvalidateAll();
}

void CKTDGanttLink::SetFrom(CKTDDrawing* from) {
    SetEnd(FromEnd(), from);
}

void CKTDGanttLink::SetTo(CKTDDrawing* to) {
    SetEnd(ToEnd(), to);
}

void CKTDGanttLink::SetFromDrawing(IKTDDrawing* from) {
    SetFrom(dynamic_cast<CKTDDrawing*>(from));
}

void CKTDGanttLink::SetToDrawing(IKTDDrawing* to) {
    SetTo(dynamic_cast<CKTDDrawing*>(to));
}

void CKTDGanttLink::SetLinkType(int type) {
    if (type == m_type) {
        return;
    }
    m_type = type;
    m_routeDirty = true;
    InvalidateAll();
}

// One scope spans the three setters, since each may invalidate the link by itself.
void CKTDGanttLink::SetLink(int type, IKTDDrawing* from, IKTDDrawing* to) {
    CKTDUpdateScope update(GetDrawManager());
    SetLinkType(type);
    SetFromDrawing(from);
    SetToDrawing(to);
}

void CKTDGanttLink::CopyFromLink(const CKTDGanttLink& other) {
    CKTDUpdateScope update(GetDrawManager());
    CopyFromConnector(other);
    m_type = other.m_type;
    InvalidateAll();
}

// The count is returned even when `out` is null or too small, so a caller can ask for the size
// first. A buffer that is too small gets no points at all, not a part of them.
int CKTDGanttLink::GetPoints(DoublePoint* out, int capacity) {
    if (m_routeDirty) {
        Route();
    }
    const int count = static_cast<int>(m_points.size());
    if (out != nullptr && capacity >= count) {
        std::copy(m_points.begin(), m_points.end(), out);
    }
    return count;
}

std::vector<DoublePoint> CKTDGanttLink::CopyPoints() {
    if (m_routeDirty) {
        Route();
    }
    return m_points;
}

void CKTDGanttLink::Route() {
    m_points.clear();
    CKTDDrawing* from = GetFrom();
    CKTDDrawing* to = GetTo();
    // A link that cannot be routed counts as up to date with no points, so it is not tried again
    // until something marks it dirty.
    if (from == nullptr || to == nullptr || m_type == kNone || GetStyle() == nullptr) {
        m_routeDirty = false;
        return;
    }
    const DoubleRect& f = from->Bounds();
    const DoubleRect& g = to->Bounds();
    const double fy = f.top + (f.bottom - f.top) * 0.5;
    const double gy = g.top + (g.bottom - g.top) * 0.5;
    const unsigned gap = static_cast<unsigned>(GetStyle()->GetAttachGap());
    const double s = gap;
    // The level at which a six-point route runs back: one gap from the start's middle, towards the
    // target. With fy 10, gy 40 and a gap of 5 it is 15; with equal heights it lies above.
    const double y2 = fy < gy ? fy + s : fy - s;
    double left = 0;
    double right = 0;
    switch (m_type) {
    case kFinishToStart:
        // Four points need room for one gap out of the first bar and one into the second. With s =
        // 5 and f.right = 100, a g.left of 110 turns once, at 105. A g.left of 90 instead goes out
        // to 105, back along y2 to 85, then into 90.
        if (g.left - f.right >= 2 * s) {
            m_points = {{f.right, fy}, {f.right + s, fy}, {f.right + s, gy}, {g.left, gy}};
            left = f.right;
            right = g.left;
        } else {
            m_points = {{f.right, fy},    {f.right + s, fy}, {f.right + s, y2},
                        {g.left - s, y2}, {g.left - s, gy},  {g.left, gy}};
            left = g.left - s;
            right = f.right + s;
        }
        break;
    case kFinishToFinish: {
        // The trunk stands one gap beyond the bar that ends later: right edges of 100 and 140 with
        // a gap of 5 put it at 145. Start-to-start mirrors this on the left.
        const double x = std::max(f.right, g.right) + s;
        m_points = {{f.right, fy}, {x, fy}, {x, gy}, {g.right, gy}};
        left = std::min(f.right, g.right);
        right = x;
        break;
    }
    case kStartToStart: {
        const double x = std::min(f.left, g.left) - s;
        m_points = {{f.left, fy}, {x, fy}, {x, gy}, {g.left, gy}};
        left = x;
        right = std::max(f.left, g.left);
        break;
    }
    case kStartToFinish:
        // The mirror image of finish-to-start: out of the left edge of the first bar and into the
        // right edge of the second.
        if (f.left - g.right >= 2 * s) {
            m_points = {{f.left, fy}, {f.left - s, fy}, {f.left - s, gy}, {g.right, gy}};
            left = g.right;
            right = f.left;
        } else {
            m_points = {{f.left, fy},      {f.left - s, fy},  {f.left - s, y2},
                        {g.right + s, y2}, {g.right + s, gy}, {g.right, gy}};
            left = f.left - s;
            right = g.right + s;
        }
        break;
    // An unknown type leaves no points, and the link gets empty bounds.
    default:
        break;
    }
    DoubleRect bounds;
    if (!m_points.empty()) {
        bounds = {left, std::min(fy, gy), right, std::max(fy, gy)};
        // Room for the head where the route ends.
        const double half = gap / 2;
        // Exact comparison works because bounds.top is itself either fy or gy, copied. `gap` is an
        // integer, so a gap of 5 gives a half of 2, the same size DrawArrow uses for the head.
        if (m_points.back().y == bounds.top) {
            bounds.top -= half;
        } else {
            bounds.bottom += half;
        }
    }
    CKTDConnector::PutBounds(bounds);
    m_routeDirty = false;
}

bool CKTDGanttLink::IsInView(const DoubleRect* clip) {
    if (m_routeDirty) {
        // A large plan's first paint would route every link: one that cannot reach the
        // painted part waits until something needs its route.
        if (clip != nullptr && !MayReach(*clip)) {
            // The route stays marked dirty, so a later paint that does reach the link will still
            // work it out.
            return false;
        }
        Route();
    }
    // The base test comes after routing because Route is what sets the link's bounds.
    if (!CKTDConnector::IsInView(clip)) {
        return false;
    }
    // A printed page below a task with many successors (or above one with many predecessors)
    // is crossed by the trunks of all their links: each that only passes through draws the
    // same line there as the first, so only the first is drawn, and a page's work stays with
    // what lies on it.
    CKTDDrawManager* manager = GetDrawManager();
    // The order of these tests matters. FirstLineThrough is asked last, once PassesThrough has
    // filled in `x` and has ruled out a null pen.
    double x = 0;
    return clip == nullptr || manager == nullptr || !manager->IsPaintingTo() ||
           !PassesThrough(*clip, x) || manager->FirstLineThrough(x, *GetPen());
}

// Answers true when a single segment comes near the clip and it is a vertical one spanning the
// widened height. With a clip from 0 to 100 and a reach of 12, a trunk from -40 to 200 passes
// through, while one from -40 to 90 ends inside and must be drawn. `x` has meaning only when the
// answer is true.
bool CKTDGanttLink::PassesThrough(const DoubleRect& clip, double& x) const {
    const GraphicsPen* pen = GetPen();
    if (pen == nullptr || GetStyle() == nullptr || m_points.size() < 2) {
        return false;
    }
    // What a point's stroke, join or head covers around it; one more for rounding to pixels.
    const double reach = pen->width + std::max(GetStyle()->GetAttachGap(), 0) + 1;
    const DoubleRect near{clip.left - reach, clip.top - reach, clip.right + reach,
                          clip.bottom + reach};
    bool found = false;
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const DoublePoint& a = m_points[i - 1];
        const DoublePoint& b = m_points[i];
        // Segments are horizontal or vertical, so comparing their extents with the widened clip is
        // an exact test.
        if (std::max(a.x, b.x) < near.left || std::min(a.x, b.x) > near.right ||
            std::max(a.y, b.y) < near.top || std::min(a.y, b.y) > near.bottom) {
            continue;
        }
        // A second segment nearby, a horizontal one, or an end within the height would show
        // something that another link's trunk does not.
        if (found || a.x != b.x || std::min(a.y, b.y) > near.top ||
            std::max(a.y, b.y) < near.bottom) {
            return false;
        }
        found = true;
        x = a.x;
    }
    return found;
}

// A cheap test from the ends' bounds, without a route. It may answer true for a link that turns
// out to miss the rectangle, which IsInView then finds after routing. Where it cannot judge, it
// answers true as well.
bool CKTDGanttLink::MayReach(const DoubleRect& rect) const {
    const CKTDDrawing* from = GetFrom();
    const CKTDDrawing* to = GetTo();
    if (from == nullptr || to == nullptr || GetStyle() == nullptr ||
        GetStyle()->GetAttachGap() < 0) {
        return true;
    }
    // Every route turns at most one attach gap outside the ends' bounds, its head included.
    const double gap = GetStyle()->GetAttachGap();
    const DoubleRect& f = from->Bounds();
    const DoubleRect& g = to->Bounds();
    const double left = std::min(f.left, g.left) - gap;
    const double right = std::max(f.right, g.right) + gap;
    const double top = std::min(f.top, g.top) - gap;
    const double bottom = std::max(f.bottom, g.bottom) + gap;
    return left <= rect.right && rect.left <= right && top <= rect.bottom && rect.top <= bottom;
}

void CKTDGanttLink::Paint() {
    // The six-point detours in Route set this size. GetPoints copies nothing into a smaller buffer
    // yet still returns the full count, so a longer route needs a larger constant here.
    constexpr int kLongestRoute = 6;
    DoublePoint points[kLongestRoute];
    const int count = GetPoints(points, kLongestRoute);
    CKTDDrawManager* manager = GetDrawManager();
    if (count < 2 || manager == nullptr || GetStyle() == nullptr) {
        return;
    }
    manager->DrawPolygon(points, count, GetPen(), nullptr);
    DrawArrow(points[count - 2], points[count - 1]);
}

// Draws the last stretch itself, not just the head, so that the legend can use it for a link
// without a route.
void CKTDGanttLink::DrawArrow(const DoublePoint& previous, const DoublePoint& tip) {
    CKTDDrawManager* manager = GetDrawManager();
    if (manager == nullptr || GetStyle() == nullptr) {
        return;
    }
    const double half = GetStyle()->GetAttachGap() / 2;
    // The head's direction comes from x alone, which suits routes because their last segment is
    // horizontal. With half = 2, a tip at 100 reached from 95 has its base at 98; reached from
    // 105, at 102.
    const double back = tip.x > previous.x ? tip.x - half : tip.x + half;
    manager->DrawLine(previous.x, previous.y, tip.x, tip.y, GetPen());
    const DoublePoint head[] = {tip, {back, tip.y - half}, {back, tip.y + half}, tip};
    manager->DrawPolygon(head, 4, GetPen(), &GetStyle()->GetFillBrush());
}

void CKTDGanttLink::OnEvent(const CKTDEvent& event) {
    if (event.IsKindOf(deChangeBound)) {
        const CKTDActiveZone* zone = static_cast<const CKTDIEChangeBound&>(event).zone;
        // Routing at once keeps the link's bounds in step with the moved end, without waiting for
        // a paint.
        if (zone != nullptr && (zone == GetFrom() || zone == GetTo())) {
            Route();
            return;
        }
        CKTDConnector::OnEvent(event);
        return;
    }
    if (event.IsKindOf(deDeleteDrawing)) {
        // The event has to arrive while the drawing still exists, because RemoveListener is called
        // on it before the end is forgotten. It is not passed on to the connector's handler.
        CKTDDrawing* deleted = static_cast<const CKTDIEDeleteDrawing&>(event).drawing;
        if (deleted != nullptr && deleted == GetFrom()) {
            deleted->RemoveListener(this);
            ForgetEnd(FromEnd());
        } else if (deleted != nullptr && deleted == GetTo()) {
            deleted->RemoveListener(this);
            ForgetEnd(ToEnd());
        }
    }
}
