#include "kernel/SUUndoManager.h"

#include "kernel/SUUndoObject.h"

#include <algorithm>
#include <climits>

CSUUndoManager::CSUUndoManager(int depth) : m_depth(std::max(depth, 1)) {}

CSUUndoManager::~CSUUndoManager() {
    for (ISUUndoManagerListener* listener : m_listeners) {
        listener->m_manager = nullptr;
    }
    m_listeners.clear();
    m_pendingDeletions.clear();
    while (!m_objects.empty()) {
        delete *m_objects.begin();
    }
}

void CSUUndoManager::Register(ISUUndoObject* object) {
    if (m_inGroup && m_objects.insert(object).second) {
        object->m_registered = true;
    }
}

void CSUUndoManager::Unregister(ISUUndoObject* object) {
    m_objects.erase(object);
    m_pendingDeletions.erase(object);
    object->m_registered = false;
}

void CSUUndoManager::ScheduleForDeletion(ISUUndoObject* object) {
    if (object->m_registered) {
        m_pendingDeletions.insert(object);
    }
}

int CSUUndoManager::Clamp(int version) const {
    return std::min(std::max(version, m_oldestBound), m_newest);
}

std::vector<ISUUndoObject*> CSUUndoManager::ActiveObjects() const {
    std::vector<ISUUndoObject*> active;
    for (ISUUndoObject* object : m_objects) {
        if (object->IsActive()) {
            active.push_back(object);
        }
    }
    return active;
}

void CSUUndoManager::RecomputeRange() {
    int lowest = INT_MAX;
    int highest = INT_MIN;
    bool found = false;
    for (const ISUUndoObject* object : m_objects) {
        found = object->GetVersionRange(lowest, highest) || found;
    }
    if (found) {
        m_oldestBound = lowest - 1;
        m_newest = highest;
    } else {
        m_oldestBound = 0;
        m_newest = 0;
    }
    m_current = Clamp(m_current);
}

void CSUUndoManager::Trim(bool dropRedo) {
    std::vector<ISUUndoObject*> doomed;
    for (ISUUndoObject* object : m_objects) {
        if (m_current < object->m_created ||
            (object->m_deleted != 0 && object->m_deleted < m_oldestBound - 1)) {
            doomed.push_back(object);
        } else if (dropRedo && object->m_deleted > m_newest) {
            // Its deletion lay in the discarded redo branch.
            object->m_deleted = 0;
        }
    }
    for (ISUUndoObject* object : doomed) {
        Unregister(object);
        delete object;
    }
    // Every object, not only the active ones: an object deleted before the current version
    // still holding a snapshot below the oldest reachable version would pull the oldest bound
    // back down on recomputation and reopen history the depth has cut.
    for (ISUUndoObject* object : m_objects) {
        object->PurgeSnapshots();
    }
    RecomputeRange();
}

void CSUUndoManager::CutToDepth() {
    if (m_oldestBound < m_newest - m_depth) {
        m_oldestBound = m_newest - m_depth;
        m_current = Clamp(m_current);
        Trim(false);
    }
}

void CSUUndoManager::BeginGroup() {
    if (m_nesting++ > 0) {
        return;
    }
    m_inGroup = true;
    m_pendingDeletions.clear();
    for (ISUUndoObject* object : ActiveObjects()) {
        object->OnBeginGroup();
    }
    // The redo branch goes, and so does whatever a cancelled group left behind: trimming on
    // every group start removes objects created in a withdrawn version before that version
    // number is handed out again.
    const int newestBefore = m_newest;
    m_newest = m_current;
    Trim(m_current < newestBefore);
    m_newest += 1;
    m_current = Clamp(m_current + 1);
    for (ISUUndoObject* object : ActiveObjects()) {
        object->OnGroupBegun();
    }
}

void CSUUndoManager::EndGroup() {
    if (m_nesting == 0) {
        return;
    }
    if (--m_nesting > 0) {
        return;
    }
    for (ISUUndoObject* object : ActiveObjects()) {
        object->CommitChanges();
    }
    m_inGroup = false;
    // Objects that lived only inside this group go before the range is taken, so a group that
    // merely made and dropped a temporary object leaves no empty undo step behind.
    const std::set<ISUUndoObject*> pending = std::move(m_pendingDeletions);
    m_pendingDeletions.clear();
    for (ISUUndoObject* object : pending) {
        Unregister(object);
        delete object;
    }
    RecomputeRange();
    CutToDepth();
}

void CSUUndoManager::CancelGroup() {
    if (!m_inGroup) {
        return;
    }
    for (ISUUndoObject* object : ActiveObjects()) {
        object->RevertChanges();
    }
    const int cancelled = m_current;
    m_current = Clamp(m_current - 1);
    m_newest -= 1;
    m_nesting = 0;
    m_inGroup = false;
    // Deletions made in the withdrawn version never happened.
    for (ISUUndoObject* object : m_objects) {
        if (object->m_deleted == cancelled) {
            object->m_deleted = 0;
        }
    }
}

void CSUUndoManager::Undo() {
    // Undo stays within the reachable versions: the oldest bound itself is not one of them.
    if (m_inGroup || !CanUndo()) {
        return;
    }
    m_current = Clamp(m_current - 1);
    SUChangeList changes;
    for (ISUUndoObject* object : m_objects) {
        if (object->IsActive()) {
            const ESUChangeKind kind = object->UndoStep();
            if (kind != suChangeNone) {
                changes.emplace_back(kind, object);
            }
        } else if (object->m_created == m_current + 1) {
            changes.emplace_back(suChangeVanishes, object);
        }
    }
    Notify(true, changes);
}

void CSUUndoManager::Redo() {
    if (m_inGroup || !CanRedo()) {
        return;
    }
    m_current = Clamp(m_current + 1);
    SUChangeList changes;
    for (ISUUndoObject* object : m_objects) {
        if (object->IsActive()) {
            const ESUChangeKind kind = object->RedoStep();
            if (kind != suChangeNone) {
                changes.emplace_back(kind, object);
            }
        }
    }
    Notify(false, changes);
}

void CSUUndoManager::Notify(bool undo, const SUChangeList& changes) {
    const std::vector<ISUUndoManagerListener*> listeners = m_listeners;
    for (ISUUndoManagerListener* listener : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
            continue;
        }
        if (undo) {
            listener->OnUndo(changes);
        } else {
            listener->OnRedo(changes);
        }
    }
}

void CSUUndoManager::SetDepth(int depth) {
    if (depth < 1) {
        return;
    }
    m_depth = depth;
    CutToDepth();
}

void CSUUndoManager::DiscardHistory() {
    m_current += 10;
    m_newest += 10;
    // Whatever the depth: with a depth of 1 too, the versions skipped here must not become
    // undo steps that change nothing.
    if (m_oldestBound < m_newest - 1) {
        m_oldestBound = m_newest - 1;
        m_current = Clamp(m_current);
        Trim(false);
    }
}

void CSUUndoManager::AddListener(ISUUndoManagerListener* listener) {
    if (listener != nullptr &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void CSUUndoManager::RemoveListener(ISUUndoManagerListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}
