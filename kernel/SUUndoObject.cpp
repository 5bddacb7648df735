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
    if (m_created == current) {
        m_manager->ScheduleForDeletion(this);
    }
}

void ISUUndoObject::SetDeletedVersion(int version) {
    if (version == m_deleted) {
        return;
    }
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

void ISUUndoObject::NoteSnapshotAdded(int version, SUIndexLink& link) {
    if (m_registered) {
        m_manager->Link(m_manager->KeyedIndex(*this, version), version, link);
    }
}

void ISUUndoObject::NoteSnapshotRemoved(int version, SUIndexLink& link) {
    if (link.IsLinked()) {
        m_manager->Unlink(m_manager->KeyedIndex(*this, version), version, link);
    }
}

bool ISUUndoObject::IsActive() const {
    const int current = m_manager->GetCurrentVersion();
    return m_created <= current && (m_deleted == 0 || m_deleted >= current);
}
