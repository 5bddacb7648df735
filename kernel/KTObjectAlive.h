#pragma once
// Whether a kernel object shows at the version the workspace shows. A deleted object lives on
// for undo, no longer listed, and events and views may still name it.

#include "kernel/KTObject.h"
#include "kernel/SUUndoObject.h"

// The object exists and is alive at the current version.
inline bool KTIsAlive(const IKTObject* object) {
    const auto* undoable = dynamic_cast<const ISUUndoObject*>(object);
    return undoable != nullptr && !undoable->IsDead();
}

// The object is one the kernel deleted: not alive at the current version, though it exists.
inline bool KTIsDeleted(const IKTObject* object) {
    const auto* undoable = dynamic_cast<const ISUUndoObject*>(object);
    return undoable != nullptr && undoable->IsDead();
}
