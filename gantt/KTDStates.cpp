/*
 * Turns mouse events into hovering, pressing, holding and dragging. The two hover states hit-test
 * each move and keep the manager's hot zone up to date. A press stores the press point, from which
 * holding and dragging measure. Holding becomes dragging at the first move to another point, and a
 * release while dragging goes back through holding, which moves the real drawing.
 */
#include "gantt/KTDActiveZone.h"
#include "gantt/KTDDrawManager.h"
#include "gantt/KTDStateHolding.h"
#include "gantt/KTDStateManager.h"
#include "gantt/KTDStateMouseOn.h"
#include "gantt/KTDStateNothing.h"
#include "gantt/KTDStateWYSIWYG.h"

namespace {

// The comparison is exact, with no tolerance, so the smallest move off the press point already
// counts as a drag.
bool SamePoint(const DoublePoint& a, const DoublePoint& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

void CKTDStateNothing::OnMouseMove(int /*flags*/, const DoublePoint& point) {
    CKTDActiveZone* hit = Manager().GetDrawManager()->HitTest(point);
    Manager().SetHotZone(hit);
    if (hit != nullptr) {
        Manager().SetState(CKTDStateManager::kMouseOn);
    }
}

void CKTDStateNothing::OnLButtonDown(int /*flags*/, const DoublePoint& /*point*/) {
    Manager().GetDrawManager()->ClearSelection();
}

void CKTDStateNothing::OnLButtonDblClk(int /*flags*/, const DoublePoint& /*point*/) {
    Manager().GetDrawManager()->ClearSelection();
}

void CKTDStateMouseOn::OnMouseMove(int /*flags*/, const DoublePoint& point) {
    CKTDActiveZone* hit = Manager().GetDrawManager()->HitTest(point);
    Manager().SetHotZone(hit);
    if (hit == nullptr) {
        Manager().SetState(CKTDStateManager::kNothing);
    }
}

void CKTDStateMouseOn::OnLButtonDown(int /*flags*/, const DoublePoint& point) {
    // The press point has to be stored before the state changes: holding compares moves with it,
    // and dragging takes its grab offset from it.
    Manager().SetPressPoint(point);
    CKTDDrawManager* drawManager = Manager().GetDrawManager();
    drawManager->ClearSelection();
    if (CKTDActiveZone* hot = Manager().GetHotZone()) {
        drawManager->Select(hot->GetDrawing());
    }
    Manager().SetState(CKTDStateManager::kHolding);
}

void CKTDStateMouseOn::OnLButtonDblClk(int /*flags*/, const DoublePoint& /*point*/) {
    CKTDDrawManager* drawManager = Manager().GetDrawManager();
    drawManager->ClearSelection();
    if (CKTDActiveZone* hot = Manager().GetHotZone()) {
        drawManager->Select(hot->GetDrawing());
    }
}

int CKTDStateMouseOn::GetCursorKind() const {
    const CKTDActiveZone* hot = Manager().GetHotZone();
    return hot != nullptr ? hot->GetValue() : 0;
}

void CKTDStateHolding::OnMouseMove(int flags, const DoublePoint& point) {
    // Without a feedback manager the hold simply goes on, and the move is made at the release.
    if (SamePoint(point, Manager().GetPressPoint()) ||
        !Manager().GetDrawManager()->HasWYSIWYGManager()) {
        return;
    }
    Manager().SetState(CKTDStateManager::kWYSIWYG);
    // The state is fetched again because it has just changed. Passing the same move on lets the
    // copy follow from this event, not from the next one.
    Manager().GetState()->OnMouseMove(flags, point);
}

void CKTDStateHolding::OnLButtonUp(int /*flags*/, const DoublePoint& point) {
    const DoublePoint& press = Manager().GetPressPoint();
    CKTDActiveZone* hot = Manager().GetHotZone();
    // A release at the press point is a click and moves nothing. Pressed at (10, 5) and released
    // at (14, 5), the zone moves by (4, 0).
    if (!SamePoint(point, press) && hot != nullptr) {
        hot->MoveBy({point.x - press.x, point.y - press.y});
    }
    Manager().SetState(CKTDStateManager::kMouseOn);
}

int CKTDStateHolding::GetCursorKind() const {
    const CKTDActiveZone* hot = Manager().GetHotZone();
    return hot != nullptr ? hot->GetValue() : 1;
}

void CKTDStateWYSIWYG::OnEnter() {
    CKTDDrawManager* drawManager = Manager().GetDrawManager();
    // The copies must exist before the hit test, or the press point could find only the original
    // drawing.
    drawManager->BeginWYSIWYG();
    const DoublePoint& press = Manager().GetPressPoint();
    m_copy = drawManager->HitTest(press);
    if (m_copy != nullptr) {
        DoubleRect bounds;
        m_copy->GetBounds(bounds);
        m_last = {bounds.left, bounds.top};
    } else {
        m_last = press;
    }
    // The copy stays where the mouse holds it, as the drawing does when the button comes up.
    m_grab = {press.x - m_last.x, press.y - m_last.y};
}

void CKTDStateWYSIWYG::OnLeave() {
    Manager().GetDrawManager()->EndWYSIWYG();
    m_copy = nullptr;
    m_last = Manager().GetPressPoint();
}

void CKTDStateWYSIWYG::OnMouseMove(int /*flags*/, const DoublePoint& point) {
    // With the copy's corner at (100, 40) and the press at (112, 45), the grab is (12, 5). A mouse
    // at (130, 45) then asks for the corner (118, 40).
    const DoublePoint corner{point.x - m_grab.x, point.y - m_grab.y};
    if (SamePoint(corner, m_last) || m_copy == nullptr) {
        return;
    }
    m_copy->MoveTo(corner);
    DoubleRect bounds;
    m_copy->GetBounds(bounds);
    // The corner is read back, not assumed, so m_last holds where the copy really came to rest.
    m_last = {bounds.left, bounds.top};
}

void CKTDStateWYSIWYG::OnLButtonUp(int flags, const DoublePoint& point) {
    // This switch runs OnLeave, which ends the feedback before the holding state moves the real
    // drawing by the whole distance.
    Manager().SetState(CKTDStateManager::kHolding);
    Manager().GetState()->OnLButtonUp(flags, point);
}

int CKTDStateWYSIWYG::GetCursorKind() const {
    return m_copy != nullptr ? m_copy->GetValue() : 1;
}
