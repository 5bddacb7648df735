/*
 * Ties registration to the listener's lifetime; the manager's destructor nulls m_manager, so a
 * listener that outlives it skips the removal.
 */
#include "kernel/SUUndoManagerListener.h"

#include "kernel/SUUndoManager.h"

ISUUndoManagerListener::ISUUndoManagerListener(CSUUndoManager* manager) : m_manager(manager) {
    if (m_manager != nullptr) {
        m_manager->AddListener(this);
    }
}

ISUUndoManagerListener::~ISUUndoManagerListener() {
    if (m_manager != nullptr) {
        m_manager->RemoveListener(this);
    }
}
