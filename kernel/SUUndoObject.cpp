/*
 * Keeps an undoable object's version marks in step with the manager's lists. An object is created
 * at the current version, but registers only while a group is open. Deletion merely records a
 * version, so undo can bring the object back.
 */
#include "kernel/SUUndoObject.h"

#include "kernel/SUUndoManager.h"

ISUUndoObject::ISUUndoObject(CSUUndoManager* manager)
    : m_manager(manager), m_created(manager->GetCurrentVersion()) {
    m_manager->Register(this);
}

ISUUndoObject::~ISUUndoObject() {
    if (m_registered) {
        m_manager->Unregister(this);
    }
}

void ISUUndoObject::MarkDeleted() {
    if (IsDead()) {
        return;
    }
    OnDelete();
    const int current = m_manager->GetCurrentVersion();
    SetDeletedVersion(current);
    // No other version can show an object made and deleted in one group, so EndGroup frees it.
    if (m_created == current) {
        m_manager->ScheduleForDeletion(this);
    }
}

void ISUUndoObject::SetDeletedVersion(int version) {
    if (version == m_deleted) {
        return;
    }
    // The old version names the list to leave, so m_deleted changes only afterwards.
    if (m_registered) {
        m_manager->MoveDeleted(*this, m_deleted, version);
    }
    m_deleted = version;
}

void ISUUndoObject::NoteTouched() {
    if (!m_touched && m_registered) {
        m_manager->AddTouched(this);
    }
}

void ISUUndoObject::NoteCreationCommitted() {
    if (m_registered && !m_createdLink.IsLinked()) {
        CSUUndoManager::Link(m_manager->m_created, m_created, m_createdLink);
    }
}

CSUChangeLog& ISUUndoObject::LogChange() {
    const int version = m_manager->GetCurrentVersion();
    // Unregister compares this span with the log's range to decide whether entries may remain.
    if (m_firstChange == 0) {
        m_firstChange = version;
    }
    m_lastChange = version;
    return m_manager->m_changes;
}

bool ISUUndoObject::IsActive() const {
    const int current = m_manager->GetCurrentVersion();
    // Deleted at 5, an object is still active at 5, so that group's EndGroup commits it; at 6 it
    // is not.
    return m_created <= current && (m_deleted == 0 || m_deleted >= current);
}
