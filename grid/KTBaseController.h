#pragma once
// The undo listener every controller shares: after each undo or redo step it sorts the changed
// objects into those that reappeared, changed or vanished.

#include "kernel/SUUndoManagerListener.h"

class CKTBaseController : public ISUUndoManagerListener {
public:
    explicit CKTBaseController(CSUUndoManager* undoManager);

    void OnUndo(const SUChangeList& changes) override;
    void OnRedo(const SUChangeList& changes) override;
    virtual void OnChangesBegin(const SUChangeList&) {}
    virtual void OnChangesEnd(const SUChangeList&) {}
    // Nothing for a change without an object or of no known kind.
    virtual void OnChange(ESUChangeKind kind, ISUUndoObject* object);
    virtual void OnObjectChanged(ISUUndoObject* object) = 0;
    virtual void OnObjectVanished(ISUUndoObject* object) = 0;
    virtual void OnObjectReappeared(ISUUndoObject* object) = 0;

private:
    void Deliver(const SUChangeList& changes);
};
