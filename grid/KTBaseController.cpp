/*
 * Feeds undo and redo steps through one routine, so derived controllers react to both in the same
 * way and see just the kind of change.
 */
#include "grid/KTBaseController.h"

CKTBaseController::CKTBaseController(CSUUndoManager* undoManager)
    : ISUUndoManagerListener(undoManager) {}

void CKTBaseController::OnUndo(const SUChangeList& changes) {
    Deliver(changes);
}

void CKTBaseController::OnRedo(const SUChangeList& changes) {
    Deliver(changes);
}

void CKTBaseController::Deliver(const SUChangeList& changes) {
    // The begin and end hooks bracket the whole list, even an empty one, so a derived class can
    // prepare before the first object and finish once after the last.
    OnChangesBegin(changes);
    for (const auto& [kind, object] : changes)
        OnChange(kind, object);
    OnChangesEnd(changes);
}

void CKTBaseController::OnChange(ESUChangeKind kind, ISUUndoObject* object) {
    if (object == nullptr)
        return;
    switch (kind) {
    case suChangeReappears:
        OnObjectReappeared(object);
        break;
    case suChangeData:
        OnObjectChanged(object);
        break;
    case suChangeVanishes:
        OnObjectVanished(object);
        break;
    default:
        break;
    }
}
