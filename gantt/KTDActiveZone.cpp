/*
 * Keeps a zone's rectangle and reports its changes. A loud setter works out the difference from
 * the old bounds, stores the new ones through the quiet setters, and then hands an event to
 * SendOwn if the zone is enabled. Storing ends in StoreBounds, which climbs the parent chain to
 * tell the draw manager. IsHeard climbs the same chain to find the one listener that does not
 * count.
 */
#include "gantt/KTDActiveZone.h"

#include "gantt/KTDDrawManager.h"
#include "gantt/KTDDrawing.h"

CKTDActiveZone::CKTDActiveZone(CKTDObject* parent, int id, int value) : m_id(id), m_value(value) {
    SetParent(parent);
    SetDropWhileDispatching(false);
    SetRepeat(true);
}

void CKTDActiveZone::SendOwn(std::unique_ptr<CKTDEvent> event) {
    if (!IsHeard()) {
        return;
    }
    const bool flushNow = !IsDispatching();
    Post(std::move(event), flushNow);
}

bool CKTDActiveZone::IsHeard() const {
    // An event joining a batch in delivery, or one queued before it, keeps its place.
    if (IsDispatching() || !GetOpenBatch().empty()) {
        return true;
    }
    // Stays null when no draw manager is above, so there is then no listener to leave out.
    const CEventListener<TKTDEvent>* inert = nullptr;
    for (CKTDObject* up = GetParent(); up != nullptr; up = up->GetParent()) {
        if (up->IsKindOf(dtDrawManager)) {
            inert = static_cast<CKTDDrawManager*>(up);
            break;
        }
    }
    return HasListenerOtherThan(inert);
}

// Id, value and parent stay this zone's own.
void CKTDActiveZone::CopyFrom(const CKTDActiveZone& zone) {
    m_enabled = zone.m_enabled;
    StoreBounds(zone.m_bounds);
}

void CKTDActiveZone::StoreBounds(const DoubleRect& rect) {
    m_bounds = rect;
    NotifyGeometry();
}

void CKTDActiveZone::NotifyGeometry() const {
    for (CKTDObject* up = GetParent(); up != nullptr; up = up->GetParent()) {
        if (up->IsKindOf(dtDrawManager)) {
            static_cast<CKTDDrawManager*>(up)->SceneGeometryChanged();
            return;
        }
    }
}

void CKTDActiveZone::ChangeBounds(const DoubleRect& rect) {
    // The differences must be taken before PutBounds overwrites m_bounds. Going from (0, 0, 10,
    // 10) to (5, 0, 25, 10) gives dx 5, dy 0, dw 10 and dh 0.
    const double dx = rect.left - m_bounds.left;
    const double dy = rect.top - m_bounds.top;
    const double dw = rect.Width() - m_bounds.Width();
    const double dh = rect.Height() - m_bounds.Height();
    if (dx == 0 && dy == 0 && dw == 0 && dh == 0) {
        return;
    }
    PutBounds(rect);
    if (IsEnabled()) {
        SendOwn(std::make_unique<CKTDIEChangeBound>(this, dx, dy, dw, dh));
    }
}

void CKTDActiveZone::MoveTo(const DoublePoint& point) {
    const double dx = point.x - m_bounds.left;
    const double dy = point.y - m_bounds.top;
    if (dx == 0 && dy == 0) {
        return;
    }
    // Only shifts the rectangle, so the event reports zero for both size changes.
    PutPosition(point);
    if (IsEnabled()) {
        SendOwn(std::make_unique<CKTDIEChangeBound>(this, dx, dy, 0, 0));
    }
}

void CKTDActiveZone::MoveBy(const DoublePoint& delta) {
    if (delta.x == 0 && delta.y == 0) {
        return;
    }
    Offset(delta);
    if (IsEnabled()) {
        SendOwn(std::make_unique<CKTDIEChangeBound>(this, delta.x, delta.y, 0, 0));
    }
}

CKTDDrawing* CKTDActiveZone::GetDrawing() const {
    // Null when the parent is missing or is no drawing; BringToFront and SendToBack then do
    // nothing.
    return dynamic_cast<CKTDDrawing*>(GetParent());
}

DoubleRect& CKTDActiveZone::GetBounds(DoubleRect& out) const {
    out = m_bounds;
    return out;
}

void CKTDActiveZone::PutBounds(const DoubleRect& rect) {
    StoreBounds(rect);
}

void CKTDActiveZone::PutPosition(const DoublePoint& point) {
    // Turns the target into a shift: with the corner at (5, 5), a point of (20, 5) offsets by (15,
    // 0).
    Offset({point.x - m_bounds.left, point.y - m_bounds.top});
}

void CKTDActiveZone::Offset(const DoublePoint& delta) {
    if (delta.x == 0 && delta.y == 0) {
        return;
    }
    DoubleRect moved = m_bounds;
    moved.Offset(delta.x, delta.y);
    // Goes through the virtual PutBounds, so a class that overrides it also sees moves.
    PutBounds(moved);
}

void CKTDActiveZone::BringToFront() {
    if (CKTDDrawing* drawing = GetDrawing()) {
        drawing->HandleToFront(this);
    }
}

void CKTDActiveZone::SendToBack() {
    if (CKTDDrawing* drawing = GetDrawing()) {
        drawing->HandleToBack(this);
    }
}

CKTDActiveZone* CKTDActiveZone::HitTest(const DoublePoint& point) {
    return IsEnabled() && m_bounds.Contains(point) ? this : nullptr;
}
